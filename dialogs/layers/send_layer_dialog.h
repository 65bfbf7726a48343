#pragma once
// CQZ_MivoSendLayerDialog: Layer > Send Layer To Page: the selected objects
// of the current page go to another page of the document as one undo step
// "Send layer to page". The copy variant's check box stays hidden.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/controls/control_drop_list.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
struct PAGE_DATA;

class CQZ_MivoSendLayerDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoSendLayerDialog(CQZ_MivoWorkspaceUI* workspace);
    ~CQZ_MivoSendLayerDialog() override;

    bool CreateControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // The selection to the chosen page; nothing without one or without
    // selected objects.
    void SendToPage();

    CQZ_MivoWorkspaceUI* workspace;
    std::unique_ptr<CQZ_UndoAction_Mivo> action;
    std::vector<PAGE_DATA*> destinations;  // in list order
    CQZ_ControlDropList pageList;
};
