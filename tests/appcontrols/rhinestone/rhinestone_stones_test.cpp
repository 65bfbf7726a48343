// The stone picker of the rhinestone dialog: the cell a click lands in, the
// rows the stones fill, what a click picks and the blue frame of the
// current stone, over a stand-in stone library.
#include "appcontrols/rhinestone/rhinestone_stones.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "support/image_compare.h"
#include "tests/appcontrols/rhinestone/fake_stone_library.h"

namespace {

using namespace platform;
using testing_support::Rgb;
using testing_support::RgbAt;

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(StoneCellIndex, CellsLeftToRightThenDown) {
    struct CASE {
        int x, y, columns, index;
    } cases[] = {
        {0, 0, 10, 0},    {39, 39, 10, 0},   {40, 0, 10, 1},   {399, 0, 10, 9},
        {0, 40, 10, 10},  {125, 85, 10, 23}, {400, 0, 10, -1},  // right of the last column
        {410, 5, 10, -1},  // a 415-pixel list still has 10 columns
        {-1, 5, 10, -1},  {5, -1, 10, -1},   {5, 5, 0, -1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(StoneCellIndex(c.x, c.y, c.columns), c.index);
    }
}

class RhinestoneStonesTest : public ::testing::Test {
protected:
    // The picker as a child of a plain window, bound as a dialog binds it.
    void Open(int width, int height = 120) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = u"RhinestoneStonesTestParent";
        RegisterClassExW(&wc);
        parent_ = CreateWindowExW(0, wc.lpszClassName, u"", WS_POPUP | WS_VISIBLE, 100, 100,
                                  width + 20, height + 20, nullptr, nullptr, nullptr, nullptr);
        picker_ = std::make_unique<CQZ_MivoControlRhinestoneStones>(nullptr, nullptr);
        CreateWindowExW(0, kRhinestoneStonesClassName, u"", WS_CHILD | WS_VISIBLE, 10, 10, width,
                        height, parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(1333)),
                        nullptr, nullptr);
        ASSERT_TRUE(picker_->AttachToDlgItem(1333, parent_, 1));
        headless::PumpMessages();
    }
    void TearDown() override {
        picker_.reset();
        if (parent_ != nullptr) DestroyWindow(parent_);
    }
    void Click(int x, int y) {
        SendMessageW(picker_->window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        headless::PumpMessages();
    }
    // Whether the cell's frame is the blue of the current stone.
    bool Framed(int cell, int columns) {
        const int left = (cell % columns) * kStoneCellSize;
        const int top = (cell / columns) * kStoneCellSize;
        return RgbAt(picker_->surface.surface, left, top + 20) == (Rgb{0, 0, 255}) &&
               RgbAt(picker_->surface.surface, left + 20, top + 39) == (Rgb{0, 0, 255});
    }

    HWND parent_ = nullptr;
    std::unique_ptr<CQZ_MivoControlRhinestoneStones> picker_;
};

TEST_F(RhinestoneStonesTest, TwentyThreeStonesFillTwoRowsAndThreeCells) {
    FakeStoneLibrary library(23);
    Open(400);
    EXPECT_EQ(picker_->columns, 10);
    picker_->SetCurrentStone(nullptr);
    EXPECT_EQ(picker_->rowsHeight, 3 * kStoneCellSize);
    EXPECT_EQ(picker_->currentStone, library.Entry(0));
    cairo_surface_t* surface = picker_->surface.surface;
    ASSERT_NE(surface, nullptr);
    cairo_surface_flush(surface);
    // A stone in the middle of every filled cell, white after the 23rd.
    auto inked = [&](int cell) {
        return RgbAt(surface, (cell % 10) * 40 + 20, (cell / 10) * 40 + 20) != (Rgb{255, 255, 255});
    };
    EXPECT_TRUE(inked(0));
    EXPECT_TRUE(inked(19));
    EXPECT_TRUE(inked(22));
    EXPECT_FALSE(inked(23));
    EXPECT_TRUE(Framed(0, 10));
    EXPECT_FALSE(Framed(1, 10));
    int width = 0, height = 0;
    picker_->GetContentSize(width, height);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 500);
}

TEST_F(RhinestoneStonesTest, AClickPicksTheStoneOfItsCellOnly) {
    FakeStoneLibrary library(23);
    Open(415);
    ASSERT_EQ(picker_->columns, 10);
    picker_->SetCurrentStone(nullptr);
    Click(85, 85);  // row 2, column 2: stone 23
    EXPECT_EQ(picker_->currentStone, library.Entry(22));
    cairo_surface_flush(picker_->surface.surface);
    EXPECT_TRUE(Framed(22, 10));
    EXPECT_FALSE(Framed(0, 10));
    Click(410, 5);  // right of the last column
    EXPECT_EQ(picker_->currentStone, library.Entry(22));
    Click(125, 85);  // the empty cell after the last stone
    EXPECT_EQ(picker_->currentStone, library.Entry(22));
    Click(45, 5);
    EXPECT_EQ(picker_->currentStone, library.Entry(1));
}

TEST_F(RhinestoneStonesTest, WithoutStonesNothingIsFramedOrPicked) {
    {
        FakeStoneLibrary empty(0);
        Open(200, 80);
        picker_->SetCurrentStone(nullptr);
        EXPECT_EQ(picker_->currentStone, nullptr);
        Click(5, 5);
        EXPECT_EQ(picker_->currentStone, nullptr);
        cairo_surface_flush(picker_->surface.surface);
        EXPECT_EQ(testing_support::RgbAt(picker_->surface.surface, 0, 20), (Rgb{255, 255, 255}));
    }
    // No service at all: the same white grid.
    picker_->SetCurrentStone(nullptr);
    EXPECT_EQ(picker_->currentStone, nullptr);
    EXPECT_TRUE(DefaultStoneSet().empty());
}

}  // namespace
