#pragma once
// The Position and size section of the side bar: where the selection lies
// and how large it is, in the document's units and from the chosen
// reference point; typed values, nudges, aligns, 45-degree turns and flips,
// each one undo step "Move object", "Scale object" or "Rotate object".
#include <array>
#include <memory>

#include "panels/sidebar/position_picker.h"
#include "panels/sidebar/prop_measures.h"
#include "panels/sidebar/prop_sections.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/measure_box.h"

struct PROJECT_DOCUMENT;
class SELECTION_SET;
struct BOX_2D;
class CQZ_UndoAction_Mivo;

class CQZ_MivoPropertiesSectionUI4PosSize : public CQZ_MivoPropertiesSectionUI4 {
public:
    explicit CQZ_MivoPropertiesSectionUI4PosSize(CQZ_MivoPropertiesUI4* owner);
    ~CQZ_MivoPropertiesSectionUI4PosSize() override;

    std::uint32_t TemplateId() const override;
    std::uint32_t DialogNumber() const override { return 5000; }
    bool CreateSectionControls() override;
    bool InitSectionControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void OnUnitsChanged() override;

    // The current document and its page's selection (null without one).
    virtual PROJECT_DOCUMENT* Document();
    virtual SELECTION_SET* Selection();

    // The fields follow the selection without touching the boxes' states.
    virtual void RefreshValues();
    // X and Y for the reference point the picker chose.
    void RefreshPositionFields();
    virtual void OnXStepped(CQZ_ControlEditBox* box);
    virtual void OnYStepped(CQZ_ControlEditBox* box);
    virtual void OnWidthStepped(CQZ_ControlEditBox* box);
    virtual void OnHeightStepped(CQZ_ControlEditBox* box);
    virtual void SetUnits(std::int32_t documentUnits);
    virtual void ApplyX();
    virtual void ApplyY();
    virtual void ApplyWidth();
    virtual void ApplyHeight();
    void ShowX(const INCH_BOUNDS& bounds);
    void ShowY(const INCH_BOUNDS& bounds);
    virtual void EnableControls(bool enable);
    virtual void NudgeLeft();
    virtual void NudgeRight();
    virtual void NudgeUp();
    virtual void NudgeDown();
    virtual void OnKeepProportions();
    virtual void OnScaleStroke();
    virtual void OnAlignTargetChanged();
    virtual void AlignLeft();
    virtual void AlignCenterX();
    virtual void AlignRight();
    virtual void AlignTop();
    virtual void AlignCenterY();
    virtual void AlignBottom();
    virtual void RotateClockwise();
    virtual void RotateCounterClockwise();
    virtual void FlipHorizontal();
    virtual void FlipVertical();

    // Selected objects, a folder counting its children.
    int SelectionCount();
    // The selection's bounds in inches (zeros without a selection).
    INCH_BOUNDS SelectionBounds();

    double unitFactor = 1.0;
    CQZ_ControlEditBoxMeasure xBox, yBox, widthBox, heightBox;
    std::unique_ptr<CQZ_MivoControlPropertiesPosition> picker;
    // Nudge, align, rotate and flip buttons in the order of kButtonIds.
    std::array<CQZ_ControlButton, 14> buttons;
    CQZ_ControlDropList alignTarget;
    CQZ_ControlCheckBox keepProportions, scaleStroke;

protected:
    // An undo action of the string, the transform begun; null without a
    // document or selection.
    virtual std::unique_ptr<CQZ_UndoAction_Mivo> BeginEdit(std::uint32_t nameId);
    // Records the action when something changed; true then.
    virtual bool FinishEdit(std::unique_ptr<CQZ_UndoAction_Mivo> action);
    virtual void RedrawMat();

private:
    void ApplyPosition(bool horizontal);
    void ApplySize(bool horizontal);
    void Nudge(double dx, double dy);
    void Align(void (SELECTION_SET::*align)(const BOX_2D&), bool horizontal);
    void Rotate(double degrees);
};
