#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// One item: the bag, the shop, item tips and rewards read it.
class PropTemplate : public IExcelBean {
public:
    std::string id;
    std::string name;
    std::string description;
    int32_t int4 = 0;
    int32_t itemType = 0;
    int32_t shopPage = 0;
    int32_t shopOrder = 0;
    int32_t int8 = 0;
    int32_t int9 = 0;
    int32_t int10 = 0;
    int32_t stackable = 0;
    int32_t int12 = 0;
    int32_t sellable = 0;
    int32_t inShop = 0;
    int32_t shopPrice = 0;
    int32_t sellPrice = 0;
    int32_t int17 = 0;
    int32_t shopCurrency = 0;
    int32_t exchangeable = 0;
    int32_t int20 = 0;
    int32_t exchangePrice = 0;
    std::string icon;
    std::string text23;
    std::string text24;
    int32_t int25 = 0;

    void read(ByteBuffer* buffer) override;
    void write(ByteBuffer** buffer) override;

    // Field names and kinds in record order, for tools that convert rows to and from text.
    static const RowLayout& layout();
};
