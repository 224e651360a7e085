// The helpers of PublicMethod that reach into the engine's sprite frames, the tables and the
// game state.
#include <cstdio>

#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "data/DateTemplate.h"
#include "data/RoleTemplate.h"
#include "data/VersionTableReader.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameComponet/sprite/parse/MyArmature/RoleSprite.h"

namespace {

// Role types outside 1 to 4 never reach the table. The picture getters turn a null from here into
// an empty text, whether the type was out of range or the lookup itself gave null.
const RoleTemplate* rolePictures(int roleType) {
    if (roleType < 1 || roleType > 4)
        return nullptr;
    return DateTemplate::shareDateTemplate()->getRolePicTemplateByType(roleType);
}

engine::Animate* animateFrames(const std::vector<engine::SpriteFrame*>& frames, float delay, int loops) {
    // -1 from the screens becomes the largest count: the effect plays as long as its node.
    engine::Animation* animation =
        engine::Animation::createWithSpriteFrames(frames, delay, static_cast<unsigned>(loops));
    // Null is passed on when no animation was made, so users of both createCCAnimation overloads
    // must be ready for it.
    return animation ? engine::Animate::create(animation) : nullptr;
}

}  // namespace

// The size plays no part: the answer is the one scale factor kept in GameInfo.
float PublicMethod::getScale(const engine::Size&) {
    return GameInfo::shareGameInfo()->scaleFactor;
}

engine::Animate* PublicMethod::createCCAnimation(const std::string& prefix, int first, int last, float delay,
                                                 int loops) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    // Both ends are included: prefix "run_" with 1 and 3 asks for run_1.png, run_2.png and
    // run_3.png. With first above last no name is tried and animateFrames gets an empty list.
    for (int i = first; i <= last; ++i) {
        char name[200];
        const int n = std::snprintf(name, sizeof name, "%s%d.png", prefix.c_str(), i);
        // snprintf returns the length it needed, so 200 or more means the name was cut. Such a
        // name is skipped, since a cut one could match the wrong frame; 199 characters is the
        // longest that fits.
        if (n < 0 || n >= static_cast<int>(sizeof name))
            continue;
        if (engine::SpriteFrame* frame = cache->spriteFrameByName(name))
            frames.push_back(frame);
    }
    return animateFrames(frames, delay, loops);
}

engine::Animate* PublicMethod::createCCAnimation(const std::vector<std::string>& frameNames, float delay,
                                                 int loops) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    // List order is play order, and a name given twice adds its frame twice.
    for (const std::string& name : frameNames)
        if (engine::SpriteFrame* frame = cache->spriteFrameByName(name))
            frames.push_back(frame);
    return animateFrames(frames, delay, loops);
}

RoleSprite* PublicMethod::createRoleActionByType(int sceneId, int roleType) {
    return RoleSprite::create(sceneId, roleType);
}

std::string PublicMethod::getRoleHeadByType(int roleType) {
    const RoleTemplate* row = rolePictures(roleType);
    return row ? row->head : std::string();
}

// The map uses the same picture as getRoleHeadByType, so a change there shows here as well.
std::string PublicMethod::getMapRoleHead(int roleType) {
    return getRoleHeadByType(roleType);
}

std::string PublicMethod::getRoleFriendHeadBIGByType(int roleType) {
    const RoleTemplate* row = rolePictures(roleType);
    return row ? row->friendHeadLarge : std::string();
}

std::string PublicMethod::getRoleFriendHeadSMALLByType(int roleType) {
    const RoleTemplate* row = rolePictures(roleType);
    return row ? row->friendHeadSmall : std::string();
}

std::string PublicMethod::getRoleHead2ByType(int roleType) {
    const RoleTemplate* row = rolePictures(roleType);
    return row ? row->head2 : std::string();
}

VersionTemplate* PublicMethod::getVersionTemplateByPath(const std::string& fullPath) {
    return VersionTableReader::getVersionTemplateByPath(fullPath);
}
