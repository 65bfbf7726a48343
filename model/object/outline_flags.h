#pragma once
// Flags of the outline operations of CQZ_MivoObject.
#include "platform/core/flag_enum.h"

// Flags of CQZ_MivoObject::ApplyStyleOutline; no flag is read yet.
enum STYLE_OUTLINE_FLAGS : int {
    STYLE_OUTLINE_NONE = 0,
};
template <>
inline constexpr bool kIsFlagEnum<STYLE_OUTLINE_FLAGS> = true;

// Flags of CQZ_MivoObject::CreateOutlineObject.
enum OUTLINE_OBJECT_FLAGS : int {
    OUTLINE_OBJECT_NONE = 0,
    // The copy is a canvas group instead of a shape.
    OUTLINE_OBJECT_CANVAS = 1,
};
template <>
inline constexpr bool kIsFlagEnum<OUTLINE_OBJECT_FLAGS> = true;

// Flags of CQZ_MivoObject::CreatePlainCopy; groups pass them on to their
// children as they are.
enum PLAIN_COPY_FLAGS : int {
    PLAIN_COPY_NONE = 0,
};
template <>
inline constexpr bool kIsFlagEnum<PLAIN_COPY_FLAGS> = true;
