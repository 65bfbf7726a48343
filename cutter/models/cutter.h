#pragma once
// CQZ_MivoCutter: a cutter model as the program knows it, a maker's machine
// family with one or more machine models, each with its settings. It names
// itself, converts between design units (1/96 inch) and machine steps, puts
// the registration calibration and the machine's orientation on every output
// point, loads and saves its presets and its settings file ("<id>.dat" in its
// settings folder), and declares its speed and pressure ranges. Every real
// machine family is a subclass.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "geometry/math/point_2d.h"

class CQZ_MivoBladePreset;
class CQZ_MivoBladePresetManager;
class CQZ_MivoCutMaterialPreset;
class CQZ_MivoCutMaterialPresetManager;
class CQZ_MivoCutterSettings;
class CQZ_MivoRegMarksBase;
class CQZ_XmlWriter;
struct CQZ_XmlElement;

class CQZ_MivoCutter {
public:
    CQZ_MivoCutter() = default;
    virtual ~CQZ_MivoCutter();
    CQZ_MivoCutter(const CQZ_MivoCutter&) = delete;
    CQZ_MivoCutter& operator=(const CQZ_MivoCutter&) = delete;

    virtual std::uint32_t GetCutSettingsFeatures();
    virtual std::uint32_t GetMaterialFeatures();
    // The mat corner of the machine origin, 0 to 3.
    virtual std::int32_t GetOriginCorner() = 0;
    virtual std::int32_t GetSortOriginCorner() { return GetOriginCorner(); }
    // Stored into the document when the cutter becomes current.
    virtual std::int32_t GetDocumentCode() { return 0; }
    // The model of that name becomes current; nothing changes without one.
    virtual bool SelectModelByName(const char16_t* name);
    virtual void SetCurrentModel(std::int32_t index) { currentModel = index; }
    virtual std::int32_t GetCurrentModel() { return currentModel; }
    virtual CQZ_MivoCutterSettings* GetSettings() = 0;
    // The first model whose name equals the text exactly; null when none.
    virtual CQZ_MivoCutterSettings* FindModelSettings(const char16_t* name);
    virtual std::int32_t FindModelIndex(const char16_t* name);
    virtual CQZ_MivoRegMarksBase* GetRegMarks();
    virtual CQZ_MivoCutMaterialPresetManager* GetMaterialPresetManager();
    virtual CQZ_MivoCutMaterialPreset* GetCurrentMaterialPreset();
    virtual CQZ_MivoCutMaterialPreset* GetMaterialPresetAt(std::int32_t index);
    virtual std::int32_t FindExactMaterialPresetIndex(const CQZ_MivoCutMaterialPreset& preset);
    virtual std::int32_t FindMaterialPresetIndex(const CQZ_MivoCutMaterialPreset* preset);
    virtual CQZ_MivoCutMaterialPreset* GetDefaultCutMaterialPreset();
    virtual CQZ_MivoCutMaterialPreset* GetDefaultDrawMaterialPreset();
    virtual CQZ_MivoBladePresetManager* GetBladePresetManager();
    virtual std::int32_t FindBladePresetIndex(const char16_t* name, bool standard);
    virtual CQZ_MivoBladePreset* GetBladePresetAt(std::int32_t index);
    // The manager's current preset when it is a standard, the custom cut or a
    // user preset; otherwise null.
    virtual CQZ_MivoBladePreset* GetCurrentBladePreset();
    virtual void GetDisplayName(CQZ_String& text) { text.AssignString(id); }
    // Empty when the current index is outside the list.
    virtual void GetCurrentModelName(CQZ_String& text);
    virtual void FillModelList(std::vector<CQZ_String>& list);
    virtual void FillBladePresetList(std::vector<CQZ_String>& list);

    // Speed and pressure as the machine receives them, and their display.
    virtual void GetSpeedRange(std::int32_t& min, std::int32_t& max);
    virtual void GetPressureRange(std::int32_t& min, std::int32_t& max);
    virtual std::int32_t SpeedToDisplay(std::int32_t value) { return value; }
    virtual std::int32_t DisplayToSpeed(std::int32_t shown) { return shown; }
    virtual void FormatSpeed(std::int32_t value, CQZ_String& text);
    virtual void FormatPressure(std::int32_t value, CQZ_String& text);
    virtual double GetOutputScale(double& x, double& y);
    virtual std::int32_t SpeedToSlider(std::int32_t value) { return value; }
    virtual std::int32_t PressureToSlider(std::int32_t value) { return value; }
    virtual std::int32_t SliderToSpeed(std::int32_t position) { return position; }
    virtual std::int32_t SliderToPressure(std::int32_t position) { return position; }

    // Design units (1/96 inch) and device steps of the current settings.
    virtual double DeviceToInternalX(double x);
    virtual double DeviceToInternalY(double y);
    virtual double InternalToDeviceX(double x);
    virtual double InternalToDeviceY(double y);
    // A design point in device steps with the registration calibration applied.
    virtual void DesignToDevice(double x, double y, double& outX, double& outY);
    // The output rotation mapped onto the machine's axes (device steps).
    virtual void ApplyMachineOrientation(double& x, double& y);
    // DesignToDevice then ApplyMachineOrientation for each point, in place:
    // a path's nodes in one call.
    virtual void DesignToOrientedDevice(POINT_2D* points, std::size_t count);

    // With all, for every model; else the current settings only.
    virtual bool LoadPresets(const CQZ_FilePath& folder, bool all);
    virtual bool SavePresets(const CQZ_FilePath& folder, bool all);
    // The settings file "<id>.dat" in the settings folder.
    virtual bool SavePrefs();
    // Reads the settings file; without force, once.
    virtual bool LoadPrefs(bool force);
    virtual bool ReadModels(const CQZ_XmlElement* cutterPrefs);
    // The element of the initial cutter list form: "<cutter company= model= >".
    virtual bool WriteCutterXml(CQZ_XmlWriter& writer);
    // Appends the model and resets its settings with every group.
    virtual void AddModel(CQZ_MivoCutterSettings* settings);

    // The folder of the settings file (the preferences folder unless set).
    CQZ_FilePath GetSettingsFolder() const;
    void SetSettingsFolder(const CQZ_FilePath& folder) { settingsFolder = folder; }
    CQZ_FilePath GetSettingsFile() const;

    std::int32_t kind = 0;
    std::int32_t currentModel = 0;
    bool prefsLoaded = false;
    double marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;  // inches
    CQZ_String id;
    CQZ_String company;
    // Not owned: a subclass holds the settings.
    std::vector<CQZ_MivoCutterSettings*> models;
    std::vector<std::unique_ptr<CQZ_String>> modelNames;

protected:
    // DesignToDevice of this class for each point, in place, the settings and
    // the calibration read once: for a model that changes neither it nor
    // the unit conversions.
    void DesignToDeviceAsBuilt(POINT_2D* points, std::size_t count);

private:
    std::vector<CQZ_MivoCutterSettings*> PresetModels(bool all);
    CQZ_FilePath settingsFolder;
};
