// The general Rename dialog.
#include "dialogs/names/rename_dialog.h"

#include <string>

#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// The box's text, cut to the longest name the prompts take.
CQZ_String BoxText(CQZ_ControlEditBox& box) {
    // Cuts a copy rather than the box itself: 600 typed characters come back as the first 512, and
    // the box still shows all 600.
    CQZ_String typed;
    box.GetTextFull(typed);
    std::u16string text(typed.view());
    if (text.size() > kLongestRenameText) text.resize(kLongestRenameText);
    CQZ_String out;
    out.Assign(std::u16string_view(text));
    return out;
}

}  // namespace

void CQZ_MivoRenameDialog::UpdateControls() {
    if (request == nullptr) return;
    // An id of 0 leaves the prompt text from the dialog template in place.
    if (request->promptId != 0) prompt.SetTextFromResource(request->promptId);
    nameBox.SetText(request->text.c_str() != nullptr ? request->text.c_str() : u"", true);
}

// Asks the validator before writing to the request, so a refused name leaves request->text as it
// was. The validator receives the text already cut to length, exactly as it would be stored.
// Without a request there is nothing to store and OK simply closes.
bool CQZ_MivoRenameDialog::ApplyControls() {
    if (request == nullptr) return true;
    const CQZ_String text = BoxText(nameBox);
    if (request->validator != nullptr &&
        !request->validator(text, request->mode, window, request->userData))
        return false;
    request->text = text;
    return true;
}

bool CQZ_MivoRenameDialog::OnInitDialog() {
    if (request != nullptr && request->captionId != 0) SetTitleFromResource(request->captionId);
    prompt.AttachToDlgItem(res::IDC_RENAME_PROMPT, window, dialogNumber);
    nameBox.AttachToDlgItem(res::IDC_RENAME_TEXT, window, dialogNumber);
    // Must follow the two attach calls, because it writes into both controls.
    UpdateControls();
    return true;
}

bool CQZ_MivoRenameDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (ApplyControls()) EndModal(IDOK);
        return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

// The request is changed only by an accepted OK; after Cancel it still holds the text it came
// with.
bool RunRenameDialog(RENAME_REQUEST& request, HWND owner) {
    CQZ_MivoRenameDialog dialog(&request);
    return dialog.DoModal(MAKEINTRESOURCEW(res::IDD_RENAME), owner, 2162, nullptr) == IDOK;
}
