// The Arch, Bulge and Bridge Warp dialogs.
#include "dialogs/effects/edge_warp_dialogs.h"

#include <algorithm>
#include <cmath>

#include "dialogs/transform/object_transform_dialog.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "shapeops/effects/fx_arch.h"
#include "shapeops/effects/fx_bridge_warp.h"
#include "shapeops/effects/fx_bulge.h"
#include "ui/controls/number_text.h"
#include "workspace/window/effect_dialogs.h"

using namespace platform;

namespace {

// The length typed in a measure box, in the box's unit.
bool ReadLength(CQZ_ControlEditBoxMeasure& box, double& value) {
    // False for a box not attached, without a number or with one that is not finite. The value may
    // have been overwritten even then, so callers use it only after true and otherwise keep their
    // setting.
    return box.window != nullptr && box.GetDouble(value) && std::isfinite(value);
}

// The whole number in a plain box.
bool ReadWhole(CQZ_ControlEditBox& box, double& value) {
    if (box.window == nullptr) return false;
    std::u16string text;
    box.GetTextString(text);
    const NUMBER_READ read = ReadDecimal(text);
    if (!read.found || !std::isfinite(read.value)) return false;
    // The fraction is cut towards zero, not rounded: 12.9 reads as 12 and -3.7 as -3. On the false
    // returns above, the value is left untouched.
    value = std::trunc(read.value);
    return true;
}

// The window test matters for a box not yet attached: its null handle would otherwise match a null
// control.
bool Is(const CQZ_Control& box, LPARAM control) {
    return box.window != nullptr && box.window == reinterpret_cast<HWND>(control);
}

// The rows of a drop list from the string table, in order.
void FillList(CQZ_ControlDropList& list, std::initializer_list<std::uint32_t> strings) {
    // Emptied first, so filling again does not double the rows. The position of a string in the
    // call becomes its row number, and the dialogs store that number in their settings.
    list.ResetContent();
    for (std::uint32_t id : strings) list.AddStringById(id);
    GiveListRoom(list);
}

// The range of a curve value, shared by the arrows of the Bulge curve boxes and by ClampCurve, so
// the two cannot drift apart.
constexpr double kCurveMinimum = 0.0;
constexpr double kCurveMaximum = 100.0;

// Typed values are brought into range instead of being refused: 130 becomes 100 and -5 becomes 0.
// The callers pass numbers from ReadWhole, which are finite.
double ClampCurve(double value) { return std::clamp(value, kCurveMinimum, kCurveMaximum); }

// The factor of a document unit (0 inches, 1 millimetres, 2 centimetres);
// another unit keeps the factor.
void TakeUnitFactor(std::int32_t documentUnit, double& factor) {
    if (documentUnit >= 0 && documentUnit <= 2) factor = DocumentUnitFactor(documentUnit).factor;
}

bool Checked(HWND window, std::uint32_t item) {
    return IsDlgButtonChecked(window, static_cast<int>(item)) == BST_CHECKED;
}

}  // namespace

// --- Arch ---------------------------------------------------------------------

CQZ_MivoFxDialog_Arch::CQZ_MivoFxDialog_Arch(CQZ_MivoWorkspaceUI* owner, SELECTION_SET* set)
    : CQZ_MivoFxDialog(owner, set) {
    kind = FX_DIALOG_ARCH;
}

CQZ_MivoFxDialog_Arch::~CQZ_MivoFxDialog_Arch() = default;

// The cast is not checked: it holds once InitControls has adopted the Arch effect. Calling this
// before then would dereference an effect that is missing or of another type.
CQZ_MivoFxArchSettings& CQZ_MivoFxDialog_Arch::Settings() {
    return static_cast<CQZ_MivoFxArch&>(*effect).settings;
}

bool CQZ_MivoFxDialog_Arch::CreateControls() {
    CQZ_MivoFxDialog::CreateControls();
    xDiameterBox.AttachToDlgItem(res::IDC_FX_ARCH_X_DIAMETER, window, dialogNumber);
    yDiameterBox.AttachToDlgItem(res::IDC_FX_ARCH_Y_DIAMETER, window, dialogNumber);
    positionList.AttachToDlgItem(res::IDC_FX_ARCH_POSITION, window, dialogNumber);
    startOffsetBox.AttachToDlgItem(res::IDC_FX_ARCH_START_OFFSET, window, dialogNumber);
    alignList.AttachToDlgItem(res::IDC_FX_ARCH_ALIGN, window, dialogNumber);
    return true;
}

bool CQZ_MivoFxDialog_Arch::InitControls() {
    CQZ_MivoFxDialog::InitControls();
    // Comes before UpdateControls and the event handlers, which all reach the effect through
    // Settings.
    AdoptEffect(std::make_unique<CQZ_MivoFxArch>(), FX_SOURCE_FLATTEN, true);
    // The arrows stop at 0.01 because a diameter of 0 is refused by ApplyControls and
    // OnControlNotify.
    SetUpBox(xDiameterBox, EDIT_FILTER::UnsignedDecimal, 0.01, 100.0, 0.25);
    SetUpBox(yDiameterBox, EDIT_FILTER::UnsignedDecimal, 0.01, 100.0, 0.25);
    SetUpBox(startOffsetBox, EDIT_FILTER::SignedDecimal, -100.0, 100.0, 0.25);
    // The row order defines the stored position: 0 top, 1 bottom, 2 left, 3 right. The list below
    // does the same for the alignment, 0 outside and 1 inside.
    FillList(positionList,
             {res::IDS_FX_ARCH_TOP, res::IDS_FX_ARCH_BOTTOM, res::IDS_FX_ARCH_LEFT,
              res::IDS_FX_ARCH_RIGHT});
    FillList(alignList, {res::IDS_FX_ARCH_OUTSIDE, res::IDS_FX_ARCH_INSIDE});
    return true;
}

void CQZ_MivoFxDialog_Arch::OnUnitsChanged(int boxUnit) {
    for (CQZ_ControlEditBoxMeasure* box : {&xDiameterBox, &yDiameterBox, &startOffsetBox})
        box->SetUnit(boxUnit, true);
}

void CQZ_MivoFxDialog_Arch::UpdateControls() {
    // The units come first, because the values written below are multiplied by unitFactor. With a
    // factor of 25.4 a diameter of 2 is shown as 50.8.
    SetUnits(DocumentUnit());
    const CQZ_MivoFxArchSettings& settings = Settings();
    positionList.SetCurSel(settings.position);
    alignList.SetCurSel(settings.align);
    xDiameterBox.SetDouble(settings.diameterX * unitFactor, 0, 3, true);
    yDiameterBox.SetDouble(settings.diameterY * unitFactor, 0, 3, true);
    startOffsetBox.SetDouble(settings.startOffset * unitFactor, 0, 3, true);
    PreviewIfAuto();
}

// Takes all the controls into the settings. A box without a readable number is no error and keeps
// its former setting, but a diameter that is not above 0 gives false. A refused Y diameter comes
// after the X diameter has been stored, so false does not mean that nothing changed.
bool CQZ_MivoFxDialog_Arch::ApplyControls() {
    CQZ_MivoFxArchSettings& settings = Settings();
    double value = 0.0;
    if (ReadLength(xDiameterBox, value)) {
        if (!(value / unitFactor > 0.0)) return false;
        settings.diameterX = value / unitFactor;
    }
    if (ReadLength(yDiameterBox, value)) {
        if (!(value / unitFactor > 0.0)) return false;
        settings.diameterY = value / unitFactor;
    }
    if (ReadLength(startOffsetBox, value)) settings.startOffset = value / unitFactor;
    const int position = positionList.GetCurSel();
    // No chosen row gives a negative number, and the setting then stays.
    if (position >= 0) settings.position = position;
    const int align = alignList.GetCurSel();
    if (align >= 0) settings.align = align;
    return true;
}

bool CQZ_MivoFxDialog_Arch::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const std::uint32_t item = commandId & 0xFFFF;
    // A row chosen is taken by the next ApplyControls, not at once.
    if (item == res::IDC_FX_ARCH_POSITION || item == res::IDC_FX_ARCH_ALIGN) return true;
    return CQZ_MivoFxDialog::OnCommand(commandId, message);
}

// Takes the one box that changed into the settings at once and refreshes the preview. A control
// that is not one of the three boxes gives false.
bool CQZ_MivoFxDialog_Arch::OnControlNotify(WPARAM, LPARAM control) {
    CQZ_MivoFxArchSettings& settings = Settings();
    double value = 0.0;
    if (Is(xDiameterBox, control) || Is(yDiameterBox, control)) {
        const bool isX = Is(xDiameterBox, control);
        CQZ_ControlEditBoxMeasure& box = isX ? xDiameterBox : yDiameterBox;
        if (ReadLength(box, value)) {
            // A diameter of 0 or less leaves the setting and the preview as they were. Text that
            // is no number also keeps the setting, but goes on to the preview.
            if (!(value / unitFactor > 0.0)) return false;
            (isX ? settings.diameterX : settings.diameterY) = value / unitFactor;
        }
    } else if (Is(startOffsetBox, control)) {
        if (ReadLength(startOffsetBox, value)) settings.startOffset = value / unitFactor;
    } else {
        return false;
    }
    PreviewIfAuto();
    return true;
}

// --- Bulge --------------------------------------------------------------------

CQZ_MivoFxDialog_Bulge::CQZ_MivoFxDialog_Bulge(CQZ_MivoWorkspaceUI* owner, SELECTION_SET* set)
    : CQZ_MivoFxDialog(owner, set) {
    kind = FX_DIALOG_BULGE;
}

CQZ_MivoFxDialog_Bulge::~CQZ_MivoFxDialog_Bulge() = default;

// As with Arch, this holds only after InitControls has adopted the effect of this dialog's own
// type.
CQZ_MivoFxBulgeSettings& CQZ_MivoFxDialog_Bulge::Settings() {
    return static_cast<CQZ_MivoFxBulge&>(*effect).settings;
}

// Bundles pointers to the settings, boxes and list of two opposite sides, so the same code serves
// both pairs. The top leads and the bottom follows. The pointers reach into the effect's settings,
// so a pair is built afresh for each use and must not outlive the effect. The values are
// positional and have to keep the order of the fields.
CQZ_MivoFxDialog_Bulge::SIDE_PAIR CQZ_MivoFxDialog_Bulge::TopBottom() {
    CQZ_MivoFxBulgeSettings& s = Settings();
    return {&s.topOffset,     &s.topCurve,      &s.bottomOffset,   &s.bottomCurve,
            &s.topBottomMode, &topOffsetBox,    &topCurveBox,      &bottomOffsetBox,
            &bottomCurveBox,  &topBottomList};
}

// The same bundle for the other two sides: the left leads and the right follows.
CQZ_MivoFxDialog_Bulge::SIDE_PAIR CQZ_MivoFxDialog_Bulge::LeftRight() {
    CQZ_MivoFxBulgeSettings& s = Settings();
    return {&s.leftOffset,    &s.leftCurve,     &s.rightOffset,    &s.rightCurve,
            &s.leftRightMode, &leftOffsetBox,   &leftCurveBox,     &rightOffsetBox,
            &rightCurveBox,   &leftRightList};
}

bool CQZ_MivoFxDialog_Bulge::CreateControls() {
    CQZ_MivoFxDialog::CreateControls();
    topOffsetBox.AttachToDlgItem(res::IDC_FX_BULGE_TOP_OFFSET, window, dialogNumber);
    topCurveBox.AttachToDlgItem(res::IDC_FX_BULGE_TOP_CURVE, window, dialogNumber);
    bottomOffsetBox.AttachToDlgItem(res::IDC_FX_BULGE_BOTTOM_OFFSET, window, dialogNumber);
    bottomCurveBox.AttachToDlgItem(res::IDC_FX_BULGE_BOTTOM_CURVE, window, dialogNumber);
    leftOffsetBox.AttachToDlgItem(res::IDC_FX_BULGE_LEFT_OFFSET, window, dialogNumber);
    leftCurveBox.AttachToDlgItem(res::IDC_FX_BULGE_LEFT_CURVE, window, dialogNumber);
    rightOffsetBox.AttachToDlgItem(res::IDC_FX_BULGE_RIGHT_OFFSET, window, dialogNumber);
    rightCurveBox.AttachToDlgItem(res::IDC_FX_BULGE_RIGHT_CURVE, window, dialogNumber);
    topBottomList.AttachToDlgItem(res::IDC_FX_BULGE_TOP_BOTTOM, window, dialogNumber);
    leftRightList.AttachToDlgItem(res::IDC_FX_BULGE_LEFT_RIGHT, window, dialogNumber);
    return true;
}

bool CQZ_MivoFxDialog_Bulge::InitControls() {
    CQZ_MivoFxDialog::InitControls();
    // TopBottom and LeftRight point into this effect, so it has to be in place before a pair is
    // built.
    AdoptEffect(std::make_unique<CQZ_MivoFxBulge>(), FX_SOURCE_FLATTEN, true);
    for (CQZ_ControlEditBoxMeasure* box :
         {&topOffsetBox, &bottomOffsetBox, &leftOffsetBox, &rightOffsetBox})
        SetUpBox(*box, EDIT_FILTER::UnsignedDecimal, -100.0, 100.0, 0.1);
    for (CQZ_ControlEditBox* box : {&topCurveBox, &bottomCurveBox, &leftCurveBox, &rightCurveBox})
        SetUpBox(*box, EDIT_FILTER::SignedInteger, kCurveMinimum, kCurveMaximum, 5.0);
    for (CQZ_ControlDropList* list : {&topBottomList, &leftRightList}) {
        // The row numbers are the modes that Couple tests: 0 separately, 1 together, 2 opposite.
        FillList(*list, {res::IDS_FX_BULGE_SEPARATELY, res::IDS_FX_BULGE_TOGETHER,
                         res::IDS_FX_BULGE_OPPOSITE});
    }
    return true;
}

// The offsets use this dialog's own bulgeUnitFactor: ShowOffset multiplies by it, and OnPairBox
// and ReadPair divide by it. A change of unit has to go through here before offsets are shown or
// read.
void CQZ_MivoFxDialog_Bulge::SetUnits(std::int32_t documentUnit) {
    TakeUnitFactor(documentUnit, bulgeUnitFactor);
    const int boxUnit = DocumentUnitFactor(documentUnit).boxUnit;
    for (CQZ_ControlEditBoxMeasure* box :
         {&topOffsetBox, &bottomOffsetBox, &leftOffsetBox, &rightOffsetBox})
        box->SetUnit(boxUnit, true);
}

void CQZ_MivoFxDialog_Bulge::ShowOffset(CQZ_ControlEditBoxMeasure& box, double value) {
    box.SetDouble(value * bulgeUnitFactor, 0, 1, true);
}

void CQZ_MivoFxDialog_Bulge::UpdateControls() {
    SetUnits(DocumentUnit());
    for (const SIDE_PAIR& pair : {TopBottom(), LeftRight()}) {
        ShowOffset(*pair.leadOffsetBox, *pair.leadOffset);
        // The box takes whole numbers, so a fraction in the setting is dropped for display.
        pair.leadCurveBox->SetInt(static_cast<int>(*pair.leadCurve), true);
        ShowOffset(*pair.followOffsetBox, *pair.followOffset);
        pair.followCurveBox->SetInt(static_cast<int>(*pair.followCurve), true);
        pair.list->SetCurSel(*pair.mode);
    }
    // The mode handlers read the row back from the lists, so they run after the rows are set
    // above. They bring the following side into line and enable or disable its boxes.
    OnTopBottomMode();
    OnLeftRightMode();
    PreviewIfAuto();
}

void CQZ_MivoFxDialog_Bulge::Couple(const SIDE_PAIR& pair) {
    if (*pair.mode == 1) *pair.followOffset = -*pair.leadOffset;
    if (*pair.mode == 2) *pair.followOffset = *pair.leadOffset;
    if (*pair.mode == 1 || *pair.mode == 2) *pair.followCurve = *pair.leadCurve;
}

void CQZ_MivoFxDialog_Bulge::OnMode(const SIDE_PAIR& pair) {
    const int row = pair.list->GetCurSel();
    // Without a chosen row the mode, the values and the boxes stay as they are.
    if (row < 0) return;
    *pair.mode = row;
    // Couple reads the mode just stored, so it cannot come earlier. Coupling overwrites the
    // following side's own values, and going back to row 0 does not bring them back.
    Couple(pair);
    const bool separate = row == 0;
    // The following boxes can be edited in the separate mode alone, since otherwise their values
    // are derived.
    pair.followOffsetBox->Enable(separate);
    pair.followCurveBox->Enable(separate);
    if (!separate) {
        ShowOffset(*pair.followOffsetBox, *pair.followOffset);
        pair.followCurveBox->SetInt(static_cast<int>(*pair.followCurve), true);
    }
    PreviewIfAuto();
}

void CQZ_MivoFxDialog_Bulge::OnTopBottomMode() { OnMode(TopBottom()); }
void CQZ_MivoFxDialog_Bulge::OnLeftRightMode() { OnMode(LeftRight()); }

bool CQZ_MivoFxDialog_Bulge::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const std::uint32_t item = commandId & 0xFFFF;
    if (item == res::IDC_FX_BULGE_TOP_BOTTOM || item == res::IDC_FX_BULGE_LEFT_RIGHT) {
        // Other notifications of the lists count as handled but change nothing.
        if (HIWORD(message.wParam) == CBN_SELCHANGE) {
            if (item == res::IDC_FX_BULGE_TOP_BOTTOM)
                OnTopBottomMode();
            else
                OnLeftRightMode();
        }
        return true;
    }
    return CQZ_MivoFxDialog::OnCommand(commandId, message);
}

// Takes a change in one of the pair's four boxes; true means the control belongs to this pair,
// even when its text was no number and the setting stayed.
bool CQZ_MivoFxDialog_Bulge::OnPairBox(const SIDE_PAIR& pair, LPARAM control) {
    double value = 0.0;
    const bool coupled = *pair.mode == 1 || *pair.mode == 2;
    if (Is(*pair.leadOffsetBox, control)) {
        if (ReadLength(*pair.leadOffsetBox, value)) *pair.leadOffset = value / bulgeUnitFactor;
        // A change on the leading side is carried to the following setting and then to its box.
        if (coupled) {
            Couple(pair);
            ShowOffset(*pair.followOffsetBox, *pair.followOffset);
        }
    } else if (Is(*pair.leadCurveBox, control)) {
        if (ReadWhole(*pair.leadCurveBox, value)) *pair.leadCurve = ClampCurve(value);
        if (coupled) {
            Couple(pair);
            pair.followCurveBox->SetInt(static_cast<int>(*pair.followCurve), true);
        }
    } else if (Is(*pair.followOffsetBox, control)) {
        if (ReadLength(*pair.followOffsetBox, value)) *pair.followOffset = value / bulgeUnitFactor;
    } else if (Is(*pair.followCurveBox, control)) {
        if (ReadWhole(*pair.followCurveBox, value)) *pair.followCurve = ClampCurve(value);
    } else {
        return false;
    }
    return true;
}

bool CQZ_MivoFxDialog_Bulge::OnControlNotify(WPARAM, LPARAM control) {
    // The second pair is tried only when the first does not own the control, and the preview is
    // refreshed once for either.
    if (!OnPairBox(TopBottom(), control) && !OnPairBox(LeftRight(), control)) return false;
    PreviewIfAuto();
    return true;
}

void CQZ_MivoFxDialog_Bulge::ReadPair(const SIDE_PAIR& pair) {
    double value = 0.0;
    // Leading values are read first, because Couple derives the following ones from them. A
    // following box without a readable number then keeps what Couple has put there.
    if (ReadLength(*pair.leadOffsetBox, value)) *pair.leadOffset = value / bulgeUnitFactor;
    if (ReadWhole(*pair.leadCurveBox, value)) *pair.leadCurve = ClampCurve(value);
    Couple(pair);
    // A dependent box is read after its leading one: a coupled value ends
    // as its box shows it.
    if (ReadLength(*pair.followOffsetBox, value)) *pair.followOffset = value / bulgeUnitFactor;
    if (ReadWhole(*pair.followCurveBox, value)) *pair.followCurve = ClampCurve(value);
}

// Nothing is refused here: unreadable boxes keep their settings and curves are clamped, so the
// result is true in all cases.
bool CQZ_MivoFxDialog_Bulge::ApplyControls() {
    ReadPair(TopBottom());
    ReadPair(LeftRight());
    return true;
}

// --- Bridge Warp --------------------------------------------------------------

CQZ_MivoFxDialog_BridgeWarp::CQZ_MivoFxDialog_BridgeWarp(CQZ_MivoWorkspaceUI* owner,
                                                         SELECTION_SET* set)
    : CQZ_MivoFxDialog(owner, set) {
    kind = FX_DIALOG_BRIDGE_WARP;
}

CQZ_MivoFxDialog_BridgeWarp::~CQZ_MivoFxDialog_BridgeWarp() = default;

// Valid only after InitControls has adopted the Bridge Warp effect; the cast itself checks
// nothing.
CQZ_MivoFxBridgeWarp& CQZ_MivoFxDialog_BridgeWarp::Effect() {
    return static_cast<CQZ_MivoFxBridgeWarp&>(*effect);
}

bool CQZ_MivoFxDialog_BridgeWarp::CreateControls() {
    CQZ_MivoFxDialog::CreateControls();
    straightCheck.AttachToDlgItem(res::IDC_FX_BRIDGE_STRAIGHT, window, dialogNumber);
    topOffsetBox.AttachToDlgItem(res::IDC_FX_BRIDGE_TOP_OFFSET, window, dialogNumber);
    bottomOffsetBox.AttachToDlgItem(res::IDC_FX_BRIDGE_BOTTOM_OFFSET, window, dialogNumber);
    widthBox.AttachToDlgItem(res::IDC_FX_BRIDGE_WIDTH, window, dialogNumber);
    heightBox.AttachToDlgItem(res::IDC_FX_BRIDGE_HEIGHT, window, dialogNumber);
    syncCheck.AttachToDlgItem(res::IDC_FX_BRIDGE_SYNC, window, dialogNumber);
    return true;
}

bool CQZ_MivoFxDialog_BridgeWarp::InitControls() {
    CQZ_MivoFxDialog::InitControls();
    AdoptEffect(std::make_unique<CQZ_MivoFxBridgeWarp>(), FX_SOURCE_FLATTEN, true);
    for (CQZ_ControlEditBoxMeasure* box : {&topOffsetBox, &bottomOffsetBox, &widthBox, &heightBox})
        SetUpBox(*box, EDIT_FILTER::UnsignedDecimal, -100.0, 100.0, 0.1);
    return true;
}

// Keeps the factor in bridgeUnitFactor, which ShowLength multiplies by and the reading code
// divides by, so it runs before lengths are shown.
void CQZ_MivoFxDialog_BridgeWarp::SetUnits(std::int32_t documentUnit) {
    TakeUnitFactor(documentUnit, bridgeUnitFactor);
    const int boxUnit = DocumentUnitFactor(documentUnit).boxUnit;
    for (CQZ_ControlEditBoxMeasure* box : {&topOffsetBox, &bottomOffsetBox, &widthBox, &heightBox})
        box->SetUnit(boxUnit, true);
}

void CQZ_MivoFxDialog_BridgeWarp::ShowLength(CQZ_ControlEditBoxMeasure& box, double value) {
    box.SetDouble(value * bridgeUnitFactor, 0, 2, true);
}

void CQZ_MivoFxDialog_BridgeWarp::UpdateControls() {
    SetUnits(DocumentUnit());
    // The effect's source bounds are used below for the starting size, so they have to be known by
    // the time this runs.
    CQZ_MivoFxBridgeWarp& fx = Effect();
    CQZ_MivoFxBridgeWarpSettings& settings = fx.settings;
    CheckDlgButton(window, res::IDC_FX_BRIDGE_SYNC,
                   settings.syncOffsets ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_FX_BRIDGE_STRAIGHT,
                   settings.straightWarp ? BST_CHECKED : BST_UNCHECKED);
    // Always the selection's size, whatever was set before.
    settings.targetWidth = fx.sourceBounds.x1 - fx.sourceBounds.x0;
    settings.targetHeight = fx.sourceBounds.y1 - fx.sourceBounds.y0;
    ShowLength(topOffsetBox, settings.topOffset);
    ShowLength(bottomOffsetBox, settings.bottomOffset);
    ShowLength(widthBox, settings.targetWidth);
    ShowLength(heightBox, settings.targetHeight);
    PreviewIfAuto();
}

// Switching the sync on makes the bottom offset follow the top one, and shows it. Switching it off
// leaves both offsets as they are, so no new preview is asked for.
void CQZ_MivoFxDialog_BridgeWarp::OnSyncOffsets() {
    CQZ_MivoFxBridgeWarp& fx = Effect();
    fx.settings.syncOffsets = Checked(window, res::IDC_FX_BRIDGE_SYNC);
    if (!fx.settings.syncOffsets) return;
    fx.SyncBottomOffset();
    ShowLength(bottomOffsetBox, fx.settings.bottomOffset);
    PreviewIfAuto();
}

bool CQZ_MivoFxDialog_BridgeWarp::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The base sees the command first, unlike in the Arch and Bulge dialogs; the two check boxes
    // are looked at only if it did not handle the command.
    if (CQZ_MivoFxDialog::OnCommand(commandId, message)) return true;
    switch (commandId & 0xFFFF) {
    case res::IDC_FX_BRIDGE_STRAIGHT:
        Effect().settings.straightWarp = Checked(window, res::IDC_FX_BRIDGE_STRAIGHT);
        PreviewIfAuto();
        return true;
    case res::IDC_FX_BRIDGE_SYNC: OnSyncOffsets(); return true;
    default: return false;
    }
}

bool CQZ_MivoFxDialog_BridgeWarp::OnControlNotify(WPARAM, LPARAM control) {
    CQZ_MivoFxBridgeWarp& fx = Effect();
    CQZ_MivoFxBridgeWarpSettings& settings = fx.settings;
    double value = 0.0;
    // With the sync on, the offset just edited leads: a change at the top moves the bottom, and
    // the branch below does the reverse. Both boxes are rewritten from the settings, so text that
    // is no number gives way to the offset in force.
    if (Is(topOffsetBox, control)) {
        if (ReadLength(topOffsetBox, value)) settings.topOffset = value / bridgeUnitFactor;
        if (settings.syncOffsets) fx.SyncBottomOffset();
        ShowLength(topOffsetBox, settings.topOffset);
        ShowLength(bottomOffsetBox, settings.bottomOffset);
    } else if (Is(bottomOffsetBox, control)) {
        if (ReadLength(bottomOffsetBox, value)) settings.bottomOffset = value / bridgeUnitFactor;
        if (settings.syncOffsets) fx.SyncTopOffset();
        ShowLength(topOffsetBox, settings.topOffset);
        ShowLength(bottomOffsetBox, settings.bottomOffset);
    } else if (Is(widthBox, control) || Is(heightBox, control)) {
        const bool isWidth = Is(widthBox, control);
        CQZ_ControlEditBoxMeasure& box = isWidth ? widthBox : heightBox;
        // A reference to the setting of the edited box, so one branch can store either size.
        double& setting = isWidth ? settings.targetWidth : settings.targetHeight;
        // A size not above 0 is replaced by the one in force.
        if (ReadLength(box, value) && value / bridgeUnitFactor > 0.0)
            setting = value / bridgeUnitFactor;
        ShowLength(box, setting);
    } else {
        return false;
    }
    // Reached for each of the four boxes, also when the typed text was not accepted.
    PreviewIfAuto();
    return true;
}

// Reads all the controls into the settings. Each offset is taken from its own box, without a sync
// here. An unreadable length keeps its setting, while a width or height that is not above 0 gives
// false.
bool CQZ_MivoFxDialog_BridgeWarp::ApplyControls() {
    CQZ_MivoFxBridgeWarpSettings& settings = Effect().settings;
    settings.syncOffsets = Checked(window, res::IDC_FX_BRIDGE_SYNC);
    settings.straightWarp = Checked(window, res::IDC_FX_BRIDGE_STRAIGHT);
    double value = 0.0;
    if (ReadLength(topOffsetBox, value)) settings.topOffset = value / bridgeUnitFactor;
    if (ReadLength(bottomOffsetBox, value)) settings.bottomOffset = value / bridgeUnitFactor;
    if (ReadLength(widthBox, value)) {
        // Here such a size is refused, whereas OnControlNotify puts back the one in force. The
        // check boxes and offsets read above are already stored by then.
        if (!(value / bridgeUnitFactor > 0.0)) return false;
        settings.targetWidth = value / bridgeUnitFactor;
    }
    if (ReadLength(heightBox, value)) {
        if (!(value / bridgeUnitFactor > 0.0)) return false;
        settings.targetHeight = value / bridgeUnitFactor;
    }
    return true;
}
