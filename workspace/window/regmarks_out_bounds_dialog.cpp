/*
 * Ends the dialog with IDOK on the OK command and with IDCANCEL on cancel or on closing the
 * window, so closing it prints nothing.
 */
#include "workspace/window/regmarks_out_bounds_dialog.h"

#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"

using namespace platform;

bool CQZ_MivoRegMarksOutBoundsDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case IDOK: EndModal(IDOK); return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return false;
    }
}

bool CQZ_MivoRegMarksOutBoundsDialog::OnClose() {
    EndModal(IDCANCEL);
    return true;
}
