/*
 * Builds a role record from one table row, looking values up by column title, and logs the four
 * fields as it goes.
 */
#include "gameComponet/resourceManager/config/RoleConfigInfo.h"

#include "engine/base/Log.h"
#include "gameComponet/resourceManager/config/Config.h"

RoleConfigInfo::RoleConfigInfo(const std::vector<std::string>& values, const std::vector<std::string>& titles)
    : name(valueFor(values, titles, "name")),
      plistFile(valueFor(values, titles, "plistFile")),
      jsonFile(valueFor(values, titles, "jsonFile")),
      keyFrame(valueFor(values, titles, "keyFrame")) {
    engine::log("%s:%s:%s:%s", name.c_str(), plistFile.c_str(), jsonFile.c_str(), keyFrame.c_str());
}

// Splits the joined text anew on each call, so callers get their own list.
std::vector<std::string> RoleConfigInfo::getRolePlistFile() const {
    return Config::split(plistFile, ':');
}
