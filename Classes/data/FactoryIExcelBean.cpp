#include "data/FactoryIExcelBean.h"

#include <unordered_map>

#include "data/RowClasses.h"

namespace {
using RowMaker = IExcelBean* (*)();

template <class Row>
IExcelBean* makeRow() {
    return new Row();
}
}  // namespace

IExcelBean* FactoryIExcelBean::createIExcelBeanByName(const std::string& className) {
    // Question banks are made by the parser itself, so QuestionTemplate is not among them.
    static const std::unordered_map<std::string, RowMaker> makers{
#define QG_ROW_MAKER(Row) {#Row, &makeRow<Row>},
        QG_MADE_ROW_CLASSES(QG_ROW_MAKER)
#undef QG_ROW_MAKER
    };
    auto it = makers.find(className);
    return it == makers.end() ? nullptr : it->second();
}
