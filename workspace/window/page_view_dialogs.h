#pragma once
// CQZ_PageViewDialogs: the dialogs of the page and view commands that the
// editing and document dialogs bring: the page properties dialog, the
// guidelines dialog and the Preview Options window. The main window holds
// one once it is installed; until then these commands open no dialog.
#include <memory>

class CQZ_Dialog;
class CQZ_MivoWorkspaceUI;
struct PAGE_DATA;

class CQZ_PageViewDialogs {
public:
    virtual ~CQZ_PageViewDialogs() = default;
    // The page properties dialog of the page; with no page it makes a new
    // page when the user confirms it.
    virtual std::unique_ptr<CQZ_Dialog> MakePageDialog(CQZ_MivoWorkspaceUI& workspace,
                                                       PAGE_DATA* page) = 0;
    // The guidelines dialog of the page (null without a document).
    virtual std::unique_ptr<CQZ_Dialog> MakeGuidelinesDialog(CQZ_MivoWorkspaceUI& workspace,
                                                             PAGE_DATA* page) = 0;
    // The modeless Preview Options window; its "Done" stores its position
    // and calls LeavePreviewMode with false.
    virtual std::unique_ptr<CQZ_Dialog> MakePreviewOptionsDialog(
        CQZ_MivoWorkspaceUI& workspace) = 0;
};
