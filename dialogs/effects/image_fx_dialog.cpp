// The cycle every image-effect dialog shares: open the step, preview into
// the dialog's own view, OK, Cancel; and the dither lists.
#include "dialogs/effects/image_fx_dialog.h"

#include <algorithm>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "model/object/object_counters.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "shapeops/effects/image_fx.h"
#include "ui/controls/number_text.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr double kZoomStep = 0.1;

}  // namespace

int ImageFxMatrixRow(int size) {
    for (int row = 0; row < 3; ++row)
        if (kImageFxMatrixSizes[row] == size) return row;
    return -1;
}

CQZ_MivoImageFxDialog::CQZ_MivoImageFxDialog(CQZ_MivoWorkspaceUI* owner, SELECTION_SET* set)
    : selection(set), workspace(owner) {
    SetChangeCounter(0);
    if (workspace != nullptr) {
        CQZ_String name;
        if (!name.LoadResource(res::IDS_UNDO_FX)) name = CQZ_String(u"FX");
        undoAction = workspace->CreateUndoAction(name, 0);
        if (undoAction != nullptr) undoAction->BeginEdit(UNDO_EDIT_SNAPSHOT);
    }
}

CQZ_MivoImageFxDialog::~CQZ_MivoImageFxDialog() {
    preview.SetEffect(nullptr);
    verticalScroll.positionEvent.RemoveHandlersOf(this);
    horizontalScroll.positionEvent.RemoveHandlersOf(this);
    // A dialog ended without Finish (never shown) leaves no trace either.
    if (undoAction != nullptr) RestorePage();
}

void CQZ_MivoImageFxDialog::RestorePage() {
    // The snapshot puts the page back, the baked transforms with it; the
    // page is a new one then, so the effect and the selection are let go.
    preview.SetEffect(nullptr);
    if (undoAction != nullptr) undoAction->Undo();
    undoAction.reset();
    effect.reset();
    selection = nullptr;
}

bool CQZ_MivoImageFxDialog::AutoPreview() { return CQZ_Preferences::Global().fx_auto_update; }

void CQZ_MivoImageFxDialog::PreviewIfAuto() {
    if (AutoPreview()) Preview();
}

CQZ_MivoImageFxSettings* CQZ_MivoImageFxDialog::Settings() {
    return effect != nullptr ? effect->GetSettings() : nullptr;
}

bool CQZ_MivoImageFxDialog::CreateControls() {
    preview.AttachToDlgItem(res::IDC_IMAGE_FX_PREVIEW, window, dialogNumber);
    verticalScroll.AttachToDlgItem(res::IDC_IMAGE_FX_VSCROLL, window, dialogNumber);
    horizontalScroll.AttachToDlgItem(res::IDC_IMAGE_FX_HSCROLL, window, dialogNumber);
    zoomInButton.AttachToDlgItem(res::IDC_IMAGE_FX_ZOOM_IN, window, dialogNumber);
    zoomOutButton.AttachToDlgItem(res::IDC_IMAGE_FX_ZOOM_OUT, window, dialogNumber);
    zoomFitButton.AttachToDlgItem(res::IDC_IMAGE_FX_ZOOM_FIT, window, dialogNumber);
    autoPreviewCheck.AttachToDlgItem(res::IDC_FX_AUTO_PREVIEW, window, dialogNumber);
    updatePreviewButton.AttachToDlgItem(res::IDC_IMAGE_FX_UPDATE_PREVIEW, window, dialogNumber);
    preview.SetScrollBars(&verticalScroll, &horizontalScroll);
    verticalScroll.positionEvent.AddHandler(this, &CQZ_MivoImageFxDialog::OnVerticalScroll);
    horizontalScroll.positionEvent.AddHandler(this, &CQZ_MivoImageFxDialog::OnHorizontalScroll);
    return true;
}

void CQZ_MivoImageFxDialog::OnVerticalScroll(long position) {
    preview.ScrollTo(horizontalScroll.GetPosition(), static_cast<int>(position));
}

void CQZ_MivoImageFxDialog::OnHorizontalScroll(long position) {
    preview.ScrollTo(static_cast<int>(position), verticalScroll.GetPosition());
}

bool CQZ_MivoImageFxDialog::InitControls() {
    CheckDlgButton(window, res::IDC_FX_AUTO_PREVIEW, AutoPreview() ? BST_CHECKED : BST_UNCHECKED);
    zoomInButton.SetIconById(res::IDI_CUT_ZOOM_IN);
    zoomOutButton.SetIconById(res::IDI_CUT_ZOOM_OUT);
    zoomFitButton.SetIconById(res::IDI_CUT_ZOOM_MAT);
    return true;
}

bool CQZ_MivoImageFxDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    GetClientRect(window, &initialClientRect);
    AddControlLayoutEntry(layout, &verticalScroll, true, false, false, true);
    AddControlLayoutEntry(layout, &horizontalScroll, false, true, true, false);
    AddControlLayoutEntry(layout, &preview, false, false, true, true);
    UpdateControls();
    return true;
}

void CQZ_MivoImageFxDialog::UpdateControls() { preview.Zoom(IMAGE_FX_ZOOM_FIT, 0.0); }

void CQZ_MivoImageFxDialog::AdoptEffect(std::unique_ptr<CQZ_MivoImageFx> made) {
    effect = std::move(made);
    preview.SetEffect(effect.get());
    if (selection == nullptr) return;
    effect->SetSource(selection, 1);
    selection->BakeParentTransforms(TRANSFORM_BAKE);
}

void CQZ_MivoImageFxDialog::SetUpBox(CQZ_ControlEditBox& box, EDIT_FILTER numberKind,
                                     int minimum, int maximum) {
    box.SetFilterMode(static_cast<std::uint32_t>(numberKind));
    box.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &box);
    AddDialogNotifyHandler(box.valueEvent, this);
    box.CreateSpinArrows(minimum, maximum, 1.0);
}

void CQZ_MivoImageFxDialog::SetSliderRange(std::uint32_t sliderId, int minimum, int maximum) {
    SendDlgItemMessageW(window, static_cast<int>(sliderId), TBM_SETRANGEMIN, 0, minimum);
    SendDlgItemMessageW(window, static_cast<int>(sliderId), TBM_SETRANGEMAX, 1, maximum);
}

void CQZ_MivoImageFxDialog::MoveSlider(std::uint32_t sliderId, int position) {
    SendDlgItemMessageW(window, static_cast<int>(sliderId), TBM_SETPOS, 1,
                        static_cast<LPARAM>(position));
}

int CQZ_MivoImageFxDialog::SliderPosition(std::uint32_t sliderId) {
    return static_cast<int>(
        SendDlgItemMessageW(window, static_cast<int>(sliderId), TBM_GETPOS, 0, 0));
}

void CQZ_MivoImageFxDialog::SelectRow(CQZ_ControlDropList& list, int row) {
    if (list.window == nullptr) return;
    SendMessageW(list.window, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void CQZ_MivoImageFxDialog::ShowItem(std::uint32_t id, bool shown) {
    HWND item = GetDlgItem(window, static_cast<int>(id));
    if (item != nullptr) ShowWindow(item, shown ? SW_SHOW : SW_HIDE);
}

bool CQZ_MivoImageFxDialog::OnSize(int width, int height) {
    if (RectWidth(initialClientRect) > 0) {
        const int dw = std::max<int>(0, width - RectWidth(initialClientRect));
        const int dh = std::max<int>(0, height - RectHeight(initialClientRect));
        ApplyControlLayout(layout, dw, dh);
        preview.Resize();
        preview.Render();
        preview.Present();
    }
    return false;
}

bool CQZ_MivoImageFxDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (OnOK()) Finish(IDOK);
        return true;
    case IDCANCEL:
        if (OnCancel()) Finish(IDCANCEL);
        return true;
    case res::IDC_FX_AUTO_PREVIEW: OnAutoPreviewClicked(); return true;
    case res::IDC_IMAGE_FX_UPDATE_PREVIEW: OnPreviewClicked(); return true;
    case res::IDC_IMAGE_FX_ZOOM_IN: preview.Zoom(IMAGE_FX_ZOOM_IN, kZoomStep); return true;
    case res::IDC_IMAGE_FX_ZOOM_OUT: preview.Zoom(IMAGE_FX_ZOOM_OUT, kZoomStep); return true;
    case res::IDC_IMAGE_FX_ZOOM_FIT: preview.Zoom(IMAGE_FX_ZOOM_FIT, 0.0); return true;
    default: break;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoImageFxDialog::OnClose() {
    // The close box is Cancel: no open step survives it.
    if (OnCancel()) Finish(IDCANCEL);
    return true;
}

void CQZ_MivoImageFxDialog::OnAutoPreviewClicked() {
    CQZ_Preferences::Global().fx_auto_update =
        IsDlgButtonChecked(window, res::IDC_FX_AUTO_PREVIEW) == BST_CHECKED;
}

void CQZ_MivoImageFxDialog::OnPreviewClicked() {
    if (ApplyControls()) Preview();
}

void CQZ_MivoImageFxDialog::Preview() {
    if (effect == nullptr) return;
    effect->Apply();
    preview.Render();
    preview.Present();
}

bool CQZ_MivoImageFxDialog::OnOK() {
    if (!ApplyControls()) return false;
    if (selection != nullptr) selection->Clear();
    if (effect != nullptr) {
        effect->Apply();
        effect->CommitResults();
    }
    if (undoAction != nullptr) undoAction->EndEdit(UNDO_EDIT_SNAPSHOT);
    if (workspace != nullptr) {
        workspace->RedrawMat(MAT_REDRAW_NONE);
        workspace->RefreshPropertiesPanel();
    }
    return true;
}

bool CQZ_MivoImageFxDialog::OnCancel() {
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    return true;
}

void CQZ_MivoImageFxDialog::Finish(std::int32_t result) {
    if (result == IDOK) {
        if (undoAction != nullptr && workspace != nullptr)
            workspace->AddUndoAction(std::move(undoAction));
    } else if (undoAction != nullptr) {
        RestorePage();
        if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    }
    undoAction.reset();
    EndModal(result);
}

void CQZ_MivoImageFxDialog::ShowNumbers() {
    for (const IMAGE_FX_NUMBER& number : Numbers()) {
        if (number.value == nullptr) continue;
        if (number.box->window != nullptr) number.box->SetInt(*number.value, true);
        MoveSlider(number.slider, *number.value);
    }
}

bool CQZ_MivoImageFxDialog::OnControlNotify(WPARAM, LPARAM control) {
    for (const IMAGE_FX_NUMBER& number : Numbers()) {
        if (number.value == nullptr || number.box->window == nullptr ||
            number.box->window != reinterpret_cast<HWND>(control))
            continue;
        std::u16string text;
        number.box->GetTextString(text);
        const NUMBER_READ read = ReadInteger(text);
        if (!read.found) return true;
        const int typed = static_cast<int>(read.value);
        if (typed < number.minimum || typed > number.maximum) {
            if (number.restoreRefused) {
                number.box->SetInt(*number.value, true);
                MoveSlider(number.slider, *number.value);
            } else {
                MoveSlider(number.slider, typed);
            }
            return true;
        }
        *number.value = typed;
        MoveSlider(number.slider, typed);
        PreviewIfAuto();
        return true;
    }
    return false;
}

bool CQZ_MivoImageFxDialog::OnHScroll(WPARAM, HWND control) {
    if (control == nullptr) return false;
    const auto id = static_cast<std::uint32_t>(GetDlgCtrlID(control));
    for (const IMAGE_FX_NUMBER& number : Numbers()) {
        if (number.slider != id || number.value == nullptr) continue;
        const int position = SliderPosition(id);
        if (number.box->window != nullptr) number.box->SetInt(position, true);
        if (position != *number.value) {
            *number.value = position;
            PreviewIfAuto();
        }
        return true;
    }
    return false;
}

bool CQZ_MivoImageFxDialog::OnNotify(WPARAM controlId, NMHDR* header) {
    for (const IMAGE_FX_NUMBER& number : Numbers()) {
        if (number.slider == static_cast<std::uint32_t>(controlId))
            return OnHScroll(0, GetDlgItem(window, static_cast<int>(controlId)));
    }
    return CQZ_Dialog::OnNotify(controlId, header);
}

// --- The dither lists ---------------------------------------------------------

CQZ_MivoImageFxDitherBaseSettings* CQZ_MivoImageFxDialog_DitherBase::DitherSettings() {
    return dynamic_cast<CQZ_MivoImageFxDitherBaseSettings*>(owner->Settings());
}

bool CQZ_MivoImageFxDialog_DitherBase::CreateControls() {
    const HWND window = owner->window;
    const std::uint32_t number = owner->dialogNumber;
    ditherList.AttachToDlgItem(res::IDC_IMAGE_FX_DITHER, window, number);
    matrixList.AttachToDlgItem(res::IDC_IMAGE_FX_MATRIX, window, number);
    patternList.AttachToDlgItem(res::IDC_IMAGE_FX_PATTERN, window, number);
    matrixLabel.AttachToDlgItem(res::IDC_IMAGE_FX_MATRIX_LABEL, window, number);
    patternLabel.AttachToDlgItem(res::IDC_IMAGE_FX_PATTERN_LABEL, window, number);
    return true;
}

bool CQZ_MivoImageFxDialog_DitherBase::InitControls() {
    if (ditherList.window != nullptr) {
        for (std::uint32_t id :
             {res::IDS_IMAGE_FX_DITHER_NONE, res::IDS_IMAGE_FX_DITHER_ORDERED,
              res::IDS_IMAGE_FX_DITHER_FLOYD, res::IDS_IMAGE_FX_DITHER_JARVIS,
              res::IDS_IMAGE_FX_DITHER_STUCKI})
            ditherList.AddStringById(id);
    }
    if (matrixList.window != nullptr) {
        for (std::uint32_t id : {res::IDS_IMAGE_FX_MATRIX_2, res::IDS_IMAGE_FX_MATRIX_4,
                                 res::IDS_IMAGE_FX_MATRIX_8})
            matrixList.AddStringById(id);
    }
    if (patternList.window != nullptr) {
        for (std::uint32_t id : {res::IDS_IMAGE_FX_PATTERN_DOT, res::IDS_IMAGE_FX_PATTERN_BAYER,
                                 res::IDS_IMAGE_FX_PATTERN_CORNER, res::IDS_IMAGE_FX_PATTERN_45})
            patternList.AddStringById(id);
    }
    return true;
}

void CQZ_MivoImageFxDialog_DitherBase::ShowOrderedLists() {
    const CQZ_MivoImageFxDitherBaseSettings* settings = DitherSettings();
    const bool ordered = settings != nullptr && settings->ditherMode == 1;
    for (std::uint32_t id : {res::IDC_IMAGE_FX_MATRIX, res::IDC_IMAGE_FX_MATRIX_LABEL,
                             res::IDC_IMAGE_FX_PATTERN, res::IDC_IMAGE_FX_PATTERN_LABEL})
        owner->ShowItem(id, ordered);
}

void CQZ_MivoImageFxDialog_DitherBase::UpdateControls() {
    const CQZ_MivoImageFxDitherBaseSettings* settings = DitherSettings();
    if (settings == nullptr) return;
    owner->SelectRow(ditherList, settings->ditherMode);
    owner->SelectRow(matrixList, ImageFxMatrixRow(settings->matrixSize));
    owner->SelectRow(patternList, settings->patternType);
    ShowOrderedLists();
}

bool CQZ_MivoImageFxDialog_DitherBase::OnCommand(std::uint32_t id, std::uint32_t notification) {
    if (notification != CBN_SELCHANGE) return false;
    switch (id) {
    case res::IDC_IMAGE_FX_DITHER: OnDitherChanged(); return true;
    case res::IDC_IMAGE_FX_MATRIX: OnMatrixChanged(); return true;
    case res::IDC_IMAGE_FX_PATTERN: OnPatternChanged(); return true;
    default: return false;
    }
}

void CQZ_MivoImageFxDialog_DitherBase::OnDitherChanged() {
    CQZ_MivoImageFxDitherBaseSettings* settings = DitherSettings();
    const int row = ditherList.GetCurSel();
    if (settings == nullptr || row < 0) return;
    const bool changed = row != settings->ditherMode;
    settings->ditherMode = row;
    ShowOrderedLists();
    if (changed) owner->PreviewIfAuto();
}

void CQZ_MivoImageFxDialog_DitherBase::OnMatrixChanged() {
    CQZ_MivoImageFxDitherBaseSettings* settings = DitherSettings();
    const int row = matrixList.GetCurSel();
    if (settings == nullptr || row < 0 || row > 2) return;
    if (kImageFxMatrixSizes[row] == settings->matrixSize) return;
    settings->matrixSize = kImageFxMatrixSizes[row];
    owner->PreviewIfAuto();
}

void CQZ_MivoImageFxDialog_DitherBase::OnPatternChanged() {
    CQZ_MivoImageFxDitherBaseSettings* settings = DitherSettings();
    const int row = patternList.GetCurSel();
    if (settings == nullptr || row < 0 || row == settings->patternType) return;
    settings->patternType = row;
    owner->PreviewIfAuto();
}
