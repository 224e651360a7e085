#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// One tutorial: its steps in order.
class TeachGroupTemplate : public IExcelBean {
public:
    std::string id;
    int32_t int2 = 0;
    std::vector<std::string> stepIds;

    void read(ByteBuffer* buffer) override;
    void write(ByteBuffer** buffer) override;

    // Field names and kinds in record order, for tools that convert rows to and from text.
    static const RowLayout& layout();
};
