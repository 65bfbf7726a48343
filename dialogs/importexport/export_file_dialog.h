#pragma once
// CQZ_MivoExportDialog: the save dialog of the Export command, one row per
// export format (EXPORT_TYPE order); picking another row changes the file
// name's extension to the row's.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/file_dialog/file_dialog.h"

class CQZ_MivoWorkspaceUI;

// The name with its extension (the text after the last ".") replaced by
// `extension`, or ".extension" added when it has no ".".
std::u16string ReplaceNameExtension(const std::u16string& name, const std::u16string& extension);

class CQZ_MivoExportDialog : public CQZ_FileSaveDialog {
public:
    explicit CQZ_MivoExportDialog(CQZ_MivoWorkspaceUI* workspace);

    // Completes the request ("Untitled.svg", the format rows) and shows it.
    bool Show(std::unique_ptr<FILE_DIALOG_REQUEST> request, platform::HWND owner,
              EVENT_HANDLER* handler) override;
    // The row's extension on the name; remembers the row.
    std::u16string NameForFilter(std::size_t filterIndex, const std::u16string& name) override;

    CQZ_MivoWorkspaceUI* workspace;
    std::int32_t lastRow = 0;
};
