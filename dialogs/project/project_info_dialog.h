#pragma once
// CQZ_MivoProjectInfoDialog: "Project Info": the notes a project carries
// (title, author, e-mail, website, notes; saved with the project) on the
// first tab, and on the others which fill colours, fonts and rhinestones the
// project uses, per page or for all pages. Only the notes change the
// project, and only on OK; the counts are read once and cached while the
// dialog is open.
#include <memory>

#include "ui/controls/control_tab.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
class CQZ_MivoProjectInfoPane_Notes;
class CQZ_MivoProjectInfoPane_Colors;
class CQZ_MivoProjectInfoPane_Fonts;
class CQZ_MivoProjectInfoPane_Rhinestones;
struct PROJECT_DOCUMENT;

class CQZ_MivoProjectInfoDialog : public CQZ_Dialog {
public:
    CQZ_MivoProjectInfoDialog(CQZ_MivoWorkspaceUI* workspace, PROJECT_DOCUMENT* project);
    ~CQZ_MivoProjectInfoDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    // The pages in tab order; the first false stops.
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // A tab change shows the tab's page.
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    // The side bar's document group is refreshed on OK, then the run ends.
    virtual void Finish(platform::INT_PTR result);
    // Notes, Colors, Fonts and Rhinestones embedded as the tabs' pages.
    virtual void CreatePages();

    CQZ_ControlTab tabs;
    std::unique_ptr<CQZ_MivoProjectInfoPane_Notes> notesPane;
    std::unique_ptr<CQZ_MivoProjectInfoPane_Colors> colorsPane;
    std::unique_ptr<CQZ_MivoProjectInfoPane_Fonts> fontsPane;
    std::unique_ptr<CQZ_MivoProjectInfoPane_Rhinestones> rhinestonesPane;
    PROJECT_DOCUMENT* project;  // not owned
    CQZ_MivoWorkspaceUI* workspace;
};
