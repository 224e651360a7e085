#pragma once

// Small file helpers for tests that check what was written where.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace testfiles {

inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes the file, making its folders.
inline void spit(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every file (with its bytes) and folder (marked "/") under root, by relative name.
inline std::map<std::string, std::string> treeOf(const std::filesystem::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root))
        tree[item.path().lexically_relative(root).string()] = item.is_directory() ? "/" : slurp(item.path());
    return tree;
}

}  // namespace testfiles
