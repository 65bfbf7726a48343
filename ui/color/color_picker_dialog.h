#pragma once
// The modal "Color Picker" (IDD_COLOR_PICKER): it edits a COLOR_PICKER_VALUE in
// place. The user builds a new colour numerically in one of three models
// (rows of sliders and edit boxes, and a hexadecimal field in RGB), with the
// hue bar and saturation/value map of the "General" page, or by clicking a
// swatch, a palette colour, a custom colour or the old colour. The new colour
// is the one source every control shows; OK writes it into the edited value.
#include <array>
#include <cstdint>
#include <memory>

#include "resources/resource_ids.h"
#include "ui/color/color_box.h"
#include "ui/color/color_picker_host.h"
#include "ui/color/color_picker_values.h"
#include "ui/color/custom_colors.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_tab.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/slider.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

inline constexpr std::uint32_t kColorPickerTemplate = res::IDD_COLOR_PICKER;

class CQZ_ColorPickerModelsPane;
class CQZ_ColorPickerSwatchPane;

class CQZ_ColorPickerDialog : public CQZ_Dialog, public COLOR_PICKER_HOST {
public:
    CQZ_ColorPickerDialog();
    ~CQZ_ColorPickerDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    // The new colour and the model go into the edited value; true.
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnClose() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    // What the picker's controls report (COLOR_PICKER_HOST).
    void SetNewColor(const CQZ_Color& color) override;
    MAP_POSITIONS& MapPositions() override { return positions; }
    void ColorFromMapPositions() override;
    void RedrawMap() override;
    CQZ_ControlColorPickerColorBoxCustom* SelectedCustomBox() override { return selectedCustomBox; }
    void SetSelectedCustomBox(CQZ_ControlColorPickerColorBoxCustom* box) override {
        selectedCustomBox = box;
    }

    // Labels, ranges and visibility of the rows for the model (the drop
    // list's index; anything else counts as RGB).
    void SetColorModel(int newModel);
    void OnModelEditChanged();
    void OnHexEditChanged();
    // Row 0..3.
    void OnModelSliderMoved(int row);
    CQZ_Color ColorFromSliders();
    void ShowColorInControls();
    void MapPositionsFromColor();
    void AddToCustomColors();
    // The model rows work on the "General" page only.
    void EnableModelControls(int page);

    COLOR_PICKER_VALUE* editedValue;
    COLOR_PICKER_VALUE ownValue;
    CQZ_ControlColorPickerColorBoxCustom* selectedCustomBox = nullptr;
    int tabIndex = 0;
    CQZ_Color oldColor{};
    CQZ_Color newColor{};
    MAP_POSITIONS positions;
    COLOR_PICKER_MODEL model = PICKER_MODEL_RGB;
    std::unique_ptr<CQZ_ColorPickerModelsPane> modelsPane;
    std::unique_ptr<CQZ_ColorPickerSwatchPane> swatchPane;
    std::array<CQZ_ControlStaticText, 4> rowLabels;
    std::array<CQZ_ControlSlider, 4> sliders;
    std::array<CQZ_ControlEditBox, 4> rowBoxes;
    CQZ_ControlStaticText hexLabel;
    CQZ_ControlEditBox hexBox;
    CQZ_ControlDropList modelList;
    CQZ_ControlButton addCustomButton;
    CQZ_ControlColorPickerColorBox oldColorBox;
    CQZ_ControlColorPickerColorBox newColorBox;
    std::array<CQZ_ControlColorPickerColorBoxCustom, kCustomColorCount> customBoxes;
    CQZ_ControlTab tabs;

private:
    // The row whose slider or edit box is this window; -1 for none.
    int RowOfSlider(platform::HWND control) const;
    int RowOfBox(platform::HWND control) const;
    void SetRow(int row, int value);
    // After the rows changed: the colour they make becomes the new colour.
    void TakeColorFromRows();
    void OnTabChanged(CQZ_ControlTab& tab);
};
