#pragma once
// CQZ_MivoMyLibraryAddFolderDialog: adds a folder under a library folder.
// The user types the name of a new folder, which is made inside the parent,
// or ticks the shortcut box, chooses any folder of the computer and gets a
// shortcut (a symbolic link named as typed) to it inside the parent. Every
// failure shows an error box and keeps the dialog open; on OK the caller
// reads the result path and whether it is a shortcut.
#include <cstdint>
#include <string>

#include "foundation/files/file_path.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoFileEntry;

// The longest folder name the box hands over.
constexpr std::size_t kLongestFolderName = 254;

// Whether a typed name can name one folder inside the parent: not ".", not
// "..", without '/' and without control characters.
bool IsPlainFolderName(const std::u16string& name);

class CQZ_MivoMyLibraryAddFolderDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoMyLibraryAddFolderDialog(CQZ_MivoFileEntry* parentFolder)
        : parentFolder(parentFolder) {}

    bool OnInitDialog() override;
    // Empties the name box and disables "Choose Folder...".
    void UpdateControls() override;
    // Checks the input and makes the folder or the shortcut; false (after an
    // error box) when nothing was made.
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;

    // Runs the dialog modally over `owner`; IDOK or IDCANCEL.
    platform::INT_PTR Run(platform::HWND owner);

    CQZ_MivoFileEntry* parentFolder;  // not owned
    CQZ_FilePath resultPath;          // the new folder or shortcut, after OK
    CQZ_FilePath targetPath;          // the folder a shortcut points at
    bool shortcut = false;

    CQZ_ControlEditBox nameBox;
    CQZ_ControlCheckBox shortcutBox;
    CQZ_ControlButton chooseButton;
    CQZ_ControlStaticText targetText;

private:
    void ChooseTarget();
    bool ShortcutTicked();
    void ShowError(std::uint32_t textId);
};
