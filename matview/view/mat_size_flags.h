#pragma once
// Flags of the mat view's SetMatSize, SetCutArea and ReapplyMatSize.
#include "platform/core/flag_enum.h"

enum MAT_SIZE_FLAGS : int {
    MAT_SIZE_NONE = 0,
    MAT_SIZE_LANDSCAPE = 1,  // the mat's width runs across the view
    MAT_SIZE_PORTRAIT = 2,
    MAT_SIZE_REDRAW = 4,  // draw the mat background again and refresh
};
template <>
inline constexpr bool kIsFlagEnum<MAT_SIZE_FLAGS> = true;
