#pragma once
// CQZ_MivoCutterSettings: everything the program knows about one model of
// cutting machine and the user's choices for it: resolution, offsets, cut
// placement, connection ports, command language, speeds, jog distances, the
// tool holders' tool data and the model's blade and material presets with
// their files. The settings file keeps one "model" element per settings
// (cutter_settings_xml.cpp); the presets have files of their own.
//
// Device units are the cutter's steps: unitsPerInchX per inch along X and
// unitsPerInchY along Y.
#include <cstdint>
#include <memory>
#include <vector>

#include "cutter/ports/device_port.h"
#include "cutter/presets/blade_preset_manager.h"
#include "cutter/presets/cut_material_preset_manager.h"
#include "cutter/settings/tool_data_manager.h"
#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"

class CQZ_MivoCutter;
class CQZ_MivoRegMarksBase;
class CQZ_PrefsManager;
class CQZ_XmlWriter;
struct CQZ_XmlElement;

// Connection kinds (values of connectionKind).
enum CONNECTION_TYPE : std::int32_t {
    CONNECTION_USB = 0,
    CONNECTION_SERIAL = 1,
    CONNECTION_BLUETOOTH = 2,
    CONNECTION_PARALLEL = 3,
    CONNECTION_PRINTER = 4,
    CONNECTION_LOCAL_NETWORK = 5,
    CONNECTION_AIRPRINT = 6,
    CONNECTION_TCP = 7,
    CONNECTION_BLUETOOTH_LE = 8,
    CONNECTION_FILE = 9,
    CONNECTION_PRINT_SERVER = 10,
};
constexpr int kConnectionKindCount = 11;

// Positions of the eleven port records.
enum : std::int32_t {
    PORT_RECORD_USB,
    PORT_RECORD_SERIAL,
    PORT_RECORD_PARALLEL,
    PORT_RECORD_PRINTER,
    PORT_RECORD_BLUETOOTH,
    PORT_RECORD_BLUETOOTH_LE,
    PORT_RECORD_LOCAL_NETWORK,
    PORT_RECORD_AIRPRINT,
    PORT_RECORD_TCP,
    PORT_RECORD_FILE,
    PORT_RECORD_PRINT_SERVER,
};

// One connection kind: its bit in connectionKinds, its port record, the
// record's kind after Reset, the "last" word and the element of its port.
struct CONNECTION_KIND_INFO {
    CONNECTION_TYPE kind;
    std::uint32_t bit;
    std::int32_t record;
    std::int32_t portKind;
    const char* lastWord;  // null: not written (AirPrint)
    const char* element;
};
// In the order the settings file writes the port elements.
extern const CONNECTION_KIND_INFO kConnectionKinds[kConnectionKindCount];
const CONNECTION_KIND_INFO* FindConnectionKind(std::int32_t kind);

// Unit arguments of the conversions.
enum : std::int32_t {
    UNIT_INCH = 0,
    UNIT_MM = 1,
};

// Reset group bits.
enum : std::int32_t {
    RESET_RESOLUTION = 0x1,
    RESET_BLADE_COMPENSATION = 0x2,
    RESET_PRINT_CUT_MARKS = 0x4,
    RESET_ORIGIN_OFFSET = 0x8,
    RESET_SENSOR_OFFSET = 0x10,
    RESET_SCORING = 0x20,
    RESET_PREVIEW = 0x40,
    RESET_SERIAL_LINE = 0x80,
    RESET_PORTS = 0x100,
    RESET_CUT_MODE = 0x200,
    RESET_CURVES = 0x800,
    RESET_AFTER_CUT = 0x1000,
    RESET_COMMAND_LANGUAGE = 0x2000,
    RESET_COMMUNICATION = 0x4000,
    RESET_SIMPLE_SPEED_FORCE = 0x8000,
    RESET_JOG = 0x10000,
    RESET_MOVE_SPEED = 0x20000,
    RESET_ALL = 0xFFFFF,
};

constexpr int kJogStepCount = 5;

class CQZ_MivoCutterSettings {
public:
    enum CUTMODE_TYPE : std::int32_t {
        CUTMODE_WYSIWYG = 0,
        CUTMODE_ORIGIN = 1,
        CUTMODE_CENTER = 2,
    };

    // A saved state of the settings; this class records and restores nothing.
    struct SAVE_STATE {
        virtual ~SAVE_STATE() = default;
        virtual bool Save(CQZ_MivoCutterSettings&) { return true; }
        virtual bool Restore(CQZ_MivoCutterSettings&) { return true; }
        std::vector<std::unique_ptr<DEVICE_PORT>> savedPorts;
        std::vector<std::unique_ptr<CQZ_String>> savedTexts;
    };

    CQZ_MivoCutterSettings(CQZ_MivoCutter* cutter, const char16_t* modelName);
    virtual ~CQZ_MivoCutterSettings();
    CQZ_MivoCutterSettings(const CQZ_MivoCutterSettings&) = delete;
    CQZ_MivoCutterSettings& operator=(const CQZ_MivoCutterSettings&) = delete;

    virtual void Reset(std::int32_t groupMask);
    virtual void InitCutToolData(CQZ_MivoCutterSettingsToolData& toolData);
    virtual void InitDrawToolData(CQZ_MivoCutterSettingsToolData& toolData);
    // Reads every "settings" child; false without an element.
    virtual bool ReadXml(const CQZ_XmlElement* model);
    virtual bool WriteXml(CQZ_XmlWriter& writer);
    virtual bool SaveToPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix);
    virtual void SaveExtraToPrefs(CQZ_PrefsManager&, const char16_t*) {}
    virtual void SetPresetFileNames(const char16_t* name);
    virtual void SetModelName(const char16_t* name);
    virtual std::int32_t GetCopyStepAxis() { return 0; }
    virtual std::int32_t GetRegMarkReadMode() { return 0; }
    virtual CQZ_MivoRegMarksBase* GetRegMarks() { return nullptr; }
    virtual CQZ_String* GetExtraText() { return &extraText; }
    virtual double ToDeviceUnitsX(double value, std::int32_t unit) const;
    virtual double ToDeviceUnitsY(double value, std::int32_t unit) const;
    virtual double FromDeviceUnitsX(double value, std::int32_t unit) const;
    virtual double FromDeviceUnitsY(double value, std::int32_t unit) const;
    virtual double GetBladeOffsetMm(const CQZ_MivoCutterSettingsToolData& toolData) const;
    virtual double GetBladeOffsetChoiceMm(std::int32_t) const { return 0.0; }
    virtual void SetBladeOffsetMm(double millimetres, CQZ_MivoCutterSettingsToolData& toolData);
    virtual double GetOvercutMm(const CQZ_MivoCutterSettingsToolData& toolData) const;
    virtual double GetOvercutChoiceMm(std::int32_t) const { return 0.0; }
    virtual void SetOvercutMm(double millimetres, CQZ_MivoCutterSettingsToolData& toolData);
    virtual std::int32_t GetOvercutSteps(const CQZ_MivoCutterSettingsToolData& toolData) const;
    virtual bool HasOvercut(const CQZ_MivoCutterSettingsToolData& toolData) const;
    virtual void GetOriginOffset(double& x, double& y, std::int32_t unit) const;
    // Converted to device units and rounded half away from zero.
    virtual bool SetOriginOffset(double x, double y, std::int32_t unit);
    virtual void SetPrintCutRegMarkLayout(std::int32_t layout);
    virtual void FormatQualityIndex(CQZ_String& text,
                                    const CQZ_MivoCutterSettingsToolData& toolData) const;
    virtual void FormatNumber(CQZ_String& text, std::int32_t value) const;
    virtual void SetUnitsPerInch(std::int32_t value);
    virtual void SetCurrentPort(const DEVICE_PORT* port);
    virtual bool SetCurrentToolHolder(std::int32_t index);
    virtual std::int32_t GetCurrentToolHolder() const { return toolData.currentHolder; }
    virtual CQZ_MivoCutterSettingsToolData* GetCutToolData(std::int32_t holder) const;
    virtual CQZ_MivoCutterSettingsToolData* GetDrawToolData(std::int32_t holder) const;
    virtual CQZ_MivoBladePresetManager* GetBladePresets() { return &bladePresets; }
    virtual CQZ_MivoBladePresetManager* GetActiveBladePresets() { return activeBladePresets; }
    virtual CQZ_MivoBladePreset* GetCurrentBladePreset(std::int32_t* index);
    virtual CQZ_MivoCutMaterialPresetManager* GetActiveMaterialPresets() {
        return activeMaterialPresets;
    }
    virtual CQZ_MivoCutMaterialPresetManager* GetMaterialPresets() { return &materialPresets; }
    // Hooks of the Cutter Settings dialog for its language and step size lists.
    virtual void ApplyLanguageList() {}
    virtual void ApplyStepSizeList() {}
    // List controls are handed over as their item texts.
    virtual void ClearList(std::vector<CQZ_String>& list) const { list.clear(); }
    virtual void GetCutDrawTypes(std::vector<std::int32_t>& types) const;
    virtual void FillMaterialPresetList(std::vector<CQZ_String>& list);
    virtual void FillBladePresetList(std::vector<CQZ_String>& list) const;
    virtual void FillToolNumberList(std::vector<CQZ_String>& list) const;
    // The lists of the material controls; a model that offers those features
    // fills them, the base leaves them empty.
    virtual void FillQualityList(std::vector<CQZ_String>& list) const { ClearList(list); }
    virtual void FillBladeOffsetList(std::vector<CQZ_String>& list) const { ClearList(list); }
    virtual void FillOvercutList(std::vector<CQZ_String>& list) const { ClearList(list); }
    virtual void FillStartDepthList(std::vector<CQZ_String>& list) const { ClearList(list); }
    virtual void FillEndDepthList(std::vector<CQZ_String>& list) const { ClearList(list); }
    virtual void FillPlungeSpeedList(std::vector<CQZ_String>& list) const { ClearList(list); }
    virtual void FillLiftSpeedList(std::vector<CQZ_String>& list) const { ClearList(list); }
    virtual void FillCutSpeedList(std::vector<CQZ_String>& list) const { ClearList(list); }
    virtual void FillUpSpeedList(std::vector<CQZ_String>& list) const { ClearList(list); }
    // "1" up to bladeDepthCount.
    virtual void FillBladeDepthList(std::vector<CQZ_String>& list) const;
    virtual void ResetBladePresets();
    virtual void CreateStandardBladePresets(CQZ_MivoBladePresetManager& manager);
    // Loading twice gives the same presets: the managers are emptied first.
    virtual bool LoadBladePresets(const CQZ_FilePath& folder);
    virtual bool SaveBladePresets(const CQZ_FilePath& folder);
    virtual void ResetMaterialPresets();
    virtual void CreateStandardMaterialPresets(CQZ_MivoCutMaterialPresetManager& manager);
    virtual void AddStandardMaterialPresets(CQZ_MivoCutMaterialPresetManager& manager);
    virtual void ApplyDefaultsToCustomPresets(std::int32_t cutSpeed, std::int32_t cutPressure,
                                              std::int32_t penSpeed, std::int32_t penPressure,
                                              std::int32_t scorePressure);
    virtual bool LoadMaterialPresets(const CQZ_FilePath& folder);
    virtual bool SaveMaterialPresets(const CQZ_FilePath& folder);
    virtual bool WriteExtraSettingsXml(CQZ_XmlWriter&) { return true; }
    virtual bool WriteToolsXml(CQZ_XmlWriter& writer);
    virtual bool WriteConnectionXml(CQZ_XmlWriter& writer);
    virtual bool WriteRegMarksXml(CQZ_XmlWriter& writer);
    virtual bool ReadExtraSettingsXml(const CQZ_XmlElement&) { return true; }
    virtual bool ReadSettingsXml(const CQZ_XmlElement& element);
    virtual bool ReadToolXml(const CQZ_XmlElement& element, bool draw);
    virtual bool ReadConnectionXml(const CQZ_XmlElement* element);
    virtual bool ReadRegMarksXml(const CQZ_XmlElement& element);
    virtual bool ReadPortXml(DEVICE_PORT& record, const CQZ_XmlElement& element);
    virtual bool WriteCutterElementXml(CQZ_XmlWriter&) { return true; }
    virtual std::unique_ptr<SAVE_STATE> CreateSaveState();
    virtual void BeginSaveState();
    virtual void EndSaveState();
    virtual void DiscardSaveState() { saveState.reset(); }
    virtual std::int32_t GetCurveResolutionValue() const;
    virtual std::int32_t GetCommSpeedValueA() const;
    virtual std::int32_t GetCommSpeedValueB() const;

    // The record of connectionKind for kinds 1 to 8; the USB record otherwise.
    DEVICE_PORT* GetConnectionPort();
    // The record at a position (PORT_RECORD_*).
    DEVICE_PORT& PortRecord(std::int32_t record) { return ports[static_cast<std::size_t>(record)]; }

    std::uint32_t settingsDialogFeatures = 0;
    std::uint32_t regMarkLayouts = 0;
    std::unique_ptr<SAVE_STATE> saveState;
    CUTMODE_TYPE cutMode = CUTMODE_WYSIWYG;
    std::int32_t commandLanguage = 0;
    std::int32_t afterCut = 0;
    double afterCutAdvance = 1.0;
    std::int32_t sensorOffsetX = 0, sensorOffsetY = 0;
    std::int32_t bladeWidth = 28;
    std::int32_t compensationMinAngle = 33;
    std::int32_t originOffsetX = 0, originOffsetY = 0;
    std::int32_t toolOffsetX = 0, toolOffsetY = 0;
    std::int32_t surfaceHeight = 300;
    double originPositionX = 0, originPositionY = 0;
    bool useSoftwareSpeedForce = false;
    std::int32_t unitsPerInch = 1016, unitsPerInchX = 1016, unitsPerInchY = 1016;
    std::int32_t outputOffsetX = 0, outputOffsetY = 0;
    std::uint32_t connectionKinds = 0x1;
    CQZ_String modelName;
    std::int32_t printCutRegMarkLayout = 1;
    std::int32_t scorePressure = 5;
    std::int32_t previewSpeed = 5;
    std::int32_t moveSpeed = 5;
    bool useMoveSpeed = false;
    std::int32_t jogSteps[kJogStepCount] = {2, 10, 50, 300, 1016};
    std::int32_t toolHolderCount = 1;
    std::int32_t toolNumberCount = 0;
    std::int32_t defaultBladeOffset = 12, defaultOvercut = 40;
    std::int32_t defaultCutSpeed = 20, defaultCutPressure = 10;
    std::int32_t defaultScorePressure = 5;
    std::int32_t defaultPenSpeed = 10, defaultPenPressure = 8;
    std::int32_t jobRepeatCount = 1, jobRepeatDone = 1;
    bool showPresetValues = true;
    bool originUsesSensorOffset = false;
    std::int32_t curveResolution = 1;
    std::int32_t commSpeed = 2;
    std::uint32_t cutSettingsFeatures = 0;
    std::uint32_t materialFeatures = 0;
    bool cutSelectionOnly = false;
    bool mirrorHorizontal = false, mirrorVertical = false;
    // Pages of a cut that the model feeds page by page (0 to 100; the General tab).
    std::int32_t pages = 0;
    bool useSimpleSpeedForce = false;
    bool splitDrawJobsByPen = true;
    std::uint32_t regMarkScan = 0;
    bool listUserBladePresets = true;
    // Ask for the pen colour before each draw job (the material controls' check box).
    bool promptPenColorChange = false;
    std::int32_t bladeDepthCount = 0;
    bool singleCutJob = false;
    bool presetsHaveUpSpeed = false;
    bool allowNegativeCoordinates = false;
    bool presetsHaveScorePressure = false;
    CQZ_String extraText;
    std::int32_t connectionKind = CONNECTION_USB;
    DEVICE_PORT ports[kConnectionKindCount];
    PORT_SETTINGS portSettings;
    CQZ_MivoCutterSettingsToolDataManager toolData{this};
    CQZ_MivoCutter* cutter;
    // Set by the cut dialogs before each cut.
    void* cutDocument = nullptr;
    void* cutOptions = nullptr;
    void* cutJobList = nullptr;
    std::int32_t cutIndex = 0;
    std::int32_t cutCount = 0;
    void* cutExtra = nullptr;
    std::vector<std::unique_ptr<DEVICE_PORT>> foundPorts;
    CQZ_MivoBladePresetManager bladePresets;
    CQZ_MivoBladePresetManager* activeBladePresets = &bladePresets;
    CQZ_String bladePresetFileName;
    CQZ_String materialPresetFileName;
    CQZ_MivoCutMaterialPresetManager materialPresets;
    CQZ_MivoCutMaterialPresetManager* activeMaterialPresets = &materialPresets;

private:
    void ResetGroups(std::int32_t groupMask);
    void WriteToolXml(CQZ_XmlWriter& writer, const char* element,
                      const CQZ_MivoCutterSettingsToolData& tool);
    void ReadToolPresets(const CQZ_XmlElement& element, CQZ_MivoCutterSettingsToolData& tool);
    std::u16string BladePresetItemText(const CQZ_MivoBladePreset& preset) const;
};

// The settings of machines that speak an HP-GL family language; nothing of
// their own yet, a common base for such models.
class CQZ_MivoCutterSettings_Hpgl : public CQZ_MivoCutterSettings {
public:
    using CQZ_MivoCutterSettings::CQZ_MivoCutterSettings;
};
