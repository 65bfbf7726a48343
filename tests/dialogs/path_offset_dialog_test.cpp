// The Path Offset dialog's boxes: the stored distance in the document unit,
// the slider that ends at three inches while the box takes more, and the
// dialog checks.
#include <gtest/gtest.h>

#include "foundation/prefs/preferences.h"
#include "model/document/project_document.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// Types into the Path Offset dialog's boxes, ticks its inset box and reads back the texts and the
// slider position. The dialog opens with settings held in the global preferences, so the fixture
// saves four of them, puts known values in their place and restores them afterwards; without that,
// results would depend on which tests ran before. Every test starts with one square on the page.
class PathOffsetDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        CQZ_Preferences& preferences = CQZ_Preferences::Global();
        // The old values must be read before the assignments below overwrite them.
        saved_ = {preferences.path_offset_inch, preferences.path_offset_miter};
        savedInset_ = preferences.path_offset_inset;
        savedType_ = preferences.path_offset_type;
        // Neither 0.1 nor 0.05, the presets for outset and inset, so ticking the inset box leaves
        // this distance alone.
        preferences.path_offset_inch = 0.04;
        preferences.path_offset_miter = 1.0;
        // The dialog opens with inset ticked, which makes the first untick in the preset test a
        // real change.
        preferences.path_offset_inset = true;
        preferences.path_offset_type = 2;
        Add({undo_test::Rect(1, 1, 3, 3)});
    }
    // Undoes SetUp in reverse: the preferences go back before the base fixture is torn down.
    void TearDown() override {
        CQZ_Preferences& preferences = CQZ_Preferences::Global();
        preferences.path_offset_inch = saved_.first;
        preferences.path_offset_miter = saved_.second;
        preferences.path_offset_inset = savedInset_;
        preferences.path_offset_type = savedType_;
        DialogsTest::TearDown();
    }
    // The position counts 96ths of an inch whatever unit the box shows: 96 is one inch and 288 is
    // three.
    static LRESULT Slider(const DialogDriver& dialog) {
        return SendMessageW(dialog.Item(res::IDC_OFFSET_SLIDER), TBM_GETPOS, 0, 0);
    }
    std::pair<double, double> saved_;
    bool savedInset_ = false;
    std::int32_t savedType_ = 0;
};

TEST_F(PathOffsetDialogTest, TheStoredDistanceShowsInTheDocumentUnit) {
    struct CASE {
        std::int32_t unit;
        const char16_t* shown;
    };
    // The stored value stays in inches and only the text is converted: 0.04 x 25.4 = 1.016 mm, and
    // 0.04 x 2.54 = 0.1016, shown as 0.102 cm.
    for (const CASE& c : {CASE{0, u"0.040 in"}, CASE{1, u"1.016 mm"}, CASE{2, u"0.102 cm"}}) {
        // Set before the dialog opens, which happens afresh for each unit.
        document_->displayUnits = c.unit;
        RunDialog([&] { window_->OnPathOffset(); },
                  [&](DialogDriver& dialog) {
                      EXPECT_EQ(dialog.Text(res::IDC_OFFSET_DISTANCE), c.shown);
                      EXPECT_EQ(dialog.Text(res::IDC_OFFSET_MITER), u"1.00");
                      // The product is 3.84, and the fraction is dropped, not rounded.
                      EXPECT_EQ(Slider(dialog), 3);  // int(0.04 x 96)
                  });
    }
    document_->displayUnits = 0;
}

TEST_F(PathOffsetDialogTest, TheSliderStopsAtThreeInchesWhileTheBoxTakesMore) {
    const std::string before = State();
    RunDialog([&] { window_->OnPathOffset(); },
              [&](DialogDriver& dialog) {
                  dialog.Type(res::IDC_OFFSET_DISTANCE, u"5");
                  // Five inches would be 5 x 96 = 480, so the slider stops at its end, 3 x 96 =
                  // 288, without pulling the typed value back.
                  EXPECT_EQ(Slider(dialog), 288);
                  EXPECT_EQ(dialog.Text(res::IDC_OFFSET_DISTANCE).substr(0, 1), u"5");
                  dialog.Type(res::IDC_OFFSET_DISTANCE, u"1");
                  // A distance within range brings the slider back from its end.
                  EXPECT_EQ(Slider(dialog), 96);
              });
    // Cancel leaves the page and the history as they were.
    EXPECT_EQ(State(), before);
}

TEST_F(PathOffsetDialogTest, TheInsetTickSwapsPresetsButKeepsATypedDistance) {
    // The stored distance 0.04 is neither preset: the tick keeps it.
    RunDialog([&] { window_->OnPathOffset(); },
              [&](DialogDriver& dialog) {
                  dialog.Check(res::IDC_OFFSET_INSET, false);
                  EXPECT_EQ(dialog.Text(res::IDC_OFFSET_DISTANCE), u"0.040 in");
                  // Typed with inset off and again no preset, so it has to survive the tick in
                  // both directions.
                  dialog.Type(res::IDC_OFFSET_DISTANCE, u"0.15");
                  dialog.Check(res::IDC_OFFSET_INSET, true);
                  EXPECT_EQ(dialog.Text(res::IDC_OFFSET_DISTANCE), u"0.150 in");
                  dialog.Check(res::IDC_OFFSET_INSET, false);
                  EXPECT_EQ(dialog.Text(res::IDC_OFFSET_DISTANCE), u"0.150 in");
                  // A preset gives way to the other direction's preset.
                  dialog.Type(res::IDC_OFFSET_DISTANCE, u"0.1");
                  // Inset is off here, so 0.1 is the current direction's preset. It is recognised
                  // by its value, even though it was typed, and becomes 0.05.
                  dialog.Check(res::IDC_OFFSET_INSET, true);
                  EXPECT_EQ(dialog.Text(res::IDC_OFFSET_DISTANCE), u"0.050 in");
                  // 4.8 cut to 4, which shows that the slider follows a swapped preset as well as
                  // a typed distance.
                  EXPECT_EQ(Slider(dialog), 4);  // int(0.05 x 96)
                  dialog.Check(res::IDC_OFFSET_INSET, false);
                  EXPECT_EQ(dialog.Text(res::IDC_OFFSET_DISTANCE), u"0.100 in");
              });
}

TEST_F(PathOffsetDialogTest, PassesTheDialogChecks) {
    // The distance box is given 0.2, which differs from the stored 0.04, so entering it is a real
    // change.
    dialog_harness::DialogChecks({"path_offset", [&] { window_->OnPathOffset(); },
                                  [&] { return State(); }, res::IDC_OFFSET_DISTANCE, u"0.2"});
}

}  // namespace
