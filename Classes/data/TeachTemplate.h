#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// One tutorial step.
class TeachTemplate : public IExcelBean {
public:
    std::string id;
    int32_t targetKind = 0;
    std::string targetName;
    std::string componentName;
    int32_t overlayKind = 0;
    int32_t pointerKind = 0;
    double pointerRotation = 0.0;
    int32_t pointerSide = 0;
    double maskRadius = 0.0;
    std::string speech;
    int32_t speaker = 0;
    int32_t showTeacherName = 0;
    std::string eventName;
    std::string eventValue;

    void read(ByteBuffer* buffer) override;
    void write(ByteBuffer** buffer) override;

    // Field names and kinds in record order, for tools that convert rows to and from text.
    static const RowLayout& layout();
};
