#include "cutter/models/brantle.h"

#include <string>
#include <typeinfo>

#include "cutter/models/device_factory.h"
#include "cutter/models/output_rotation.h"

CQZ_MivoCutterSettings_Brantle::CQZ_MivoCutterSettings_Brantle(CQZ_MivoCutter* cutter)
    : CQZ_MivoCutterSettings_Hpgl(cutter, u"Brantle"), regMarks(cutter), autoScanMarks(cutter) {
    settingsDialogFeatures |= 0xC1;
    cutSettingsFeatures |= 0x160FBD7F;
    materialFeatures |= 0x60;
    regMarkLayouts = 0x2;
    regMarks.ResetDefaults();
    autoScanMarks.ResetDefaults();
    singleCutJob = true;
    allowNegativeCoordinates = true;
    defaultBladeOffset = 10;
    defaultOvercut = 20;
}

void CQZ_MivoCutterSettings_Brantle::Reset(std::int32_t mask) {
    if (mask & RESET_SENSOR_OFFSET) {
        sensorOffsetX = 682;
        sensorOffsetY = 972;
    }
    if (mask & RESET_RESOLUTION) unitsPerInch = unitsPerInchX = unitsPerInchY = 1000;
    if (mask & RESET_ORIGIN_OFFSET) originOffsetX = originOffsetY = 0;
    if (mask & RESET_BLADE_COMPENSATION) {
        bladeWidth = 28;
        compensationMinAngle = 33;
        if (CQZ_MivoCutterSettingsToolData* tool = GetCutToolData(0)) {
            tool->bladeOffset = defaultBladeOffset;
            tool->overcut = defaultOvercut;
        }
    }
    if (mask & RESET_AFTER_CUT) useSoftwareSpeedForce = true;
    if (mask & RESET_CUT_MODE) cutMode = CUTMODE_WYSIWYG;
    if (mask & RESET_PRINT_CUT_MARKS) printCutRegMarkLayout = 1;
    connectionKinds = 0x43;
    connectionKind = CONNECTION_PRINTER;
    if (mask & RESET_PORTS) {
        for (std::int32_t record : {PORT_RECORD_USB, PORT_RECORD_SERIAL, PORT_RECORD_PARALLEL,
                                    PORT_RECORD_BLUETOOTH, PORT_RECORD_LOCAL_NETWORK}) {
            for (const CONNECTION_KIND_INFO& info : kConnectionKinds) {
                if (info.record != record) continue;
                DEVICE_PORT& port = PortRecord(record);
                port.kind = info.portKind;
                ClearDevicePort(port);
            }
        }
    }
    if (mask & RESET_SERIAL_LINE) {
        portSettings.flags = 5;
        portSettings.baudRate = 38400;
        portSettings.dataBits = 8;
        portSettings.xonChar = 0x11;
        portSettings.xoffChar = 0x13;
    }
}

void CQZ_MivoCutterSettings_Brantle::GetCutDrawTypes(std::vector<std::int32_t>& types) const {
    types = {4, 3, 0};
}

CQZ_MivoCutter_Brantle::CQZ_MivoCutter_Brantle() {
    kind = kBrantleCutterKind;
    id.Assign(u"Brantle");
    company.Assign(u"brantle");
    AddModel(&settings);
}

CQZ_MivoDevice* CQZ_MivoCutter_Brantle::CreateDevice() {
    return CreateCutterDevice(*this);
}

void CQZ_MivoCutter_Brantle::GetSpeedRange(std::int32_t& min, std::int32_t& max) {
    min = 1;
    max = 167;
}

void CQZ_MivoCutter_Brantle::GetPressureRange(std::int32_t& min, std::int32_t& max) {
    min = 1;
    max = 255;
}

std::int32_t CQZ_MivoCutter_Brantle::SpeedToDisplay(std::int32_t value) {
    return value > 9 ? 5 * value - 35 : value + 1;
}

std::int32_t CQZ_MivoCutter_Brantle::DisplayToSpeed(std::int32_t shown) {
    return shown > 10 ? (shown - 10) / 5 + 9 : shown - 1;
}

void CQZ_MivoCutter_Brantle::FormatSpeed(std::int32_t value, CQZ_String& text) {
    text.Assign(CQZ_String::FromUtf8(std::to_string(SpeedToDisplay(value)) + "mm/s").c_str());
}

namespace {

void TurnOntoMachine(const OUTPUT_ROTATION& rotation, double unitsPerInchY, double& x, double& y) {
    if (rotation.angle == 0) return;
    const double oldX = x;
    x = rotation.pageHeight * unitsPerInchY - y;
    y = oldX;
}

}  // namespace

void CQZ_MivoCutter_Brantle::ApplyMachineOrientation(double& x, double& y) {
    TurnOntoMachine(GetOutputRotation(), settings.unitsPerInchY, x, y);
}

void CQZ_MivoCutter_Brantle::DesignToOrientedDevice(POINT_2D* points, std::size_t count) {
    // A model built on this one may change either step: it takes them a
    // point at a time.
    if (typeid(*this) != typeid(CQZ_MivoCutter_Brantle)) {
        CQZ_MivoCutter::DesignToOrientedDevice(points, count);
        return;
    }
    DesignToDeviceAsBuilt(points, count);
    const OUTPUT_ROTATION& rotation = GetOutputRotation();
    for (std::size_t i = 0; i < count; ++i)
        TurnOntoMachine(rotation, settings.unitsPerInchY, points[i].x, points[i].y);
}
