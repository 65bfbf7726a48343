#include "cutter/regmarks/regmark_calibration.h"

namespace {
REGMARK_CALIBRATION g_calibration;
}

REGMARK_CALIBRATION& GetRegMarkCalibration() {
    return g_calibration;
}

void ResetRegMarkCalibration() {
    g_calibration = REGMARK_CALIBRATION{};
}
