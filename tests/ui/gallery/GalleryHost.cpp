// ui_gallery: the host around one screen built from "gallery/gallery.json", which shows every kind of
// UI component, plus the kinds that are made in code. Screenshot tests drive it with a script.
#include <string>

#include "ScreenHost.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextFieldTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPNumber.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "gameComponet/ui/parse/componet/StrokeLabel.h"

namespace {

// The name serves twice: initGallery loads the sheet under it, and build passes it to KPNumber for
// the score.
const char* const kSheet = "gallery/gallery.plist";
const int kAccountLimit = 8;

// The screen is both the layer that holds the parsed UI and the delegate of its two text fields.
// create runs build once; after that the screen only reacts, logging releases and clicks and
// vetting typed text.
class GalleryScreen : public engine::Layer, public engine::TextFieldDelegate {
public:
    // The new reference is handed to the autorelease pool, so the caller has to add the screen to
    // a parent before the pool drains, as initGallery does.
    static GalleryScreen* create() {
        auto* screen = new GalleryScreen();
        screen->init();
        screen->build();
        screen->autorelease();
        return screen;
    }

    // The sender arrives as a plain Ref, so the cast recovers its component name; anything that is
    // not a KPComponent is logged as "?".
    void onReleased(engine::Ref* object) {
        auto* component = dynamic_cast<KPComponent*>(object);
        engine::log("gallery: released %s", component ? component->getComponentName().c_str() : "?");
    }
    void onNoticeClicked(engine::Ref*) { engine::log("gallery: notice clicked"); }

    // The account takes at most eight characters.
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, size_t length) override {
        // Returning false lets the text in. Both fields share this delegate, so text for the
        // password passes unlimited, and a lone newline passes even when the account is full.
        if (sender != account->getTxtField() || std::string(text, length) == "\n")
            return false;
        // True refuses the whole insertion. The count is in characters, not bytes: with 6 present,
        // 2 more make 8 and go in; with 7 present, the same 2 make 9 and none of them does.
        return sender->getCharCount() + engine::TextFieldTTF::utf8CharCount(std::string(text, length)) >
               kAccountLimit;
    }

private:
    // Parsing comes first because the lookups by name below search the parsed layer. Those lookups
    // check for null, so an element that is absent or of another kind is left out of the setup.
    void build() {
        ui = UIParser::shareUIParser()->parseUIWithFile("gallery/gallery.json", 6);
        addChild(ui);
        ui->addTocuhListener(-1, false);
        for (const char* name : {"startButton", "holdButton", "lockedButton", "pairPanel", "closeButton",
                                 "heartIcon", "account", "password", "notice"})
            ui->registerReleasedEvent(name, this, ENGINE_CALLFUNC_O(GalleryScreen::onReleased));

        if (auto* locked = dynamic_cast<KPButton*>(ui->getComponentByName("lockedButton")))
            locked->setEnable(false);
        // No cast to a button here: setEnable is called through the KPComponent base.
        if (KPComponent* grey = ui->getComponentByName("greyHeart"))
            grey->setEnable(false);
        if (auto* list = dynamic_cast<KPScrollView*>(ui->getComponentByName("rankList")))
            list->setClipAble(true);
        // Kept in a member because onTextFieldInsertText compares the sender with this field.
        account = dynamic_cast<KPTextField*>(ui->getComponentByName("account"));
        if (account)
            account->setDelegate(this);
        if (auto* password = dynamic_cast<KPTextField*>(ui->getComponentByName("password")))
            password->setDelegate(this);

        // The runs are appended in reading order and together form one sentence. Only the coral
        // run carries a callback, so a click there reaches onNoticeClicked.
        if (auto* notice = dynamic_cast<KPLabelColor*>(ui->getComponentByName("notice"))) {
            const engine::Color3B ink(38, 50, 56), coral(216, 67, 21), orange(230, 81, 0), blue(2, 119, 189);
            notice->setWidth(236);
            notice->appendLabel2("小朋友们好！今天的任务是", 18, "Helvetica-Bold", ink);
            notice->appendLabel2("答对十道题", 18, "Helvetica-Bold", coral, this,
                                 ENGINE_CALLFUNC_O(GalleryScreen::onNoticeClicked), "task");
            notice->appendLabel2("，就能得到", 18, "Helvetica-Bold", ink);
            notice->appendLabel2("三颗星星", 18, "Helvetica-Bold", orange);
            notice->appendLabel2("和", 18, "Helvetica-Bold", ink);
            notice->appendLabel2("五十枚金币", 18, "Helvetica-Bold", blue);
            notice->appendLabel2("。加油！", 18, "Helvetica-Bold", ink);
        }

        // The kinds no description file makes.
        KPNumber* score = KPNumber::create(2048, "gl_num_", kSheet, "coin");
        score->setPosition(engine::Vec2(795, 150));
        ui->addChild(score);
        StrokeLabel* stroke =
            StrokeLabel::create("描边文字", "Helvetica-Bold", 34, 2.f, engine::Color3B(69, 39, 160),
                                engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        stroke->setColor(engine::Color3B(255, 202, 40));
        const engine::Size strokeSize = stroke->getContentSize();
        // Half the size comes off each coordinate: a 100 x 40 label would be set at (745, 82).
        stroke->setPosition(engine::Vec2(795 - strokeSize.width / 2, 102 - strokeSize.height / 2));
        ui->addChild(stroke);
        KPImagePanel* stars = KPImagePanel::create();
        for (int i = 0; i < 3; ++i) stars->apendComponent(KPImageView::createWithFrameName("gl_star.png"));
        stars->setPosition(engine::Vec2(795, 60));
        ui->addChild(stars);
    }

    // A plain pointer; the layer keeps the UI alive as its child.
    UILayer* ui = nullptr;
    KPTextField* account = nullptr;
};

// The sheet is loaded before the screen is created, since build asks for the frame gl_star.png by
// name. A failed load is logged and the start goes on.
void initGallery(int width, int height) {
    screenhost::prepareProgram(width, height);
    engine::Director* director = engine::Director::getInstance();
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet))
        engine::log("gallery: cannot load %s", kSheet);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(GalleryScreen::create());
    director->runWithScene(scene);
}

}  // namespace

int main(int argc, char** argv) {
    return screenhost::run(argc, argv, "ui_gallery", initGallery);
}
