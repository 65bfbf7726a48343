#pragma once
// The two cut material presets the preferences record carries through a run:
// made default (empty names, empty masks) with the record and never stored.
// The record itself lives below the cutter model, so the cutter model keeps
// them for it, one pair per process.
#include "cutter/presets/cut_material_preset.h"

struct PREFERENCE_MATERIAL_PRESETS {
    CQZ_MivoCutMaterialPreset presets[2];

    // The process-wide pair, made on first use.
    static PREFERENCE_MATERIAL_PRESETS& Global();
};
