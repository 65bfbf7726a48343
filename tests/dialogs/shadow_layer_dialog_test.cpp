// The Shadow Layer dialog on a real page: the suggested colours, the layer
// table, the inset sizes, the miter row, OK reusing the preview, an empty
// offset refused with the message, and OK/Undo of the "Shadow Layer".
#include <gtest/gtest.h>

#include <cmath>

#include "dialogs/effects/shadow_layer_dialog.h"
#include "editing/selection/selection_set.h"
#include "foundation/prefs/preferences.h"
#include "model/object/appearance_types.h"
#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/support/image_compare.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// Tests the Shadow Layer dialog in two ways: the colour helpers are called directly, and the
// dialog itself is driven by scripts on a real page. Each dialog test puts squares on the page,
// starts the menu command through RunDialog, changes controls in the script and reads the preview
// from the window's matView lists. After the dialog has ended, the page, the action count and the
// recorded messages show what OK or the refusal did. Sizes are typed in inches while bounds are in
// internal units, 96 to the inch, so a square from 1 to 3 inches spans 96 to 288.
CQZ_Color Rgb(double red, double green, double blue) {
    CQZ_Color colour{};
    colour.SetRgb(red, green, blue);
    // Alpha is set explicitly so that every colour here starts opaque; the suggestion test later
    // expects the shadow's alpha still to be 1.
    colour.alpha = 1.0;
    colour.model = COLOR_MODEL_RGB;
    return colour;
}

// Fixes the default shadow size at 0.1 inch for the time of a test, so the expected offsets do not
// depend on the preferences found. The preferences are global and shared by all tests in the
// process, hence the saving and restoring.
class ShadowLayerDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // The old value must be read before the next line overwrites it, as TearDown has no other
        // source for it.
        savedSize_ = CQZ_Preferences::Global().default_shadow_size;
        CQZ_Preferences::Global().default_shadow_size = 0.1;
    }
    // GoogleTest runs TearDown after a failed assertion too, so the preference is restored even
    // when a test stops early.
    void TearDown() override {
        CQZ_Preferences::Global().default_shadow_size = savedSize_;
        DialogsTest::TearDown();
    }
    // Coordinates are in inches. The returned pointer is the object on the page itself, so a test
    // can look at it again after the dialog has changed it.
    CQZ_MivoObject* AddSquare(double x0 = 1, double y0 = 1, double x1 = 3, double y1 = 3) {
        CQZ_MivoObject* square = undo_test::Rect(x0, y0, x1, y1);
        Add({square});
        return square;
    }
    // The shadow previewed behind the page's objects.
    CQZ_MivoObject* Shown() {
        // Null means anything other than exactly one object behind and none in front: no preview,
        // several objects, or a preview drawn in front as with print and cut. Tests assert on it
        // before they use the pointer.
        const auto& shown = window_->matView.backObjects;
        return shown.size() == 1 && window_->matView.frontObjects.empty() ? shown.front()
                                                                          : nullptr;
    }
    // A modal dialog keeps its owner disabled while it runs, so an enabled owner means that the
    // dialog has ended. The owner is looked up through the dialog's window, so this is asked from
    // inside the script.
    static bool Ended(DialogDriver& dialog) {
        return IsWindowEnabled(GetWindow(dialog.window, GW_OWNER)) != 0;
    }
    double savedSize_ = 0.0;
};

// The expected values follow from the fill's 0-255 channels: three quarters for the shadow and a
// tenth for the end colour, both rounded down. Red 255 gives 191.25, so 191, and 25.5, so 25.
// Black is taken as 128, which gives 96 and 12.8, so 12.
TEST(ShadowLayerColors, SuggestedFromTheCommonFill) {
    struct CASE {
        const char* name;
        int query;
        CQZ_Color fill;
        double shadow[3];
        double end[3];
    };
    // In the last two rows the fill must not count: an empty query gives the same result as black,
    // and a mixed one leaves both colours as they were passed in.
    const CASE cases[] = {
        {"black counts as mid grey", QUERY_UNIFORM, Rgb(0, 0, 0), {96, 96, 96}, {12, 12, 12}},
        {"pure red", QUERY_UNIFORM, Rgb(1, 0, 0), {191, 0, 0}, {25, 0, 0}},
        {"no fill at all", QUERY_EMPTY, Rgb(0, 0, 0), {96, 96, 96}, {12, 12, 12}},
        {"mixed fills keep the defaults", QUERY_MIXED, Rgb(1, 0, 0), {136, 136, 136}, {0, 0, 0}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The two colours are in-out arguments. They start at grey 136 and black, the values the
        // mixed case must hand back unchanged.
        CQZ_Color shadow = Rgb(136 / 255.0, 136 / 255.0, 136 / 255.0);
        CQZ_Color end = Rgb(0, 0, 0);
        SuggestShadowColors(c.query, c.fill, shadow, end);
        EXPECT_DOUBLE_EQ(shadow.red * 255, c.shadow[0]);
        EXPECT_DOUBLE_EQ(shadow.green * 255, c.shadow[1]);
        EXPECT_DOUBLE_EQ(shadow.blue * 255, c.shadow[2]);
        EXPECT_DOUBLE_EQ(end.red * 255, c.end[0]);
        EXPECT_DOUBLE_EQ(end.green * 255, c.end[1]);
        EXPECT_DOUBLE_EQ(end.blue * 255, c.end[2]);
        EXPECT_EQ(shadow.alpha, 1.0);
    }
    // One third of the way from the first colour to the second, per channel: red 0.9 - 0.6 / 3 =
    // 0.7 and green 0.3 + 0.6 / 3 = 0.5.
    const CQZ_Color third = ShadowLayerColor(Rgb(0.9, 0.3, 0), Rgb(0.3, 0.9, 0), 1.0 / 3.0);
    EXPECT_NEAR(third.red, 0.7, 1e-12);
    EXPECT_NEAR(third.green, 0.5, 1e-12);
}

TEST_F(ShadowLayerDialogTest, ThreeLayersGrowByTheVarianceAndFadeTowardsTheEndColour) {
    AddSquare();
    const std::string before = State();
    RunDialog([&] { window_->OnEffectShadowLayer(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Caption(), u"Shadow Layer");
                  EXPECT_EQ(dialog.Text(res::IDC_SHADOW_LAYER_SIZE), u"0.100 in");
                  // With a single layer there is nothing to vary, so the box is disabled. The
                  // script still types 1.5 into it first, and that value must take effect once the
                  // count becomes 3.
                  EXPECT_FALSE(dialog.Enabled(res::IDC_SHADOW_LAYER_VARIANCE));
                  // A failed ASSERT leaves only this script, not the test, so the checks after
                  // RunDialog still run.
                  ASSERT_NE(Shown(), nullptr);
                  dialog.Type(res::IDC_SHADOW_LAYER_VARIANCE, u"1.5");
                  dialog.Type(res::IDC_SHADOW_LAYER_COUNT, u"3");
                  EXPECT_TRUE(dialog.Enabled(res::IDC_SHADOW_LAYER_VARIANCE));
                  EXPECT_TRUE(dialog.Enabled(res::IDC_SHADOW_LAYER_END_COLOR));
                  CQZ_MivoObject* shadow = Shown();
                  ASSERT_NE(shadow, nullptr);
                  ASSERT_EQ(shadow->children.size(), 3u);
                  // Largest at the back; each grows from the one before by
                  // 9.6, 14.4 and 21.6 internal units.
                  const double grown[] = {9.6 + 14.4 + 21.6, 9.6 + 14.4, 9.6};
                  // Layer i of n, counted from the front, is i/n of the way to the end colour, so
                  // the end colour itself is not reached: red runs 102, about 72.3 and about 42.7
                  // from front to back.
                  const double fraction[] = {2.0 / 3.0, 1.0 / 3.0, 0.0};
                  // The square is filled grey 136: shadow 102/255, end 13/255.
                  for (size_t i = 0; i < 3; ++i) {
                      SCOPED_TRACE(i);
                      CQZ_MivoObject* layer = shadow->children[i];
                      const BOX_2D& box = layer->GetBounds();
                      EXPECT_NEAR(box.x0, 96.0 - grown[i], 0.5);
                      EXPECT_NEAR(box.x1, 288.0 + grown[i], 0.5);
                      EXPECT_NEAR(layer->FillColor().red * 255.0,
                                  102.0 + fraction[i] * (13.0 - 102.0), 1e-6);
                  }
              });
    // The script presses no button. However the dialog is closed after it, the preview must be
    // gone and the page unchanged.
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(State(), before);
}

// Ticking Inset swaps the size for 0.050 in and unticking brings 0.100 in back. Of the three
// corner types, only the first shows the miter box and its label.
TEST_F(ShadowLayerDialogTest, InsetSetsTheSizeAndTheCornerTypesHideTheMiter) {
    AddSquare();
    RunDialog([&] { window_->OnEffectShadowLayer(); },
              [&](DialogDriver& dialog) {
                  dialog.Check(res::IDC_SHADOW_LAYER_INSET, true);
                  EXPECT_EQ(dialog.Text(res::IDC_SHADOW_LAYER_SIZE), u"0.050 in");
                  // An inset shadow lies inside the square.
                  ASSERT_NE(Shown(), nullptr);
                  // An inset moves the left edge to the right: 0.05 inch is 4.8 units, so 96
                  // becomes 100.8.
                  EXPECT_NEAR(Shown()->GetBounds().x0, 96.0 + 4.8, 0.5);
                  dialog.Check(res::IDC_SHADOW_LAYER_INSET, false);
                  EXPECT_EQ(dialog.Text(res::IDC_SHADOW_LAYER_SIZE), u"0.100 in");
                  EXPECT_TRUE(dialog.Visible(res::IDC_SHADOW_LAYER_MITER));
                  for (int type : {1, 2}) {
                      dialog.Select(res::IDC_SHADOW_LAYER_TYPE, type);
                      EXPECT_FALSE(dialog.Visible(res::IDC_SHADOW_LAYER_MITER));
                      EXPECT_FALSE(dialog.Visible(res::IDC_SHADOW_LAYER_MITER_LABEL));
                  }
                  dialog.Select(res::IDC_SHADOW_LAYER_TYPE, 0);
                  EXPECT_TRUE(dialog.Visible(res::IDC_SHADOW_LAYER_MITER));
              });
}

TEST_F(ShadowLayerDialogTest, OkPutsThePreviewedShadowBehindTheSelectionAsOneStepThatUndoRemoves) {
    CQZ_MivoObject* back = undo_test::Rect(5, 5, 6, 6);
    CQZ_MivoObject* square = undo_test::Rect(1, 1, 3, 3);
    Add({back, square});
    // Add leaves both squares selected, so the selection is rebuilt with the front square alone;
    // the shadow's index depends on the backmost selected object.
    Page().ClearSelection();
    GetPageSelection(&Page())->Add(square, false, false);
    const std::string before = State();
    const int steps = Actions();
    CQZ_MivoObject* previewed = nullptr;
    bool closed = false;
    RunDialog([&] { window_->OnEffectShadowLayer(); },
              [&](DialogDriver& dialog) {
                  // The pointer is taken before OK and is only compared afterwards, to prove that
                  // OK moved this very object to the page instead of building a second one.
                  previewed = Shown();
                  dialog.Click(IDOK);
                  closed = Ended(dialog);
              });
    ASSERT_TRUE(closed);
    EXPECT_EQ(Shown(), nullptr);
    ASSERT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Shadow layer");
    const auto& layers = Page().root->children;
    // The selected square was at index 1, so the shadow goes in at 0, which puts it below the
    // unselected square as well.
    ASSERT_EQ(layers.size(), 3u);
    // Behind the backmost selected object: in at the index below it.
    // Nothing changed after the preview: the previewed shadow is the one added.
    EXPECT_EQ(layers[0], previewed);
    EXPECT_EQ(layers[0]->name.ToUtf8String(), "Shadow Layer");
    EXPECT_EQ(layers[1], back);
    EXPECT_EQ(layers[2], square);
    Undo();
    EXPECT_EQ(Page().root->children.size(), 2u);
    // Both texts are cut at their last "steps", so only the page content before it is compared and
    // not the step information that follows.
    EXPECT_EQ(State().substr(0, State().rfind("steps")), before.substr(0, before.rfind("steps")));
}

TEST_F(ShadowLayerDialogTest, PrintAndCutTurnsTheSelectionIntoPrintAndTheShadowIntoAGreyCutLine) {
    CQZ_MivoObject* square = AddSquare();
    RunDialog([&] { window_->OnEffectShadowLayer(); },
              [&](DialogDriver& dialog) {
                  dialog.Check(res::IDC_SHADOW_LAYER_PRINT_CUT, true);
                  dialog.Type(res::IDC_SHADOW_LAYER_SIZE, u"0.2");
                  // The cut line shows in front of the artwork.
                  EXPECT_EQ(window_->matView.frontObjects.size(), 1u);
                  EXPECT_TRUE(window_->matView.backObjects.empty());
                  // A changed size builds the shadow again.
                  dialog.Type(res::IDC_SHADOW_LAYER_SIZE, u"0.25");
                  dialog.Click(IDOK);
              });
    ASSERT_EQ(Page().root->children.size(), 2u);
    CQZ_MivoObject* shadow = Page().root->children[0];
    EXPECT_EQ(square->cutDrawType, CUT_DRAW_TYPE_PRINTCUT_PRINT);
    EXPECT_EQ(shadow->cutDrawType, CUT_DRAW_TYPE_PRINTCUT_CUT);
    EXPECT_EQ(shadow->fillType, FILL_TYPE_NONE);
    EXPECT_EQ(shadow->strokeType, STROKE_TYPE_COLOR);
    // The cut line has the grey 136, not the 102 that the suggested shadow colour has for this
    // square's fill.
    EXPECT_DOUBLE_EQ(shadow->StrokeColor().green, 136.0 / 255.0);
    // The second size counts, not the first: 0.25 inch is 24 units, so the left edge lies at 72. A
    // preview left over from 0.2 would give 76.8.
    EXPECT_NEAR(shadow->GetBounds().x0, 96.0 - 24.0, 0.5);
}

TEST_F(ShadowLayerDialogTest, FabricAndBlackoutPrepareTheSourcesAgainAndOkStillAddsTheShadow) {
    // Fabric traces a soft silhouette; Blackout and Outline only keep the
    // outline around the square, the last without a fill.
    CQZ_MivoObject* outer = undo_test::Rect(1, 1, 3, 3);
    Add({outer});
    RunDialog([&] { window_->OnEffectShadowLayer(); },
              [&](DialogDriver& dialog) {
                  dialog.Check(res::IDC_SHADOW_LAYER_FABRIC, true);
                  CQZ_MivoObject* fabric = Shown();
                  ASSERT_NE(fabric, nullptr);
                  // The traced silhouette is soft, but the shadow still
                  // lies around the square.
                  EXPECT_LT(fabric->GetBounds().x0, 96.0);
                  EXPECT_GT(fabric->GetBounds().x1, 288.0);
                  // Fabric goes off before Blackout goes on, so the next bounds show the exact
                  // offset again: 96 - 9.6 = 86.4.
                  dialog.Check(res::IDC_SHADOW_LAYER_FABRIC, false);
                  dialog.Check(res::IDC_SHADOW_LAYER_BLACKOUT, true);
                  ASSERT_NE(Shown(), nullptr);
                  EXPECT_NEAR(Shown()->GetBounds().x0, 96.0 - 9.6, 0.5);
                  dialog.Check(res::IDC_SHADOW_LAYER_OUTLINE_ONLY, true);
                  ASSERT_NE(Shown(), nullptr);
                  EXPECT_EQ(Shown()->fillType, FILL_TYPE_NONE);
                  dialog.Click(IDOK);
              });
    ASSERT_EQ(Page().root->children.size(), 2u);
    EXPECT_EQ(Page().root->children[0]->name.ToUtf8String(), "Shadow Layer");
    EXPECT_EQ(Page().root->children[0]->fillType, FILL_TYPE_NONE);
}

TEST_F(ShadowLayerDialogTest, AnOffsetThatLeavesNothingIsRefusedAndTheDialogStaysOpen) {
    // The square is 0.1 inch wide and the inset takes 1 inch from each side, so no shape is left.
    AddSquare(1, 1, 1.1, 1.1);
    const std::string before = State();
    bool stayedOpen = false;
    const auto run = RunDialog([&] { window_->OnEffectShadowLayer(); },
                               [&](DialogDriver& dialog) {
                                   dialog.Check(res::IDC_SHADOW_LAYER_INSET, true);
                                   dialog.Type(res::IDC_SHADOW_LAYER_SIZE, u"1");
                                   dialog.Click(IDOK);
                                   stayedOpen = !Ended(dialog);
                               });
    EXPECT_TRUE(stayedOpen);
    // Exactly one message: changing the controls with nothing left to preview must stay silent,
    // and only OK reports it.
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0], u"Offset can not be created for the specified size.");
    EXPECT_EQ(State(), before);
}

TEST_F(ShadowLayerDialogTest, PassesTheDialogChecks) {
    // The shadow is built from this square. The typed 0.2 differs from the 0.100 in the box opens
    // with, so typing it is a real change.
    AddSquare();
    dialog_harness::DIALOG_CHECKS checks{"shadow_layer", [&] { window_->OnEffectShadowLayer(); },
                                         [&] { return State(); }, res::IDC_SHADOW_LAYER_SIZE,
                                         u"0.2"};
    checks.enterMovesOn = true;
    dialog_harness::DialogChecks(checks);
}

}  // namespace
