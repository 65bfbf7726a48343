#pragma once
// The main window's open choosers whose panel shows the pointed-at file as
// the window previews it (DrawFilePreview): the Import chooser and the
// project chooser.
#include "ui/file_dialog/file_dialog.h"

class CQZ_MivoWorkspaceUI;

class CQZ_MivoImportDialog : public CQZ_FileOpenDialog {
public:
    explicit CQZ_MivoImportDialog(CQZ_MivoWorkspaceUI& owner);
    bool DrawPreview(const CQZ_FilePath* file, DRAW_SURFACE* surface) override;

private:
    CQZ_MivoWorkspaceUI& workspace;
};

class CQZ_MivoOpenMeskDialog : public CQZ_MivoImportDialog {
public:
    using CQZ_MivoImportDialog::CQZ_MivoImportDialog;
};
