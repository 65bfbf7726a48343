#include "ui/color/color_picker_dialog.h"

#include <algorithm>

#include "platform/winsys/controls/tab_control_messages.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "resources/resource_ids.h"
#include "ui/color/color_picker_models_pane.h"
#include "ui/color/color_picker_swatch_pane.h"
#include "ui/events/dialog_notify_handler.h"

using namespace platform;

namespace {

constexpr std::array<std::uint32_t, 4> kLabelIds = {
    res::IDC_PICKER_ROW_LABEL_1, res::IDC_PICKER_ROW_LABEL_2, res::IDC_PICKER_ROW_LABEL_3,
    res::IDC_PICKER_ROW_LABEL_4};
constexpr std::array<std::uint32_t, 4> kSliderIds = {
    res::IDC_PICKER_ROW_SLIDER_1, res::IDC_PICKER_ROW_SLIDER_2, res::IDC_PICKER_ROW_SLIDER_3,
    res::IDC_PICKER_ROW_SLIDER_4};
constexpr std::array<std::uint32_t, 4> kBoxIds = {
    res::IDC_PICKER_ROW_BOX_1, res::IDC_PICKER_ROW_BOX_2, res::IDC_PICKER_ROW_BOX_3,
    res::IDC_PICKER_ROW_BOX_4};
constexpr std::array<const char16_t*, 3> kModelNames = {u"CMYK", u"HSL", u"RGB"};

COLOR_PICKER_MODEL AsModel(int value) {
    return value >= PICKER_MODEL_CMYK && value <= PICKER_MODEL_RGB
               ? static_cast<COLOR_PICKER_MODEL>(value)
               : PICKER_MODEL_RGB;
}

}  // namespace

CQZ_ColorPickerDialog::CQZ_ColorPickerDialog()
    : editedValue(&ownValue),
      ownValue(MakeWhitePickerValue()),
      oldColorBox(this),
      newColorBox(this),
      customBoxes(MakeColorBoxes<CQZ_ControlColorPickerColorBoxCustom, kCustomColorCount>(this)) {
    selectedCustomBox = &customBoxes[0];
}

CQZ_ColorPickerDialog::~CQZ_ColorPickerDialog() = default;

bool CQZ_ColorPickerDialog::CreateControls() {
    tabs.AttachToDlgItem(res::IDC_PICKER_TABS, window, dialogNumber);
    modelList.AttachToDlgItem(res::IDC_PICKER_MODEL_LIST, window, dialogNumber);
    for (int row = 0; row < 4; ++row) {
        rowLabels[row].AttachToDlgItem(kLabelIds[row], window, dialogNumber);
        sliders[row].AttachToDlgItem(kSliderIds[row], window, dialogNumber);
        rowBoxes[row].AttachToDlgItem(kBoxIds[row], window, dialogNumber);
    }
    hexLabel.AttachToDlgItem(res::IDC_PICKER_HEX_LABEL, window, dialogNumber);
    hexBox.AttachToDlgItem(res::IDC_PICKER_HEX_BOX, window, dialogNumber);
    addCustomButton.AttachToDlgItem(res::IDC_PICKER_ADD_CUSTOM, window, dialogNumber);
    oldColorBox.AttachToDlgItem(res::IDC_PICKER_OLD_COLOR, window, dialogNumber);
    newColorBox.AttachToDlgItem(res::IDC_PICKER_NEW_COLOR, window, dialogNumber);
    for (int i = 0; i < kCustomColorCount; ++i)
        customBoxes[i].AttachToDlgItem(res::IDC_PICKER_FIRST_CUSTOM_COLOR + i, window,
                                       dialogNumber);
    return true;
}

bool CQZ_ColorPickerDialog::InitControls() {
    for (const char16_t* name : kModelNames) modelList.AddString(name);
    for (CQZ_ControlEditBox& box : rowBoxes) {
        box.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedInteger));
        box.CreateSpinArrows(0, 100, 1);
        // Return moves on, so the typed number is taken as the focus leaves.
        box.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &box);
        AddDialogNotifyHandler(box.valueEvent, this);
    }
    AddDialogNotifyHandler(hexBox.valueEvent, this);
    for (int i = 0; i < kCustomColorCount; ++i) {
        customBoxes[i].index = i + 1;
        customBoxes[i].SetColor(CUSTOM_COLOR_SLOTS[i]);
    }
    selectedCustomBox = &customBoxes[0];
    return true;
}

void CQZ_ColorPickerDialog::UpdateControls() {
    newColor = editedValue->color;
    oldColor = editedValue->color;
    model = AsModel(editedValue->model);
    modelList.SetCurSel(model);
    SetColorModel(modelList.GetCurSel());
    ShowColorInControls();
    oldColorBox.SetColor(newColor);
    newColorBox.SetColor(newColor);
    MapPositionsFromColor();
}

bool CQZ_ColorPickerDialog::ApplyControls() {
    if (modelsPane && !modelsPane->ApplyControls()) return false;
    editedValue->color = newColor;
    editedValue->model = model;
    return true;
}

bool CQZ_ColorPickerDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    modelsPane = std::make_unique<CQZ_ColorPickerModelsPane>(this);
    if (modelsPane->CreateDialogFromTemplateId(res::IDD_COLOR_PICKER_GENERAL, window, dialogNumber))
        tabs.AddPageWindowById(modelsPane->GetHwnd(), res::IDS_PICKER_GENERAL_PAGE);
    swatchPane = std::make_unique<CQZ_ColorPickerSwatchPane>(this);
    if (swatchPane->CreateDialogFromTemplateId(res::IDD_COLOR_PICKER_PALETTES, window,
                                               dialogNumber))
        tabs.AddPageWindowById(swatchPane->GetHwnd(), res::IDS_PICKER_PALETTES_PAGE);
    tabs.pageEvent.AddHandler(this, &CQZ_ColorPickerDialog::OnTabChanged);
    tabs.ShowPage(tabIndex);
    UpdateControls();
    return true;
}

bool CQZ_ColorPickerDialog::OnClose() {
    EndModal(IDCANCEL);
    return true;
}

bool CQZ_ColorPickerDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId) {
    case IDOK:
        // A number typed into a row or the hex field counts even when the
        // focus never left it (Return pressed OK at once).
        OnControlNotify(0, reinterpret_cast<LPARAM>(GetFocus()));
        if (ApplyControls()) EndModal(IDOK);
        return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    case res::IDC_PICKER_MODEL_LIST:
        if (HIWORD(message.wParam) == CBN_SELCHANGE) {
            SetColorModel(modelList.GetCurSel());
            ShowColorInControls();
        }
        return true;
    case res::IDC_PICKER_ADD_CUSTOM: AddToCustomColors(); return true;
    default: break;
    }
    const auto slider = std::find(kSliderIds.begin(), kSliderIds.end(), commandId);
    if (slider == kSliderIds.end()) return false;
    OnModelSliderMoved(static_cast<int>(slider - kSliderIds.begin()));
    return true;
}

bool CQZ_ColorPickerDialog::OnHScroll(WPARAM, HWND control) {
    const int row = RowOfSlider(control);
    if (row < 0) return false;
    OnModelSliderMoved(row);
    return true;
}

bool CQZ_ColorPickerDialog::OnNotify(WPARAM controlId, NMHDR* header) {
    if (controlId != res::IDC_PICKER_TABS || header == nullptr || header->code != TCN_SELCHANGE)
        return false;
    tabs.ShowPage(static_cast<int>(SendMessageW(tabs.window, TCM_GETCURSEL, 0, 0)));
    return true;
}

bool CQZ_ColorPickerDialog::OnControlNotify(WPARAM, LPARAM control) {
    const auto source = reinterpret_cast<HWND>(control);
    if (source == nullptr) return false;
    if (RowOfBox(source) >= 0) {
        OnModelEditChanged();
        return true;
    }
    if (source == hexBox.window) {
        OnHexEditChanged();
        return true;
    }
    return false;
}

// --- What the controls report ----------------------------------------------------------

void CQZ_ColorPickerDialog::SetNewColor(const CQZ_Color& color) {
    newColor = color;
    MapPositionsFromColor();
    newColorBox.SetColor(newColor);
    ShowColorInControls();
}

void CQZ_ColorPickerDialog::ColorFromMapPositions() {
    ApplyMapPositions(newColor, positions);
    newColorBox.SetColor(newColor);
    ShowColorInControls();
}

void CQZ_ColorPickerDialog::RedrawMap() {
    if (modelsPane) modelsPane->valueMap.Invalidate();
}

// --- The rows ----------------------------------------------------------------------------

void CQZ_ColorPickerDialog::SetColorModel(int newModel) {
    model = AsModel(newModel);
    const COLOR_PICKER_ROWS& rows = PickerRowsFor(model);
    for (int row = 0; row < 4; ++row) {
        const bool shown = row < rows.rowCount;
        if (shown) {
            SetWindowTextW(rowLabels[row].window, rows.labels[row]);
            SendMessageW(sliders[row].window, TBM_SETRANGE, true,
                         static_cast<LPARAM>(rows.maximum[row]) << 16);
            rowBoxes[row].integerMinimum = 0;
            rowBoxes[row].integerMaximum = rows.maximum[row];
        }
        if (row == 3) {
            rowLabels[row].Show(shown);
            sliders[row].Show(shown);
            rowBoxes[row].Show(shown);
        }
    }
    hexLabel.Show(rows.hexShown);
    hexBox.Show(rows.hexShown);
}

void CQZ_ColorPickerDialog::OnModelEditChanged() {
    const int rowCount = PickerRowsFor(model).rowCount;
    std::array<int, 4> values{};
    for (int row = 0; row < rowCount; ++row) {
        values[row] = rowBoxes[row].GetIntValue();
        SendMessageW(sliders[row].window, TBM_SETPOS, true, values[row]);
        rowBoxes[row].SetInt(values[row], true);
    }
    if (model == PICKER_MODEL_RGB)
        SetWindowTextW(hexBox.window, FormatHexColor(values[0], values[1], values[2]).c_str());
    TakeColorFromRows();
}

void CQZ_ColorPickerDialog::OnHexEditChanged() {
    if (model != PICKER_MODEL_RGB) return;
    std::u16string text;
    hexBox.GetTextString(text);
    const std::array<int, 3> rgb = ParseHexColor(text);
    for (int row = 0; row < 3; ++row) rowBoxes[row].SetInt(rgb[row], true);
    OnModelEditChanged();
}

void CQZ_ColorPickerDialog::OnModelSliderMoved(int row) {
    if (row < 0 || row > 3) return;
    rowBoxes[row].SetInt(static_cast<int>(SendMessageW(sliders[row].window, TBM_GETPOS, 0, 0)),
                         true);
    TakeColorFromRows();
}

CQZ_Color CQZ_ColorPickerDialog::ColorFromSliders() {
    std::array<int, 4> positions{};
    for (int row = 0; row < 4; ++row)
        positions[row] = static_cast<int>(SendMessageW(sliders[row].window, TBM_GETPOS, 0, 0));
    return ColorFromRowValues(model, positions);
}

void CQZ_ColorPickerDialog::ShowColorInControls() {
    const std::array<int, 4> values = RowValuesOfColor(model, newColor);
    const int rowCount = PickerRowsFor(model).rowCount;
    for (int row = 0; row < rowCount; ++row) SetRow(row, values[row]);
    if (model == PICKER_MODEL_RGB)
        SetWindowTextW(hexBox.window, FormatHexColor(values[0], values[1], values[2]).c_str());
}

void CQZ_ColorPickerDialog::MapPositionsFromColor() {
    positions = MapPositionsOfColor(newColor);
    if (!modelsPane) return;
    modelsPane->hueBar.Invalidate();
    modelsPane->valueMap.Invalidate();
}

void CQZ_ColorPickerDialog::AddToCustomColors() {
    if (selectedCustomBox == nullptr) return;
    const int index = selectedCustomBox->index;
    if (index < 1 || index > kCustomColorCount) return;
    CUSTOM_COLOR_SLOTS[index - 1] = newColor;
    selectedCustomBox->SetColor(newColor);
}

void CQZ_ColorPickerDialog::EnableModelControls(int page) {
    if (page != 0 && page != 1) return;
    for (int row = 0; row < 4; ++row) {
        rowBoxes[row].Enable(page == 0);
        sliders[row].Enable(page == 0);
    }
}

// --- Helpers -----------------------------------------------------------------------------

int CQZ_ColorPickerDialog::RowOfSlider(HWND control) const {
    for (int row = 0; row < 4; ++row)
        if (control != nullptr && sliders[row].window == control) return row;
    return -1;
}

int CQZ_ColorPickerDialog::RowOfBox(HWND control) const {
    for (int row = 0; row < 4; ++row)
        if (control != nullptr && rowBoxes[row].window == control) return row;
    return -1;
}

void CQZ_ColorPickerDialog::SetRow(int row, int value) {
    rowBoxes[row].SetInt(value, true);
    SendMessageW(sliders[row].window, TBM_SETPOS, true, value);
}

void CQZ_ColorPickerDialog::TakeColorFromRows() {
    newColor = ColorFromSliders();
    MapPositionsFromColor();
    newColorBox.SetColor(newColor);
    ShowColorInControls();
}

void CQZ_ColorPickerDialog::OnTabChanged(CQZ_ControlTab& tab) {
    EnableModelControls(static_cast<int>(SendMessageW(tab.window, TCM_GETCURSEL, 0, 0)));
}
