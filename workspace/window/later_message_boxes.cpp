// Message boxes of the main window put off until the input being handled is
// done: posted to the window, shown one after the other when the message
// comes, from whichever message loop takes it.
#include <utility>

#include "platform/winsys/message_queue.h"
#include "platform/winsys/win_messages.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_ui.h"

namespace {

// Posted to the main window when the first box is put off.
constexpr platform::UINT kShowLaterBoxesMessage = platform::WM_APP + 61;

}  // namespace

void CQZ_MivoWorkspaceUI::ShowMessageBoxLater(std::u16string caption, std::u16string text,
                                              std::uint32_t style) {
    laterMessageBoxes.push_back({std::move(caption), std::move(text), style});
    // One message for the boxes waiting; while they are being shown, the
    // loop that shows them takes the new one too.
    if (laterMessageBoxes.size() > 1 || showingLaterMessageBoxes) return;
    if (window == nullptr || !platform::PostMessageW(window, kShowLaterBoxesMessage, 0, 0))
        ShowLaterMessageBoxes();
}

void CQZ_MivoWorkspaceUI::ShowMessageBoxLaterById(std::uint32_t captionId, std::uint32_t textId,
                                                  std::uint32_t style) {
    CQZ_String caption, text;
    caption.LoadResource(captionId);
    text.LoadResource(textId);
    ShowMessageBoxLater(std::u16string(caption.view()), std::u16string(text.view()), style);
}

void CQZ_MivoWorkspaceUI::ShowLaterMessageBoxes() {
    if (showingLaterMessageBoxes) return;
    showingLaterMessageBoxes = true;
    while (!laterMessageBoxes.empty()) {
        const LATER_MESSAGE_BOX box = std::move(laterMessageBoxes.front());
        laterMessageBoxes.erase(laterMessageBoxes.begin());
        ShowMessageText(InitMessageBox(new MESSAGE_BOX, window, box.style, nullptr, nullptr),
                        box.caption.c_str(), box.text.c_str());
    }
    showingLaterMessageBoxes = false;
}

bool CQZ_MivoWorkspaceUI::PreTranslateMessage(DIALOG_MESSAGE& message) {
    if (message.message == kShowLaterBoxesMessage) {
        ShowLaterMessageBoxes();
        return true;
    }
    return CQZ_Dialog::PreTranslateMessage(message);
}
