/*
 * Checks the fill, stroke, pen and gradient setters of CQZ_MivoObject: what they store, whether
 * they report a change, and what they pass on to children and attached followers. Reports are read
 * from the change counter, which all objects share, and from the thumbnailDirty flags of an object
 * and its parent, so the counter is set to 0 before a call is measured. Two tables of lambdas put
 * many setters through the same steps. The other tests follow single rules, such as the pen
 * lookup, clamping, copying of gradients and the exchange of fill and stroke.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "model/kinds/pattern.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/render/gradient.h"
#include "tests/model/object/appearance_fakes.h"
#include "tests/model/services/pen_library_fake.h"
#include "tests/model/services/scoped_model_services.h"

namespace {

using appearance_fakes::FakePen;
using service_fakes::FakePenLibrary;
using appearance_fakes::Rgb;

// A child inside a parent, both with a clean thumbnail, and a zero counter.
struct Tree {
    CQZ_MivoObject parent;
    CQZ_MivoObject* child = new CQZ_MivoObject;

    // The links are set by hand in both directions, because a marked change climbs through parent.
    // Settle comes last so that building the tree leaves no trace in the counter or the flags.
    Tree() {
        parent.children.push_back(child);
        child->parent = &parent;
        Settle();
    }
    // Needed before each measured call, since the flags stay set and the counter keeps adding up.
    void Settle() {
        parent.thumbnailDirty = false;
        child->thumbnailDirty = false;
        SetChangeCounter(0);
    }
};

// How a setter counts a call.
enum class Notice {
    None,     // nothing: no counter, no dirty thumbnail
    Counter,  // the change counter only
    Marked,   // MarkModified: the counter once per level, both thumbnails dirty
};

// Marked expects 2 because the tree has two levels: a change on the child counts once there and
// once on the parent. A deeper tree would need a higher number.
void ExpectNotice(Tree& tree, Notice expected) {
    switch (expected) {
    case Notice::None:
        EXPECT_EQ(GetChangeCounter(), 0u);
        EXPECT_FALSE(tree.child->thumbnailDirty);
        break;
    case Notice::Counter:
        EXPECT_EQ(GetChangeCounter(), 1u);
        EXPECT_FALSE(tree.child->thumbnailDirty);
        EXPECT_FALSE(tree.parent.thumbnailDirty);
        break;
    case Notice::Marked:
        EXPECT_EQ(GetChangeCounter(), 2u);
        EXPECT_TRUE(tree.child->thumbnailDirty);
        EXPECT_TRUE(tree.parent.thumbnailDirty);
        break;
    }
}

TEST(ObjectAppearance, SetterRulesMarkCountOrIgnoreAsEachRuleSays) {
    const FakePen red(7, Rgb(1, 0, 0));
    // Same id as red but another colour: SetPen compares pens by id, so setting this one after red
    // is no change.
    const FakePen sameId(7, Rgb(0, 0, 1));
    CQZ_MivoGradient ramp;
    const BOX_2D box{0, 0, 10, 10};
    struct Case {
        const char* setter;
        std::function<void(CQZ_MivoObject&)> change;  // a new value
        std::function<void(CQZ_MivoObject&)> repeat;  // the value just set, again
        Notice onChange;
        Notice onRepeat;
    } cases[] = {
        {"SetFillColor", [](CQZ_MivoObject& o) { o.SetFillColor(Rgb(1, 0, 0)); },
         [](CQZ_MivoObject& o) { o.SetFillColor(Rgb(1, 0, 0)); }, Notice::Marked, Notice::None},
        {"SetFillType", [](CQZ_MivoObject& o) { o.SetFillType(FILL_TYPE_NONE); },
         [](CQZ_MivoObject& o) { o.SetFillType(FILL_TYPE_NONE); }, Notice::Marked, Notice::None},
        {"SetFillType mixed", [](CQZ_MivoObject& o) { o.SetFillType(FILL_TYPE_MIXED); },
         [](CQZ_MivoObject& o) { o.SetFillType(FILL_TYPE_MIXED); }, Notice::None, Notice::None},
        {"SetStrokeColor", [](CQZ_MivoObject& o) { o.SetStrokeColor(Rgb(0, 1, 0)); },
         [](CQZ_MivoObject& o) { o.SetStrokeColor(Rgb(0, 1, 0)); }, Notice::Marked, Notice::None},
        {"SetStrokeType", [](CQZ_MivoObject& o) { o.SetStrokeType(STROKE_TYPE_NONE); },
         [](CQZ_MivoObject& o) { o.SetStrokeType(STROKE_TYPE_NONE); }, Notice::Marked,
         Notice::None},
        {"SetStrokeType mixed", [](CQZ_MivoObject& o) { o.SetStrokeType(STROKE_TYPE_MIXED); },
         [](CQZ_MivoObject& o) { o.SetStrokeType(STROKE_TYPE_MIXED); }, Notice::None, Notice::None},
        {"SetGradient", [&](CQZ_MivoObject& o) { o.SetGradient(&ramp, &box); },
         [&](CQZ_MivoObject& o) { o.SetGradient(&ramp, &box); }, Notice::Marked, Notice::Marked},
        {"UpdateGradient", [](CQZ_MivoObject& o) { o.UpdateGradient(0, 0, 1, 1); },
         [](CQZ_MivoObject& o) { o.UpdateGradient(0, 0, 1, 1); }, Notice::None, Notice::None},
        {"SetPen", [&](CQZ_MivoObject& o) { o.SetPen(&red); },
         [&](CQZ_MivoObject& o) { o.SetPen(&sameId); }, Notice::Marked, Notice::None},
        {"SetStrokeWidth", [](CQZ_MivoObject& o) { o.SetStrokeWidth(2.5); },
         [](CQZ_MivoObject& o) { o.SetStrokeWidth(2.5); }, Notice::Marked, Notice::None},
        {"ScaleStrokeWidth", [](CQZ_MivoObject& o) { o.ScaleStrokeWidth(3.0); },
         [](CQZ_MivoObject& o) { o.ScaleStrokeWidth(1.0); }, Notice::Marked, Notice::None},
        {"SetFillAlpha", [](CQZ_MivoObject& o) { o.SetFillAlpha(0.5); },
         [](CQZ_MivoObject& o) { o.SetFillAlpha(0.5); }, Notice::Marked, Notice::None},
        {"SetStrokeAlpha", [](CQZ_MivoObject& o) { o.SetStrokeAlpha(0.5); },
         [](CQZ_MivoObject& o) { o.SetStrokeAlpha(0.5); }, Notice::Marked, Notice::None},
        {"SetStrokeCap", [](CQZ_MivoObject& o) { o.SetStrokeCap(STROKE_CAP_ROUND); },
         [](CQZ_MivoObject& o) { o.SetStrokeCap(STROKE_CAP_ROUND); }, Notice::Marked, Notice::None},
        {"SetStrokeJoin", [](CQZ_MivoObject& o) { o.SetStrokeJoin(STROKE_JOIN_BEVEL); },
         [](CQZ_MivoObject& o) { o.SetStrokeJoin(STROKE_JOIN_BEVEL); }, Notice::Marked,
         Notice::None},
        {"SetStrokeMiter", [](CQZ_MivoObject& o) { o.SetStrokeMiter(4.0); },
         [](CQZ_MivoObject& o) { o.SetStrokeMiter(4.0); }, Notice::Marked, Notice::None},
        {"SetCutDrawType", [](CQZ_MivoObject& o) { o.SetCutDrawType(CUT_DRAW_TYPE_DRAW); },
         [](CQZ_MivoObject& o) { o.SetCutDrawType(CUT_DRAW_TYPE_DRAW); }, Notice::Counter,
         Notice::None},
        {"SetCutDrawType mixed", [](CQZ_MivoObject& o) { o.SetCutDrawType(CUT_DRAW_TYPE_MIXED); },
         [](CQZ_MivoObject& o) { o.SetCutDrawType(CUT_DRAW_TYPE_MIXED); }, Notice::None,
         Notice::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setter);
        Tree tree;
        tree.child->SetGradient(&ramp, nullptr);  // for UpdateGradient
        // SetGradient has just marked the child and its parent, so the tree is settled again
        // before the setter under test runs.
        tree.Settle();
        c.change(*tree.child);
        ExpectNotice(tree, c.onChange);
        tree.Settle();
        c.repeat(*tree.child);
        ExpectNotice(tree, c.onRepeat);
    }
}

// Whole vectors are compared, so the order counts: rhinestones come first for the cut type but
// second, after the lattice, for the stroke colour, stroke type and pen. Stroke alpha and cut type
// are forwarded even when unchanged; an unchanged fill colour is not. SetPen(nullptr) and
// SetFillAlpha reach no follower. ScaleStrokeWidth arrives as SetStrokeWidth, so the line fill is
// handed a width and not a factor.
TEST(ObjectAppearance, FollowersReceiveTheSettersInTheirOrder) {
    std::vector<std::string> log;
    const FakePen pen(3, Rgb(0, 0, 1));
    struct Case {
        const char* setter;
        std::function<void(CQZ_MivoObject&)> call;
        std::vector<std::string> expected;
    } cases[] = {
        {"SetFillColor",
         [](CQZ_MivoObject& o) { o.SetFillColor(Rgb(1, 0, 0)); },
         {"lattice.SetFillColor"}},
        {"SetFillType",
         [](CQZ_MivoObject& o) { o.SetFillType(FILL_TYPE_NONE); },
         {"lattice.SetFillType", "linefill.SetFillType"}},
        {"SetStrokeColor",
         [](CQZ_MivoObject& o) { o.SetStrokeColor(Rgb(1, 0, 0)); },
         {"lattice.SetStrokeColor", "rhinestone.SetStrokeColor", "linefill.SetStrokeColor"}},
        {"SetStrokeType",
         [](CQZ_MivoObject& o) { o.SetStrokeType(STROKE_TYPE_NONE); },
         {"lattice.SetStrokeType", "rhinestone.SetStrokeType", "linefill.SetStrokeType"}},
        {"SetPen",
         [&](CQZ_MivoObject& o) { o.SetPen(&pen); },
         {"lattice.SetPen", "rhinestone.SetPen", "linefill.SetPen"}},
        {"SetPen null", [](CQZ_MivoObject& o) { o.SetPen(nullptr); }, {}},
        {"SetStrokeWidth",
         [](CQZ_MivoObject& o) { o.SetStrokeWidth(2.0); },
         {"linefill.SetStrokeWidth"}},
        {"ScaleStrokeWidth",
         [](CQZ_MivoObject& o) { o.ScaleStrokeWidth(2.0); },
         {"linefill.SetStrokeWidth"}},
        {"SetStrokeAlpha unchanged",
         [](CQZ_MivoObject& o) { o.SetStrokeAlpha(1.0); },
         {"linefill.SetStrokeAlpha"}},
        {"SetFillAlpha", [](CQZ_MivoObject& o) { o.SetFillAlpha(0.5); }, {}},
        {"SetCutDrawType unchanged",
         [](CQZ_MivoObject& o) { o.SetCutDrawType(CUT_DRAW_TYPE_CUT); },
         {"rhinestone.SetCutDrawType", "lattice.SetCutDrawType", "linefill.SetCutDrawType"}},
        {"SetFillColor unchanged", [](CQZ_MivoObject& o) { o.SetFillColor(o.FillColor()); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setter);
        CQZ_MivoObject object;
        appearance_fakes::AttachFollowers(object, &log);
        // The log is shared by all cases and may hold entries from attaching the followers, so it
        // is emptied just before the call under test.
        log.clear();
        c.call(object);
        EXPECT_EQ(log, c.expected);
    }
}

// At the measured call the type is already FILL_TYPE_NONE, so no change is counted, yet the
// gradient and the pattern object added since are dropped. Returning early on an equal type before
// that removal would break this.
TEST(ObjectAppearance, FillTypeNoneDropsGradientAndPatternEvenWhenUnchanged) {
    CQZ_MivoObject object;
    CQZ_MivoGradient ramp;
    object.SetFillType(FILL_TYPE_NONE);
    object.SetGradient(&ramp, nullptr);
    object.EditRare().patternObject = std::make_unique<CQZ_MivoObjectPattern>();
    SetChangeCounter(0);
    object.SetFillType(FILL_TYPE_NONE);
    EXPECT_EQ(object.Rare().gradient, nullptr);
    EXPECT_EQ(object.Rare().patternObject, nullptr);
    EXPECT_EQ(GetChangeCounter(), 0u);

    object.SetGradient(&ramp, nullptr);
    object.SetFillType(FILL_TYPE_GRADIENT);
    object.SetFillType(FILL_TYPE_COLOR);  // other types keep the gradient
    EXPECT_NE(object.Rare().gradient, nullptr);
}

// Switching to the pen type asks the library for the pen nearest the stroke colour, here with a
// blue of 0.9. The object copies the answer and takes over its colour, so the stroke's blue then
// reads 1.0. The second call finds the type unchanged and does not ask again.
TEST(ObjectAppearance, StrokeTypePenLooksUpTheNearestPenOnce) {
    FakePenLibrary library;
    const FakePen nearest(12, Rgb(0, 0, 1));
    library.answer = &nearest;
    ScopedModelServices installed(&MODEL_SERVICES::defaultPenLibrary, &library);
    CQZ_MivoObject object;
    object.SetStrokeColor(Rgb(0.1, 0.1, 0.9));
    object.SetStrokeType(STROKE_TYPE_PEN);
    object.SetStrokeType(STROKE_TYPE_PEN);
    ASSERT_EQ(library.asked.size(), 1u);
    EXPECT_DOUBLE_EQ(library.asked[0].blue, 0.9);
    ASSERT_NE(object.Rare().pen, nullptr);
    EXPECT_EQ(object.Rare().pen->GetUniqueId(), 12);
    EXPECT_NE(object.Rare().pen.get(), &nearest);  // the object keeps its own copy
    EXPECT_EQ(object.StrokeColor().blue, 1.0);

    // No answer removes the pen; leaving type 2 keeps it.
    library.answer = nullptr;
    // The detour through the colour type is needed: with the type already at pen, setting it again
    // would not reach the library.
    object.SetStrokeType(STROKE_TYPE_COLOR);
    EXPECT_NE(object.Rare().pen, nullptr);
    object.SetStrokeType(STROKE_TYPE_PEN);
    EXPECT_EQ(object.Rare().pen, nullptr);
}

TEST(ObjectAppearance, StrokeTypePenWithoutALibraryLeavesThePenAlone) {
    CQZ_MivoObject object;
    object.SetStrokeType(STROKE_TYPE_PEN);
    EXPECT_EQ(object.Rare().pen, nullptr);
    CQZ_Color colour;
    // The lookup left no pen, so the query has to fall back on the object's own stroke colour
    // instead of reading through a null pen.
    EXPECT_EQ(object.GetStrokeColor(colour), QUERY_UNIFORM);
    EXPECT_FALSE(colour.IsDifferent(object.StrokeColor()));
}

TEST(ObjectAppearance, StrokeColourIsThePensOnlyWhileTheStrokeIsAPen) {
    CQZ_MivoObject object;
    const FakePen pen(5, Rgb(0, 1, 0));
    object.SetPen(&pen);
    object.SetStrokeColor(Rgb(1, 0, 0));  // the stroke colour changes, the pen stays
    CQZ_Color colour;
    object.GetStrokeColor(colour);
    EXPECT_EQ(colour.red, 1.0);
    // With no library installed the switch keeps the pen set above, and the answer turns from the
    // stored red to the pen's green.
    object.SetStrokeType(STROKE_TYPE_PEN);
    object.GetStrokeColor(colour);
    EXPECT_EQ(colour.green, 1.0);
    EXPECT_EQ(colour.red, 0.0);

    // A pen that is the object's own copy may be set again.
    object.SetPen(object.Rare().pen.get());
    // The argument was the pen the object itself owns, so it must not be released before SetPen
    // has finished with it.
    EXPECT_EQ(object.Rare().pen->GetUniqueId(), 5);
    object.SetPen(nullptr);
    EXPECT_EQ(object.Rare().pen, nullptr);
    EXPECT_EQ(object.StrokeColor().green, 1.0);  // SetPen took the pen's colour
}

TEST(ObjectAppearance, RefusedAndClampedValues) {
    CQZ_MivoObject object;
    object.SetFillAlpha(0.2);
    SetChangeCounter(0);
    // The value is clamped before it is compared. Going from 0.2 to 0 counts as one change
    // although the call returns false; the second -0.5 clamps to the 0 already held and counts
    // nothing. NaN ends up as 0 as well.
    EXPECT_FALSE(object.SetFillAlpha(-0.5));
    EXPECT_EQ(object.fillAlpha, 0.0);
    EXPECT_EQ(GetChangeCounter(), 1u);
    EXPECT_FALSE(object.SetFillAlpha(-0.5));
    EXPECT_EQ(GetChangeCounter(), 1u);
    EXPECT_FALSE(object.SetStrokeAlpha(std::nan("")));
    EXPECT_EQ(object.strokeAlpha, 0.0);

    // Unlike an alpha, a width that is not positive is refused outright and the initial 1.0 stays.
    // The return value tells accepted from refused, not changed from unchanged: setting 1.0 again
    // returns true.
    EXPECT_FALSE(object.SetStrokeWidth(0.0));
    EXPECT_FALSE(object.SetStrokeWidth(std::nan("")));
    EXPECT_EQ(object.strokeWidth, 1.0);
    EXPECT_TRUE(object.SetStrokeWidth(1.0));
    EXPECT_FALSE(object.SetStrokeMiter(-1.0));
    EXPECT_EQ(object.strokeMiter, 10.0);
    // Zero is a valid miter limit, although it is not a valid width; only the negative value above
    // was refused.
    EXPECT_TRUE(object.SetStrokeMiter(0.0));
    object.SetStrokeCap(7);  // outside the table: stored as given
    EXPECT_EQ(object.strokeCap, 7);

    // An RGB-master colour that differs only in its CMYK values is the same.
    CQZ_Color grey = object.StrokeColor();
    grey.cyan = 0.5;
    SetChangeCounter(0);
    object.SetStrokeColor(grey);
    EXPECT_EQ(object.StrokeColor().cyan, 0.0);
    grey.model = COLOR_MODEL_CMYK;  // another master: a change
    object.SetStrokeColor(grey);
    EXPECT_EQ(object.StrokeColor().model, COLOR_MODEL_CMYK);
    // Two calls but one change: the first colour was taken as equal and not stored, which is why
    // cyan stayed 0.
    EXPECT_EQ(GetChangeCounter(), 1u);
}

// Each object multiplies its own width, so 1.0 becomes 1.5 and 2.0 becomes 3.0. Factors of 0 and
// -2 give no positive width, and both levels keep what they had.
TEST(ObjectAppearance, ScaleStrokeWidthReachesTheChildrenUnlessTheResultIsNotPositive) {
    CQZ_MivoObject parent;
    auto* child = new CQZ_MivoObject;
    parent.children.push_back(child);
    child->parent = &parent;
    child->SetStrokeWidth(2.0);
    parent.ScaleStrokeWidth(1.5);
    EXPECT_EQ(parent.strokeWidth, 1.5);
    EXPECT_EQ(child->strokeWidth, 3.0);
    parent.ScaleStrokeWidth(0.0);
    parent.ScaleStrokeWidth(-2.0);
    EXPECT_EQ(parent.strokeWidth, 1.5);
    EXPECT_EQ(child->strokeWidth, 3.0);
}

TEST(ObjectAppearance, GradientIsACopyFittedToTheRectangle) {
    CQZ_MivoObject object;
    SetChangeCounter(0);
    // Null means no gradient and returns false, both here, where there is nothing to remove, and
    // at the end, where one is removed.
    EXPECT_FALSE(object.SetGradient(nullptr, nullptr));
    EXPECT_EQ(GetChangeCounter(), 0u);

    CQZ_MivoGradient ramp;
    ramp.type = GRADIENT_RADIAL;
    const BOX_2D box{0, 0, 101, 51};
    EXPECT_TRUE(object.SetGradient(&ramp, &box));
    ASSERT_NE(object.Rare().gradient, nullptr);
    EXPECT_NE(object.Rare().gradient.get(), &ramp);
    // The centre of a width of 101 is 50.5, but 50 is expected: the half is dropped. The second
    // radius takes the full width.
    EXPECT_EQ(object.Rare().gradient->geometry.base.start.x, 50.0);
    EXPECT_EQ(object.Rare().gradient->geometry.base.radius2.x, 101.0);
    EXPECT_EQ(object.fillType, FILL_TYPE_COLOR);  // the fill type is the caller's

    object.UpdateGradient(1, 1, 2, 1);  // inches
    // The width of 2 inches becomes 192, at 96 units to the inch. The result goes into the drawn
    // geometry, not into the base one checked above.
    EXPECT_EQ(object.Rare().gradient->geometry.drawn.radius2.x, 192.0);
    CQZ_MivoGradient* held = nullptr;
    EXPECT_EQ(object.GetGradient(held), QUERY_UNIFORM);
    EXPECT_EQ(held, object.Rare().gradient.get());
    // The argument points at the gradient being replaced, so the copy has to be made before the
    // old one is freed. After this call held may be stale and is not read again.
    EXPECT_TRUE(object.SetGradient(held, nullptr));  // its own gradient again
    EXPECT_FALSE(object.SetGradient(nullptr, nullptr));
    EXPECT_EQ(object.Rare().gradient, nullptr);
    EXPECT_EQ(object.fillType, FILL_TYPE_COLOR);
}

// A none on one side moves to the other. A gradient does not: with a gradient fill and no stroke,
// the fill becomes none and the stroke a plain colour, the red stored as the fill colour.
TEST(ObjectAppearance, SwapFillAndStrokeExchangesColoursAndNones) {
    struct Case {
        int fillType, strokeType;
        int expectedFill, expectedStroke;
    } cases[] = {
        {FILL_TYPE_COLOR, STROKE_TYPE_COLOR, FILL_TYPE_COLOR, STROKE_TYPE_COLOR},
        {FILL_TYPE_NONE, STROKE_TYPE_COLOR, FILL_TYPE_COLOR, STROKE_TYPE_NONE},
        {FILL_TYPE_GRADIENT, STROKE_TYPE_NONE, FILL_TYPE_NONE, STROKE_TYPE_COLOR},
        {FILL_TYPE_NONE, STROKE_TYPE_NONE, FILL_TYPE_NONE, STROKE_TYPE_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fillType * 10 + c.strokeType);
        CQZ_MivoObject object;
        object.SetFillColor(Rgb(1, 0, 0));
        object.SetStrokeColor(Rgb(0, 0, 1));
        object.SetFillType(c.fillType);
        object.SetStrokeType(c.strokeType);
        object.SwapFillAndStroke();
        EXPECT_EQ(object.fillType, c.expectedFill);
        EXPECT_EQ(object.strokeType, c.expectedStroke);
        // Wherever a side ends as a plain colour it must show the other side's colour: blue came
        // from the stroke, red from the fill.
        if (c.expectedFill == FILL_TYPE_COLOR) {
            EXPECT_EQ(object.FillColor().blue, 1.0);
        }
        if (c.expectedStroke == STROKE_TYPE_COLOR) {
            EXPECT_EQ(object.StrokeColor().red, 1.0);
        }
    }
}

}  // namespace
