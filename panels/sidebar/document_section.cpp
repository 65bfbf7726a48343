/*
 * Ties the dialog's controls to the current document and to the global preferences. The controls
 * are attached first, then filled and wired, and UpdateControls later copies the stored state into
 * them. User input comes back through OnCommand, OnHScroll, OnControlNotify and the edit boxes'
 * valueEvent. Page size, orientation and units are sent on as window commands, while grid values
 * and opacity are written to the preferences here, followed by a redraw. Two things are shared by
 * many methods: unitFactor, which converts stored inches to the shown unit, and the entry counts
 * that give each row of the page-size list its meaning.
 */
#include "panels/sidebar/document_section.h"

#include <algorithm>
#include <cmath>

#include "foundation/prefs/preferences.h"
#include "matview/matsizes/custom_mat_sizes.h"
#include "model/document/project_document.h"
#include "model/render/render_flags.h"
#include "panels/sidebar/prop_groups.h"
#include "panels/sidebar/prop_measures.h"
#include "platform/text/utf.h"
#include "platform/text/wide_format.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/controls/tooltips.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr std::uint32_t kCustomSizeCommand = 33200;
// The custom size at position n of the store is run as 6900 + n, so the third one sends 6902.
constexpr std::uint32_t kCustomSizeFirstCommand = 6900;
// The row of the orientation list is added to this: row 0 sends 33195 for landscape, row 1 sends
// 33196 for portrait.
constexpr std::uint32_t kLandscapeCommand = 33195;
// The Units menu's commands by document units: inches, millimetres,
// centimetres.
constexpr std::uint32_t kUnitCommands[3] = {33244, 33246, 33245};
// The position in this array is the document's displayUnits value, which is used directly as the
// list row. kUnitCommands has the same order, so an entry moved in one array must move in the
// other.
constexpr const char16_t* kUnitNames[3] = {u"Inches", u"Mm", u"Cm"};
constexpr int kGridPlaces = 2;

// The controls the section attaches but keeps hidden.
constexpr std::uint32_t kHiddenControls[7] = {2273, 2313, 2271, 2275, 2274, 1897, 2281};

bool Checked(HWND dialog, std::uint32_t id) {
    return IsDlgButtonChecked(dialog, static_cast<int>(id)) == BST_CHECKED;
}

void Check(HWND dialog, std::uint32_t id, bool on) {
    CheckDlgButton(dialog, static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED);
}

// The setter and the getter share this one slot. It starts as null, so a caller has to test the
// runner before calling it.
MatTemplateWindowRunner& InstalledMatTemplateWindow() {
    static MatTemplateWindowRunner runner = nullptr;
    return runner;
}

}  // namespace

void SetMatTemplateWindowRunner(MatTemplateWindowRunner runner) {
    InstalledMatTemplateWindow() = runner;
}

MatTemplateWindowRunner GetMatTemplateWindowRunner() {
    return InstalledMatTemplateWindow();
}

CQZ_MivoPropertiesSectionUI4Document::CQZ_MivoPropertiesSectionUI4Document(
    CQZ_MivoPropertiesUI4* owner)
    : CQZ_MivoPropertiesSectionUI4(owner, PROP_ENTRY_DOCUMENT) {
    preferredHeight = 220;
}

CQZ_MivoPropertiesSectionUI4Document::~CQZ_MivoPropertiesSectionUI4Document() = default;

std::uint32_t CQZ_MivoPropertiesSectionUI4Document::TemplateId() const {
    return res::IDD_PROP_DOCUMENT;
}

// Null when the section has no broadcast, no workspace or no open document. Callers test for it
// and leave the controls as they are.
PROJECT_DOCUMENT* CQZ_MivoPropertiesSectionUI4Document::Document() {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    return workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
}

CUSTOM_MAT_SIZE_STORE* CQZ_MivoPropertiesSectionUI4Document::CustomPageSizes() {
    return FindFreeMatSizeEntry();
}

// SendMessageW returns after the window has handled the command, so whatever the handler changes
// is already changed when this returns. The command numbers used here fit in 16 bits, which leaves
// the high word of WPARAM zero, as for a menu choice.
void CQZ_MivoPropertiesSectionUI4Document::RunCommand(std::uint32_t commandId) {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    if (workspace != nullptr && workspace->GetHwnd() != nullptr)
        SendMessageW(workspace->GetHwnd(), WM_COMMAND, commandId, 0);
}

void CQZ_MivoPropertiesSectionUI4Document::RedrawMat() {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    if (workspace != nullptr) workspace->RedrawMatFull();
}

bool CQZ_MivoPropertiesSectionUI4Document::CreateSectionControls() {
    pageSizeList.AttachToDlgItem(res::IDC_DOC_PAGE_SIZE, window, dialogNumber);
    orientationList.AttachToDlgItem(res::IDC_DOC_ORIENTATION, window, dialogNumber);
    unitsList.AttachToDlgItem(res::IDC_DOC_UNITS, window, dialogNumber);
    showGrid.AttachToDlgItem(res::IDC_DOC_SHOW_GRID, window, dialogNumber);
    gridDistanceBox.AttachToDlgItem(res::IDC_DOC_GRID_DISTANCE, window, dialogNumber);
    gridSubdivisionsBox.AttachToDlgItem(res::IDC_DOC_GRID_SUBDIVISIONS, window, dialogNumber);
    showGuidelines.AttachToDlgItem(res::IDC_DOC_SHOW_GUIDELINES, window, dialogNumber);
    editGuidelines.AttachToDlgItem(res::IDC_DOC_EDIT_GUIDELINES, window, dialogNumber);
    outlinesOnly.AttachToDlgItem(res::IDC_DOC_OUTLINES_ONLY, window, dialogNumber);
    // Kept as a plain handle, null if the dialog has no such control; the code that uses the
    // slider tests for that.
    alphaSlider = GetDlgItem(window, res::IDC_DOC_WORKSPACE_ALPHA);
    // The tooltips are bound to window handles, so they can be added only after the controls above
    // are attached.
    CreateTooltipWindow(tooltipWindow, window);
    AddTooltipById(tooltipWindow, pageSizeList.window, res::IDS_TIP_PAGE_SIZE);
    AddTooltipById(tooltipWindow, orientationList.window, res::IDS_TIP_ORIENTATION);
    AddTooltipById(tooltipWindow, unitsList.window, res::IDS_TIP_UNITS);
    AddTooltipById(tooltipWindow, showGrid.window, res::IDS_TIP_SHOW_GRID);
    AddTooltipById(tooltipWindow, gridDistanceBox.window, res::IDS_TIP_GRID_DISTANCE);
    AddTooltipById(tooltipWindow, gridSubdivisionsBox.window, res::IDS_TIP_GRID_SUBDIVISIONS);
    AddTooltipById(tooltipWindow, alphaSlider, res::IDS_TIP_WORKSPACE_ALPHA);
    AddTooltipById(tooltipWindow, outlinesOnly.window, res::IDS_TIP_OUTLINES_ONLY);
    return true;
}

// Needs the controls that CreateSectionControls attached. The rows selected here are placeholders
// until UpdateControls has a document to read, and the units list gets no selection at all before
// then.
bool CQZ_MivoPropertiesSectionUI4Document::InitSectionControls() {
    FillPageSizeList();
    pageSizeList.SetCurSel(0);
    orientationList.ResetContent();
    orientationList.AddStringById(res::IDS_ORIENTATION_LANDSCAPE);
    orientationList.AddStringById(res::IDS_ORIENTATION_PORTRAIT);
    orientationList.SetCurSel(0);
    unitsList.ResetContent();
    for (const char16_t* name : kUnitNames) unitsList.AddString(name);
    // A distance may have decimals; a number of subdivisions must be whole.
    gridDistanceBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
    gridSubdivisionsBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedInteger));
    // The cast gives both elements the same pointer type. The boxes are of different classes, and
    // a braced list with two pointer types would not compile in this loop.
    for (CQZ_ControlEditBox* box : {static_cast<CQZ_ControlEditBox*>(&gridDistanceBox),
                                    &gridSubdivisionsBox}) {
        box->returnFlags |= EDIT_RETURN_NEXT_CONTROL;
        box->SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, box);
        box->ownerDialog = this;
        // A common starting range of 0 to 20 in steps of 1. SetUnits later gives the distance box
        // the maximum and step of the unit; the subdivisions box is not touched there.
        box->CreateSpinArrows(0.0, 20.0, 1.0);
    }
    // Changes reported by valueEvent and those reported through OnControlNotify end in the same
    // On...Edited methods, so both get the same checks.
    gridDistanceBox.valueEvent.AddHandler(
        this, &CQZ_MivoPropertiesSectionUI4Document::OnGridDistanceStepped);
    gridSubdivisionsBox.valueEvent.AddHandler(
        this, &CQZ_MivoPropertiesSectionUI4Document::OnGridSubdivisionsStepped);
    // The range equals the percentage kept in the preferences, so a slider position can be stored
    // as it is. The 1 asks the slider to redraw.
    if (alphaSlider != nullptr) SendMessageW(alphaSlider, TBM_SETRANGE, 1, MAKELPARAM(0, 100));
    SetDlgItemTextW(window, res::IDC_DOC_TEMPLATE_NAME, u"");
    for (std::uint32_t id : kHiddenControls)
        if (HWND control = GetDlgItem(window, static_cast<int>(id))) ShowWindow(control, SW_HIDE);
    FitWindowToPreferredHeight();
    return true;
}

// The page-size list.

void CQZ_MivoPropertiesSectionUI4Document::FillPageSizeList() {
    // Builds the rows in a fixed order: label sizes, separator, custom sizes, closing custom-size
    // row. The separator counts as a fixed entry but has no key, so pageSizeKeys is one shorter
    // than fixedEntryCount. With 10 label sizes, rows 0 to 9 have keys, row 10 is the separator
    // and custom sizes start at row 11.
    pageSizeKeys.clear();
    pageSizeList.ResetContent();
    fixedEntryCount = 0;
    customEntryCount = 0;
    for (int key = 0; key < kLabelSizeCount; ++key) {
        pageSizeList.AddString(LabelSizeText(key).c_str());
        pageSizeKeys.push_back(key);
        ++fixedEntryCount;
    }
    pageSizeList.AddSeparator();
    ++fixedEntryCount;
    // Has to be added before the call below, which starts by deleting the last row and would
    // otherwise remove the separator.
    pageSizeList.AddStringById(res::IDS_CUSTOM_SIZE);
    AppendCustomPageSizes();
}

// Replaces the custom rows and leaves the fixed ones alone, so it can run again when the store
// changes. It relies on the closing custom-size row being last: that row goes first, then
// customEntryCount rows above it, and a fresh closing row is added at the end.
void CQZ_MivoPropertiesSectionUI4Document::AppendCustomPageSizes() {
    pageSizeList.DeleteLast();
    for (; customEntryCount > 0; --customEntryCount) pageSizeList.DeleteLast();
    if (CUSTOM_MAT_SIZE_STORE* store = CustomPageSizes()) {
        std::u16string previous;
        for (const std::unique_ptr<CUSTOM_MAT_SIZE>& size : store->entries) {
            // A null entry still gets a row. Row fixedEntryCount + i must stay position i of the
            // store, because both the selection and the command number are worked out from it.
            std::u16string text = size != nullptr ? CustomPageSizeText(*size) : std::u16string();
            // A size in an unknown unit repeats the entry before it.
            if (text.empty()) text = previous;
            pageSizeList.AddString(text.c_str());
            previous = text;
            ++customEntryCount;
        }
    }
    pageSizeList.AddStringById(res::IDS_CUSTOM_SIZE);
}

int CQZ_MivoPropertiesSectionUI4Document::KeyAt(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < pageSizeKeys.size()
               ? pageSizeKeys[static_cast<std::size_t>(index)]
               : 0;
}

// FillPageSizeList puts key n at row n, so the answer equals the key for now. The search keeps
// callers right if the label sizes are ever listed in another order.
int CQZ_MivoPropertiesSectionUI4Document::FindKeyIndex(int key) {
    for (std::size_t i = 0; i < pageSizeKeys.size(); ++i)
        if (pageSizeKeys[i] == key) return static_cast<int>(i);
    return -1;
}

// Tries three matches in turn: a label size, a listed custom size, and last the closing row,
// rewritten to show the page's own measurements. It reads unitFactor for that text, so SetUnits
// has to run first.
void CQZ_MivoPropertiesSectionUI4Document::SelectPageSize() {
    PROJECT_DOCUMENT* document = Document();
    if (document == nullptr) return;
    const int key = LabelSizeKeyOf(document->matWidth, document->matHeight);
    if (key >= 0) {
        pageSizeList.SetCurSel(FindKeyIndex(key));
        return;
    }
    if (CUSTOM_MAT_SIZE_STORE* store = CustomPageSizes()) {
        const CQZ_String& last = CQZ_Preferences::Global().last_mat_custom;
        // Bounded by customEntryCount as well as by the store, since the store may have grown
        // after the list was filled and a new entry would have no row yet.
        for (std::size_t i = 0; i < store->entries.size() && static_cast<int>(i) < customEntryCount;
             ++i) {
            const CUSTOM_MAT_SIZE* size = store->entries[i].get();
            // Width and height must match exactly; there is no tolerance.
            if (size == nullptr || size->height != document->matHeight ||
                size->width != document->matWidth)
                continue;
            // Several custom sizes can have the same measurements. The name last used decides
            // between them, ignoring case; if no name fits, the page is shown by its measurements
            // in the closing row.
            if (WideCompareNoCase(size->name.c_str(), last.c_str()) != 0) continue;
            pageSizeList.SetCurSel(fixedEntryCount + static_cast<int>(i));
            return;
        }
    }
    CQZ_String custom;
    custom.LoadResource(res::IDS_CUSTOM_SIZE);
    const std::u16string text = OwnPageSizeText(document->matWidth, document->matHeight,
                                                unitFactor, std::u16string(custom.view()));
    // One row goes and one comes, so the row count is unchanged and OnPageSizeSelected still takes
    // the last row for the custom-size command. AppendCustomPageSizes puts the plain text back.
    pageSizeList.DeleteLast();
    const int index = pageSizeList.AddString(text.c_str());
    pageSizeList.SetCurSel(index);
}

// The row number alone decides the command. With 11 fixed entries and 2 custom sizes there are 14
// rows: 0 to 10 look up a key, 11 and 12 send 6900 and 6901, and 13 sends 33200. A negative index
// means no selection and sends nothing.
void CQZ_MivoPropertiesSectionUI4Document::OnPageSizeSelected() {
    const int index = pageSizeList.GetCurSel();
    if (index < 0) return;
    if (index < fixedEntryCount) {
        RunCommand(LabelSizeCommandOf(KeyAt(index)));
    } else if (index < pageSizeList.GetCount() - 1) {
        RunCommand(kCustomSizeFirstCommand + static_cast<std::uint32_t>(index - fixedEntryCount));
    } else {
        RunCommand(kCustomSizeCommand);
    }
}

// Orientation and units.

void CQZ_MivoPropertiesSectionUI4Document::OnOrientationSelected() {
    const int index = orientationList.GetCurSel();
    if (index != 0 && index != 1) return;
    // The window's command asks "Rotate Objects?" on a page with objects.
    RunCommand(kLandscapeCommand + static_cast<std::uint32_t>(index));
}

void CQZ_MivoPropertiesSectionUI4Document::OnUnitsSelected() {
    const int index = unitsList.GetCurSel();
    // Guards the array access below: kUnitCommands has three entries, and the index is negative
    // when no row is selected.
    if (index < 0 || index > 2) return;
    RunCommand(kUnitCommands[index]);
}

void CQZ_MivoPropertiesSectionUI4Document::SetUnits(std::int32_t documentUnits) {
    const SIDE_BAR_UNIT* unit = SideBarUnitOf(documentUnits);
    if (unit == nullptr) {
        // Unit 0 must have an entry in the unit table, as the result is used without a test.
        gridDistanceBox.SetUnit(SideBarUnitOf(0)->measureUnit, true);
        return;
    }
    // The grid distance is stored in inches and shown multiplied by this factor. At 25.4 per inch,
    // a stored 0.5 is shown as 12.7, and a typed 12.7 is divided back to 0.5.
    unitFactor = unit->perInch;
    gridDistanceBox.SetUnit(unit->measureUnit, true);
    gridDistanceBox.decimalMinimum = 0.0;
    gridDistanceBox.decimalMaximum = unit->gridSpinMaximum;
    gridDistanceBox.decimalStep = unit->gridSpinStep;
}

void CQZ_MivoPropertiesSectionUI4Document::OnUnitsChanged() {
    PROJECT_DOCUMENT* document = Document();
    if (document == nullptr) return;
    SetUnits(document->displayUnits);
    unitsList.SetCurSel(document->displayUnits);
}

// Refreshes.

void CQZ_MivoPropertiesSectionUI4Document::RefreshShowGrid() {
    Check(window, res::IDC_DOC_SHOW_GRID, CQZ_Preferences::Global().show_grid);
}

void CQZ_MivoPropertiesSectionUI4Document::RefreshShowGuidelines() {
    const bool on = CQZ_Preferences::Global().show_guidelines;
    Check(window, res::IDC_DOC_SHOW_GUIDELINES, on);
    // Guidelines can be edited only while they are shown, so the button follows the check box.
    editGuidelines.Enable(on);
}

void CQZ_MivoPropertiesSectionUI4Document::UpdateControls() {
    PROJECT_DOCUMENT* document = Document();
    if (document == nullptr) return;
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    // Must come first: the page-size text and the grid distance below both use unitFactor and
    // would otherwise be worked out in the unit of the previous document.
    SetUnits(document->displayUnits);
    SelectPageSize();
    orientationList.SetCurSel(document->orientation);
    unitsList.SetCurSel(document->displayUnits);
    RefreshShowGrid();
    gridDistanceBox.SetDouble(prefs.user_grid_hdistance * unitFactor, 0, kGridPlaces, true);
    gridSubdivisionsBox.SetInt(prefs.user_grid_hsubdivisions, true);
    gridDistanceBox.Enable(prefs.show_grid);
    gridSubdivisionsBox.Enable(prefs.show_grid);
    // Keeps a stored value outside 0 to 100 within the slider's range.
    const int alpha = std::clamp(prefs.workspace_alpha_fill, 0, 100);
    if (alphaSlider != nullptr) SendMessageW(alphaSlider, TBM_SETPOS, 1, alpha);
    SetDlgItemTextW(window, res::IDC_DOC_WORKSPACE_ALPHA_TEXT,
                    FormatWide(u"%d", prefs.workspace_alpha_fill).c_str());
    Check(window, res::IDC_DOC_OUTLINES_ONLY, prefs.outlines_only);
    Check(window, res::IDC_DOC_SHOW_PRINT_MARGINS, prefs.doc_show_print_margins);
    Check(window, res::IDC_DOC_SHOW_REG_MARKS, prefs.doc_show_reg_marks);
    RefreshShowGuidelines();
}

// Edits.

void CQZ_MivoPropertiesSectionUI4Document::OnGridDistanceEdited() {
    // The typed number is divided by unitFactor before it is checked, so the limits apply to
    // inches whatever unit is shown. With a factor of 2.54, typing 1.27 checks and stores 0.5.
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    double typed = 0.0;
    // A distance of zero would make a grid without a step: refused, the
    // box shows the stored value again.
    if (gridDistanceBox.GetDouble(typed) && IsValidGridDistance(typed / unitFactor)) {
        prefs.user_grid_hdistance = typed / unitFactor;
        RedrawMat();
    }
    // Runs for accepted input too, so the box ends up showing the stored value at two decimal
    // places.
    gridDistanceBox.SetDouble(prefs.user_grid_hdistance * unitFactor, 0, kGridPlaces, true);
}

void CQZ_MivoPropertiesSectionUI4Document::OnGridSubdivisionsEdited() {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    std::u16string text;
    gridSubdivisionsBox.GetTextString(text);
    int typed = 0;
    // An empty box counts as refused before GetInt is asked, so clearing the text brings the
    // stored number back.
    if (!text.empty() && gridSubdivisionsBox.GetInt(typed) && IsValidGridSubdivisions(typed)) {
        prefs.user_grid_hsubdivisions = typed;
        RedrawMat();
    }
    gridSubdivisionsBox.SetInt(prefs.user_grid_hsubdivisions, true);
}

void CQZ_MivoPropertiesSectionUI4Document::OnGridDistanceStepped(CQZ_ControlEditBox*) {
    OnGridDistanceEdited();
}

void CQZ_MivoPropertiesSectionUI4Document::OnGridSubdivisionsStepped(CQZ_ControlEditBox*) {
    OnGridSubdivisionsEdited();
}

bool CQZ_MivoPropertiesSectionUI4Document::OnControlNotify(WPARAM, LPARAM control) {
    const HWND sender = reinterpret_cast<HWND>(control);
    // A box that has no window yet holds a null handle, and a null sender would match it.
    if (sender == nullptr) return false;
    if (sender == gridDistanceBox.window) OnGridDistanceEdited();
    else if (sender == gridSubdivisionsBox.window) OnGridSubdivisionsEdited();
    else return false;
    return true;
}

// The check box is set again from the preference after the toggle, and the edit boxes then follow
// the check box. This order keeps all three in line with the stored state, even if it differs from
// what the click showed.
void CQZ_MivoPropertiesSectionUI4Document::OnShowGrid() {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    if (workspace != nullptr) workspace->ToggleGrid();
    else CQZ_Preferences::Global().show_grid = Checked(window, res::IDC_DOC_SHOW_GRID);
    RefreshShowGrid();
    const bool on = Checked(window, res::IDC_DOC_SHOW_GRID);
    gridDistanceBox.Enable(on);
    gridSubdivisionsBox.Enable(on);
}

void CQZ_MivoPropertiesSectionUI4Document::ApplyAlpha() {
    if (alphaSlider == nullptr) return;
    // The position is read from the slider itself, so the scroll and command handlers can both
    // call this without passing a value. It is a percentage: 35 is stored as 35 and becomes an
    // opacity of 0.35. Dividing by 100.0 matters, as whole-number division would give 0 for each
    // position below 100.
    const int position = static_cast<int>(SendMessageW(alphaSlider, TBM_GETPOS, 0, 0));
    SetDlgItemTextW(window, res::IDC_DOC_WORKSPACE_ALPHA_TEXT, FormatWide(u"%d", position).c_str());
    CQZ_Preferences::Global().workspace_alpha_fill = position;
    // The mat draws filled objects at this opacity.
    SetDisplayOpacity(position / 100.0);
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
}

bool CQZ_MivoPropertiesSectionUI4Document::OnHScroll(WPARAM, HWND control) {
    // The null test is needed because alphaSlider can be null too, and the two would then compare
    // equal.
    if (control == nullptr || control != alphaSlider) return false;
    ApplyAlpha();
    return true;
}

// Returns true for each id listed here, even when the notification needs no action; for the lists
// only a changed selection does. Other ids return false, which tells the caller that the section
// did not handle them.
bool CQZ_MivoPropertiesSectionUI4Document::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const std::uint32_t id = commandId & 0xFFFF;
    // The dialog procedure hands over the item id alone: the notification
    // code is in the message.
    const std::uint32_t code = HIWORD(message.wParam);
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    switch (id) {
    case res::IDC_DOC_PAGE_SIZE:
        if (code == CBN_SELCHANGE) OnPageSizeSelected();
        return true;
    case res::IDC_DOC_ORIENTATION:
        if (code == CBN_SELCHANGE) OnOrientationSelected();
        return true;
    case res::IDC_DOC_UNITS:
        if (code == CBN_SELCHANGE) OnUnitsSelected();
        return true;
    case res::IDC_DOC_SHOW_GRID: OnShowGrid(); return true;
    case res::IDC_DOC_WORKSPACE_ALPHA: ApplyAlpha(); return true;
    case res::IDC_DOC_OUTLINES_ONLY:
        if (workspace != nullptr) workspace->ToggleOutlinesOnly();
        else CQZ_Preferences::Global().outlines_only = Checked(window, id);
        // Shows the preference as it stands after the toggle, not the state that the click left in
        // the check box.
        Check(window, id, CQZ_Preferences::Global().outlines_only);
        return true;
    // The braces limit the scope of the local variable; without them the later case labels would
    // jump past its initialisation, which does not compile.
    case res::IDC_DOC_SHOW_GUIDELINES: {
        const bool on = Checked(window, id);
        if (workspace != nullptr) workspace->ShowGuidelines(on);
        else CQZ_Preferences::Global().show_guidelines = on;
        editGuidelines.Enable(on);
        return true;
    }
    case res::IDC_DOC_EDIT_GUIDELINES:
        if (workspace != nullptr) workspace->EditGuidelines();
        return true;
    case res::IDC_DOC_SET_TEMPLATE:
        // The runner takes the workspace by reference, so both pointers are tested before the
        // call. Its result is not used here.
        if (workspace != nullptr && GetMatTemplateWindowRunner() != nullptr)
            GetMatTemplateWindowRunner()(*workspace);
        return true;
    default: return false;
    }
}
