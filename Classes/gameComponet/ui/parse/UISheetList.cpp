/*
 * Turns the pack's tab-separated list into a map from description file to sheet names and answers
 * lookups from it. readInto does the reading for both users: packList, which keeps its map for
 * later calls, and parse, which builds a fresh one from the given text and leaves the kept one
 * alone. Lookups return copies, so callers may change what they get.
 */
#include "gameComponet/ui/parse/UISheetList.h"

#include <map>
#include <mutex>

#include "app/FileManager.h"
#include "app/PublicMethod.h"
#include "engine/base/Log.h"

namespace uisheets {
namespace {

const char* const kListName = "uicheck.tsv";

// Empty parts are kept: "a:" gives "a" and "", and an empty text gives one empty part. Callers
// drop the ones they do not want.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        parts.push_back(text.substr(start, stop - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parts;
}

void readInto(const std::string& text, std::map<std::string, std::vector<std::string>>& list) {
    for (std::string line : split(text, '\n')) {
        // Splitting at "\n" leaves the "\r" of a Windows line end, which would otherwise stick to
        // the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = split(line, '\t');
        if (fields.size() < 2 || fields[0].empty())
            continue;
        std::vector<std::string> sheets;
        if (fields[1] != "-")
            for (const std::string& sheet : split(fields[1], ':'))
                if (!sheet.empty())
                    sheets.push_back(sheet);
        // emplace does not overwrite, so the first line for a file wins over later ones.
        list.emplace(fields[0], std::move(sheets));
    }
}

// The pack does not change while the game runs; the list is read the first time it is needed,
// and read again while it could not be.
const std::map<std::string, std::vector<std::string>>& packList() {
    static std::mutex lock;
    static std::map<std::string, std::vector<std::string>> list;
    static bool read = false;
    // Held over both the check and the fill, so two threads cannot fill the list at once.
    std::lock_guard<std::mutex> guard(lock);
    if (!read) {
        const std::string text = FileManager::readFile(PublicMethod::getUIJSONFileName() + kListName);
        if (text.empty()) {
            engine::logWarning("uisheets: the pack has no %s", kListName);
        } else {
            readInto(text, list);
            read = true;
        }
    }
    return list;
}

}  // namespace

std::vector<std::string> parse(const std::string& text, const std::string& file) {
    std::map<std::string, std::vector<std::string>> list;
    readInto(text, list);
    auto it = list.find(file);
    return it == list.end() ? std::vector<std::string>() : it->second;
}

std::vector<std::string> of(const std::string& file) {
    const auto& list = packList();
    auto it = list.find(file);
    return it == list.end() ? std::vector<std::string>() : it->second;
}

std::string joined(const std::string& file) {
    std::string out;
    for (const std::string& sheet : of(file)) {
        // readInto leaves out empty names, so an empty result means no sheet has been added yet:
        // "a" and "b" give "a:b".
        if (!out.empty())
            out += ':';
        out += sheet;
    }
    return out;
}

}  // namespace uisheets
