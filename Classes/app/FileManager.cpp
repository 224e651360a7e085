/*
 * Resolves names through the engine's search paths and reads whole files, the first entry of a zip
 * archive, or text cut into pieces. The text readers share readWhole, which reports both the bytes
 * and the resolved path, and readFileByLine builds on readFile. The class keeps no data of its
 * own, so its calls need no order among themselves.
 */
#include "app/FileManager.h"

#include <climits>
#include <cstdio>
#include <memory>

#include "app/ByteBuffer.h"
#include "app/PublicMethod.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ZipArchive.h"

namespace {

// Clears out before the first check, so a failure leaves no old text behind; fullPath is set even
// when the read itself fails, for the caller's message. An empty file returns true with empty
// text.
bool readWhole(const std::string& name, std::string& out, std::string& fullPath) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    fullPath = files->fullPathForFilename(name);
    out.clear();
    if (fullPath.empty())
        return false;
    bool ok = false;
    const std::vector<unsigned char> bytes = files->getFileData(fullPath, &ok);
    if (!ok)
        return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

FileManager* FileManager::sharedFileManager() {
    // Not a member of GameContext, so it stays the same object when a context is renewed.
    static FileManager* instance = new FileManager();
    return instance;
}

std::string FileManager::getCachePath() {
    // At least one character is kept: "/" stays "/", while "/data//" becomes "/data".
    std::string path = engine::FileUtils::getInstance()->getWritablePath();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string FileManager::readFile(const std::string& name) {
    std::string text, fullPath;
    readWhole(name, text, fullPath);
    return text;
}

std::string FileManager::readJsonFile(const std::string& name) {
    std::string text, fullPath;
    if (!readWhole(name, text, fullPath) || text.empty() || text[0] == '\0') {
        std::printf("read json file[%s] error!\n", fullPath.c_str());
        return std::string();
    }
    return text;
}

std::vector<std::string> FileManager::splite(const std::string& text, char separator) {
    return PublicMethod::splite(text, separator);
}

std::vector<std::string> FileManager::splite(const std::string& text, const std::string& separator) {
    return PublicMethod::splite(text, separator);
}

bool FileManager::isFileExit(const std::string& name) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(name);
    return !fullPath.empty() && files->isFileExist(fullPath);
}

std::vector<std::string> FileManager::readFileByLine(const std::string& name) {
    return PublicMethod::splite(readFile(name), '\r');
}

ByteBuffer* FileManager::readZipFile(const std::string& name) {
    std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(name);
    std::unique_ptr<engine::ZipArchive> archive = engine::ZipArchive::open(fullPath);
    if (!archive || !archive->first())
        return nullptr;
    // INT_MAX, passed below, matches the int length that appendBuffer takes.
    std::vector<unsigned char> bytes;
    // A read error or a bad checksum: the entry is not whole.
    if (!archive->readCurrent(bytes, INT_MAX)) {
        engine::logWarning("readZipFile: entry of %s is damaged", name.c_str());
        return nullptr;
    }
    // An entry of zero bytes gives an empty buffer, so null means failure alone.
    ByteBuffer* out = new ByteBuffer(true);
    if (!bytes.empty())
        out->appendBuffer(bytes.data(), static_cast<int>(bytes.size()));
    return out;
}
