#pragma once
// Flags of the pickers and gatherers of CQZ_MivoObject.
#include "platform/core/flag_enum.h"

// FindChildAt, SelectInRectangle, SelectWithPath.
enum PICK_FLAGS : int {
    PICK_NONE = 0,
    PICK_TEST_OUTLINE = 0x4,   // the outline must be hit too, not only the bounds
    PICK_TOGGLE = 0x8,         // adding a selected object removes it
    PICK_WIDE_OUTLINE = 0x20,  // the outline test's wider tolerance
    PICK_OVERLAP = 0x100,      // overlapping is enough; otherwise enclosed
};
template <>
inline constexpr bool kIsFlagEnum<PICK_FLAGS> = true;

// CollectVisibleObjects.
enum COLLECT_FLAGS : int {
    COLLECT_ALL = 0,
    COLLECT_SKIP_IMAGES = 1,
};
template <>
inline constexpr bool kIsFlagEnum<COLLECT_FLAGS> = true;

// CollectLeaves.
enum LEAVES_FLAGS : int {
    LEAVES_ALL = 0,
    LEAVES_SKIP_HIDDEN = 1,
    LEAVES_SKIP_LOCKED = 2,
};
template <>
inline constexpr bool kIsFlagEnum<LEAVES_FLAGS> = true;
