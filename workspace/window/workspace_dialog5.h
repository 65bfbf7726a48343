#pragma once
// CQZ_MivoWorkspaceDialog5: the main window the program makes: its
// initialisation sequence, the attachment of its controls and the files the
// command line names.
#include "workspace/startup/startup_callbacks.h"
#include "workspace/window/workspace_dialog.h"

class CQZ_MivoWorkspaceDialog5 : public CQZ_MivoWorkspaceDialog {
public:
    bool OnInitDialog() override;
    bool CreateControls() override;
    // Opens what the command line named; an empty document otherwise, so
    // that the mat shows a page. SVG files wait for the importers.
    void OpenStartupFiles(const STARTUP_OPEN_REQUEST& request);

private:
    // The first, empty project: one empty page, named "Untitled-N".
    void OpenEmptyProject();
};
