#include "cutter/models/cutter.h"

#include <cmath>
#include <numbers>
#include <string>

#include "cutter/models/output_rotation.h"
#include "cutter/presets/blade_preset_manager.h"
#include "cutter/presets/cut_material_preset_manager.h"
#include "cutter/regmarks/regmark_calibration.h"
#include "cutter/settings/cutter_settings.h"
#include "cutter/settings/settings_file.h"
#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "foundation/xml/xml_writer.h"
#include "cutter/files/cutter_xml.h"

namespace {

constexpr double kInternalPerInch = 96.0;

CQZ_String NumberText(std::int32_t value, const char* suffix = "") {
    return CQZ_String::FromUtf8(std::to_string(value) + suffix);
}

}  // namespace

CQZ_MivoCutter::~CQZ_MivoCutter() = default;

std::uint32_t CQZ_MivoCutter::GetCutSettingsFeatures() {
    CQZ_MivoCutterSettings* settings = GetSettings();
    return settings ? settings->cutSettingsFeatures : 0;
}

std::uint32_t CQZ_MivoCutter::GetMaterialFeatures() {
    CQZ_MivoCutterSettings* settings = GetSettings();
    return settings ? settings->materialFeatures : 0;
}

bool CQZ_MivoCutter::SelectModelByName(const char16_t* name) {
    const std::int32_t index = FindModelIndex(name);
    if (index >= 0) currentModel = index;
    return true;
}

CQZ_MivoCutterSettings* CQZ_MivoCutter::FindModelSettings(const char16_t* name) {
    const std::int32_t index = FindModelIndex(name);
    return index >= 0 ? models[static_cast<std::size_t>(index)] : nullptr;
}

std::int32_t CQZ_MivoCutter::FindModelIndex(const char16_t* name) {
    if (!name) return -1;
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (models[i] && models[i]->modelName.IsEqual(name, true))
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

CQZ_MivoRegMarksBase* CQZ_MivoCutter::GetRegMarks() {
    CQZ_MivoCutterSettings* settings = GetSettings();
    return settings ? settings->GetRegMarks() : nullptr;
}

CQZ_MivoCutMaterialPresetManager* CQZ_MivoCutter::GetMaterialPresetManager() {
    CQZ_MivoCutterSettings* settings = GetSettings();
    return settings ? settings->GetActiveMaterialPresets() : nullptr;
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutter::GetCurrentMaterialPreset() {
    CQZ_MivoCutMaterialPresetManager* manager = GetMaterialPresetManager();
    return manager ? manager->GetCurrentPreset(nullptr) : nullptr;
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutter::GetMaterialPresetAt(std::int32_t index) {
    CQZ_MivoCutMaterialPresetManager* manager = GetMaterialPresetManager();
    return manager ? manager->GetPresetAt(index) : nullptr;
}

std::int32_t CQZ_MivoCutter::FindExactMaterialPresetIndex(const CQZ_MivoCutMaterialPreset& preset) {
    CQZ_MivoCutMaterialPresetManager* manager = GetMaterialPresetManager();
    std::int32_t index = -1;
    if (!manager || !manager->FindPreset(preset, 0xFFFF, &index)) return -1;
    return index;
}

std::int32_t CQZ_MivoCutter::FindMaterialPresetIndex(const CQZ_MivoCutMaterialPreset* preset) {
    CQZ_MivoCutMaterialPresetManager* manager = GetMaterialPresetManager();
    std::int32_t index = -1;
    if (!preset || !manager || !manager->FindPresetIndex(*preset, 0x10001, &index)) return -1;
    return index;
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutter::GetDefaultCutMaterialPreset() {
    CQZ_MivoCutMaterialPresetManager* manager = GetMaterialPresetManager();
    return manager ? manager->GetDefaultCutPreset(nullptr) : nullptr;
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutter::GetDefaultDrawMaterialPreset() {
    CQZ_MivoCutMaterialPresetManager* manager = GetMaterialPresetManager();
    return manager ? manager->GetDefaultDrawPreset(nullptr) : nullptr;
}

CQZ_MivoBladePresetManager* CQZ_MivoCutter::GetBladePresetManager() {
    CQZ_MivoCutterSettings* settings = GetSettings();
    return settings ? settings->GetActiveBladePresets() : nullptr;
}

std::int32_t CQZ_MivoCutter::FindBladePresetIndex(const char16_t* name, bool standard) {
    CQZ_MivoBladePresetManager* manager = GetBladePresetManager();
    if (!manager) return -1;
    std::int32_t index = -1;
    const CQZ_MivoBladePreset* found = standard ? manager->FindStandardOrCustomByName(name, &index)
                                                : manager->FindUserByName(name, &index);
    return found ? index : -1;
}

CQZ_MivoBladePreset* CQZ_MivoCutter::GetBladePresetAt(std::int32_t index) {
    CQZ_MivoBladePresetManager* manager = GetBladePresetManager();
    return manager ? manager->GetPresetAt(index) : nullptr;
}

CQZ_MivoBladePreset* CQZ_MivoCutter::GetCurrentBladePreset() {
    CQZ_MivoBladePresetManager* manager = GetBladePresetManager();
    // The manager answers none for a current preset in no list other than the custom cut.
    return manager ? manager->GetCurrentPreset(nullptr) : nullptr;
}

void CQZ_MivoCutter::GetCurrentModelName(CQZ_String& text) {
    if (currentModel < 0 || static_cast<std::size_t>(currentModel) >= modelNames.size() ||
        !modelNames[static_cast<std::size_t>(currentModel)]) {
        text.Assign(u"");
        return;
    }
    text.AssignString(*modelNames[static_cast<std::size_t>(currentModel)]);
}

void CQZ_MivoCutter::FillModelList(std::vector<CQZ_String>& list) {
    list.clear();
    for (const auto& name : modelNames) list.push_back(name ? *name : CQZ_String());
}

void CQZ_MivoCutter::FillBladePresetList(std::vector<CQZ_String>& list) {
    if (CQZ_MivoCutterSettings* settings = GetSettings()) settings->FillBladePresetList(list);
}

void CQZ_MivoCutter::GetSpeedRange(std::int32_t& min, std::int32_t& max) {
    min = 1;
    max = 10;
}

void CQZ_MivoCutter::GetPressureRange(std::int32_t& min, std::int32_t& max) {
    min = 1;
    max = 10;
}

void CQZ_MivoCutter::FormatSpeed(std::int32_t value, CQZ_String& text) {
    text.AssignString(NumberText(value));
}

void CQZ_MivoCutter::FormatPressure(std::int32_t value, CQZ_String& text) {
    text.AssignString(NumberText(value));
}

double CQZ_MivoCutter::GetOutputScale(double& x, double& y) {
    x = 1.0;
    y = 1.0;
    return 1.0;
}

double CQZ_MivoCutter::DeviceToInternalX(double x) {
    return x / GetSettings()->unitsPerInchX * kInternalPerInch;
}

double CQZ_MivoCutter::DeviceToInternalY(double y) {
    return y / GetSettings()->unitsPerInchY * kInternalPerInch;
}

namespace {

double InternalToDevice(double unitsPerInch, double value) {
    return unitsPerInch * (value / kInternalPerInch);
}

// The registration calibration in device steps, with the cosine and sine of
// its angle.
struct CALIBRATION_STEP {
    double cx, cy, ox, oy, scaleX, scaleY, cos, sin;
};

CALIBRATION_STEP CalibrationStep(const CQZ_MivoCutterSettings& settings) {
    const REGISTRATION_CORRECTION& c = GetRegistrationCorrection();
    const double a = c.angle * std::numbers::pi / 180.0;
    // A path sends every point through the same angle: its cosine and sine
    // are worked out once for all of them, on each thread that cuts.
    thread_local double lastAngle = 0.0, lastCos = 1.0, lastSin = 0.0;
    if (!(a == lastAngle) || std::signbit(a) != std::signbit(lastAngle)) {
        lastCos = std::cos(a);
        lastSin = std::sin(a);
        lastAngle = a;
    }
    return {c.centreX * settings.unitsPerInchX, c.centreY * settings.unitsPerInchY,
            c.offsetX * settings.unitsPerInchX, c.offsetY * settings.unitsPerInchY,
            c.scaleX,
            c.scaleY,
            lastCos,
            lastSin};
}

void Calibrate(const CALIBRATION_STEP& step, double px, double py, double& outX, double& outY) {
    const double dx = (px - step.cx) * step.scaleX;
    const double dy = (py - step.cy) * step.scaleY;
    outX = dx * step.cos + dy * step.sin + step.cx + step.ox;
    outY = -dx * step.sin + dy * step.cos + step.cy + step.oy;
}

}  // namespace

double CQZ_MivoCutter::InternalToDeviceX(double x) {
    return InternalToDevice(GetSettings()->unitsPerInchX, x);
}

double CQZ_MivoCutter::InternalToDeviceY(double y) {
    return InternalToDevice(GetSettings()->unitsPerInchY, y);
}

void CQZ_MivoCutter::DesignToDevice(double x, double y, double& outX, double& outY) {
    const CQZ_MivoCutterSettings* settings = GetSettings();
    const double px = InternalToDeviceX(x);
    const double py = InternalToDeviceY(y);
    Calibrate(CalibrationStep(*settings), px, py, outX, outY);
}

void CQZ_MivoCutter::DesignToDeviceAsBuilt(POINT_2D* points, std::size_t count) {
    const CQZ_MivoCutterSettings& settings = *GetSettings();
    const CALIBRATION_STEP step = CalibrationStep(settings);
    for (std::size_t i = 0; i < count; ++i) {
        POINT_2D& p = points[i];
        Calibrate(step, InternalToDevice(settings.unitsPerInchX, p.x),
                  InternalToDevice(settings.unitsPerInchY, p.y), p.x, p.y);
    }
}

void CQZ_MivoCutter::DesignToOrientedDevice(POINT_2D* points, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        double x = 0.0, y = 0.0;
        DesignToDevice(points[i].x, points[i].y, x, y);
        ApplyMachineOrientation(x, y);
        points[i] = POINT_2D{x, y};
    }
}

void CQZ_MivoCutter::ApplyMachineOrientation(double& x, double& y) {
    const CQZ_MivoCutterSettings* settings = GetSettings();
    const OUTPUT_ROTATION& rotation = GetOutputRotation();
    if (rotation.angle != 0) {
        const double oldX = x;
        x = rotation.pageWidth * settings->unitsPerInchX - y;
        y = rotation.pageHeight * settings->unitsPerInchY - oldX;
    } else {
        x = rotation.pageWidth * settings->unitsPerInchX - x;
    }
}

std::vector<CQZ_MivoCutterSettings*> CQZ_MivoCutter::PresetModels(bool all) {
    if (all) return models;
    CQZ_MivoCutterSettings* settings = GetSettings();
    return settings ? std::vector<CQZ_MivoCutterSettings*>{settings}
                    : std::vector<CQZ_MivoCutterSettings*>{};
}

bool CQZ_MivoCutter::LoadPresets(const CQZ_FilePath& folder, bool all) {
    for (CQZ_MivoCutterSettings* settings : PresetModels(all)) {
        if (!settings) continue;
        settings->LoadBladePresets(folder);
        settings->LoadMaterialPresets(folder);
        settings->toolData.BuildToolData();
    }
    return true;
}

bool CQZ_MivoCutter::SavePresets(const CQZ_FilePath& folder, bool all) {
    for (CQZ_MivoCutterSettings* settings : PresetModels(all)) {
        if (!settings) continue;
        settings->SaveBladePresets(folder);
        settings->SaveMaterialPresets(folder);
    }
    return true;
}

CQZ_FilePath CQZ_MivoCutter::GetSettingsFolder() const {
    if (!settingsFolder.IsEmpty()) return settingsFolder;
    return GetAppFolders().folders[APP_FOLDER_PREFS];
}

CQZ_FilePath CQZ_MivoCutter::GetSettingsFile() const {
    CQZ_FilePath file;
    CQZ_String name;
    name.AssignString(id);
    name.Append(u".dat");
    BuildFilePathInFolder(file, name.c_str(), GetSettingsFolder());
    return file;
}

bool CQZ_MivoCutter::SavePrefs() {
    CQZ_String modelName;
    GetCurrentModelName(modelName);
    return WriteCutterSettingsFile(GetSettingsFile(), company, modelName, models);
}

bool CQZ_MivoCutter::LoadPrefs(bool force) {
    if (prefsLoaded && !force) return true;
    CQZ_String current;
    if (!ReadCutterSettingsFile(GetSettingsFile(), company, models, &current)) return false;
    if (!current.IsEmpty()) SelectModelByName(current.c_str());
    prefsLoaded = true;
    return true;
}

bool CQZ_MivoCutter::ReadModels(const CQZ_XmlElement* cutterPrefs) {
    if (!cutterPrefs) return false;
    ForEachChildElement(*cutterPrefs, [&](const CQZ_XmlElement& child, const std::string& name) {
        CQZ_String modelName;
        if (name != "model" || !ReadTextAttribute(child, "n", modelName)) return;
        if (CQZ_MivoCutterSettings* settings = FindModelSettings(modelName.c_str()))
            settings->ReadXml(&child);
    });
    return true;
}

bool CQZ_MivoCutter::WriteCutterXml(CQZ_XmlWriter& writer) {
    CQZ_String modelName;
    GetCurrentModelName(modelName);
    writer << "<cutter";
    WriteTextAttribute(writer, "company", company);
    WriteTextAttribute(writer, "model", modelName);
    writer << " >\n";
    if (CQZ_MivoCutterSettings* settings = GetSettings()) settings->WriteCutterElementXml(writer);
    writer << "</cutter>\n";
    return true;
}

void CQZ_MivoCutter::AddModel(CQZ_MivoCutterSettings* settings) {
    if (!settings) return;
    modelNames.push_back(std::make_unique<CQZ_String>(settings->modelName));
    models.push_back(settings);
    settings->Reset(RESET_ALL);
}
