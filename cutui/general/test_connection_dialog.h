#pragma once
// CQZ_MivoTestConnectionDialog: asks before the connection test moves the
// rollers or the blade; ends with IDOK or IDCANCEL.
#include "ui/dialogs/dialog.h"

class CQZ_MivoTestConnectionDialog : public CQZ_Dialog {
public:
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
};
