#pragma once
// CQZ_MivoFontSizeDialog: Text > Size > "Other...": asks for the size of
// text (inches, 1.0 to start with); OK makes it the size of new text.
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoFontSizeDialog : public CQZ_Dialog {
public:
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;
    // False, and the dialog stays, unless a size above 0 was typed.
    bool ApplyControls() override;

    CQZ_ControlEditBoxMeasure sizeBox;
    double size = 1.0;
};

// The dialog's log number.
constexpr std::uint32_t kFontSizeDialogNumber = 2122;
