#pragma once

// Seeds the game's random generator from the time in milliseconds, unless it is seeded already:
// the game has one generator, seeded once (the host's --seed must hold).
void initRandom();
