#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// One reward-box chance of a free-mode game.
class DrdtzymsTemplate : public IExcelBean {
public:
    std::string id;
    int32_t int2 = 0;
    int32_t int3 = 0;
    std::vector<std::string> boxIds;
    std::vector<std::string> boxWeights;
    std::vector<std::string> questionRange;

    void read(ByteBuffer* buffer) override;
    void write(ByteBuffer** buffer) override;

    // Field names and kinds in record order, for tools that convert rows to and from text.
    static const RowLayout& layout();
};
