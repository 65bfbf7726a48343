#pragma once
// Flags of the transform operations of CQZ_MivoObject.
enum : int {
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

// Flags of BakeTransform: which outline takes its current positions as the
// stored ones.
enum : int {
    BAKE_EFFECTIVE_OUTLINE = 1,
    BAKE_OWN_OUTLINE = 2,
    BAKE_STYLE_OUTLINE = 4,
};
