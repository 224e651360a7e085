/*
 * Collects the layouts of the listed row classes and finds one by class name.
 */
#include "data/RowLayout.h"

#include <map>

#include "data/RowClasses.h"

const std::vector<const RowLayout*>& allRowLayouts() {
    // Expands to one `&Row::layout(),` per class, building each layout on first use.
    static const std::vector<const RowLayout*> layouts{
#define QG_ROW_LAYOUT(Row) &Row::layout(),
        QG_ROW_CLASSES(QG_ROW_LAYOUT)
#undef QG_ROW_LAYOUT
    };
    return layouts;
}

const RowLayout* findRowLayout(const std::string& className) {
    // Filled once; the key is className, so names must be unique.
    static const std::map<std::string, const RowLayout*> byName = [] {
        std::map<std::string, const RowLayout*> m;
        for (const RowLayout* layout : allRowLayouts()) m[layout->className] = layout;
        return m;
    }();
    auto it = byName.find(className);
    return it == byName.end() ? nullptr : it->second;
}
