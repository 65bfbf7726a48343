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
    // Opens or imports what the command line named; an empty document
    // otherwise, so that the mat shows a page.
    void OpenStartupFiles(const STARTUP_OPEN_REQUEST& request);
};
