#include "data/VersionTableReader.h"

#include <vector>

#include "app/ByteBuffer.h"
#include "data/VersionTemplate.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

VersionTemplate* VersionTableReader::getVersionTemplateByPath(const std::string& fullPath) {
    if (fullPath.empty())
        return nullptr;
    bool ok = false;
    const std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getFileData(fullPath, &ok);
    if (!ok)
        return nullptr;
    ByteBuffer buffer(bytes.data(), static_cast<int>(bytes.size()), true);
    VersionTemplate* version = new VersionTemplate();
    const int count = static_cast<unsigned short>(buffer.readShort());
    if (!buffer.hasFailed() && count != 0) {
        version->read(&buffer);
        // A record cut short must not pass for a version: compare against nothing instead.
        if (buffer.hasFailed())
            *version = VersionTemplate();
    }
    if (buffer.hasFailed())
        engine::logWarning("version table %s is damaged; it is read as an empty version", fullPath.c_str());
    return version;
}
