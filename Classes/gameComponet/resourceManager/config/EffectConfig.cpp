/*
 * Files each effect under its own name, so adding a second record with the same name deletes the
 * first. Null records are ignored.
 */
#include "gameComponet/resourceManager/config/EffectConfig.h"

#include "gameComponet/resourceManager/config/EffectConfigInfo.h"

void EffectConfig::addEffectConfigInfo(EffectConfigInfo* record) {
    if (record)
        put(record->name, record);
}

// The table keeps ownership: callers must not delete the result, and it dangles once its name is
// replaced or the table is destroyed.
EffectConfigInfo* EffectConfig::getEffectConfigInfoByEffectName(const std::string& name) const {
    auto it = records.find(name);
    return it == records.end() ? nullptr : static_cast<EffectConfigInfo*>(it->second);
}
