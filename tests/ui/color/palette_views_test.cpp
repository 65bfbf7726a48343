// The palette list and grid of the colour picker in a headless window: which
// entry a click or the mouse finds, scrolling, and how they look.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "picker_test_window.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "ui/color/palette_views.h"
#include "ui/controls/control_scroll_bar.h"

namespace {

using namespace platform;

// Clicks and hovers over the palette list and the palette grid, then checks what reaches the
// recording host, the name text on the parent window and the list's scroll bar. Both views sit in
// one parent and start with the same palette of 30 entries; a palette of two serves the switch to
// a shorter one. The tests pump messages after mouse input before they read a result. Text reads
// back the name that a hover left in the child with the given id.
std::u16string Text(HWND window, int id) {
    char16_t buffer[64] = {};
    GetDlgItemTextW(window, id, buffer, 64);
    return buffer;
}

// The views are handed plain addresses of host_, the palettes and listView_. These are members of
// the fixture, so they outlive the views, which TearDown deletes first.
class PaletteViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        picker_test::FillPalette(palette_, 30);
        picker_test::FillPalette(shortPalette_, 2);
        list_ = std::make_unique<CQZ_ControlColorPickerPaletteColorList>(&host_);
        grid_ = std::make_unique<CQZ_ControlColorPickerPaletteColors>(&host_);
        parent_ = picker_test::CreateParent(u"PaletteViewsTestParent", 340, 190);
        // A hidden child that only has to hold the name text under the expected id.
        CreateWindowExW(0, u"PaletteViewsTestParent", u"", WS_CHILD, 0, 0, 10, 10, parent_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSwatchNameTextId)), nullptr,
                        nullptr);
        // The bar's window must exist before bar_ can attach to it by its id, 9.
        CreateWindowExW(0, WC_SCROLLBARW, u"", WS_CHILD | WS_VISIBLE | SBS_VERT, 170, 10, 17, 96,
                        parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(9)), nullptr,
                        nullptr);
        ASSERT_TRUE(bar_.AttachToDlgItem(9, parent_, 0));
        listView_.verticalBar = &bar_;
        list_->SetHost(&listView_);
        Attach(*list_, kPaletteListClass, 10, RECT{10, 10, 170, 106});
        Attach(*grid_, kPaletteGridClass, 11, RECT{200, 10, 320, 178});
        list_->SetPalette(&palette_);
        grid_->SetPalette(&palette_);
        // The name text is a child of the parent, so the parent serves as the pane.
        grid_->swatchPane = parent_;
        headless::PumpMessages();
    }

    void TearDown() override {
        // The control objects go while their windows still exist; destroying the parent then takes
        // any remaining child windows with it.
        list_.reset();
        grid_.reset();
        DestroyWindow(parent_);
    }

    void Attach(CQZ_Control& control, const char16_t* className, int id, RECT r) {
        picker_test::Attach(control, parent_, className, id, r);
    }

    void MoveOver(const CQZ_Control& control, int x, int y) {
        POINT p{x, y};
        // The headless mouse moves in screen coordinates, while the tests think in points of the
        // control.
        ClientToScreen(control.window, &p);
        headless::MouseMove(p);
        headless::PumpMessages();
    }

    CQZ_Color EntryColor(const PALETTE& palette, int index) {
        return palette.entries[static_cast<size_t>(index)]->color;
    }

    picker_test::RecordingHost host_;
    PALETTE palette_, shortPalette_;
    CQZ_ControlScrollBar bar_;
    CQZ_ControlScrollView listView_;
    std::unique_ptr<CQZ_ControlColorPickerPaletteColorList> list_;
    std::unique_ptr<CQZ_ControlColorPickerPaletteColors> grid_;
    HWND parent_ = nullptr;
};

TEST_F(PaletteViewsTest, GridClickPicksTheCellUnderThePoint) {
    // 120 pixels wide: 5 columns, so 30 entries make 6 rows in a grid of 7.
    int width = 0, rows = 0;
    grid_->GetContentSize(width, rows);
    EXPECT_EQ(width, 120);
    EXPECT_EQ(rows, 6);
    struct Case {
        int x, y;
        int entry;  // -1: nothing chosen
    };
    // Cells are 24 pixels square. Point 30, 30 is column 1 of row 1, so entry 1 * 5 + 1 = 6; point
    // 119, 143 is column 4 of row 5, entry 29. At y 150 and 167 the row is 6, whose cells would
    // start at entry 30, one past the last.
    const Case cases[] = {{30, 30, 6}, {0, 0, 0}, {119, 143, 29}, {10, 150, -1}, {100, 167, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // Read anew for each case, because a click on an empty cell must leave the choice of the
        // case before it standing.
        const int before = host_.colorsChosen;
        const int selectedBefore = grid_->selectedEntryId;
        headless::Click(grid_->window, c.x, c.y);
        headless::PumpMessages();
        if (c.entry < 0) {
            EXPECT_EQ(host_.colorsChosen, before);
            EXPECT_EQ(grid_->selectedEntryId, selectedBefore);
            continue;
        }
        EXPECT_EQ(host_.colorsChosen, before + 1);
        EXPECT_EQ(host_.chosen.ToColorRef(), EntryColor(palette_, c.entry).ToColorRef());
        EXPECT_EQ(grid_->selectedEntryId, palette_.entries[c.entry]->entryId);
    }
}

TEST_F(PaletteViewsTest, GridHoverNamesTheEntryUnderTheMouse) {
    MoveOver(*grid_, 30, 30);
    EXPECT_EQ(Text(parent_, kSwatchNameTextId), u"Colour 06");
    MoveOver(*grid_, 100, 150);  // past the last entry
    EXPECT_EQ(Text(parent_, kSwatchNameTextId), u"");
    // The name comes back after an empty spot has cleared it.
    MoveOver(*grid_, 119, 143);
    EXPECT_EQ(Text(parent_, kSwatchNameTextId), u"Colour 29");
}

TEST_F(PaletteViewsTest, ListClickCountsScrolledRows) {
    // Four rows fill 96 pixels, so each is 24 high and y 30 falls in row 1.
    headless::Click(list_->window, 50, 30);
    headless::PumpMessages();
    EXPECT_EQ(list_->selectedEntryId, palette_.entries[1]->entryId);
    EXPECT_EQ(host_.chosen.ToColorRef(), EntryColor(palette_, 1).ToColorRef());

    // Four rows show: the list scrolls at most to row 26.
    list_->ScrollContentTo(0, 10);
    EXPECT_EQ(bar_.GetPosition(), 10);
    // y 40 is row 1 of the view; the 10 rows scrolled away make it entry 11.
    headless::Click(list_->window, 50, 40);  // apart from the first: no double click
    headless::PumpMessages();
    EXPECT_EQ(list_->selectedEntryId, palette_.entries[11]->entryId);
    list_->ScrollContentTo(0, 100);
    EXPECT_EQ(bar_.GetPosition(), 26);

    // Another palette clears the selection; a click below its last entry
    // changes nothing.
    list_->SetPalette(&shortPalette_);
    EXPECT_EQ(list_->selectedEntryId, 0);
    const int chosen = host_.colorsChosen;
    headless::Click(list_->window, 50, 80);
    headless::PumpMessages();
    EXPECT_EQ(host_.colorsChosen, chosen);
    EXPECT_EQ(list_->selectedEntryId, 0);
    // Entry 1 is hit only if the new palette also put the list back to its top; from row 26 the
    // same click would look for entry 27.
    headless::Click(list_->window, 50, 30);
    headless::PumpMessages();
    EXPECT_EQ(host_.chosen.ToColorRef(), EntryColor(shortPalette_, 1).ToColorRef());
}

TEST_F(PaletteViewsTest, LooksAsDrawn) {
    headless::Click(list_->window, 50, 54);  // row 2 marked
    headless::Click(grid_->window, 30, 30);  // the grid marks nothing
    EXPECT_TRUE(picker_test::WindowLooksLike(parent_, "color_picker_palette_views.png"));
}

}  // namespace
