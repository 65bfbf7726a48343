#include <gtest/gtest.h>

#include <type_traits>

#include "platform/core/flag_enum.h"

namespace {

enum SAMPLE_FLAGS : int { SAMPLE_NONE = 0, SAMPLE_A = 1, SAMPLE_B = 4 };
enum OTHER_FLAGS : int { OTHER_A = 1 };
enum PLAIN_KIND : int { PLAIN_ONE = 1, PLAIN_TWO = 2 };

}  // namespace

template <>
inline constexpr bool kIsFlagEnum<SAMPLE_FLAGS> = true;

namespace {

template <typename F>
concept TakesSampleFlags = requires(F f) {
    [](SAMPLE_FLAGS) {}(f);
};

// A combination stays in its family; a flag of another family, a bare number
// and an enum that did not opt in do not turn into it.
static_assert(std::is_same_v<decltype(SAMPLE_A | SAMPLE_B), SAMPLE_FLAGS>);
static_assert(TakesSampleFlags<decltype(SAMPLE_A | SAMPLE_B)>);
static_assert(!TakesSampleFlags<OTHER_FLAGS>);
static_assert(!TakesSampleFlags<int>);
static_assert(std::is_same_v<decltype(PLAIN_ONE | PLAIN_TWO), int>);

TEST(FlagEnum, CombinesAndRemovesBits) {
    SAMPLE_FLAGS flags = SAMPLE_NONE;
    flags |= SAMPLE_B;
    EXPECT_EQ(flags, SAMPLE_B);
    flags |= SAMPLE_A;
    EXPECT_EQ(static_cast<int>(flags), 5);
    EXPECT_EQ(WithoutFlags(flags, SAMPLE_B), SAMPLE_A);
    EXPECT_EQ(WithoutFlags(flags, SAMPLE_A | SAMPLE_B), SAMPLE_NONE);
    EXPECT_EQ(WithoutFlags(SAMPLE_A, SAMPLE_B), SAMPLE_A);
}

TEST(FlagEnum, KeepsOnlyTheMaskedBits) {
    static_assert(std::is_same_v<decltype(OnlyFlags(SAMPLE_A, SAMPLE_B)), SAMPLE_FLAGS>);
    EXPECT_EQ(OnlyFlags(SAMPLE_A | SAMPLE_B, SAMPLE_B), SAMPLE_B);
    EXPECT_EQ(OnlyFlags(SAMPLE_A | SAMPLE_B, SAMPLE_A | SAMPLE_B), SAMPLE_A | SAMPLE_B);
    EXPECT_EQ(OnlyFlags(SAMPLE_A, SAMPLE_B), SAMPLE_NONE);
}

}  // namespace
