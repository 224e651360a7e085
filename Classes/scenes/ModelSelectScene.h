#pragma once

#include <string>

// The start menu. Building it loads every data table once per run.
class ModelSelectScene {
public:
    // Loads "data/" + fileName through the search paths into the shared table store; a file
    // that cannot be read is skipped.
    static void loadFile(const std::string& fileName);
    // Loads the subject table, then every file "data/data_res.txt" lists; once per run.
    static void loadData();
};
