#pragma once
// The bits of a cutter's two feature words that decide which general cut
// controls exist (the material controls' bits are in
// cutui/material/material_features.h).
#include <cstdint>

// First word.
enum : std::uint32_t {
    FEATURE_MODEL_LIST = 0x1,
    FEATURE_PORT_LIST = 0x2,
    FEATURE_CUT_MODE = 0x8,
    FEATURE_CUT_MODE_TARGET = 0x100,
    FEATURE_SOFTWARE_SPEED = 0x1000,
    FEATURE_CENTER_POINT = 0x8000,
    FEATURE_END_ACTION = 0x10000,
    FEATURE_CUT_SELECTION = 0x20000,
    FEATURE_SETTINGS_BUTTON = 0x40000,
    FEATURE_CONNECTION_LIST = 0x80000,
    FEATURE_TEST_CUT = 0x100000,
    FEATURE_MIRROR = 0x10000000,
};

// Second word.
enum : std::uint32_t {
    FEATURE_PAGES = 0x10,
    FEATURE_HIDE_TEST_CONNECTION = 0x80,
};
