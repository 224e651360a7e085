/*
 * Turns XML property-list text into a tree of engine objects and back. parse loads the text with
 * pugixml, takes the first element under plist and gives it to readValue, which recurses through
 * readDict and readArray. Each value comes back with one reference for its caller, who stores it
 * in a container and then drops that reference, so releasing a container frees what was built
 * below it. serialize walks the same types through writeValue into one string, where empty text
 * means failure. Both directions stop at the same depth limit.
 */
#include "engine/base/PropertyList.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/BoolObject.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileAccess.h"
#include "engine/base/Log.h"
#include "engine/base/NumberObject.h"
#include "engine/base/RefArray.h"
#include "engine/base/StringObject.h"

namespace engine {
namespace {

// Deeper nesting than any real list; stops hostile files from exhausting the stack.
constexpr int kMaxDepth = 256;

// Values are built with one reference owned by the caller (not autoreleased) so that a failed parse
// frees everything at once and worker threads never touch the pool.
Ref* readValue(const pugi::xml_node& node, int depth);

bool isBlank(const char* text) {
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    return true;
}

// Expects a key element followed by a value element, over and over. Blank text and comments before
// a key are skipped; any other node there fails the whole dictionary, and releasing it gives back
// the values stored so far.
Ref* readDict(const pugi::xml_node& node, int depth) {
    Dictionary* dictionary = new Dictionary();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata && isBlank(child.value()))
            continue;
        if (child.type() == pugi::node_comment)
            continue;
        if (child.type() != pugi::node_element || std::strcmp(child.name(), "key") != 0) {
            dictionary->release();
            return nullptr;
        }
        std::string key = child.child_value();
        // The value is the next element after the key; other nodes in between are passed over. A
        // key with no element after it leaves value null and fails the dictionary.
        pugi::xml_node valueNode = child.next_sibling();
        while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
        Ref* value = valueNode ? readValue(valueNode, depth + 1) : nullptr;
        if (!value) {
            dictionary->release();
            return nullptr;
        }
        dictionary->setObject(value, key);
        // Ends this function's own reference; the dictionary's hold keeps the value alive.
        value->release();
        // Moves on to the value, so that the loop's next_sibling looks for the next key instead of
        // taking the value for one.
        child = valueNode;
    }
    return dictionary;
}

// Each child element is one value, kept in document order. A single unreadable child fails the
// whole array, whose destructor then releases the elements already added.
Ref* readArray(const pugi::xml_node& node, int depth) {
    RefArray* array = new RefArray();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata && isBlank(child.value()))
            continue;
        if (child.type() == pugi::node_comment)
            continue;
        Ref* value = child.type() == pugi::node_element ? readValue(child, depth + 1) : nullptr;
        if (!value) {
            array->release();
            return nullptr;
        }
        array->addObject(value);
        value->release();
    }
    return array;
}

// Picks the reader by tag name. Null means an unknown tag, an unreadable number or too deep a
// nesting, and each caller passes that failure up. The root is depth 0, so a value at depth 256 is
// still read and one at 257 is refused.
Ref* readValue(const pugi::xml_node& node, int depth) {
    if (depth > kMaxDepth)
        return nullptr;
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0)
        return readDict(node, depth);
    if (std::strcmp(name, "array") == 0)
        return readArray(node, depth);
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "data") == 0 || std::strcmp(name, "date") == 0)
        return new StringObject(node.child_value());
    if (std::strcmp(name, "true") == 0) {
        BoolObject* value = BoolObject::create(true);
        // Callers release what they get, so a reference is added for them here.
        value->retain();
        return value;
    }
    if (std::strcmp(name, "false") == 0) {
        BoolObject* value = BoolObject::create(false);
        value->retain();
        return value;
    }
    const char* text = node.child_value();
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so an old error
    // must be wiped first. 9223372036854775808 sets ERANGE and is refused rather than clamped.
    errno = 0;
    Ref* value = nullptr;
    if (std::strcmp(name, "integer") == 0) {
        long long number = std::strtoll(text, &end, 10);
        // At least one digit must have been read and only blanks may follow: "42 " gives 42, while
        // "42px" and an empty element give null.
        if (end != text && isBlank(end) && errno == 0)
            value = NumberObject::createInteger(number);
    } else if (std::strcmp(name, "real") == 0) {
        double number = std::strtod(text, &end);
        // There is no errno test for reals, so 1e999 is accepted as infinity. The "inf", "-inf"
        // and "nan" that NumberObject::toString writes are read back by strtod as well.
        if (end != text && isBlank(end))
            value = NumberObject::createReal(number);
    }
    // The number factories have already promised their first reference to the pool; this one
    // belongs to the caller.
    if (value)
        value->retain();
    return value;
}

// Goes through unsigned char so that UTF-8 bytes from 0x80 up are copied unchanged; as negative
// chars they would pass the test for values below 0x20. Byte 1 becomes "&#1;".
void appendEscaped(std::string& out, const std::string& text) {
    for (unsigned char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            // Kept as references so the reader's line-end normalisation cannot change them.
            case '\r':
                out += "&#13;";
                break;
            case '\t':
                out += '\t';
                break;
            case '\n':
                out += '\n';
                break;
            default:
                if (c < 0x20) {
                    out += "&#" + std::to_string(c) + ";";
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
}

// Appends one value, indented by one tab per level. On false, out may already hold part of the
// list, so the caller must throw the text away, as serialize does. A null value or an unsupported
// type anywhere in the tree fails the whole write.
bool writeValue(std::string& out, const Ref* value, int depth) {
    if (depth > kMaxDepth || !value)
        return false;
    std::string indent(static_cast<std::size_t>(depth), '\t');
    if (auto* dictionary = dynamic_cast<const Dictionary*>(value)) {
        if (dictionary->count() == 0) {
            out += indent + "<dict/>\n";
            return true;
        }
        out += indent + "<dict>\n";
        for (const auto& entry : dictionary->entries()) {
            out += indent + "\t<key>";
            appendEscaped(out, entry.first);
            out += "</key>\n";
            if (!writeValue(out, entry.second, depth + 1))
                return false;
        }
        out += indent + "</dict>\n";
        return true;
    }
    if (auto* array = dynamic_cast<const RefArray*>(value)) {
        if (array->count() == 0) {
            out += indent + "<array/>\n";
            return true;
        }
        out += indent + "<array>\n";
        for (const Ref* element : *array)
            if (!writeValue(out, element, depth + 1))
                return false;
        out += indent + "</array>\n";
        return true;
    }
    // Texts read from data or date elements are StringObjects too, so they are written back as
    // string elements.
    if (auto* text = dynamic_cast<const StringObject*>(value)) {
        out += indent + "<string>";
        appendEscaped(out, text->getString());
        out += "</string>\n";
        return true;
    }
    if (auto* number = dynamic_cast<const NumberObject*>(value)) {
        const char* tag = number->isInteger() ? "integer" : "real";
        out += indent + "<" + tag + ">" + number->toString() + "</" + tag + ">\n";
        return true;
    }
    if (auto* flag = dynamic_cast<const BoolObject*>(value)) {
        out += indent + (flag->getValue() ? "<true/>\n" : "<false/>\n");
        return true;
    }
    return false;
}

}  // namespace

Ref* PropertyList::parse(const char* data, std::size_t size) {
    if (!data || size == 0)
        return nullptr;
    pugi::xml_document document;
    // Whitespace-only texts are values too ("<string> </string>").
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // The nodes live only as long as this local document; keys and texts are copied into strings
    // while the tree is built, so the result does not depend on it.
    pugi::xml_parse_result result = document.load_buffer(data, size, options, pugi::encoding_utf8);
    if (!result) {
        logWarning("PropertyList: not readable XML (%s at byte %ld)", result.description(),
                   static_cast<long>(result.offset));
        return nullptr;
    }
    pugi::xml_node plist = document.child("plist");
    if (!plist)
        return nullptr;
    pugi::xml_node rootNode = plist.first_child();
    while (rootNode && rootNode.type() != pugi::node_element) rootNode = rootNode.next_sibling();
    if (!rootNode)
        return nullptr;
    Ref* root = readValue(rootNode, 0);
    if (!root) {
        logWarning("PropertyList: malformed list");
        return nullptr;
    }
    // The caller's reference goes to the pool here, so whoever wants the list beyond the current
    // frame must retain it.
    root->autorelease();
    return root;
}

// A readable list whose root is another type gives null too; the unused root is left to the pool.
Dictionary* PropertyList::parseDictionary(const char* data, std::size_t size) {
    return dynamic_cast<Dictionary*>(parse(data, size));
}

RefArray* PropertyList::parseArray(const char* data, std::size_t size) {
    return dynamic_cast<RefArray*>(parse(data, size));
}

Dictionary* PropertyList::readDictionary(const std::string& path) {
    bool ok = false;
    std::vector<unsigned char> bytes = fileAccess().readWholeFile(path, &ok);
    if (!ok)
        return nullptr;
    // An empty file arrives here with size zero, which parse answers with null.
    return parseDictionary(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

RefArray* PropertyList::readArray(const std::string& path) {
    bool ok = false;
    std::vector<unsigned char> bytes = fileAccess().readWholeFile(path, &ok);
    if (!ok)
        return nullptr;
    return parseArray(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string PropertyList::serialize(const Ref* root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    if (!writeValue(out, root, 0))
        return std::string();
    out += "</plist>\n";
    return out;
}

bool PropertyList::writeToFile(const Ref* root, const std::string& path) {
    std::string text = serialize(root);
    // Checked before any file access, so a tree that cannot be written leaves an existing file
    // untouched.
    if (text.empty())
        return false;
    return fileAccess().writeWholeFile(path, text.data(), text.size());
}

}  // namespace engine
