// The generator gives the classic sequence: files and layouts made with it
// repeat only with exactly these numbers.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "foundation/system/classic_random.h"

namespace {

TEST(ClassicRandom, SeedOneGivesTheClassicSequence) {
    ClassicRandom generator;
    const std::vector<int> expected = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int value : expected) EXPECT_EQ(generator.Next(), value);
    // The seed wraps modulo 2^32 and values stay within 15 bits.
    generator.seed = 0xFFFFFFFFu;
    const int value = generator.Next();
    EXPECT_EQ(generator.seed, 0xFFFFFFFFu * 214013u + 2531011u);
    EXPECT_GE(value, 0);
    EXPECT_LE(value, kClassicRandomMax);
}

TEST(ClassicRandom, EachThreadStartsAtSeedOne) {
    ThreadClassicRandom().seed = 12345;
    ThreadClassicRandom().Next();
    int first = -1;
    std::thread([&] { first = ThreadClassicRandom().Next(); }).join();
    EXPECT_EQ(first, 41);
    // The main thread's sequence went on untouched.
    ClassicRandom reference{12345};
    reference.Next();
    EXPECT_EQ(ThreadClassicRandom().Next(), reference.Next());
}

}  // namespace
