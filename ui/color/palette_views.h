#pragma once
// The two views of the selected palette in the colour picker: a list of
// swatches with names and a grid of swatches. Both are the content of a
// scroll view whose vertical unit is a 24-pixel row; they render into a
// surface on resize, scroll, click and refresh, and paint by one stretched
// copy. A clicked entry becomes the selected one and goes to the dialog.
#include "resources/resource_ids.h"
#include "ui/color/color_picker_host.h"
#include "ui/color/palettes.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/draw/draw_surface.h"

inline constexpr char16_t kPaletteListClass[] = u"WNDCLASS_CONTROLMIVOPALETTES_COLORLIST";
inline constexpr char16_t kPaletteGridClass[] = u"WNDCLASS_CONTROLCOLORPICKERPALETTE";
// The swatch pane's text showing the name of the entry under the mouse.
inline constexpr int kSwatchNameTextId = res::IDC_PALETTE_SWATCH_NAME;

// What the list and the grid share: the surface, the palette and its
// selected entry, the dialog and the swatch pane.
class CQZ_ControlColorPickerPaletteView : public CQZ_ControlScrollViewContent {
public:
    explicit CQZ_ControlColorPickerPaletteView(COLOR_PICKER_HOST* host);
    ~CQZ_ControlColorPickerPaletteView() override;

    // User data, double clicks for the class, rows of 24 pixels for the host.
    bool OnAttached() override;
    // The layout changed: render, and redraw when asked.
    void OnLayoutChanged(bool redraw) override;
    // Shows another palette (or none).
    virtual void SetPalette(PALETTE* newPalette);
    // When the client size is positive and changed: kept, and the surface resized.
    virtual bool CheckSize();
    virtual void Render() = 0;
    // The mouse messages of the view's window; true answers the message with 1.
    virtual bool OnMouseMessage(platform::UINT message, int x, int y, unsigned flags) = 0;
    void Resize(int width, int height);
    void Paint();

    DRAW_SURFACE surface;
    COLOR_PICKER_HOST* dialog;
    platform::HWND swatchPane = nullptr;
    PALETTE* palette = nullptr;
    int selectedEntryId = 0;  // 0: none
    int width = 0;
    int height = 0;

protected:
    // Makes the entry the selected one, shows it and hands its colour over.
    void Choose(const PALETTE_COLOR& entry);
    // The scrolled-off rows (0 without a host).
    int ScrollRow();
    int EntryCount() const;
};

class CQZ_ControlColorPickerPaletteColorList : public CQZ_ControlColorPickerPaletteView {
public:
    explicit CQZ_ControlColorPickerPaletteColorList(COLOR_PICKER_HOST* host);

    bool OnAttached() override;
    void GetContentSize(int& contentWidth, int& rows) override;
    void ScrollContentTo(int x, int y) override;
    // Another palette clears the selection.
    void SetPalette(PALETTE* newPalette) override;
    void Render() override;
    bool OnMouseMessage(platform::UINT message, int x, int y, unsigned flags) override;
    bool OnClick(int x, int y, unsigned flags);

    int contentWidth = 1;
};

class CQZ_ControlColorPickerPaletteColors : public CQZ_ControlColorPickerPaletteView {
public:
    explicit CQZ_ControlColorPickerPaletteColors(COLOR_PICKER_HOST* host);

    bool OnAttached() override;
    void GetContentSize(int& contentWidth, int& rows) override;
    void ScrollContentTo(int x, int y) override;
    bool CheckSize() override;
    void Render() override;
    bool OnMouseMessage(platform::UINT message, int x, int y, unsigned flags) override;
    virtual bool OnSize();
    virtual bool OnClick(int x, int y);
    // Entry index under the point; -1 outside the columns.
    int HitTest(int x, int y);
    // Puts the name of the entry under the point into the swatch pane.
    void OnHover(int x, int y);

    int columns = 0;

private:
    // Size and columns from the client area, the surface to match, rendered.
    void FitToClient();
};
