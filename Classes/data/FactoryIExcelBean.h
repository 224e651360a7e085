#pragma once

#include <string>

class IExcelBean;

// Makes an empty row of the class a table is named after.
class FactoryIExcelBean {
public:
    // A new row owned by the caller, or null when no row class has exactly this name.
    static IExcelBean* createIExcelBeanByName(const std::string& className);
};
