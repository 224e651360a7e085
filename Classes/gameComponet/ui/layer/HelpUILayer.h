#pragma once

#include "app/ZOrder.h"
#include <string>

#include "gameComponet/ui/layer/GameUILayer.h"

class KPScrollView;
class UILayer;

// The help list: every topic of the help table by title, beside the standing teacher. A tap on a
// topic opens its details above the list; a drag that ends on a topic opens nothing.
class HelpUILayer : public GameUILayer {
public:
    static constexpr int kUITouchPriority = touchprio::kFrontLayout;

    // Opened over any screen with its scene id; the opener adds it.
    static HelpUILayer* create(int sceneId);
    bool initLayer(int sceneId);
    // Builds one row per help topic from the hidden template row.
    void resetUI();

    void onClose(engine::Ref* sender);
    void onSelected(engine::Ref* sender);
    void onPressed(engine::Ref* sender);
    void onMoved(engine::Ref* sender);

    KPScrollView* getScrollView() const { return scroll; }

    // The standing teacher, mirrored, on the middle of the bottom edge of the layout's
    // "teacherPanel"; added beside it. Shared with the details window.
    static void addTeacher(UILayer* ui, int sceneId);

private:
    HelpUILayer() = default;
    const ScreenDeclaration* declaration() const override;

    int sceneId = 0;
    UILayer* ui = nullptr;
    KPScrollView* scroll = nullptr;
    bool moved = false;
};

// One help topic's title and text (the text scrolls). A topic id the table lacks opens nothing.
class HelpDetailsLayer : public GameUILayer {
public:
    static constexpr int kTouchPriority = touchprio::kOverlay;
    static constexpr int kUITouchPriority = touchprio::kDetailsLayout;

    // Null when the table has no row of that topic id.
    static HelpDetailsLayer* create(int sceneId, const std::string& topicId);

    void onClose(engine::Ref* sender);

private:
    HelpDetailsLayer() : GameUILayer(kTouchPriority) {}
    bool initLayer(int sceneId, const std::string& title, const std::string& text);
    const ScreenDeclaration* declaration() const override;

    UILayer* ui = nullptr;
};
