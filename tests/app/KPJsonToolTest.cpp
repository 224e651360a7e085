/*
 * Tests two ways of reading JSON that answer with defaults instead of failing: DictionaryHelper,
 * which looks up members in a given rapidjson value, and KPJsonTool, which owns a document parsed
 * from text or copied from a value. Missing, null and mistyped members must read as 0, false, an
 * empty text or a null value. Texts that are broken, too deeply nested or not rooted in an object
 * or array must leave the tool empty. The rest covers key order, the deep copy and the flat
 * builder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/DictionaryHelper.h"
#include "app/KPJsonTool.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/StringObject.h"

namespace {

// Shared by the helper and the tool tests, whose expected counts and indexes depend on it. The
// list mixes a text, a null and a number, so that one array serves both matching and mismatched
// reads.
const char* kSample = R"({
  "b": 1, "a": "text", "n": null, "f": 3, "r": 2.5, "t": true, "neg": -7,
  "big": 1e12, "list": ["x", null, 4], "objs": [{"id": 9}, null],
  "sub": {"k": "v"}
})";

}  // namespace

TEST(DictionaryHelper, ReadsPresentMembersAndDefaultsEverythingElse) {
    rapidjson::Document doc;
    doc.Parse(kSample);
    ASSERT_TRUE(doc.IsObject());
    DictionaryHelper* h = DictionaryHelper::shareHelper();

    EXPECT_EQ(h->getIntValue_json(doc, "b"), 1);
    EXPECT_EQ(h->getIntValue_json(doc, "neg"), -7);
    // Written as the integer 3 in the text, yet readable as a float.
    EXPECT_FLOAT_EQ(h->getFloatValue_json(doc, "f"), 3.0f);
    EXPECT_FLOAT_EQ(h->getFloatValue_json(doc, "r"), 2.5f);
    EXPECT_TRUE(h->getBooleanValue_json(doc, "t"));
    EXPECT_STREQ(h->getStringValue_json(doc, "a"), "text");
    EXPECT_EQ(h->getArrayCount_json(doc, "list"), 3);
    EXPECT_STREQ(h->getStringValue_json(h->getSubDictionary_json(doc, "sub"), "k"), "v");
    EXPECT_EQ(h->getIntValue_json(h->getDictionaryFromArray_json(doc, "objs", 0), "id"), 9);
    EXPECT_STREQ(h->getStringValueFromArray_json(doc, "list", 0), "x");
    EXPECT_EQ(h->getIntValueFromArray_json(doc, "list", 2), 4);
    // 1e12 lies above 2147483647, so the result stops at that limit instead of wrapping.
    EXPECT_EQ(h->getIntValue_json(doc, "big"), 2147483647);  // held to the int range

    // Missing, JSON null, mistyped, or a root that is not an object.
    rapidjson::Value number(5);
    struct MemberCase {
        const char* what;
        // A reference, because a rapidjson value cannot be copied. The values named in the table
        // outlive it.
        const rapidjson::Value& root;
        const char* key;
    };
    const MemberCase members[] = {
        {"missing member", doc, "nope"},
        {"null member", doc, "n"},
        {"object where a scalar is asked", doc, "sub"},
        {"null root", DictionaryHelper::nullValue(), "a"},
        {"number root", number, "a"},
    };
    for (const MemberCase& c : members) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(h->getIntValue_json(c.root, c.key), 0);
        EXPECT_EQ(h->getFloatValue_json(c.root, c.key), 0.f);
        EXPECT_FALSE(h->getBooleanValue_json(c.root, c.key));
        // The default text is an empty string and not null, so a caller can build a std::string
        // from it without a check.
        ASSERT_NE(h->getStringValue_json(c.root, c.key), nullptr);
        EXPECT_STREQ(h->getStringValue_json(c.root, c.key), "");
        EXPECT_EQ(h->getArrayCount_json(c.root, c.key), 0);
    }
    // Present members of another type are not converted: a text is not parsed as a number, a
    // number is not printed as text, and 1 does not count as true.
    EXPECT_EQ(h->getIntValue_json(doc, "a"), 0);
    EXPECT_STREQ(h->getStringValue_json(doc, "b"), "");
    EXPECT_FALSE(h->getBooleanValue_json(doc, "b"));

    struct ElementCase {
        const char* what;
        const rapidjson::Value& root;
        const char* key;
        int index;
    };
    // The list has three elements, so index 3 is the first one past its end.
    const ElementCase elements[] = {
        {"null element", doc, "list", 1},    {"index past the end", doc, "list", 3},
        {"negative index", doc, "list", -1}, {"member that is no array", doc, "a", 0},
        {"missing member", doc, "nope", 0},  {"null root", DictionaryHelper::nullValue(), "list", 0},
    };
    for (const ElementCase& c : elements) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(h->getDictionaryFromArray_json(c.root, c.key, c.index).IsNull());
        ASSERT_NE(h->getStringValueFromArray_json(c.root, c.key, c.index), nullptr);
        EXPECT_STREQ(h->getStringValueFromArray_json(c.root, c.key, c.index), "");
        EXPECT_EQ(h->getIntValueFromArray_json(c.root, c.key, c.index), 0);
        EXPECT_EQ(h->getFloatValueFromArray_json(c.root, c.key, c.index), 0.f);
        EXPECT_FALSE(h->getBoolValueFromArray_json(c.root, c.key, c.index));
    }

    // A member holding null is present, yet reads as the default.
    EXPECT_TRUE(h->checkObjectExist_json(doc, "n"));
    EXPECT_FALSE(h->checkObjectExist_json(doc, "nope"));
    EXPECT_FALSE(h->checkObjectExist_json(DictionaryHelper::nullValue(), "n"));

    // The shared null value stays a valid null after further calls.
    const rapidjson::Value& kept = h->getSubDictionary_json(DictionaryHelper::nullValue(), "x");
    h->getDictionaryFromArray_json(doc, "objs", 1);
    h->getSubDictionary_json(doc, "missing");
    EXPECT_TRUE(kept.IsNull());
    EXPECT_EQ(&kept, &DictionaryHelper::nullValue());
}

TEST(KPJsonTool, GettersDefaultAndKeysKeepTextOrder) {
    KPJsonTool tool(kSample);
    EXPECT_EQ(tool.getString("a"), "text");
    EXPECT_EQ(tool.getString("n"), "");
    EXPECT_EQ(tool.getString("b"), "");  // a number is not a text
    EXPECT_EQ(tool.getInt("b"), 1);
    EXPECT_EQ(tool.getInt("a"), 0);
    EXPECT_FLOAT_EQ(tool.getFloat("r"), 2.5f);
    EXPECT_TRUE(tool.getBool("t"));
    EXPECT_FALSE(tool.getBool("nope"));
    EXPECT_TRUE(tool.checkExit("n"));
    EXPECT_EQ(tool.getArrayCount("list"), 3);
    EXPECT_EQ(tool.getArrayStringValueAtIndex(0, "list"), "x");
    EXPECT_EQ(tool.getArrayStringValueAtIndex(1, "list"), "");
    // Element 2 is the number 4, which the text getter does not convert.
    EXPECT_EQ(tool.getArrayStringValueAtIndex(2, "list"), "");
    EXPECT_EQ(DictionaryHelper::shareHelper()->getIntValue_json(tool.getArrayJsonDicValue(0, "objs"), "id"),
              9);
    EXPECT_EQ(tool.getArrayCount(), 0);  // the root is an object
    EXPECT_TRUE(tool.getArrayAtIndex(0).IsNull());

    KPJsonTool ordered(R"({"b":1,"a":2})");
    // b stays ahead of a, so the keys are neither sorted nor hashed on the way.
    EXPECT_EQ(ordered.getAllKeys(), (std::vector<std::string>{"b", "a"}));

    KPJsonTool array(R"([{"x":1},"s"])");
    EXPECT_TRUE(array.checkIsArray());
    EXPECT_EQ(array.getArrayCount(), 2);
    EXPECT_EQ(array.getArrayAtIndexToString(0), R"({"x":1})");
    EXPECT_TRUE(array.getArrayAtIndex(2).IsNull());
    EXPECT_TRUE(array.getAllKeys().empty());
    EXPECT_EQ(array.getString("x"), "");
}

// A number beyond the range of a double is as unreadable in a long form as in a short one: the
// parser took "1234567890121e300" as infinity, which no JSON text can carry back out.
TEST(KPJsonTool, EmptyBrokenAndScalarTextsGiveAnEmptyTool) {
    // Three kinds of text end alike: broken ones, valid ones whose root is a scalar or null, and
    // ones with a number too large for a double, even deep inside an array.
    for (const char* text : {"", "{", "{\"a\":}", "42", "\"s\"", "null", "[1,", "{\"a\":1e400}",
                             "{\"a\":1234567890121e300}", "[{\"b\":[-1234567890121e300]}]"}) {
        SCOPED_TRACE(text);
        KPJsonTool tool(text);
        EXPECT_TRUE(tool.getDocument().IsNull());
        EXPECT_EQ(tool.getString("a"), "");
        EXPECT_EQ(tool.getInt("a"), 0);
        EXPECT_FALSE(tool.checkExit("a"));
        EXPECT_TRUE(tool.getAllKeys().empty());
        EXPECT_EQ(tool.getArrayCount(), 0);
        EXPECT_EQ(tool.getArrayCount("a"), 0);
        EXPECT_TRUE(tool.getDictionary("a").IsNull());
        // Nothing has been appended, so there is no text to give and the result is null, not an
        // empty object.
        EXPECT_EQ(tool.getAppendString(), nullptr);
    }
}

// A reply nested far deeper than any real one must not exhaust the stack of the parser or of the
// deep copy; it reads as an empty tool, while ordinary nesting still parses.
TEST(KPJsonTool, HostileNestingGivesAnEmptyToolNotACrash) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    KPJsonTool tool(deep);
    EXPECT_TRUE(tool.getDocument().IsNull());
    KPJsonTool wrapped("{\"data\":" + deep + "}");
    EXPECT_FALSE(wrapped.checkExit("data"));
    // The same depth built by another document, then copied.
    rapidjson::Document foreign;
    // The iterative parser keeps its state on the heap, so this depth can be built without using
    // up the call stack. The tool then gets a finished value, and the copy itself has to limit the
    // depth.
    foreign.Parse<rapidjson::kParseIterativeFlag>(deep.c_str());
    ASSERT_TRUE(foreign.IsArray());
    KPJsonTool fromValue(foreign);
    EXPECT_TRUE(fromValue.getDocument().IsNull());

    // Brackets inside texts are not nesting.
    const std::string quoted = "{\"s\":\"" + std::string(5000, '[') + "\\\"\",\"n\":" + std::string(20, '[') +
                               "1" + std::string(20, ']') + "}";
    KPJsonTool normal(quoted);
    EXPECT_EQ(normal.getString("s"), std::string(5000, '[') + "\"");
    KPJsonTool copy(normal.getDictionary("n"));
    // Twenty arrays sit inside each other, so the outermost has one element.
    EXPECT_EQ(copy.getArrayCount(), 1);
}

TEST(KPJsonTool, DeepCopyOutlivesItsSource) {
    std::unique_ptr<KPJsonTool> reply(
        new KPJsonTool(R"({"code":0,"data":{"name":"\u4e2d","score":12.75,"ids":[1,2]}})"));
    KPJsonTool data(reply->getDictionary("data"));
    // Frees the document that data was taken from. Values still pointing into it would be read
    // after their memory is gone.
    reply.reset();
    // The raw string keeps the JSON escape for the parser, which turns it into these three UTF-8
    // bytes. toString below writes the character itself, not the escape.
    EXPECT_EQ(data.getString("name"), "\xE4\xB8\xAD");
    EXPECT_FLOAT_EQ(data.getFloat("score"), 12.75f);
    EXPECT_EQ(data.getArrayCount("ids"), 2);
    EXPECT_EQ(data.toString(), R"({"name":"中","score":12.75,"ids":[1,2]})");
}

TEST(KPJsonTool, FlatBuilderJoinsMembersInOrder) {
    KPJsonTool builder;
    builder.appendStringKeyValue("a", "x");
    builder.appendIntKeyValue("n", 5);
    engine::StringObject* text = builder.getAppendString();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), R"({"a":"x","n":5})");
    KPJsonTool parsed(text->getString());
    EXPECT_EQ(parsed.getString("a"), "x");
    EXPECT_EQ(parsed.getInt("n"), 5);
    // Comes last, since text is still read above and the pool may hold the last reference to it.
    engine::AutoreleasePool::getInstance()->clear();
}
