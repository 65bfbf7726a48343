// One appearance value applied to every listed object through its own
// setter, which marks the object modified only when the value changes.
#include "editing/selection/selection_set.h"
#include "editing/selection/shape_operation_services.h"
#include "model/object/object.h"
#include "model/object/style_types.h"

// Hands one value to every object in the selection's list, in list order, and leaves it to the
// object to take it. Three setters do more: the gradient measures the whole selection first, the
// shadow styles bake the owners' transforms first, and the rhinestone setter can count stones
// afterwards. Nothing here records undo, so the Record functions of the selection have to run
// before a setter if the change is to be undone. The bool results are true even for an empty list
// and say nothing about whether a value changed.
void SELECTION_SET::SetFillType(int type) {
    for (CQZ_MivoObject* object : objects) object->SetFillType(type);
}

void SELECTION_SET::SetStrokeType(int type) {
    for (CQZ_MivoObject* object : objects) object->SetStrokeType(type);
}

void SELECTION_SET::SetPen(const CQZ_PenRecord* pen) {
    for (CQZ_MivoObject* object : objects) object->SetPen(pen);
}

bool SELECTION_SET::SetPatternFill(const CQZ_PatternFillRecord* fill) {
    for (CQZ_MivoObject* object : objects) object->SetPatternFill(fill);
    return true;
}

void SELECTION_SET::SetGradient(const CQZ_MivoGradient* gradient) {
    // With nothing listed there is no box to measure, so the gradient is dropped before GetBounds
    // runs.
    if (objects.empty()) return;
    // One gradient spans the whole selection.
    BOX_2D bounds;
    GetBounds(bounds, SELECTION_BOUNDS_ALL);
    // Each object gets the same box, not its own. The box is a local, so the pointer is good only
    // during the call.
    for (CQZ_MivoObject* object : objects) object->SetGradient(gradient, &bounds);
}

void SELECTION_SET::UpdateGradient(double x0, double y0, double x1, double y1) {
    for (CQZ_MivoObject* object : objects) object->UpdateGradient(x0, y0, x1, y1);
}

void SELECTION_SET::SetCutMaterialPreset(const CQZ_CutMaterialPresetRecord* preset) {
    for (CQZ_MivoObject* object : objects) object->SetCutMaterialPreset(preset);
}

void SELECTION_SET::SetCutDrawType(int type) {
    for (CQZ_MivoObject* object : objects) object->SetCutDrawType(type);
}

void SELECTION_SET::SetLayerStyle(int style, bool rebuild) {
    // Baking comes before the style is set, so both shadow styles are applied to objects whose
    // owners' transforms have already been dealt with. Other styles leave those transforms alone.
    if (style == STYLE_SHADOW || style == STYLE_SHADOW_BLACKOUT) {
        BakeParentTransforms(TRANSFORM_BAKE);
    }
    for (CQZ_MivoObject* object : objects) object->SetStyle(style, rebuild);
}

void SELECTION_SET::SetShadowType(int type) {
    for (CQZ_MivoObject* object : objects) object->SetShadowType(type, true);
}

bool SELECTION_SET::SetShadowSize(double inches) {
    for (CQZ_MivoObject* object : objects) object->SetShadowSize(inches);
    return true;
}

void SELECTION_SET::SetKeepAspectRatio(bool keep) {
    for (CQZ_MivoObject* object : objects) object->SetKeepAspectRatio(keep);
}

bool SELECTION_SET::SetLattice(const LATTICE_SETTINGS* settings) {
    for (CQZ_MivoObject* object : objects) object->SetLatticeSettings(settings, true);
    return true;
}

bool SELECTION_SET::SetLineFill(const CQZ_LineFillSettingsRecord* settings) {
    for (CQZ_MivoObject* object : objects) object->SetLineFillSettings(settings, true, nullptr);
    return true;
}

bool SELECTION_SET::SetPierce(const double* interval) {
    for (CQZ_MivoObject* object : objects) object->SetPierceSettings(interval, true);
    return true;
}

void SELECTION_SET::RefreshAttachments(REBUILD_FLAGS flags) {
    for (CQZ_MivoObject* object : objects) object->RebuildAllAttachments(flags);
}

bool SELECTION_SET::ApplyRhinestoneAndCount(const RHINESTONE_SETTINGS* settings, int* count) {
    for (CQZ_MivoObject* object : objects) object->SetRhinestoneSettings(settings, true);
    // Counting waits until every object has its new settings; done inside the loop it would mix
    // new stones with old ones. A caller that passes null skips the count.
    if (count != nullptr) {
        CQZ_SelectionShapeServices* services = GetSelectionShapeServices();
        *count = services != nullptr ? services->CountStones(objects) : 0;
    }
    return true;
}
