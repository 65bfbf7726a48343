#pragma once
// The welcome page shown while no project is open (new and open buttons, the
// recovered projects, the recent projects with "Clear Recent", a picture) and
// the overlay under it that shows the frozen picture of the main window.
#include <memory>
#include <string>

#include "ui/controls/button.h"
#include "ui/controls/control_image.h"
#include "ui/dialogs/dialog.h"
#include "workspace/window/project_info_page.h"
#include "workspace/window/project_thumbs.h"

class CQZ_MivoWorkspaceUI;
class CQZ_MivoWelcomeUI;

// The recent projects of the preferences' list, the newest first.
class CQZ_MivoControlWelcomeRecentThumbs : public CQZ_ProjectThumbs {
public:
    explicit CQZ_MivoControlWelcomeRecentThumbs(CQZ_MivoWelcomeUI* page);
    // The cells again from the recent list (missing files leave it).
    void Rebuild();
    // A local project opens at once; one on a cloud drive is fetched by the
    // drive's service (an error box when that fails), or remembered while
    // the service connects first.
    void OpenEntry(const CQZ_FilePath& entry);

    CQZ_MivoWelcomeUI* page = nullptr;
    // The cloud entry waiting for its service to connect.
    std::unique_ptr<CQZ_FilePath> waitingEntry;
};

class CQZ_MivoWelcomeUI : public CQZ_ProjectInfoPage {
public:
    explicit CQZ_MivoWelcomeUI(CQZ_MivoWorkspaceUI* owner);

    bool CreateControls() override;
    bool InitControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;

    virtual bool IsWelcomePage() { return true; }
    // Opens a project through the main window (flags 0); whether it opened.
    virtual bool OpenProject(const CQZ_FilePath& path, std::int32_t options);
    // Runs the recovered projects dialog modally over the main window.
    void ShowRecoveredProjects();
    // The picture 468 (the language module's first), fitted into its control.
    bool LoadPicture();

    CQZ_MivoControlWelcomeRecentThumbs recentThumbs;
    CQZ_ControlImage picture;
    CQZ_ControlButton newProjectButton, openProjectButton, recoveredButton;
    CQZ_MivoWorkspaceUI* workspace = nullptr;
};

class CQZ_MivoTransparentBgUI : public CQZ_Dialog {
public:
    explicit CQZ_MivoTransparentBgUI(CQZ_MivoWorkspaceUI* owner);
    ~CQZ_MivoTransparentBgUI() override;

    bool OnInitDialog() override;
    bool OnSize(int width, int height) override;

    CQZ_ControlImage image;
    CQZ_MivoWorkspaceUI* workspace = nullptr;
};
