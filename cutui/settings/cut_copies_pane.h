#pragma once
// CQZ_MivoCutSettings2Pane_Weed: the "Extras" tab, "Cut Copies": the design
// cut several times side by side on the material, in columns across and
// rows along it, with a spacing between copies. It shows the sizes, checks
// that the block of copies fits the material, takes the material size from
// the mat or works out how many copies fit. Every value is the job list's.
#include "ui/controls/button.h"
#include "ui/controls/measure_box.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoCutSettings2Dialog;
class CQZ_MivoCutJobList;

class CQZ_MivoCutSettings2Pane_Weed : public CQZ_Dialog {
public:
    explicit CQZ_MivoCutSettings2Pane_Weed(CQZ_MivoCutSettings2Dialog* dialog);

    bool OnInitDialog() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    // 0 inches, 1 millimetres, 2 centimetres; another keeps the factor.
    void SetUnits(std::int32_t unit);
    // The design's bounds in inches from the job list's colour groups.
    void MeasureDesign();
    // The block of copies across and along, inches.
    void CopyBlock(double& across, double& along) const;
    void RefreshTexts();
    void ShowCounts();
    bool CheckWidth();
    bool CheckLength();
    void OnCutCopies();
    void OnMatchWorkspace();
    void OnAutoFit();
    void EnableBoxes();

    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    CQZ_ControlStaticText originalSizeText;
    CQZ_ControlStaticText copySizeText;
    CQZ_ControlStaticText totalText;
    CQZ_ControlCheckBox cutCopiesBox;
    CQZ_ControlCheckBox matchBox;
    CQZ_ControlCheckBox autoFitBox;
    CQZ_ControlEditBoxMeasure widthBox;
    CQZ_ControlEditBoxMeasure lengthBox;
    CQZ_ControlEditBox columnsBox;
    CQZ_ControlEditBox rowsBox;
    CQZ_ControlEditBoxMeasure columnSpacingBox;
    CQZ_ControlEditBoxMeasure rowSpacingBox;
    CQZ_MivoCutSettings2Dialog* dialog = nullptr;
    double unitFactor = 1.0;
    bool sideways = false;

private:
    CQZ_MivoCutJobList& Jobs() const;
    bool Checked(std::uint32_t id) const;
    // A measure box's value in inches; false when its text is no number.
    bool ReadInches(CQZ_ControlEditBoxMeasure& box, double& inches);
    void ShowInches(CQZ_ControlEditBoxMeasure& box, double inches);
    void ErrorBox(std::uint32_t textId);
};
