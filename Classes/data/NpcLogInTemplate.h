#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// A table that is loaded with the others but that no screen looks up; the fields keep the record layout.
class NpcLogInTemplate : public IExcelBean {
public:
    std::string id;
    int32_t int2 = 0;
    int32_t int3 = 0;

    void read(ByteBuffer* buffer) override;
    void write(ByteBuffer** buffer) override;

    // Field names and kinds in record order, for tools that convert rows to and from text.
    static const RowLayout& layout();
};
