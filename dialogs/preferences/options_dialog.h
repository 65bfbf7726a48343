#pragma once
// Preferences: the General and Edit pages of the preferences record that
// concern import, display and editing, each a child dialog in a tab. The
// dialog edits the record it is given only on OK, then asks the main window
// to take the new values into the running program.
#include <cstdint>
#include <memory>

#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_tab.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
class CQZ_Preferences;
class CQZ_MivoOptionsDialog;

class CQZ_MivoOptionsGeneralPane : public CQZ_Dialog {
public:
    explicit CQZ_MivoOptionsGeneralPane(CQZ_MivoOptionsDialog* owner) : dialog(owner) {}

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnInitDialog() override;
    // Fills the page from any record (the edited one or a defaults record).
    void FillFromRecord(const CQZ_Preferences& record);

    CQZ_ControlCheckBox checks[10];
    CQZ_ControlDropList svgDpiList;
    CQZ_MivoOptionsDialog* dialog;
};

class CQZ_MivoOptionsEditPane : public CQZ_Dialog {
public:
    explicit CQZ_MivoOptionsEditPane(CQZ_MivoOptionsDialog* owner) : dialog(owner) {}

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // A length box that changed or lost the focus shows its value again in
    // the fixed format.
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void FillFromRecord(const CQZ_Preferences& record);
    // The unit of the length boxes: the factor, the arrows' range and step
    // and the unit text (0 inches, 1 millimetres, 2 centimetres).
    void SetUnits(std::int32_t documentUnit);

    CQZ_ControlCheckBox checks[6];
    CQZ_ControlEditBox angleBox;
    CQZ_ControlEditBoxMeasure nudgeBox, arrowKeyBox, shadowSizeBox;
    CQZ_ControlEditBox thresholdBox;
    CQZ_MivoOptionsDialog* dialog;
    double unitFactor = 1.0;

private:
    bool ReformatLength(platform::HWND box);
};

class CQZ_MivoOptionsDialog : public CQZ_Dialog {
public:
    // The record is edited in place on OK; the document unit is the one the
    // length boxes show (0 inches, 1 millimetres, 2 centimetres).
    CQZ_MivoOptionsDialog(CQZ_MivoWorkspaceUI* owner, CQZ_Preferences* record, int firstPage,
                          std::int32_t documentUnit);
    ~CQZ_MivoOptionsDialog() override;

    void UpdateControls() override;
    // The General page first, then the Edit page.
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnClose() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    // Asks first; on Yes both pages show the defaults (the record is
    // untouched until OK).
    void AskRestoreDefaults();
    // OK: the main window takes the record into the running program and the
    // mat is drawn again; then the run ends.
    void EndWithResult(platform::INT_PTR result);

    CQZ_ControlTab tabs;
    std::unique_ptr<CQZ_MivoOptionsGeneralPane> generalPane;
    std::unique_ptr<CQZ_MivoOptionsEditPane> editPane;
    CQZ_MivoWorkspaceUI* workspace;
    CQZ_Preferences* record;
    int firstPage;
    std::int32_t documentUnit;
};
