#pragma once
// What the generator dialogs share: the document unit on their size boxes,
// and the box set-up of a number box whose every change is reported to the
// dialog.
#include <cstdint>
#include <initializer_list>

#include "ui/controls/edit_box.h"
#include "ui/controls/measure_box.h"

class CQZ_Dialog;
class CQZ_MivoWorkspaceUI;

// 0 inches, 1 millimetres, 2 centimetres: the factor from inches and the
// boxes' unit text. Any other unit shows inches and keeps the factor.
void SetGeneratorUnits(std::int32_t unit, double& factor,
                       std::initializer_list<CQZ_ControlEditBoxMeasure*> boxes);
// The current document's display unit; inches without a document.
std::int32_t GeneratorDocumentUnit(CQZ_MivoWorkspaceUI* workspace);
// A key filter, spin arrows, a change report to the dialog's
// OnControlNotify, and Enter running the default button.
void SetUpGeneratorBox(CQZ_Dialog& dialog, CQZ_ControlEditBox& box, EDIT_FILTER filter,
                       double minimum, double maximum, double step);
// The box's number, when it holds a finite one.
bool ReadGeneratorNumber(CQZ_ControlEditBox& box, double& value);
