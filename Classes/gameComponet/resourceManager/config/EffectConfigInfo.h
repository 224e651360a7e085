/*
 * Declares the effect record as plain public fields, filled from text by the constructor.
 */
#pragma once

#include "gameComponet/resourceManager/config/ConfigInfo.h"

// A numbered-frame effect: its frames, timing and sheet.
class EffectConfigInfo : public ConfigInfo {
public:
    EffectConfigInfo(const std::vector<std::string>& values, const std::vector<std::string>& titles);

    std::string name;
    std::string pixName;
    // The constructor initialises every field, so these default zeros do not take effect there.
    int startFrameIndex = 0;
    int endFrameIndex = 0;
    float delayTime = 0.0f;
    int loop = 0;
    std::string plistFile;
};
