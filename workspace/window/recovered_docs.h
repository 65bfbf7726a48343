#pragma once
// The recovered projects dialog: the projects recovered after a crash, as
// cells; open one, remove them all from disk, or cancel.
#include "ui/controls/button.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/control_scroll_bar.h"
#include "workspace/window/project_info_page.h"
#include "workspace/window/project_thumbs.h"

class CQZ_MivoRecoveredDocsUI;
class CQZ_MivoWorkspaceUI;

// The project files of the recovery folder, oldest name first: found by the
// control itself once it is attached.
class CQZ_MivoControlRecoveredDocsThumbs : public CQZ_ProjectThumbs {
public:
    explicit CQZ_MivoControlRecoveredDocsThumbs(CQZ_MivoRecoveredDocsUI* dialog);
    // Lists the folder's project files (sub-folders and other files stay out)
    // with their previews.
    void FindRecoveredFiles(const CQZ_FilePath& folder);

    CQZ_MivoRecoveredDocsUI* dialog = nullptr;

protected:
    // The files of the program's recovery folder.
    void OnAttached() override;
};

class CQZ_MivoRecoveredDocsUI : public CQZ_ProjectInfoPage {
public:
    explicit CQZ_MivoRecoveredDocsUI(CQZ_MivoWorkspaceUI* owner);
    ~CQZ_MivoRecoveredDocsUI() override;

    bool CreateControls() override;
    bool InitControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnVScroll(platform::WPARAM wParam, platform::HWND control) override;

    virtual bool IsRecoveryDialog() { return true; }
    // Ends the dialog with the selected project chosen (RunRecoveredProjects-
    // Dialog opens it once the dialog has closed); nothing without a valid
    // selection.
    void OpenSelected();
    // Deletes every listed file (a folder is removed), empties the list and
    // ends the dialog. Files that cannot be deleted are skipped.
    void RemoveAll();

    CQZ_ControlScrollBar scrollBar;
    CQZ_MivoControlRecoveredDocsThumbs thumbs;
    CQZ_ControlButton removeAllButton;
    CQZ_FilePath chosenFile;
    platform::RECT initialClient{};
    CONTROL_LAYOUT layout;
    CQZ_MivoWorkspaceUI* workspace = nullptr;
};

// Whether the folder holds a project file the dialog would list.
bool HasRecoveredProjects(const CQZ_FilePath& folder);

// Runs the dialog modally over the main window (template 970); with no
// recovered project, a box says so instead.
void RunRecoveredProjectsDialog(CQZ_MivoWorkspaceUI* workspace);
