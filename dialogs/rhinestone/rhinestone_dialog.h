#pragma once
// CQZ_MivoRhinestoneDialog: Effects > "Rhinestones". Turns the selected
// objects into rhinestone designs: the user picks a stone size from the
// standard size table or types it, sets the spacing, fill and the spacing
// adjustment, and picks the stone shape. Preview applies the settings to
// the objects themselves and shows the stone count; OK keeps them as one
// undo step "Rhinestones"; Cancel replays the appearance the objects had
// when the dialog opened. Sizes and spacings are millimetres throughout.
#include <cstdint>
#include <memory>
#include <vector>

#include "appcontrols/rhinestone/rhinestone_stones.h"
#include "dialogs/rhinestone/stone_sizes.h"
#include "foundation/prefs/rhinestone_settings.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_list_view.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
class SELECTION_SET;

class CQZ_MivoRhinestoneDialog : public CQZ_Dialog {
public:
    CQZ_MivoRhinestoneDialog(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoRhinestoneDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    // The selection's common settings (or the defaults) shown again.
    void UpdateControls() override;
    bool OnInitDialog() override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;

    // The selected row of the size list, -1 for none.
    virtual int GetSelectedSizeRow();
    virtual void SelectSizeRow(int index);
    // Typing alone changes nothing: the boxes are read on Preview and OK.
    virtual void OnStoneSizeEdited() {}
    virtual void OnSpacingEdited() {}
    virtual CQZ_MivoControlRhinestoneStones* GetStonePicker() { return &stonePicker; }
    // A click on the size list: the row's diameter goes into the size box.
    virtual void OnSizeRowChosen();
    virtual int FindSizeRow(double diameter) { return FindStoneSizeRow(diameter); }
    // Applies the boxes to the objects; true in every case.
    virtual bool Apply();
    // Applies the boxes and shows the stone count.
    virtual void Preview();
    // The number in the size or spacing box; false when it holds none.
    virtual bool GetStoneSize(double& value);
    virtual bool GetStoneSpacing(double& value);
    // 0 inches, 2 centimetres, any other kind millimetres.
    virtual void SetUnits(std::int32_t kind);
    virtual void OnAdjustSpacingToggled();

    // OK hands the step over; anything else replays the objects' appearance.
    void Finish(std::int32_t result);
    // Shows the settings; null shows the defaults.
    void SetSettings(const RHINESTONE_SETTINGS* settings);
    // The controls into `settings` (which starts from the defaults) with the
    // given stone size; false when the spacing box holds no number or no
    // stone can be had.
    bool GetSettings(RHINESTONE_SETTINGS& settings, double size);
    void FillSizeList();
    // The row into the row vector and the list, as item `index`.
    void AddSizeRow(int index, const STONE_SIZE_ROW& row);

    CQZ_MivoWorkspaceUI* workspace;
    SELECTION_SET* selection;
    std::unique_ptr<CQZ_UndoAction_Mivo> undoAction;
    std::vector<STONE_SIZE_ROW> sizeRows;  // index = list row
    CQZ_ControlListView sizeList;
    CQZ_ControlEditBoxMeasure sizeBox, spacingBox;
    CQZ_ControlCheckBox fillCheck, adjustCheck;
    CQZ_ControlDropList modeList;
    CQZ_ControlEditBox thresholdBox;
    CQZ_MivoControlRhinestoneStones stonePicker;
    // The record last shown: what Preview and OK start from.
    RHINESTONE_SETTINGS shownSettings{};

private:
    void ShowAdjustControls(bool shown);
    // Steps 1 to 3 of Preview; false when nothing was applied.
    bool ApplySettings(int* count);
};
