#pragma once
// The style of an object: how it is cut and drawn, as itself, as its
// shadow, without its holes, or both.
#include <cstdint>

// The styles of an object ("style").
enum CQZ_ObjectStyle : int32_t {
    STYLE_NORMAL = 0,           // "normal"
    STYLE_SHADOW = 1,           // "shadow"
    STYLE_BLACKOUT = 2,         // "blackout"
    STYLE_SHADOW_BLACKOUT = 3,  // "shadow_blackout"
    STYLE_MIXED = 4,            // only group getters answer it
};

// Corner forms of the shadow ("shadow_type").
enum CQZ_ShadowType : int32_t {
    SHADOW_STRAIGHT = 0,  // "straight"
    SHADOW_ROUNDED = 1,   // "rounded"
    SHADOW_POINTED = 2,   // "pointed"
};
