#pragma once
// The library's two name dialogs. CQZ_MivoSvgAddFolderDialog makes a new
// folder inside a library folder (mode 0) or renames the folder (mode 1);
// CQZ_MivoSvgRenameFileDialog renames a library file. Both work on the
// file system directly and keep themselves open with an error box when a
// name cannot be used. A name is taken as typed (no extension added), but
// never one that would reach outside the entry's folder.
#include <cstdint>
#include <string>

#include "dialogs/library_names/library_name_entry.h"
#include "ui/controls/edit_box.h"
#include "ui/dialogs/dialog.h"

enum : std::int32_t { LIBRARY_FOLDER_ADD = 0, LIBRARY_FOLDER_RENAME = 1 };

// The longest name the boxes hand over.
inline constexpr std::size_t kLongestLibraryName = 254;

// Whether a typed name stays a single name inside its folder: no path
// separator, not "." and no "..", no control character.
bool IsPlainLibraryName(std::u16string_view name);

class CQZ_MivoSvgAddFolderDialog : public CQZ_Dialog {
public:
    CQZ_MivoSvgAddFolderDialog(CQZ_LibraryNameEntry* folder, std::int32_t mode)
        : entry(folder), mode(mode) {}

    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;

    CQZ_LibraryNameEntry* entry;  // not owned
    std::int32_t mode;
    // The new folder after IDOK in add mode; empty until then.
    CQZ_FilePath resultPath;
    CQZ_ControlEditBox nameBox;
    // The system's error of a failed folder creation.
    int lastError = 0;
};

class CQZ_MivoSvgRenameFileDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoSvgRenameFileDialog(CQZ_LibraryNameEntry* file) : entry(file) {}

    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;

    CQZ_LibraryNameEntry* entry;  // not owned
    CQZ_ControlEditBox nameBox;
};

// Runs the dialogs as the library windows do; IDOK or IDCANCEL.
platform::INT_PTR RunAddFolderDialog(CQZ_LibraryNameEntry& folder, std::int32_t mode,
                                     platform::HWND parent, CQZ_FilePath* resultPath);
platform::INT_PTR RunRenameFileDialog(CQZ_LibraryNameEntry& file);
