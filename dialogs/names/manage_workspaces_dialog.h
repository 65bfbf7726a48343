#pragma once
// Manage Workspaces: the saved workspaces by name, renamed through the
// Rename Workspace prompt or deleted after a question. Every change acts on
// the saved list at once; OK and Cancel only close the dialog.
#include <cstdint>

#include "ui/controls/button.h"
#include "ui/controls/control_list_view.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
struct WORKSPACE_LAYOUT;

class CQZ_MivoManageWorkspaceDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoManageWorkspaceDialog(CQZ_MivoWorkspaceUI* owner) : workspace(owner) {}

    // Fills the list from the saved workspaces.
    void UpdateControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;

    // Rename and Delete follow whether a saved workspace is selected.
    void UpdateButtons();
    void RenameSelected();
    void DeleteSelected();
    // The record of the first selected row; null for none.
    WORKSPACE_LAYOUT* SelectedRecord(int& row);

    CQZ_ControlListView list;
    CQZ_ControlButton renameButton;
    CQZ_ControlButton deleteButton;
    CQZ_MivoWorkspaceUI* workspace;  // not owned
};
