// The 3D Rotate dialog.
#include "dialogs/effects/rotate_3d_dialog.h"

#include <cmath>

#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "shapeops/effects/fx_projection.h"
#include "ui/controls/number_text.h"
#include "workspace/window/effect_dialogs.h"

using namespace platform;

namespace {

// The whole part of the number in the box; false when it holds none.
bool ReadWhole(CQZ_ControlEditBox& box, double& value) {
    // On false the caller's value stays untouched, so a box that is empty, not attached or holds
    // no finite number leaves the setting as it was.
    if (box.window == nullptr) return false;
    std::u16string text;
    box.GetTextString(text);
    const NUMBER_READ read = ReadDecimal(text);
    if (!read.found || !std::isfinite(read.value)) return false;
    // Cuts toward zero: 12.9 gives 12 and -12.9 gives -12.
    value = std::trunc(read.value);
    return true;
}

// The null test matters because a box that is not attached would otherwise match a notification
// whose control handle is 0.
bool Is(const CQZ_ControlEditBox& box, LPARAM control) {
    return box.window != nullptr && box.window == reinterpret_cast<HWND>(control);
}

}  // namespace

CQZ_MivoFxDialog_3dRotate::CQZ_MivoFxDialog_3dRotate(CQZ_MivoWorkspaceUI* owner,
                                                     SELECTION_SET* set)
    : CQZ_MivoFxDialog(owner, set) {
    kind = FX_DIALOG_3D_ROTATE;
}

// Refers straight into the effect's own settings, so writing through it changes what the next
// preview uses. The cast relies on InitControls having adopted a CQZ_MivoFx3dRotate; nothing here
// may run before that.
CQZ_MivoFx3dRotateSettings& CQZ_MivoFxDialog_3dRotate::Settings() {
    return static_cast<CQZ_MivoFx3dRotate&>(*effect).settings;
}

// Only ties the members to their dialog items. The ranges follow in InitControls and the values in
// UpdateControls.
bool CQZ_MivoFxDialog_3dRotate::CreateControls() {
    CQZ_MivoFxDialog::CreateControls();
    xBox.AttachToDlgItem(res::IDC_FX_ROTATE_X, window, dialogNumber);
    yBox.AttachToDlgItem(res::IDC_FX_ROTATE_Y, window, dialogNumber);
    zBox.AttachToDlgItem(res::IDC_FX_ROTATE_Z, window, dialogNumber);
    perspectiveBox.AttachToDlgItem(res::IDC_FX_ROTATE_PERSPECTIVE, window, dialogNumber);
    xSlider.AttachToDlgItem(res::IDC_FX_ROTATE_X_SLIDER, window, dialogNumber);
    ySlider.AttachToDlgItem(res::IDC_FX_ROTATE_Y_SLIDER, window, dialogNumber);
    zSlider.AttachToDlgItem(res::IDC_FX_ROTATE_Z_SLIDER, window, dialogNumber);
    perspectiveSlider.AttachToDlgItem(res::IDC_FX_ROTATE_PERSPECTIVE_SLIDER, window,
                                      dialogNumber);
    return true;
}

bool CQZ_MivoFxDialog_3dRotate::InitControls() {
    CQZ_MivoFxDialog::InitControls();
    // The dialog takes ownership of a fresh effect here. Settings() dereferences it, so this has
    // to come before UpdateControls or any handler that reads a setting.
    AdoptEffect(std::make_unique<CQZ_MivoFx3dRotate>(), FX_SOURCE_FLATTEN, true);
    for (CQZ_ControlEditBox* box : {&xBox, &yBox, &zBox})
        SetUpBox(*box, EDIT_FILTER::SignedInteger, -360.0, 360.0, 10.0);
    SetUpBox(perspectiveBox, EDIT_FILTER::UnsignedDecimal, 0.0, 360.0, 5.0);
    for (std::uint32_t id : {res::IDC_FX_ROTATE_X_SLIDER, res::IDC_FX_ROTATE_Y_SLIDER,
                             res::IDC_FX_ROTATE_Z_SLIDER}) {
        // The third argument of these messages is the redraw flag: 0 with the minimum and 1 with
        // the maximum, so the bar is repainted once, when both ends are set.
        SendDlgItemMessageW(window, static_cast<int>(id), TBM_SETRANGEMIN, 0, -360);
        SendDlgItemMessageW(window, static_cast<int>(id), TBM_SETRANGEMAX, 1, 360);
    }
    // The same 0 to 100 that ApplyControls and OnControlNotify accept for the perspective.
    SendDlgItemMessageW(window, res::IDC_FX_ROTATE_PERSPECTIVE_SLIDER, TBM_SETRANGEMIN, 0, 0);
    SendDlgItemMessageW(window, res::IDC_FX_ROTATE_PERSPECTIVE_SLIDER, TBM_SETRANGEMAX, 1, 100);
    return true;
}

// Sets the thumb from code. A trackbar sends no scroll message for TBM_SETPOS, so this does not
// come back through OnSliderMoved. The fraction is dropped: 45.7 puts the thumb at 45.
void CQZ_MivoFxDialog_3dRotate::MoveSlider(std::uint32_t sliderId, double value) {
    SendDlgItemMessageW(window, static_cast<int>(sliderId), TBM_SETPOS, 1,
                        static_cast<LPARAM>(static_cast<int>(value)));
}

void CQZ_MivoFxDialog_3dRotate::UpdateControls() {
    SetUnits(DocumentUnit());
    const CQZ_MivoFx3dRotateSettings& settings = Settings();
    // Ties each box to its slider and its current setting, so one loop brings both controls of a
    // pair to the same value.
    const struct {
        CQZ_ControlEditBox* box;
        std::uint32_t slider;
        double value;
    } rows[] = {
        {&xBox, res::IDC_FX_ROTATE_X_SLIDER, settings.rotationX},
        {&yBox, res::IDC_FX_ROTATE_Y_SLIDER, settings.rotationY},
        {&zBox, res::IDC_FX_ROTATE_Z_SLIDER, settings.rotationZ},
        {&perspectiveBox, res::IDC_FX_ROTATE_PERSPECTIVE_SLIDER, settings.perspective},
    };
    for (const auto& row : rows) {
        row.box->SetInt(static_cast<int>(row.value), true);
        MoveSlider(row.slider, row.value);
    }
    // Runs once all four pairs are filled, so the preview is not started from half-updated
    // controls.
    PreviewIfAuto();
}

// Carries the typed numbers into the settings. A box without a number is skipped and its setting
// kept. The turns are brought into range, while a perspective outside 0 to 100 is refused with
// false; the turns read before it are stored by then.
bool CQZ_MivoFxDialog_3dRotate::ApplyControls() {
    CQZ_MivoFx3dRotateSettings& settings = Settings();
    double value = 0.0;
    if (ReadWhole(xBox, value)) settings.rotationX = CQZ_MivoFx3dRotateSettings::WrapClosed360(value);
    if (ReadWhole(yBox, value)) settings.SetRotationY(value);
    if (ReadWhole(zBox, value)) settings.SetRotationZ(value);
    if (ReadWhole(perspectiveBox, value)) {
        // Tests the whole part, so a typed 100.9 arrives here as 100 and passes, while 101 is
        // refused.
        if (value < 0.0 || value > 100.0) return false;
        settings.perspective = value;
    }
    return true;
}

// Follows a change in one of the four boxes: the setting takes the number, the paired slider moves
// to match and a preview may follow. The box's own text is not rewritten, so the user can go on
// typing.
bool CQZ_MivoFxDialog_3dRotate::OnControlNotify(WPARAM, LPARAM control) {
    CQZ_MivoFx3dRotateSettings& settings = Settings();
    double value = 0.0;
    if (Is(xBox, control)) {
        if (ReadWhole(xBox, value)) {
            settings.rotationX = CQZ_MivoFx3dRotateSettings::WrapClosed360(value);
            MoveSlider(res::IDC_FX_ROTATE_X_SLIDER, settings.rotationX);
        }
    } else if (Is(yBox, control)) {
        if (ReadWhole(yBox, value)) settings.SetRotationY(value);
        // Moves the thumb to the stored setting and not to the typed number, so the slider shows
        // the turn after SetRotationY has taken it; without a number it shows the old one.
        MoveSlider(res::IDC_FX_ROTATE_Y_SLIDER, settings.rotationY);
    } else if (Is(zBox, control)) {
        if (ReadWhole(zBox, value)) settings.SetRotationZ(value);
        MoveSlider(res::IDC_FX_ROTATE_Z_SLIDER, settings.rotationZ);
    } else if (Is(perspectiveBox, control)) {
        std::u16string text;
        perspectiveBox.GetTextString(text);
        // Read here without ReadWhole, so a fraction such as 12.5 reaches the setting.
        const NUMBER_READ read = ReadDecimal(text);
        if (read.found && std::isfinite(read.value)) {
            // Leaves the setting, the slider and the preview as they were when the number is out
            // of range.
            if (read.value < 0.0 || read.value > 100.0) return false;
            settings.perspective = read.value;
        }
        MoveSlider(res::IDC_FX_ROTATE_PERSPECTIVE_SLIDER, settings.perspective);
    } else {
        // The notification came from some other control, and false tells the caller that it was
        // not dealt with.
        return false;
    }
    PreviewIfAuto();
    return true;
}

// The common end of OnCommand, OnNotify and OnHScroll. It asks the slider for its position instead
// of trusting the message, so it makes no difference which of the three routes reported the move.
bool CQZ_MivoFxDialog_3dRotate::OnSliderMoved(std::uint32_t sliderId) {
    CQZ_ControlEditBox* box = nullptr;
    switch (sliderId) {
    case res::IDC_FX_ROTATE_X_SLIDER: box = &xBox; break;
    case res::IDC_FX_ROTATE_Y_SLIDER: box = &yBox; break;
    case res::IDC_FX_ROTATE_Z_SLIDER: box = &zBox; break;
    case res::IDC_FX_ROTATE_PERSPECTIVE_SLIDER: box = &perspectiveBox; break;
    // Also the answer for ids that are no slider at all, which lets the callers pass in whatever
    // id they received.
    default: return false;
    }
    const int position = static_cast<int>(
        SendDlgItemMessageW(window, static_cast<int>(sliderId), TBM_GETPOS, 0, 0));
    box->SetInt(position, true);
    CQZ_MivoFx3dRotateSettings& settings = Settings();
    const double wrapped = CQZ_MivoFx3dRotateSettings::WrapClosed360(position);
    // The box found above serves as the key to the setting, so exactly one of these four lines can
    // apply.
    if (box == &xBox) settings.rotationX = wrapped;
    if (box == &yBox) settings.rotationY = wrapped;
    if (box == &zBox) settings.rotationZ = wrapped;
    if (box == &perspectiveBox && position >= 0 && position <= 100) settings.perspective = position;
    PreviewIfAuto();
    return true;
}

bool CQZ_MivoFxDialog_3dRotate::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The base class has the first say; only a command it leaves alone is tried as a slider.
    if (CQZ_MivoFxDialog::OnCommand(commandId, message)) return true;
    // The low word holds the control's id; the high word can carry a notification code and would
    // spoil the comparison.
    return OnSliderMoved(commandId & 0xFFFF);
}

// The header is not looked at: any notification from a slider makes its position be read again.
bool CQZ_MivoFxDialog_3dRotate::OnNotify(WPARAM controlId, NMHDR*) {
    return OnSliderMoved(static_cast<std::uint32_t>(controlId));
}

bool CQZ_MivoFxDialog_3dRotate::OnHScroll(WPARAM, HWND control) {
    // The control is null when the message comes from a window's own scroll bar instead of a
    // trackbar.
    if (control == nullptr) return false;
    return OnSliderMoved(static_cast<std::uint32_t>(GetDlgCtrlID(control)));
}
