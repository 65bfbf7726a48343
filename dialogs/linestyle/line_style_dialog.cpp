/*
 * Edits a working copy of a dash style through eight whole-number boxes, and the preview draws
 * that copy. Opening copies the style in and fills the boxes; each change to a box goes through
 * CommitBox into the copy, which is normalised and redrawn. Replace and Add both read all boxes
 * once more before they store the result, and Cancel leaves the caller's style as it was.
 */
#include "dialogs/linestyle/line_style_dialog.h"

#include <cmath>

#include "model/services/model_services.h"
#include "model/services/user_stroke_set.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

constexpr int kEditedLengths = 8;

}  // namespace

CQZ_MivoEditLineStyleDialog::CQZ_MivoEditLineStyleDialog(CQZ_MivoWorkspaceUI* owner,
                                                         DASH_PATTERN* style)
    : workspace(owner), edited(style) {
    working.Normalize();
}

bool CQZ_MivoEditLineStyleDialog::CreateControls() {
    for (int i = 0; i < kEditedLengths; ++i) {
        CQZ_ControlEditBox& box = lengthBoxes[static_cast<std::size_t>(i)];
        box.AttachToDlgItem(res::IDC_LINE_STYLE_FIRST_LENGTH + static_cast<std::uint32_t>(i),
                            window, dialogNumber);
        box.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedInteger));
    }
    preview.AttachToDlgItem(res::IDC_LINE_STYLE_PREVIEW, window, dialogNumber);
    replaceButton.AttachToDlgItem(res::IDC_LINE_STYLE_REPLACE, window, dialogNumber);
    return true;
}

bool CQZ_MivoEditLineStyleDialog::InitControls() {
    if (edited != nullptr) {
        working.custom = edited->custom;
        working.count = edited->count;
        // All lengths are copied, not just the eight that have boxes, so Replace and Add carry the
        // rest through unchanged.
        for (int i = 0; i < kDashPatternMaxLengths; ++i) working.lengths[i] = edited->lengths[i];
    }
    for (int i = 0; i < kEditedLengths; ++i) {
        const double length = edited != nullptr ? edited->lengths[i] : 0.0;
        // The boxes hold whole numbers, so 2.7 is shown as 2. Infinity and NaN are shown as 0,
        // because converting them to int is undefined.
        lengthBoxes[static_cast<std::size_t>(i)].SetInt(
            std::isfinite(length) ? static_cast<int>(length) : 0, true);
    }
    replaceButton.Enable(edited != nullptr && edited->custom != 0);
    // The preview points at the working copy itself, so later edits need only a redraw.
    preview.pattern = &working;
    preview.Redraw();
    return true;
}

bool CQZ_MivoEditLineStyleDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    return true;
}

void CQZ_MivoEditLineStyleDialog::CommitBox(int index) {
    if (index < 0 || index >= kEditedLengths) return;
    int value = 0;
    if (!lengthBoxes[static_cast<std::size_t>(index)].GetInt(value)) value = 0;
    working.lengths[index] = value;
    working.Normalize();
    preview.Redraw();
}

void CQZ_MivoEditLineStyleDialog::ReadBack() {
    // Only the first eight lengths are overwritten; the count stays as the last CommitBox or the
    // opening left it.
    for (int i = 0; i < kEditedLengths; ++i) {
        int value = 0;
        if (!lengthBoxes[static_cast<std::size_t>(i)].GetInt(value)) value = 0;
        working.lengths[i] = value;
    }
}

void CQZ_MivoEditLineStyleDialog::Replace() {
    ReadBack();
    if (edited != nullptr) {
        edited->custom = working.custom;
        edited->count = working.count;
        for (int i = 0; i < kDashPatternMaxLengths; ++i) edited->lengths[i] = working.lengths[i];
    }
    EndModal(IDOK);
}

void CQZ_MivoEditLineStyleDialog::Add() {
    ReadBack();
    DASH_PATTERN style;
    style.count = working.count;
    for (int i = 0; i < kDashPatternMaxLengths; ++i) style.lengths[i] = working.lengths[i];
    // The mark makes this a user style, which is what enables Replace when the style is edited
    // later.
    style.custom = 1;
    CQZ_UserStrokeSet* set = ModelServices().userStrokeSet;
    DASH_PATTERN* added = set != nullptr ? set->Add(style) : nullptr;
    // Without a stroke set, or when it takes no style, the dialog stays open and the edited
    // pointer keeps its old value.
    if (added == nullptr) return;
    edited = added;
    // The style is there for this run; the user learns when it will not
    // be there after the next start.
    if (!set->Save())
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_LINE_STYLES_NOT_SAVED);
    EndModal(IDOK);
}

bool CQZ_MivoEditLineStyleDialog::OnControlNotify(WPARAM, LPARAM control) {
    // The sender is matched by window handle. The null test keeps a message without a sender from
    // matching a box that has no window.
    const HWND sender = reinterpret_cast<HWND>(control);
    for (int i = 0; i < kEditedLengths; ++i)
        if (sender != nullptr && sender == lengthBoxes[static_cast<std::size_t>(i)].window) {
            CommitBox(i);
            return true;
        }
    return false;
}

bool CQZ_MivoEditLineStyleDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const std::uint32_t id = commandId & 0xFFFF;
    if (id >= res::IDC_LINE_STYLE_FIRST_LENGTH &&
        id < res::IDC_LINE_STYLE_FIRST_LENGTH + kEditedLengths) {
        // The high word of wParam holds the notification code. Only a text change commits, and the
        // id gives the index: first id plus 2 is box 2. Other notifications from the boxes, such
        // as focus changes, count as handled and do nothing.
        if (HIWORD(message.wParam) == EN_CHANGE)
            CommitBox(static_cast<int>(id - res::IDC_LINE_STYLE_FIRST_LENGTH));
        return true;
    }
    switch (id) {
    case res::IDC_LINE_STYLE_REPLACE: Replace(); return true;
    case res::IDC_LINE_STYLE_ADD: Add(); return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}
