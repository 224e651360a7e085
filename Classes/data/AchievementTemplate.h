#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// One achievement with its goals and rewards.
class AchievementTemplate : public IExcelBean {
public:
    std::string id;
    std::string name;
    std::string description;
    std::vector<std::string> goals;
    std::vector<std::string> list5;
    int32_t goalKind = 0;
    int32_t achievementType = 0;
    int32_t score = 0;
    std::vector<std::string> rewardKinds;
    std::string titleReward;
    std::vector<std::string> goldReward;
    std::vector<std::string> crystalReward;
    std::vector<std::string> itemRewards;
    std::string text14;
    std::string text15;

    void read(ByteBuffer* buffer) override;
    void write(ByteBuffer** buffer) override;

    // Field names and kinds in record order, for tools that convert rows to and from text.
    static const RowLayout& layout();
};
