#include "cutui/settings/cutter_not_found_dialog.h"

#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"

using namespace platform;

INT_PTR CQZ_MivoCutterNotFoundDialog::RunModal(std::uint32_t templateId, HWND owner) {
    return DoModal(MAKEINTRESOURCEW(templateId), owner, templateId, nullptr);
}

bool CQZ_MivoCutterNotFoundDialog::OnInitDialog() {
    // Every model kind gets the same connection message (the one kind with
    // an entry of its own has no connection text there).
    // (Item 1440 in both templates.)
    message.AttachToDlgItem(res::IDC_CUTTER_NOT_FOUND_MESSAGE, window, dialogNumber);
    message.SetTextFromResource(res::IDS_CUTTER_NOT_FOUND);
    return true;
}

bool CQZ_MivoCutterNotFoundDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    if (commandId != IDOK && commandId != IDCANCEL) return false;
    EndModal(IDOK);
    return true;
}

bool CQZ_MivoCutterNotFoundDialog::OnClose() {
    EndModal(IDOK);
    return true;
}
