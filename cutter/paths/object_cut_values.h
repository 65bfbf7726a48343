#pragma once
// The values of a design object that preparing and grouping objects for a
// cut read again and again: its cut type, its tool number and its own
// material preset.
#include "cutter/presets/cut_material_preset.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"

inline int CutDrawTypeOf(CQZ_MivoObject* object) {
    int type = CUT_DRAW_TYPE_CUT;
    object->GetCutDrawType(type);
    return type;
}

inline int ToolIndexOf(CQZ_MivoObject* object) {
    int tool = 0;
    object->GetToolIndex(tool);
    return tool;
}

// The object's own preset as the cutter model's record; null without one.
inline CQZ_MivoCutMaterialPreset* OwnMaterialPresetOf(CQZ_MivoObject* object) {
    return dynamic_cast<CQZ_MivoCutMaterialPreset*>(object->GetCutMaterialPreset());
}
