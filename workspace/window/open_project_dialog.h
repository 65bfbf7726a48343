#pragma once
// CQZ_MivoOpenMeskDialog: File > Open Project's chooser, with a panel that
// shows the picture stored inside the project file the user points at
// while "Preview" is checked (off at the start of a run of the program, and
// apart from the Import chooser's box). Files without a readable picture
// leave the panel grey. With the preference `disable_open_preview` the
// chooser has no panel.
#include <cairo.h>

#include <string>

#include "ui/file_dialog/file_dialog.h"

class CQZ_MivoWorkspaceUI;

class CQZ_MivoOpenMeskDialog : public CQZ_FileOpenDialog {
public:
    explicit CQZ_MivoOpenMeskDialog(CQZ_MivoWorkspaceUI* owner);

    void PrepareChooser(platform::FILE_CHOOSER_REQUEST& chooser) override;
    // The stored picture stretched to exactly the surface's rectangle; true
    // always (also without a path).
    bool DrawPreview(const CQZ_FilePath* file, DRAW_SURFACE* surface) override;
    // The panel's picture of the file: fitted on grey; grey only while
    // "Preview" is off.
    bool PreviewPath(const std::u16string& file, cairo_surface_t* target);

    CQZ_MivoWorkspaceUI* workspace;
};

// The rows of the Open Project chooser: the projects, without "All Files".
std::unique_ptr<FILE_DIALOG_REQUEST> OpenProjectRequest();

// The state of the "Preview" box for the program run.
bool& OpenPreviewOn();
