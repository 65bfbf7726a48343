#pragma once
// Flags of the attachment operations of CQZ_MivoObject.
#include "platform/core/flag_enum.h"

// Flags of CQZ_MivoObject::RemoveAttachments.
enum REMOVE_FLAGS : int {
    REMOVE_NONE = 0,
    REMOVE_RHINESTONE = 1,
    REMOVE_LATTICE = 2,
    REMOVE_LINE_FILL = 4,
    REMOVE_PIERCE = 8,
    REMOVE_ALL_ATTACHMENTS = 0xffff,
    REMOVE_ALL_BUT_RHINESTONE = 0xfffe,
};
template <>
inline constexpr bool kIsFlagEnum<REMOVE_FLAGS> = true;

// Flags of CQZ_MivoObject::GetCutObject.
enum CUT_OBJECT_FLAGS : int {
    CUT_OBJECT_NONE = 0,
    CUT_OBJECT_SKIP_PRINTCUT_CUT = 2,
    CUT_OBJECT_SKIP_PRINTCUT_PRINT = 4,
    CUT_OBJECT_DETACH = 0x10,
};
template <>
inline constexpr bool kIsFlagEnum<CUT_OBJECT_FLAGS> = true;

// Flags of CQZ_MivoObject::RebuildRhinestones and RebuildAllAttachments.
enum REBUILD_FLAGS : int {
    REBUILD_NONE = 0,
    // Existing stones are not laid out again: a glyph's only follow its
    // position, a rhinestone object keeps them as they are.
    REBUILD_STONES_MOVE_ONLY = 1,
};
template <>
inline constexpr bool kIsFlagEnum<REBUILD_FLAGS> = true;
