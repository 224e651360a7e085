#pragma once

#include <string>

class VersionTemplate;

// Reads a version table file on its own, before any table is loaded, to compare the packaged
// and the downloaded resources.
class VersionTableReader {
public:
    // The first record of the file at fullPath (no search-path lookup), three empty texts when
    // the file holds no record, null when it cannot be read. The row belongs to the caller.
    static VersionTemplate* getVersionTemplateByPath(const std::string& fullPath);
};
