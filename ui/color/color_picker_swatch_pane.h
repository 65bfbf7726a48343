#pragma once
// The colour picker's "Palettes" page: a drop list of the palettes of one
// collection and two views of the chosen palette, a list with names and a
// grid of swatches, each joined to its scroll bar by a scroll view without a
// window of its own. Two push-like radio buttons switch the views; the grid
// shows the name of the swatch under the mouse in a text below it.
#include <cstdint>

#include "ui/color/color_picker_host.h"
#include "ui/color/palette_views.h"
#include "ui/color/palettes.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_ColorPickerSwatchPane : public CQZ_Dialog {
public:
    // Shows the first collection of the process-wide list (none when empty).
    explicit CQZ_ColorPickerSwatchPane(COLOR_PICKER_HOST* host);
    ~CQZ_ColorPickerSwatchPane() override;

    bool CreateControls() override;
    // Grid view, the drop list refilled from the collection, its first palette shown.
    void UpdateControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;

    // The palette of the drop list's selection (none without one) to both views.
    void SelectPalette();
    // The collection the drop list is filled from; takes effect at the next UpdateControls.
    void SetPaletteCollection(PALETTE_COLLECTION* collection);

    CQZ_ControlRadioButton listViewButton;
    CQZ_ControlRadioButton gridViewButton;
    CQZ_ControlDropList paletteList;
    CQZ_ControlStaticText nameText;
    CQZ_ControlScrollBar listScrollBar;
    CQZ_ControlScrollBar gridScrollBar;
    CQZ_ControlScrollView listView;
    CQZ_ControlScrollView gridView;
    CQZ_ControlColorPickerPaletteColorList colorList;
    CQZ_ControlColorPickerPaletteColors colorGrid;
    COLOR_PICKER_HOST* dialog;
    PALETTE_COLLECTION* paletteCollection;

private:
    void ShowListView();
    void ShowGridView();
    void FillPaletteList();
    // The scroll bars' position events.
    void OnListScrolled(long position);
    void OnGridScrolled(long position);
};
