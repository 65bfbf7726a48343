#pragma once
// CQZ_MivoBatchFcmDialog: "FCM Batch Convert": every SVG or SVGZ file, folder
// or design-seller archive dropped on the window is converted at once into
// the chosen output folder, with a progress bar and a status line. An
// archive is unpacked into a private folder of its own for that drop and
// removed afterwards.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
struct ZIP_ENTRY_LIST;

// The archive is one of the recognised seller's: its name or the first
// folder of one of its entries contains "svgcuts" (any case).
bool IsSellerDesignArchive(const std::u16string& archiveName, const ZIP_ENTRY_LIST& entries);

class CQZ_MivoBatchFcmDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoBatchFcmDialog(CQZ_MivoWorkspaceUI* workspace);
    ~CQZ_MivoBatchFcmDialog() override;

    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;
    void OnDropFile(const CQZ_FilePath& path, int x, int y) override;
    // True when the output folder exists, else after the user chose one.
    virtual bool EnsureOutputFolder();

    // The folder chooser; an existing folder becomes the output folder.
    void ChooseOutputFolder();
    // Adds a file (SVG, SVGZ or a seller archive) or a walked folder entry.
    void AddEntry(const CQZ_FilePath& entry, bool recurse);
    void AddFolder(const CQZ_FilePath& folder, bool recurse);
    void Convert();
    void Done();

    // The remembered switches of this run.
    static bool& IncludeSubfolders();
    static bool& PreserveFolders();

    CQZ_MivoWorkspaceUI* workspace;
    CQZ_FilePath outputFolder;
    std::vector<CQZ_FilePath> files;
    CQZ_FilePath baseFolder;
    // Folders unpacked for the current drop, removed after its conversion.
    std::vector<std::string> unpackedFolders;
    int converted = 0;
};
