#pragma once
// Flags of the transform operations of CQZ_MivoObject.
#include "platform/core/flag_enum.h"

enum TRANSFORM_FLAGS : int {
    TRANSFORM_NONE = 0,
    // Only the matrix changes; outlines are left as they are.
    TRANSFORM_MATRIX_ONLY = 1,
    // Transform: the result is baked into the stored positions.
    TRANSFORM_BAKE = 2,
    // The product becomes the object's transform; without it the change is
    // shown but not committed (interactive previews).
    TRANSFORM_COMMIT = 4,
    // TransformPaths: the mapped positions become the stored ones.
    TRANSFORM_SAVE_NODES = 0x10,
    // The parent's bounds are not brought up to date.
    TRANSFORM_NO_PARENT_UPDATE = 0x20,
};
template <>
inline constexpr bool kIsFlagEnum<TRANSFORM_FLAGS> = true;

// Combinations several files pass: a committed change of the matrix alone,
// and a committed change that leaves the parents' bounds to the caller.
inline constexpr TRANSFORM_FLAGS kMatrixOnly = TRANSFORM_MATRIX_ONLY | TRANSFORM_COMMIT;
inline constexpr TRANSFORM_FLAGS kCommitWithoutParents =
    TRANSFORM_COMMIT | TRANSFORM_NO_PARENT_UPDATE;

// Flags of BakeTransform: which outline takes its current positions as the
// stored ones.
enum BAKE_FLAGS : int {
    BAKE_NONE = 0,
    BAKE_EFFECTIVE_OUTLINE = 1,
    BAKE_OWN_OUTLINE = 2,
    BAKE_STYLE_OUTLINE = 4,
    // Texts: the matrix joins the text's own transform instead of being baked
    // into the glyph outlines.
    BAKE_INTO_TEXT_FRAME = 8,
};
template <>
inline constexpr bool kIsFlagEnum<BAKE_FLAGS> = true;
