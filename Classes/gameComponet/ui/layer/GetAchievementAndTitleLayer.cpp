#include "gameComponet/ui/layer/GetAchievementAndTitleLayer.h"

#include "data/AchievementTemplate.h"
#include "data/ChsxTemplate.h"
#include "data/DateTemplate.h"
#include "gameComponet/ui/layer/PromptLayout.h"

GetAchievementAndTitleLayer* GetAchievementAndTitleLayer::create(int sceneId, int kind, const std::string& text) {
    auto* popup = new GetAchievementAndTitleLayer();
    popup->init();
    popup->kind = kind;
    popup->text = text;
    PromptLayout::build(popup, sceneId, kUIPriority, announcement(kind, text), popup,
                        ENGINE_CALLFUNC_O(GetAchievementAndTitleLayer::onConfirm), nullptr);
    popup->autorelease();
    return popup;
}

std::string GetAchievementAndTitleLayer::announcement(int kind, const std::string& text) {
    DateTemplate* tables = DateTemplate::shareDateTemplate();
    if (kind == 1) {
        const ChsxTemplate* title = tables->findChsxTemplateByType(text);
        return "获得称号：" + (title ? title->name : text);
    }
    for (const AchievementTemplate* row : tables->findAllAchievementTemplate())
        if (row && row->id == text)
            return "获得成就：" + row->name;
    return "获得成就：" + text;
}

void GetAchievementAndTitleLayer::onConfirm(engine::Ref*) {
    close();
}
