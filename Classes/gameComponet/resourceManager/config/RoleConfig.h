/*
 * Declares the table of role records, filled and searched by role name.
 */
#pragma once

#include "gameComponet/resourceManager/config/Config.h"

class RoleConfigInfo;

class RoleConfig : public Config {
public:
    void addRoleConfigInfo(RoleConfigInfo* record);
    RoleConfigInfo* getRoleConfigInfoByName(const std::string& name) const;
};
