/*
 * Sets up the engine's resource search paths at start-up. init first settles an interrupted
 * package install, then reads the version table of the packaged and of the downloaded root.
 * chooseRoots turns the two tables into an ordered list of roots, and appendSearchPath adds each
 * root with its sub-folders in that order.
 */
#include "app/SystemInfo.h"

#include "app/GameContext.h"

#include <memory>

#include "app/FileManager.h"
#include "app/PackageDownloader.h"
#include "app/PublicMethod.h"
#include "data/VersionTemplate.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
const char* const kPackagedRoot = "hd";
const char* const kVersionTable = "VersionTemplate.res";
}  // namespace

SystemInfo* SystemInfo::shareSystemInfo() {
    return GameContext::current().systemInfo();
}

std::vector<std::string> SystemInfo::chooseRoots(const VersionTemplate* packaged,
                                                 const VersionTemplate* downloaded,
                                                 const std::string& downloadedRoot,
                                                 const std::string& packagedRoot) {
    // With packaged "1.3" and downloaded "1.2" only the packaged root is returned; equal versions
    // keep both roots, the downloaded one first. Byte order also puts "1.10" before "1.9".
    if (packaged && downloaded) {
        engine::log("----game version1%s>game version2%s", packaged->gameVersion.c_str(),
                    downloaded->gameVersion.c_str());
        // Byte-string order on purpose: the stored versions have always been compared so.
        if (packaged->gameVersion.compare(downloaded->gameVersion) > 0)
            return {packagedRoot};
    }
    return {downloadedRoot, packagedRoot};
}

// For "hd" the list starts "hd", "hd/ui", "hd/scene". The order matters, as appendSearchPath adds
// the folders just as they are listed here.
std::vector<std::string> SystemInfo::searchPathsForRoot(const std::string& root) {
    return {root,
            root + "/ui",
            root + "/scene",
            root + "/scene2/mainTower",
            root + "/ui" + "/other",
            root + "/scene2/bigtollgate",
            root + "/effect"};
}

void SystemInfo::appendSearchPath(const std::string& root) {
    engine::log("appendSearchPath:%s", root.c_str());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const std::string& path : searchPathsForRoot(root)) files->addSearchPath(path);
}

void SystemInfo::init() {
    initialised = 1;
    std::string downloadedRoot = FileManager::getCachePath() + "/hd";
    // A package install that a kill cut is finished or undone before any table is read from it.
    PackageDownloader::recoverCutInstall(downloadedRoot);
    // The folder is spelled out because this class adds its search paths only at the end of init.
    std::string packagedFile = engine::FileUtils::getInstance()->getPathForFilename(
        kVersionTable, "", std::string(kPackagedRoot) + "/data/");
    std::string downloadedFile = downloadedRoot + "/data/" + kVersionTable;
    engine::log("-------cachePath:%s", downloadedFile.c_str());
    engine::log("-------rootPath:%s", packagedFile.c_str());

    std::unique_ptr<VersionTemplate> packaged;
    // A packaged table that was not found stays null, and chooseRoots then returns both roots.
    if (!packagedFile.empty())
        packaged.reset(PublicMethod::getVersionTemplateByPath(packagedFile));
    std::unique_ptr<VersionTemplate> downloaded(PublicMethod::getVersionTemplateByPath(downloadedFile));
    if (packaged)
        engine::log("----game version1%s", packaged->gameVersion.c_str());

    for (const std::string& root :
         chooseRoots(packaged.get(), downloaded.get(), downloadedRoot, kPackagedRoot))
        appendSearchPath(root);
}
