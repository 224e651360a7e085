#pragma once

#include <cstddef>
#include <string>

namespace engine {

class Dictionary;
class RefArray;
class Ref;

// XML property lists: <dict> becomes Dictionary, <array> RefArray, <string>/<data>/<date> StringObject,
// <integer>/<real> NumberObject, <true/>/<false/> BoolObject. Parsed roots are returned autoreleased;
// malformed input gives null (never a partial result).
class PropertyList {
public:
    static Ref* parse(const char* data, std::size_t size);
    static Dictionary* parseDictionary(const char* data, std::size_t size);
    static RefArray* parseArray(const char* data, std::size_t size);
    // The path is resolved by the platform's file access (FileUtils' search paths).
    static Dictionary* readDictionary(const std::string& path);
    static RefArray* readArray(const std::string& path);

    // Empty text when the root (or something inside it) is not one of the types above.
    static std::string serialize(const Ref* root);
    // Writes to a temporary file beside the target and renames it over, so a crash mid-write never leaves
    // a half-written list.
    static bool writeToFile(const Ref* root, const std::string& path);
};

}  // namespace engine
