/*
 * A table of effect records found by name, with storage and ownership left to Config.
 */
#pragma once

#include "gameComponet/resourceManager/config/Config.h"

class EffectConfigInfo;

class EffectConfig : public Config {
public:
    void addEffectConfigInfo(EffectConfigInfo* record);
    EffectConfigInfo* getEffectConfigInfoByEffectName(const std::string& name) const;
};
