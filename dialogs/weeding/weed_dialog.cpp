/*
 * Runs the modal dialog that puts a weeding box with weed lines round the selected objects.
 * OnInitDialog makes the box, binds the controls and records the layout; UpdateControls then
 * passes the document unit, the offset and the objects to the edit box and the preview. After
 * that, dialog and preview change the same weed box in place, and the preview reads weedMode when
 * it places a line. The offset is kept in inches and converted only on its way to and from the
 * edit box. On OK, ApplyControls runs before Finish, and the box stays with the dialog object for
 * MakeWeedShape.
 */
#include "dialogs/weeding/weed_dialog.h"

#include <algorithm>
#include <cmath>

#include "dialogs/generators/generator_units.h"
#include "dialogs/transform/object_transform_dialog.h"
#include "foundation/files/program_folders.h"
#include "foundation/prefs/preferences.h"
#include "model/group/weed_box.h"
#include "model/kinds/shape.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The tool buttons in weed-mode order, with their icons.
constexpr std::uint32_t kWeedToolButtons[8] = {
    res::IDC_WEEDING_TOOL_FIRST,           res::IDC_WEEDING_TOOL_HORIZONTAL_INSIDE,
    res::IDC_WEEDING_TOOL_HORIZONTAL_OUTSIDE, res::IDC_WEEDING_TOOL_HORIZONTAL_AROUND,
    res::IDC_WEEDING_TOOL_VERTICAL_BETWEEN, res::IDC_WEEDING_TOOL_VERTICAL_INSIDE,
    res::IDC_WEEDING_TOOL_VERTICAL_OUTSIDE, res::IDC_WEEDING_TOOL_VERTICAL_AROUND};
// Entry i is the icon of button i in the table above, and i is also the weed mode, so the two
// tables must keep the same order.
constexpr std::uint32_t kWeedToolIcons[8] = {
    res::IDI_WEED_HORIZONTAL_BETWEEN, res::IDI_WEED_HORIZONTAL_INSIDE,
    res::IDI_WEED_HORIZONTAL_OUTSIDE, res::IDI_WEED_HORIZONTAL_AROUND,
    res::IDI_WEED_VERTICAL_BETWEEN,   res::IDI_WEED_VERTICAL_INSIDE,
    res::IDI_WEED_VERTICAL_OUTSIDE,   res::IDI_WEED_VERTICAL_AROUND};

// A control without a window is passed over, so SetWeedMode can record a mode when there are no
// buttons to show it.
void SetWeedChecked(CQZ_Control& box, bool on) {
    if (box.window != nullptr)
        SendMessageW(box.window, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace

// The limits are in the unit on display, not inches. Unit 0 and unknown numbers share the default
// range.
WEED_OFFSET_RANGE WeedOffsetRange(std::int32_t documentUnit) {
    switch (documentUnit) {
    case 1: return {1000.0, 1.0};
    case 2: return {1000.0, 0.5};
    default: return {100.0, 0.2};
    }
}

CQZ_MivoWeedDialog::CQZ_MivoWeedDialog(CQZ_MivoWorkspaceUI* owner,
                                       std::vector<CQZ_MivoObject*>* selected)
    : preview(this), hintBrowser(CreateWebBrowserControl()), objects(selected),
      workspace(owner) {
    const double remembered = CQZ_Preferences::Global().weed_bo;
    // A negative, infinite or NaN preference is ignored and the 0.2 inch default stays.
    if (std::isfinite(remembered) && remembered >= 0.0) borderOffset = remembered;
}

CQZ_MivoWeedDialog::~CQZ_MivoWeedDialog() {
    // weedBox is declared after preview and so is destroyed before it; the preview must drop its
    // pointers first.
    preview.SetObjects(nullptr, nullptr, 0);
    ClearControlLayout(layout);
}

bool CQZ_MivoWeedDialog::OnInitDialog() {
    weedBox = std::make_unique<CQZ_MivoObjectWeedBox>();
    weedBox->name = CQZ_String(u"<Weeding>");
    weedBox->SetObjects(objects, borderOffset, borderOffset);

    borderBox.AttachToDlgItem(res::IDC_WEEDING_BORDER_OFFSET, window, dialogNumber);
    preview.AttachToDlgItem(res::IDC_WEEDING_PREVIEW, window, dialogNumber);
    okButton.AttachToDlgItem(IDOK, window, dialogNumber);
    cancelButton.AttachToDlgItem(IDCANCEL, window, dialogNumber);
    resetButton.AttachToDlgItem(res::IDC_WEEDING_RESET, window, dialogNumber);
    borderCheck.AttachToDlgItem(res::IDC_WEEDING_BORDER, window, dialogNumber);
    for (int i = 0; i < 8; ++i) {
        toolButtons[i].AttachToDlgItem(kWeedToolButtons[i], window, dialogNumber);
        toolButtons[i].SetIcon(kWeedToolIcons[i]);
    }
    spareButton.AttachToDlgItem(res::IDC_WEEDING_SPARE, window, dialogNumber);
    spareButton.SetIconById(res::IDI_TILING_REMOVE);
    if (spareButton.window != nullptr) ShowWindow(spareButton.window, SW_HIDE);
    if (hintBrowser) hintBrowser->AttachToDlgItem(res::IDC_WEEDING_HINTS, window);
    SetUpGeneratorBox(*this, borderBox, EDIT_FILTER::UnsignedDecimal, 0.0, 100.0, 0.2);
    // Comes after the buttons are attached, because the check marks are sent to their windows.
    SetWeedMode(0);

    // The size the layout grows from; OnSize measures against it.
    GetClientRect(window, &initialClient);
    AddControlLayoutEntry(layout, &preview, false, false, true, true);
    const struct {
        int id;
        bool right;
    } follows[] = {
        {IDOK, true}, {IDCANCEL, true}, {static_cast<int>(res::IDC_WEEDING_RESET), false}};
    for (const auto& follow : follows) {
        const HWND item = GetDlgItem(window, follow.id);
        if (item == nullptr) continue;
        CreateControlPlaceholder(layout, item, true, false, false);
        // The flag goes on the entry just appended, so nothing may add another entry in between.
        layout.entries.back()->followsRight = follow.right;
    }
    if (hintBrowser && hintBrowser->GetWindow() != nullptr) {
        CreateControlPlaceholder(layout, hintBrowser->GetWindow(), false, false, true);
        layout.entries.back()->followsRight = true;
    }
    UpdateControls();
    CQZ_FilePath page;
    GetLocalizedHtmlPath(u"weeding", GetHintPagesFolder({u"Weeding"}), page);
    if (hintBrowser) hintBrowser->OpenLocalFileInBrowser(page);
    return true;
}

void CQZ_MivoWeedDialog::SetUnits(std::int32_t unit) {
    const DOCUMENT_UNIT_FACTOR shown = DocumentUnitFactor(unit);
    // An unknown unit changes the label only; factor, range and documentUnit keep their earlier
    // values.
    if (unit < 0 || unit > 2) {
        borderBox.unitText = CQZ_String(u"in");
        return;
    }
    documentUnit = unit;
    unitFactor = shown.factor;
    borderBox.unitText = CQZ_String(shown.text);
    borderBox.unit = shown.boxUnit;
    const WEED_OFFSET_RANGE range = WeedOffsetRange(unit);
    borderBox.CreateSpinArrows(0.0, range.maximum, range.step);
}

void CQZ_MivoWeedDialog::ShowOffset() {
    borderBox.SetDouble(borderOffset * unitFactor, 0, 3, true);
}

void CQZ_MivoWeedDialog::UpdateControls() {
    // SetUnits goes first because ShowOffset multiplies by the factor it sets.
    SetUnits(GeneratorDocumentUnit(workspace));
    ShowOffset();
    preview.SetObjects(objects, weedBox.get(), 0);
    SetWeedChecked(borderCheck, true);
}

bool CQZ_MivoWeedDialog::ApplyControls() {
    // A missing check box counts as unchecked.
    if (weedBox != nullptr)
        weedBox->SetBorder(borderCheck.window != nullptr &&
                           SendMessageW(borderCheck.window, BM_GETCHECK, 0, 0) ==
                               static_cast<LRESULT>(BST_CHECKED));
    return true;
}

bool CQZ_MivoWeedDialog::OnControlNotify(WPARAM, LPARAM control) {
    const HWND sender = reinterpret_cast<HWND>(control);
    if (borderBox.window == nullptr || sender != borderBox.window) return false;
    double typed = 0.0;
    // Text that gives no number is still reported as handled, and the offset stays as it was.
    if (!ReadGeneratorNumber(borderBox, typed)) return true;
    // Clamps in the shown unit, then converts. In unit 1 a typed 1200 becomes 1000 before the
    // division by unitFactor; ShowOffset below writes the limited value back to the box.
    const double shown = std::clamp(typed, 0.0, WeedOffsetRange(documentUnit).maximum);
    borderOffset = shown / unitFactor;
    // Stored at each accepted change, so a later Cancel does not bring the old preference back.
    CQZ_Preferences::Global().weed_bo = borderOffset;
    if (weedBox != nullptr) weedBox->SetMargins(borderOffset, borderOffset);
    ShowOffset();
    preview.Redraw();
    return true;
}

void CQZ_MivoWeedDialog::SetWeedMode(int mode) {
    weedMode = std::clamp(mode, 0, 7);
    for (int i = 0; i < 8; ++i) SetWeedChecked(toolButtons[i], i == weedMode);
}

bool CQZ_MivoWeedDialog::OnSize(int width, int height) {
    // Sizes that arrive before OnInitDialog has filled the layout are left alone, since
    // initialClient is not set yet.
    if (layout.entries.empty()) return false;
    // Only growth counts: from 600 wide, 700 gives 100 and 500 gives 0, so controls never move
    // closer than their first layout.
    ApplyControlLayout(layout, std::max(0, width - initialClient.right),
                       std::max(0, height - initialClient.bottom));
    preview.Redraw();
    return true;
}

bool CQZ_MivoWeedDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}

void CQZ_MivoWeedDialog::Finish(INT_PTR result) {
    // The preview lets go of the objects and the box before the modal loop ends; weedBox itself
    // lives on.
    preview.SetObjects(nullptr, nullptr, 0);
    EndModal(result);
}

bool CQZ_MivoWeedDialog::OnClose() {
    Finish(IDCANCEL);
    return true;
}

bool CQZ_MivoWeedDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low word of a WM_COMMAND parameter is the control id and the high word the notification
    // code, so 0x00010001 is read as id 1, IDOK.
    const std::uint32_t id = commandId & 0xFFFF;
    for (int i = 0; i < 8; ++i) {
        if (id == kWeedToolButtons[i]) {
            SetWeedMode(i);
            return true;
        }
    }
    switch (id) {
    case IDOK:
        ApplyControls();
        Finish(IDOK);
        return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    // Nothing happens on a click here; ApplyControls reads the check mark on OK.
    case res::IDC_WEEDING_BORDER: return true;
    case res::IDC_WEEDING_RESET:
        if (weedBox != nullptr) {
            // Removes the lines but keeps the margins. The preview holds the same box, so a redraw
            // is enough.
            weedBox->horizontalLines.ClearLines();
            weedBox->verticalLines.ClearLines();
        }
        preview.Redraw();
        return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

std::unique_ptr<CQZ_MivoObject> CQZ_MivoWeedDialog::MakeWeedShape() {
    // Null until OnInitDialog has made the box.
    if (weedBox == nullptr) return nullptr;
    return std::unique_ptr<CQZ_MivoObject>(weedBox->BuildWeedShape());
}
