#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Animate;
class RefArray;
}  // namespace engine
class RoleSprite;
class VersionTemplate;

// Small shared helpers of the screens: number and time texts, text splitting, random numbers,
// frame animations, role pictures. GL thread only; failures give empty results.
//
// The game has one random generator, reached through randomEngine(). It is seeded once at
// start: by the host with its --seed value, or else from the time at its first use. No game
// code re-seeds it.
class PublicMethod {
public:
    // Texts and numbers.
    static std::string intToString(int n);
    static std::string floatToString(float x);
    // hours:minutes:seconds, two digits each; hours do not wrap at 24.
    static std::string getLeftTime(long seconds);
    // "n年前", "n月前", "n天前", "n小时前", "n分钟前" for the first unit above zero; "1分钟前" else.
    static std::string getTimeString(long seconds);
    // UTC date of a time in seconds since the epoch: year年month月day日, no leading zeros.
    static std::string getDateByMins(long time);
    // Replaces the first occurrence of `from` only.
    static std::string replaceString(std::string text, const std::string& from, const std::string& to);
    // Pieces between separators; empty pieces kept, the piece after the last separator always
    // added; an empty text gives an empty list.
    static std::vector<std::string> splite(const std::string& text, char separator);
    // Pieces before each occurrence of the separator text, empty ones kept; the rest after the
    // last occurrence only when not empty. An empty separator gives the whole text.
    static std::vector<std::string> splite(const std::string& text, const std::string& separator);
    static bool checkIsNumber(const std::string& text);
    static int a_n(int a, int n);

    // Random numbers from the game's one generator.
    // A float in [low, high): never `high` itself, so (int)randomRange(0, n) is a valid index.
    static float randomRange(float low, float high);
    // An integer in [0, count); 0 when count is not positive.
    static int randomIndex(int count);
    // A new autoreleased array with the same objects in a random order; null for null.
    static engine::RefArray* randomSortArray(engine::RefArray* array);
    static std::mt19937& randomEngine();
    // Seeds the game's generator. Only the start-up calls this (host --seed, or the time).
    static void seedRandom(uint32_t seed);
    static bool isRandomSeeded();

    static float getScale(const engine::Size& size);
    static std::string getUIJSONFileName() { return "960_640/"; }

    // Animations over cached sprite frames; names the cache does not hold are skipped.
    static engine::Animate* createCCAnimation(const std::string& prefix, int first, int last, float delay,
                                              int loops);
    static engine::Animate* createCCAnimation(const std::vector<std::string>& frameNames, float delay,
                                              int loops);

    // Role figures and pictures; every picture is "" outside role types 1 to 4.
    static RoleSprite* createRoleActionByType(int sceneId, int roleType);
    static std::string getRoleHeadByType(int roleType);
    static std::string getMapRoleHead(int roleType);
    static std::string getRoleFriendHeadBIGByType(int roleType);
    static std::string getRoleFriendHeadSMALLByType(int roleType);
    static std::string getRoleHead2ByType(int roleType);
    static std::string getRoleIntrodeuceByType(int roleType);
    static std::string getRoleHeadOnMainUIByType(int roleType);
    static std::string getRoleName(int roleType);
    static engine::Color3B getColorByID(int quality);

    // The first record of a version table at a full path; null when it cannot be read.
    static VersionTemplate* getVersionTemplateByPath(const std::string& fullPath);
};
