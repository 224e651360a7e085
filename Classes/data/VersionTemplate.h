#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// The version record of the resources and the question banks.
class VersionTemplate : public IExcelBean {
public:
    std::string id;
    std::string gameVersion;
    std::string questionVersion;

    void read(ByteBuffer* buffer) override;
    void write(ByteBuffer** buffer) override;

    // Field names and kinds in record order, for tools that convert rows to and from text.
    static const RowLayout& layout();
};
