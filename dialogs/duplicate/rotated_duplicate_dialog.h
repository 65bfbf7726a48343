#pragma once
// CQZ_MivoRotatedDuplicateDialog: Object > "Duplicate Rotated...": a ring
// of copies, each turned a step further about a pivot taken from the
// selection's bounds and moved by two offsets.
#include "dialogs/duplicate/copies_dialog.h"
#include "editing/copy/duplicate.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/measure_box.h"

class CQZ_MivoRotatedDuplicateDialog : public CQZ_MivoCopiesDialog {
public:
    CQZ_MivoRotatedDuplicateDialog(CQZ_MivoWorkspaceUI* workspace, PAGE_DATA* page);

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool ReadControls(bool rewrite) override;
    bool MakeCopies(const std::vector<CQZ_MivoObject*>& sources,
                    std::vector<CQZ_MivoObject*>& copies) override;
    // The offset boxes' unit, arrow range and step.
    void SetUnits(std::int32_t unit);

    ROTATED_DUPLICATE_SETTINGS settings;
    CQZ_ControlEditBox copiesBox, angleBox;
    CQZ_ControlDropList directionList, modeList;
    CQZ_ControlEditBoxMeasure horizontalBox, verticalBox;
};
