#include "ui/color/color_picker_swatch_pane.h"

#include "resources/resource_ids.h"

using namespace platform;

namespace {

PALETTE_COLLECTION* FirstPaletteCollection() {
    auto& collections = PaletteCollections();
    return collections.empty() ? nullptr : collections.front().get();
}

void SetChecked(CQZ_ControlRadioButton& button, bool checked) {
    if (button.window != nullptr)
        SendMessageW(button.window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace

CQZ_ColorPickerSwatchPane::CQZ_ColorPickerSwatchPane(COLOR_PICKER_HOST* host)
    : colorList(host), colorGrid(host), dialog(host), paletteCollection(FirstPaletteCollection()) {
    listView.verticalBar = &listScrollBar;
    gridView.verticalBar = &gridScrollBar;
    colorList.SetHost(&listView);
    colorGrid.SetHost(&gridView);
}

CQZ_ColorPickerSwatchPane::~CQZ_ColorPickerSwatchPane() = default;

bool CQZ_ColorPickerSwatchPane::CreateControls() {
    const std::uint32_t number = dialogNumber;
    bool ok = paletteList.AttachToDlgItem(res::IDC_PALETTE_LIST, window, number);
    ok &= listScrollBar.AttachToDlgItem(res::IDC_PALETTE_LIST_SCROLL_BAR, window, number);
    listScrollBar.positionEvent.RemoveHandlersOf(this);
    listScrollBar.positionEvent.AddHandler(this, &CQZ_ColorPickerSwatchPane::OnListScrolled);
    ok &= gridScrollBar.AttachToDlgItem(res::IDC_PALETTE_GRID_SCROLL_BAR, window, number);
    gridScrollBar.positionEvent.RemoveHandlersOf(this);
    gridScrollBar.positionEvent.AddHandler(this, &CQZ_ColorPickerSwatchPane::OnGridScrolled);
    ok &= listViewButton.AttachToDlgItem(res::IDC_PALETTE_LIST_VIEW_BUTTON, window, number);
    listViewButton.SetIcon(res::IDI_PALETTE_LIST_VIEW);
    ok &= gridViewButton.AttachToDlgItem(res::IDC_PALETTE_GRID_VIEW_BUTTON, window, number);
    gridViewButton.SetIcon(res::IDI_PALETTE_GRID_VIEW);
    ok &= nameText.AttachToDlgItem(kSwatchNameTextId, window, number);
    ok &= colorList.AttachToDlgItem(res::IDC_PALETTE_COLOR_LIST, window, number);
    ok &= colorGrid.AttachToDlgItem(res::IDC_PALETTE_COLOR_GRID, window, number);
    colorList.swatchPane = window;
    colorGrid.swatchPane = window;
    return ok;
}

void CQZ_ColorPickerSwatchPane::UpdateControls() {
    ShowGridView();
    FillPaletteList();
    SelectPalette();
}

bool CQZ_ColorPickerSwatchPane::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_ColorPickerSwatchPane::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId) {
    case res::IDC_PALETTE_LIST_VIEW_BUTTON: ShowListView(); return true;
    case res::IDC_PALETTE_GRID_VIEW_BUTTON: ShowGridView(); return true;
    case res::IDC_PALETTE_LIST:
        // Only a new palette changes the view: focus and drop-down
        // notifications leave the list view alone.
        if (HIWORD(message.wParam) != CBN_SELCHANGE) return false;
        SelectPalette();
        ShowGridView();
        return true;
    default: return false;
    }
}

void CQZ_ColorPickerSwatchPane::SelectPalette() {
    const int index = paletteList.GetCurSel();
    PALETTE* palette = nullptr;
    if (paletteCollection != nullptr && index >= 0 &&
        static_cast<size_t>(index) < paletteCollection->palettes.size())
        palette = paletteCollection->palettes[static_cast<size_t>(index)].get();
    colorList.selectedEntryId = 0;
    colorList.SetPalette(palette);
    colorGrid.SetPalette(palette);
}

void CQZ_ColorPickerSwatchPane::SetPaletteCollection(PALETTE_COLLECTION* collection) {
    paletteCollection = collection;
}

void CQZ_ColorPickerSwatchPane::ShowListView() {
    listView.Show(true);
    gridView.Show(false);
    nameText.Show(false);
}

// The grid button is set here too, so the buttons always name the view shown.
void CQZ_ColorPickerSwatchPane::ShowGridView() {
    SetChecked(gridViewButton, true);
    SetChecked(listViewButton, false);
    listView.Show(false);
    gridView.Show(true);
    if (nameText.window != nullptr) SetWindowTextW(nameText.window, u"");
    nameText.Show(true);
}

void CQZ_ColorPickerSwatchPane::FillPaletteList() {
    paletteList.ResetContent();
    if (paletteCollection == nullptr) return;
    for (const auto& palette : paletteCollection->palettes) {
        const char16_t* name = palette->name.c_str();
        paletteList.AddString(name != nullptr ? name : u"");
    }
    if (paletteList.GetCount() > 0) paletteList.SetCurSel(0);
}

void CQZ_ColorPickerSwatchPane::OnListScrolled(long /*position*/) {
    listView.OnScrolled();
}

void CQZ_ColorPickerSwatchPane::OnGridScrolled(long /*position*/) {
    gridView.OnScrolled();
}
