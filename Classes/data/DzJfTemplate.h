#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// One score step of a right duel answer.
class DzJfTemplate : public IExcelBean {
public:
    std::string id;
    int32_t minSecondsLeft = 0;
    int32_t score = 0;

    void read(ByteBuffer* buffer) override;
    void write(ByteBuffer** buffer) override;

    // Field names and kinds in record order, for tools that convert rows to and from text.
    static const RowLayout& layout();
};
