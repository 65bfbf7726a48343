#pragma once
// CQZ_MivoFontSizeDialog: Text > Size > "Other...": the size of text in the
// document's unit; OK makes it the current text size (new text and, through
// the workspace, the selected texts).
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;

class CQZ_MivoFontSizeDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoFontSizeDialog(CQZ_MivoWorkspaceUI* owner = nullptr);

    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    // False, and the dialog stays, unless a size above 0 was typed.
    bool ApplyControls() override;
    // The factor and unit text of the document unit (0 in, 1 mm, 2 cm).
    virtual void SetUnits(std::int32_t documentUnit);

    CQZ_ControlEditBoxMeasure sizeBox;
    double unitFactor = 1.0;
    CQZ_MivoWorkspaceUI* workspace;
};

// The dialog's log number.
constexpr std::uint32_t kFontSizeDialogNumber = 2122;
