#pragma once
// The classic 15-bit linear congruential generator (seed × 214013 + 2531011,
// bits 16 to 30 of the new seed). Files and layouts that were made with its
// sequence (PostScript "rand", the nesting's random angles, the puzzle) need
// exactly these numbers, which the C library's rand() does not give on Linux.
#include <cstdint>

constexpr int kClassicRandomMax = 0x7FFF;

// One generator with its own seed; a new one starts at seed 1.
struct ClassicRandom {
    uint32_t seed = 1;

    // The next value, 0 to kClassicRandomMax.
    int Next() {
        seed = seed * 214013u + 2531011u;
        return static_cast<int>((seed >> 16) & kClassicRandomMax);
    }
};

// The calling thread's generator: every thread starts at seed 1, and the
// users on one thread share its sequence.
ClassicRandom& ThreadClassicRandom();
