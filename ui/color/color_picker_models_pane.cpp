#include "ui/color/color_picker_models_pane.h"

#include "resources/resource_ids.h"

const std::array<PICKER_SWATCH, kSwatchCount> kPickerSwatches = {{
    {2259, 255, 128, 128}, {1079, 255, 0, 0},     {1080, 128, 0, 0},     {1081, 255, 128, 0},
    {1082, 255, 128, 64},  {1083, 255, 255, 128}, {1084, 255, 255, 0},   {1085, 128, 255, 0},
    {1086, 0, 255, 0},     {1087, 0, 128, 0},     {1088, 0, 128, 255},   {1089, 0, 0, 255},
    {1090, 0, 0, 128},     {1091, 128, 0, 255},   {1092, 64, 0, 128},    {1093, 255, 128, 255},
    {1094, 255, 0, 255},   {1095, 255, 255, 255}, {1096, 238, 238, 238}, {1097, 204, 204, 204},
    {1098, 170, 170, 170}, {1099, 136, 136, 136}, {1100, 102, 102, 102}, {1101, 68, 68, 68},
    {1102, 34, 34, 34},    {1103, 0, 0, 0},
}};

CQZ_ColorPickerModelsPane::CQZ_ColorPickerModelsPane(COLOR_PICKER_HOST* host)
    : hueBar(host),
      valueMap(host),
      swatches(MakeColorBoxes<CQZ_ControlColorPickerColorBox, kSwatchCount>(host)),
      dialog(host) {}

CQZ_ColorPickerModelsPane::~CQZ_ColorPickerModelsPane() = default;

bool CQZ_ColorPickerModelsPane::CreateControls() {
    hueBar.AttachToDlgItem(res::IDC_PICKER_HUE_BAR, window, dialogNumber);
    valueMap.AttachToDlgItem(res::IDC_PICKER_VALUE_MAP, window, dialogNumber);
    for (int i = 0; i < kSwatchCount; ++i)
        swatches[i].AttachToDlgItem(kPickerSwatches[i].id, window, dialogNumber);
    return true;
}

bool CQZ_ColorPickerModelsPane::InitControls() {
    for (int i = 0; i < kSwatchCount; ++i) {
        const PICKER_SWATCH& swatch = kPickerSwatches[i];
        CQZ_Color color{};
        color.alpha = 1.0;
        color.model = COLOR_MODEL_RGB;
        color.SetRgb(swatch.red / 255.0, swatch.green / 255.0, swatch.blue / 255.0);
        swatches[i].SetColor(color);
    }
    return true;
}

bool CQZ_ColorPickerModelsPane::OnInitDialog() {
    CreateControls();
    InitControls();
    return true;
}
