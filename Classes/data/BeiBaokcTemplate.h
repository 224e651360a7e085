#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// Price of one bag slot beyond the current capacity.
class BeiBaokcTemplate : public IExcelBean {
public:
    std::string id;
    int32_t goldPrice = 0;
    int32_t diamondPrice = 0;

    void read(ByteBuffer* buffer) override;
    void write(ByteBuffer** buffer) override;

    // Field names and kinds in record order, for tools that convert rows to and from text.
    static const RowLayout& layout();
};
