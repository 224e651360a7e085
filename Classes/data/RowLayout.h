#pragma once

#include <string>
#include <vector>

class IExcelBean;

enum class FieldKind { Text, Integer, Real, TextList };

// One field of a row class: its name, its kind and where it lives in a row of that class.
struct RowField {
    const char* name;
    FieldKind kind;
    void* (*member)(IExcelBean* row);

    std::string& text(IExcelBean* row) const { return *static_cast<std::string*>(member(row)); }
    int& integer(IExcelBean* row) const { return *static_cast<int*>(member(row)); }
    double& real(IExcelBean* row) const { return *static_cast<double*>(member(row)); }
    std::vector<std::string>& textList(IExcelBean* row) const {
        return *static_cast<std::vector<std::string>*>(member(row));
    }
};

// The fields of one row class in record order. Rows are still read and written by the
// class itself; the layout only names the fields for tools and tests.
struct RowLayout {
    const char* className;
    IExcelBean* (*create)();
    std::vector<RowField> fields;
};

// Every row class, the factory's and QuestionTemplate.
const std::vector<const RowLayout*>& allRowLayouts();
const RowLayout* findRowLayout(const std::string& className);
