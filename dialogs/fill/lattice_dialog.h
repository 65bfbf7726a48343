#pragma once
// CQZ_MivoLatticeDialog: Effects > "Lattice". Gives every selected object a
// lattice of strips: width, gap, the angle of the vertical strips, the turn
// of the whole pattern, which directions and whether it is inverted. The
// pane shows the strips at natural size over a sample the size of the pane;
// Preview applies the settings to the selection, OK applies them and records
// one step "Lattice", Cancel puts every selected object back as it was.
//
// Width and gap are shown in the document's unit; their sliders count tenths
// of the shown unit (1 to 20), so a slider move and a typed value agree in
// every unit.
#include <cstdint>
#include <memory>
#include <vector>

#include "appcontrols/lattice/lattice_preview.h"
#include "model/object/lattice_settings.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/measure_box.h"
#include "ui/controls/slider.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoObjectShape;
class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
class SELECTION_SET;

// An angle brought into 0..359 (-30 gives 330, 725 gives 5).
int WrapLatticeAngle(int degrees);
// The slider position of a shown width or gap: tenths, rounded.
int LatticeSliderPosition(double shown);

class CQZ_MivoLatticeDialog : public CQZ_Dialog {
public:
    // Opens the edit on the selection (null: nothing selected).
    CQZ_MivoLatticeDialog(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoLatticeDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;

    // OK hands the step to the workspace; anything else undoes it.
    void Finish(std::int32_t result);
    // The document unit: factor, box unit and spin arrows of width and gap.
    void SetUnits(std::int32_t documentUnit);
    // New strips for the sample, shown in the pane.
    void RebuildPreview();
    void ClearResults();
    void OnWidthBoxChanged();
    void OnGapBoxChanged();
    void OnAngleBoxChanged();
    void OnRotateBoxChanged();
    void OnWidthSlider();
    void OnGapSlider();
    void OnAngleSlider();
    void OnRotateSlider();
    void SetWidth(double inches);
    void SetGap(double inches);
    void SetAngle(double degrees);
    void SetRotate(double degrees);
    bool OnOK();
    void OnPreview();
    void OnInverse();
    void OnLinesChanged();

    SELECTION_SET* selection;
    CQZ_MivoWorkspaceUI* workspace;
    LATTICE_SETTINGS settings;
    std::unique_ptr<CQZ_MivoObjectShape> sample;
    std::vector<CQZ_MivoObject*> results;  // owned
    double unitFactor = 1.0;
    std::unique_ptr<CQZ_UndoAction_Mivo> undoAction;

    CQZ_MivoControlLatticePreview pane;
    CQZ_ControlDropList linesList;
    CQZ_ControlEditBoxMeasure widthBox, gapBox;
    CQZ_ControlEditBox angleBox, rotateBox;
    CQZ_ControlSlider widthSlider, gapSlider, angleSlider, rotateSlider;
    CQZ_ControlCheckBox inverseCheck;
    CQZ_ControlStaticText widthUnitLabel, gapUnitLabel;

private:
    // A length box's handler: the reading (in inches) to the slider, the box
    // and the setter.
    void OnLengthBoxChanged(CQZ_ControlEditBoxMeasure& box, std::uint32_t sliderId,
                            void (CQZ_MivoLatticeDialog::*set)(double));
    void OnAngleBox(CQZ_ControlEditBox& box, std::uint32_t sliderId,
                    void (CQZ_MivoLatticeDialog::*set)(double));
    void OnLengthSlider(std::uint32_t sliderId, CQZ_ControlEditBoxMeasure& box,
                        void (CQZ_MivoLatticeDialog::*set)(double));
    bool OnSlider(std::uint32_t sliderId);
    int SliderPosition(std::uint32_t sliderId);
    void SetSliderPosition(std::uint32_t sliderId, int position);
    LATTICE_DIRECTION_FLAGS LinesFromList();
    bool finished_ = false;
};
