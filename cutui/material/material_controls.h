#pragma once
// CQZ_MivoCutSettingsMaterialControls4: the group of controls that sets how
// one tool cuts or draws (tool and kind, material preset, holder, speed,
// pressure, passes, blade offset and overcut, depths and the Z speeds). A
// host dialog inherits it beside CQZ_Dialog; the group binds the host's
// template items by their numbers (material_control_ids.h) and shows and
// edits one tool data record of the cutter settings. A value that leaves the
// selected material preset moves the tool data onto the custom preset of its
// kind; the add and delete buttons keep the values as a user preset.
//
// Which controls exist is decided by the cutter's two feature words
// (material_features.h); a control its host lacks stays unbound and every
// operation on it does nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "cutter/settings/tool_data.h"
#include "platform/winsys/winsys.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/measure_box.h"
#include "ui/controls/slider.h"
#include "ui/controls/static_text.h"
#include "ui/controls/stepper.h"

class CQZ_Dialog;
class CQZ_MivoBladePreset;
class CQZ_MivoBladePresetManager;
class CQZ_MivoCutMaterialPreset;
class CQZ_MivoCutMaterialPresetManager;
class CQZ_MivoCutter;
class CQZ_MivoCutterSettings;
struct PROJECT_DOCUMENT;

// Two tool data records a host edits instead of the settings' own (the
// Edit Presets dialog): the second answers for holder 1, the first otherwise.
struct MATERIAL_EDITED_TOOLS {
    CQZ_MivoCutterSettingsToolData* first = nullptr;
    CQZ_MivoCutterSettingsToolData* second = nullptr;
};

// The largest blade offset and overcut the length boxes accept, millimetres.
constexpr double kMaxBladeOffsetMm = 0.508;
constexpr double kMaxOvercutMm = 0.762;

class CQZ_MivoCutSettingsMaterialControls4 {
public:
    CQZ_MivoCutSettingsMaterialControls4(CQZ_Dialog* hostDialog, PROJECT_DOCUMENT* document,
                                         CQZ_MivoCutter* cutter);
    virtual ~CQZ_MivoCutSettingsMaterialControls4();
    CQZ_MivoCutSettingsMaterialControls4(const CQZ_MivoCutSettingsMaterialControls4&) = delete;
    CQZ_MivoCutSettingsMaterialControls4& operator=(const CQZ_MivoCutSettingsMaterialControls4&) =
        delete;

    virtual bool CreateMaterialControls();
    virtual bool InitMaterialControls();
    // Notification 1 is a selection change; true when the id is the group's.
    virtual bool OnCommand(std::uint32_t id, std::uint32_t notification);
    // Hands a stepper's arrow press to that stepper; false.
    virtual bool OnNotify(std::uint32_t id, platform::NMHDR* header);
    // True when the window is the blade offset or the overcut box.
    virtual bool OnEditChanged(platform::HWND window);
    // True when the window is one of the four sliders.
    virtual bool OnScroll(platform::HWND window);
    // A stepper's step: moves its slider by one and runs the slider's handler.
    virtual bool OnStep(std::uint32_t id, int delta);
    virtual void OnEditValueEvent(CQZ_ControlEditBox* box);
    virtual void SyncKindFromPreset();
    virtual void OnAddPreset();
    // -1 when a user preset of that name exists (any letter case) and may
    // not be replaced; 1 when the preset was added and saved.
    virtual std::int32_t AddNamedPreset(const char16_t* name, std::int32_t speed,
                                        std::int32_t pressure, bool replace);
    virtual void OnDeletePreset();
    virtual void OnAddPresetClosed(CQZ_Dialog* dialog);
    virtual void OnAddBladePreset();
    virtual void OnDeleteBladePreset();
    virtual void OnAddBladePresetClosed(CQZ_Dialog* dialog);
    virtual void EnableMaterialControls(bool enable);
    // Called after every ShowToolData; empty here.
    virtual void OnToolValuesShown(CQZ_Dialog* host);
    virtual CQZ_MivoCutterSettingsToolData* SelectToolDataForKind(std::int32_t tool,
                                                                  std::int32_t kind);
    virtual void ShowToolDataWithPresets(CQZ_MivoCutterSettingsToolData* toolData);
    virtual void UpdateControls();
    virtual bool ApplyControls();
    virtual void ShowToolData(CQZ_MivoCutterSettingsToolData* toolData);
    virtual void OnPresetChanged();
    virtual void OnSpeedChanged();
    virtual void OnUpSpeedChanged();
    virtual void OnPressureChanged();
    virtual void OnSecondPressureChanged();
    virtual void ApplyPresetValues(const CQZ_MivoCutMaterialPreset* preset);
    virtual void ApplyPresetSpeed(const CQZ_MivoCutMaterialPreset* preset);
    virtual void ApplyPresetUpSpeed(const CQZ_MivoCutMaterialPreset* preset);
    virtual void ApplyPresetPressure(const CQZ_MivoCutMaterialPreset* preset);
    virtual void ApplyPresetSecondPressure(const CQZ_MivoCutMaterialPreset* preset);
    // The custom preset of the current tool's kind holding the tool's values.
    virtual CQZ_MivoCutMaterialPreset* GetCustomPreset();
    virtual void FillPresetList();
    virtual void EnableSpeedAndPressure(bool enable);
    virtual void FillToolList();
    virtual void OnToolChanged();
    virtual void FillToolKindList();
    virtual void CreateHolderControls();
    virtual void ShowHolderControls(CQZ_MivoCutterSettingsToolData* toolData);
    virtual void OnHolderChanged();
    virtual void OnPromptPenColorChanged();
    virtual void StoreBladeValues(CQZ_MivoBladePreset* bladePreset);
    virtual void CreateBladeOffsetEdit();
    virtual void ShowBladeOffset(bool show);
    virtual void OnBladeOffsetListChanged();
    virtual void CreateBladeOffsetList();
    virtual void CreateOvercutList();
    virtual void CreateOvercutEdit();
    virtual void ShowOvercutEdit(bool show);
    virtual void OnOvercutListChanged();
    virtual void CreateQualityList();
    virtual void OnQualityChanged();
    virtual void CreateBladeDepthList();
    virtual void OnBladeDepthChanged();
    virtual void CreateMultiCutList();
    virtual void OnMultiCutChanged();
    // The unit code of the length boxes: 0 inch -> 1, 1 mm -> 2, 2 cm -> 3;
    // another unit keeps the factor and answers 1.
    virtual std::int32_t SetUnits(std::int32_t unit);
    virtual std::int32_t GetSelectedTool();
    virtual void OnStartDepthChanged();
    virtual void OnEndDepthChanged();
    virtual void OnCutSpeedListChanged();
    virtual void OnUpSpeedListChanged();
    virtual void OnPlungeSpeedChanged();
    virtual void OnLiftSpeedChanged();
    virtual void OnToolKindChanged();

    CQZ_MivoCutterSettingsToolData* GetToolDataForHolder(std::int32_t holder);

    // A slider with its label, stepper and value text.
    struct SLIDER_ROW {
        CQZ_ControlStaticText label;
        CQZ_ControlSlider slider;
        CQZ_ControlStepper stepper;
        CQZ_ControlStaticText value;
    };

    CQZ_Dialog* hostDialog;
    PROJECT_DOCUMENT* document;
    CQZ_MivoCutter* cutter;
    CQZ_MivoCutterSettingsToolData* toolData = nullptr;

    // Host options, set after construction.
    std::unique_ptr<CQZ_MivoCutterSettingsToolData> overrideTool0;
    std::unique_ptr<CQZ_MivoCutterSettingsToolData> overrideTool1;
    MATERIAL_EDITED_TOOLS* editedTools = nullptr;
    bool toolListShown = true;
    bool kindListShown = true;
    bool toolBoxDisabled = false;
    bool readOnly = false;

    std::int32_t speedMin = 1, speedMax = 1;
    std::int32_t pressureMin = 1, pressureMax = 1;
    std::uint32_t features = 0;
    std::uint32_t features2 = 0;
    double unitFactor = 1.0;
    bool controlsCreated = false;
    bool modified = false;
    std::int32_t holderIndex = 0;

    CQZ_ControlStaticText toolLabel, kindLabel;
    CQZ_ControlDropList toolList, kindList, presetList, holderList, lineList;
    CQZ_ControlButton addPresetButton, deletePresetButton, addHolderButton, deleteHolderButton;
    CQZ_ControlCheckBox penPromptCheck;
    SLIDER_ROW speedRow, pressureRow, upSpeedRow, secondPressureRow;
    CQZ_ControlStaticText bladeOffsetLabel, overcutLabel;
    CQZ_ControlEditBoxMeasure bladeOffsetBox, overcutBox;
    CQZ_ControlDropList bladeOffsetList, overcutList;
    CQZ_ControlStaticText qualityLabel, bladeDepthLabel, multiCutLabel;
    CQZ_ControlDropList qualityList, bladeDepthList, multiCutList;
    CQZ_ControlStaticText startDepthLabel, endDepthLabel;
    CQZ_ControlDropList startDepthList, endDepthList, cutSpeedList, upSpeedList;
    CQZ_ControlDropList plungeSpeedList, liftSpeedList;

protected:
    CQZ_MivoCutterSettings* Settings() const;
    CQZ_MivoCutMaterialPresetManager* MaterialPresets() const;
    CQZ_MivoBladePresetManager* BladePresets() const;
    // The blade preset manager's holder of a kind: the standard one of that
    // kind when there is one, else the custom entry.
    CQZ_MivoBladePreset* DefaultHolder(std::int32_t kind) const;
    void Bind(CQZ_Control& control, std::uint32_t item);
    // A list handler: the value (index, or index + 1), the tool data's field
    // and the preset field that carries it under `bit`.
    void OnListValueChanged(CQZ_ControlDropList& list, bool plusOne,
                            std::int32_t CQZ_MivoCutterSettingsToolData::*field,
                            std::uint32_t bit, std::int32_t CQZ_MivoCutMaterialPreset::*presetField);
    // A slider handler for one of the four rows.
    void OnSliderMoved(SLIDER_ROW& row, bool isSpeed,
                       std::int32_t CQZ_MivoCutterSettingsToolData::*field,
                       std::int32_t CQZ_MivoCutMaterialPreset::*presetField);
    void ShowSliderValue(SLIDER_ROW& row, bool isSpeed, std::int32_t value);
    void RelabelDepths();
    // The blade offset or overcut box's change (millimetres, clamped).
    void OnLengthBoxChanged(bool overcut);
    void ShowBladeValues(CQZ_MivoCutterSettingsToolData& tool);
    void ShowListValues(CQZ_MivoCutterSettingsToolData& tool);
    void SelectHolderOf(CQZ_MivoCutterSettingsToolData& tool);
    void SetupLengthBox(CQZ_ControlEditBoxMeasure& box);
    void FillFromSettings(CQZ_ControlDropList& list, const std::vector<CQZ_String>& items);
    // Saves the presets files into the user's presets folder.
    bool SaveMaterialPresetsFile();
    bool SaveBladePresetsFile();
};
