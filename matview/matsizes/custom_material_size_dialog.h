#pragma once
// CQZ_MivoCustomMaterialSizeDialog: "Custom Material Size": the width and
// height of the material in inches, each from 2 to 40. It reads the
// caller's sizes (thousandths of an inch) when it opens and writes them
// back on OK.
#include <cstdint>

#include "ui/controls/edit_box.h"
#include "ui/dialogs/dialog.h"

// The dialog's log number.
inline constexpr std::uint32_t kCustomMaterialSizeDialogNumber = 2152;

class CQZ_MivoCustomMaterialSizeDialog : public CQZ_Dialog {
public:
    CQZ_MivoCustomMaterialSizeDialog(std::int32_t* width, std::int32_t* height);

    // Runs the dialog modally over the owner; IDOK when the sizes were
    // written.
    static platform::INT_PTR Run(platform::HWND owner, std::int32_t& width, std::int32_t& height);

    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;
    // Both numbers within 2 to 40 inches become the sizes (thousandths,
    // truncated); otherwise false and the dialog stays open.
    bool ApplyControls() override;

    CQZ_ControlEditBox widthBox, heightBox;
    std::int32_t* width;
    std::int32_t* height;
};
