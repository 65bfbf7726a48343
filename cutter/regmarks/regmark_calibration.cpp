/*
 * Owns the shared correction record; a reset overwrites it in place, so references stay valid.
 */
#include "cutter/regmarks/regmark_calibration.h"

namespace {
REGISTRATION_CORRECTION g_correction;
}

REGISTRATION_CORRECTION& GetRegistrationCorrection() {
    return g_correction;
}

double ResetRegistrationCorrection() {
    g_correction = REGISTRATION_CORRECTION{};
    return 0.0;
}
