#pragma once

#include <string>

#include "app/ZOrder.h"
#include "gameComponet/ui/layer/QueueLayer.h"

// The popup announcing an obtained achievement (kind 0, text: the achievement's id) or title (kind 1,
// text: the title's id); shown through the popup queue, closed by its confirm button.
class GetAchievementAndTitleLayer : public QueueLayer {
public:
    static constexpr int kModalPriority = touchprio::kAnnouncement;
    static constexpr int kUIPriority = touchprio::kPromptLayout;

    static GetAchievementAndTitleLayer* create(int sceneId, int kind, const std::string& text);
    bool initLayer(int sceneId);
    void onSureButtonClicked(engine::Ref* sender);

    int getKind() const { return kind; }
    const std::string& getText() const { return text; }
    // The award's name from the tables; "" for an id they lack (the layout's text stays).
    static std::string awardName(int kind, const std::string& text);
    // Registers the sheets again for the screen it shows on: a scene switch while it waited in the
    // queue released them with the screen it was made on.
    void onEnter() override;

private:
    GetAchievementAndTitleLayer() : QueueLayer(kModalPriority) {}
    const ScreenDeclaration* declaration() const override;

    int kind = 0;
    std::string text;
};
