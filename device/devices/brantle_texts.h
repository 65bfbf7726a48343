#pragma once
// The Brantle cutter's texts besides the moves: tool selection, head reset,
// and the reader of its status replies.
#include <cstdint>
#include <string>

#include "device/devices/pen_moves.h"

struct BRANTLE_TOOL {
    std::int32_t number = 0;  // the tool's number; the pen is one more
    std::int32_t upSpeed = 1;
    std::int32_t cutSpeed = 1;
    std::int32_t pressure = 1;
};

// Appends to the moves' text: a pen-up where the last cut ended (when a
// path was cut since the last travel), the pen selection and, with soft
// speeds on, the speed and force text.
void AppendBrantleToolSelection(CQZ_HpglPenMoves& moves, const BRANTLE_TOOL& tool, bool softSpeeds);

// The head reset text: flag bit 0 returns the head home first; the cutter
// mode 1 also selects pen 1.
std::string BrantleResetHeadText(std::int32_t flags, std::int32_t cutterMode);

// Reads a reply "!x:first,second;" (spaces allowed around the numbers).
// False when the form is wrong or a number is missing or out of range.
bool ParseStatusReply(const std::string& reply, std::int32_t& first, std::int32_t& second);
