#pragma once
// CQZ_MivoCutSettings2Pane_Layers: the "Layers" tab. With "Use Layer
// Presets" the layers carry material presets of the cutter and the jobs are
// grouped by them; the pane shows the layers under their presets, gives the
// chosen layer another preset, edits a preset, and chooses separate jobs or
// a single job (and its order). The choices are kept in the run's choices.
#include "cutui/lists/cut_layers_list.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoCutSettings2Dialog;

class CQZ_MivoCutSettings2Pane_Layers : public CQZ_Dialog {
public:
    explicit CQZ_MivoCutSettings2Pane_Layers(CQZ_MivoCutSettings2Dialog* dialog);

    bool OnInitDialog() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnVScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;

    // The layer list's chosen group (null: none).
    void OnGroupChosen(CUT_MATERIAL_GROUP* group);
    void OnPresetChosen();
    void OnEditPreset();

    CQZ_ControlDropList groupingBox;
    CQZ_ControlDropList orderBox;
    CQZ_MivoControlCutLayers layerList;
    CQZ_ControlScrollView listScroll;
    CQZ_ControlStaticText presetLabel;
    CQZ_ControlDropList presetBox;
    CQZ_ControlButton editButton;
    CQZ_ControlCheckBox usePresetsBox;
    CQZ_ControlScrollBar scrollBar;
    CQZ_MivoCutSettings2Dialog* dialog = nullptr;
    bool singleJobOffered = false;
    CUT_MATERIAL_GROUP* chosenGroup = nullptr;

private:
    void FillPresets();
    void EnableWithPresets(bool on);
};
