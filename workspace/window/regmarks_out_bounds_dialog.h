#pragma once
// CQZ_MivoRegMarksOutBoundsDialog: "Can't Print Registration Marks", shown
// before a print whose registration marks leave the printable area of the
// paper, and on its second template "No Registration Marks", shown before a
// print that asked for marks on a page without cut lines for them to frame.
// "Print" ends it with IDOK (the page prints anyway, without the marks that
// cannot be printed), "Cancel" with IDCANCEL (nothing prints).
#include <cstdint>

#include "ui/dialogs/dialog.h"

class CQZ_MivoRegMarksOutBoundsDialog : public CQZ_Dialog {
public:
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;
};

// The dialog's log number.
inline constexpr std::uint32_t kRegMarksOutBoundsDialogNumber = 2940;
