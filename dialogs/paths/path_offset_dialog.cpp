// The Path Offset dialog of the Path menu.
#include "dialogs/paths/path_offset_dialog.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdlib>

#include "dialogs/transform/object_transform_dialog.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/transform_flags.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The slider moves in 1/96 inch up to three inches.
constexpr int kSliderSteps = 288;
constexpr double kInsetDistance = 0.05;
constexpr double kOutsetDistance = 0.1;

// The length box's spin arrows by document unit.
struct DISTANCE_SPIN {
    double maximum;
    double step;
};
constexpr DISTANCE_SPIN kDistanceSpins[] = {{10.0, 0.1}, {200.0, 5.0}, {20.0, 0.2}};

}  // namespace

CQZ_MivoPathOffsetDialog::CQZ_MivoPathOffsetDialog(CQZ_MivoWorkspaceUI* owner, PAGE_DATA* edited)
    : workspace(owner), page(edited) {
    if (workspace != nullptr) {
        workspace->EndToolOperation();
        action = workspace->BeginCommandEdit(u"Path offset", UNDO_EDIT_SNAPSHOT);
    }
    if (page != nullptr) page->RenumberObjects();
}

CQZ_MivoPathOffsetDialog::~CQZ_MivoPathOffsetDialog() = default;

bool CQZ_MivoPathOffsetDialog::OnInitDialog() {
    distanceBox.AttachToDlgItem(res::IDC_OFFSET_DISTANCE, window, dialogNumber);
    distanceBox.places = 3;
    miterBox.AttachToDlgItem(res::IDC_OFFSET_MITER, window, dialogNumber);
    for (std::uint32_t id :
         {res::IDS_OFFSET_REGULAR, res::IDS_OFFSET_ROUNDED, res::IDS_OFFSET_BEVEL}) {
        CQZ_String name;
        name.LoadResource(id);
        SendDlgItemMessageW(window, res::IDC_OFFSET_TYPE, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(name.c_str()));
    }
    // Both boxes report their changes to OnControlNotify; Enter in them
    // takes the value and runs OK.
    for (CQZ_ControlEditBox* box : {static_cast<CQZ_ControlEditBox*>(&distanceBox), &miterBox}) {
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
        box->SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, box);
        AddDialogNotifyHandler(box->valueEvent, this);
        box->returnFlags |= EDIT_RETURN_NOTIFIES;
    }
    miterBox.CreateSpinArrows(0.0, 10.0, 1.0);
    // Without a document the slider keeps its short range.
    const bool withDocument = page != nullptr && page->document != nullptr;
    SendDlgItemMessageW(window, res::IDC_OFFSET_SLIDER, TBM_SETRANGEMAX, 0,
                        withDocument ? kSliderSteps : 20);
    if (withDocument) {
        const DISTANCE_SPIN& spin = kDistanceSpins[std::clamp(page->document->displayUnits, 0, 2)];
        distanceBox.CreateSpinArrows(0.001, spin.maximum, spin.step);
    }
    UpdateControls();
    return true;
}

void CQZ_MivoPathOffsetDialog::SetUnits(std::int32_t unit) {
    static const char16_t* const kUnitTexts[] = {u"in", u"mm", u"cm"};
    static const double kFactors[] = {1.0, 25.4, 2.54};
    const int index = unit >= 0 && unit <= 2 ? unit : 0;
    unitFactor = kFactors[index];
    distanceBox.unitText = CQZ_String(kUnitTexts[index]);
    distanceBox.SetUnit(index + 1, false);
}

void CQZ_MivoPathOffsetDialog::UpdateControls() {
    PROJECT_DOCUMENT* document = page != nullptr ? page->document : nullptr;
    if (document == nullptr) return;
    SetUnits(document->displayUnits);
    if (SELECTION_SET* selection = GetPageSelection(page)) {
        operation.AddObjects(selection->objects, LEAVES_ALL);
    }
    const CQZ_Preferences& preferences = CQZ_Preferences::Global();
    distance = preferences.path_offset_inch;
    miterLimit = preferences.path_offset_miter;
    typeIndex = 2 - std::clamp(preferences.path_offset_type, 0, 2);
    CheckDlgButton(window, res::IDC_OFFSET_INSET,
                   preferences.path_offset_inset ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessageW(window, res::IDC_OFFSET_SLIDER, TBM_SETPOS, 1,
                        static_cast<LPARAM>(std::min(distance * 96.0, 1.0 * kSliderSteps)));
    distanceBox.SetDouble(distance * unitFactor, 0, 3, true);
    SendDlgItemMessageW(window, res::IDC_OFFSET_TYPE, CB_SETCURSEL, static_cast<WPARAM>(typeIndex),
                        0);
    miterBox.SetDouble(miterLimit, 0, 2, true);
    OnTypeChanged();
}

bool CQZ_MivoPathOffsetDialog::ApplyControls() {
    double typed = 0.0;
    if (!distanceBox.GetDouble(typed) || !(typed >= 0.0)) return false;
    double miter = 0.0;
    if (!miterBox.GetDouble(miter) || !(miter >= 0.0)) return false;
    distance = typed / unitFactor;
    miterLimit = miter;
    return true;
}

bool CQZ_MivoPathOffsetDialog::RunOffset(bool final) {
    static const std::int32_t kJoins[] = {OFFSET_JOIN_MITER, OFFSET_JOIN_ROUND, OFFSET_JOIN_SQUARE};
    OFFSET_SETTINGS settings;
    settings.joinType = kJoins[std::clamp(typeIndex, 0, 2)];
    const bool inset = IsDlgButtonChecked(window, res::IDC_OFFSET_INSET) == BST_CHECKED;
    settings.distance = (inset ? -distance : distance) * INTERNAL_UNITS_PER_INCH;
    settings.miterLimit = std::max(miterLimit, 0.0);
    // The live preview goes without the re-fit, which OK does once.
    settings.refitResult = final ? 1 : 0;
    settings.skipLocked = 1;
    settings.skipHidden = 1;
    return operation.PreviewOffsets(settings) && !operation.previewEntries.empty();
}

void CQZ_MivoPathOffsetDialog::HidePreview() {
    if (workspace != nullptr) workspace->ShowPreviewObjects({});
}

void CQZ_MivoPathOffsetDialog::UpdatePreview() {
    // The shown outlines go before the run deletes them.
    HidePreview();
    if (!ApplyControls()) return;
    // The slider follows a typed distance; past three inches it stays at
    // its end.
    SendDlgItemMessageW(window, res::IDC_OFFSET_SLIDER, TBM_SETPOS, 1,
                        static_cast<LPARAM>(std::min(distance * 96.0, 1.0 * kSliderSteps)));
    if (workspace == nullptr || !RunOffset(false)) return;
    std::vector<CQZ_MivoObject*> shown;
    for (auto& [list, entry] : operation.previewEntries) {
        if (entry->result != nullptr) shown.push_back(entry->result.get());
    }
    workspace->ShowPreviewObjects(shown);
}

void CQZ_MivoPathOffsetDialog::OnInsetToggled() {
    const bool inset = IsDlgButtonChecked(window, res::IDC_OFFSET_INSET) == BST_CHECKED;
    // The tick swaps the other direction's preset for its own; a distance the
    // user typed or slid to stays, only its sign changes.
    ApplyControls();
    const double otherPreset = inset ? kOutsetDistance : kInsetDistance;
    if (std::fabs(distance - otherPreset) < 1e-9) distance = inset ? kInsetDistance : kOutsetDistance;
    SendDlgItemMessageW(window, res::IDC_OFFSET_SLIDER, TBM_SETPOS, 1,
                        static_cast<LPARAM>(distance * 96.0));
    distanceBox.SetDouble(distance * unitFactor, 0, 3, true);
    UpdatePreview();
}

void CQZ_MivoPathOffsetDialog::OnTypeChanged() {
    const LRESULT index = SendDlgItemMessageW(window, res::IDC_OFFSET_TYPE, CB_GETCURSEL, 0, 0);
    if (index >= 0 && index <= 2) typeIndex = static_cast<std::int32_t>(index);
    // The miter limit is read for regular corners only.
    const int show = typeIndex == OFFSET_TYPE_REGULAR ? SW_SHOW : SW_HIDE;
    ShowWindow(GetDlgItem(window, res::IDC_OFFSET_MITER_LABEL), show);
    ShowWindow(GetDlgItem(window, res::IDC_OFFSET_MITER), show);
    UpdatePreview();
}

bool CQZ_MivoPathOffsetDialog::Commit() {
    if (!ApplyControls()) return false;
    HidePreview();
    SELECTION_SET* selection = GetPageSelection(page);
    // The outlines are read and written in page space.
    if (selection != nullptr) selection->BakeParentTransforms(TRANSFORM_BAKE);
    operation.sourcesChanged = true;
    if (!RunOffset(true)) return false;
    if (selection != nullptr) selection->Clear();
    operation.CommitPreview();
    if (page != nullptr) page->RenumberObjects();
    CQZ_Preferences& preferences = CQZ_Preferences::Global();
    preferences.path_offset_inch = distance;
    preferences.path_offset_miter = miterLimit;
    preferences.path_offset_inset =
        IsDlgButtonChecked(window, res::IDC_OFFSET_INSET) == BST_CHECKED;
    preferences.path_offset_type = 2 - typeIndex;
    return true;
}

void CQZ_MivoPathOffsetDialog::Finish(std::int32_t result) {
    HidePreview();
    if (workspace != nullptr) {
        if (result == IDOK) {
            workspace->FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
        }
        action.reset();
        workspace->RedrawMat(MAT_REDRAW_NONE);
        workspace->UpdatePropertiesBar(false);
    }
    EndModal(result);
}

bool CQZ_MivoPathOffsetDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (Commit()) Finish(IDOK);
        return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    case res::IDC_OFFSET_INSET: OnInsetToggled(); return true;
    case res::IDC_OFFSET_TYPE: OnTypeChanged(); return true;
    case res::IDC_OFFSET_DISTANCE:
    case res::IDC_OFFSET_MITER:
        // A value being typed shows at once when it reads as a number.
        if (HIWORD(message.wParam) == EN_CHANGE &&
            GetFocus() == GetDlgItem(window, commandId & 0xFFFF))
            UpdatePreview();
        return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoPathOffsetDialog::OnHScroll(WPARAM, HWND control) {
    if (control != GetDlgItem(window, res::IDC_OFFSET_SLIDER)) return false;
    const LRESULT position = SendMessageW(control, TBM_GETPOS, 0, 0);
    distance = static_cast<double>(position) / 96.0;
    distanceBox.SetDouble(distance * unitFactor, 0, 3, true);
    UpdatePreview();
    return true;
}

bool CQZ_MivoPathOffsetDialog::OnControlNotify(WPARAM, LPARAM control) {
    const auto box = reinterpret_cast<HWND>(control);
    if (box == nullptr || (box != distanceBox.window && box != miterBox.window)) return false;
    UpdatePreview();
    return true;
}

bool CQZ_MivoPathOffsetDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    // Enter in a box takes its value and runs OK.
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}

bool CQZ_MivoPathOffsetDialog::OnClose() {
    Finish(IDCANCEL);
    return true;
}
