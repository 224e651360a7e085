#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// One duel speech-bubble text.
class LanguageqpTemplate : public IExcelBean {
public:
    std::string id;
    std::string text;
    int32_t roleType = 0;
    int32_t bubbleKind = 0;

    void read(ByteBuffer* buffer) override;
    void write(ByteBuffer** buffer) override;

    // Field names and kinds in record order, for tools that convert rows to and from text.
    static const RowLayout& layout();
};
