#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// One big tollgate of the challenge mode, and the free mode's scoring per level.
class SingleAnswerTemplate : public IExcelBean {
public:
    std::string id;
    int32_t questionLevel = 0;
    int32_t questionCount = 0;
    int32_t oneStarPercent = 0;
    int32_t twoStarPercent = 0;
    int32_t threeStarPercent = 0;
    int32_t int7 = 0;
    int32_t rightScore = 0;
    int32_t int9 = 0;
    int32_t staminaCost = 0;
    int32_t int11 = 0;
    int32_t freeRightScore = 0;
    int32_t int13 = 0;
    int32_t int14 = 0;
    int32_t wrongScore = 0;
    std::string mapName;
    std::string comment0;
    std::string comment1;
    std::string comment2;
    std::string comment3;
    std::string teacherName;

    void read(ByteBuffer* buffer) override;
    void write(ByteBuffer** buffer) override;

    // Field names and kinds in record order, for tools that convert rows to and from text.
    static const RowLayout& layout();
};
