/*
 * Builds an effect record from one row of text, matching values to fields by title, so the column
 * order does not matter. A missing title leaves its text field empty or its number zero.
 */
#include "gameComponet/resourceManager/config/EffectConfigInfo.h"

EffectConfigInfo::EffectConfigInfo(const std::vector<std::string>& values,
                                   const std::vector<std::string>& titles)
    : name(valueFor(values, titles, "name")),
      pixName(valueFor(values, titles, "pixName")),
      startFrameIndex(intFor(values, titles, "startFrameIndex")),
      endFrameIndex(intFor(values, titles, "endFrameIndex")),
      delayTime(floatFor(values, titles, "delayTime")),
      loop(intFor(values, titles, "loop")),
      plistFile(valueFor(values, titles, "plistFile")) {}
