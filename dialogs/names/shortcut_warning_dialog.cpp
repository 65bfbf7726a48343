// The shortcut warning.
#include "dialogs/names/shortcut_warning_dialog.h"

#include "foundation/prefs/preferences.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"

using namespace platform;

// The box asks the opposite of what the preference stores: ticked gives false, and any other state
// gives true. This only sets the value in the global preferences and makes no save call itself.
bool CQZ_MivoShortcutWarningDialog::ApplyControls() {
    CQZ_Preferences::Global().shortcut_warn =
        IsDlgButtonChecked(window, static_cast<int>(res::IDC_SHORTCUT_WARNING_QUIET)) !=
        BST_CHECKED;
    return true;
}

bool CQZ_MivoShortcutWarningDialog::OnInitDialog() {
    quietBox.AttachToDlgItem(res::IDC_SHORTCUT_WARNING_QUIET, window, dialogNumber);
    // Unticked matches the preference at this point, since RunShortcutWarningDialog opens the
    // dialog only while the warning is on.
    CheckDlgButton(window, static_cast<int>(res::IDC_SHORTCUT_WARNING_QUIET), BST_UNCHECKED);
    return true;
}

bool CQZ_MivoShortcutWarningDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        ApplyControls();
        EndModal(IDOK);
        return true;
    // Escape or the close box: the warning was seen, the choice is not taken.
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

// Returns nothing, so a caller cannot tell OK from Cancel, or either from a warning that was not
// shown.
void RunShortcutWarningDialog(HWND owner) {
    if (!CQZ_Preferences::Global().shortcut_warn) return;
    CQZ_MivoShortcutWarningDialog dialog;
    dialog.DoModal(MAKEINTRESOURCEW(res::IDD_SHORTCUT_WARNING), owner, 2238, nullptr);
}
