#pragma once
// The byte stream of one Brantle cut: the job header, "IN;", the pen moves
// of each path and "PU0,0;EX;" at the end.
#include <vector>

#include "device/devices/brantle_header.h"
#include "device/devices/brantle_texts.h"
#include "device/devices/cut_output.h"
#include "device/devices/device_origin.h"

// A path in device units and the tool that cuts it.
struct BRANTLE_CUT_PATH {
    BRANTLE_TOOL tool;
    std::vector<DEVICE_POINT> points;
};

// The tool is selected before the first path and whenever it changes; each
// path is a pen-up move to its first point and pen-down moves through the
// rest; every text is flushed at once. False, with the output's error code
// (or its cancel), as soon as any bytes fail to leave.
bool WriteBrantleCut(CQZ_DeviceCutOutput& output, const BRANTLE_HEADER& header,
                     const std::vector<BRANTLE_CUT_PATH>& paths, bool allowNegative,
                     bool softSpeeds);
