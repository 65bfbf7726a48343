/*
 * Ends the modal dialog with the pressed button's id and leaves other commands unhandled.
 */
#include "cutui/general/test_connection_dialog.h"

#include "platform/winsys/dialog.h"

bool CQZ_MivoTestConnectionDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    if (commandId != platform::IDOK && commandId != platform::IDCANCEL) return false;
    EndModal(commandId);
    return true;
}
