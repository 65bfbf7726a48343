// The colour layers of the trace dialog: the grid's rows, which swatch a
// click toggles (also after scrolling), and how crossed-out swatches look.
#include "dialogs/trace/trace_palette.h"

#include <gtest/gtest.h>

#include <memory>

#include "dialogs/trace/trace_palette_layout.h"
#include "support/image_compare.h"
#include "trace_controls_window.h"
#include "ui/controls/control_scroll_bar.h"

namespace {

using namespace platform;

// A swatch is 32 pixels wide, so 224 / 32 gives 7 columns, with a minimum of 1. Rows round up: 255
// entries in 10 columns need 26 rows, the last one half full.
TEST(TracePaletteLayout, RowsAndColumns) {
    struct Case {
        int width, entries, columns, rows;
    } cases[] = {
        {224, 9, 7, 2},  // a full row of 7, then 2
        {224, 7, 7, 1},  // exactly one row
        {224, 0, 7, 0},  // no palette yet
        {20, 5, 1, 5},   // narrower than a swatch: still one column
        {0, 3, 1, 3},    // no width at all
        {320, 255, 10, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(TracePaletteColumns(c.width), c.columns);
        EXPECT_EQ(TracePaletteRows(c.entries, TracePaletteColumns(c.width)), c.rows);
    }
}

// The entry is (y / 32 + scrolled rows) * columns + x / 32, so (40, 33) gives 1 * 7 + 1 = 8. An x
// of 224 would be column 7 and read as the next row's first entry, so it is refused. Negative
// points need a check of their own, because -1 / 32 is 0 in integer division.
TEST(TracePaletteLayout, EntryUnderAClick) {
    EXPECT_EQ(TracePaletteEntryAt(0, 0, 0, 7), 0);
    EXPECT_EQ(TracePaletteEntryAt(40, 33, 0, 7), 8);
    EXPECT_EQ(TracePaletteEntryAt(0, 0, 1, 7), 7);     // scrolled one row down
    EXPECT_EQ(TracePaletteEntryAt(224, 0, 0, 7), -1);  // in the strip right of the columns
    EXPECT_EQ(TracePaletteEntryAt(-1, 5, 0, 7), -1);
    EXPECT_EQ(TracePaletteEntryAt(5, -1, 0, 7), -1);
}

// The control is 224 x 64 pixels, which gives 7 columns and 2 visible rows, with a scroll bar
// along its right edge. The numbers in the tests below follow from that size and from the nine
// colours of SetUp.
class TracePaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetColours(9);
        palette_ = std::make_unique<CQZ_MivoControlAutotrace4Palette>(&host_);
        parent_ = trace_test::CreateParent(u"TracePaletteTestParent", 300, 120);
        CreateWindowExW(0, WC_SCROLLBARW, u"", WS_CHILD | WS_VISIBLE | SBS_VERT, 234, 10, 17, 64,
                        parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(2003)), nullptr,
                        nullptr);
        ASSERT_TRUE(bar_.AttachToDlgItem(2003, parent_, 0));
        // The view ties the bar to the palette: the scrolling tests move view_, and the palette's
        // clicks have to follow it.
        view_.verticalBar = &bar_;
        palette_->SetHost(&view_);
        trace_test::Attach(*palette_, parent_, kTracePaletteClass, 2001, RECT{10, 10, 234, 74});
        headless::PumpMessages();
    }

    void TearDown() override {
        // DestroyWindow also destroys the child windows, so the control is released first, while
        // its window still exists.
        palette_.reset();
        DestroyWindow(parent_);
    }

    void SetColours(int count) {
        IMAGE_PALETTE colours;
        for (int i = 0; i < count; ++i) {
            // Larger counts wrap in the casts: entry 11 has a red of 275, stored as 19. The tests
            // with 12 or 30 colours depend on the count alone.
            colours.Add(static_cast<uint8_t>(i * 25), static_cast<uint8_t>(255 - i * 20),
                        static_cast<uint8_t>((i * 70) % 256));
        }
        host_.prepared.SetPalette(colours);
    }

    // The click of the window procedure at a point of the control.
    void Click(int x, int y) {
        // SendMessageW returns after the window procedure has handled the click. The pump then
        // runs whatever was posted meanwhile.
        SendMessageW(palette_->window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        headless::PumpMessages();
    }

    // The palette keeps the address of this host and of the view, so both are declared before it
    // and outlive it.
    trace_test::RecordingHost host_;
    CQZ_ControlScrollBar bar_;
    CQZ_ControlScrollView view_;
    std::unique_ptr<CQZ_MivoControlAutotrace4Palette> palette_;
    HWND parent_ = nullptr;
};

TEST_F(TracePaletteTest, NineColoursIn224PixelsMakeRowsOf7And2) {
    palette_->RedrawSwatches();
    EXPECT_EQ(palette_->columns, 7);
    EXPECT_EQ(palette_->rowCount, 2);
    int width = 0, rows = 0;
    // The two results have different units: the width is in pixels, the height in rows, because
    // the view scrolls by whole rows.
    palette_->GetContentSize(width, rows);
    EXPECT_EQ(width, 224);
    EXPECT_EQ(rows, 2);
}

TEST_F(TracePaletteTest, ClicksToggleTheSwatchUnderThePoint) {
    Click(40, 5);  // second swatch
    EXPECT_EQ(host_.record.colorEnabled[1], 0);
    EXPECT_EQ(host_.record.colorEnabled[0], 1);
    // The last pixel of the same swatch, which spans 32..63 across and 0..31 down.
    Click(63, 31);
    EXPECT_EQ(host_.record.colorEnabled[1], 1) << "a second click restores it";
    Click(33, 40);  // second row, second column: entry 8
    EXPECT_EQ(host_.record.colorEnabled[8], 0);
}

TEST_F(TracePaletteTest, ClicksBesideTheSwatchesChangeNothing) {
    // The point falls in row 1, column 3, which would be entry 10, past the last of the nine
    // colours.
    Click(100, 40);  // right of the 2 swatches of the partial row
    Click(225, 5);   // the strip right of the last column
    for (int i = 0; i < 256; ++i) EXPECT_EQ(host_.record.colorEnabled[i], 1) << i;
}

TEST_F(TracePaletteTest, AfterScrollingOneRowTheTopLeftSwatchIsEntryN) {
    SetColours(30);  // 5 rows of 7, 2 visible
    palette_->RedrawSwatches();
    // Positions count rows, not pixels. At row 1 the top left swatch is 1 * 7 + 0, entry 7.
    view_.UpdateScrollBars(0, 1);
    Click(3, 3);
    EXPECT_EQ(host_.record.colorEnabled[7], 0);
    EXPECT_EQ(host_.record.colorEnabled[0], 1);
}

TEST_F(TracePaletteTest, ANewQuantisationEnablesEveryColour) {
    SetColours(30);
    palette_->RedrawSwatches();
    view_.UpdateScrollBars(0, 2);
    Click(3, 3);
    ASSERT_EQ(host_.record.colorEnabled[14], 0);
    // This flag lies beyond both palettes, of 30 and 12 colours. Resetting only the entries in use
    // would leave it at 0.
    host_.record.colorEnabled[200] = 0;
    SetColours(12);  // another colour count
    // Besides setting the flags, this call must return to the top row and lay out the 12 colours
    // again, as 7 and 5.
    palette_->ShowNewQuantisation();
    for (int i = 0; i < 256; ++i) EXPECT_EQ(host_.record.colorEnabled[i], 1) << i;
    int x = 0, y = 0;
    view_.GetScrollPosition(x, y);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(palette_->rowCount, 2);
}

TEST_F(TracePaletteTest, CrossedOutSwatches) {
    host_.record.colorEnabled[0] = 0;
    host_.record.colorEnabled[3] = 0;
    host_.record.colorEnabled[8] = 0;
    palette_->RedrawSwatches();
    EXPECT_TRUE(testing_support::MatchesExpectedImage(palette_->surface.surface,
                                                      "trace_palette_crossed_out.png"));
    // The red diagonal runs through the crossed swatches only.
    auto reddish = [this](int x, int y) {
        const testing_support::Rgb c = testing_support::RgbAt(palette_->surface.surface, x, y);
        // Entry 8's own colour is 200, 95, 48. Its red does not exceed 200, so a match there comes
        // from the line and not from the swatch.
        return c.red > 200 && c.green < 100 && c.blue < 100;
    };
    // The samples are swatch centres, at column * 32 + 16 and row * 32 + 16, where a diagonal has
    // to pass.
    EXPECT_TRUE(reddish(16, 16));
    EXPECT_TRUE(reddish(3 * 32 + 16, 16));
    EXPECT_FALSE(reddish(32 + 16, 16));
    EXPECT_TRUE(reddish(32 + 16, 32 + 16));
}

TEST_F(TracePaletteTest, NarrowerThanOneSwatchShowsOneColumn) {
    SetWindowPos(palette_->window, nullptr, 0, 0, 20, 64, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(palette_->OnResize());
    EXPECT_EQ(palette_->columns, 1);
    EXPECT_EQ(palette_->rowCount, 9);
    // With one column, row 1 holds entry 1. Were the old 7 columns still in use, this click would
    // toggle entry 7.
    Click(5, 35);
    EXPECT_EQ(host_.record.colorEnabled[1], 0);
}

}  // namespace
