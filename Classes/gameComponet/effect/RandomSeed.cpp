/*
 * Turns the system clock into a 32-bit seed from the low bits of the millisecond count, unless
 * seeding happened before.
 */
#include "gameComponet/effect/RandomSeed.h"

#include <chrono>
#include <cstdint>

#include "app/PublicMethod.h"

void initRandom() {
    if (PublicMethod::isRandomSeeded())
        return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    PublicMethod::seedRandom(
        static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}
