#pragma once
// The effect dialogs that bend the selection along edges described with
// lengths and modes: Arch, Bulge and Bridge Warp. Lengths show in the
// document's display unit; Bulge and Bridge Warp couple some values so that
// one side follows the other.
#include "dialogs/effects/fx_dialog.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/measure_box.h"

class CQZ_MivoFxArchSettings;
class CQZ_MivoFxBridgeWarp;
class CQZ_MivoFxBulgeSettings;

// A diameter not above 0 is refused; the drop lists' rows are taken on the
// next ApplyControls only (OK or "Update Preview").
class CQZ_MivoFxDialog_Arch : public CQZ_MivoFxDialog {
public:
    CQZ_MivoFxDialog_Arch(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoFxDialog_Arch() override;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void OnUnitsChanged(int boxUnit) override;

    CQZ_ControlEditBoxMeasure xDiameterBox;
    CQZ_ControlEditBoxMeasure yDiameterBox;
    CQZ_ControlDropList positionList;
    CQZ_ControlEditBoxMeasure startOffsetBox;
    CQZ_ControlDropList alignList;

private:
    CQZ_MivoFxArchSettings& Settings();
};

// Top/bottom and left/right pairs: "Separately", "Together" (the dependent
// offset is the negated leading one) or "Opposite" (equal); a coupled side's
// boxes are disabled and show the derived values. Curves are clamped into
// 0 to 100.
class CQZ_MivoFxDialog_Bulge : public CQZ_MivoFxDialog {
public:
    CQZ_MivoFxDialog_Bulge(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoFxDialog_Bulge() override;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void SetUnits(std::int32_t documentUnit) override;

    void OnTopBottomMode();
    void OnLeftRightMode();

    CQZ_ControlEditBoxMeasure topOffsetBox;
    CQZ_ControlEditBox topCurveBox;
    CQZ_ControlEditBoxMeasure bottomOffsetBox;
    CQZ_ControlEditBox bottomCurveBox;
    CQZ_ControlEditBoxMeasure leftOffsetBox;
    CQZ_ControlEditBox leftCurveBox;
    CQZ_ControlEditBoxMeasure rightOffsetBox;
    CQZ_ControlEditBox rightCurveBox;
    CQZ_ControlDropList topBottomList;
    CQZ_ControlDropList leftRightList;
    double bulgeUnitFactor = 1.0;

private:
    // One pair of opposite sides: the leading (top, left) and the dependent
    // (bottom, right) side's settings and boxes.
    struct SIDE_PAIR {
        double* leadOffset;
        double* leadCurve;
        double* followOffset;
        double* followCurve;
        int* mode;
        CQZ_ControlEditBoxMeasure* leadOffsetBox;
        CQZ_ControlEditBox* leadCurveBox;
        CQZ_ControlEditBoxMeasure* followOffsetBox;
        CQZ_ControlEditBox* followCurveBox;
        CQZ_ControlDropList* list;
    };
    CQZ_MivoFxBulgeSettings& Settings();
    SIDE_PAIR TopBottom();
    SIDE_PAIR LeftRight();
    void OnMode(const SIDE_PAIR& pair);
    // The dependent side follows the leading one in modes 1 and 2.
    static void Couple(const SIDE_PAIR& pair);
    void ShowOffset(CQZ_ControlEditBoxMeasure& box, double value);
    // Handles a box of the pair; false when the control is none of its boxes.
    bool OnPairBox(const SIDE_PAIR& pair, platform::LPARAM control);
    void ReadPair(const SIDE_PAIR& pair);
};

// The width and height always open with the selection's size; "Sync
// Offsets" keeps the bottom arc concentric with the top one.
class CQZ_MivoFxDialog_BridgeWarp : public CQZ_MivoFxDialog {
public:
    CQZ_MivoFxDialog_BridgeWarp(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoFxDialog_BridgeWarp() override;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void SetUnits(std::int32_t documentUnit) override;

    void OnSyncOffsets();

    CQZ_ControlCheckBox straightCheck;
    CQZ_ControlEditBoxMeasure topOffsetBox;
    CQZ_ControlEditBoxMeasure bottomOffsetBox;
    CQZ_ControlEditBoxMeasure widthBox;
    CQZ_ControlEditBoxMeasure heightBox;
    CQZ_ControlCheckBox syncCheck;
    // Never bound to items.
    CQZ_ControlDropList unusedList1;
    CQZ_ControlDropList unusedList2;
    double bridgeUnitFactor = 1.0;

private:
    CQZ_MivoFxBridgeWarp& Effect();
    void ShowLength(CQZ_ControlEditBoxMeasure& box, double value);
};
