#pragma once
// CUT_ORDER_SETTINGS: how a project wants its paths ordered for cutting; the
// Cut Order dialog edits it and the cutter model's sorter reads it.
#include <cstdint>

enum CUT_ORDER_TYPE : int32_t {
    CUT_ORDER_CLOSEST_TO_ORIGIN = 0,     // "Start closest to origin"
    CUT_ORDER_FARTHEST_FROM_ORIGIN = 1,  // "Start farthest from origin"
    CUT_ORDER_BACK_TO_FRONT = 2,         // "Layer order (Back to Front)"
    CUT_ORDER_FRONT_TO_BACK = 3,         // "Layer order (Front to Back)"
};

struct CUT_ORDER_SETTINGS {
    int32_t orderType = CUT_ORDER_CLOSEST_TO_ORIGIN;
    double rollerThreshold = 3.0;  // inches; the band of "Minimize roller movement"
    uint8_t keepCompoundPaths = 0;
    uint8_t innerPathsFirst = 1;
    uint8_t minimizeRollerMovement = 1;
    uint8_t spare = 0;
    // Set by the cut settings dialog from its cut-by-material option.
    uint8_t materialPresetsInUse = 0;
};
