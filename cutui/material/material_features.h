#pragma once
// The bits of a cutter's two feature words (GetCutSettingsFeatures and
// GetMaterialFeatures) that decide which material controls exist.
#include <cstdint>

// First word.
enum : std::uint32_t {
    FEATURE_HOLDER = 0x10,
    FEATURE_MULTI_CUT = 0x20,
    FEATURE_MATERIAL_CONTROLS = 0x40,
    FEATURE_BLADE_OFFSET_EDIT = 0x400,
    FEATURE_OVERCUT_EDIT = 0x800,
    FEATURE_QUALITY = 0x400000,
    FEATURE_BLADE_OFFSET_LIST = 0x800000,
    FEATURE_OVERCUT_LIST = 0x1000000,
    FEATURE_SPEED = 0x2000000,
    FEATURE_PRESSURE = 0x4000000,
};

// Second word.
enum : std::uint32_t {
    FEATURE_DEPTHS = 0x1,
    FEATURE_PLUNGE_LIFT = 0x2,
    FEATURE_UP_SPEED_LIST = 0x4,
    FEATURE_CUT_SPEED_LIST = 0x8,
    FEATURE_UP_SPEED = 0x20,
    FEATURE_BLADE_DEPTH = 0x100,
    FEATURE_SECOND_PRESSURE = 0x200,
};
