/*
 * Keeps one character description per name in a map and fills it from two kinds of file. Both
 * loaders first look up the file's base name and return early on a hit; otherwise they read the
 * text, build a DataSprite and hand it to store, which decides whether it enters the map. The
 * export path does more work: it pairs animations with armatures, turns each movement's body track
 * into an action and adds named rectangles for every frame. The instance belongs to the current
 * GameContext.
 */
#include "gameComponet/sprite/parse/MyArmature/KPArmatureDataManager.h"

#include "app/GameContext.h"

#include "app/FileManager.h"
#include "app/KPJsonTool.h"
#include "engine/base/Log.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataAction.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataComponent.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataComponents.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataRect.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataSprite.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/ExportSpriteData.h"

KPArmatureDataManager* KPArmatureDataManager::shareKPArmatureDataManager() {
    return GameContext::current().armatureDataManager();
}

// The slash is cut first, so a dot in a folder name has no effect. "character/role1/role1.json"
// gives "role1", and "a.b.json" gives "a.b" because only the last dot counts.
std::string KPArmatureDataManager::baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

DataSprite* KPArmatureDataManager::findDataSpriteByName(const std::string& name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second;
}

// The key is the name held inside the description, while the loaders' early return tests the
// file's base name. The two must agree for a second load of the same file to be spared its parse.
void KPArmatureDataManager::store(DataSprite* sprite, const std::string& path) {
    if (sprite->name.empty()) {
        engine::log("character file %s names no character", path.c_str());
        return;
    }
    if (sprites.count(sprite->name)) {
        // Figures borrow the description stored first; a second one under the name would be a copy
        // at best.
        engine::log("character %s of %s is described already; the first description stays",
                    sprite->name.c_str(), path.c_str());
        return;
    }
    // The map holds a reference of its own, which purgeForTests gives back.
    sprite->retain();
    sprites.emplace(sprite->name, sprite);
}

void KPArmatureDataManager::addJson(const std::string& path) {
    if (findDataSpriteByName(baseName(path)))
        return;
    const std::string text = FileManager::readJsonFile(path);
    if (text.empty())
        return;
    const KPJsonTool tool(text);
    if (!tool.getDocument().IsObject()) {
        engine::log("character file %s holds no JSON object", path.c_str());
        return;
    }
    store(DataSprite::create(tool.getDocument(), DataSprite::kGameFormat), path);
}

void KPArmatureDataManager::purgeForTests() {
    // The map stores raw pointers, so clearing it alone would leave every reference taken in store
    // unreleased.
    for (auto& entry : sprites) entry.second->release();
    sprites.clear();
}

DataRect* KPArmatureDataManager::getDataRect(const std::string& name, const ExportMovBoneData* track,
                                             int frame) const {
    if (track == nullptr || track->frames.empty())
        return DataRect::create(name, engine::Rect::ZERO);
    // A negative frame also falls back to key frame 0, and the range test comes before the cast is
    // used as an index.
    const std::size_t k = frame >= 0 && static_cast<std::size_t>(frame) < track->frames.size()
                              ? static_cast<std::size_t>(frame)
                              : 0;
    // The track's point is the centre: a key at (30, 50) gives origin (20, 40) with size 20 x 20.
    const ExportFrameData& f = track->frames[k];
    return DataRect::create(name, engine::Rect(f.x - 10, f.y - 10, 20, 20));
}

namespace {

// The named rectangles of every converted frame come from these tracks, moved by the bone's rest
// point: (rectangle name, track and bone name).
const struct {
    const char* rect;
    const char* bone;
} kFrameRects[] = {
    {"head", "head"}, {"fly_point", "hand"},    {"hit_point", "behit"},
    {"walk", "walk"}, {"hitpoint", "hitpoint"},
};

// A bone the armature lacks counts as resting at (0, 0), so its track's rectangle stays where it
// is.
engine::Vec2 bonePoint(const ExportArmatureData& armature, const char* bone) {
    const ExportBoneData* b = armature.findExportBoneDataByName(bone);
    return b ? engine::Vec2(b->x, b->y) : engine::Vec2::ZERO;
}

}  // namespace

void KPArmatureDataManager::addExportJson(const std::string& path) {
    if (findDataSpriteByName(baseName(path)))
        return;
    std::unique_ptr<ExportSpriteData> exported = ExportSpriteData::create(FileManager::readJsonFile(path));
    DataSprite* sprite = DataSprite::create();
    sprite->formatCode = 2;
    // Animations and armatures are matched by index, and the actions of all animations gather in
    // the one sprite.
    for (std::size_t i = 0; i < exported->animations.size(); ++i) {
        const ExportAnimationData& animation = exported->animations[i];
        // Each animation overwrites the name, even one skipped below, so the last animation's name
        // becomes the key in store.
        sprite->name = animation.name;
        if (i >= exported->armatures.size()) {
            engine::log("export %s: animation %s has no armature", path.c_str(), animation.name.c_str());
            continue;
        }
        const ExportArmatureData& armature = exported->armatures[i];
        const ExportBoneData* body = armature.findExportBoneDataByName("body");
        if (body == nullptr) {
            engine::log("export %s: armature %s has no body bone", path.c_str(), armature.name.c_str());
            continue;
        }
        for (const ExportMovData& movement : animation.movements) {
            const ExportMovBoneData* bodyTrack = movement.findMovBoneDataByName("body");
            ExportTrackFrames frames;
            std::string why = "it has no body track";
            // The null test runs first, so a missing track is logged with the initial text of why.
            if (bodyTrack == nullptr ||
                !readExportTrackFrames(*bodyTrack, movement.sc, body->displays, frames, why)) {
                engine::log("export %s: movement %s is left out: %s", path.c_str(), movement.name.c_str(),
                            why.c_str());
                continue;
            }
            DataAction* action = DataAction::create();
            action->actionName = movement.name;
            action->rgbType = "rgba4444";
            action->keyFrameIndex = frames.keyIndex;
            DataComponent* kind = DataComponent::create();
            kind->componentName = animation.name;
            kind->frameNames = frames.names;
            kind->frameZorders.assign(frames.names.size(), "0");
            kind->frameDelays = frames.delays;
            // The first non-zero frame delay stands for the whole action: 0, 0.1, 0.2 gives 0.1.
            // With only zeros the action keeps the delay it was created with.
            for (float d : frames.delays)
                if (d != 0.f) {
                    action->delay = d;
                    break;
                }
            DataComponents* group = DataComponents::create();
            // DataAction::findComponentByKindName looks groups up by this name, so a kind map must
            // use "body" as its key to choose the kind.
            group->componentName = "body";
            group->setKind(animation.name, kind);
            for (std::size_t l = 0; l < frames.names.size(); ++l) {
                std::vector<DataRect*> rects;
                for (const auto& r : kFrameRects) {
                    DataRect* rect =
                        getDataRect(r.rect, movement.findMovBoneDataByName(r.bone), static_cast<int>(l));
                    // Track positions are relative to the bone's rest point. With the bone at (5,
                    // 100), a rectangle at (20, 40) moves to (25, 140). Without a track, a
                    // zero-sized rectangle is left at the rest point.
                    const engine::Vec2 base = bonePoint(armature, r.bone);
                    rect->rect.origin.x += base.x;
                    rect->rect.origin.y += base.y;
                    rects.push_back(rect);
                }
                // Rectangle keys count from one: frame 0 is stored under "1".
                action->pushRect(std::to_string(l + 1), rects);
            }
            action->addComponents(group);
            sprite->addAction(action);
        }
    }
    store(sprite, path);
}
