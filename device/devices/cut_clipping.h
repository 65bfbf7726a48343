#pragma once
// The cut of one path segment through the window of a long-mat panel or a
// registration segment: only what lies between the window's x edges is cut.
#include <cstdint>

#include "device/devices/cut_layout.h"
#include "device/devices/pen_moves.h"

// Sends the moves for the segment q→p. outside tells whether q lay outside
// the window and is updated for p. In pierce mode every cut point is also
// pierced (a pen-up move to it first).
void ClipCutSegment(DEVICE_POINT q, DEVICE_POINT p, const CUT_WINDOW& window, std::int32_t axisMode,
                    bool pierce, bool& outside, CQZ_HpglPenMoves& moves);
