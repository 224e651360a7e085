/*
 * Formats numbers, durations and dates as text, splits strings, draws random numbers, and maps
 * small type ids to picture names and colours. The text helpers keep no state and can be called in
 * any order. The random helpers share one generator: a draw goes through randomEngine(), which
 * seeds it from the clock if nothing has seeded it yet. A fixed seed must therefore be set before
 * the first draw if the whole sequence is to be repeatable.
 */
#include "app/PublicMethod.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/base/RefArray.h"

namespace {

// The flag sits beside the engine because a default-built mt19937 already yields numbers, the same
// ones in each run, so the engine alone cannot tell whether it was seeded.
struct GameRandom {
    std::mt19937 engine;
    bool seeded = false;
};

GameRandom& gameRandom() {
    static GameRandom random;
    return random;
}

// The two splitting rules differ only in the piece after the last separator: the character rule
// always keeps it, the text rule only when it is not empty.
std::vector<std::string> splitAt(const std::string& text, const std::string& separator, bool keepEmptyTail) {
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos)
            break;
        pieces.push_back(text.substr(start, at - start));
        // Steps over the whole separator, so matches do not overlap. An empty separator would be
        // found at `start` again and again without end, which is why the text overload of splite
        // handles it before calling here.
        start = at + separator.size();
    }
    // For "a,b," the loop ends with start at 4, the size of the text: the character rule adds an
    // empty third piece, the text rule stops at two. substr at exactly the size is valid and gives
    // "".
    if (keepEmptyTail || start < text.size())
        pieces.push_back(text.substr(start));
    return pieces;
}

// Two is the least width, not the most: 5 gives "05" and 123 stays "123".
std::string format2(long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%02ld", value);
    return text;
}

}  // namespace

std::string PublicMethod::intToString(int n) {
    return std::to_string(n);
}

std::string PublicMethod::floatToString(float x) {
    // Large enough for the biggest float, which needs 39 digits, a sign, the point and two
    // decimals.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(x));
    return text;
}

std::string PublicMethod::getLeftTime(long seconds) {
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds, so "01:02:05"; 90000 seconds
    // give "25:00:00".
    const long hours = seconds / 3600;
    const long minutes = (seconds % 3600) / 60;
    const long rest = seconds % 60;
    return format2(hours) + ":" + format2(minutes) + ":" + format2(rest);
}

std::string PublicMethod::getTimeString(long seconds) {
    long rest = seconds;
    // Years count as 365 days and months as 30, so the units do not follow the calendar: 360 days
    // are 31104000 seconds, no full year but 31104000 / 2592000 = 12 months, shown as "12月前".
    const long years = rest / 31536000;
    rest %= 31536000;
    const long months = rest / 2592000;
    rest %= 2592000;
    const long days = rest / 86400;
    rest %= 86400;
    const long hours = rest / 3600;
    const long minutes = (rest % 3600) / 60;
    if (years > 0)
        return std::to_string(years) + "年前";
    if (months > 0)
        return std::to_string(months) + "月前";
    if (days > 0)
        return std::to_string(days) + "天前";
    if (hours > 0)
        return std::to_string(hours) + "小时前";
    if (minutes > 0)
        return std::to_string(minutes) + "分钟前";
    // Reached below one minute, and for zero or negative input too, since no unit is then above
    // zero.
    return "1分钟前";
}

std::string PublicMethod::getDateByMins(long time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm parts{};
    // gmtime_r fails when the year does not fit its field; the caller then gets an empty text.
    if (gmtime_r(&t, &parts) == nullptr)
        return std::string();
    // tm_year counts from 1900 and tm_mon from 0, so time 0 gives "1970年1月1日".
    return std::to_string(parts.tm_year + 1900) + "年" + std::to_string(parts.tm_mon + 1) + "月" +
           std::to_string(parts.tm_mday) + "日";
}

std::string PublicMethod::replaceString(std::string text, const std::string& from, const std::string& to) {
    // An empty `from` would be found at position 0 and put `to` in front of the text.
    if (from.empty())
        return text;
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::vector<std::string> PublicMethod::splite(const std::string& text, char separator) {
    return splitAt(text, std::string(1, separator), true);
}

std::vector<std::string> PublicMethod::splite(const std::string& text, const std::string& separator) {
    if (separator.empty())
        return text.empty() ? std::vector<std::string>() : std::vector<std::string>{text};
    return splitAt(text, separator, false);
}

bool PublicMethod::checkIsNumber(const std::string& text) {
    if (text.empty())
        return false;
    // A sign, a point or a space makes the answer false. Length is not limited, so a text that
    // passes may still be too big for an int.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Raises a to the power n by repeated multiplication: 2 and 10 give 1024. With n at zero or below
// the loop does not run and the result is 1.
int PublicMethod::a_n(int a, int n) {
    // Wrapping like the int product it stands for, without signed overflow.
    unsigned int result = 1;
    for (int i = 0; i < n; ++i) result *= static_cast<unsigned int>(a);
    return static_cast<int>(result);
}

std::mt19937& PublicMethod::randomEngine() {
    GameRandom& random = gameRandom();
    if (!random.seeded) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        // The cast keeps the low 32 bits of the microsecond count, the part that differs between
        // two starts close together.
        random.engine.seed(
            static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
        random.seeded = true;
    }
    return random.engine;
}

void PublicMethod::seedRandom(uint32_t seed) {
    GameRandom& random = gameRandom();
    random.engine.seed(seed);
    // Keeps the next randomEngine() call from replacing this seed with the clock.
    random.seeded = true;
}

bool PublicMethod::isRandomSeeded() {
    // Reads the flag directly, because going through randomEngine() would seed the generator as a
    // side effect.
    return gameRandom().seeded;
}

float PublicMethod::randomRange(float low, float high) {
    // An empty range uses up no random number. A `high` below `low` is allowed: the product is
    // then negative and values run from low down towards high.
    if (!(high != low))
        return low;
    // 24 random bits make a float in [0, 1) exactly.
    const float unit = static_cast<float>(randomEngine()() >> 8) * (1.0f / 16777216.0f);
    float value = low + unit * (high - low);
    // Rounding of the product may still land on the far end; keep the range half-open.
    if (high > low ? value >= high : value <= high)
        value = std::nextafter(high, low);
    return value;
}

// A count of zero would give the distribution an upper bound of -1, below its lower one, which is
// undefined. The 0 returned instead is no valid index into an empty list, so callers check for
// that themselves.
int PublicMethod::randomIndex(int count) {
    if (count <= 0)
        return 0;
    std::uniform_int_distribution<int> pick(0, count - 1);
    return pick(randomEngine());
}

engine::RefArray* PublicMethod::randomSortArray(engine::RefArray* array) {
    if (array == nullptr)
        return nullptr;
    // Positions are shuffled instead of the objects, so the caller's array keeps its order.
    std::vector<std::size_t> order(array->count());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), randomEngine());
    engine::RefArray* shuffled = engine::RefArray::create();
    for (std::size_t i : order) shuffled->addObject(array->objectAtIndex(i));
    return shuffled;
}

std::string PublicMethod::getRoleIntrodeuceByType(int roleType) {
    switch (roleType) {
        case 1:
            return "cjrw_yz.png";
        case 2:
            return "cjrw_dq.png";
        case 3:
            return "cjrw_sm.png";
        case 4:
            return "cjrw_wz.png";
        default:
            return std::string();
    }
}

std::string PublicMethod::getRoleHeadOnMainUIByType(int) {
    return std::string();
}

std::string PublicMethod::getRoleName(int) {
    return std::string();
}

// Quality 1 has no case of its own and shares white with unknown values.
engine::Color3B PublicMethod::getColorByID(int quality) {
    switch (quality) {
        case 0:
            return engine::Color3B(166, 166, 166);
        case 2:
            return engine::Color3B(0, 255, 0);
        case 3:
            return engine::Color3B(0, 0, 255);
        case 4:
            return engine::Color3B(139, 0, 255);
        case 5:
            return engine::Color3B(255, 128, 64);
        default:
            return engine::Color3B(255, 255, 255);
    }
}
