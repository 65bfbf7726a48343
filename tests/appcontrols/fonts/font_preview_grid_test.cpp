// The Font Preview grid: its layout table, the copies made 40 at a time,
// hits and the font selection its owner hears of.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "appcontrols/fonts/font_preview_grid.h"
#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"

namespace {

// A closed rectangle of the given size in inches.
std::unique_ptr<CQZ_MivoObjectShape> Box(double wide, double high) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    path->LineTo(96 * wide, 0);
    path->LineTo(96 * wide, 96 * high);
    path->LineTo(0, 96 * high);
    path->Close();
    shape->outline.AddPath(path);
    shape->UpdateBounds();
    return shape;
}

FONT_LIST Fonts(int count) {
    FONT_LIST fonts;
    for (int i = 0; i < count; ++i) {
        fonts.push_back(std::make_unique<FONT_INFO>());
        fonts.back()->name.Assign(u"Face");
    }
    return fonts;
}

class Owner : public CQZ_FontPreviewOwner {
public:
    void OnFontSelectionChanged(std::size_t count) override { counts.push_back(count); }
    std::vector<std::size_t> counts;
};

TEST(FontPreviewGridTest, LayoutTable) {
    const struct {
        const char* name;
        int cellWidth, cellHeight;
        double scale;
        int clientWidth, cells;
        FONT_PREVIEW_LAYOUT expected;
    } cases[] = {
        // A 1 x 0.5 in sample: narrow cells widen the gap and margin by 54.
        {"scale 1", 96, 48, 1.0, 600, 10, {64, 10, 70, 30, 96, 48, 3, 4, 4 * 78 + 10}},
        {"slider 200 %", 96, 48, 2.0, 600, 10, {10, 10, 16, 30, 192, 96, 2, 5, 5 * 126 + 10}},
        {"slider 25 %", 96, 48, 0.25, 600, 10, {136, 10, 142, 30, 24, 12, 2, 5, 5 * 42 + 10}},
        {"no sample", 100, 100, 1.0, 600, 2, {60, 10, 66, 30, 100, 100, 3, 1, 140}},
        {"narrower than a column", 300, 10, 1.0, 100, 3, {10, 10, 16, 30, 300, 10, 1, 3, 130}},
        {"no cells", 96, 48, 1.0, 600, 0, {64, 10, 70, 30, 96, 48, 3, 0, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FONT_PREVIEW_LAYOUT got =
            LayOutFontPreview(c.cellWidth, c.cellHeight, c.scale, c.clientWidth, c.cells);
        const FONT_PREVIEW_LAYOUT& e = c.expected;
        EXPECT_EQ(got.marginLeft, e.marginLeft);
        EXPECT_EQ(got.marginTop, e.marginTop);
        EXPECT_EQ(got.gapX, e.gapX);
        EXPECT_EQ(got.gapY, e.gapY);
        EXPECT_EQ(got.cellWidth, e.cellWidth);
        EXPECT_EQ(got.cellHeight, e.cellHeight);
        EXPECT_EQ(got.columns, e.columns);
        EXPECT_EQ(got.rows, e.rows);
        EXPECT_EQ(got.contentHeight, e.contentHeight);
    }
}

TEST(FontPreviewGridTest, CopiesAreMadeFortyAtATimeAsCellsComeIntoView) {
    const FONT_LIST fonts = Fonts(100);
    CQZ_MivoControlFontPreview grid(&fonts, nullptr);
    auto sample = Box(1.0, 0.5);
    CQZ_Color red{};
    red.SetRgb(1.0, 0.0, 0.0);
    sample->SetFillColor(red);
    grid.SetSample(sample.get());
    EXPECT_EQ(grid.cellRect.right, 96);
    EXPECT_EQ(grid.cellRect.bottom, 48);
    ASSERT_EQ(grid.samples.size(), 100u);
    EXPECT_TRUE(grid.HasCopy(0) && grid.HasCopy(39));
    EXPECT_FALSE(grid.HasCopy(40));
    // A 600 x 400 view shows rows 0 to 4 and draws two more: 21 cells.
    grid.ResizeSurface(600, 400);
    grid.width = 600;
    grid.height = 400;
    grid.RenderGrid(0);
    EXPECT_EQ(grid.columns, 3);
    EXPECT_FALSE(grid.HasCopy(40));
    // Scrolled without a host nothing further comes into view; a taller
    // view reaches cell 40 and makes the next batch.
    grid.ResizeSurface(600, 1400);
    grid.height = 1400;
    grid.RenderGrid(0);
    EXPECT_TRUE(grid.HasCopy(40) && grid.HasCopy(79));
    EXPECT_FALSE(grid.HasCopy(80));
    // The copies are black, whatever the sample's colours.
    CQZ_Color fill{};
    grid.samples[0]->GetFillColor(fill);
    EXPECT_EQ(fill.ToColorRef() & 0xFFFFFFu, 0u);
}

TEST(FontPreviewGridTest, ClicksToggleFontsAndTheOwnerHearsTheCount) {
    const FONT_LIST fonts = Fonts(10);
    Owner owner;
    CQZ_MivoControlFontPreview grid(&fonts, &owner);
    auto sample = Box(1.0, 0.5);
    grid.SetSample(sample.get());
    grid.ResizeSurface(600, 400);
    grid.width = 600;
    grid.height = 400;
    grid.RenderGrid(0);
    // Column 1 of row 1: x 64 + 166 + 10, y 10 + 78 + 10.
    const int x1 = 64 + 166 + 10, y1 = 10 + 78 + 10;
    EXPECT_EQ(grid.HitTestCell(x1, y1), 4);
    EXPECT_EQ(grid.HitTestCell(64 + 100, 20), -1);  // in the gap after column 0
    EXPECT_EQ(grid.HitTestCell(5, 20), -1);         // in the margin
    EXPECT_EQ(grid.HitTestCell(70, 10 + 40), 0);    // the name band belongs to the cell above
    EXPECT_FALSE(grid.ToggleFontAt(x1, y1));
    grid.ToggleFontAt(70, 20);
    EXPECT_EQ(grid.selectedFonts, (std::vector<int>{0, 4}));
    grid.ToggleFontAt(x1, y1);
    EXPECT_EQ(grid.selectedFonts, (std::vector<int>{0}));
    EXPECT_EQ(owner.counts, (std::vector<std::size_t>{1, 2, 1}));
    // Beyond the last font nothing is hit.
    EXPECT_EQ(grid.HitTestCell(70, 10 + 4 * 78 + 10), -1);

    // Selection only: the cells are the selected fonts.
    grid.selectionOnly = true;
    grid.RenderGrid(0);
    EXPECT_EQ(grid.CellCount(), 1);
    EXPECT_EQ(grid.HitTestCell(70, 20), 0);
    EXPECT_EQ(grid.HitTestCell(x1, 20), -1);
    grid.selectedFonts.clear();
    grid.RenderGrid(0);
    EXPECT_EQ(grid.CellCount(), 0);
    EXPECT_EQ(grid.contentHeight, 10);
    owner.counts.clear();
    grid.ToggleFontAt(70, 20);
    EXPECT_TRUE(grid.selectedFonts.empty());
    EXPECT_TRUE(owner.counts.empty());
}

TEST(FontPreviewGridTest, WithoutASampleTheCellsAreEmptyHundredPixelSquares) {
    const FONT_LIST fonts = Fonts(5);
    CQZ_MivoControlFontPreview grid(&fonts, nullptr);
    auto sample = Box(1.0, 0.5);
    grid.SetSample(sample.get());
    grid.selectedFonts = {1};
    grid.SetSample(nullptr);
    EXPECT_EQ(grid.cellRect.right, 100);
    EXPECT_EQ(grid.cellRect.bottom, 100);
    EXPECT_TRUE(grid.selectedFonts.empty());
    for (std::size_t f = 0; f < 5; ++f) EXPECT_FALSE(grid.HasCopy(f));
    grid.ResizeSurface(600, 400);
    grid.width = 600;
    grid.height = 400;
    grid.RenderGrid(0);
    for (std::size_t f = 0; f < 5; ++f) EXPECT_FALSE(grid.HasCopy(f));
    EXPECT_EQ(grid.CellCount(), 5);
}

}  // namespace
