#pragma once
// Flags of CQZ_MivoObject::Clone.
enum : int {
    // The outline, the transform and both bounds are copied.
    CLONE_OUTLINE = 1,
    // The copy keeps the source's id instead of taking a new one.
    CLONE_KEEP_ID = 2,
};

// Property flags: every property the copy can carry.
enum : int {
    CLONE_NAMES = 0x10,         // the name and the second name
    CLONE_LAYER_FLAGS = 0x100,  // shown, locked, opened in the layer list, layer colour
    CLONE_ALL_PROPERTIES = 0xFFFF,
};
