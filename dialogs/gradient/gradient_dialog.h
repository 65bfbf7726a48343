#pragma once
// CQZ_MivoGradientDialog: edits the gradient fill of the selected objects.
// A large preview strip over two tab pages: Settings (type, stops, the
// selected stop's position and colour, reverse) and Presets (named
// gradients to start from; user presets can be removed). Add Preset keeps
// the working gradient as a named user preset file. OK applies it to every
// selected object as one undo step and shows it on the fill swatch button.
#include <cstdint>
#include <memory>

#include "appcontrols/gradient/gradient_preset_list.h"
#include "appcontrols/gradient/gradient_slider.h"
#include "appcontrols/gradient/gradient_strip.h"
#include "dialogs/names/rename_dialog.h"
#include "model/render/gradient.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/controls/control_tab.h"
#include "ui/controls/edit_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoControlFillButton4;
class CQZ_MivoGradientDialog;
class CQZ_MivoWorkspaceUI;

class CQZ_MivoGradientSettingsPane : public CQZ_Dialog {
public:
    explicit CQZ_MivoGradientSettingsPane(CQZ_MivoGradientDialog* dialog);

    bool CreateControls() override;
    bool InitControls() override;
    // Refreshes the strips and the slider and shows the gradient's kind.
    void UpdateControls() override;
    bool ApplyControls() override { return true; }
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;

    CQZ_MivoGradientDialog* dialog;
    CQZ_MivoControlFillGradient strip;
    CQZ_MivoControlFillGradientSlider slider;
    CQZ_ControlDropList typeList;
    CQZ_ControlEditBox positionBox;
    CQZ_ControlColorButton colorButton;
};

class CQZ_MivoGradientPresetsPane : public CQZ_Dialog {
public:
    explicit CQZ_MivoGradientPresetsPane(CQZ_MivoGradientDialog* dialog);
    ~CQZ_MivoGradientPresetsPane() override;

    bool CreateControls() override;
    bool InitControls() override;
    bool ApplyControls() override { return true; }
    // Controls, then the scroll range from the list's height.
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // Deletes the picked user preset's file, then the preset.
    void RemovePreset();
    void OnScrolled(long position);

    CQZ_MivoGradientDialog* dialog;
    CQZ_MivoControlGradientPresets presetList;
    CQZ_ControlScrollView scrollView;
    CQZ_ControlScrollBar scrollBar;
    CQZ_Control removeButton;
};

class CQZ_MivoGradientDialog : public CQZ_Dialog {
public:
    // `start` (copied) or, without one, black to white, linear. The fill
    // button (may be null) shows the result on OK.
    CQZ_MivoGradientDialog(CQZ_MivoWorkspaceUI* workspace, const CQZ_MivoGradient* start,
                           CQZ_MivoControlFillButton4* fillButton);
    ~CQZ_MivoGradientDialog() override;

    bool CreateControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;

    // A preset was picked in the list.
    void OnPresetPicked(CQZ_MivoGradient* preset);
    // Asks for a name and keeps the working gradient as a user preset.
    void AddPreset();
    // OK: the gradient to the selection as one undo step, and to the button.
    void ApplyToSelection();

    CQZ_MivoGradient gradient;  // the working gradient
    CQZ_MivoGradientSettingsPane settingsPane;
    CQZ_MivoGradientPresetsPane presetsPane;
    CQZ_ControlTab tabs;
    CQZ_MivoControlFillGradient previewStrip;
    CQZ_MivoControlFillButton4* fillButton;
    CQZ_MivoWorkspaceUI* workspace;
    RENAME_REQUEST nameRequest;
};

// The validator of preset names (the dialog as user data).
bool ValidateGradientPresetName(const CQZ_String& text, std::int32_t mode, platform::HWND owner,
                                void* dialog);

// The Appearance section's fill swatch of kind gradient: with a current
// page, the dialog on the selection's common gradient (black to white
// when the objects differ), modal over the main window.
void RunGradientDialog(CQZ_MivoWorkspaceUI& workspace, CQZ_MivoControlFillButton4* fillButton);
