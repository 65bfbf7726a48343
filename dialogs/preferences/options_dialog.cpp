// The Preferences dialog and its General and Edit pages.
#include "dialogs/preferences/options_dialog.h"

#include <iterator>

#include "foundation/prefs/preferences.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/tab_control_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

using P = CQZ_Preferences;

// Pairs a check box with a bool member of the preferences. The same table drives filling and
// reading, so a new row is handled in both directions.
struct CHECK_ITEM {
    int id;
    bool P::*preference;
};

constexpr CHECK_ITEM kGeneralChecks[] = {
    {res::IDC_PREFS_REMEMBER_MAT_SIZE, &P::remember_last_mat_size},
    {res::IDC_PREFS_AUTO_SCALE_MAT, &P::auto_scale_mat_to_fit_window},
    {res::IDC_PREFS_WARN_FONTS, &P::warn_too_many_fonts},
    {res::IDC_PREFS_KEEP_MAT_VISIBLE, &P::keep_mat_visible},
    {res::IDC_PREFS_AUTO_PROP_TABS, &P::auto_prop_tabs},
    {res::IDC_PREFS_DISABLE_QUICKTIME, &P::disable_quicktime},
    {res::IDC_PREFS_FULL_FONT_SCAN, &P::old_font_scan},
    {res::IDC_PREFS_DISABLE_OPEN_PREVIEW, &P::disable_open_preview},
    {res::IDC_PREFS_EMBED_IMAGES, &P::embed_image_mesk},
    {res::IDC_PREFS_FONT_MENU_SAMPLE, &P::show_font_menu_sample},
};
// The checks array is indexed by this table's rows, so a new row has to fit that array as well as
// this count.
static_assert(std::size(kGeneralChecks) == 10);

// The preference stores the row, not the resolution: svg_dpi 2 selects the 96 entry. Inserting or
// reordering entries would change what saved preferences mean.
const char16_t* const kSvgDpiEntries[] = {u"72 (Adobe Illustrator)", u"90 (Inkscape)",
                                          u"96 (Corel Draw/ScanNCut)", u"100",
                                          u"300 (Corel Draw)"};

// The Edit page's plain check boxes; "Do not keep proportions on Free
// Transform" shows its preference inverted and is handled apart.
constexpr CHECK_ITEM kEditChecks[] = {
    {res::IDC_PREFS_KEEP_ON_MAT, &P::keep_drag_objects_on_mat},
    {res::IDC_PREFS_KEEP_PROPORTIONS, &P::keep_proportions_by_default},
    {res::IDC_PREFS_DEFAULT_SHADOWING, &P::defaultShadowing},
    {res::IDC_PREFS_AUTO_SIMPLIFY, &P::auto_simplify},
    {res::IDC_PREFS_FILL_CLOSED_ONLY, &P::fill_closed_only},
};

// The length boxes' unit by document unit.
struct LENGTH_UNIT {
    // Units per inch: lengths are kept in inches, multiplied by this to show them and divided by
    // it to read them back.
    double factor;
    const char16_t* text;
    int boxUnit;
    // Largest value in the shown unit, so the real length differs: 20 inches, but 200 mm is about
    // 7.9 inches.
    double maximum;
    double step;
};
// Any value other than 1 or 2, including 0, gives inches.
LENGTH_UNIT LengthUnit(std::int32_t documentUnit) {
    switch (documentUnit) {
    case 1: return {25.4, u"mm", 2, 200.0, 1.0};
    case 2: return {2.54, u"cm", 3, 200.0, 0.1};
    default: return {1.0, u"in", 1, 20.0, 0.1};
    }
}

constexpr int kAngleMaximum = 360;
constexpr int kAngleStep = 5;
constexpr int kPlaces = 3;

void SetCheck(HWND window, int id, bool on) {
    CheckDlgButton(window, id, on ? BST_CHECKED : BST_UNCHECKED);
}

bool IsChecked(HWND window, int id) {
    return IsDlgButtonChecked(window, id) == BST_CHECKED;
}

}  // namespace

// --- General page ----------------------------------------------------------------

bool CQZ_MivoOptionsGeneralPane::CreateControls() {
    for (std::size_t i = 0; i < std::size(kGeneralChecks); ++i)
        checks[i].AttachToDlgItem(static_cast<std::uint32_t>(kGeneralChecks[i].id), window,
                                  dialogNumber);
    svgDpiList.AttachToDlgItem(res::IDC_PREFS_SVG_DPI, window, dialogNumber);
    return true;
}

bool CQZ_MivoOptionsGeneralPane::InitControls() {
    svgDpiList.ResetContent();
    for (const char16_t* entry : kSvgDpiEntries) svgDpiList.AddString(entry);
    return true;
}

bool CQZ_MivoOptionsGeneralPane::OnInitDialog() {
    CreateControls();
    InitControls();
    return true;
}

// Writes to the controls alone and takes any record, which lets AskRestoreDefaults show default
// values without touching the edited record.
void CQZ_MivoOptionsGeneralPane::FillFromRecord(const CQZ_Preferences& from) {
    for (const CHECK_ITEM& item : kGeneralChecks) SetCheck(window, item.id, from.*item.preference);
    svgDpiList.SetCurSel(from.svg_dpi);
}

void CQZ_MivoOptionsGeneralPane::UpdateControls() {
    if (dialog != nullptr && dialog->record != nullptr) FillFromRecord(*dialog->record);
}

bool CQZ_MivoOptionsGeneralPane::ApplyControls() {
    if (dialog == nullptr || dialog->record == nullptr) return true;
    CQZ_Preferences& to = *dialog->record;
    for (const CHECK_ITEM& item : kGeneralChecks) to.*item.preference = IsChecked(window, item.id);
    to.svg_dpi = svgDpiList.GetCurSel();
    return true;
}

// --- Edit page -------------------------------------------------------------------

bool CQZ_MivoOptionsEditPane::CreateControls() {
    std::size_t next = 0;
    for (const CHECK_ITEM& item : kEditChecks)
        checks[next++].AttachToDlgItem(static_cast<std::uint32_t>(item.id), window, dialogNumber);
    // After the loop next is 5, so this check box takes the slot after the table's.
    checks[next].AttachToDlgItem(res::IDC_PREFS_FREE_TRANSFORM, window, dialogNumber);
    angleBox.AttachToDlgItem(res::IDC_PREFS_CONSTRAIN_ANGLE, window, dialogNumber);
    nudgeBox.AttachToDlgItem(res::IDC_PREFS_NUDGE, window, dialogNumber);
    arrowKeyBox.AttachToDlgItem(res::IDC_PREFS_ARROW_KEY, window, dialogNumber);
    shadowSizeBox.AttachToDlgItem(res::IDC_PREFS_SHADOW_SIZE, window, dialogNumber);
    thresholdBox.AttachToDlgItem(res::IDC_PREFS_SIMPLIFY_THRESHOLD, window, dialogNumber);
    return true;
}

bool CQZ_MivoOptionsEditPane::InitControls() {
    const auto filter = static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal);
    angleBox.SetFilterMode(filter);
    ShowWindow(GetDlgItem(window, res::IDC_PREFS_DEFAULT_SHADOWING), SW_HIDE);
    angleBox.CreateSpinArrows(0.0, kAngleMaximum, kAngleStep);
    AddDialogNotifyHandler(angleBox.valueEvent, this);
    for (CQZ_ControlEditBoxMeasure* box : {&nudgeBox, &arrowKeyBox, &shadowSizeBox}) {
        box->SetFilterMode(filter);
        // Starting limits in inches; SetUnits replaces them with those of the document unit when
        // the page is filled.
        box->CreateSpinArrows(0.0, 20.0, 0.1);
        AddDialogNotifyHandler(box->valueEvent, this);
    }
    return true;
}

bool CQZ_MivoOptionsEditPane::OnInitDialog() {
    CreateControls();
    InitControls();
    return true;
}

// Keeps unitFactor and the boxes' units in step: FillFromRecord and ApplyControls convert with the
// factor stored here, so changing one without the other would misread the boxes.
void CQZ_MivoOptionsEditPane::SetUnits(std::int32_t documentUnit) {
    const LENGTH_UNIT unit = LengthUnit(documentUnit);
    unitFactor = unit.factor;
    for (CQZ_ControlEditBoxMeasure* box : {&nudgeBox, &arrowKeyBox, &shadowSizeBox}) {
        box->decimalMinimum = 0.0;
        box->decimalMaximum = unit.maximum;
        box->decimalStep = unit.step;
        box->SetUnit(unit.boxUnit, true);
    }
}

void CQZ_MivoOptionsEditPane::FillFromRecord(const CQZ_Preferences& from) {
    // Has to come before the SetDouble calls, which need the factor and the limits. With
    // millimetres a stored 0.1 inch is shown as 2.54, and ApplyControls divides by 25.4 to get 0.1
    // back.
    SetUnits(dialog != nullptr ? dialog->documentUnit : 0);
    for (const CHECK_ITEM& item : kEditChecks) SetCheck(window, item.id, from.*item.preference);
    SetCheck(window, res::IDC_PREFS_FREE_TRANSFORM, !from.keep_proportions_free_transform);
    shadowSizeBox.SetDouble(from.default_shadow_size * unitFactor, 0, kPlaces, true);
    nudgeBox.SetDouble(from.nudge_increment * unitFactor, 0, kPlaces, true);
    arrowKeyBox.SetDouble(from.arrow_key_increment * unitFactor, 0, kPlaces, true);
    // An angle has no length unit, so the factor is left out.
    angleBox.SetDouble(from.angle_constrain, 0, kPlaces, true);
    thresholdBox.SetInt(from.auto_simplify_thresh, true);
}

void CQZ_MivoOptionsEditPane::UpdateControls() {
    if (dialog != nullptr && dialog->record != nullptr) FillFromRecord(*dialog->record);
}

bool CQZ_MivoOptionsEditPane::ApplyControls() {
    if (dialog == nullptr || dialog->record == nullptr) return true;
    CQZ_Preferences& to = *dialog->record;
    // The loop also reads the hidden shadowing box, so the assignment of false below has to come
    // after it.
    for (const CHECK_ITEM& item : kEditChecks) to.*item.preference = IsChecked(window, item.id);
    to.keep_proportions_free_transform = !IsChecked(window, res::IDC_PREFS_FREE_TRANSFORM);
    // The page never shows it; OK always clears it.
    to.defaultShadowing = false;
    double value = 0.0;
    // A box that does not read as a number leaves its preference unchanged; the same holds for the
    // three boxes that follow.
    if (shadowSizeBox.GetDouble(value)) to.default_shadow_size = value / unitFactor;
    if (nudgeBox.GetDouble(value)) to.nudge_increment = value / unitFactor;
    if (arrowKeyBox.GetDouble(value)) to.arrow_key_increment = value / unitFactor;
    if (angleBox.GetDouble(value)) to.angle_constrain = value;
    int threshold = 0;
    // Unlike the boxes above, an unreadable threshold becomes 0 rather than keeping the old value.
    to.auto_simplify_thresh = thresholdBox.GetInt(threshold) ? threshold : 0;
    return true;
}

// Rewrites a typed length in the standard format without converting it, as text and value are both
// in the document unit. True means the handle was one of the three length boxes, even when its
// text is no number and stays as typed.
bool CQZ_MivoOptionsEditPane::ReformatLength(HWND box) {
    for (CQZ_ControlEditBoxMeasure* length : {&nudgeBox, &arrowKeyBox, &shadowSizeBox}) {
        if (length->window != box) continue;
        double typed = 0.0;
        if (length->GetDouble(typed)) length->SetDouble(typed, 0, kPlaces, true);
        return true;
    }
    return false;
}

bool CQZ_MivoOptionsEditPane::OnControlNotify(WPARAM, LPARAM control) {
    // The control's window handle arrives in the LPARAM. For the angle box, also registered in
    // InitControls, the answer is false.
    return ReformatLength(reinterpret_cast<HWND>(control));
}

bool CQZ_MivoOptionsEditPane::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    if (HIWORD(commandId) == EN_KILLFOCUS) {
        HWND box = GetDlgItem(window, static_cast<int>(commandId & 0xFFFF));
        // A null handle must not reach ReformatLength, where it could equal the window of a box
        // that is not attached. Other controls losing the focus go on to the base class.
        if (box != nullptr && ReformatLength(box)) return true;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

// --- The dialog ------------------------------------------------------------------

CQZ_MivoOptionsDialog::CQZ_MivoOptionsDialog(CQZ_MivoWorkspaceUI* owner, CQZ_Preferences* edited,
                                             int first, std::int32_t unit)
    : generalPane(std::make_unique<CQZ_MivoOptionsGeneralPane>(this)),
      editPane(std::make_unique<CQZ_MivoOptionsEditPane>(this)),
      workspace(owner),
      record(edited),
      firstPage(first),
      documentUnit(unit) {}

CQZ_MivoOptionsDialog::~CQZ_MivoOptionsDialog() = default;

bool CQZ_MivoOptionsDialog::OnInitDialog() {
    tabs.AttachToDlgItem(res::IDC_PREFERENCES_TABS, window, dialogNumber);
    // Each page is created as a child window first and becomes a tab if that worked. A page
    // without a window is skipped by UpdateControls and ApplyControls, which leaves its
    // preferences as they are.
    const bool general =
        generalPane->CreateDialogFromTemplateId(res::IDD_PREFERENCES_GENERAL, window, dialogNumber);
    const bool edit =
        editPane->CreateDialogFromTemplateId(res::IDD_PREFERENCES_EDIT, window, dialogNumber);
    if (general) tabs.AddPageWindowById(generalPane->GetHwnd(), res::IDS_PICKER_GENERAL_PAGE);
    if (edit) tabs.AddPageWindowById(editPane->GetHwnd(), res::IDS_EDIT);
    // Any first page other than 1 opens page 0.
    tabs.ShowPage(firstPage == 1 ? 1 : 0);
    UpdateControls();
    return true;
}

void CQZ_MivoOptionsDialog::UpdateControls() {
    if (generalPane->GetHwnd() != nullptr) generalPane->UpdateControls();
    if (editPane->GetHwnd() != nullptr) editPane->UpdateControls();
}

bool CQZ_MivoOptionsDialog::ApplyControls() {
    if (generalPane->GetHwnd() != nullptr) generalPane->ApplyControls();
    if (editPane->GetHwnd() != nullptr) editPane->ApplyControls();
    return true;
}

bool CQZ_MivoOptionsDialog::OnClose() {
    EndWithResult(IDCANCEL);
    return true;
}

bool CQZ_MivoOptionsDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        // The record has to be complete before EndWithResult, which has the workspace apply the
        // preferences.
        ApplyControls();
        EndWithResult(IDOK);
        return true;
    case IDCANCEL: EndWithResult(IDCANCEL); return true;
    case res::IDC_PREFERENCES_RESTORE_DEFAULTS: AskRestoreDefaults(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoOptionsDialog::OnNotify(WPARAM controlId, NMHDR* header) {
    if (controlId != res::IDC_PREFERENCES_TABS || header == nullptr ||
        header->code != TCN_SELCHANGE)
        return CQZ_Dialog::OnNotify(controlId, header);
    // TCN_SELCHANGE is sent after the tab control has switched, so the index asked for here is
    // already that of the new page.
    tabs.ShowPage(static_cast<int>(SendMessageW(tabs.window, TCM_GETCURSEL, 0, 0)));
    return true;
}

void CQZ_MivoOptionsDialog::AskRestoreDefaults() {
    int answer = IDNO;
    ShowMessageBoxById(
        InitMessageBox(new MESSAGE_BOX, window, MB_YESNO | MB_ICONEXCLAMATION, nullptr, &answer),
        res::IDS_RESTORE_DEFAULTS_TITLE, res::IDS_RESTORE_DEFAULTS_PROMPT);
    if (answer != IDYES) return;
    // A fresh record carries the default values. They go into the controls; the edited record
    // takes them on OK, and Cancel still discards them.
    const CQZ_Preferences defaults;
    if (generalPane->GetHwnd() != nullptr) generalPane->FillFromRecord(defaults);
    if (editPane->GetHwnd() != nullptr) editPane->FillFromRecord(defaults);
}

void CQZ_MivoOptionsDialog::EndWithResult(INT_PTR result) {
    // Cancel and closing skip this block and leave the workspace alone. On OK the mat is redrawn
    // after the preferences are applied, so that it is drawn with the new ones.
    if (result == IDOK && workspace != nullptr) {
        workspace->ApplyPreferences(false);
        workspace->RedrawMat(MAT_REDRAW_NONE);
    }
    EndModal(result);
}
