// The registration-mark group of the Cutter Settings dialog: the mark layout
// the sensor looks for, the mark offset, size and thickness, where the offset
// is measured from, segment marks with their longest steps, and the sensor
// sensitivity. Committed edits go to the cutter's mark set at once; the set
// checks every value against its own bounds. Offsets are kept in inches,
// sizes, thicknesses and steps in millimetres; the boxes show the current
// document's unit.
#include <cmath>
#include <iterator>

#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "cutter/settings/regmarks_settings.h"
#include "cutui/cutter_settings/cutter_settings_dialog.h"
#include "model/document/project_document.h"
#include "platform/winsys/controls/button_messages.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

constexpr std::uint32_t kInvalidInputCaption = 180;
constexpr std::uint32_t kNotAvailableString = 227;
// These three messages are shown with two numbers, the lowest and highest value allowed, given in
// the unit of the box they are about.
constexpr std::uint32_t kOffsetRange = 506;
constexpr std::uint32_t kSizeRange = 507;
constexpr std::uint32_t kThicknessRange = 508;
constexpr double kMmPerInch = 25.4;
// Spin steps count in the unit shown, not in a fixed length: 0.5 is half an inch in an inch
// document and half a millimetre in a millimetre one. The thickness step is always in millimetres.
constexpr double kOffsetAndSizeStep = 0.5, kThicknessStep = 0.05;
constexpr int kMinSensitivity = -24, kMaxSensitivity = 24;
constexpr int kDecimals = 3;
// The list index of a placement is used directly as the offset type, so this count also bounds the
// values passed to the mark set.
constexpr REGMARK_OFFSET_TYPE kPlacementCount = 3;

// The mark layouts a cutter can offer, in list order: its bit in the
// settings' layout mask, the entry's text and the layout code stored.
struct MARK_TYPE {
    std::uint32_t bit;
    const char16_t* text;
    REGMARK_LAYOUT code;  // -1: the entry stores nothing
};
// The table's order is the order of the list, and it follows neither bits nor codes. With a mask
// of 0x9 the list holds "2 (TL,BR)" and "4 (TL,TR,BL,BR)"; picking the second gives index 1, bit
// 0x8 and layout code 3. Each bit may appear only once, since CodeOfBit stops at the first match.
constexpr MARK_TYPE kMarkTypes[] = {
    {0x1, u"2 (TL,BR)", 0},        {0x400, u"2 (TL,TR)", 9},
    {0x800, u"2 (BL,BR)", 10},     {0x2, u"3 (TL,TR,BR)", 1},
    {0x4, u"3 (TL,BL,BR)", 2},     {0x200, u"3 (TL,BL,TR)", -1},
    {0x4000, u"3 (BR,TR,TL)", 13}, {0x8000, u"3 (BR,BL,TL)", 14},
    {0x8, u"4 (TL,TR,BL,BR)", 3},  {0x2000, u"4 (OPOS XY)", 12},
    {0x10, u"1 (TL)", 4},          {0x20, u"1 (TR)", 5},
    {0x40, u"1 (BL)", 6},          {0x80, u"1 (BR)", 7},
    {0x100, u"Paper Edge", 8},     {0x1000, u"3 Auto PNC (TL,TR,BR)", 11},
};

// An unknown bit and an entry that stores nothing both give -1, so callers need only test for a
// code of 0 or more.
REGMARK_LAYOUT CodeOfBit(std::uint32_t bit) {
    for (const MARK_TYPE& type : kMarkTypes)
        if (type.bit == bit) return type.code;
    return -1;
}

// The order is fixed by the offset type: the text at index n describes type n.
constexpr const char16_t* kPlacements[kPlacementCount] = {
    u"Mark offset around design", u"Mark inset from print bounds", u"Mark inset from page bounds"};

// The measure unit of a document unit; inches for any other.
MEASURE_UNIT BoxUnit(std::int32_t documentUnit) {
    switch (documentUnit) {
    case UNITS_MILLIMETRES: return MEASURE_UNIT::Millimetre;
    case UNITS_CENTIMETRES: return MEASURE_UNIT::Centimetre;
    default: return MEASURE_UNIT::Inch;
    }
}

// How many shown units make one inch. It must cover the same units as BoxUnit, or a box would be
// labelled in one unit and scaled in another. Inches are multiplied by it directly, while
// millimetres go through inches first: 10 mm in a centimetre document is 10 / 25.4 * 2.54 = 1.
double FactorOf(std::int32_t documentUnit) {
    switch (documentUnit) {
    case UNITS_MILLIMETRES: return kMmPerInch;
    case UNITS_CENTIMETRES: return kMmPerInch / 10;
    default: return 1.0;
    }
}

}  // namespace

// Either bit is enough. Segment marks and sensitivity have bits of their own and may be offered
// without this group.
bool CQZ_MivoCutterSettingsDialog::HasMarkGroup() const {
    return (capabilities & (CUTTER_SETTINGS_REGMARKS | CUTTER_SETTINGS_REGMARKS_ALT)) != 0;
}

// Passes the box's window as the notification's control, which is how the boxes are told apart
// further on.
void CQZ_MivoCutterSettingsDialog::OnValueCommitted(CQZ_ControlEditBox* box) {
    if (box != nullptr) OnControlNotify(0, reinterpret_cast<LPARAM>(box->window));
}

// Attaches only the boxes the mask offers and fetches the mark set, which stays null without a
// cutter. It has to run before the other mark methods, since they work on these attached controls
// and use a null mark set to mean that there is nothing to edit.
void CQZ_MivoCutterSettingsDialog::CreateMarkControls() {
    regMarks = cutter ? cutter->GetRegMarks() : nullptr;
    // The type list is attached even when the group is not offered, because it then shows the "not
    // available" text.
    markTypeList.AttachToDlgItem(IDC_CUTTER_MARK_TYPE, window, dialogNumber);
    auto attach = [this](CQZ_ControlEditBox& box, std::uint32_t id) {
        box.AttachToDlgItem(id, window, dialogNumber);
        box.ownerDialog = this;
        box.returnFlags = EDIT_RETURN_NOTIFIES;
    };
    if (HasMarkGroup()) {
        placementList.AttachToDlgItem(IDC_CUTTER_MARK_PLACEMENT, window, dialogNumber);
        attach(offsetBox, IDC_CUTTER_MARK_OFFSET);
        attach(sizeBox, IDC_CUTTER_MARK_SIZE);
        attach(thicknessBox, IDC_CUTTER_MARK_THICKNESS);
    }
    // The combined bit stands for both directions, so it brings in both step boxes even if the
    // separate X and Y bits are clear.
    const bool both = capabilities & CUTTER_SETTINGS_SEGMENTS_XY;
    if (both || (capabilities & CUTTER_SETTINGS_SEGMENTS_X))
        attach(stepXBox, IDC_CUTTER_SEGMENT_X_STEP);
    if (capabilities & (CUTTER_SETTINGS_SEGMENTS_XY | CUTTER_SETTINGS_SEGMENTS_Y))
        attach(stepYBox, IDC_CUTTER_SEGMENT_Y_STEP);
    if (capabilities & CUTTER_SETTINGS_SENSITIVITY) attach(sensitivityBox, IDC_CUTTER_SENSITIVITY);
    // Each group is shown only when offered.
    const bool segmentsX = both || (capabilities & CUTTER_SETTINGS_SEGMENTS_X);
    const bool segmentsY = capabilities & CUTTER_SETTINGS_SEGMENTS_Y;
    for (std::uint32_t id :
         {IDC_CUTTER_SEGMENTS_X, IDC_CUTTER_SEGMENT_X_LABEL, IDC_CUTTER_SEGMENT_X_STEP})
        ShowItem(id, segmentsX);
    // With both steps under one check box, the Y check box stays hidden.
    ShowItem(IDC_CUTTER_SEGMENTS_Y, segmentsY && !both);
    for (std::uint32_t id : {IDC_CUTTER_SEGMENT_Y_LABEL, IDC_CUTTER_SEGMENT_Y_STEP})
        ShowItem(id, segmentsY || both);
}

// Fills the lists and sets up the boxes without showing any stored values; UpdateMarkControls does
// that afterwards.
void CQZ_MivoCutterSettingsDialog::InitMarkControls() {
    // Connects a box to OnValueCommitted, so that a finished edit reaches the dialog before Save.
    // Each call adds a handler, so a box should pass through here once.
    auto reportCommits = [this](CQZ_ControlEditBox& box) {
        box.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &box);
        box.valueEvent.AddHandler(this, &CQZ_MivoCutterSettingsDialog::OnValueCommitted);
    };
    // The list and the vector of bits are emptied and filled together: entry i of one must
    // describe entry i of the other, because a selection is turned into a layout by its index.
    markTypeList.ResetContent();
    markTypeBits.clear();
    if (HasMarkGroup()) {
        // This local mask hides the member map of the same name within the block. ShowItem still
        // works on the map.
        const std::uint32_t offered = settings ? settings->regMarkLayouts : 0;
        for (const MARK_TYPE& type : kMarkTypes) {
            if ((offered & type.bit) == 0) continue;
            markTypeList.AddString(type.text);
            markTypeBits.push_back(type.bit);
        }
        for (CQZ_ControlEditBoxMeasure* box : {&offsetBox, &sizeBox, &thicknessBox}) {
            // A decimal mode lets the spin arrows step the value.
            box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
            box->decimalPlaces = kDecimals;
        }
        placementList.ResetContent();
        for (const char16_t* text : kPlacements) placementList.AddString(text);
        // Without a mark set an edit would have nowhere to go, so these boxes are not connected.
        if (regMarks) {
            for (CQZ_ControlEditBoxMeasure* box : {&offsetBox, &sizeBox, &thicknessBox})
                reportCommits(*box);
        }
        for (std::uint32_t id :
             {IDC_CUTTER_MARK_OFFSET, IDC_CUTTER_MARK_PLACEMENT, IDC_CUTTER_MARK_SIZE_LABEL,
              IDC_CUTTER_MARK_SIZE, IDC_CUTTER_MARK_THICKNESS_LABEL, IDC_CUTTER_MARK_THICKNESS})
            ShowItem(id, true);
        ShowItem(IDC_CUTTER_MARK_OFFSET_LABEL, false);
    } else {
        // This entry gets no bit in markTypeBits, so selecting index 0 stores no layout.
        markTypeList.AddStringById(kNotAvailableString);
        markTypeList.SetCurSel(0);
    }
    const bool both = capabilities & CUTTER_SETTINGS_SEGMENTS_XY;
    const bool segmentsX = both || (capabilities & CUTTER_SETTINGS_SEGMENTS_X);
    const bool segmentsY = capabilities & CUTTER_SETTINGS_SEGMENTS_Y;
    if (segmentsX) reportCommits(stepXBox);
    if (segmentsY || both) reportCommits(stepYBox);
    for (CQZ_ControlEditBoxMeasure* box : {&stepXBox, &stepYBox}) {
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
        box->decimalPlaces = kDecimals;
    }
    const bool sensitivity = capabilities & CUTTER_SETTINGS_SENSITIVITY;
    ShowItem(IDC_CUTTER_SENSITIVITY_LABEL, sensitivity);
    ShowItem(IDC_CUTTER_SENSITIVITY, sensitivity);
    if (sensitivity) {
        // The filter has to accept a minus sign, as the range runs from -24 to 24.
        sensitivityBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::SignedInteger));
        reportCommits(sensitivityBox);
        sensitivityBox.CreateSpinArrows(kMinSensitivity, kMaxSensitivity, 1);
    }
}

// The display factor and the boxes' units follow the current document; the
// spin arrows range over the set's bounds in the unit shown.
void CQZ_MivoCutterSettingsDialog::SetMarkUnits() {
    // Every value shown or read is scaled by this factor, so the document unit must be known
    // before this call, and the values have to be shown again after the factor changes.
    markFactor = FactorOf(documentUnit);
    const int unit = static_cast<int>(BoxUnit(documentUnit));
    for (CQZ_ControlEditBoxMeasure* box : {&offsetBox, &sizeBox, &stepXBox, &stepYBox})
        box->SetUnit(unit, false);
    // Thickness stays in millimetres whatever the document's unit, which is why the thickness code
    // never applies the factor.
    thicknessBox.SetUnit(static_cast<int>(MEASURE_UNIT::Millimetre), false);
    // The units above are set even without the mark group, since step boxes can be offered on
    // their own.
    if (!HasMarkGroup() || regMarks == nullptr) return;
    const REGMARK_RANGE offset = regMarks->GetOffsetRange();
    const REGMARK_RANGE size = regMarks->GetSizeRange();
    const REGMARK_RANGE thickness = regMarks->GetThicknessRange();
    // The offset bounds are already in inches and need only the factor: a bound of 0.5 becomes
    // 12.7 in a millimetre document.
    offsetBox.CreateSpinArrows(offset.minimum * markFactor, offset.maximum * markFactor,
                               kOffsetAndSizeStep);
    // The size bounds are in millimetres and are brought to inches first: a bound of 12.7 becomes
    // 0.5 in an inch document and 1.27 in a centimetre one.
    sizeBox.CreateSpinArrows(size.minimum / kMmPerInch * markFactor,
                             size.maximum / kMmPerInch * markFactor, kOffsetAndSizeStep);
    thicknessBox.CreateSpinArrows(thickness.minimum, thickness.maximum, kThicknessStep);
}

// Like the other Show methods of the marks, this reads the mark set and not the box, so it also
// serves to discard a refused entry. The mark set must not be null.
void CQZ_MivoCutterSettingsDialog::ShowOffset() {
    offsetBox.SetDouble(regMarks->GetOffset() * markFactor, 0, kDecimals, true);
}

void CQZ_MivoCutterSettingsDialog::ShowSize() {
    sizeBox.SetDouble(regMarks->GetSize() / kMmPerInch * markFactor, 0, kDecimals, true);
}

void CQZ_MivoCutterSettingsDialog::ShowThickness() {
    thicknessBox.SetDouble(regMarks->GetThickness(), 0, kDecimals, true);
}

// Takes the spacing as a parameter because X and Y share it. The conversion is that of ShowSize:
// 50.8 mm shows as 2 in an inch document.
void CQZ_MivoCutterSettingsDialog::ShowStep(CQZ_ControlEditBoxMeasure& box, double millimetres) {
    box.SetDouble(millimetres / kMmPerInch * markFactor, 0, kDecimals, true);
}

void CQZ_MivoCutterSettingsDialog::ShowMarkValues() {
    ShowOffset();
    ShowSize();
    ShowThickness();
}

// Brings the group in line with the settings and the mark set. If there is no mark set, the type
// list falls back to "not available" and the fields that would have nothing to edit are withdrawn.
void CQZ_MivoCutterSettingsDialog::UpdateMarkControls() {
    if (HasMarkGroup()) {
        if (regMarks) {
            // The first entry whose layout is the stored one; else the first.
            int selected = 0;
            for (std::size_t i = 0; i < markTypeBits.size(); ++i) {
                const REGMARK_LAYOUT code = CodeOfBit(markTypeBits[i]);
                // Entries without a layout code are passed over, so a stored layout cannot match
                // them by accident. When nothing matches, the first entry stays selected, and
                // ApplyMarkControls will store whatever layout that entry has.
                if (code >= 0 && code == settings->printCutRegMarkLayout) {
                    selected = static_cast<int>(i);
                    break;
                }
            }
            markTypeList.SetCurSel(selected);
            ShowMarkValues();
            placementList.SetCurSel(static_cast<int>(regMarks->GetOffsetType()));
        } else {
            markTypeList.ResetContent();
            // Cleared along with the list, so that index 0 no longer stands for the first layout.
            markTypeBits.clear();
            markTypeList.AddStringById(kNotAvailableString);
            markTypeList.SetCurSel(0);
            placementList.SetCurSel(0);
            for (std::uint32_t id :
                 {IDC_CUTTER_MARK_OFFSET, IDC_CUTTER_MARK_SIZE, IDC_CUTTER_MARK_THICKNESS,
                  IDC_CUTTER_MARK_PLACEMENT, IDC_CUTTER_MARK_OFFSET_LABEL,
                  IDC_CUTTER_MARK_SIZE_LABEL, IDC_CUTTER_MARK_THICKNESS_LABEL})
                ShowItem(id, false);
        }
    }
    // Outside the test for the mark group, because segment marks and sensitivity are offered by
    // separate bits.
    UpdateSegmentControls();
    if ((capabilities & CUTTER_SETTINGS_SENSITIVITY) && regMarks)
        sensitivityBox.SetInt(regMarks->GetSensitivity(), true);
}

void CQZ_MivoCutterSettingsDialog::UpdateSegmentControls() {
    auto setCheck = [this](std::uint32_t id, bool on) {
        CheckDlgButton(GetHwnd(), static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED);
    };
    // The combined case handles both directions and returns, so that the separate X and Y cases
    // below cannot overwrite its check box and enabled states.
    if (capabilities & CUTTER_SETTINGS_SEGMENTS_XY) {
        if (regMarks) {
            const bool x = regMarks->GetSegmentMarksX(), y = regMarks->GetSegmentMarksY();
            // One check box speaks for both directions, so it is checked as soon as either flag is
            // set.
            setCheck(IDC_CUTTER_SEGMENTS_X, x || y);
            ShowStep(stepYBox, regMarks->GetSegmentSpacingY());
            EnableItem(IDC_CUTTER_SEGMENT_Y_STEP, x);
            ShowStep(stepXBox, regMarks->GetSegmentSpacingX());
            EnableItem(IDC_CUTTER_SEGMENT_X_STEP, x || y);
        } else {
            stepXBox.ClearText();
            stepYBox.ClearText();
            for (std::uint32_t id : {IDC_CUTTER_SEGMENTS_X, IDC_CUTTER_SEGMENTS_Y,
                                     IDC_CUTTER_SEGMENT_X_STEP, IDC_CUTTER_SEGMENT_Y_STEP})
                EnableItem(id, false);
        }
        return;
    }
    if (capabilities & CUTTER_SETTINGS_SEGMENTS_X) {
        if (regMarks) {
            setCheck(IDC_CUTTER_SEGMENTS_X, regMarks->GetSegmentMarksX());
            ShowStep(stepXBox, regMarks->GetSegmentSpacingX());
            EnableItem(IDC_CUTTER_SEGMENT_X_STEP, regMarks->GetSegmentMarksX());
        } else {
            stepXBox.ClearText();
            EnableItem(IDC_CUTTER_SEGMENTS_X, false);
            EnableItem(IDC_CUTTER_SEGMENT_X_STEP, false);
        }
    }
    if (capabilities & CUTTER_SETTINGS_SEGMENTS_Y) {
        if (regMarks) {
            setCheck(IDC_CUTTER_SEGMENTS_Y, regMarks->GetSegmentMarksY());
            ShowStep(stepYBox, regMarks->GetSegmentSpacingY());
            EnableItem(IDC_CUTTER_SEGMENT_Y_STEP, regMarks->GetSegmentMarksY());
        } else {
            stepXBox.ClearText();
            stepYBox.ClearText();
            for (std::uint32_t id : {IDC_CUTTER_SEGMENTS_X, IDC_CUTTER_SEGMENTS_Y,
                                     IDC_CUTTER_SEGMENT_X_STEP, IDC_CUTTER_SEGMENT_Y_STEP})
                EnableItem(id, false);
        }
    }
}

// The selected entry's layout, when it has one, goes to the settings (and
// from them to the mark set).
void CQZ_MivoCutterSettingsDialog::StoreSelectedMarkType() {
    // The index is checked against the bits rather than the list, which rules out both an empty
    // selection and the "not available" entry.
    const int index = markTypeList.GetCurSel();
    if (index < 0 || static_cast<std::size_t>(index) >= markTypeBits.size()) return;
    const REGMARK_LAYOUT code = CodeOfBit(markTypeBits[static_cast<std::size_t>(index)]);
    if (code >= 0) settings->SetPrintCutRegMarkLayout(code);
}

// Stores the layout first and only then reads the values again, since the reread is meant to show
// those belonging to the new layout.
void CQZ_MivoCutterSettingsDialog::OnMarkTypeChanged() {
    if (!HasMarkGroup() || regMarks == nullptr) return;
    StoreSelectedMarkType();
    // Another layout can bring other values.
    ShowMarkValues();
}

void CQZ_MivoCutterSettingsDialog::OnMarkPlacementChanged() {
    if (!HasMarkGroup() || regMarks == nullptr) return;
    const int index = placementList.GetCurSel();
    if (index >= 0 && index < kPlacementCount) regMarks->SetOffsetType(index);
    // Read again from the mark set after the change of type, so the box shows the offset the set
    // now holds.
    ShowOffset();
}

// Only enables or disables the step boxes. The flags themselves are stored by ApplyMarkControls,
// so toggling a check box does not touch the mark set.
void CQZ_MivoCutterSettingsDialog::OnSegmentsToggled(std::uint32_t id) {
    if (id == IDC_CUTTER_SEGMENTS_X) {
        const bool on = IsChecked(IDC_CUTTER_SEGMENTS_X);
        EnableItem(IDC_CUTTER_SEGMENT_X_STEP, on);
        if (capabilities & CUTTER_SETTINGS_SEGMENTS_XY) EnableItem(IDC_CUTTER_SEGMENT_Y_STEP, on);
    } else {
        EnableItem(IDC_CUTTER_SEGMENT_Y_STEP, IsChecked(IDC_CUTTER_SEGMENTS_Y));
    }
}

// Reports the bounds in the unit the user typed in, then puts the stored offset back in place of
// the refused one. The bounds are asked for at the time of the refusal and not remembered from
// SetMarkUnits.
void CQZ_MivoCutterSettingsDialog::RefuseOffset() {
    const REGMARK_RANGE range = regMarks->GetOffsetRange();
    ShowErrorBoxById(GetMessageOwner(), kInvalidInputCaption, kOffsetRange,
                     range.minimum * markFactor, range.maximum * markFactor);
    ShowOffset();
}

void CQZ_MivoCutterSettingsDialog::RefuseSize() {
    const REGMARK_RANGE range = regMarks->GetSizeRange();
    ShowErrorBoxById(GetMessageOwner(), kInvalidInputCaption, kSizeRange,
                     range.minimum / kMmPerInch * markFactor,
                     range.maximum / kMmPerInch * markFactor);
    ShowSize();
}

void CQZ_MivoCutterSettingsDialog::RefuseThickness() {
    const REGMARK_RANGE range = regMarks->GetThicknessRange();
    ShowErrorBoxById(GetMessageOwner(), kInvalidInputCaption, kThicknessRange, range.minimum,
                     range.maximum);
}

namespace {

// Both bounds are allowed values. A NaN fails both comparisons and is therefore out of range. The
// value has to be in the unit of the range, so callers convert what was typed before asking.
bool InRange(double value, const REGMARK_RANGE& range) {
    return value >= range.minimum && value <= range.maximum;
}

}  // namespace

// A committed edit of one of the group's boxes; false when the window is
// none of them.
bool CQZ_MivoCutterSettingsDialog::CommitMarkBox(HWND box) {
    // A null window is turned away before the comparisons, so it cannot be taken for a box that
    // has no window.
    if (box == nullptr || regMarks == nullptr) return false;
    const bool isOffset = box == offsetBox.window, isSize = box == sizeBox.window;
    const bool isThickness = box == thicknessBox.window;
    const bool isStepX = box == stepXBox.window, isStepY = box == stepYBox.window;
    const bool isSensitivity = box == sensitivityBox.window;
    if (!isOffset && !isSize && !isThickness && !isStepX && !isStepY && !isSensitivity)
        return false;
    double value = 0;
    if (isSensitivity) {
        int number = 0;
        // Text that does not read as a whole number leaves the stored sensitivity alone. The edit
        // still counts as handled.
        if (sensitivityBox.GetInt(number)) regMarks->SetSensitivity(number);
        return true;
    }
    // The last choice needs no test of its own: the sensitivity box has returned already and
    // unknown windows were turned away, so only the Y step is left.
    CQZ_ControlEditBoxMeasure& measure = isOffset      ? offsetBox
                                         : isSize      ? sizeBox
                                         : isThickness ? thicknessBox
                                         : isStepX     ? stepXBox
                                                       : stepYBox;
    // An empty or unreadable box changes nothing, and no message appears. True still tells the
    // caller that the window belonged to this group.
    if (!measure.GetDouble(value) || !std::isfinite(value)) return true;
    if (isOffset) {
        // Back to inches, the unit the offset is kept in: 12.7 typed in a millimetre document
        // gives 12.7 / 25.4 = 0.5.
        const double inches = value / markFactor;
        if (InRange(inches, regMarks->GetOffsetRange()))
            regMarks->SetOffset(inches);
        else
            RefuseOffset();
    } else if (isSize) {
        // The reverse of ShowSize: 1.27 typed in a centimetre document gives 1.27 * 25.4 / 2.54 =
        // 12.7 mm.
        const double millimetres = value * kMmPerInch / markFactor;
        if (InRange(millimetres, regMarks->GetSizeRange())) {
            regMarks->SetSize(millimetres);
            ShowSize();
        } else {
            RefuseSize();
        }
    } else if (isThickness) {
        if (InRange(value, regMarks->GetThicknessRange())) {
            regMarks->SetThickness(value);
            ShowThickness();
        } else {
            RefuseThickness();
        }
    } else if (isStepX) {
        // Steps have no range check here. The value is handed to the mark set and then read back,
        // so the box ends up showing what the set actually kept.
        regMarks->SetSegmentSpacingX(value * kMmPerInch / markFactor);
        ShowStep(stepXBox, regMarks->GetSegmentSpacingX());
    } else {
        regMarks->SetSegmentSpacingY(value * kMmPerInch / markFactor);
        ShowStep(stepYBox, regMarks->GetSegmentSpacingY());
    }
    return true;
}

// Reads the boxes once more on Save. Answers false after a refusal has been reported, and true
// when there is no mark set to store to. Values are stored one by one in the order below, so those
// accepted before a refused one remain in the mark set.
bool CQZ_MivoCutterSettingsDialog::ApplyMarkControls() {
    if (regMarks == nullptr) return true;
    if (HasMarkGroup()) {
        // Layout and placement go in before the numbers, so the offset, size and thickness are
        // checked and stored with the chosen layout already in force.
        StoreSelectedMarkType();
        const int placement = placementList.GetCurSel();
        if (placement >= 0 && placement < kPlacementCount) regMarks->SetOffsetType(placement);
        // Values of 0 or below, and empty boxes, keep what is stored.
        double value = 0;
        // The test for a positive value comes before the range check, so a 0 is skipped quietly
        // instead of being reported as out of range. A NaN is skipped as well.
        if (offsetBox.GetDouble(value) && value > 0) {
            if (!InRange(value / markFactor, regMarks->GetOffsetRange())) {
                RefuseOffset();
                return false;
            }
            regMarks->SetOffset(value / markFactor);
        }
        if (sizeBox.GetDouble(value) && value > 0) {
            const double millimetres = value * kMmPerInch / markFactor;
            if (!InRange(millimetres, regMarks->GetSizeRange())) {
                RefuseSize();
                return false;
            }
            regMarks->SetSize(millimetres);
        }
        if (thicknessBox.GetDouble(value) && value > 0) {
            if (!InRange(value, regMarks->GetThicknessRange())) {
                RefuseThickness();
                // RefuseThickness only reports the bounds, so the stored value is put back here.
                ShowThickness();
                return false;
            }
            regMarks->SetThickness(value);
        }
    }
    // An empty step box counts as 1.
    auto step = [this](CQZ_ControlEditBoxMeasure& box) {
        double shown = 1;
        // Set again because a failed read may have changed the variable. The 1 is in the unit
        // shown, so an empty box means 25.4 mm in an inch document, 10 mm in a centimetre one and
        // 1 mm in a millimetre one.
        if (!box.GetDouble(shown) || !std::isfinite(shown)) shown = 1;
        return shown * kMmPerInch / markFactor;
    };
    if (capabilities & CUTTER_SETTINGS_SEGMENTS_XY) {
        // One check box governs both; it sets the X flag only.
        regMarks->SetSegmentMarksX(IsChecked(IDC_CUTTER_SEGMENTS_X));
        // Spacings are stored only while marks are on; otherwise the mark set keeps its earlier
        // ones. The flags are asked of the set after storing, not taken from the check box.
        if (regMarks->GetSegmentMarksX() || regMarks->GetSegmentMarksY()) {
            regMarks->SetSegmentSpacingY(step(stepYBox));
            regMarks->SetSegmentSpacingX(step(stepXBox));
        }
    }
    if (capabilities & CUTTER_SETTINGS_SEGMENTS_X) {
        regMarks->SetSegmentMarksX(IsChecked(IDC_CUTTER_SEGMENTS_X));
        // With the box unchecked the flag is cleared but the spacing is left as it was, ready for
        // when the marks are turned on again.
        if (regMarks->GetSegmentMarksX()) regMarks->SetSegmentSpacingX(step(stepXBox));
    }
    if (capabilities & CUTTER_SETTINGS_SEGMENTS_Y) {
        regMarks->SetSegmentMarksY(IsChecked(IDC_CUTTER_SEGMENTS_Y));
        if (regMarks->GetSegmentMarksY()) regMarks->SetSegmentSpacingY(step(stepYBox));
    }
    if (capabilities & CUTTER_SETTINGS_SENSITIVITY) {
        int number = 0;
        // As with a committed edit, an unreadable number keeps the stored sensitivity and does not
        // hold up Save.
        if (sensitivityBox.GetInt(number)) regMarks->SetSensitivity(number);
    }
    return true;
}
