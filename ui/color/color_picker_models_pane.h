#pragma once
// The colour picker's "General" page (IDD_COLOR_PICKER_GENERAL): the hue bar, the
// saturation/value map and 26 fixed swatches. Everything the user picks here
// goes to the picker dialog.
#include <array>
#include <cstdint>

#include "ui/color/color_box.h"
#include "ui/color/model_controls.h"
#include "ui/dialogs/dialog.h"

inline constexpr int kSwatchCount = 26;

// The swatches' item ids and their colours (red, green, blue bytes).
struct PICKER_SWATCH {
    std::uint32_t id;
    std::uint8_t red, green, blue;
};
extern const std::array<PICKER_SWATCH, kSwatchCount> kPickerSwatches;

class CQZ_ColorPickerModelsPane : public CQZ_Dialog {
public:
    explicit CQZ_ColorPickerModelsPane(COLOR_PICKER_HOST* host);
    ~CQZ_ColorPickerModelsPane() override;

    // Binds the hue bar, the value map and the swatches.
    bool CreateControls() override;
    // Gives the swatches their colours.
    bool InitControls() override;
    bool OnInitDialog() override;

    CQZ_ControlColorPickerModelBar hueBar;
    CQZ_ControlColorPickerModelMap valueMap;
    std::array<CQZ_ControlColorPickerColorBox, kSwatchCount> swatches;
    COLOR_PICKER_HOST* dialog;
};
