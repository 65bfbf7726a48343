/*
 * Keeps the process-wide pair as a function-local static that lives until exit.
 */
#include "cutter/presets/preference_presets.h"

PREFERENCE_MATERIAL_PRESETS& PREFERENCE_MATERIAL_PRESETS::Global() {
    static PREFERENCE_MATERIAL_PRESETS pair;
    return pair;
}
