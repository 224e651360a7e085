// The pack check of the UI description files, on small packs made here: each fault it is there to
// catch, and a clean pack that passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SheetPacker.h"
#include "UiCheck.h"
#include "engine/render/Image.h"
#include "app/MainScene.h"

namespace {

namespace fs = std::filesystem;

// The value fills all four channels, so the picture is a half-transparent grey, not an opaque one.
engine::Image solid(int w, int h) {
    return engine::Image(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 180));
}

// Builds a small pack on disk for each test: description files go under 960_640, sheets and loose
// pictures under the root. A test changes some of these files and calls check(), whose problems
// all() turns into one text to search.
class UiCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder carries the test's name, so tests do not share a pack. It is cleared at the
        // start and not at the end, so the files of the last run stay on disk.
        root = fs::path(QG_BINARY_DIR) / "tests/tools/output" / (std::string(info->name()) + "_pack");
        fs::remove_all(root);
        // description() creates no folders, so the one it writes into must exist before a test
        // calls it.
        fs::create_directories(root / "960_640/shop");
        sheet("ui/shop.plist", {"buy_n.png", "buy_p.png", "icon.png"});
        solid(64, 16).savePNG((root / "bar.png").string());
    }
    // Packs one 20x20 picture per name into a sheet and writes the plist with its PNG beside it. A
    // failed assertion leaves this helper only, and the calling test goes on.
    void sheet(const std::string& path, const std::vector<std::string>& frames) {
        std::vector<sheetpack::PackInput> inputs;
        for (const std::string& name : frames) inputs.push_back({name, solid(20, 20)});
        engine::Image image;
        std::vector<sheetpack::PackedFrame> packed;
        std::string error;
        ASSERT_TRUE(sheetpack::packSheet(inputs, {}, image, packed, error)) << error;
        const fs::path plist = root / path;
        fs::create_directories(plist.parent_path());
        const fs::path png = fs::path(plist).replace_extension(".png");
        ASSERT_TRUE(image.savePNG(png.string()));
        std::ofstream(plist) << sheetpack::sheetPlist(packed, png.filename().string(),
                                                      engine::Size(static_cast<float>(image.getWidth()),
                                                                   static_cast<float>(image.getHeight())));
    }
    void description(const std::string& file, const std::string& text) {
        std::ofstream(root / "960_640" / file) << text;
    }
    // Joins the problems of reading the manifest with those of checking the pack. The result of
    // parseManifest is not looked at, because a test sees its complaints in the same list.
    std::vector<uicheck::Problem> check(const std::string& manifest) {
        std::vector<uicheck::Screen> screens;
        std::vector<uicheck::Problem> problems;
        uicheck::parseManifest(manifest, screens, problems);
        for (auto& p : uicheck::checkPack(root.string(), screens)) problems.push_back(p);
        return problems;
    }
    // One line per problem, as file, place and message. With an empty place two colons follow each
    // other, as in "shop/extra.json: : is not listed", and an empty text means that nothing was
    // found.
    static std::string all(const std::vector<uicheck::Problem>& problems) {
        std::string text;
        for (const auto& p : problems) text += p.file + ": " + p.where + ": " + p.message + "\n";
        return text;
    }
    fs::path root;
};

// The fault cases find their pieces in this text by exact match, with line breaks and indentation,
// so a new layout here needs the same change there.
const char* kCleanShop = R"({"widgetTree":{"classname":"Panel","options":{"name":"root","width":960,"height":640},
  "children":[
    {"classname":"Button","options":{"name":"buy","normal":"buy_n.png","pressedData":{"path":"x/y/buy_p.png"},
                                    "text":"买","fontSize":20}},
    {"classname":"ImageView","options":{"name":"icon","fileName":"icon.png","x":10.5}},
    {"classname":"ImageView","options":{"name":"file","fileName":"bar.png"}},
    {"classname":"LoadingBar","options":{"name":"bar","texture":"bar.png","percent":30}},
    {"classname":"TextField","options":{"name":"pwdField","touchAble":true,"width":100,"height":30}},
    {"classname":"ScrollView","options":{"name":"list","width":100,"height":100},"children":[
      {"classname":"Label","options":{"name":"row","text":"一"}}]}
  ]}})";

// Tabs part the fields: the description file, its sheet, and the names looked up with the class
// expected for each. Other manifests in these tests have a dash in place of the sheet.
const char* kShopManifest = "shop/shop.json\tui/shop.plist\tbuy=KPTextButton list=KPScrollView pwdField=PasswordTextField\n";

}  // namespace

TEST_F(UiCheckTest, ACleanPackPasses) {
    description("shop/shop.json", kCleanShop);
    EXPECT_EQ(all(check(kShopManifest)), "");
}

// Every case spoils the clean file in one place and looks for one message. Other problems may be
// reported beside it, since the text is searched and not compared whole.
TEST_F(UiCheckTest, EachFaultOfADescriptionFileIsNamed) {
    struct Case {
        const char* fault;
        // Only the first place where the text occurs is replaced, so it must be long enough to
        // pick out the widget meant. The icon case therefore takes in the name as well as the
        // class.
        std::string from, to;  // replaced in the clean file
        const char* expected;
    } cases[] = {
        {"unknown kind", "\"classname\":\"ImageView\",\"options\":{\"name\":\"icon\"",
         "\"classname\":\"CheckBox\",\"options\":{\"name\":\"icon\"", "kind \"CheckBox\" is not built"},
        {"unknown key", "\"x\":10.5", "\"xx\":10.5", "key \"xx\" is not read by ImageView"},
        {"integer as real", "\"percent\":30", "\"percent\":30.0", "key \"percent\" must be an integer"},
        {"text as number", "\"text\":\"买\"", "\"text\":5", "key \"text\" must be a text"},
        {"data without path", "\"pressedData\":{\"path\":\"x/y/buy_p.png\"}", "\"pressedData\":{\"file\":\"a\"}",
         "\"pressedData\" must be an object with a text \"path\""},
        {"frame of no loaded sheet", "buy_n.png", "sell_n.png", "frame \"sell_n.png\" is in none of"},
        {"missing image", "\"fileName\":\"bar.png\"", "\"fileName\":\"gone.png\"", "\"gone.png\" is neither"},
        {"missing bar image", "\"texture\":\"bar.png\"", "\"texture\":\"gone.png\"", "image \"gone.png\" is not in"},
        {"password without touchAble", "\"touchAble\":true,", "", "must carry \"touchAble\""},
        {"no widgetTree", "{\"widgetTree\":", "{\"tree\":", "has no \"widgetTree\""},
        {"children no array", "\"children\":[\n      {\"classname\":\"Label\",\"options\":{\"name\":\"row\",\"text\":\"一\"}}]",
         "\"children\":{}", "\"children\" must be an array"},
        {"not JSON", "  ]}}", "  ]}", "is no JSON object"},
        {"lookup missing", "\"name\":\"list\"", "\"name\":\"lists\"", "looks up \"list\""},
        {"lookup of another kind", "\"name\":\"buy\",\"normal\":\"buy_n.png\",\"pressedData\":{\"path\":\"x/y/buy_p.png\"},\n                                    \"text\":\"买\",",
         "\"name\":\"buy\",\"normal\":\"buy_n.png\",\"pressedData\":{\"path\":\"x/y/buy_p.png\"},\n                                    ",
         "\"buy\" is a"},
    };
    for (const Case& c : cases) {
        // Starts again from the clean text, so the faults of earlier cases do not add up.
        std::string text = kCleanShop;
        const size_t at = text.find(c.from);
        // Stops when the clean text no longer holds the piece; replace() would throw on that
        // position.
        ASSERT_NE(at, std::string::npos) << c.fault;
        text.replace(at, c.from.size(), c.to);
        description("shop/shop.json", text);
        const std::string found = all(check(kShopManifest));
        EXPECT_NE(found.find(c.expected), std::string::npos) << c.fault << ":\n" << found;
    }
}

TEST_F(UiCheckTest, TheManifestAndThePackMustAgreeAndFrameNamesAreUniqueAcrossSheets) {
    description("shop/shop.json", kCleanShop);
    description("shop/extra.json", "{\"widgetTree\":{\"classname\":\"Panel\",\"options\":{\"name\":\"p\"}}}");
    std::string found = all(check(std::string(kShopManifest) + "shop/gone.json\t-\n"));
    EXPECT_NE(found.find("shop/extra.json: : is not listed in the manifest"), std::string::npos) << found;
    EXPECT_NE(found.find("shop/gone.json: manifest line 2: is not in the pack"), std::string::npos) << found;

    // A second sheet that defines a frame of the first: one of them would be shadowed in the game.
    sheet("other/more.plist", {"icon.png", "fresh.png"});
    // The unlisted extra.json is still in the pack and may be reported too, so the text is
    // searched for the one message on the doubled frame.
    found = all(check(kShopManifest));
    EXPECT_NE(found.find("frame \"icon.png\" is also in other/more.plist, ui/shop.plist"), std::string::npos) << found;

    std::vector<uicheck::Screen> screens;
    std::vector<uicheck::Problem> problems;
    // Three manifests to be refused: a line with no second field, a lookup of the class KPWidget,
    // and the same file listed twice.
    EXPECT_FALSE(uicheck::parseManifest("a.json\n", screens, problems));
    EXPECT_FALSE(uicheck::parseManifest("a.json\t-\tx=KPWidget\n", screens, problems));
    EXPECT_FALSE(uicheck::parseManifest("a.json\t-\na.json\t-\n", screens, problems));
}

TEST_F(UiCheckTest, ParticleDescriptionsMustBeReadableAndHaveTheirPicture) {
    description("shop/shop.json", kCleanShop);
    fs::create_directories(root / "particle");
    auto particle = [&](const std::string& name, const std::string& body) {
        std::ofstream(root / "particle" / name)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body << "</dict></plist>\n";
    };
    particle("good.plist", "<key>maxParticles</key><real>10</real><key>textureFileName</key><string>good.png</string>");
    solid(8, 8).savePNG((root / "particle/good.png").string());
    // A particle file with its picture beside it adds no problem. Checking this before the faulty
    // files are written shows that later messages come from them.
    EXPECT_EQ(all(check(kShopManifest)), "");

    // One fault each: a picture that is not there, no picture named, and a plist without any
    // particle keys.
    particle("lost.plist", "<key>maxParticles</key><real>10</real><key>textureFileName</key><string>lost.png</string>");
    particle("bare.plist", "<key>maxParticles</key><real>10</real>");
    particle("other.plist", "<key>frames</key><dict/>");
    const std::string found = all(check(kShopManifest));
    EXPECT_NE(found.find("particle/lost.plist: : picture \"lost.png\" is not beside it"), std::string::npos) << found;
    EXPECT_NE(found.find("particle/bare.plist: : names no picture"), std::string::npos) << found;
    EXPECT_NE(found.find("particle/other.plist: : is not a particle description"), std::string::npos) << found;
    // The sound file must stay unnamed even with faulty ones in the same folder.
    EXPECT_EQ(found.find("good.plist"), std::string::npos) << found;
}

TEST_F(UiCheckTest, EverySheetAScenesSwitchPreloadsMustBeInThePack) {
    const std::vector<int> scenes = uicheck::preloadScenes();
    // With no scenes, or no sheets below, the comparisons would hold as 0 == 0 and prove nothing.
    ASSERT_FALSE(scenes.empty());
    // A pack without them names each one; the built pack holds them all.
    std::size_t listed = 0;
    // Sheets are counted per scene, so one that two scenes preload counts twice, and the check
    // must report it twice as well.
    for (int scene : scenes) listed += MainScene::pushedPreloadSheets(scene).size();
    ASSERT_GT(listed, 0u);
    const std::vector<uicheck::Problem> missing = uicheck::checkPreloads(root.string(), scenes);
    EXPECT_EQ(missing.size(), listed) << all(missing);
    EXPECT_EQ(all(uicheck::checkPreloads(std::string(QG_BINARY_DIR) + "/hd", scenes)), "");
}
