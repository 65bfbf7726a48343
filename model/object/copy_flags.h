#pragma once
// Property flags of CQZ_MivoObject::CopyPropertiesTo and Clone: which
// properties the copy takes.
#include "platform/core/flag_enum.h"

enum COPY_FLAGS : int {
    COPY_NONE = 0,
    COPY_STROKE = 0x1,  // type, colour, pen, width, alpha, cap, join, miter, custom stroke
    COPY_FILL = 0x2,    // type, colour, gradient, alpha, pattern fill
    COPY_RHINESTONE = 0x4,
    COPY_LATTICE = 0x8,
    COPY_NAMES = 0x10,        // name and alternative name
    COPY_SHADOW = 0x20,       // size and corner form; leaves only
    COPY_STYLE = 0x40,        // leaves only
    COPY_VISIBILITY = 0x100,  // visible, locked, layer colour (containers: expanded)
    COPY_LINE_FILL = 0x400,
    COPY_PIERCE = 0x800,
    COPY_CUT_PRESET = 0x1000,  // leaves only
    COPY_ALL_PROPERTIES = 0xFFFF,
};
template <>
inline constexpr bool kIsFlagEnum<COPY_FLAGS> = true;

// Flags of STYLE_RECORD transfers.
enum STYLE_RECORD_FLAGS : int {
    STYLE_RECORD_FILL = 1,
    STYLE_RECORD_STROKE = 2,
};
template <>
inline constexpr bool kIsFlagEnum<STYLE_RECORD_FLAGS> = true;
