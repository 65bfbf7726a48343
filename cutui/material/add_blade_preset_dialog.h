#pragma once
// CQZ_MivoCutAddBladePreset4Dialog ("Add Blade Preset"): names a new holder
// (blade offset and overcut) that the material controls built from their
// values. A holder of the same name in any letter case is replaced after a
// question.
#include <cstdint>
#include <memory>

#include "cutter/presets/blade_preset.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoBladePresetManager;
class CQZ_MivoCutter;
struct PROJECT_DOCUMENT;

class CQZ_MivoCutAddBladePreset4Dialog : public CQZ_Dialog {
public:
    // The dialog owns the preset until it is stored.
    CQZ_MivoCutAddBladePreset4Dialog(PROJECT_DOCUMENT* document, CQZ_MivoCutter* cutter,
                                     CQZ_MivoBladePresetManager* manager,
                                     std::unique_ptr<CQZ_MivoBladePreset> preset);

    bool OnInitDialog() override;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;

    PROJECT_DOCUMENT* document;
    CQZ_MivoCutter* cutter;
    CQZ_MivoBladePresetManager* manager;
    std::unique_ptr<CQZ_MivoBladePreset> preset;
    CQZ_ControlEditBox nameBox;
    CQZ_ControlStaticText typeLabel, typeText, offsetLabel, offsetText, overcutLabel, overcutText;
    CQZ_ControlDropList typeList;
    CQZ_String unusedText;
};
