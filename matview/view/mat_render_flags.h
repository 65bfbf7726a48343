#pragma once
// Flags of the mat view's redraw operations: Redraw, and RenderObjects and
// RenderObjectTree, whose low byte picks objects by their selected state.
#include <cstdint>

#include "platform/core/flag_enum.h"

enum MAT_REDRAW_FLAGS : int {
    MAT_REDRAW_NONE = 0,
    MAT_REDRAW_BACKGROUND = 1,  // draw the mat background first (mat, zoom or cutter changed)
    MAT_REDRAW_NO_OVERLAY = 2,  // leave out the selection frame and grips
};
template <>
inline constexpr bool kIsFlagEnum<MAT_REDRAW_FLAGS> = true;

enum MAT_RENDER_FLAGS : std::uint32_t {
    // The low byte: 1 only selected objects, 2 only unselected ones, any
    // other value every object (MAT_RENDER_ALL the usual one).
    MAT_RENDER_SELECTED_ONLY = 1,
    MAT_RENDER_UNSELECTED_ONLY = 2,
    MAT_RENDER_ALL = 255,
    MAT_RENDER_FILTER_MASK = 0xFF,
    MAT_RENDER_NODE_MARKS = 0x100,     // RenderObjects: the selection's node marks (node tool)
    MAT_RENDER_CLIP_PATH = 0x100000,   // the leaves leave their outline as the clip path
    MAT_RENDER_MASK = 0x1000000,       // the leaves draw into a mask (luminance as opacity)
};
template <>
inline constexpr bool kIsFlagEnum<MAT_RENDER_FLAGS> = true;

// Which temporary object list AddTemporaryObject appends to.
enum MAT_OBJECT_LIST : int {
    MAT_LIST_FRONT = 0,
    MAT_LIST_BACK = 1,
    MAT_LIST_MIDDLE = 2,
};
