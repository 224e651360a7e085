#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// The pictures of one role type.
class RoleTemplate : public IExcelBean {
public:
    std::string id;
    std::string head;
    std::string versusPortrait;
    std::string friendHeadLarge;
    std::string friendHeadSmall;
    std::string text6;
    std::string head2;

    void read(ByteBuffer* buffer) override;
    void write(ByteBuffer** buffer) override;

    // Field names and kinds in record order, for tools that convert rows to and from text.
    static const RowLayout& layout();
};
