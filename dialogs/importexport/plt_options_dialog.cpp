/*
 * Shows the plot exporter's options in a modal dialog. Opening it attaches the controls and fills
 * the two lists, then copies the options record into them; that order matters because the record
 * holds list rows by index. OK reads the boxes back through ApplyControls and closes the dialog
 * only if the values pass, while Cancel closes it without touching the record.
 */
#include "dialogs/importexport/plt_options_dialog.h"

#include "dialogs/transform/object_transform_dialog.h"
#include "importexport/framework/exporter.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

// The row index is what mirror_mode stores, so index 2 means Bottom Left. Reordering or inserting
// rows changes the meaning of records already filled in.
const char16_t* const kOriginRows[4] = {u"Top Left", u"Top Right", u"Bottom Left",
                                        u"Bottom Right"};
// Row order matters here too: the index goes into curve_step_mode unchanged, with 1 for Normal.
const char16_t* const kCurveRows[3] = {u"Low", u"Normal", u"High"};

}  // namespace

CQZ_MivoExportPltOptionsDialog::CQZ_MivoExportPltOptionsDialog(EXPORTER_OPTIONS* edited)
    : options(edited) {}

bool CQZ_MivoExportPltOptionsDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoExportPltOptionsDialog::CreateControls() {
    originList.AttachToDlgItem(res::IDC_PLT_ORIGIN, window, dialogNumber);
    unitsBox.AttachToDlgItem(res::IDC_PLT_UNITS, window, dialogNumber);
    curveList.AttachToDlgItem(res::IDC_PLT_CURVE_RESOLUTION, window, dialogNumber);
    penWidthBox.AttachToDlgItem(res::IDC_PLT_PEN_WIDTH, window, dialogNumber);
    velocityBox.AttachToDlgItem(res::IDC_PLT_PEN_VELOCITY, window, dialogNumber);
    GiveListRoom(originList);
    GiveListRoom(curveList);
    for (CQZ_ControlEditBox* box : {&unitsBox, &penWidthBox, &velocityBox})
        EnterRunsDefaultButton(*box);
    // Emptying the list first keeps the indices at 0 to 3 even if the controls are created twice.
    originList.ResetContent();
    for (const char16_t* row : kOriginRows) originList.AddString(row);
    curveList.ResetContent();
    for (const char16_t* row : kCurveRows) curveList.AddString(row);
    return true;
}

void CQZ_MivoExportPltOptionsDialog::UpdateControls() {
    if (options == nullptr) return;
    originList.SetCurSel(options->mirror_mode);
    curveList.SetCurSel(options->curve_step_mode);
    unitsBox.SetInt(options->units_per_inch, true);
    penWidthBox.SetDouble(options->pen_width, 0, 3, true);
    velocityBox.SetInt(options->velocity, true);
}

bool CQZ_MivoExportPltOptionsDialog::ApplyControls() {
    // Without a record there is nothing to check or store, so OK may still close the dialog.
    if (options == nullptr) return true;
    int units = 0, velocity = 0;
    double penWidth = 0.0;
    // A box that cannot be read counts as 0, so the check below refuses it with the same message
    // as a typed 0.
    if (!unitsBox.GetInt(units)) units = 0;
    if (!velocityBox.GetInt(velocity)) velocity = 0;
    if (!penWidthBox.GetDouble(penWidth)) penWidth = 0.0;
    // The negated test on the width also refuses NaN, which a plain "penWidth <= 0.0" would let
    // through.
    if (units <= 0 || velocity <= 0 || !(penWidth > 0.0)) {
        ShowErrorBoxById(window, res::IDS_INVALID_INPUT, res::IDS_PLT_VALUES_ABOVE_ZERO);
        return false;
    }
    options->mirror_mode = originList.GetCurSel();
    options->curve_step_mode = curveList.GetCurSel();
    options->units_per_inch = units;
    options->pen_width = penWidth;
    options->velocity = velocity;
    return true;
}

bool CQZ_MivoExportPltOptionsDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low 16 bits hold the control's id; the high bits carry the notification code and are
    // masked off.
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (ApplyControls()) EndModal(IDOK);
        return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoExportPltOptionsDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}
