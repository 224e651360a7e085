#pragma once

#include <map>
#include <string>

#include "engine/base/Geometry.h"

class DataRect;
class DataSprite;
struct ExportMovBoneData;

// The character descriptions of the run, by character name: each character file is parsed once,
// and a description, once stored, stays for the whole run (figures borrow it). GL thread only.
class KPArmatureDataManager {
public:
    static KPArmatureDataManager* shareKPArmatureDataManager();

    // Parses "character/NAME/NAME.json" unless a description is cached under the file's base
    // name. An unreadable file or one that holds no JSON object stores nothing (the next figure
    // tries again). A parse whose "name" is taken already keeps the first description.
    void addJson(const std::string& path);
    // Converts an editor export's "body" track into a description and caches it the same way.
    void addExportJson(const std::string& path);
    DataSprite* findDataSpriteByName(const std::string& name) const;

    // A 20 x 20 rectangle centred on key frame `frame` of the track (key frame 0 past its end);
    // the empty rectangle without a track or key frames.
    DataRect* getDataRect(const std::string& name, const ExportMovBoneData* track, int frame) const;

    // The text after the last "/", cut at its last ".".
    static std::string baseName(const std::string& path);

    // Forgets every description (tests).
    void purgeForTests();

private:
    friend class GameContext;
    KPArmatureDataManager() = default;
    // Takes a reference; the first description under a name is kept.
    void store(DataSprite* sprite, const std::string& path);

    std::map<std::string, DataSprite*> sprites;
};
