#pragma once
// CQZ_MivoCutAddPreset4Dialog ("Add Preset"): names a new material preset
// that the material controls built from their values, and lets the user pick
// which of the offered settings it carries. A standard preset's name is
// refused; a user preset of exactly that name is replaced after a question.
// On OK the presets file is saved into the user's presets folder.
#include <array>
#include <cstdint>
#include <memory>

#include "cutter/presets/cut_material_preset.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoCutMaterialPresetManager;
class CQZ_MivoCutter;
struct PROJECT_DOCUMENT;

class CQZ_MivoCutAddPreset4Dialog : public CQZ_Dialog {
public:
    // The dialog owns the preset until it is stored.
    CQZ_MivoCutAddPreset4Dialog(PROJECT_DOCUMENT* document, CQZ_MivoCutter* cutter,
                                CQZ_MivoCutMaterialPresetManager* manager,
                                std::unique_ptr<CQZ_MivoCutMaterialPreset> preset);

    bool OnInitDialog() override;
    bool CreateControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;

    // One offered setting: its check box, value text and preset bits.
    struct SETTING_ROW {
        CQZ_ControlCheckBox check;
        CQZ_ControlStaticText value;
    };
    static constexpr std::size_t kRowCount = 13;

    PROJECT_DOCUMENT* document;
    CQZ_MivoCutter* cutter;
    CQZ_MivoCutMaterialPresetManager* manager;
    std::unique_ptr<CQZ_MivoCutMaterialPreset> preset;
    CQZ_ControlEditBox nameBox;
    CQZ_ControlStaticText typeText;
    std::array<SETTING_ROW, kRowCount> rows;
    CQZ_String unusedText;

private:
    // The value text of a row for the preset's values.
    CQZ_String ValueText(std::size_t row) const;
    // The question before an existing user preset is replaced; true when
    // the preset was replaced and the dialog ended.
    void AskToReplace(CQZ_MivoCutMaterialPreset& existing);
    bool SavePresets();
};
