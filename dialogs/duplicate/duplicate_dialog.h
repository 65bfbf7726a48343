#pragma once
// CQZ_MivoDuplicateDialog: Object > "Duplicate...": the selection laid out
// again as a grid of columns and rows with gaps between the copies' boxes.
#include "dialogs/duplicate/copies_dialog.h"
#include "editing/copy/duplicate.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/measure_box.h"

class CQZ_MivoDuplicateDialog : public CQZ_MivoCopiesDialog {
public:
    CQZ_MivoDuplicateDialog(CQZ_MivoWorkspaceUI* workspace, PAGE_DATA* page);

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool ReadControls(bool rewrite) override;
    bool MakeCopies(const std::vector<CQZ_MivoObject*>& sources,
                    std::vector<CQZ_MivoObject*>& copies) override;

    DUPLICATE_SETTINGS settings;
    CQZ_ControlEditBox columnsBox, rowsBox;
    CQZ_ControlEditBoxMeasure horizontalBox, verticalBox;
};
