#pragma once
// CQZ_MivoEditMaterialPresetDialog ("Edit Presets"): the material controls
// of the cut settings on one copy of a tool's settings, chosen for either the
// selected objects or one material group of the cut dialog. OK writes the
// preset the copy ends on to every selected object, or to the group, its
// layer and its children; nothing else of the cutter's tool settings
// changes. Template 976, or 984 (with the depth and Z-speed rows) for the
// cutters of kind 57.
#include <cstdint>

#include "cutui/material/material_controls.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoCutMaterialPreset;
class CQZ_MivoWorkspaceUI;
class SELECTION_SET;
struct CUT_MATERIAL_GROUP;

inline constexpr std::uint32_t kEditPresetsTemplate = 976;
inline constexpr std::uint32_t kEditPresetsDepthsTemplate = 984;
// The cutters whose presets carry depths and Z speeds.
inline constexpr std::int32_t kDepthCutterKind = 57;

// What the presets are edited for: the page's selection or a material
// group of the cut dialog (either may be null).
struct EDIT_PRESET_TARGET {
    SELECTION_SET* selection = nullptr;
    CUT_MATERIAL_GROUP* group = nullptr;
};

class CQZ_MivoEditMaterialPresetDialog : public CQZ_Dialog,
                                         public CQZ_MivoCutSettingsMaterialControls4 {
public:
    CQZ_MivoEditMaterialPresetDialog(CQZ_MivoWorkspaceUI* workspace, PROJECT_DOCUMENT* document,
                                     CQZ_MivoCutter* cutter, const EDIT_PRESET_TARGET& target);

    // Modal over `owner` on the cutter's template: IDOK or IDCANCEL.
    platform::INT_PTR Run(platform::HWND owner);
    static std::uint32_t TemplateFor(const CQZ_MivoCutter* cutter);
    // The user changed a value, a preset or the preset list.
    bool WasModified() const { return modified; }
    // The main window the dialog edits for (may be null).
    CQZ_MivoWorkspaceUI* GetWorkspace() const { return workspace; }

    bool OnInitDialog() override;
    using CQZ_MivoCutSettingsMaterialControls4::OnCommand;
    using CQZ_MivoCutSettingsMaterialControls4::OnNotify;
    bool OnCommand(std::uint32_t id, DIALOG_MESSAGE& message) override;
    bool OnNotify(platform::WPARAM id, platform::NMHDR* header) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnValueStep(std::uint32_t id, double value) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void UpdateControls() override { CQZ_MivoCutSettingsMaterialControls4::UpdateControls(); }
    bool ApplyControls() override { return CQZ_MivoCutSettingsMaterialControls4::ApplyControls(); }

private:
    // The optional rows the cutter's feature words ask for.
    void CreateOptionalRows();
    // Chooses the tool data copy and its preset for the target and shows them.
    void Fill();
    void FillForSelection();
    void FillForGroup();
    // A copy of the holder's pen or blade tool data (the first holder's
    // when there is no such holder; none without tool data) given `preset`.
    void TakeToolData(bool pen, std::int32_t holder, const CQZ_MivoCutMaterialPreset* preset);
    // The cutter's preset the query names, or null.
    CQZ_MivoCutMaterialPreset* FindCutterPreset(const CQZ_MivoCutMaterialPreset& query) const;
    void WriteToTarget();
    void OnOK();

    CQZ_MivoWorkspaceUI* workspace;
    EDIT_PRESET_TARGET target;
    CQZ_ControlStaticText holderLabel, linesLabel;
};
