/*
 * Stores role records under their name; the lookup compares the name field of the records in turn
 * and gives null when none matches.
 */
#include "gameComponet/resourceManager/config/RoleConfig.h"

#include "gameComponet/resourceManager/config/RoleConfigInfo.h"

void RoleConfig::addRoleConfigInfo(RoleConfigInfo* record) {
    if (record)
        put(record->name, record);
}

RoleConfigInfo* RoleConfig::getRoleConfigInfoByName(const std::string& name) const {
    for (const auto& entry : records) {
        RoleConfigInfo* record = static_cast<RoleConfigInfo*>(entry.second);
        if (record->name == name)
            return record;
    }
    return nullptr;
}
