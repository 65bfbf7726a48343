// The Cone Wrapper dialog.
#include "dialogs/effects/wrapper_dialog.h"

#include <cmath>
#include <numbers>

#include "foundation/prefs/preferences.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "shapeops/effects/fx_wrapper.h"
#include "ui/controls/measure_units.h"
#include "workspace/window/effect_dialogs.h"

using namespace platform;

namespace {

// Edits the sizes, offsets and scales of a cone wrapper effect. The effect's settings hold the
// state: diameters, slant height and offsets without the unit factor, stretches as fractions; the
// three form fields only choose how a size is shown. Show methods turn stored values into box
// numbers, Read methods turn them back and refuse what can't be used. InitControls adopts the
// effect and loads the preferences, after which a changed box stores its value and asks for a
// preview. ApplyControls reads the boxes again, checks the cone and saves the preferences last.
constexpr double kPi = std::numbers::pi;

// The number in a measure box, in the box's unit; false when it holds none.
bool ReadLength(CQZ_ControlEditBoxMeasure& box, double& value) {
    // An unattached box, an unreadable number and an infinite or NaN result all count as no value.
    // The output may have been written even so, so callers use it only after true.
    return box.window != nullptr && box.GetDouble(value) && std::isfinite(value);
}

bool Is(const CQZ_ControlEditBox& box, LPARAM control) {
    // The null test keeps a null control from matching a box that was never attached.
    return box.window != nullptr && box.window == reinterpret_cast<HWND>(control);
}

// The difference of the radii.
double RadiusDifference(const CQZ_MivoFxWrapperSettings& s) {
    // Top 4 and bottom 10 give |5 - 2| = 3. The absolute value lets either end be the wider one.
    // The height functions take this result as c.
    return std::fabs(s.bottomDiameter / 2.0 - s.topDiameter / 2.0);
}

}  // namespace

// With a factor of 1, a diameter of 10 shows as 10, as radius 5 or as circumference 31.416. An
// unknown form is shown as a diameter. A form added here needs its reverse in WrapperSizeStored.
double WrapperSizeShown(double diameter, std::int32_t form, double unitFactor) {
    switch (form) {
    case WRAPPER_FORM_RADIUS: return diameter * 0.5 * unitFactor;
    case WRAPPER_FORM_CIRCUMFERENCE: return diameter * kPi * unitFactor;
    default: return diameter * unitFactor;
    }
}

// The reverse of WrapperSizeShown: with a factor of 1, radius 5 and circumference 31.416 both come
// back as about 10. On false the diameter is not touched, so a refused number leaves the stored
// size alone.
bool WrapperSizeStored(double shown, std::int32_t form, double unitFactor, double& diameter) {
    const double value = shown / unitFactor;
    // Refuses zero and negative sizes; the finite test also stops an overflow and a division by a
    // factor of 0.
    if (!(value > 0.0) || !std::isfinite(value)) return false;
    switch (form) {
    case WRAPPER_FORM_RADIUS: diameter = value * 2.0; break;
    case WRAPPER_FORM_CIRCUMFERENCE: diameter = 2.0 * value / (2.0 * kPi); break;
    default: diameter = value; break;
    }
    return true;
}

// The slant is the long side of a right triangle with c and the vertical height: slant 5 and c 3
// show 4. Only the slant is stored, so the vertical number also depends on both diameters.
double WrapperHeightShown(double slant, double c, std::int32_t form, double unitFactor) {
    if (form != WRAPPER_FORM_VERTICAL) return slant * unitFactor;
    // A slant below the difference has no vertical height: 0 is shown.
    const double squared = slant * slant - c * c;
    return (squared > 0.0 ? std::sqrt(squared) : 0.0) * unitFactor;
}

bool WrapperHeightStored(double shown, double c, std::int32_t form, double unitFactor,
                         double& slant) {
    const double value = shown / unitFactor;
    if (!(value > 0.0) || !std::isfinite(value)) return false;
    // The same triangle the other way: a vertical 4 with c 3 stores 5. A slant that is typed
    // directly is not compared with c here; ApplyControls leaves that to ComputeCone.
    slant = form == WRAPPER_FORM_VERTICAL ? std::sqrt(c * c + value * value) : value;
    return true;
}

CQZ_MivoFxDialog_Wrapper::CQZ_MivoFxDialog_Wrapper(CQZ_MivoWorkspaceUI* owner, SELECTION_SET* set)
    : CQZ_MivoFxDialog(owner, set) {
    kind = FX_DIALOG_WRAPPER;
}

CQZ_MivoFxWrapperSettings& CQZ_MivoFxDialog_Wrapper::Settings() {
    // The cast is unchecked: effect must be the wrapper effect that InitControls adopts, so
    // nothing may call this before then.
    return static_cast<CQZ_MivoFxWrapper&>(*effect).settings;
}

bool CQZ_MivoFxDialog_Wrapper::CreateControls() {
    CQZ_MivoFxDialog::CreateControls();
    topBox.AttachToDlgItem(res::IDC_FX_WRAPPER_TOP, window, dialogNumber);
    bottomBox.AttachToDlgItem(res::IDC_FX_WRAPPER_BOTTOM, window, dialogNumber);
    heightBox.AttachToDlgItem(res::IDC_FX_WRAPPER_HEIGHT, window, dialogNumber);
    topFormList.AttachToDlgItem(res::IDC_FX_WRAPPER_TOP_FORM, window, dialogNumber);
    bottomFormList.AttachToDlgItem(res::IDC_FX_WRAPPER_BOTTOM_FORM, window, dialogNumber);
    heightFormList.AttachToDlgItem(res::IDC_FX_WRAPPER_HEIGHT_FORM, window, dialogNumber);
    addTemplateCheck.AttachToDlgItem(res::IDC_FX_WRAPPER_ADD_TEMPLATE, window, dialogNumber);
    xOffsetBox.AttachToDlgItem(res::IDC_FX_WRAPPER_X_OFFSET, window, dialogNumber);
    yOffsetBox.AttachToDlgItem(res::IDC_FX_WRAPPER_Y_OFFSET, window, dialogNumber);
    xScaleBox.AttachToDlgItem(res::IDC_FX_WRAPPER_X_SCALE, window, dialogNumber);
    yScaleBox.AttachToDlgItem(res::IDC_FX_WRAPPER_Y_SCALE, window, dialogNumber);
    keepProportionsCheck.AttachToDlgItem(res::IDC_FX_WRAPPER_KEEP_PROPORTIONS, window,
                                         dialogNumber);
    return true;
}

bool CQZ_MivoFxDialog_Wrapper::InitControls() {
    CQZ_MivoFxDialog::InitControls();
    // The effect has to be adopted before LoadRemembered, further down, writes into its settings.
    AdoptEffect(std::make_unique<CQZ_MivoFxWrapper>(), FX_SOURCE_FLATTEN, true);
    for (CQZ_ControlEditBoxMeasure* box : {&topBox, &bottomBox, &heightBox})
        SetUpBox(*box, EDIT_FILTER::UnsignedDecimal, 0.01, 100.0, 0.25);
    for (CQZ_ControlEditBoxMeasure* box : {&xOffsetBox, &yOffsetBox})
        SetUpBox(*box, EDIT_FILTER::SignedDecimal, -100.0, 100.0, 0.1);
    for (CQZ_ControlEditBoxMeasure* box : {&xScaleBox, &yScaleBox}) {
        // The arrows go down to 0, but ReadScale refuses 0, so that end of the range is never
        // stored.
        SetUpBox(*box, EDIT_FILTER::UnsignedInteger, 0.0, 300.0, 5.0);
        box->SetUnit(static_cast<int>(MEASURE_UNIT::Percent), false);
    }
    // The row index is the form value itself: OnFormChanged stores the row and UpdateControls
    // selects it. The rows in all three lists must therefore keep the order of the forms.
    for (std::uint32_t id : {res::IDS_FX_WRAPPER_TOP_DIAMETER, res::IDS_FX_WRAPPER_TOP_RADIUS,
                             res::IDS_FX_WRAPPER_TOP_CIRCUMFERENCE})
        topFormList.AddStringById(id);
    for (std::uint32_t id :
         {res::IDS_FX_WRAPPER_BOTTOM_DIAMETER, res::IDS_FX_WRAPPER_BOTTOM_RADIUS,
          res::IDS_FX_WRAPPER_BOTTOM_CIRCUMFERENCE})
        bottomFormList.AddStringById(id);
    for (std::uint32_t id : {res::IDS_FX_WRAPPER_SLANT_HEIGHT, res::IDS_FX_WRAPPER_VERTICAL_HEIGHT})
        heightFormList.AddStringById(id);
    LoadRemembered();
    return true;
}

void CQZ_MivoFxDialog_Wrapper::LoadRemembered() {
    // The preferences hold the numbers as the settings do, without the unit factor, so a document
    // in another unit gets the same cone. The three forms are not among them.
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    CQZ_MivoFxWrapperSettings& s = Settings();
    s.topDiameter = prefs.fx_wrapper_td;
    s.bottomDiameter = prefs.fx_wrapper_bd;
    s.slantHeight = prefs.fx_wrapper_sh;
    s.offsetX = prefs.fx_wrapper_x;
    s.offsetY = prefs.fx_wrapper_y;
    s.stretchX = prefs.fx_wrapper_w;
    s.stretchY = prefs.fx_wrapper_h;
    s.addTemplate = prefs.fx_wrapper_at;
    s.keepProportions = prefs.fx_wrapper_kp;
}

void CQZ_MivoFxDialog_Wrapper::Remember() {
    // The counterpart of LoadRemembered, field by field: a setting added to one belongs in the
    // other. ApplyControls calls this at its very end, so a refused entry is not saved.
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    const CQZ_MivoFxWrapperSettings& s = Settings();
    prefs.fx_wrapper_td = s.topDiameter;
    prefs.fx_wrapper_bd = s.bottomDiameter;
    prefs.fx_wrapper_sh = s.slantHeight;
    prefs.fx_wrapper_x = s.offsetX;
    prefs.fx_wrapper_y = s.offsetY;
    prefs.fx_wrapper_w = s.stretchX;
    prefs.fx_wrapper_h = s.stretchY;
    prefs.fx_wrapper_at = s.addTemplate;
    prefs.fx_wrapper_kp = s.keepProportions;
}

void CQZ_MivoFxDialog_Wrapper::OnUnitsChanged(int boxUnit) {
    // Only the boxes with lengths follow the document's unit; the two scale boxes stay in percent.
    for (CQZ_ControlEditBoxMeasure* box : {&topBox, &bottomBox, &heightBox, &xOffsetBox,
                                           &yOffsetBox})
        box->SetUnit(boxUnit, true);
}

void CQZ_MivoFxDialog_Wrapper::ShowTop() {
    topBox.SetDouble(WrapperSizeShown(Settings().topDiameter, topForm, unitFactor), 0, 3, true);
}

void CQZ_MivoFxDialog_Wrapper::ShowBottom() {
    bottomBox.SetDouble(WrapperSizeShown(Settings().bottomDiameter, bottomForm, unitFactor), 0, 3,
                        true);
}

void CQZ_MivoFxDialog_Wrapper::ShowHeight() {
    const CQZ_MivoFxWrapperSettings& s = Settings();
    heightBox.SetDouble(
        WrapperHeightShown(s.slantHeight, RadiusDifference(s), heightForm, unitFactor), 0, 3, true);
}

bool CQZ_MivoFxDialog_Wrapper::ReadTop() {
    double shown = 0.0;
    if (!ReadLength(topBox, shown)) return false;
    return WrapperSizeStored(shown, topForm, unitFactor, Settings().topDiameter);
}

bool CQZ_MivoFxDialog_Wrapper::ReadBottom() {
    double shown = 0.0;
    if (!ReadLength(bottomBox, shown)) return false;
    return WrapperSizeStored(shown, bottomForm, unitFactor, Settings().bottomDiameter);
}

bool CQZ_MivoFxDialog_Wrapper::ReadHeight() {
    double shown = 0.0;
    if (!ReadLength(heightBox, shown)) return false;
    // The difference comes from the diameters stored at this moment, so ReadTop and ReadBottom
    // have to run first when all three boxes may have changed.
    CQZ_MivoFxWrapperSettings& s = Settings();
    return WrapperHeightStored(shown, RadiusDifference(s), heightForm, unitFactor, s.slantHeight);
}

void CQZ_MivoFxDialog_Wrapper::ShowOffsets() {
    xOffsetBox.SetDouble(Settings().offsetX * unitFactor, 0, 3, true);
    yOffsetBox.SetDouble(Settings().offsetY * unitFactor, 0, 3, true);
}

void CQZ_MivoFxDialog_Wrapper::ShowScale(CQZ_ControlEditBoxMeasure& box, double stretch) {
    box.SetInt(static_cast<int>(stretch * 100.0), true);
}

bool CQZ_MivoFxDialog_Wrapper::ReadScale(CQZ_ControlEditBoxMeasure& box, double& stretch) {
    double shown = 0.0;
    if (!ReadLength(box, shown)) return false;
    // Parts of a percent are cut off: 150.7 gives 1.5. A number below 1, such as 0.9, becomes 0
    // and is refused, which leaves the stored stretch as it was.
    const double value = std::trunc(shown) / 100.0;
    if (!(value > 0.0)) return false;
    stretch = value;
    return true;
}

void CQZ_MivoFxDialog_Wrapper::UpdateControls() {
    // The units come first, because the sizes, the height and the offsets below are multiplied by
    // unitFactor.
    SetUnits(DocumentUnit());
    topFormList.SetCurSel(topForm);
    bottomFormList.SetCurSel(bottomForm);
    heightFormList.SetCurSel(heightForm);
    ShowTop();
    ShowBottom();
    ShowHeight();
    ShowOffsets();
    const CQZ_MivoFxWrapperSettings& s = Settings();
    ShowScale(xScaleBox, s.stretchX);
    ShowScale(yScaleBox, s.stretchY);
    CheckDlgButton(window, res::IDC_FX_WRAPPER_ADD_TEMPLATE,
                   s.addTemplate ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_FX_WRAPPER_KEEP_PROPORTIONS,
                   s.keepProportions ? BST_CHECKED : BST_UNCHECKED);
    PreviewIfAuto();
}

bool CQZ_MivoFxDialog_Wrapper::ApplyControls() {
    // The diameters go first, because a vertical height becomes a slant through their difference:
    // top 4, bottom 10 and a vertical 4 store 5, while an outdated bottom of 4 would give 4. Each
    // accepted number is stored at once and stays stored if a later one is refused.
    if (!ReadTop() || !ReadBottom() || !ReadHeight()) return false;
    CQZ_MivoFxWrapperSettings& s = Settings();
    // A cone without a real height is refused before anything is kept.
    CQZ_MivoFxWrapperSettings probe;
    // The probe takes just the three sizes, so ComputeCone works on a throwaway object and not on
    // the effect's settings.
    probe.topDiameter = s.topDiameter;
    probe.bottomDiameter = s.bottomDiameter;
    probe.slantHeight = s.slantHeight;
    if (!probe.ComputeCone()) return false;
    s.addTemplate = IsDlgButtonChecked(window, res::IDC_FX_WRAPPER_ADD_TEMPLATE) == BST_CHECKED;
    double value = 0.0;
    // Unlike a size or a scale, an unreadable offset does not hold up OK; the stored one stays.
    // Zero and negative offsets are accepted.
    if (ReadLength(xOffsetBox, value)) s.offsetX = value / unitFactor;
    if (ReadLength(yOffsetBox, value)) s.offsetY = value / unitFactor;
    double stretch = 0.0;
    if (!ReadScale(xScaleBox, stretch)) return false;
    s.stretchX = stretch;
    if (s.keepProportions) s.stretchY = stretch;
    if (!ReadScale(yScaleBox, stretch)) return false;
    s.stretchY = stretch;
    if (s.keepProportions) s.stretchX = stretch;
    s.keepProportions =
        IsDlgButtonChecked(window, res::IDC_FX_WRAPPER_KEEP_PROPORTIONS) == BST_CHECKED;
    Remember();
    return true;
}

bool CQZ_MivoFxDialog_Wrapper::OnFormChanged(std::uint32_t listId) {
    switch (listId) {
    case res::IDC_FX_WRAPPER_TOP_FORM: {
        // The number is read in the old form before the form changes: diameter 10 turns into
        // radius 5. The other order would take the 10 for a radius and store 20. A refused number
        // is no obstacle, since ShowTop replaces it with the stored size.
        ReadTop();
        const int row = topFormList.GetCurSel();
        // Without a selected row the index is negative, and the form stays as it was.
        if (row >= 0 && row <= 2) topForm = row;
        ShowTop();
        return true;
    }
    case res::IDC_FX_WRAPPER_BOTTOM_FORM: {
        ReadBottom();
        const int row = bottomFormList.GetCurSel();
        if (row >= 0 && row <= 2) bottomForm = row;
        ShowBottom();
        return true;
    }
    case res::IDC_FX_WRAPPER_HEIGHT_FORM: {
        // With a radius difference of 3, a vertical 4 is stored as slant 5 and then shown as 5.
        // The cone stays the same; only its number changes.
        ReadHeight();
        const int row = heightFormList.GetCurSel();
        if (row >= 0 && row <= 1) heightForm = row;
        ShowHeight();
        return true;
    }
    default: return false;
    }
}

bool CQZ_MivoFxDialog_Wrapper::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const std::uint32_t id = commandId & 0xFFFF;
    switch (id) {
    case res::IDC_FX_WRAPPER_TOP_FORM:
    case res::IDC_FX_WRAPPER_BOTTOM_FORM:
    case res::IDC_FX_WRAPPER_HEIGHT_FORM:
        if (HIWORD(message.wParam) == CBN_SELCHANGE) OnFormChanged(id);
        return true;
    case res::IDC_FX_WRAPPER_KEEP_PROPORTIONS:
        // Stored at once, because OnControlNotify looks at it when the next scale arrives. No
        // preview is needed, as neither stretch has changed yet.
        Settings().keepProportions =
            IsDlgButtonChecked(window, res::IDC_FX_WRAPPER_KEEP_PROPORTIONS) == BST_CHECKED;
        return true;
    case res::IDC_FX_WRAPPER_ADD_TEMPLATE:
        Settings().addTemplate =
            IsDlgButtonChecked(window, res::IDC_FX_WRAPPER_ADD_TEMPLATE) == BST_CHECKED;
        PreviewIfAuto();
        return true;
    default: break;
    }
    return CQZ_MivoFxDialog::OnCommand(commandId, message);
}

bool CQZ_MivoFxDialog_Wrapper::OnControlNotify(WPARAM, LPARAM control) {
    CQZ_MivoFxWrapperSettings& s = Settings();
    double value = 0.0;
    if (Is(topBox, control)) {
        // A refused size returns before the preview and leaves the typed text alone. An accepted
        // one is written back from the setting, so box and setting agree.
        if (!ReadTop()) return false;
        ShowTop();
    } else if (Is(bottomBox, control)) {
        if (!ReadBottom()) return false;
        ShowBottom();
    } else if (Is(heightBox, control)) {
        if (!ReadHeight()) return false;
        ShowHeight();
    } else if (Is(xOffsetBox, control) || Is(yOffsetBox, control)) {
        const bool x = Is(xOffsetBox, control);
        CQZ_ControlEditBoxMeasure& box = x ? xOffsetBox : yOffsetBox;
        // An unreadable offset is not refused: the box is filled again with the stored number and
        // the notification counts as handled.
        if (ReadLength(box, value)) (x ? s.offsetX : s.offsetY) = value / unitFactor;
        box.SetDouble((x ? s.offsetX : s.offsetY) * unitFactor, 0, 3, true);
    } else if (Is(xScaleBox, control) || Is(yScaleBox, control)) {
        const bool x = Is(xScaleBox, control);
        double stretch = 0.0;
        if (!ReadScale(x ? xScaleBox : yScaleBox, stretch)) return false;
        (x ? s.stretchX : s.stretchY) = stretch;
        // The partner box is rewritten together with its setting: 150 typed for x stores 1.5 twice
        // and shows 150 for y. Both are needed, because ApplyControls reads both boxes and an
        // outdated one would bring its old number back.
        if (s.keepProportions) {
            (x ? s.stretchY : s.stretchX) = stretch;
            ShowScale(x ? yScaleBox : xScaleBox, stretch);
        }
    } else {
        return false;
    }
    PreviewIfAuto();
    return true;
}
