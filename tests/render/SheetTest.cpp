/*
 * Tests for the path from pictures to sprite frames: inputs are packed into a sheet, written out
 * as a PNG and a plist, and read back through the sprite frame cache. The loading tests use the
 * output directory and the shared cache singletons, which the fixture resets around each test so
 * that frame counts start from nothing. Hand-written plists cover broken sheets, and edited or
 * deleted files cover textures and plists that are absent. The packer and the art list parser are
 * also called directly, without the fixture, to see which inputs they refuse.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "ArtGenerator.h"
#include "RenderTestSupport.h"
#include "SheetPacker.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

Image solid(int w, int h, Color4B c) {
    return rendertest::solidImage(w, h, c);
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so a loader called next sees the whole text. Binary mode keeps line ends as they are
// given.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Packs the inputs into OUT/<base>.plist + .png; returns the frames.
std::vector<sheetpack::PackedFrame> packTo(const std::string& base,
                                           const std::vector<sheetpack::PackInput>& in) {
    Image sheet;
    std::vector<sheetpack::PackedFrame> frames;
    std::string error;
    // EXPECT is used because a fatal ASSERT can only stand in a function returning void. A failed
    // pack is therefore reported, and the helper still goes on to write its files.
    EXPECT_TRUE(sheetpack::packSheet(in, sheetpack::PackOptions{}, sheet, frames, error)) << error;
    std::string dir = rendertest::outputDir();
    EXPECT_TRUE(sheet.savePNG(dir + "/" + base + ".png"));
    // The plist names the PNG without a directory and takes its size from the packed sheet, so
    // this has to come after packSheet has filled both sheet and frames.
    writeText(dir + "/" + base + ".plist",
              sheetpack::sheetPlist(
                  frames, base + ".png",
                  Size(static_cast<float>(sheet.getWidth()), static_cast<float>(sheet.getHeight()))));
    return frames;
}

class SheetTest : public ::testing::Test {
protected:
    // The caches are singletons that outlive a test. Without the reset, frames from another test
    // could satisfy a lookup here or upset the exact counts checked below.
    void SetUp() override { rendertest::resetCaches(); }
    void TearDown() override { rendertest::resetCaches(); }
};

}  // namespace

TEST_F(SheetTest, PackedSheetLoadsWithTrimmingAndTextureName) {
    // A 10x8 picture whose opaque part is the 4x2 block at (5,1): trimmed, with the offset that puts it back.
    Image framed = solid(10, 8, Color4B(0, 0, 0, 0));
    // Rows count from the top and each pixel is four bytes, so the first one written, (5,1),
    // starts at byte (1 * 10 + 5) * 4 = 60. Rows 1 and 2 and columns 5 to 8 become opaque red.
    for (int y = 1; y < 3; ++y)
        for (int x = 5; x < 9; ++x) std::memcpy(&framed.data()[(y * 10 + x) * 4], "\xff\x00\x00\xff", 4);
    packTo("sheet_a", {{"block.png", framed}, {"wide.png", solid(20, 6, Color4B(0, 255, 0, 255))}});

    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet_a.plist"));
    SpriteFrame* block = cache->spriteFrameByName("block.png");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getRect().size, Size(4, 2));
    EXPECT_EQ(block->getOriginalSize(), Size(10, 8));
    // Block centre (7, 2) vs picture centre (5, 4), y up.
    EXPECT_EQ(block->getOffset(), Vec2(2, 2));
    // A texture named in the plist is recorded by its resolved full path. The sheet without a
    // name, tested below, keeps the short derived name instead.
    EXPECT_EQ(block->getTextureFileName(), FileUtils::getInstance()->fullPathForFilename("sheet_a.png"));
    ASSERT_NE(block->getTexture(), nullptr);
    // Frames of one sheet share one texture object, so pointer equality is the right check.
    EXPECT_EQ(block->getTexture(), cache->spriteFrameByName("wide.png")->getTexture());

    // Loading again adds nothing new; removal by file drops the sheet's frames and allows a new load.
    std::size_t count = cache->frameCount();
    EXPECT_TRUE(cache->addSpriteFramesWithFile("sheet_a.plist"));
    EXPECT_EQ(cache->frameCount(), count);
    cache->removeSpriteFramesFromFile("sheet_a.plist");
    // The pointer in block is not used from here on: removal took the frame out of the cache, and
    // the sprite below looks it up afresh by name after the second load.
    EXPECT_EQ(cache->spriteFrameByName("block.png"), nullptr);
    EXPECT_FALSE(cache->isSheetLoaded("sheet_a.plist"));

    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet_a.plist"));
    Sprite* s = Sprite::createWithSpriteFrameName("block.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(10, 8));
    // The content size is the untrimmed 10x8, but the quad covers only the opaque block. In x it
    // runs from 5 to 9. In y, counted from the bottom, the block's rows 1 and 2 run from 8 - 3 = 5
    // to 8 - 1 = 7.
    V3F_C4B_T2F_Quad q = s->getQuad();
    EXPECT_FLOAT_EQ(q.bl.x, 5.f);
    EXPECT_FLOAT_EQ(q.bl.y, 5.f);
    EXPECT_FLOAT_EQ(q.tr.x, 9.f);
    EXPECT_FLOAT_EQ(q.tr.y, 7.f);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
}

TEST_F(SheetTest, SheetWithoutTextureNameUsesItsOwnNameWithPng) {
    packTo("sheet_b", {{"dot.png", solid(3, 3, Color4B::WHITE)}});
    std::string dir = rendertest::outputDir();
    std::ifstream in(dir + "/sheet_b.plist");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string named = "<key>textureFileName</key><string>sheet_b.png</string>";
    // This has to be fatal, since replace would throw if it were given npos as its position.
    ASSERT_NE(text.find(named), std::string::npos);
    text.replace(text.find(named), named.size(), "<key>textureFileName</key><string></string>");
    writeText(dir + "/sheet_b_noname.plist", text);
    // A PNG left by an earlier run would let the first load succeed. The result is ignored because
    // the file may well not be there.
    std::remove((dir + "/sheet_b_noname.png").c_str());
    // The texture comes from sheet_b_noname.png, which does not exist yet: nothing is added.
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache->addSpriteFramesWithFile("sheet_b_noname.plist"));
    EXPECT_FALSE(cache->hasSpriteFrame("dot.png"));
    // Any size will do as long as the frame's rect lies inside it. The second load also shows that
    // the earlier failure did not mark the sheet as loaded.
    EXPECT_TRUE(solid(7, 7, Color4B::WHITE).savePNG(dir + "/sheet_b_noname.png"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet_b_noname.plist"));
    SpriteFrame* dot = cache->spriteFrameByName("dot.png");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->getTextureFileName(), "sheet_b_noname.png");
}

TEST_F(SheetTest, MalformedSheetsAddNothingOrSkipBadFrames) {
    std::string dir = rendertest::outputDir();
    ASSERT_TRUE(solid(8, 8, Color4B::WHITE).savePNG(dir + "/sheet_bad.png"));
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    const std::string meta =
        "<key>metadata</key><dict><key>textureFileName</key><string>sheet_bad.png</string></dict>";
    // The texture is 8x8. "outside" reaches 6 + 4 = 10, and the length of 9 in "rotated_outside"
    // is too long whichever way it lies, while "good" ends exactly on the edge and is accepted. A
    // bad frame is skipped without failing its sheet, so ok stays true for that case.
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        std::vector<const char*> frames;
    } cases[] = {
        {"truncated", head + "<key>frames</key><dict><key>a</key>", false, {}},
        {"no frames", head + meta + "</dict></plist>", false, {}},
        {"not a plist", "frames = {a = 1}", false, {}},
        {"bad rect, outside, good",
         head +
             "<key>frames</key><dict>"
             "<key>bad</key><dict><key>frame</key><string>{{1,x},{2,2}}</string></dict>"
             "<key>outside</key><dict><key>frame</key><string>{{6,6},{4,4}}</string></dict>"
             "<key>rotated_outside</key><dict><key>frame</key><string>{{0,0},{2,9}}</string><key>rotated</"
             "key><true/></dict>"
             "<key>good</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>"
             "</dict>" +
             meta + "</dict></plist>",
         true,
         {"good"}},
    };
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = "sheet_bad_" + std::to_string(n++) + ".plist";
        writeText(dir + "/" + file, c.text);
        EXPECT_EQ(cache->addSpriteFramesWithFile(file), c.ok);
        for (const char* f : c.frames) EXPECT_TRUE(cache->hasSpriteFrame(f)) << f;
    }
    // The loop only looks for frames that should exist. This count catches the rest: a frame from
    // a failed sheet, or one of the three bad rects, would raise it above one.
    EXPECT_EQ(cache->frameCount(), 1u);
    // A sheet that names a texture that is not there.
    writeText(dir + "/sheet_missing_tex.plist", head +
                                                    "<key>frames</key><dict><key>m</key><dict><key>frame</"
                                                    "key><string>{{0,0},{1,1}}</string></dict></dict>"
                                                    "<key>metadata</key><dict><key>textureFileName</"
                                                    "key><string>gone.png</string></dict></dict></plist>");
    // The rect is well formed here, so the failure comes from the texture alone.
    EXPECT_FALSE(cache->addSpriteFramesWithFile("sheet_missing_tex.plist"));
    EXPECT_FALSE(cache->hasSpriteFrame("m"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile("no_such_sheet.plist"));
}

TEST_F(SheetTest, RemovingASheetTakesOnlyTheFramesItStillProvides) {
    packTo("sheet_one",
           {{"shared.png", solid(2, 2, Color4B::WHITE)}, {"one.png", solid(2, 2, Color4B::WHITE)}});
    packTo("sheet_two",
           {{"shared.png", solid(3, 3, Color4B::WHITE)}, {"two.png", solid(3, 3, Color4B::WHITE)}});
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet_one.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet_two.plist"));
    // The later sheet's "shared.png" replaced the first one's; removing the first sheet leaves it.
    cache->removeSpriteFramesFromFile("sheet_one.plist");
    EXPECT_FALSE(cache->hasSpriteFrame("one.png"));
    ASSERT_TRUE(cache->hasSpriteFrame("shared.png"));
    // Both sheets use the name "shared.png", so the texture path is what tells whose frame
    // survived.
    EXPECT_EQ(cache->spriteFrameByName("shared.png")->getTextureFileName(),
              FileUtils::getInstance()->fullPathForFilename("sheet_two.png"));
    EXPECT_FALSE(cache->isSheetLoaded("sheet_one.plist"));
    // A sheet whose file has gone since it was loaded is still removed whole.
    std::remove((rendertest::outputDir() + "/sheet_two.plist").c_str());
    // With the plist deleted, its frame names cannot be read again, so this works only if the
    // cache remembers which frames the sheet supplied.
    cache->removeSpriteFramesFromFile("sheet_two.plist");
    EXPECT_FALSE(cache->hasSpriteFrame("shared.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("two.png"));
    EXPECT_EQ(cache->frameCount(), 0u);
}

TEST(SheetPacker, RefusesBadInputs) {
    Image sheet;
    std::vector<sheetpack::PackedFrame> frames;
    std::string error;
    // The first two refusals are for an image without pixels and for a name used twice, which
    // would leave two frames under one key.
    EXPECT_FALSE(sheetpack::packSheet({{"a.png", Image()}}, {}, sheet, frames, error));
    EXPECT_FALSE(
        sheetpack::packSheet({{"a.png", solid(2, 2, Color4B::WHITE)}, {"a.png", solid(2, 2, Color4B::WHITE)}},
                             {}, sheet, frames, error));
    EXPECT_FALSE(
        sheetpack::packSheet({{"big.png", solid(4095, 4, Color4B::WHITE)}}, {}, sheet, frames, error));
    // Packed rects never overlap.
    std::vector<sheetpack::PackInput> many;
    // Widths run from 5 to 59 and heights from 4 to 48. Since 7 and 5 share no factor, the 30
    // sizes are all different; i = 10, for example, gives 32x4.
    for (int i = 0; i < 30; ++i)
        many.push_back({"f" + std::to_string(i), solid(5 + i % 7 * 9, 4 + i % 5 * 11, Color4B::WHITE)});
    sheetpack::PackOptions opt;
    // The widths add up to 915, so at 128 the pictures cannot stand in a single row and the packer
    // has to stack them.
    opt.maxWidth = 128;
    ASSERT_TRUE(sheetpack::packSheet(many, opt, sheet, frames, error)) << error;
    // Starting j after i compares each pair once and never a frame with itself.
    for (std::size_t i = 0; i < frames.size(); ++i)
        for (std::size_t j = i + 1; j < frames.size(); ++j)
            EXPECT_FALSE(frames[i].frame.intersectsRect(frames[j].frame))
                << frames[i].name << " " << frames[j].name;
}

TEST(ArtList, ParsesRowsAndRefusesBadOnes) {
    std::vector<artgen::ArtItem> items;
    std::string error;
    ASSERT_TRUE(
        artgen::parseArtList("# comment\nfile\twidth\theight\tcolor\tcaption\n"
                             "answerPicture/apple.png\t64\t32\t#FF8000\t苹果\n"
                             "a/b.png\t1\t1\t#00000080\n",
                             items, error))
        << error;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].caption, "苹果");
    // Eight hex digits carry alpha last, and 80 hex is 128. This row also stops after four cells,
    // which shows that the caption may be left out.
    EXPECT_EQ(items[1].color, Color4B(0, 0, 0, 128));
    const std::string header = "file\twidth\theight\tcolor\tcaption\n";
    // Each row breaks one rule and is otherwise well formed, so a refusal points to that rule.
    // "cells" lacks the colour as well as the caption.
    struct Case {
        const char* name;
        std::string row;
    } cases[] = {
        {"zero width", "x.png\t0\t5\t#FFFFFF\t"},
        {"huge", "x.png\t5000\t5\t#FFFFFF\t"},
        {"colour", "x.png\t5\t5\tred\t"},
        {"short colour", "x.png\t5\t5\t#FFF\t"},
        {"absolute", "/etc/x.png\t5\t5\t#FFFFFF\t"},
        {"dotdot", "a/../../x.png\t5\t5\t#FFFFFF\t"},
        {"cells", "x.png\t5\t5"},
    };
    for (const Case& c : cases) {
        items.clear();
        EXPECT_FALSE(artgen::parseArtList(header + c.row + "\n", items, error)) << c.name;
    }
    // The header itself is checked: wrong column names are refused even with no rows below them.
    EXPECT_FALSE(artgen::parseArtList("file\tw\th\n", items, error));
}
