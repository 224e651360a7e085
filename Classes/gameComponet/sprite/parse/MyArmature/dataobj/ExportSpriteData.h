#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

// The skeletal-animation export of an animation editor ("armature_data", "animation_data"), read
// into plain values; missing members read as "", 0 or empty lists.
struct ExportFrameData {
    float x = 0, y = 0, z = 0;
    // Position on the movement's timeline, in timeline frames.
    float fi = 0;
    // The display shown from this key frame on.
    int dI = 0;
    std::string evt;
};

struct ExportMovBoneData {
    std::string name;
    std::vector<ExportFrameData> frames;
};

struct ExportMovData {
    std::string name;
    float sc = 0;
    std::vector<ExportMovBoneData> tracks;
    const ExportMovBoneData* findMovBoneDataByName(const std::string& bone) const;
};

struct ExportAnimationData {
    std::string name;
    std::vector<ExportMovData> movements;
};

struct ExportDisplayData {
    std::string name;
};

struct ExportBoneData {
    std::string name;
    float x = 0, y = 0, z = 0;
    std::vector<ExportDisplayData> displays;
};

struct ExportArmatureData {
    std::string name;
    std::vector<ExportBoneData> bones;
    const ExportBoneData* findExportBoneDataByName(const std::string& bone) const;
};

struct ExportSpriteData {
    std::vector<ExportArmatureData> armatures;
    std::vector<ExportAnimationData> animations;
    // A text that does not parse gives an export without armatures or animations.
    static std::unique_ptr<ExportSpriteData> create(const std::string& jsonText);
};

// The frames a bone track shows: the sprite-frame name of each key frame's display (the text after
// its last "/"), how long each stays ((next "fi" - this "fi") / (sc x 60), 0 for the last) and the
// position of the last key frame whose event is "key" (-1 for none).
struct ExportTrackFrames {
    std::vector<std::string> names;
    std::vector<float> delays;
    int keyIndex = -1;
};

// False, with the reason, for a speed scale of 0 or less (no frame rate to divide by), a track
// without key frames, or a display index outside the bone's displays.
bool readExportTrackFrames(const ExportMovBoneData& track, float sc,
                           const std::vector<ExportDisplayData>& displays, ExportTrackFrames& out,
                           std::string& why);
