// Description files into layers: the table of kinds, defaults, key types, names, alignment, the text
// cache and bad files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "GameView.h"
#include "UITestSupport.h"
#include "app/DeviceInfo.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/TextFieldTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "gameComponet/ui/parse/UIKindTable.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UILayerManager.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPLoadingBar.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "gameComponet/ui/parse/componet/KPTextButton.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "gameComponet/ui/parse/componet/PasswordTextField.h"

namespace {

using uitest::UIFixture;

std::string node(const std::string& classname, const std::string& options, const std::string& children = "") {
    std::string text = "{\"classname\":\"" + classname + "\",\"options\":{" + options + "}";
    if (!children.empty())
        text += ",\"children\":[" + children + "]";
    return text + "}";
}

std::string file(const std::string& root) {
    return "{\"widgetTree\":" + root + "}";
}

class ParserTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        addFrame("btn_n.png", 80, 40);
        addFrame("btn_p.png", 80, 40);
        addFrame("pic.png", 30, 20);
        addImageFile("bar.png", 300, 20);
    }
};

}  // namespace

TEST_F(ParserTest, EveryKindBecomesItsComponentAndLeftOutKindsTakeTheirSubtreesWithThem) {
    const std::string children =
        node("Button", "\"name\":\"plain\",\"normal\":\"btn_n.png\",\"text\":\"\"") + "," +
        node("Button", "\"name\":\"captioned\",\"normal\":\"btn_n.png\",\"text\":\"OK\"") + "," +
        node("TextButton", "\"name\":\"textButton\",\"normal\":\"btn_n.png\"") + "," +
        node("Label", "\"name\":\"label\",\"text\":\"hi\"") + "," +
        node("Label", "\"name\":\"rich\",\"text\":\"hi\",\"touchAble\":true") + "," +
        node("Panel", "\"name\":\"panel\"") + "," +
        node("Panel", "\"name\":\"buttonPanel\",\"touchAble\":true") + "," +
        node("ScrollView", "\"name\":\"scroll\",\"width\":100,\"height\":100") + "," +
        node("ImageView", "\"name\":\"image\",\"fileName\":\"pic.png\"") + "," +
        node("LoadingBar", "\"name\":\"bar\",\"texture\":\"bar.png\"") + "," +
        node("TextField", "\"name\":\"field\"") + "," +
        node("TextField", "\"name\":\"password\",\"touchAble\":true") + "," +
        node("CheckBox", "\"name\":\"check\"",
             node("Button", "\"name\":\"underCheck\",\"normal\":\"btn_n.png\"")) +
        "," + node("Slider", "\"name\":\"slider\"") + "," + node("LabelAtlas", "\"name\":\"atlas\"") + "," +
        node("TextArea", "\"name\":\"area\"") + "," + node("Whatever", "\"name\":\"unknown\"") + "," +
        "{\"options\":{\"name\":\"noClass\"}}";
    UILayer* layer = parse("kinds/all.json", file(node("Panel", "\"name\":\"root\"", children)));

    struct Case {
        const char* name;
        std::function<bool(KPComponent*)> is;
    } cases[] = {
        {"plain", [](KPComponent* c) { return typeid(*c) == typeid(KPButton); }},
        {"captioned", [](KPComponent* c) { return typeid(*c) == typeid(KPTextButton); }},
        {"textButton", [](KPComponent* c) { return typeid(*c) == typeid(KPTextButton); }},
        {"label", [](KPComponent* c) { return typeid(*c) == typeid(KPLabel); }},
        {"rich", [](KPComponent* c) { return typeid(*c) == typeid(KPLabelColor); }},
        {"panel", [](KPComponent* c) { return typeid(*c) == typeid(KPPanel); }},
        {"buttonPanel", [](KPComponent* c) { return typeid(*c) == typeid(KPButtonPanel); }},
        {"scroll", [](KPComponent* c) { return typeid(*c) == typeid(KPScrollView); }},
        {"image", [](KPComponent* c) { return typeid(*c) == typeid(KPImageView); }},
        {"bar", [](KPComponent* c) { return typeid(*c) == typeid(KPLoadingBar); }},
        {"field",
         [](KPComponent* c) {
             auto* f = dynamic_cast<KPTextField*>(c);
             return f && !f->isPasswordField();
         }},
        {"password",
         [](KPComponent* c) {
             auto* f = dynamic_cast<KPTextField*>(c);
             return f && f->isPasswordField();
         }},
    };
    for (const Case& c : cases) {
        KPComponent* component = layer->getComponentByName(c.name);
        ASSERT_NE(component, nullptr) << c.name;
        EXPECT_TRUE(c.is(component)) << c.name << " is a " << typeid(*component).name();
    }
    for (const char* gone : {"check", "underCheck", "slider", "atlas", "area", "unknown", "noClass"})
        EXPECT_EQ(layer->getComponentByName(gone), nullptr) << gone;
    // The scroll view is also one of the layer's scroll views, which see every touch.
    ASSERT_EQ(layer->getScrollViews().size(), 1u);
    EXPECT_EQ(layer->getScrollViews()[0], layer->getComponentByName("scroll"));
}

TEST_F(ParserTest, MissingKeysTakeTheDefaultsOfEachKind) {
    const std::string children =
        node("Label", "\"text\":\"a\"") + "," + node("TextField", "\"name\":\"field\",\"text\":\"typed\"") +
        "," + node("TextButton", "\"name\":\"caption\",\"normal\":\"btn_n.png\",\"text\":\"go\"") + "," +
        node("Label", "\"name\":\"rich\",\"text\":\"r\",\"touchAble\":true") + "," +
        node("ImageView", "\"name\":\"image\",\"fileName\":\"pic.png\"");
    UILayer* layer = parse("defaults/d.json", file(node("Panel", "\"name\":\"root\"", children)));

    // A label without a name is called "default", draws white at size 20 in the game's font, anchored
    // at its bottom-left.
    auto* label = dynamic_cast<KPLabel*>(layer->getComponentByName("default"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(label->getFontSize(), 20.f);
    EXPECT_EQ(label->getFontName(), "Helvetica-Bold");
    EXPECT_EQ(label->getTTFLabel()->getAnchorPoint(), engine::Vec2(0, 0));

    // A text field draws black at size 12; a caption without colour keys is black too.
    auto* field = dynamic_cast<KPTextField*>(layer->getComponentByName("field"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getTxtField()->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(field->getFontSize(), 12);
    EXPECT_EQ(field->getStringValue(), "typed");
    auto* button = dynamic_cast<KPTextButton*>(layer->getComponentByName("caption"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getCaption()->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(button->getCaption()->getFontSize(), 20.f);

    // A rich label keeps size 10 and white as its defaults for later texts.
    auto* rich = dynamic_cast<KPLabelColor*>(layer->getComponentByName("rich"));
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->getDefaultFontSize(), 10);
    EXPECT_EQ(rich->getDefaultColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(rich->getWidth(), 1024);

    // Position 0, tag 0, z 0, visible, enabled.
    auto* image = layer->getComponentByName("image");
    EXPECT_EQ(image->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(image->getTag(), 0);
    EXPECT_TRUE(image->isVisible());
    EXPECT_TRUE(image->isEnabled());
}

TEST_F(ParserTest, WronglyTypedKeysFallBackToTheirDefaults) {
    // A downloaded package may carry anything: each key counts only with its JSON type.
    const std::string children =
        node("Label",
             "\"name\":\"label\",\"text\":7,\"x\":\"100\",\"y\":12.5,\"fontSize\":30.5,\"colorR\":\"0\","
             "\"visible\":\"no\",\"tag\":3.0,\"ZOrder\":true,\"scaleX\":null") +
        "," + node("Panel", "\"name\":\"panel\",\"width\":\"50\",\"height\":40,\"clipAble\":1") + "," +
        node("ImageView", "\"name\":\"image\",\"fileName\":5,\"fileNameData\":{\"path\":\"a/b/pic.png\"}") +
        "," + node("Button", "\"name\":\"button\",\"normal\":[\"btn_n.png\"],\"normalData\":{\"path\":7}") +
        "," + "{\"classname\":\"Label\",\"options\":\"not an object\"}";
    UILayer* layer = parse("types/t.json", file(node("Panel", "\"name\":\"root\"", children)));

    auto* label = dynamic_cast<KPLabel*>(layer->getComponentByName("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTxt(), "");
    EXPECT_EQ(label->getPosition(), engine::Vec2(0, 12.5f));
    EXPECT_EQ(label->getFontSize(), 20.f);
    EXPECT_EQ(label->getColor().r, 255);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getTag(), 0);
    EXPECT_EQ(label->getZOrder(), 0);
    EXPECT_EQ(label->getScaleX(), 1.f);

    auto* panel = dynamic_cast<KPPanel*>(layer->getComponentByName("panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), engine::Size(0, 40));
    EXPECT_FALSE(panel->isClip());

    // A mistyped plain key gives way to the data key; a data path that is no text gives no name.
    auto* image = dynamic_cast<KPImageView*>(layer->getComponentByName("image"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getImageName(), "pic.png");
    auto* button = dynamic_cast<KPButton*>(layer->getComponentByName("button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getNormalName(), "");
    EXPECT_EQ(button->getNormalImage(), nullptr);
    // Options that are no object read as empty: the node is built with every default.
    EXPECT_NE(layer->getComponentByName("default"), nullptr);
}

TEST_F(ParserTest, LayersAreNamedAfterTheBaseNameAndNamelessOnesAreNotListed) {
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {
        {"setUI/set.json", "set"},
        {"friendRoom/prompt.json", "prompt"},
        {"mail/prompt.json", "prompt"},
        {"noFolder.json", "noFolder.json"},  // without a folder the path is the name, whole
        {"deep/er/x.json", "x"},
        // Base names shorter than ".json" are kept whole rather than read out of range.
        {"a/b.js", "b.js"},
        {"a/.json", ""},
        {"a/", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UIParser::layerNameForPath(c.path), c.name) << c.path;

    UILayer* nameless = parse("names/.json", file(node("Panel", "\"name\":\"root\"")));
    EXPECT_EQ(nameless->getLayerName(), "");
    EXPECT_EQ(UILayerManager::shareUILayerManager()->findUILayerByName(""), nullptr);
}

TEST_F(ParserTest, AlignmentCodesMoveTheLayerOntoTheEdgesOfAWiderScreen) {
    // A 1136x640 screen shown whole: 88 points more on each side than the design frame.
    engine::GLView* view = engine::GLView::getInstance();
    view->setFrameSize(1136, 640);
    view->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::NO_BORDER);
    VisibleRect::resetForTests();
    struct Case {
        int code;
        engine::Vec2 at;
    } cases[] = {{-1, {0, 0}},  {0, {0, 0}},   {1, {0, 0}},  {2, {0, 0}},   {3, {0, 0}},
                 {4, {88, 0}},  {5, {88, 0}},  {6, {88, 0}}, {7, {176, 0}}, {8, {176, 0}},
                 {9, {176, 0}}, {10, {88, 0}}, {11, {0, 0}}, {99, {0, 0}}};
    const std::string json = file(node("Panel", "\"name\":\"root\""));
    for (const Case& c : cases) {
        UILayer* layer = parse("align/set.json", json, c.code);
        EXPECT_EQ(layer->getLayerName(), "set");
        EXPECT_NEAR(layer->getPositionX(), c.at.x, 0.01) << c.code;
        EXPECT_NEAR(layer->getPositionY(), c.at.y, 0.01) << c.code;
    }

    // The game's own 1280x720 set-up shows a 640-point band of a taller design frame: the layer also
    // moves up into that band.
    prepareView(1280, 720);
    UILayer* layer = parse("align/set.json", json, 3);
    EXPECT_NEAR(layer->getPositionY(), VisibleRect::getVisibleRect().origin.y, 0.01);
    EXPECT_GT(layer->getPositionY(), 50.f);
    prepareView(960, 640);
}

// A screen that gains height rather than width: the top, centre and bottom codes part there.
TEST_F(ParserTest, AlignmentCodesMoveTheLayerOntoTheEdgesOfATallerScreen) {
    engine::GLView* view = engine::GLView::getInstance();
    view->setFrameSize(960, 800);
    view->setDesignResolutionSize(960, 800, engine::ResolutionPolicy::NO_BORDER);
    VisibleRect::resetForTests();
    struct Case {
        int code;
        float y;
    } cases[] = {{1, 160}, {4, 160}, {7, 160}, {2, 80}, {6, 80}, {8, 80}, {10, 80},
                 {3, 0},   {5, 0},   {9, 0},   {0, 0}, {-1, 0}};
    const std::string json = file(node("Panel", "\"name\":\"root\""));
    for (const Case& c : cases) {
        UILayer* layer = parse("align/tall.json", json, c.code);
        EXPECT_NEAR(layer->getPositionX(), 0.f, 0.01) << c.code;
        EXPECT_NEAR(layer->getPositionY(), c.y, 0.01) << c.code;
    }

    // The game's own set-up on a 4:3 tablet: the design frame is taller than 640 and the visible
    // band holds all of it; top, centre and bottom stand half the extra height apart.
    view->setFrameSize(1024, 768);
    DeviceInfo::shareDeviceInfo()->initDevice();
    VisibleRect::resetForTests();
    const float extra = VisibleRect::getVisibleSize().height - 640.f;
    ASSERT_GT(extra, 1.f);
    const float top = parse("align/tall.json", json, 4)->getPositionY();
    const float centre = parse("align/tall.json", json, 6)->getPositionY();
    const float bottom = parse("align/tall.json", json, 5)->getPositionY();
    EXPECT_NEAR(top - centre, extra / 2, 0.01);
    EXPECT_NEAR(centre - bottom, extra / 2, 0.01);
    EXPECT_NEAR(bottom, VisibleRect::getVisibleRect().origin.y, 0.01);
    view->setFrameSize(960, 640);
    DeviceInfo::shareDeviceInfo()->initDevice();
    VisibleRect::resetForTests();
}

TEST_F(ParserTest, TwoParsesOfOnePathAreTwoLayersAndTheNewerIsFoundFirst) {
    const std::string path = "twice/prompt.json";
    UILayer* first = parse(path, file(node("Label", "\"name\":\"text\",\"text\":\"old\"")));
    // The text is read once per run: a file replaced on disk is not read again.
    writeFile("960_640/" + path, file(node("Label", "\"name\":\"text\",\"text\":\"new\"")));
    UILayer* second = UIParser::shareUIParser()->parseUIWithFile(path, -1);
    ASSERT_NE(first, second);
    UILayerManager* manager = UILayerManager::shareUILayerManager();
    EXPECT_EQ(manager->layerCount("prompt"), 2u);
    EXPECT_EQ(manager->findUILayerByName("prompt"), second);
    EXPECT_EQ(dynamic_cast<KPLabel*>(second->getComponentByName("text"))->getTxt(), "old");
    EXPECT_NE(first->getComponentByName("text"), second->getComponentByName("text"));

    // A layer that leaves the running tree is no longer found; the older one is.
    scene->addChild(first);
    scene->addChild(second);
    second->removeFromParent();
    EXPECT_EQ(manager->findUILayerByName("prompt"), first);
    first->removeFromParent();
    EXPECT_EQ(manager->findUILayerByName("prompt"), nullptr);
}

TEST_F(ParserTest, TheTextCacheKeepsToItsBoundAndLetsTheLeastRecentlyUsedGo) {
    UIParser* parser = UIParser::shareUIParser();
    parser->clearTextCache();
    // Three texts of 40 % of the bound each: the third pushes out whichever was used longest ago.
    const std::size_t big = UIParser::kTextCacheBytes * 2 / 5;
    auto text = [&](const char* label) {
        return file(node("Label", std::string("\"name\":\"text\",\"text\":\"") + label + "\"")) +
               std::string(big, ' ');
    };
    writeFile("960_640/bound/a.json", text("a"));
    writeFile("960_640/bound/b.json", text("b"));
    writeFile("960_640/bound/c.json", text("c"));
    parser->parseJsonFile("bound/a.json");
    parser->parseJsonFile("bound/b.json");
    parser->parseJsonFile("bound/a.json");  // a is now the more recent of the two
    UILayer* c = parser->parseUIWithFile("bound/c.json", -1);
    EXPECT_EQ(dynamic_cast<KPLabel*>(c->getComponentByName("text"))->getTxt(), "c");
    EXPECT_TRUE(parser->isCached("bound/a.json"));
    EXPECT_FALSE(parser->isCached("bound/b.json"));
    EXPECT_TRUE(parser->isCached("bound/c.json"));
    EXPECT_LE(parser->textCacheSize(), UIParser::kTextCacheBytes);
    // One that went is read again, whole, from its file.
    writeFile("960_640/bound/b.json", text("b2"));
    UILayer* b = parser->parseUIWithFile("bound/b.json", -1);
    EXPECT_EQ(dynamic_cast<KPLabel*>(b->getComponentByName("text"))->getTxt(), "b2");
    EXPECT_LE(parser->textCacheSize(), UIParser::kTextCacheBytes);
    // A single text over the bound is still kept while it is the one in use.
    writeFile("960_640/bound/huge.json", text("huge") + std::string(UIParser::kTextCacheBytes, ' '));
    EXPECT_GT(parser->parseJsonFile("bound/huge.json").size(), UIParser::kTextCacheBytes);
    EXPECT_TRUE(parser->isCached("bound/huge.json"));
    parser->clearTextCache();
    EXPECT_EQ(parser->textCacheSize(), 0u);
}

TEST_F(ParserTest, ALayerThatIsNeverAddedGoesWithItsLastReferenceAndIsNotFoundAfterwards) {
    UILayer* layer = parse("never/lonely.json", file(node("Panel", "\"name\":\"root\"")));
    layer->addTocuhListener(-3, false);
    EXPECT_EQ(UILayerManager::shareUILayerManager()->findUILayerByName("lonely"), layer);
    frames(1);  // the autorelease pool lets it go: nothing else holds it
    EXPECT_EQ(UILayerManager::shareUILayerManager()->findUILayerByName("lonely"), nullptr);
}

TEST_F(ParserTest, UnreadableFilesGiveEmptyRegisteredLayersAndDeepNestingIsCut) {
    struct Case {
        const char* path;
        const char* text;  // null: no file at all
    } cases[] = {
        {"bad/missing.json", nullptr},
        {"bad/notjson.json", "{\"widgetTree\": {"},
        {"bad/nowidgettree.json", "{\"tree\":{\"classname\":\"Panel\",\"options\":{\"name\":\"root\"}}}"},
        {"bad/treearray.json", "{\"widgetTree\":[1,2]}"},
        {"bad/empty.json", ""},
    };
    for (const Case& c : cases) {
        UILayer* layer =
            c.text ? parse(c.path, c.text) : UIParser::shareUIParser()->parseUIWithFile(c.path, 6);
        ASSERT_NE(layer, nullptr) << c.path;
        EXPECT_EQ(layer->getChildrenCount(), 0u) << c.path;
        EXPECT_EQ(
            UILayerManager::shareUILayerManager()->findUILayerByName(UIParser::layerNameForPath(c.path)),
            layer);
    }

    // Panels nested far below any screen's depth: the tree is built to the limit and no deeper.
    std::string tree = node("Button", "\"name\":\"bottom\",\"normal\":\"btn_n.png\"");
    const int levels = UIParser::kMaxDepth + 20;
    for (int i = levels; i >= 0; --i) tree = node("Panel", "\"name\":\"p" + std::to_string(i) + "\"", tree);
    UILayer* deep = parse("bad/deep.json", file(tree));
    EXPECT_NE(deep->getComponentByName("p" + std::to_string(UIParser::kMaxDepth)), nullptr);
    EXPECT_EQ(deep->getComponentByName("p" + std::to_string(UIParser::kMaxDepth + 1)), nullptr);
    EXPECT_EQ(deep->getComponentByName("bottom"), nullptr);
}

TEST(UIKindTable, AKindRegisteredLaterIsBuiltByTheParser) {
    // The way a later kind joins: the parser asks the table for every classname it meets.
    // The table lives for the run: a name of its own for each run of the test in one process.
    static int runs = 0;
    const std::string probe = "Probe" + std::to_string(++runs);
    UIKindTable* table = UIKindTable::shared();
    ASSERT_EQ(table->find(probe), nullptr);
    table->registerKind({probe,
                         [](const rapidjson::Value& options, UILayer*) -> KPComponent* {
                             KPPanel* panel = KPPanel::create(options);
                             panel->setTag(4242);
                             return panel;
                         },
                         {{"width", UIValueType::Number}},
                         {}});
    rapidjson::Document doc;
    doc.Parse(("{\"classname\":\"" + probe + "\",\"options\":{\"name\":\"p\"}}").c_str());
    KPComponent* built = UIParser::shareUIParser()->widgetFromJsonDictionary(doc, nullptr);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->getTag(), 4242);
    ASSERT_NE(table->ruleFor(*table->find(probe), "width"), nullptr);
    EXPECT_NE(table->ruleFor(*table->find(probe), "ZOrder"), nullptr);
    EXPECT_EQ(table->ruleFor(*table->find(probe), "colorR"), nullptr);
}
