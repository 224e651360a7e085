#pragma once

#include "app/ZOrder.h"
#include <string>

#include "gameComponet/ui/layer/QueueLayer.h"

// The popup announcing an obtained achievement (kind 0, text: the achievement's id) or title (kind 1,
// text: the title's type); shown through the popup queue, closed by its confirm button.
class GetAchievementAndTitleLayer : public QueueLayer {
public:
    static constexpr int kModalPriority = touchprio::kAnnouncement;
    static constexpr int kUIPriority = touchprio::kPromptLayout;

    static GetAchievementAndTitleLayer* create(int sceneId, int kind, const std::string& text);
    void onConfirm(engine::Ref* sender);

    int getKind() const { return kind; }
    const std::string& getText() const { return text; }
    // What the popup says: the achievement's or title's name from the tables, or its id.
    static std::string announcement(int kind, const std::string& text);

private:
    GetAchievementAndTitleLayer() : QueueLayer(kModalPriority) {}

    int kind = 0;
    std::string text;
};
