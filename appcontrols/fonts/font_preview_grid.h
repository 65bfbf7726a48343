#pragma once
// CQZ_MivoControlFontPreview: the Font Preview dialog's grid: the user's
// text set in every font of the font list, one cell per font with the
// font's name under it, scrolling by pixels inside a scroll view. Clicks
// select and deselect fonts; the grid can show the selected fonts only and
// scale its cells. The per-font copies of the text are made 40 at a time,
// as their cells come into view, so that opening stays quick with hundreds
// of fonts.
#include <cstdint>
#include <vector>

#include "model/text/font_list.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/draw/draw_surface.h"

class CQZ_MivoObject;

inline constexpr char16_t kFontPreviewClass[] = u"WNDCLASS_CONTROLMIVOFONTPREVIEW";

// Copies made per batch.
inline constexpr int kFontPreviewBatch = 40;

// The grid's owner hears of every change of the font selection.
class CQZ_FontPreviewOwner {
public:
    virtual ~CQZ_FontPreviewOwner() = default;
    virtual void OnFontSelectionChanged(std::size_t selectedCount) = 0;
};

// Where the cells go for a client width: the metrics every layout starts
// from, widened for narrow cells so that a column is at least 166 pixels.
struct FONT_PREVIEW_LAYOUT {
    int marginLeft = 10;
    int marginTop = 10;
    int gapX = 16;
    int gapY = 30;
    int cellWidth = 0;  // scaled
    int cellHeight = 0;
    int columns = 1;
    int rows = 0;
    int contentHeight = 0;
};
FONT_PREVIEW_LAYOUT LayOutFontPreview(int cellWidth, int cellHeight, double scale, int clientWidth,
                                      int cellCount);

class CQZ_MivoControlFontPreview : public CQZ_ControlScrollViewContent {
public:
    // The fonts are the font list the indexes refer to; text settings for
    // the copies are the texts' own.
    CQZ_MivoControlFontPreview(const FONT_LIST* fontList, CQZ_FontPreviewOwner* owner);
    ~CQZ_MivoControlFontPreview() override;

    bool OnAttached() override;
    void GetContentSize(int& contentWidth, int& contentHeight) override;
    void ScrollContentTo(int x, int y) override;
    void OnLayoutChanged(bool paint) override;

    virtual void OnScrolled(bool present);
    virtual void OnViewChanged();
    virtual bool OnResize();
    virtual bool OnMouseDown(int x, int y) { return ToggleFontAt(x, y); }
    virtual void ResizeSurface(int newWidth, int newHeight);
    virtual void Present();

    // A new sample (not owned; null for none): copies and selection start
    // afresh, the whole list is shown.
    void SetSample(CQZ_MivoObject* object);
    // Draws the rows in view; flag bit 0 draws only the cell frames.
    void RenderGrid(std::uint32_t flags);
    // The font index of the cell under the client point, or -1.
    int HitTestCell(int x, int y);
    // Selects or deselects the font under the point; answers false.
    bool ToggleFontAt(int x, int y);
    void ClearSamples();
    // Copies the WM_PAINT way: the surface onto the client rectangle.
    void PaintToWindow();

    // The cells and their count in the current mode.
    int CellCount() const;
    // The font index of the cell; -1 past the cells.
    int FontOfCell(int cell) const;
    // The copy of font f exists.
    bool HasCopy(std::size_t font) const {
        return font < samples.size() && samples[font] != nullptr;
    }

    std::vector<int> selectedFonts;  // ascending
    int columns = 0;
    bool selectionOnly = false;
    FONT_PREVIEW_LAYOUT layout;
    DRAW_SURFACE surface;
    int height = 0;
    int width = 400;
    int contentHeight = 1;
    std::vector<CQZ_MivoObject*> samples;  // owned, null until made
    CQZ_MivoObject* sample = nullptr;      // not owned
    platform::RECT cellRect{0, 0, 0, 0};
    double scale = 1.0;
    const FONT_LIST* fonts;
    CQZ_FontPreviewOwner* dialog;

private:
    void LayOut();
    int ScrollY();
    // Copies for the fonts from `first`, up to a batch.
    void MakeCopies(std::size_t first);
};
