#pragma once
// The two prompts that name a saved workspace: Save Workspace names the
// main window's present arrangement (a new record the main window fills on
// OK), Rename Workspace renames a record of the saved list. Names are
// compared with the saved ones without regard to case.
#include <cstdint>

#include "ui/controls/edit_box.h"
#include "ui/dialogs/dialog.h"

struct WORKSPACE_LAYOUT;

class CQZ_MivoSaveWorkspaceDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoSaveWorkspaceDialog(WORKSPACE_LAYOUT* layout) : layout(layout) {}

    void UpdateControls() override;
    // Takes the name; an empty one is refused, one in use is replaced only
    // when the user agrees. Ends the dialog itself when the name is taken.
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;

    CQZ_ControlEditBox nameBox;
    WORKSPACE_LAYOUT* layout;  // not owned
};

class CQZ_MivoRenameWorkspaceDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoRenameWorkspaceDialog(WORKSPACE_LAYOUT* layout) : layout(layout) {}

    void UpdateControls() override;
    // Refuses an empty name and every name in use, the record's own too.
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;

    CQZ_ControlEditBox nameBox;
    WORKSPACE_LAYOUT* layout;  // not owned; a record of the saved list
};
