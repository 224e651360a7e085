#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// One speech-bubble text of an item attack in a duel.
class LanguagedjqpTemplate : public IExcelBean {
public:
    std::string id;
    std::string text;
    int32_t itemBubbleType = 0;

    void read(ByteBuffer* buffer) override;
    void write(ByteBuffer** buffer) override;

    // Field names and kinds in record order, for tools that convert rows to and from text.
    static const RowLayout& layout();
};
