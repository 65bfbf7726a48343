#pragma once
// The byte stream of one Brantle cut: the job header, "IN;", the pen moves
// of each path and "PU0,0;EX;" at the end.
#include <vector>

#include "device/devices/brantle_header.h"
#include "device/devices/cut_output.h"
#include "device/devices/device_origin.h"

using DEVICE_PATH = std::vector<DEVICE_POINT>;

// Each path is a pen-up move to its first point and pen-down moves through
// the rest; every move is flushed at once. False, with the output's error
// code (or its cancel), as soon as any bytes fail to leave.
bool WriteBrantleCut(CQZ_DeviceCutOutput& output, const BRANTLE_HEADER& header,
                     const std::vector<DEVICE_PATH>& paths, bool allowNegative);
