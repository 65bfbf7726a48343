/*
 * Holds the state of one cutter's settings and converts between real lengths and the cutter's own
 * steps. The constructor prepares the ports, resets the groups chosen by a bit mask and derives
 * the preset file names from the model name. Blade offset, overcut and origin offset are stored in
 * steps, so their millimetre accessors all go through the four conversion methods and depend on
 * the current resolution. The connection table links a connection kind to the port record that the
 * port methods read and write. A snapshot can be taken before temporary changes and put back
 * afterwards.
 */
#include "cutter/settings/cutter_settings.h"

#include <cmath>

#include "cutter/settings/regmarks_settings.h"
#include "foundation/files/program_folders.h"
#include "platform/text/c_locale.h"
#include "platform/text/utf.h"

// The second column gives each kind its own bit, so several kinds fit in one mask. One entry has
// no name in the fifth column, so code reading that column must expect null.
const CONNECTION_KIND_INFO kConnectionKinds[kConnectionKindCount] = {
    {CONNECTION_USB, 0x1, PORT_RECORD_USB, DEVICE_PORT_USB, "usb", "conn_usb"},
    {CONNECTION_SERIAL, 0x2, PORT_RECORD_SERIAL, DEVICE_PORT_SERIAL, "serial", "conn_serial"},
    {CONNECTION_PARALLEL, 0x4, PORT_RECORD_PARALLEL, DEVICE_PORT_PARALLEL, "parallel",
     "conn_parallel"},
    {CONNECTION_PRINTER, 0x40, PORT_RECORD_PRINTER, DEVICE_PORT_PRINTER, "printer", "conn_printer"},
    {CONNECTION_BLUETOOTH, 0x8, PORT_RECORD_BLUETOOTH, DEVICE_PORT_BLUETOOTH, "bluetooth",
     "conn_bluetooth"},
    {CONNECTION_BLUETOOTH_LE, 0x100, PORT_RECORD_BLUETOOTH_LE, DEVICE_PORT_BLUETOOTH_LE,
     "bluetoothle", "conn_ble"},
    {CONNECTION_LOCAL_NETWORK, 0x10, PORT_RECORD_LOCAL_NETWORK, DEVICE_PORT_LOCAL_NETWORK,
     "local_network", "conn_localnet"},
    {CONNECTION_AIRPRINT, 0x80, PORT_RECORD_AIRPRINT, DEVICE_PORT_AIRPRINT, nullptr,
     "conn_airprint"},
    {CONNECTION_TCP, 0x20, PORT_RECORD_TCP, DEVICE_PORT_TCP, "tcpip", "conn_tcp"},
    {CONNECTION_PRINT_SERVER, 0x400, PORT_RECORD_PRINT_SERVER, DEVICE_PORT_USB, "saga_arms_server",
     "conn_saga_arms_server"},
    {CONNECTION_FILE, 0x200, PORT_RECORD_FILE, DEVICE_PORT_USB, "file", "conn_file"},
};

// Returns null for a kind not in the table; GetConnectionPort relies on that for its fallback.
const CONNECTION_KIND_INFO* FindConnectionKind(std::int32_t kind) {
    for (const CONNECTION_KIND_INFO& info : kConnectionKinds) {
        if (info.kind == kind) return &info;
    }
    return nullptr;
}

namespace {

constexpr double kMmPerInch = 25.4;

// The cast alone would cut towards zero, so half a unit is added away from zero first: 2.5 becomes
// 3 and -2.5 becomes -3. The result must fit in 32 bits.
std::int32_t RoundHalfAway(double value) {
    return static_cast<std::int32_t>(value < 0 ? value - 0.5 : value + 0.5);
}

}  // namespace

CQZ_MivoCutterSettings::CQZ_MivoCutterSettings(CQZ_MivoCutter* cutter_, const char16_t* name)
    : cutter(cutter_) {
    // Ports and serial settings are initialised before ResetGroups, which then writes its defaults
    // into them.
    for (DEVICE_PORT& port : ports) InitDevicePort(port);
    InitPortSettings(portSettings);
    modelName.Assign(name);
    ResetGroups(RESET_ALL);
    SetPresetFileNames(modelName.c_str());
}

CQZ_MivoCutterSettings::~CQZ_MivoCutterSettings() = default;

void CQZ_MivoCutterSettings::Reset(std::int32_t groupMask) {
    ResetGroups(groupMask);
}

void CQZ_MivoCutterSettings::ResetGroups(std::int32_t mask) {
    // This stands outside the mask tests, so every reset, even with a mask of 0, goes back to the
    // single bit 0x1. Code that offers more kinds has to set them again after a reset.
    connectionKinds = 0x1;
    if (mask & RESET_RESOLUTION) unitsPerInch = unitsPerInchX = unitsPerInchY = 1016;
    if (mask & RESET_BLADE_COMPENSATION) {
        bladeWidth = 28;
        compensationMinAngle = 33;
    }
    if (mask & RESET_PRINT_CUT_MARKS) printCutRegMarkLayout = 1;
    if (mask & RESET_ORIGIN_OFFSET) originOffsetX = originOffsetY = 0;
    if (mask & RESET_SENSOR_OFFSET) sensorOffsetX = sensorOffsetY = 0;
    if (mask & RESET_SCORING) scorePressure = 5;
    if (mask & RESET_PREVIEW) previewSpeed = 5;
    if (mask & RESET_SERIAL_LINE) {
        portSettings.flags = 4;
        portSettings.baudRate = 9600;
        portSettings.dataBits = 8;
        // The usual XON and XOFF control characters of software flow control.
        portSettings.xonChar = 0x11;
        portSettings.xoffChar = 0x13;
        // Resetting the serial line also switches the selected connection to USB, which changes
        // the record GetConnectionPort returns.
        connectionKind = CONNECTION_USB;
    }
    if (mask & RESET_PORTS) {
        for (const CONNECTION_KIND_INFO& info : kConnectionKinds) {
            // The test depends on the order of the record enumerators: a new record placed after
            // PORT_RECORD_TCP is left out of the reset.
            if (info.record > PORT_RECORD_TCP) continue;  // file and print server keep theirs
            DEVICE_PORT& port = PortRecord(info.record);
            port.kind = info.portKind;
            ClearDevicePort(port);
        }
    }
    if (mask & RESET_CUT_MODE) cutMode = CUTMODE_WYSIWYG;
    if (mask & RESET_CURVES) curveResolution = 1;
    if (mask & RESET_AFTER_CUT) {
        afterCut = 0;
        afterCutAdvance = 1.0;
        useSoftwareSpeedForce = cutSelectionOnly = mirrorHorizontal = mirrorVertical = false;
    }
    if (mask & RESET_COMMAND_LANGUAGE) commandLanguage = 0;
    if (mask & RESET_COMMUNICATION) commSpeed = 2;
    if (mask & RESET_SIMPLE_SPEED_FORCE) useSimpleSpeedForce = false;
    if (mask & RESET_JOG) {
        // The array takes its length from kJogStepCount; raising that constant without adding
        // values here would fill the new steps with 0.
        const std::int32_t steps[kJogStepCount] = {2, 10, 50, 300, 1016};
        std::copy(std::begin(steps), std::end(steps), jogSteps);
    }
    if (mask & RESET_MOVE_SPEED) {
        useMoveSpeed = false;
        moveSpeed = 5;
    }
}

// Blade offset and overcut are in cutter steps here, as the defaults they come from must be.
void CQZ_MivoCutterSettings::InitCutToolData(CQZ_MivoCutterSettingsToolData& tool) {
    tool.bladeOffset = defaultBladeOffset;
    tool.overcut = defaultOvercut;
    tool.qualityIndex = tool.bladeOffsetChoice = tool.overcutChoice = 0;
    tool.forceCutAndDraw = false;
    tool.passes = 1;
}

void CQZ_MivoCutterSettings::InitDrawToolData(CQZ_MivoCutterSettingsToolData& tool) {
    // The cut defaults go in first and the two values are cleared after them; the other way round,
    // the cut values would come back.
    InitCutToolData(tool);
    tool.bladeOffset = 0;
    tool.overcut = 0;
}

// A model named "A1" gives Blade_A1.xml and Cut_A1.xml; a null name gives Blade_.xml and Cut_.xml.
void CQZ_MivoCutterSettings::SetPresetFileNames(const char16_t* name) {
    bladePresetFileName.Format(u"Blade_%s.xml", name ? name : u"");
    materialPresetFileName.Format(u"Cut_%s.xml", name ? name : u"");
}

void CQZ_MivoCutterSettings::SetModelName(const char16_t* name) {
    modelName.Assign(name);
    // The file names follow the model name, so a caller that changes it need not update them
    // separately.
    SetPresetFileNames(modelName.c_str());
}

// At 1016 steps per inch, 10 mm is 10 / 25.4 * 1016 = 400. Other unit codes return the value
// unchanged, as already being in steps. Nothing is rounded here; callers that need whole steps do
// it themselves.
double CQZ_MivoCutterSettings::ToDeviceUnitsX(double value, std::int32_t unit) const {
    if (unit == UNIT_INCH) return value * unitsPerInchX;
    if (unit == UNIT_MM) return value / kMmPerInch * unitsPerInchX;
    return value;
}

double CQZ_MivoCutterSettings::ToDeviceUnitsY(double value, std::int32_t unit) const {
    if (unit == UNIT_INCH) return value * unitsPerInchY;
    if (unit == UNIT_MM) return value / kMmPerInch * unitsPerInchY;
    return value;
}

// The inverse of ToDeviceUnitsX: 400 steps at 1016 per inch are 10 mm. The resolution must not be
// 0.
double CQZ_MivoCutterSettings::FromDeviceUnitsX(double value, std::int32_t unit) const {
    if (unit == UNIT_INCH) return value / unitsPerInchX;
    if (unit == UNIT_MM) return value / unitsPerInchX * kMmPerInch;
    return value;
}

double CQZ_MivoCutterSettings::FromDeviceUnitsY(double value, std::int32_t unit) const {
    if (unit == UNIT_INCH) return value / unitsPerInchY;
    if (unit == UNIT_MM) return value / unitsPerInchY * kMmPerInch;
    return value;
}

// A blade offset has a single value for both axes, and the X resolution converts it in both
// directions: 0.25 mm is stored as 10 steps at 1016 per inch.
double CQZ_MivoCutterSettings::GetBladeOffsetMm(const CQZ_MivoCutterSettingsToolData& tool) const {
    return FromDeviceUnitsX(tool.bladeOffset, UNIT_MM);
}

void CQZ_MivoCutterSettings::SetBladeOffsetMm(double millimetres,
                                              CQZ_MivoCutterSettingsToolData& tool) {
    tool.bladeOffset = ToDeviceUnitsX(millimetres, UNIT_MM);
}

double CQZ_MivoCutterSettings::GetOvercutMm(const CQZ_MivoCutterSettingsToolData& tool) const {
    return FromDeviceUnitsX(tool.overcut, UNIT_MM);
}

void CQZ_MivoCutterSettings::SetOvercutMm(double millimetres,
                                          CQZ_MivoCutterSettingsToolData& tool) {
    tool.overcut = ToDeviceUnitsX(millimetres, UNIT_MM);
}

std::int32_t CQZ_MivoCutterSettings::GetOvercutSteps(
    const CQZ_MivoCutterSettingsToolData& tool) const {
    // The fraction is dropped, not rounded: 10.7 gives 10.
    return static_cast<std::int32_t>(tool.overcut);
}

bool CQZ_MivoCutterSettings::HasOvercut(const CQZ_MivoCutterSettingsToolData& tool) const {
    return tool.overcut > 0;
}

void CQZ_MivoCutterSettings::GetOriginOffset(double& x, double& y, std::int32_t unit) const {
    x = FromDeviceUnitsX(originOffsetX, unit);
    y = FromDeviceUnitsY(originOffsetY, unit);
}

// Offsets are kept as whole steps, so reading back may differ by up to half a step: 1.27 mm is
// 50.8 steps, is stored as 51 and reads as 1.275 mm. The result is true for every input.
bool CQZ_MivoCutterSettings::SetOriginOffset(double x, double y, std::int32_t unit) {
    originOffsetX = RoundHalfAway(ToDeviceUnitsX(x, unit));
    originOffsetY = RoundHalfAway(ToDeviceUnitsY(y, unit));
    return true;
}

void CQZ_MivoCutterSettings::SetPrintCutRegMarkLayout(std::int32_t layout) {
    printCutRegMarkLayout = layout;
    // Passes the new layout on to the marks object, if there is one, so that both hold the same
    // value.
    if (CQZ_MivoRegMarksBase* marks = GetRegMarks()) marks->SetLayout(layout);
}

void CQZ_MivoCutterSettings::FormatQualityIndex(CQZ_String& text,
                                                const CQZ_MivoCutterSettingsToolData& tool) const {
    FormatNumber(text, tool.qualityIndex);
}

void CQZ_MivoCutterSettings::FormatNumber(CQZ_String& text, std::int32_t value) const {
    text.Format(u"%d", value);
}

// Values already stored in steps are not rescaled and so change their real length: 10 steps are
// 0.25 mm at 1016 per inch but 0.5 mm at 508.
void CQZ_MivoCutterSettings::SetUnitsPerInch(std::int32_t value) {
    unitsPerInch = unitsPerInchX = unitsPerInchY = value;
}

DEVICE_PORT* CQZ_MivoCutterSettings::GetConnectionPort() {
    const CONNECTION_KIND_INFO* info = FindConnectionKind(connectionKind);
    // The result is never null: an unknown kind, or one outside this range, gets the USB record.
    // The comparison depends on the order of the connection enumerators.
    if (!info || connectionKind < CONNECTION_SERIAL || connectionKind > CONNECTION_BLUETOOTH_LE)
        return &PortRecord(PORT_RECORD_USB);
    return &PortRecord(info->record);
}

// Writes to the record of the current connection kind, so choose the kind before calling this. A
// null port clears that record.
void CQZ_MivoCutterSettings::SetCurrentPort(const DEVICE_PORT* port) {
    DEVICE_PORT* record = GetConnectionPort();
    if (!port) {
        ClearDevicePort(*record);
        return;
    }
    record->kind = port->kind;
    record->number = port->number;
    record->path.AssignString(port->path);
    record->name.AssignString(port->name);
}

bool CQZ_MivoCutterSettings::SetCurrentToolHolder(std::int32_t index) {
    // Valid indexes run from 0 to toolHolderCount - 1; a refused index leaves the current holder
    // as it was.
    if (index < 0 || index >= toolHolderCount) return false;
    toolData.currentHolder = index;
    return true;
}

CQZ_MivoCutterSettingsToolData* CQZ_MivoCutterSettings::GetCutToolData(std::int32_t holder) const {
    return toolData.GetCutToolData(holder);
}

CQZ_MivoCutterSettingsToolData* CQZ_MivoCutterSettings::GetDrawToolData(std::int32_t holder) const {
    return toolData.GetDrawToolData(holder);
}

CQZ_MivoBladePreset* CQZ_MivoCutterSettings::GetCurrentBladePreset(std::int32_t* index) {
    // Without active presets the result is null and the caller's index is not written, so give it
    // a value beforehand.
    return activeBladePresets ? activeBladePresets->GetCurrentPreset(index) : nullptr;
}

void CQZ_MivoCutterSettings::GetCutDrawTypes(std::vector<std::int32_t>& types) const {
    types = {0, 1, 3, 4};
}

std::unique_ptr<CQZ_MivoCutterSettings::SAVE_STATE> CQZ_MivoCutterSettings::CreateSaveState() {
    return std::make_unique<SAVE_STATE>();
}

// There is one snapshot, not a stack: a second call before EndSaveState replaces the first, and
// the earlier state is lost.
void CQZ_MivoCutterSettings::BeginSaveState() {
    saveState = CreateSaveState();
    saveState->Save(*this);
}

void CQZ_MivoCutterSettings::EndSaveState() {
    // Does nothing without a matching BeginSaveState. Dropping the snapshot after restoring keeps
    // a repeated call from overwriting later changes.
    if (!saveState) return;
    saveState->Restore(*this);
    saveState.reset();
}

std::int32_t CQZ_MivoCutterSettings::GetCurveResolutionValue() const {
    // The reset value 1 gives 40; anything other than 0 and 1 gives 20.
    return curveResolution == 0 ? 50 : curveResolution == 1 ? 40 : 20;
}

std::int32_t CQZ_MivoCutterSettings::GetCommSpeedValueA() const {
    // The reset value 2 gives 200 here and 20 in GetCommSpeedValueB. Outside 0 to 2 the two differ
    // in their fallback: this one returns its value for 1, the other its value for 2.
    return commSpeed == 0 ? 1000 : commSpeed == 2 ? 200 : 500;
}

std::int32_t CQZ_MivoCutterSettings::GetCommSpeedValueB() const {
    return commSpeed == 0 ? 60 : commSpeed == 1 ? 30 : 20;
}
