#pragma once
// The option families of an object's appearance, with the values the project
// files keep. Each family has a "mixed" value that only group getters answer
// and that the setters ignore.
#include <cstdint>

enum CQZ_FillType : int32_t {
    FILL_TYPE_NONE = 0,
    FILL_TYPE_COLOR = 1,
    FILL_TYPE_PATTERN = 2,
    FILL_TYPE_GRADIENT = 3,
    FILL_TYPE_MIXED = 4,
};

enum CQZ_StrokeType : int32_t {
    STROKE_TYPE_NONE = 0,
    STROKE_TYPE_COLOR = 1,
    STROKE_TYPE_PEN = 2,
    STROKE_TYPE_MIXED = 3,
};

enum CQZ_StrokeCap : int32_t {
    STROKE_CAP_BUTT = 0,
    STROKE_CAP_ROUND = 1,
    STROKE_CAP_SQUARE = 2,
};

enum CQZ_StrokeJoin : int32_t {
    STROKE_JOIN_MITER = 0,
    STROKE_JOIN_ROUND = 1,
    STROKE_JOIN_BEVEL = 2,
};

// What the machine does with the outline ("cut", "draw", ... in the files).
enum CQZ_CutDrawType : int32_t {
    CUT_DRAW_TYPE_CUT = 0,
    CUT_DRAW_TYPE_DRAW = 1,
    CUT_DRAW_TYPE_SCORE = 2,
    CUT_DRAW_TYPE_PRINTCUT_CUT = 3,
    CUT_DRAW_TYPE_PRINTCUT_PRINT = 4,
    CUT_DRAW_TYPE_COLORLAYERKEY_CUT = 5,
    CUT_DRAW_TYPE_FLEXCUT = 6,
    CUT_DRAW_TYPE_FLEXCUTPEXA = 7,
    CUT_DRAW_TYPE_CREASING = 8,
    CUT_DRAW_TYPE_MIXED = 10,
};

// The answers of the appearance getters (and every other merged query).
enum CQZ_QueryAnswer : int {
    QUERY_UNIFORM = 0,  // the value is the same everywhere
    QUERY_EMPTY = 1,    // a container without children: nothing was asked
    QUERY_MIXED = 2,    // the children differ
};
