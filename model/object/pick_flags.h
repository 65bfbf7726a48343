#pragma once
// Flags of the pickers and gatherers of CQZ_MivoObject.

// FindChildAt, SelectInRectangle, SelectWithPath.
enum : int {
    PICK_TEST_OUTLINE = 0x4,   // the outline must be hit too, not only the bounds
    PICK_TOGGLE = 0x8,         // adding a selected object removes it
    PICK_WIDE_OUTLINE = 0x20,  // the outline test's wider tolerance
    PICK_OVERLAP = 0x100,      // overlapping is enough; otherwise enclosed
};

// CollectVisibleObjects.
enum : int {
    COLLECT_SKIP_IMAGES = 1,
};

// CollectLeaves.
enum : int {
    LEAVES_SKIP_HIDDEN = 1,
    LEAVES_SKIP_LOCKED = 2,
};
