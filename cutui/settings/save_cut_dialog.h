#pragma once
// CQZ_MivoCutterSaveCutDialog: "Save to USB Drive", for the cutters that read
// their jobs from a removable drive. The user confirms or chooses a folder
// (the first removable drive is proposed), types a file name and chooses
// whether registration marks are added; Save hands the path and the choice
// to the device, which then writes the cut to that file.
#include <string>

#include "cutui/settings/removable_drives.h"
#include "foundation/files/file_path.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoDevice;

class CQZ_MivoCutterSaveCutDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoCutterSaveCutDialog(CQZ_MivoDevice* device);

    platform::INT_PTR RunModal(platform::HWND owner);

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;

    virtual void EndDialogWith(platform::INT_PTR code);
    void OnChoose();
    // The folder joined with the name, one separator between them.
    static std::u16string BuildFilePath(const std::u16string& folder, const std::u16string& name);
    // A name that is empty, ".", ".." or holds a separator is refused.
    static bool IsValidName(const std::u16string& name);

    CQZ_ControlButton chooseButton;
    CQZ_ControlStaticText locationText;
    CQZ_ControlEditBox nameBox;
    CQZ_ControlCheckBox regMarksBox;
    CQZ_FilePath folder;
    std::u16string name;
    CQZ_MivoDevice* device = nullptr;
    // Where the removable drives are looked for (tests give their own).
    REMOVABLE_DRIVE_SOURCES driveSources;
};

// The folder last shown, for the program's run.
CQZ_FilePath& RememberedSaveCutFolder();
