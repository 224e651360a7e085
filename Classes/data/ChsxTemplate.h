#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// One title a role can wear.
class ChsxTemplate : public IExcelBean {
public:
    std::string id;
    std::string name;
    std::string attributes;
    std::string text4;
    std::string description;
    double real6 = 0.0;
    double real7 = 0.0;
    double real8 = 0.0;
    double real9 = 0.0;
    double real10 = 0.0;
    double real11 = 0.0;
    double real12 = 0.0;
    int32_t int13 = 0;
    std::string icon;

    void read(ByteBuffer* buffer) override;
    void write(ByteBuffer** buffer) override;

    // Field names and kinds in record order, for tools that convert rows to and from text.
    static const RowLayout& layout();
};
