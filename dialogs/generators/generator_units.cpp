/*
 * Gives the generator dialogs one way to show sizes in the document's unit and to read numbers
 * back. GeneratorDocumentUnit picks the unit, SetGeneratorUnits turns it into a factor and a box
 * label, and the dialogs multiply by that factor to show a size and divide by it to read one.
 */
#include "dialogs/generators/generator_units.h"

#include <cmath>

#include "dialogs/transform/object_transform_dialog.h"
#include "model/document/project_document.h"
#include "ui/dialogs/dialog.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

void SetGeneratorUnits(std::int32_t unit, double& factor,
                       std::initializer_list<CQZ_ControlEditBoxMeasure*> boxes) {
    const DOCUMENT_UNIT_FACTOR shown = DocumentUnitFactor(unit);
    // A unit outside 0 to 2, such as 3, leaves the caller's factor alone, though the boxes are
    // still relabelled below.
    if (unit >= 0 && unit <= 2) factor = shown.factor;
    for (CQZ_ControlEditBoxMeasure* box : boxes) {
        box->unitText = CQZ_String(shown.text);
        box->SetUnit(shown.boxUnit, true);
    }
}

std::int32_t GeneratorDocumentUnit(CQZ_MivoWorkspaceUI* workspace) {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    return document != nullptr ? document->displayUnits : 0;
}

void SetUpGeneratorBox(CQZ_Dialog& dialog, CQZ_ControlEditBox& box, EDIT_FILTER filter,
                       double minimum, double maximum, double step) {
    box.SetFilterMode(static_cast<std::uint32_t>(filter));
    box.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &box);
    AddDialogNotifyHandler(box.valueEvent, &dialog);
    box.CreateSpinArrows(minimum, maximum, step);
    // Enter in the box takes its value and runs OK.
    EnterRunsDefaultButton(box);
}

bool ReadGeneratorNumber(CQZ_ControlEditBox& box, double& value) {
    // The window test comes first, so a box not yet attached is never asked for its text.
    return box.window != nullptr && box.GetDouble(value) && std::isfinite(value);
}
