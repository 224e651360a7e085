#pragma once

#include "gameComponet/resourceManager/config/ConfigInfo.h"

// A role figure: its sheets (joined by ":"), character file and key frame.
class RoleConfigInfo : public ConfigInfo {
public:
    RoleConfigInfo(const std::vector<std::string>& values, const std::vector<std::string>& titles);

    std::vector<std::string> getRolePlistFile() const;

    std::string name;
    std::string plistFile;
    std::string jsonFile;
    std::string keyFrame;
};
