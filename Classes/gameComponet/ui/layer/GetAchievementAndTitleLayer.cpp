/*
 * Announces one award, an achievement or a title, by looking its name up in the data tables and
 * writing it into the declared layout. create stores the kind and the text before initLayer runs,
 * because initLayer picks the table and the row by them. For a title it also changes the heading
 * and, if the frame is loaded, the picture. Entering the tree loads the layout's sheets again for
 * the scene then current, before the base class enters.
 */
#include "gameComponet/ui/layer/GetAchievementAndTitleLayer.h"

#include "app/GameScene.h"
#include "app/SceneManager.h"
#include "data/AchievementTemplate.h"
#include "data/ChsxTemplate.h"
#include "data/DateTemplate.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "scenes/ScreenParts.h"

const ScreenDeclaration* GetAchievementAndTitleLayer::declaration() const {
    // Built at the first call and shared by all popups of this class; being static, it stays valid
    // behind the returned pointer.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "achievementUI/achievementPrompt.json";
        d.touchPriority = kUIPriority;
        d.shade = 128;
        d.handlers = {released("sureButton", &GetAchievementAndTitleLayer::onSureButtonClicked)};
        return d;
    }();
    return &declared;
}

GetAchievementAndTitleLayer* GetAchievementAndTitleLayer::create(int sceneId, int kind, const std::string& text) {
    auto* popup = new GetAchievementAndTitleLayer();
    popup->kind = kind;
    popup->text = text;
    return engine::autoreleasedIfInitialised(popup, popup->init() && popup->initLayer(sceneId));
}

std::string GetAchievementAndTitleLayer::awardName(int kind, const std::string& text) {
    DateTemplate* tables = DateTemplate::shareDateTemplate();
    if (kind == 1) {
        const ChsxTemplate* title = tables->findChsxTemplateByType(text);
        return title ? title->name : std::string();
    }
    // A kind other than 0 or 1 has no table and gives an empty name, which initLayer treats like
    // an unknown id.
    if (kind != 0)
        return "";
    std::string name;
    for (const AchievementTemplate* row : tables->findAllAchievementTemplate())
        if (row && row->id == text)
            name = row->name;  // the last row of that id, as the table is walked
    return name;
}

bool GetAchievementAndTitleLayer::initLayer(int sceneId) {
    // The sheet is registered for the scene it shows on, when it is built: a popup that waited
    // through a scene switch still finds its pictures.
    buildDeclared(sceneId);
    engine::log("..................%s", text.c_str());
    const std::string name = awardName(kind, text);
    if (name.empty()) {
        engine::logWarning("award popup: no %s %s", kind == 1 ? "title" : "achievement", text.c_str());
        // An unknown award is logged but does not fail the creation: the popup still opens with
        // the layout's own text and pictures.
        return true;
    }
    if (auto* label = findOptional<KPLabel>("promptLabel"))
        label->setText(name);
    if (kind == 1) {
        if (auto* heading = findOptional<KPImageView>("promptTitle"))
            heading->changeFrameName("chengjiu-huodechenghao.png");
        // The title cannot be null here: for kind 1 awardName returns a name only when this same
        // lookup found a row.
        const ChsxTemplate* title = DateTemplate::shareDateTemplate()->findChsxTemplateByType(text);
        const std::string frame = title->icon + ".png";
        auto* picture = findOptional<KPImageView>("promptPic");
        // The frame is looked up before it is used, so a title whose picture is not loaded keeps
        // the one from the layout. An icon "t12" asks for "t12.png".
        if (picture && engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame))
            picture->changeFrameName(frame);
    }
    return true;
}

void GetAchievementAndTitleLayer::onEnter() {
    if (GameScene* shown = SceneManager::shareSceneManager()->getCurrentGameScene()) {
        const ScreenDeclaration* declared = declaration();
        screenparts::loadSheetsOf(shown->getSceneID(), declared->layout);
    }
    // The base class comes last, so the sheets are registered before the popup's nodes enter the
    // tree.
    QueueLayer::onEnter();
}

void GetAchievementAndTitleLayer::onSureButtonClicked(engine::Ref*) {
    close();
}
