// The general controls: binding by the feature words, the model, cut mode,
// end action, pages and the per-cut switches, the routing of the host's
// messages, and the refresh and apply of everything but the connection
// (connection_controls.cpp).
#include "cutui/general/general_controls.h"

#include <algorithm>

#include "cutter/models/cutter.h"
#include "cutui/general/general_control_ids.h"
#include "cutui/general/general_features.h"
#include "cutui/material/material_features.h"
#include "cutui/preview/cut_preview_data.h"
#include "device/devices/mivo_device.h"
#include "model/document/project_document.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/dialog.h"
#include "ui/dialogs/dialog.h"

using namespace platform;

namespace {

constexpr std::uint32_t kSelectionChange = 1;  // CBN_SELCHANGE
constexpr std::uint32_t kClicked = 0;          // BN_CLICKED
constexpr std::uint32_t kBoxOptionFlags = 255;
constexpr std::int32_t kPagesLimit = 100;

// String numbers for AddStringById, in the order the cut mode and end action lists add them.
// "Scrap" has no number here and is added as literal text.
constexpr std::uint32_t kStringWysiwyg = 556;
constexpr std::uint32_t kStringOriginPoint = 557;
constexpr std::uint32_t kStringCenterPoint = 562;
constexpr std::uint32_t kStringRewind = 563;
constexpr std::uint32_t kStringAdvance = 564;
constexpr std::uint32_t kStringDoNothing = 565;

// Model kinds whose second cut mode is "Scrap".
bool HasScrapMode(std::int32_t kind) { return kind == 104 || kind == 105; }

}  // namespace

// A null device is allowed: the base then gets a null cutter, and the methods here that need a
// cutter return early or skip that step. With a cutter, the slider ranges are read at once, so
// they are set before any control is bound.
CQZ_MivoCutSettingsGeneralControls4::CQZ_MivoCutSettingsGeneralControls4(CQZ_Dialog* host,
                                                                         PROJECT_DOCUMENT* doc,
                                                                         CQZ_MivoDevice* device_)
    : CQZ_MivoCutSettingsMaterialControls4(host, doc, device_ ? device_->GetCutter() : nullptr),
      device(device_) {
    if (cutter) {
        cutter->GetSpeedRange(speedMin, speedMax);
        cutter->GetPressureRange(pressureMin, pressureMax);
        if (CQZ_MivoCutMaterialPresetManager* presets = cutter->GetMaterialPresetManager())
            presets->ApplyFilter(MATERIAL_FILTER_ALL);
    }
}

// The browsers are let go first because their callbacks were given this object as context; the
// port lists are destroyed only after that, so no callback can reach a list that is already gone.
CQZ_MivoCutSettingsGeneralControls4::~CQZ_MivoCutSettingsGeneralControls4() {
    ForgetBrowsers();
    for (DEVICE_PORT_LIST& list : portLists) DestroyDevicePortList(list);
    connectionKindList.clear();
}

// Without a host dialog the answer is false. Only BST_CHECKED counts as ticked, so an
// indeterminate box also reads as false.
bool CQZ_MivoCutSettingsGeneralControls4::IsChecked(std::uint32_t item) {
    return hostDialog && IsDlgButtonChecked(hostDialog->GetHwnd(), item) == BST_CHECKED;
}

void CQZ_MivoCutSettingsGeneralControls4::SetChecked(std::uint32_t item, bool checked) {
    if (hostDialog) CheckDlgButton(hostDialog->GetHwnd(), item, checked ? BST_CHECKED : BST_UNCHECKED);
}

// Binds the template's items according to the feature words as they stand at this moment.
// UpdateControls and OnModelChanged read the words again but do not come back here, so a host
// calls this once, before the first UpdateControls. The result is true in every case.
bool CQZ_MivoCutSettingsGeneralControls4::CreateGeneralControls() {
    Bind(cutterGroup, GENERAL_ITEM_CUTTER_GROUP);
    if (cutter) {
        CQZ_String name;
        cutter->GetDisplayName(name);
        if (cutterGroup.window) SetWindowTextW(cutterGroup.window, name.c_str());
    }
    // The software speed box is bound inside this block because it switches the speed and pressure
    // sliders, which belong to the material controls.
    if (features & FEATURE_MATERIAL_CONTROLS) {
        CreateMaterialControls();
        InitMaterialControls();
        if (features & FEATURE_SOFTWARE_SPEED) Bind(softwareSpeedCheck, GENERAL_ITEM_SOFTWARE_SPEED);
    }
    CreateModelControls();
    if (features & FEATURE_CONNECTION_LIST) CreateConnectionControls();
    if (features & FEATURE_PORT_LIST) CreatePortControls();
    CreateTestCutButton();
    if (features & FEATURE_CUT_MODE) CreateCutModeControls();
    if (features & FEATURE_HOLDER) CreateHolderControls();
    if (features & FEATURE_QUALITY) CreateQualityList();
    if (features2 & FEATURE_BLADE_DEPTH) CreateBladeDepthList();
    if (features & FEATURE_MULTI_CUT) CreateMultiCutList();
    if (features & FEATURE_BLADE_OFFSET_EDIT) CreateBladeOffsetEdit();
    if (features & FEATURE_BLADE_OFFSET_LIST) CreateBladeOffsetList();
    if (features & FEATURE_OVERCUT_EDIT) CreateOvercutEdit();
    if (features & FEATURE_OVERCUT_LIST) CreateOvercutList();
    if (features & FEATURE_END_ACTION) CreateEndActionControls();
    if (features & FEATURE_CUT_SELECTION) CreateCutSelectionOnly();
    if (features & FEATURE_MIRROR) CreateMirrorControls();
    if (features & FEATURE_SOFTWARE_SPEED) softwareSpeedCheck.Show(true);
    if (features2 & FEATURE_PAGES) CreatePagesControls();
    Bind(testConnectionButton, GENERAL_ITEM_TEST_CONNECTION);
    // This bit works the other way round from most of the others: the button is bound for every
    // cutter and the bit takes it away.
    if (features2 & FEATURE_HIDE_TEST_CONNECTION) testConnectionButton.Show(false);
    return true;
}

// Without the model list feature neither item is bound, so "Settings..." needs both bits: the
// model list to be bound and its own bit to be visible.
void CQZ_MivoCutSettingsGeneralControls4::CreateModelControls() {
    if (!(features & FEATURE_MODEL_LIST)) return;
    Bind(modelList, GENERAL_ITEM_MODEL);
    Bind(settingsButton, GENERAL_ITEM_SETTINGS);
    settingsButton.Show((features & FEATURE_SETTINGS_BUTTON) != 0);
    if (!cutter) return;
    std::vector<CQZ_String> names;
    cutter->FillModelList(names);
    FillFromSettings(modelList, names);
}

// Brings the dialog in line with a newly picked model. The order matters: the model is selected
// first, then the feature words are read, and only then are the lists that depend on those words
// refilled.
void CQZ_MivoCutSettingsGeneralControls4::OnModelChanged() {
    if (!cutter) return;
    const std::int32_t index = modelList.GetCurSel();
    SelectModel(index);
    modelIndex = index;
    features = cutter->GetCutSettingsFeatures();
    features2 = cutter->GetMaterialFeatures();
    InitMaterialControls();
    // The kinds are rebuilt before IndexOfConnectionKind is asked below, since the index it gives
    // has to fit the refilled Connection box.
    FillConnectionKinds();
    FillToolList();
    if (CQZ_MivoCutterSettings* settings = Settings()) {
        // Selecting an entry from code sends no CBN_SELCHANGE, so the change handler is called by
        // hand to bring the port controls in line with the kind.
        connectionList.SetCurSel(IndexOfConnectionKind(settings->connectionKind));
        OnConnectionKindChanged();
        std::vector<CQZ_String> items;
        if (features & FEATURE_HOLDER) {
            cutter->FillBladePresetList(items);
            FillFromSettings(holderList, items);
        }
        if (features & FEATURE_QUALITY) {
            settings->FillQualityList(items);
            FillFromSettings(qualityList, items);
        }
        if (features2 & FEATURE_BLADE_DEPTH) {
            settings->FillBladeDepthList(items);
            FillFromSettings(bladeDepthList, items);
        }
    }
    // The ranges are set before the sliders are refreshed, because a trackbar limits a new
    // position to the range it has at that time.
    UpdateSliderRanges(index);
    // The qualified call refreshes only the material controls. This class's own UpdateControls
    // would also put the mirror, pages and end action controls back to the stored settings and
    // lose edits not yet applied.
    CQZ_MivoCutSettingsMaterialControls4::UpdateControls();
    OnModelControlsChanged();
    OnCutModeChanged();
}

// With fewer than two entries there is nothing to choose, so an empty or single-entry list never
// calls SelectModel.
void CQZ_MivoCutSettingsGeneralControls4::ApplyModelSelection() {
    if (modelList.GetCount() >= 2) SelectModel(modelList.GetCurSel());
}

void CQZ_MivoCutSettingsGeneralControls4::CreateTestCutButton() {
    Bind(testCutButton, GENERAL_ITEM_TEST_CUT);
    if (!(features & FEATURE_TEST_CUT)) testCutButton.Show(false);
}

// Turns the stored baud rate into an index from 0 to 6 and keeps it in baudRateIndex; no control
// is touched. A rate outside the table falls back to index 1, the same as 9600: 38400 gives 5,
// 115200 gives 1.
void CQZ_MivoCutSettingsGeneralControls4::ShowBaudRate() {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings) return;
    switch (settings->portSettings.baudRate) {
    case 4800: baudRateIndex = 0; break;
    case 9600: baudRateIndex = 1; break;
    case 14400: baudRateIndex = 2; break;
    case 19200: baudRateIndex = 3; break;
    case 28800: baudRateIndex = 4; break;
    case 38400: baudRateIndex = 5; break;
    case 57600: baudRateIndex = 6; break;
    default: baudRateIndex = 1; break;
    }
}

// The position of an entry is used directly as the CUTMODE_TYPE value when the choice is applied,
// so the entries must keep the order of that enum. A new entry can't be put in between without
// changing what is stored.
void CQZ_MivoCutSettingsGeneralControls4::CreateCutModeControls() {
    // Setting the bit lets ApplyControls store this list even when a host calls this method by
    // itself. It lasts until the feature words are next read from the cutter.
    features |= FEATURE_CUT_MODE;
    Bind(cutModeList, GENERAL_ITEM_CUT_MODE);
    cutModeList.ResetContent();
    cutModeList.AddStringById(kStringWysiwyg);
    // For kinds 104 and 105 only the text of the second entry differs. The index stays the same,
    // so "Scrap" runs through the same code as the origin point.
    if (cutter && HasScrapMode(cutter->kind)) {
        cutModeList.AddString(u"Scrap");
    } else {
        cutModeList.AddStringById(kStringOriginPoint);
    }
    if (features & FEATURE_CENTER_POINT) cutModeList.AddStringById(kStringCenterPoint);
}

// Returns true here, with or without a device. An override can return false to refuse the mode,
// and both OnCutModeChanged and ChangeCutMode then stop before touching the preview or the origin
// flag.
bool CQZ_MivoCutSettingsGeneralControls4::ApplyCutModeToDevice(std::int32_t mode) {
    if (device) device->SetCutMode(mode);
    return true;
}

// Sends the mode picked in the list to the device, the preview and the origin flag. It does not
// write settings->cutMode; ApplyControls does that from the list's selection.
void CQZ_MivoCutSettingsGeneralControls4::OnCutModeChanged() {
    const std::int32_t mode = cutModeList.GetCurSel();
    if (!ApplyCutModeToDevice(mode)) return;
    if (CQZ_MivoControlCutPreviewData* target = GetCutModeTarget()) target->SetCutMode(mode);
    if (mode != CQZ_MivoCutterSettings::CUTMODE_WYSIWYG &&
        mode != CQZ_MivoCutterSettings::CUTMODE_ORIGIN &&
        mode != CQZ_MivoCutterSettings::CUTMODE_CENTER)
        return;
    // The flag is cleared for the other two modes as well, so switching from origin to center
    // point doesn't leave an old 1 behind. A host without such a flag returns null.
    if (std::int32_t* origin = GetCutOriginRecord())
        *origin = mode == CQZ_MivoCutterSettings::CUTMODE_ORIGIN ? 1 : 0;
    OnToolValuesShown(hostDialog);
}

// Takes the mode from the caller instead of the list and, unlike OnCutModeChanged, stores it in
// the settings at once. The list's selection stays as it was; SelectCutMode is the method that
// moves it.
void CQZ_MivoCutSettingsGeneralControls4::ChangeCutMode(std::int32_t mode) {
    if (!ApplyCutModeToDevice(mode)) return;
    if (CQZ_MivoCutterSettings* settings = Settings())
        settings->cutMode = static_cast<CQZ_MivoCutterSettings::CUTMODE_TYPE>(mode);
    if (CQZ_MivoControlCutPreviewData* target = GetCutModeTarget()) target->SetCutMode(mode);
    if (mode < CQZ_MivoCutterSettings::CUTMODE_WYSIWYG ||
        mode > CQZ_MivoCutterSettings::CUTMODE_CENTER)
        return;
    if (std::int32_t* origin = GetCutOriginRecord())
        *origin = mode == CQZ_MivoCutterSettings::CUTMODE_ORIGIN ? 1 : 0;
    OnToolValuesShown(hostDialog);
}

// The handler is called directly because selecting an entry from code raises no notification.
void CQZ_MivoCutSettingsGeneralControls4::SelectCutMode(std::int32_t index) {
    cutModeList.SetCurSel(index);
    OnCutModeChanged();
}

void CQZ_MivoCutSettingsGeneralControls4::ShowCutModeFromSettings() {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings) return;
    // The stored mode has to reach the list and the preview before it is overwritten below; from
    // then on the list's selection carries it, and OnCutModeChanged reads it from there.
    cutModeList.SetCurSel(settings->cutMode);
    if (features & FEATURE_CUT_MODE_TARGET) {
        if (CQZ_MivoControlCutPreviewData* target = GetCutModeTarget())
            target->SetCutMode(settings->cutMode);
    }
    settings->cutMode = CQZ_MivoCutterSettings::CUTMODE_WYSIWYG;
    OnCutModeChanged();
}

// Divides to get inches, then multiplies by 25.4 millimetres per inch: 2032 units at 1016 per inch
// are 2 inches, so 50.8. unitsPerInch must not be zero.
double CQZ_MivoCutSettingsGeneralControls4::DeviceUnitsToMillimetres(double value,
                                                                      double unitsPerInch) {
    return value / unitsPerInch * 25.4;
}

// The inverse of DeviceUnitsToMillimetres: 50.8 mm at 1016 units per inch gives 2 inches, so 2032
// units.
double CQZ_MivoCutSettingsGeneralControls4::MillimetresToDeviceUnits(double value,
                                                                      double unitsPerInch) {
    return value / 25.4 * unitsPerInch;
}

// The items are bound before the feature test, so the three controls have their windows even when
// the list stays unfilled. The entries' positions 0, 1 and 2 are the values stored in
// settings->afterCut, so their order is fixed.
void CQZ_MivoCutSettingsGeneralControls4::CreateEndActionControls() {
    Bind(endActionLabel, GENERAL_ITEM_END_ACTION_LABEL);
    Bind(endActionList, GENERAL_ITEM_END_ACTION);
    Bind(advanceBox, GENERAL_ITEM_ADVANCE);
    advanceBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
    advanceBox.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &advanceBox);
    advanceBox.ownerDialog = hostDialog;
    advanceBox.returnFlags = kBoxOptionFlags;
    // Inches are only the starting unit; SetUnits switches the box to the document's unit on the
    // first refresh.
    advanceBox.SetUnit(static_cast<int>(MEASURE_UNIT::Inch), false);
    if (!(features & FEATURE_END_ACTION)) return;
    endActionList.ResetContent();
    endActionList.AddStringById(kStringRewind);
    endActionList.AddStringById(kStringAdvance);
    endActionList.AddStringById(kStringDoNothing);
    endActionLabel.Show(true);
    endActionList.Show(true);
    advanceBox.Show(true);
}

// The advance length has a meaning only for entry 1, so the box is hidden for 0 and 2. With
// nothing selected (-1) it stays as it is.
void CQZ_MivoCutSettingsGeneralControls4::OnEndActionChanged() {
    switch (endActionList.GetCurSel()) {
    case 1: advanceBox.Show(true); break;
    case 0:
    case 2: advanceBox.Show(false); break;
    default: break;
    }
}

void CQZ_MivoCutSettingsGeneralControls4::CreatePagesControls() {
    Bind(pagesLabel, GENERAL_ITEM_PAGES_LABEL);
    Bind(pagesBox, GENERAL_ITEM_PAGES);
    pagesBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedInteger));
    pagesBox.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &pagesBox);
    pagesBox.ownerDialog = hostDialog;
    pagesBox.returnFlags = kBoxOptionFlags;
    pagesBox.CreateSpinArrows(0, kPagesLimit, 1);
    // Steps made with the arrows arrive through this event; OnPagesStepped passes them to
    // OnEditChanged, so a step is stored in the same way as a typed number.
    pagesBox.valueEvent.AddHandler(this, &CQZ_MivoCutSettingsGeneralControls4::OnPagesStepped);
    pagesLabel.Show(true);
    pagesBox.Show(true);
}

void CQZ_MivoCutSettingsGeneralControls4::OnPagesStepped(CQZ_ControlEditBox* box) {
    if (box) OnEditChanged(box->window);
}

void CQZ_MivoCutSettingsGeneralControls4::CreateCutSelectionOnly() {
    Bind(cutSelectionCheck, GENERAL_ITEM_CUT_SELECTION);
    cutSelectionCheck.Show(true);
}

void CQZ_MivoCutSettingsGeneralControls4::CreateMirrorControls() {
    Bind(mirrorHCheck, GENERAL_ITEM_MIRROR_H);
    Bind(mirrorVCheck, GENERAL_ITEM_MIRROR_V);
    mirrorHCheck.Show(true);
    mirrorVCheck.Show(true);
}

// Shows the speed slider's position as the cutter words it. It does nothing until the slider has a
// window, so it may be called before the controls are created.
void CQZ_MivoCutSettingsGeneralControls4::UpdateSpeedText() {
    if (!(features & FEATURE_MATERIAL_CONTROLS) || !cutter || !speedRow.slider.window) return;
    const auto position =
        static_cast<std::int32_t>(SendMessageW(speedRow.slider.window, TBM_GETPOS, 0, 0));
    CQZ_String text;
    cutter->FormatSpeed(position, text);
    if (speedRow.value.window) SetWindowTextW(speedRow.value.window, text.c_str());
}

// The index is not used: the ranges come from the cutter, which must already have the new model.
// They are stored even when the cutter shows no sliders.
void CQZ_MivoCutSettingsGeneralControls4::UpdateSliderRanges(std::int32_t) {
    if (!cutter) return;
    cutter->GetSpeedRange(speedMin, speedMax);
    cutter->GetPressureRange(pressureMin, pressureMax);
    if (!(features & FEATURE_MATERIAL_CONTROLS)) return;
    const auto narrow = [this](SLIDER_ROW& row, std::int32_t low, std::int32_t high, bool speed) {
        if (!row.slider.window) return;
        // The position is read before the range changes, because the trackbar moves its thumb by
        // itself when the range shrinks. A position of 60 with a new maximum of 40 becomes 40,
        // while 25 stays 25.
        const auto old = static_cast<std::int32_t>(SendMessageW(row.slider.window, TBM_GETPOS, 0, 0));
        const std::int32_t position = std::min(old, high);
        // TBM_SETRANGE packs both ends into one LPARAM, so each has to fit in 16 bits.
        SendMessageW(row.slider.window, TBM_SETRANGE, true, MAKELPARAM(low, high));
        SendMessageW(row.slider.window, TBM_SETPOS, true, position);
        CQZ_String text;
        if (speed) {
            cutter->FormatSpeed(position, text);
        } else {
            cutter->FormatPressure(position, text);
        }
        if (row.value.window) SetWindowTextW(row.value.window, text.c_str());
    };
    narrow(speedRow, speedMin, speedMax, true);
    // The up speed has no range of its own and shares that of the cutting speed.
    if (features2 & FEATURE_UP_SPEED) narrow(upSpeedRow, speedMin, speedMax, true);
    narrow(pressureRow, pressureMin, pressureMax, false);
    // UpdateSpeedText is virtual, so this last call lets a host with its own wording replace the
    // text just written.
    UpdateSpeedText();
}

// Takes effect at once: the sliders are enabled or greyed and the setting is written without
// waiting for ApplyControls.
void CQZ_MivoCutSettingsGeneralControls4::OnUseSoftwareSpeedPressure() {
    const bool ticked = IsChecked(GENERAL_ITEM_SOFTWARE_SPEED);
    EnableSpeedAndPressure(ticked);
    if (CQZ_MivoCutterSettings* settings = Settings()) settings->useSoftwareSpeedForce = ticked;
}

// The material controls get the first look at a message. An id listed below returns true even when
// the notification is not the one acted on, so the caller treats such messages as handled; only
// unknown ids return false.
bool CQZ_MivoCutSettingsGeneralControls4::OnCommand(std::uint32_t id, std::uint32_t notification) {
    if ((features & FEATURE_MATERIAL_CONTROLS) &&
        CQZ_MivoCutSettingsMaterialControls4::OnCommand(id, notification))
        return true;
    const bool selection = notification == kSelectionChange;
    const bool click = notification == kClicked;
    switch (id) {
    case GENERAL_ITEM_MIRROR_H:
        if (click) OnMirrorH();
        return true;
    case GENERAL_ITEM_CUT_SELECTION:
        if (click) OnCutSelectionOnly();
        return true;
    case GENERAL_ITEM_REFRESH_PORTS:
        if (click) RefreshPorts();
        return true;
    case GENERAL_ITEM_MODEL:
        if (selection) OnModelChanged();
        return true;
    case GENERAL_ITEM_SOFTWARE_SPEED:
        if (click) OnUseSoftwareSpeedPressure();
        return true;
    case GENERAL_ITEM_CUT_MODE:
        if (selection) OnCutModeChanged();
        return true;
    case GENERAL_ITEM_TEST_CONNECTION:
        // The test starts only after the user confirms it, since && calls RunConnectionTest only
        // if ConfirmConnectionTest returned true.
        if (click && ConfirmConnectionTest()) RunConnectionTest();
        return true;
    case GENERAL_ITEM_SETTINGS:
        if (click) OnCutterSettingsButton();
        return true;
    case GENERAL_ITEM_CONNECTION:
        if (selection) OnConnectionKindChanged();
        return true;
    case GENERAL_ITEM_END_ACTION:
        if (selection) OnEndActionChanged();
        return true;
    case GENERAL_ITEM_PORT:
        if (selection) OnPortChanged();
        return true;
    case GENERAL_ITEM_TEST_CUT:
        if (click) OnTestCutButton();
        return true;
    case GENERAL_ITEM_MIRROR_V:
        if (click) OnMirrorV();
        return true;
    default: return false;
    }
}

bool CQZ_MivoCutSettingsGeneralControls4::OnNotify(std::uint32_t id, NMHDR* header) {
    if (!(features & FEATURE_MATERIAL_CONTROLS)) return false;
    return CQZ_MivoCutSettingsMaterialControls4::OnNotify(id, header);
}

bool CQZ_MivoCutSettingsGeneralControls4::OnScroll(HWND window) {
    if (!(features & FEATURE_MATERIAL_CONTROLS)) return false;
    return CQZ_MivoCutSettingsMaterialControls4::OnScroll(window);
}

// Returns true only when the material controls took the edit; for the boxes handled here it
// returns false even after acting on them.
bool CQZ_MivoCutSettingsGeneralControls4::OnEditChanged(HWND window) {
    if (CQZ_MivoCutSettingsMaterialControls4::OnEditChanged(window)) return true;
    // A box that was never bound has a null window, so without this test a null argument would
    // match the first of them.
    if (!window) return false;
    if (window == addressBox.window) {
        ApplyPortSelection();
    } else if (window == pagesBox.window) {
        int pages = 0;
        // GetInt fails on text that is no number, and the stored page count then stays.
        if (CQZ_MivoCutterSettings* settings = Settings(); settings && pagesBox.GetInt(pages))
            settings->pages = pages;
    } else if (window == advanceBox.window) {
        double value = 0.0;
        // The length is only read and shown again here. It reaches the settings in ApplyControls,
        // where it is converted from the display unit.
        if (advanceBox.GetDouble(value)) advanceBox.SetDouble(value, 0, 3, true);
    }
    return false;
}

// The base picks the unit code and the advance box takes the same one, so all lengths in the
// dialog are shown alike.
std::int32_t CQZ_MivoCutSettingsGeneralControls4::SetUnits(std::int32_t unit) {
    const std::int32_t code = CQZ_MivoCutSettingsMaterialControls4::SetUnits(unit);
    if ((features & FEATURE_END_ACTION) && advanceBox.window) advanceBox.SetUnit(code, true);
    return code;
}

// Fills the controls from the settings, the reverse of ApplyControls. Calling it discards edits
// that have not been applied yet.
void CQZ_MivoCutSettingsGeneralControls4::UpdateControls() {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings || !cutter) return;
    // The unit is set first because the advance length further down is scaled by unitFactor.
    // Without a document, unit 0 is used.
    SetUnits(document ? document->displayUnits : 0);
    features = cutter->GetCutSettingsFeatures();
    features2 = cutter->GetMaterialFeatures();
    if (features & FEATURE_MODEL_LIST) ShowModelSelection();
    if (features & FEATURE_MATERIAL_CONTROLS) CQZ_MivoCutSettingsMaterialControls4::UpdateControls();
    ShowConnectionFromSettings();
    if (features & FEATURE_CUT_MODE) ShowCutModeFromSettings();
    if (features & FEATURE_CUT_SELECTION) SetChecked(GENERAL_ITEM_CUT_SELECTION, settings->cutSelectionOnly);
    if (features & FEATURE_MIRROR) {
        SetChecked(GENERAL_ITEM_MIRROR_H, settings->mirrorHorizontal);
        SetChecked(GENERAL_ITEM_MIRROR_V, settings->mirrorVertical);
    }
    if (features & FEATURE_MATERIAL_CONTROLS) {
        UpdateSpeedText();
        if (features & FEATURE_SOFTWARE_SPEED) {
            SetChecked(GENERAL_ITEM_SOFTWARE_SPEED, settings->useSoftwareSpeedForce);
        } else {
            // A cutter without the check box gives the user no way to turn software speed on, so
            // it is forced on in the settings; the sliders are then enabled by the call below.
            settings->useSoftwareSpeedForce = true;
        }
        EnableSpeedAndPressure(settings->useSoftwareSpeedForce);
    }
    if (features & FEATURE_END_ACTION) {
        endActionList.SetCurSel(settings->afterCut);
        // The stored length is multiplied by unitFactor for display and divided by it again in
        // ApplyControls: with a factor of 2.54, a stored 2 shows as 5.08 and comes back as 2.
        advanceBox.SetDouble(unitFactor * settings->afterCutAdvance, 0, 2, true);
        advanceBox.Show(settings->afterCut == 1);
    }
    if (features2 & FEATURE_PAGES) pagesBox.SetInt(settings->pages, true);
}

// Writes the controls into the settings, each part only when its feature bit is set, so a control
// that was never bound can't overwrite a value. Without settings there is nothing to store, and
// the result is still true.
bool CQZ_MivoCutSettingsGeneralControls4::ApplyControls() {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings) return true;
    if (features & FEATURE_MATERIAL_CONTROLS) {
        CQZ_MivoCutSettingsMaterialControls4::ApplyControls();
        if (features & FEATURE_SOFTWARE_SPEED)
            settings->useSoftwareSpeedForce = IsChecked(GENERAL_ITEM_SOFTWARE_SPEED);
    }
    if (features & FEATURE_MODEL_LIST) ApplyModelSelection();
    if (features & FEATURE_CUT_MODE) {
        const std::int32_t mode = cutModeList.GetCurSel();
        // With no selection the list gives -1, and the stored mode is kept.
        if (mode >= 0) settings->cutMode = static_cast<CQZ_MivoCutterSettings::CUTMODE_TYPE>(mode);
    }
    if (features & FEATURE_CUT_SELECTION) settings->cutSelectionOnly = IsChecked(GENERAL_ITEM_CUT_SELECTION);
    if (features & FEATURE_MIRROR) {
        settings->mirrorHorizontal = IsChecked(GENERAL_ITEM_MIRROR_H);
        settings->mirrorVertical = IsChecked(GENERAL_ITEM_MIRROR_V);
    }
    if (features & FEATURE_CONNECTION_LIST) {
        const std::int32_t index = connectionList.GetCurSel();
        // The Connection box's index is not the kind itself: it is looked up in
        // connectionKindList, which runs parallel to the box. Index 2 stores the third element,
        // whatever kind that is. The test keeps out -1 and an index past the end.
        if (index >= 0 && static_cast<std::size_t>(index) < connectionKindList.size())
            settings->connectionKind = connectionKindList[static_cast<std::size_t>(index)];
    }
    // The result is ignored, so an empty TCP/IP box leaves the stored address alone and the rest
    // is still applied.
    if (features & FEATURE_PORT_LIST) ApplyPortSelection();
    if (features & FEATURE_END_ACTION) {
        const std::int32_t action = endActionList.GetCurSel();
        if (action >= 0) settings->afterCut = action;
        double value = 0.0;
        // Text that is no number, or a zero factor that can't be divided by, leaves the stored
        // length as it was.
        if (advanceBox.GetDouble(value) && unitFactor != 0.0)
            settings->afterCutAdvance = value / unitFactor;
    } else {
        // A cutter without end actions gets 0, so a value left from an earlier model doesn't stay
        // in the settings.
        settings->afterCut = 0;
    }
    if (features2 & FEATURE_PAGES) {
        int pages = 0;
        if (pagesBox.GetInt(pages)) settings->pages = pages;
    }
    return true;
}
