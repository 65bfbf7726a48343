// The general controls in the General pane: the Pages box, the advance
// distance in the document's unit, the end action without its feature, the
// speed slider on a narrower model, the cut modes, the mirror and cut
// selection switches and what the pane reports to its host; the picture of
// the pane for the build's cutter.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/window_position.h"
#include "support/image_compare.h"
#include "tests/cutui/general/general_fixture.h"

using namespace general_test;
using namespace platform;

namespace {

// Checks that the pane's controls and the stored settings agree in both directions, and that the
// host is told of the changes it has to act on. The tests set features and values first, call
// Open, act through the driver or the pane's own methods, and then read Settings() and what the
// host recorded. A test that needs a differently built pane resets it and calls Open again. The
// last ones compare a drawn picture of the pane and measure how rows move when one is hidden or
// shown.
TEST_F(GeneralPaneTest, PagesTakesDigitsOnlyAndSpinsWithinItsRange) {
    Settings().materialFeatures |= FEATURE_PAGES;
    Settings().pages = 99;
    Open();
    ASSERT_TRUE(Driver().Visible(GENERAL_ITEM_PAGES));
    EXPECT_EQ(Driver().Text(GENERAL_ITEM_PAGES), u"99");
    pane->pagesBox.SpinStep(1);
    EXPECT_EQ(Settings().pages, 100) << "a step is stored at once";
    // The range ends at 100: the first step went from 99 to 100, and this one changes nothing.
    pane->pagesBox.SpinStep(1);
    EXPECT_EQ(Settings().pages, 100);

    // The letter and the minus sign are dropped as they are typed, which leaves 12.
    Driver().Type(GENERAL_ITEM_PAGES, u"1a-2");
    EXPECT_EQ(Driver().Text(GENERAL_ITEM_PAGES), u"12");
    pane->OnEditChanged(Driver().Item(GENERAL_ITEM_PAGES));
    EXPECT_EQ(Settings().pages, 12);

    Driver().SetText(GENERAL_ITEM_PAGES, u"0");
    // The lower end of the range: a step down from 0 stays at 0 and does not wrap or turn
    // negative.
    pane->pagesBox.SpinStep(-1);
    EXPECT_EQ(Settings().pages, 0);

    // A box without a number stores nothing.
    Driver().SetText(GENERAL_ITEM_PAGES, u"");
    EXPECT_TRUE(pane->ApplyControls());
    EXPECT_EQ(Settings().pages, 0);
}

TEST_F(GeneralPaneTest, TheAdvanceDistanceShowsInTheDocumentsUnitAndIsStoredInInches) {
    document.displayUnits = UNITS_MILLIMETRES;
    Settings().afterCut = 1;
    Settings().afterCutAdvance = 1.0;
    Open();
    EXPECT_EQ(Selection(GENERAL_ITEM_END_ACTION), 1);
    EXPECT_TRUE(Driver().Visible(GENERAL_ITEM_ADVANCE));
    // One stored inch is 25.4 mm. Only the first five characters are compared, so whatever follows
    // the number does not matter.
    EXPECT_EQ(Driver().Text(GENERAL_ITEM_ADVANCE).substr(0, 5), u"25.40");
    // Changes the stored value behind the pane's back. Applying must overwrite it from the box,
    // where 25.40 mm converts back to 1 inch; the small tolerance allows for rounding in the
    // conversion.
    Settings().afterCutAdvance = 7.0;
    EXPECT_TRUE(pane->ApplyControls());
    EXPECT_NEAR(Settings().afterCutAdvance, 1.0, 1e-9);

    Driver().Select(GENERAL_ITEM_END_ACTION, 2);
    EXPECT_FALSE(Driver().Visible(GENERAL_ITEM_ADVANCE));
    pane->ApplyControls();
    EXPECT_EQ(Settings().afterCut, 2);
}

TEST_F(GeneralPaneTest, WithoutTheEndActionFeatureApplyRewindsToTheOrigin) {
    Settings().cutSettingsFeatures &= ~FEATURE_END_ACTION;
    // A stored 2 would otherwise survive with no visible control to change it, so applying sets it
    // to 0.
    Settings().afterCut = 2;
    Open();
    EXPECT_FALSE(Driver().Visible(GENERAL_ITEM_END_ACTION));
    EXPECT_TRUE(pane->ApplyControls());
    EXPECT_EQ(Settings().afterCut, 0);
}

TEST_F(GeneralPaneTest, ANarrowerModelClampsTheSpeedSlider) {
    Open();
    HWND speed = Driver().Item(MATERIAL_ITEM_SPEED);
    const auto drag = [&](int position) {
        // Setting a trackbar's position by message does not notify its parent. The WM_HSCROLL that
        // a user's drag would cause is therefore sent by hand, with the slider's handle as its
        // sender.
        SendMessageW(speed, TBM_SETPOS, true, position);
        SendMessageW(pane->window, WM_HSCROLL, 0, reinterpret_cast<LPARAM>(speed));
    };
    // Starts above the narrower model's maximum, so the change of model has to lower both the
    // range and the position.
    drag(150);
    Driver().Select(GENERAL_ITEM_MODEL, 1);
    EXPECT_EQ(cutter.GetCurrentModel(), 1);
    EXPECT_EQ(SendMessageW(speed, TBM_GETRANGEMAX, 0, 0), kNarrowSpeedMax);
    EXPECT_EQ(SendMessageW(speed, TBM_GETPOS, 0, 0), kNarrowSpeedMax);
    EXPECT_EQ(host.modelChanged, 1);

    // Inside the range the slider stays where it was.
    drag(30);
    Driver().Select(GENERAL_ITEM_MODEL, 0);
    EXPECT_EQ(SendMessageW(speed, TBM_GETPOS, 0, 0), 30);
}

TEST_F(GeneralPaneTest, CutModesFollowTheModelKindAndReachTheHost) {
    struct CASE {
        std::int32_t kind;
        const char16_t* second;
    };
    for (const CASE& c : {CASE{104, u"Scrap"}, CASE{105, u"Scrap"}, CASE{7, u"Origin Point"}}) {
        SCOPED_TRACE(c.kind);
        // The texts are checked on a pane opened after the kind was set, so the old pane goes
        // first. Kinds 104 and 105 call the second mode "Scrap" and kind 7 calls it "Origin
        // Point", while the other two names stay the same.
        pane.reset();
        cutter.kind = c.kind;
        Settings().cutMode = CQZ_MivoCutterSettings::CUTMODE_WYSIWYG;
        Open();
        ASSERT_EQ(Count(GENERAL_ITEM_CUT_MODE), 3);
        EXPECT_EQ(ItemText(GENERAL_ITEM_CUT_MODE, 0), u"WYSIWYG");
        EXPECT_EQ(ItemText(GENERAL_ITEM_CUT_MODE, 1), c.second);
        EXPECT_EQ(ItemText(GENERAL_ITEM_CUT_MODE, 2), u"Center Point");
    }
    // Drops whatever the three openings reported, so the single entry expected below comes from
    // the selection alone.
    host.settingsChanged.clear();
    Driver().Select(GENERAL_ITEM_CUT_MODE, 1);
    EXPECT_EQ(Settings().cutMode, CQZ_MivoCutterSettings::CUTMODE_ORIGIN);
    EXPECT_EQ(host.preview.cutMode, 1);
    // The origin flag is 1 only while the second mode is selected; choosing the third mode sets it
    // back to 0.
    EXPECT_EQ(host.originFlag, 1);
    EXPECT_EQ(host.settingsChanged, std::vector<std::int32_t>{1});
    Driver().Select(GENERAL_ITEM_CUT_MODE, 2);
    EXPECT_EQ(host.originFlag, 0);

    // A stored mode the list does not offer leaves the origin flag alone.
    Settings().cutSettingsFeatures &= ~FEATURE_CENTER_POINT;
    pane.reset();
    Settings().cutMode = CQZ_MivoCutterSettings::CUTMODE_CENTER;
    // 5 is a value the pane does not write in the steps above, so any write while opening would
    // show. With the feature off the list has two entries, and the stored center mode matches
    // neither.
    host.originFlag = 5;
    Open();
    EXPECT_EQ(Count(GENERAL_ITEM_CUT_MODE), 2);
    EXPECT_EQ(host.originFlag, 5);
}

TEST_F(GeneralPaneTest, MirrorAndSelectionSwitchesStoreAndRedraw) {
    Open();
    // Forgets the reports made while opening, so each switch below accounts for exactly one entry.
    host.mirrorChanged.clear();
    Driver().Check(GENERAL_ITEM_MIRROR_H, true);
    EXPECT_TRUE(Settings().mirrorHorizontal);
    EXPECT_EQ(host.mirrorChanged, std::vector<bool>{true});
    Driver().Check(GENERAL_ITEM_MIRROR_V, true);
    EXPECT_TRUE(Settings().mirrorVertical);
    EXPECT_EQ(host.mirrorChanged.size(), 2u);
    EXPECT_TRUE(host.mirrorChanged.back());
    Driver().Check(GENERAL_ITEM_CUT_SELECTION, true);
    EXPECT_TRUE(Settings().cutSelectionOnly);
    EXPECT_EQ(host.selectionOnly, std::vector<bool>{true});

    // A refresh shows the flags and asks for no redraw of its own.
    host.mirrorChanged.clear();
    host.settingsChanged.clear();
    // Changed in the settings only, so the check box and the host can learn of it through
    // UpdateControls alone. The vertical flag is still set, so a first report of false reflects
    // the horizontal one.
    Settings().mirrorHorizontal = false;
    pane->UpdateControls();
    EXPECT_EQ(IsDlgButtonChecked(pane->window, GENERAL_ITEM_MIRROR_H), BST_UNCHECKED);
    ASSERT_FALSE(host.mirrorChanged.empty());
    EXPECT_FALSE(host.mirrorChanged.front());
    EXPECT_FALSE(host.settingsChanged.empty());
}

TEST_F(GeneralPaneTest, TestCutAndSettingsEndTheHostForTheirModels) {
    Open();
    Driver().Click(GENERAL_ITEM_SETTINGS);
    EXPECT_EQ(host.ended, std::vector<std::int32_t>{GENERAL_ITEM_SETTINGS});
    Driver().Click(GENERAL_ITEM_TEST_CUT);
    EXPECT_EQ(host.ended.size(), 1u) << "the build's cutter tests on its own";
    // The kind is read at the time of the click, so the open pane follows this change without
    // being opened again. Kind 32 ends the host with the test cut item, where the click before it
    // added nothing to the record.
    cutter.kind = 32;
    Driver().Click(GENERAL_ITEM_TEST_CUT);
    EXPECT_EQ(host.ended.back(), GENERAL_ITEM_TEST_CUT);
}

TEST_F(GeneralPaneTest, WithoutSoftwareSpeedTheFlagIsSetOnEveryRefresh) {
    Settings().cutSettingsFeatures &= ~FEATURE_SOFTWARE_SPEED;
    // Stored as false on purpose: with the feature missing, opening the pane alone must turn it
    // on, and the speed slider stays usable.
    Settings().useSoftwareSpeedForce = false;
    Open();
    EXPECT_TRUE(Settings().useSoftwareSpeedForce);
    EXPECT_TRUE(Driver().Enabled(MATERIAL_ITEM_SPEED));
}

TEST_F(GeneralPaneTest, PictureOfThePaneForTheBuildsCutter) {
    // Fixes the offered kinds and the selected one, since both appear in the picture.
    Settings().connectionKinds = 0x43;
    Settings().connectionKind = CONNECTION_USB;
    Open();
    // Marks the whole parent as needing paint, paints it at once and then handles the messages
    // still waiting, so the capture does not show a half-drawn pane.
    InvalidateRect(parent->window, nullptr, TRUE);
    UpdateWindow(parent->window);
    headless::PumpMessages();
    cairo_surface_t* picture = headless::CaptureWindow(pane->window);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "cutui/general/general_pane.png"));
    // The captured surface belongs to the test and is released here; the ASSERT above has already
    // left the test if there was none.
    cairo_surface_destroy(picture);
}

}  // namespace

namespace {

// The item's top edge in the pane.
int TopOf(const dialog_harness::DialogDriver& driver, std::uint32_t id) {
    platform::RECT box{};
    platform::GetWindowRect(driver.Item(id), &box);
    // Converts from screen to pane coordinates. A RECT is laid out as two POINTs, hence the cast
    // and the count of 2.
    platform::MapWindowPoints(nullptr, driver.window, reinterpret_cast<platform::POINT*>(&box), 2);
    return box.top;
}

TEST_F(GeneralPaneTest, HiddenRowsGiveUpTheirRoomAndTakeItBackWhenShown) {
    Settings().connectionKinds = 0x7FF;
    Settings().connectionKind = CONNECTION_USB;
    Open();
    // The distance between two neighbouring rows, used as the measure for the checks below so that
    // they do not depend on font or scale.
    const int pitch = TopOf(Driver(), GENERAL_ITEM_PORT) - TopOf(Driver(), GENERAL_ITEM_CONNECTION);
    ASSERT_GT(pitch, 0);
    // The address row is hidden: the test buttons follow the port row at once.
    const int testTop = TopOf(Driver(), GENERAL_ITEM_TEST_CONNECTION);
    // If the hidden address row kept its room, the buttons would sit about two rows below the port
    // box; one row plus 4 pixels of slack rules that out.
    EXPECT_LE(testTop - TopOf(Driver(), GENERAL_ITEM_PORT), pitch + 4);
    // Shown, the address row takes the buttons' place and they move down.
    ChooseKind(CONNECTION_TCP);
    ASSERT_TRUE(Driver().Visible(GENERAL_ITEM_ADDRESS));
    EXPECT_EQ(TopOf(Driver(), GENERAL_ITEM_ADDRESS), testTop);
    // Half a row is enough to prove that the buttons moved, without fixing the exact height of the
    // address row.
    EXPECT_GE(TopOf(Driver(), GENERAL_ITEM_TEST_CONNECTION), testTop + pitch / 2);
    ChooseKind(CONNECTION_USB);
    // An exact match: showing and hiding a row must not let the layout drift.
    EXPECT_EQ(TopOf(Driver(), GENERAL_ITEM_TEST_CONNECTION), testTop);
}

}  // namespace
