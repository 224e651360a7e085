#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ByteBuffer;
class IExcelBean;

enum class FieldKind { Text, Integer, Real, TextList };

// One field of a row class: its name, its kind and where it lives in a row of that class.
struct RowField {
    const char* name;
    FieldKind kind;
    void* (*member)(IExcelBean* row);

    std::string& text(IExcelBean* row) const { return *static_cast<std::string*>(member(row)); }
    int32_t& integer(IExcelBean* row) const { return *static_cast<int32_t*>(member(row)); }
    double& real(IExcelBean* row) const { return *static_cast<double*>(member(row)); }
    std::vector<std::string>& textList(IExcelBean* row) const {
        return *static_cast<std::vector<std::string>*>(member(row));
    }
};

// The fields of one row class in record order. This list is the only statement of a class's
// record order: its read and write walk it, and so do the tools, so they cannot drift apart.
struct RowLayout {
    const char* className;
    IExcelBean* (*create)();
    std::vector<RowField> fields;

    // One record into `row`. A record cut short leaves the buffer's failure flag set.
    void read(IExcelBean* row, ByteBuffer* buffer) const;
    void write(IExcelBean* row, ByteBuffer* buffer) const;
};

namespace rowlayout_detail {
template <typename T>
struct KindOf;
template <>
struct KindOf<std::string> {
    static constexpr FieldKind value = FieldKind::Text;
};
template <>
struct KindOf<int32_t> {
    static constexpr FieldKind value = FieldKind::Integer;
};
template <>
struct KindOf<double> {
    static constexpr FieldKind value = FieldKind::Real;
};
template <>
struct KindOf<std::vector<std::string>> {
    static constexpr FieldKind value = FieldKind::TextList;
};

template <typename Pointer>
struct MemberOf;
template <typename Row, typename T>
struct MemberOf<T Row::*> {
    using RowType = Row;
    using Type = T;
};
}  // namespace rowlayout_detail

// rowField<&PropTemplate::icon>("icon"): the field's kind follows from the member's type.
template <auto Member>
RowField rowField(const char* name) {
    using Traits = rowlayout_detail::MemberOf<decltype(Member)>;
    using Row = typename Traits::RowType;
    return {name, rowlayout_detail::KindOf<typename Traits::Type>::value,
            [](IExcelBean* row) -> void* { return &(static_cast<Row*>(row)->*Member); }};
}

template <typename Row>
IExcelBean* createRow() {
    return new Row();
}

// Every row class, the factory's and QuestionTemplate.
const std::vector<const RowLayout*>& allRowLayouts();
const RowLayout* findRowLayout(const std::string& className);
