/*
 * Writes property lists and reads them back, checking that texts, numbers, booleans and nesting
 * survive, that malformed input gives null and that a failed write spoils no file. Values are
 * built as engine objects, turned into text in memory or in a temporary file, and parsed into new
 * objects that are compared with the originals. The objects made by the create and parse calls
 * belong to the autorelease pool, which is emptied after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/BoolObject.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NumberObject.h"
#include "engine/base/PropertyList.h"
#include "engine/base/RefArray.h"
#include "engine/base/StringObject.h"
#include "engine/platform/FileUtils.h"

using namespace engine;

namespace {

class PropertyListTest : public ::testing::Test {
protected:
    // No frame runs here to drain the pool, so the test does it; pointers got from create or parse
    // are valid until then.
    void TearDown() override { AutoreleasePool::getInstance()->clear(); }
    // The process id in the name keeps test processes that run at the same time from using each
    // other's files.
    std::string tempFile(const std::string& name) { return ::testing::TempDir() + "engine_plist_" + std::to_string(getpid()) + "_" + name; }
};

}  // namespace

TEST_F(PropertyListTest, DictionaryOfTextsRoundTripsExactly) {
    // Texts that a naive writer or reader changes: markup characters, UTF-8, line ends (CR LF as a Base64
    // writer produces them), tabs, leading and trailing blanks, blank-only and empty texts.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"account", "player<&>\"'"},
        {"name", "\xE5\xB0\x8F\xE6\x98\x8E \xF0\x9F\x98\x80"},
        {"base64", "QUJDREVG\r\nR0hJSktM\r\n"},
        {"tabs", "\ta\tb\t"},
        {"blanks", "  padded  "},
        {"blankOnly", "   "},
        {"empty", ""},
        {"control", std::string("a\x01z", 3)},
        {"\xE9\x94\xAE key & <tag>", "value"},
    };
    Dictionary* dict = Dictionary::create();
    for (const auto& entry : texts) dict->setObject(StringObject::create(entry.second), entry.first);

    std::string path = tempFile("texts.plist");
    ASSERT_TRUE(dict->writeToFile(path));
    Dictionary* back = Dictionary::createWithContentsOfFile(path);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->allKeys().size(), texts.size());
    // Keys must come back in the order they were set, not sorted: "account" comes first and the
    // key with markup in it last.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(back->allKeys()[i], texts[i].first);
        // Exact equality also covers the text with character code 1, which XML 1.0 cannot hold as
        // it stands.
        EXPECT_EQ(back->valueForKey(texts[i].first), texts[i].second) << texts[i].first;
    }
    // Writing what was read gives the same bytes.
    EXPECT_EQ(PropertyList::serialize(back), PropertyList::serialize(dict));
    std::remove(path.c_str());
}

TEST_F(PropertyListTest, NestedContainersNumbersAndBooleansKeepTheirTypes) {
    Dictionary* root = Dictionary::create();
    RefArray* list = RefArray::create();
    // The size of this number is 2^53 + 1, which a double cannot hold: passing through one would
    // give a neighbour ending in 992. It shows that integers are written and read as integers.
    list->addObject(NumberObject::createInteger(-9007199254740993LL));
    list->addObject(NumberObject::createReal(0.1));
    list->addObject(BoolObject::create(false));
    list->addObject(Dictionary::create());
    root->setObject(list, "list");
    root->setObject(BoolObject::create(true), "flag");

    std::string text = PropertyList::serialize(root);
    Dictionary* back = PropertyList::parseDictionary(text.data(), text.size());
    ASSERT_NE(back, nullptr);
    RefArray* backList = back->getArray("list");
    ASSERT_NE(backList, nullptr);
    ASSERT_EQ(backList->count(), 4u);
    // The casts check the type that came back and not just the value: an integer returned as a
    // string object would give null here.
    auto* big = dynamic_cast<NumberObject*>(backList->objectAtIndex(0));
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(big->isInteger());
    EXPECT_EQ(big->int64Value(), -9007199254740993LL);
    auto* real = dynamic_cast<NumberObject*>(backList->objectAtIndex(1));
    ASSERT_NE(real, nullptr);
    // Compared exactly on purpose: the writer must put out enough digits for the reader to find
    // the same double again.
    EXPECT_EQ(real->doubleValue(), 0.1);
    auto* flag = dynamic_cast<BoolObject*>(backList->objectAtIndex(2));
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->getValue());
    EXPECT_NE(dynamic_cast<Dictionary*>(backList->objectAtIndex(3)), nullptr);
    EXPECT_TRUE(back->getBool("flag"));
}

TEST_F(PropertyListTest, ReadsTheUsualSheetLayout) {
    const char* sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n"
        "  <!-- frames -->\n"
        "  <key>frames</key>\n  <dict>\n    <key>a.png</key>\n    <dict>\n"
        "      <key>frame</key><string>{{0,0},{10,12}}</string>\n"
        "      <key>rotated</key><false/>\n    </dict>\n  </dict>\n"
        "  <key>metadata</key><dict><key>format</key><integer> 2 </integer></dict>\n"
        "</dict>\n</plist>\n";
    Dictionary* dict = PropertyList::parseDictionary(sheet, std::strlen(sheet));
    ASSERT_NE(dict, nullptr);
    Dictionary* frame = dict->getDictionary("frames")->getDictionary("a.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->valueForKey("frame"), "{{0,0},{10,12}}");
    // The fallback given is true, so a false answer can only come from the element in the sheet.
    EXPECT_FALSE(frame->getBool("rotated", true));
    // The blanks around the 2 in the integer element do not count as a bad number, unlike the
    // letter in "12x" in the malformed inputs.
    EXPECT_EQ(dict->getDictionary("metadata")->getInt("format"), 2);
}

TEST_F(PropertyListTest, MalformedInputGivesNull) {
    std::string deep = "<plist>";
    // Well formed but nested 2000 deep. The parser must refuse such depth with null and not run
    // out of stack.
    for (int i = 0; i < 2000; ++i) deep += "<array>";
    for (int i = 0; i < 2000; ++i) deep += "</array>";
    deep += "</plist>";
    const std::vector<std::string> inputs = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key></dict></plist>",                        // key without value
        "<plist><dict><string>x</string></dict></plist>",                  // value without key
        "<plist><dict><key>a</key><integer>12x</integer></dict></plist>",  // bad number
        "<plist><dict><key>a</key><unknown/></dict></plist>",
        "<plist><dict><key>a</key><string>open</dict></plist>",
        "<dict><key>a</key><string>b</string></dict>",  // no plist root
        deep,
    };
    // The message shows just the first 60 characters, as the deep input alone is 30015 long.
    for (const std::string& input : inputs)
        EXPECT_EQ(PropertyList::parse(input.data(), input.size()), nullptr) << input.substr(0, 60);
    EXPECT_EQ(Dictionary::createWithContentsOfFile(tempFile("does-not-exist.plist")), nullptr);
    // An array root is not a dictionary.
    std::string array = "<plist><array><string>a</string></array></plist>";
    // The typed readers also check the root: the same text gives null as a dictionary and a list
    // as an array.
    EXPECT_EQ(PropertyList::parseDictionary(array.data(), array.size()), nullptr);
    EXPECT_NE(PropertyList::parseArray(array.data(), array.size()), nullptr);
}

TEST_F(PropertyListTest, AFailedWriteLeavesTheOldFileWhole) {
    std::string path = tempFile("keep.plist");
    Dictionary* dict = Dictionary::create();
    dict->setObject(StringObject::create("old"), "k");
    ASSERT_TRUE(dict->writeToFile(path));
    // A value a property list cannot hold makes the write fail as a whole; the old file stays.
    struct Opaque : Ref {};
    auto* opaque = new Opaque();
    // Changes "k" before the failing write, so that a file written even in part would no longer
    // read "old".
    dict->setObject(StringObject::create("new"), "k");
    dict->setObject(opaque, "opaque");
    // The dictionary took its own reference, so the one from new can go; the dictionary now owns
    // the object.
    opaque->release();
    EXPECT_FALSE(dict->writeToFile(path));
    // A null root fails the same way and must not touch the existing file either.
    EXPECT_FALSE(PropertyList::writeToFile(nullptr, path));
    Dictionary* back = Dictionary::createWithContentsOfFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->valueForKey("k"), "old");
    std::remove(path.c_str());
}
