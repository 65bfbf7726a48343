// The colour picker's boxes, hue bar and saturation/value map in a headless
// window: what a click or a drag hands to the dialog, and how they look.
#include <gtest/gtest.h>

#include <memory>

#include "picker_test_window.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "ui/color/color_box.h"
#include "ui/color/model_controls.h"

namespace {

using namespace platform;

using picker_test::Rgb;

// Clicks and drags the picker's boxes, hue bar and map, and checks what they report. All five
// controls share one recording host, which keeps the marker positions, the chosen colour, the
// selected box and counts of rebuilds and map redraws. SetUp builds the controls before the
// windows they attach to, and gives the boxes their colours last. Clicks take points of the
// control and drags take screen points; the tests pump messages after each before reading the
// host.
class PickerControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Constructing the controls registers their classes.
        bar_ = std::make_unique<CQZ_ControlColorPickerModelBar>(&host_);
        map_ = std::make_unique<CQZ_ControlColorPickerModelMap>(&host_);
        box_ = std::make_unique<CQZ_ControlColorPickerColorBox>(&host_);
        custom1_ = std::make_unique<CQZ_ControlColorPickerColorBoxCustom>(&host_);
        custom2_ = std::make_unique<CQZ_ControlColorPickerColorBoxCustom>(&host_);
        parent_ = picker_test::CreateParent(u"PickerControlsTestParent", 260, 180);
        // The map is 128 pixels each way and the bar 128 high. A pixel is then 1/128, which a
        // double holds exactly, so positions can be compared with EXPECT_DOUBLE_EQ.
        Attach(*map_, kModelMapClass, 10, RECT{10, 10, 138, 138});
        Attach(*bar_, kModelBarClass, 11, RECT{150, 10, 170, 138});
        Attach(*box_, kColorBoxClass, 12, RECT{190, 10, 240, 40});
        Attach(*custom1_, kColorBoxClass, 13, RECT{190, 60, 214, 84});
        Attach(*custom2_, kColorBoxClass, 14, RECT{220, 60, 244, 84});
        // This Rgb takes bytes from 0 to 255.
        box_->SetColor(Rgb(255, 128, 0));
        custom1_->SetColor(Rgb(0, 128, 0));
        custom2_->SetColor(Rgb(128, 0, 255));
        headless::PumpMessages();
    }

    void TearDown() override {
        bar_.reset();
        map_.reset();
        box_.reset();
        custom1_.reset();
        custom2_.reset();
        DestroyWindow(parent_);
    }

    // The point may lie outside the control, which lets a drag leave it.
    static POINT OnScreen(const CQZ_Control& control, int x, int y) {
        POINT p{x, y};
        ClientToScreen(control.window, &p);
        return p;
    }

    void Attach(CQZ_Control& control, const char16_t* className, int id, RECT r) {
        picker_test::Attach(control, parent_, className, id, r);
    }

    picker_test::RecordingHost host_;
    std::unique_ptr<CQZ_ControlColorPickerModelBar> bar_;
    std::unique_ptr<CQZ_ControlColorPickerModelMap> map_;
    std::unique_ptr<CQZ_ControlColorPickerColorBox> box_;
    std::unique_ptr<CQZ_ControlColorPickerColorBoxCustom> custom1_, custom2_;
    HWND parent_ = nullptr;
};

TEST_F(PickerControlsTest, BarDragSetsTheHuePositionClamped) {
    struct Case {
        int y;
        double position;
    };
    // The bar is 128 pixels high; the drag may leave it.
    const Case cases[] = {{64, 0.5}, {-30, 0.0}, {500, 1.0}, {32, 0.25}};
    // The press starts the drag; the moves below count only while the button is down.
    headless::MouseButton(headless::Button::Left, true, OnScreen(*bar_, 10, 64));
    headless::PumpMessages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // The position is y / 128 held to 0 to 1: 32 gives 0.25, -30 gives 0 and 500 gives 1.
        // Moves beyond the bar must still reach it.
        headless::MouseMove(OnScreen(*bar_, 10, c.y));
        headless::PumpMessages();
        EXPECT_DOUBLE_EQ(host_.positions.hue, c.position);
    }
    // Released where the last move ended, so the release cannot itself shift the hue from 0.25.
    headless::MouseButton(headless::Button::Left, false, OnScreen(*bar_, 10, 32));
    headless::PumpMessages();
    const int rebuilds = host_.rebuilds;
    // Only a lower bound, one for each of the four moves, since the press and the release may add
    // their own.
    EXPECT_GE(rebuilds, 4);
    // The map shows the shades of the current hue, so each rebuild from the bar comes with a map
    // redraw.
    EXPECT_EQ(host_.mapRedraws, rebuilds);
    // Released: moving no longer drags.
    headless::MouseMove(OnScreen(*bar_, 10, 100));
    headless::PumpMessages();
    // Had the drag gone on, y 100 would have given about 0.78.
    EXPECT_DOUBLE_EQ(host_.positions.hue, 0.25);
    EXPECT_EQ(host_.rebuilds, rebuilds);
}

TEST_F(PickerControlsTest, MapCornersGiveFullAndNoSaturation) {
    // The map is 128 x 128. Top-right: full saturation and value (positions
    // near 0).
    headless::Click(map_->window, 127, 0);
    headless::PumpMessages();
    // Saturation runs from right to left, so x 127 gives 1 - 127/128. Value runs straight down, so
    // y 0 gives 0.
    EXPECT_DOUBLE_EQ(host_.positions.saturation, 1.0 / 128);
    EXPECT_DOUBLE_EQ(host_.positions.value, 0.0);
    headless::Click(map_->window, 64, 32);
    headless::PumpMessages();
    EXPECT_DOUBLE_EQ(host_.positions.saturation, 0.5);
    EXPECT_DOUBLE_EQ(host_.positions.value, 0.25);
    // Dragged out past the bottom-left corner: no saturation, no value.
    headless::MouseButton(headless::Button::Left, true, OnScreen(*map_, 0, 127));
    headless::PumpMessages();
    headless::MouseMove(OnScreen(*map_, -20, 200));
    headless::PumpMessages();
    headless::MouseButton(headless::Button::Left, false, OnScreen(*map_, -20, 200));
    headless::PumpMessages();
    EXPECT_DOUBLE_EQ(host_.positions.saturation, 1.0);
    EXPECT_DOUBLE_EQ(host_.positions.value, 1.0);
    // Two clicks, one press and one move make four; the releases add none.
    EXPECT_EQ(host_.rebuilds, 4);
    EXPECT_EQ(host_.mapRedraws, 0);  // the map redraws itself; the bar stays
}

TEST_F(PickerControlsTest, BoxesHandTheirColourToTheDialog) {
    headless::Click(box_->window, 5, 5);
    headless::PumpMessages();
    EXPECT_EQ(host_.colorsChosen, 1);
    EXPECT_EQ(host_.chosen.ToColorRef(), 0x0080FFu);

    headless::Click(custom1_->window, 5, 5);
    headless::PumpMessages();
    EXPECT_EQ(host_.selected, custom1_.get());
    EXPECT_TRUE(custom1_->selected);
    headless::Click(custom2_->window, 5, 5);
    headless::PumpMessages();
    EXPECT_EQ(host_.selected, custom2_.get());
    EXPECT_FALSE(custom1_->selected);  // the first loses its blue frame
    EXPECT_TRUE(custom2_->selected);
    EXPECT_EQ(host_.chosen.ToColorRef(), Rgb(128, 0, 255).ToColorRef());
    // Each of the three clicks hands over exactly one colour.
    EXPECT_EQ(host_.colorsChosen, 3);
}

TEST_F(PickerControlsTest, LooksAsDrawn) {
    // Positions run backwards, so this is hue 200, saturation 0.7 and value 0.8.
    host_.positions = MAP_POSITIONS{1.0 - 200 / 360.0, 0.3, 0.2};
    custom2_->SetSelected(true);
    // The positions were written straight into the host, so the bar and the map have to be told to
    // repaint.
    bar_->Invalidate();
    map_->Invalidate();
    EXPECT_TRUE(picker_test::WindowLooksLike(parent_, "color_picker_controls.png"));
}

}  // namespace
