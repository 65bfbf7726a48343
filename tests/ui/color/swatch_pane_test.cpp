// The colour picker's "Palettes" page made from its template under a plain
// window: the palettes offered, switching palettes and views, picking and
// scrolling, and a page without any palette.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "picker_test_window.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "ui/color/color_picker_swatch_pane.h"

namespace {

using namespace platform;

constexpr std::uint32_t kPaneTemplate = 958;

// Holds two palettes, a host that records the picks and a parent window. A test calls Open first,
// since pane_ stays null until then.
class SwatchPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order fixes the indices that the tests use: "Warm" is palette 0 with enough entries
        // to scroll, "Cool" is palette 1 with three.
        AddPalette(u"Warm", 150);
        AddPalette(u"Cool", 3);
        parent_ = picker_test::CreateParent(u"SwatchPaneTestParent", 470, 270);
    }

    void TearDown() override {
        // The page goes while its parent still exists; destroying the parent then takes down
        // whatever child windows are left.
        pane_.reset();
        DestroyWindow(parent_);
    }

    void AddPalette(const char16_t* name, int count) {
        auto palette = std::make_unique<PALETTE>();
        palette->name.Assign(name);
        picker_test::FillPalette(*palette, count);
        collection_.palettes.push_back(std::move(palette));
    }

    // A null collection is allowed and gives a page without palettes. The collection is handed
    // over before the dialog is created, so it is already there while the page sets itself up.
    void Open(PALETTE_COLLECTION* collection) {
        pane_ = std::make_unique<CQZ_ColorPickerSwatchPane>(&host_);
        pane_->SetPaletteCollection(collection);
        ASSERT_TRUE(pane_->CreateDialogFromTemplateId(kPaneTemplate, parent_, 7));
        ShowWindow(pane_->window, SW_SHOW);  // as the picker's tab control shows its page
        headless::PumpMessages();
    }

    PALETTE* Palette(int index) { return collection_.palettes[static_cast<size_t>(index)].get(); }

    // The point is in client coordinates of the control. Pumping afterwards lets the resulting
    // messages run, so a test can check the outcome on its next line.
    void Click(const CQZ_Control& control, int x, int y) {
        headless::Click(control.window, x, y);
        headless::PumpMessages();
    }

    // The drop list as the user changes it: a new selection, then its notification.
    void ChoosePalette(int index) {
        pane_->paletteList.SetCurSel(index);
        // A combo box sends CBN_SELCHANGE for a choice by the user but not for a selection set by
        // code, so it is sent by hand: control id in the low word, notification code in the high
        // word, list window in LPARAM.
        SendMessageW(pane_->window, WM_COMMAND, MAKEWPARAM(1807, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(pane_->paletteList.window));
    }

    bool Checked(int id) { return IsDlgButtonChecked(pane_->window, id) == BST_CHECKED; }

    // IsWindowVisible also answers no when a parent is hidden, so this relies on Open having shown
    // the page.
    bool Visible(const CQZ_Control& control) { return IsWindowVisible(control.window) != 0; }

    // The pressed button, the view with its bar, and the name text (grid only).
    void ExpectShowing(bool listView) {
        // Both sides are checked with opposite values, so a state with both views showing, or
        // neither, fails as well.
        EXPECT_EQ(Checked(2383), listView);
        EXPECT_EQ(Checked(2384), !listView);
        EXPECT_EQ(Visible(pane_->colorList), listView);
        EXPECT_EQ(Visible(pane_->listScrollBar), listView);
        EXPECT_EQ(Visible(pane_->colorGrid), !listView);
        EXPECT_EQ(Visible(pane_->gridScrollBar), !listView);
        EXPECT_EQ(Visible(pane_->nameText), !listView);
    }

    void HoverGrid(int x, int y) {
        POINT p{x, y};
        // The mouse is moved in screen coordinates, while the callers count from the grid's own
        // corner.
        ClientToScreen(pane_->colorGrid.window, &p);
        headless::MouseMove(p);
        headless::PumpMessages();
    }

    std::u16string NameText() {
        // The zeroed buffer yields an empty string when the window has no text; a text longer than
        // 63 characters would be cut.
        char16_t buffer[64] = {};
        GetWindowTextW(pane_->nameText.window, buffer, 64);
        return buffer;
    }

    // Within one palette a colour identifies its entry: entry 1 is built from the bytes 8, 247,
    // 37, and the blue byte i * 37 % 256 repeats only after 256 entries. Two palettes share their
    // first colours, so tests tell palettes apart by pointer instead.
    COLORREF EntryColor(int palette, int entry) {
        return Palette(palette)->entries[static_cast<size_t>(entry)]->color.ToColorRef();
    }

    picker_test::RecordingHost host_;
    PALETTE_COLLECTION collection_;
    // Declared after host_ and collection_, whose addresses it is given, so it is destroyed before
    // them.
    std::unique_ptr<CQZ_ColorPickerSwatchPane> pane_;
    HWND parent_ = nullptr;
};

TEST_F(SwatchPaneTest, OpensOnTheFirstPaletteAsAGrid) {
    Open(&collection_);
    CQZ_ColorPickerSwatchPane& pane = *pane_;
    ASSERT_EQ(pane.paletteList.GetCount(), 2);
    CQZ_String name;
    pane.paletteList.GetCurSel(&name);
    EXPECT_EQ(std::u16string(name.c_str()), u"Warm");
    // The drop list keeps the order of the collection, which lets a list index serve as a palette
    // index.
    EXPECT_EQ(pane.paletteList.FindStringExact(u"Cool"), 1);
    EXPECT_EQ(pane.colorList.palette, Palette(0));
    EXPECT_EQ(pane.colorGrid.palette, Palette(0));
    EXPECT_EQ(pane.colorGrid.swatchPane, pane.window);
    ExpectShowing(false);
}

TEST_F(SwatchPaneTest, RadiosSwitchTheViewsAndAPaletteShowsInBoth) {
    Open(&collection_);
    CQZ_ColorPickerSwatchPane& pane = *pane_;
    Click(pane.listViewButton, 4, 4);
    {
        SCOPED_TRACE("list button");
        ExpectShowing(true);
    }
    Click(pane.colorList, 40, 30);  // the second row
    // Palette 0, entry 1: the pick in the list reaches the host as a colour, while the list itself
    // remembers the entry by its id.
    EXPECT_EQ(host_.chosen.ToColorRef(), EntryColor(0, 1));
    EXPECT_EQ(pane.colorList.selectedEntryId, Palette(0)->entries[1]->entryId);

    // Focus and drop-down notifications of the drop list leave the view alone.
    SendMessageW(pane.window, WM_COMMAND, MAKEWPARAM(1807, CBN_SETFOCUS),
                 reinterpret_cast<LPARAM>(pane.paletteList.window));
    // CBN_SETFOCUS arrives with the same message and control id as a new selection. If the page
    // ignored the notification code, it would go back to the grid here.
    EXPECT_TRUE(Visible(pane.colorList));

    // A new palette goes to both views and shows as a grid.
    ChoosePalette(1);
    EXPECT_EQ(pane.colorList.palette, Palette(1));
    EXPECT_EQ(pane.colorGrid.palette, Palette(1));
    // The old selection named an entry of the previous palette, so it falls back to 0.
    EXPECT_EQ(pane.colorList.selectedEntryId, 0);
    {
        SCOPED_TRACE("new palette");
        ExpectShowing(false);
    }

    // Back to the grid: the last hovered name is gone.
    HoverGrid(24 + 5, 5);
    EXPECT_EQ(NameText(), u"Colour 01");
    // The grid is already showing, so the test goes by way of the list to make the grid button
    // really switch views.
    Click(pane.listViewButton, 4, 4);
    Click(pane.gridViewButton, 4, 4);
    {
        SCOPED_TRACE("grid button");
        ExpectShowing(false);
    }
    EXPECT_EQ(NameText(), u"");
}

TEST_F(SwatchPaneTest, GridPicksAndNamesTheSwatchUnderTheMouse) {
    Open(&collection_);
    CQZ_ColorPickerSwatchPane& pane = *pane_;
    // The column count is read from the grid, so the expected entries follow its width. More than
    // two are needed because column 2 is hovered below.
    const int columns = pane.colorGrid.columns;
    ASSERT_GT(columns, 2);
    Click(pane.colorGrid, 24 + 5, 24 + 5);  // row 1, column 1
    EXPECT_EQ(host_.colorsChosen, 1);
    // An entry's index is row * columns + column, here 1 * columns + 1.
    EXPECT_EQ(host_.chosen.ToColorRef(), EntryColor(0, columns + 1));

    HoverGrid(2 * 24 + 5, 5);
    EXPECT_EQ(NameText(), u"Colour 02");
}

TEST_F(SwatchPaneTest, ScrollBarsScrollTheirViewByRows) {
    Open(&collection_);
    CQZ_ColorPickerSwatchPane& pane = *pane_;
    const int columns = pane.colorGrid.columns;
    RECT bar{};
    GetClientRect(pane.gridScrollBar.window, &bar);

    // A click on the down arrow: one row.
    Click(pane.gridScrollBar, bar.right / 2, bar.bottom - 3);
    EXPECT_EQ(pane.gridScrollBar.GetPosition(), 1);
    // The top left swatch is now the first of row 1, so the pick shows that the grid moved along
    // with its bar.
    Click(pane.colorGrid, 5, 5);
    EXPECT_EQ(host_.chosen.ToColorRef(), EntryColor(0, columns));

    // A scroll request through the dialog procedure: one more.
    SendMessageW(pane.window, WM_VSCROLL, SB_LINEDOWN,
                 reinterpret_cast<LPARAM>(pane.gridScrollBar.window));
    // Both bars send WM_VSCROLL to the same window; the LPARAM tells the page which bar, and so
    // which view, is meant.
    EXPECT_EQ(pane.gridScrollBar.GetPosition(), 2);
    Click(pane.colorGrid, 24 + 5, 5);  // apart from the first: no double click
    // Two rows down, the visible top row is row 2, and x = 29 is its column 1.
    EXPECT_EQ(host_.chosen.ToColorRef(), EntryColor(0, 2 * columns + 1));

    // The list's bar scrolls the list alone.
    SendMessageW(pane.window, WM_VSCROLL, SB_LINEDOWN,
                 reinterpret_cast<LPARAM>(pane.listScrollBar.window));
    EXPECT_EQ(pane.listScrollBar.GetPosition(), 1);
    EXPECT_EQ(pane.gridScrollBar.GetPosition(), 2);
    Click(pane.listViewButton, 4, 4);
    // With the list scrolled by one, its top row shows entry 1 instead of entry 0.
    Click(pane.colorList, 40, 5);
    EXPECT_EQ(host_.chosen.ToColorRef(), EntryColor(0, 1));

    // Another palette starts at the top again.
    ChoosePalette(1);
    // The bars stood at 2 and 1. Those positions belonged to the 150 entries of "Warm" and mean
    // nothing for the three of "Cool".
    EXPECT_EQ(pane.gridScrollBar.GetPosition(), 0);
    EXPECT_EQ(pane.listScrollBar.GetPosition(), 0);
}

TEST_F(SwatchPaneTest, WithoutPalettesNothingIsOfferedOrPicked) {
    Open(nullptr);
    CQZ_ColorPickerSwatchPane& pane = *pane_;
    EXPECT_EQ(pane.paletteList.GetCount(), 0);
    EXPECT_EQ(pane.paletteList.GetCurSel(), -1);
    EXPECT_EQ(pane.colorList.palette, nullptr);
    EXPECT_EQ(pane.colorGrid.palette, nullptr);

    // From here each action takes a path that would normally use a palette. The notification is
    // sent although the empty list has no item 0, and the host's counter at the end covers all the
    // clicks together.
    Click(pane.colorGrid, 5, 5);
    ChoosePalette(0);
    SendMessageW(pane.window, WM_VSCROLL, SB_PAGEDOWN,
                 reinterpret_cast<LPARAM>(pane.gridScrollBar.window));
    Click(pane.listViewButton, 4, 4);
    Click(pane.colorList, 5, 5);
    EXPECT_EQ(host_.colorsChosen, 0);
    EXPECT_EQ(pane.colorGrid.palette, nullptr);
}

TEST_F(SwatchPaneTest, LooksAsDrawn) {
    Open(&collection_);
    // Column 3 of row 1, so the picture also holds the effect of the hover. No pumping is needed
    // here, as WindowLooksLike does it before the capture.
    POINT p{3 * 24 + 5, 24 + 5};
    ClientToScreen(pane_->colorGrid.window, &p);
    headless::MouseMove(p);
    EXPECT_TRUE(picker_test::WindowLooksLike(parent_, "color_picker_swatch_pane.png"));
}

}  // namespace
