#pragma once
// CQZ_MivoShortcutWarningDialog: tells the user, before a shortcut folder is
// added to the library, that deleting its files deletes the originals;
// "Do not show again" turns the warning off for good (`shortcut_warn`).
#include <cstdint>

#include "ui/controls/button.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoShortcutWarningDialog : public CQZ_Dialog {
public:
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;

    CQZ_ControlCheckBox quietBox;
};

// Shows the warning over `owner` while `shortcut_warn` is set.
void RunShortcutWarningDialog(platform::HWND owner);
