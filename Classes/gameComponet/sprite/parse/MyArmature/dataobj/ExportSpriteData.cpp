/*
 * Reads an editor's skeletal export into plain structs and turns single bone tracks into frame
 * lists. ExportSpriteData::create walks the JSON from the top, with nested eachElement calls that
 * build each struct locally and then move it into its parent's list. The result holds no reference
 * to the JSON document. readExportTrackFrames then works on these structs alone, combining a track
 * with the displays of its bone.
 */
#include "gameComponet/sprite/parse/MyArmature/dataobj/ExportSpriteData.h"

#include "app/DictionaryHelper.h"
#include "app/KPJsonTool.h"

namespace {

const DictionaryHelper* json() {
    return DictionaryHelper::shareHelper();
}

// Calls read(element) for every element of the array member `key`.
template <typename Read>
void eachElement(const rapidjson::Value& parent, const char* key, Read read) {
    const int count = json()->getArrayCount_json(parent, key);
    for (int i = 0; i < count; ++i) read(json()->getDictionaryFromArray_json(parent, key, i));
}

ExportFrameData readFrame(const rapidjson::Value& v) {
    ExportFrameData f;
    f.x = json()->getFloatValue_json(v, "x");
    f.y = json()->getFloatValue_json(v, "y");
    f.z = json()->getFloatValue_json(v, "z");
    f.fi = json()->getFloatValue_json(v, "fi");
    f.dI = json()->getIntValue_json(v, "dI");
    f.evt = json()->getStringValue_json(v, "evt");
    return f;
}

ExportMovData readMovement(const rapidjson::Value& v) {
    ExportMovData m;
    m.name = json()->getStringValue_json(v, "name");
    m.sc = json()->getFloatValue_json(v, "sc");
    // The callback runs before eachElement returns, so capturing the local movement by reference
    // is sound; the same holds for the other nested readers.
    eachElement(v, "mov_bone_data", [&](const rapidjson::Value& t) {
        ExportMovBoneData track;
        track.name = json()->getStringValue_json(t, "name");
        eachElement(t, "frame_data",
                    [&](const rapidjson::Value& f) { track.frames.push_back(readFrame(f)); });
        m.tracks.push_back(std::move(track));
    });
    return m;
}

ExportBoneData readBone(const rapidjson::Value& v) {
    ExportBoneData b;
    b.name = json()->getStringValue_json(v, "name");
    b.x = json()->getFloatValue_json(v, "x");
    b.y = json()->getFloatValue_json(v, "y");
    b.z = json()->getFloatValue_json(v, "z");
    eachElement(v, "display_data", [&](const rapidjson::Value& d) {
        b.displays.push_back(ExportDisplayData{json()->getStringValue_json(d, "name")});
    });
    return b;
}

}  // namespace

// Returns a pointer into the tracks vector, valid until that vector changes or the movement is
// destroyed. The first match wins when names repeat.
const ExportMovBoneData* ExportMovData::findMovBoneDataByName(const std::string& bone) const {
    for (const ExportMovBoneData& t : tracks)
        if (t.name == bone)
            return &t;
    return nullptr;
}

// The result points into the bones vector and follows the same lifetime rule as the track lookup.
const ExportBoneData* ExportArmatureData::findExportBoneDataByName(const std::string& bone) const {
    for (const ExportBoneData& b : bones)
        if (b.name == bone)
            return &b;
    return nullptr;
}

std::unique_ptr<ExportSpriteData> ExportSpriteData::create(const std::string& jsonText) {
    auto data = std::make_unique<ExportSpriteData>();
    // Owns the parsed document that root refers to, so it must outlive both walks below.
    const KPJsonTool tool(jsonText);
    const rapidjson::Value& root = tool.getDocument();
    eachElement(root, "armature_data", [&](const rapidjson::Value& a) {
        ExportArmatureData armature;
        armature.name = json()->getStringValue_json(a, "name");
        eachElement(a, "bone_data",
                    [&](const rapidjson::Value& b) { armature.bones.push_back(readBone(b)); });
        data->armatures.push_back(std::move(armature));
    });
    eachElement(root, "animation_data", [&](const rapidjson::Value& a) {
        ExportAnimationData animation;
        animation.name = json()->getStringValue_json(a, "name");
        eachElement(a, "mov_data",
                    [&](const rapidjson::Value& m) { animation.movements.push_back(readMovement(m)); });
        data->animations.push_back(std::move(animation));
    });
    return data;
}

// Key frames are taken in file order, so their fi values have to ascend for the delays to be
// positive. With sc 0.5 the rate is 30 timeline frames per second, and key frames at fi 0, 6 and
// 15 get the delays 0.2, 0.3 and 0.
bool readExportTrackFrames(const ExportMovBoneData& track, float sc,
                           const std::vector<ExportDisplayData>& displays, ExportTrackFrames& out,
                           std::string& why) {
    const float rate = sc * 60.f;
    // Written as a negation so that a NaN scale is refused along with zero and negative ones.
    if (!(rate > 0.f)) {
        why = "a speed scale of 0 gives no frame rate";
        return false;
    }
    if (track.frames.empty()) {
        why = "the track has no key frames";
        return false;
    }
    // Clears what an earlier call left. Failures above leave out untouched, while a bad display
    // index below leaves it partly filled, so use it only after true.
    out = ExportTrackFrames();
    for (std::size_t k = 0; k < track.frames.size(); ++k) {
        const ExportFrameData& frame = track.frames[k];
        // The sign is tested first, because a negative index cast to size_t would become a huge
        // number.
        if (frame.dI < 0 || static_cast<std::size_t>(frame.dI) >= displays.size()) {
            why = "key frame " + std::to_string(k) + " shows display " + std::to_string(frame.dI) + " of " +
                  std::to_string(displays.size());
            return false;
        }
        const std::string& display = displays[static_cast<std::size_t>(frame.dI)].name;
        // A display "body/walk/01.png" gives "01.png"; a name without a slash is kept whole.
        const std::size_t slash = display.rfind('/');
        out.names.push_back(slash == std::string::npos ? display : display.substr(slash + 1));
        out.delays.push_back(k + 1 < track.frames.size() ? (track.frames[k + 1].fi - frame.fi) / rate : 0.f);
        // A later "key" event overwrites an earlier one, so the last one counts.
        if (frame.evt == "key")
            out.keyIndex = static_cast<int>(k);
    }
    return true;
}
