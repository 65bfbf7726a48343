// Style outline (shadow, blackout), the key setters and the outside-area test.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/group/group.h"
#include "model/object/object_counters.h"
#include "tests/model/object/object_test_support.h"
#include "tests/model/services/outline_offset_fake.h"
#include "tests/model/services/scoped_model_services.h"

namespace {

using service_fakes::FakeOffset;
using object_test::ExpectBox;

// The fixture holds a 10 by 10 square with a shadow size of 0.05 inch and puts a fake offset
// service in place of the real one. Each offset the style code asks for is recorded in
// offset_.requests, so a test can tell from the count whether an outline was rebuilt and from the
// entry how it was asked for.
class StyleTest : public ::testing::Test {
protected:
    StyleTest() : scoped_(&MODEL_SERVICES::outlineOffset, &offset_) {
        object_.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
        object_.shadowSize = 0.05;
    }

    // A square with a square hole.
    void AddHole() { object_.outline.AddRectangle(BOX_2D{3, 3, 7, 7}); }

    // Declared before scoped_ because members are built in this order and destroyed in reverse:
    // the fake exists before its address is installed and outlives the object that installed it.
    FakeOffset offset_;
    ScopedModelServices scoped_;
    CQZ_MivoObjectShape object_;
};

}  // namespace

// The requested distance is the shadow size in inches times 96 units. 0.05 gives 4.8, so the box
// 0..10 grows to -4.8..14.8; 0.1 gives 9.6 and the box -9.6..19.6.
TEST_F(StyleTest, ShadowIsBuiltOnceAndRebuiltWhenItsSizeChanges) {
    object_.SetStyle(STYLE_SHADOW, true);
    ASSERT_EQ(offset_.requests.size(), 1u);
    ASSERT_NE(object_.Rare().styleObject, nullptr);
    EXPECT_NEAR(offset_.requests[0].distance, 4.8, 1e-12);  // 0.05 inch
    ExpectBox(object_.GetPathList(PATH_LIST_STYLE)->bounds, -4.8, -4.8, 14.8, 14.8, 1e-9);

    // Setting the style the object already has must not ask the service again, so the count stays
    // at one.
    object_.SetStyle(STYLE_SHADOW, true);
    EXPECT_EQ(offset_.requests.size(), 1u);

    // The counter is global, so it is zeroed right before the call whose effect is measured.
    SetChangeCounter(0);
    EXPECT_TRUE(object_.SetShadowSize(0.1));
    EXPECT_NE(GetChangeCounter(), 0u);
    ASSERT_EQ(offset_.requests.size(), 2u);
    EXPECT_NEAR(offset_.requests[1].distance, 9.6, 1e-12);
    ExpectBox(object_.GetPathList(PATH_LIST_STYLE)->bounds, -9.6, -9.6, 19.6, 19.6, 1e-9);

    // The result is true here too, so it does not tell a caller whether the size changed; the
    // request count does.
    EXPECT_TRUE(object_.SetShadowSize(0.1));  // the same size: nothing
    EXPECT_EQ(offset_.requests.size(), 2u);

    // Back to normal: the shadow goes and the own outline is the effective one.
    object_.SetStyle(STYLE_NORMAL, true);
    EXPECT_EQ(object_.Rare().styleObject, nullptr);
    // Addresses are compared, not boxes: without a style object the style list is the object's own
    // outline itself, so an edit through the returned pointer edits the object.
    EXPECT_EQ(object_.GetPathList(PATH_LIST_STYLE), &object_.outline);
}

// The shadow type picks the corner kind and decides whether the style amount matters. With an
// amount of 3.0 the straight and rounded types still ask for a miter limit of 8.0; the pointed
// type passes the 3.0 on as its limit.
TEST_F(StyleTest, OffsetRequestFollowsTheShadowType) {
    struct Case {
        int shadowType;
        double amount;
        int corner;
        double miter;
    } cases[] = {
        {SHADOW_STRAIGHT, 3.0, OFFSET_CORNER_SQUARE, 8.0},
        {SHADOW_ROUNDED, 3.0, OFFSET_CORNER_ROUND, 8.0},
        {SHADOW_POINTED, 3.0, OFFSET_CORNER_MITER, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shadowType);
        // object_ is shared by the cases, so old requests are dropped first; otherwise the last
        // entry could come from the case before and hide that this one asked for nothing.
        offset_.requests.clear();
        object_.SetStyle(STYLE_SHADOW, false);
        EXPECT_TRUE(object_.SetStyleAmount(c.amount));
        object_.SetShadowType(c.shadowType, true);
        ASSERT_FALSE(offset_.requests.empty());
        const OUTLINE_OFFSET_REQUEST& request = offset_.requests.back();
        EXPECT_EQ(request.corner, c.corner);
        EXPECT_EQ(request.miterLimit, c.miter);
        EXPECT_EQ(request.arcTolerance, 0.1);
        EXPECT_EQ(request.flag, 1);
        EXPECT_EQ(request.secondFlag, 0);
        EXPECT_EQ(request.unused[0], 128);
    }
    // A negative amount is refused and leaves the 3.0 that the last case stored.
    EXPECT_FALSE(object_.SetStyleAmount(-0.5));
    EXPECT_EQ(object_.Rare().styleAmount, 3.0);
}

// Three ways to end up without a style object: a mixed style that SetStyle leaves alone, an object
// without nodes, and no offset service. None of them is an error, and the latter two still accept
// the style or fall back to the own outline.
TEST_F(StyleTest, MixedStyleIsLeftAloneAndNothingIsBuiltWithoutNodesOrService) {
    object_.style = STYLE_MIXED;
    object_.SetStyle(STYLE_SHADOW, true);
    EXPECT_EQ(object_.style, STYLE_MIXED);
    EXPECT_TRUE(offset_.requests.empty());

    CQZ_MivoObjectShape empty;
    empty.SetStyle(STYLE_SHADOW, true);
    EXPECT_EQ(empty.style, STYLE_SHADOW);  // the style is kept
    EXPECT_EQ(empty.Rare().styleObject, nullptr);

    // From here to the end of the test no offset service is available. A new square is needed to
    // reach that path, because object_ is still mixed and would be left alone anyway.
    scoped_.Install(&MODEL_SERVICES::outlineOffset, nullptr);
    CQZ_MivoObjectShape square;
    square.outline.AddRectangle(BOX_2D{0, 0, 1, 1});
    square.SetStyle(STYLE_SHADOW, true);
    EXPECT_EQ(square.Rare().styleObject, nullptr);
    EXPECT_EQ(square.GetPathList(PATH_LIST_STYLE), &square.outline);
}

// BuildOutline gives both paths for the normal style, the outer one alone for blackout, and the
// offset paths for the shadow styles. An offset of 4.8 moves the hole's edges inwards past each
// other, since the hole is 4 wide: 3 + 4.8 = 7.8 and 7 - 4.8 = 2.2, which is why that expected box
// has its corners swapped.
TEST_F(StyleTest, CutOutlineByStyle) {
    AddHole();
    struct Case {
        int style;
        std::vector<BOX_2D> expected;  // the paths' boxes, in order
    } cases[] = {
        {STYLE_NORMAL, {{0, 0, 10, 10}, {3, 3, 7, 7}}},
        {STYLE_BLACKOUT, {{0, 0, 10, 10}}},
        {STYLE_SHADOW, {{-4.8, -4.8, 14.8, 14.8}, {7.8, 7.8, 2.2, 2.2}}},
        {STYLE_SHADOW_BLACKOUT, {{-4.8, -4.8, 14.8, 14.8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Going back to normal first makes each case start from the own outline instead of the
        // style object left by the case before.
        object_.SetStyle(STYLE_NORMAL, true);
        object_.SetStyle(c.style, true);
        CQZ_MivoPathListReference list;
        object_.BuildOutline(list);
        ASSERT_EQ(list.paths.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            // The path's bounds are ordered, so the expected corners are sorted before comparing:
            // 7.8..2.2 is checked as 2.2..7.8.
            const BOX_2D& e = c.expected[i];
            BOX_2D b = list.paths[i]->bounds;
            ExpectBox(b, std::min(e.x0, e.x1), std::min(e.y0, e.y1), std::max(e.x0, e.x1),
                      std::max(e.y0, e.y1), 1e-9);
        }
    }

    // The list starts with a path in it to show that a hidden object empties the list rather than
    // merely adding nothing to it.
    object_.SetVisible(false);
    CQZ_MivoPathListReference list;
    list.AddPath(object_.outline.paths[0]);
    object_.BuildOutline(list);
    EXPECT_TRUE(list.paths.empty());
}

// Each case pairs a setter with the getter that reads its key back. The first call must count
// exactly one change and a repeat none, and neither may mark the thumbnail of the object or of its
// parent.
TEST(ObjectKeys, SettersCountOnlyAChangeAndKeepTheThumbnail) {
    struct Case {
        const char* what;
        std::function<void(CQZ_MivoObject&)> set;
        std::function<int(CQZ_MivoObject&)> get;
        int expected;
    } cases[] = {
        {"clip mode", [](CQZ_MivoObject& o) { o.SetClipMode(CLIP_MODE_MASK); },
         [](CQZ_MivoObject& o) {
             // The getters write through their argument; starting from a value no case expects
             // exposes one that writes nothing.
             int v = -1;
             o.GetClipMode(v);
             return v;
         },
         CLIP_MODE_MASK},
        {"fill rule", [](CQZ_MivoObject& o) { o.SetFillRule(1); },
         [](CQZ_MivoObject& o) {
             int v = -1;
             o.GetFillRule(v);
             return v;
         },
         1},
        {"blend mode", [](CQZ_MivoObject& o) { o.SetBlendMode(10); },
         [](CQZ_MivoObject& o) {
             int v = -1;
             o.GetBlendMode(v);
             return v;
         },
         10},
        {"weld keeps the low byte", [](CQZ_MivoObject& o) { o.SetWeld(0x101); },
         [](CQZ_MivoObject& o) {
             uint8_t v = 9;
             o.GetWeld(v);
             return static_cast<int>(v);
         },
         1},
        {"tool number", [](CQZ_MivoObject& o) { o.SetToolIndex(3); },
         [](CQZ_MivoObject& o) {
             int v = -1;
             o.GetToolIndex(v);
             return v;
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_MivoObjectGroup parent;
        auto* object = new CQZ_MivoObjectShape;
        parent.AddChild(object);
        // The flags and the counter are reset after AddChild, so anything found in them later was
        // put there by the setter under test.
        object->thumbnailDirty = false;
        parent.thumbnailDirty = false;
        SetChangeCounter(0);
        c.set(*object);
        EXPECT_EQ(GetChangeCounter(), 1u);
        EXPECT_EQ(c.get(*object), c.expected);
        c.set(*object);  // unchanged
        EXPECT_EQ(GetChangeCounter(), 1u);
        EXPECT_FALSE(object->thumbnailDirty);
        EXPECT_FALSE(parent.thumbnailDirty);
    }

    CQZ_MivoObjectShape object;
    object.SetToolIndex(5);
    // A negative tool number is stored and returned as 0. Starting from 5 shows that the call
    // really replaces the value instead of being ignored.
    EXPECT_EQ(object.SetToolIndex(-3), 0);
    EXPECT_EQ(object.toolIndex, 0);
    object.SetWeld(0x100);  // the low byte is 0
    EXPECT_FALSE(object.weld);
}

// The second argument of SetSelected decides whether children follow. Attached objects such as
// latticeObject follow the group in either case, as they are not in its child list.
TEST(ObjectKeys, SelectingAGroupMarksItsAttachmentsButNoChild) {
    CQZ_MivoObjectGroup group;
    auto* child = new CQZ_MivoObjectShape;
    group.AddChild(child);
    group.EditRare().latticeObject = std::make_unique<CQZ_MivoObjectShape>();
    group.SetSelected(true, false);
    EXPECT_TRUE(group.selected);
    EXPECT_TRUE(group.Rare().latticeObject->selected);
    EXPECT_FALSE(child->selected);
    // The group is already selected, yet the call must still go down to the child; stopping early
    // on an unchanged group would leave it unselected.
    group.SetSelected(true, true);
    EXPECT_TRUE(child->selected);

    group.SetEditStateRecursive(3);
    EXPECT_EQ(group.editState, 3);
    EXPECT_EQ(child->editState, 3);
}

// The area is given in inches and the outlines in units, so 0..3 means 0..288: a right edge at 300
// or a top edge at -1 is outside. A welded object is passed over, which leaves its flag as it was
// and keeps it off the list.
TEST(OutsideArea, HullAgainstTheRectangle) {
    struct Case {
        const char* what;
        BOX_2D outline;  // internal units
        bool weld;
        bool outside;
    } cases[] = {
        {"inside", {96, 96, 192, 192}, false, false},
        {"over the right edge", {96, 96, 300, 192}, false, true},
        {"over the top edge", {96, -1, 192, 192}, false, true},
        {"welded objects are skipped", {96, 96, 300, 192}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_MivoObjectShape object;
        object.outline.AddRectangle(c.outline);
        object.weld = c.weld;
        // Starting from true separates the results: the inside case must clear the flag, while the
        // welded case must leave it set.
        object.outsideArea = true;  // what an earlier test found
        std::vector<CQZ_MivoObject*> outside;
        object.CheckOutsideArea(0.0, 3.0, 0.0, 3.0, outside);
        EXPECT_EQ(object.outsideArea, c.outside);
        EXPECT_EQ(outside.size(), c.outside && !c.weld ? 1u : 0u);
        if (!c.weld)
            ExpectBox(object.Rare().hullBounds, c.outline.x0, c.outline.y0, c.outline.x1, c.outline.y1);
    }

    // Positions are truncated; a single point is never outside.
    CQZ_MivoObjectShape dot;
    // The point lies far beyond the one inch area (500 against 96), so the flag is cleared because
    // there is a single point, not because of where it is.
    dot.outline.MoveTo(500.7, 500.7, END_PATH_NONE);
    dot.outline.EndCurrentPath(END_PATH_NONE);
    dot.outsideArea = true;
    std::vector<CQZ_MivoObject*> outside;
    dot.CheckOutsideArea(0, 1, 0, 1, outside);
    EXPECT_FALSE(dot.outsideArea);
    CQZ_MivoObjectShape edge;
    edge.outline.MoveTo(0, 0, END_PATH_NONE);
    edge.outline.LineTo(288.9, 0);
    edge.outline.EndCurrentPath(END_PATH_NONE);
    edge.CheckOutsideArea(0, 3, 0, 3, outside);  // 288.9 truncates to 288 = 3 inches
    EXPECT_FALSE(edge.outsideArea);
    // The list is shared by the dot and the edge, so this covers both.
    EXPECT_TRUE(outside.empty());
}

// The growth is shadow size / 100 x 1024, rounded down to whole steps of 5. Size 1.0 gives 10.24,
// hence two steps and a growth of 10, which takes the box 0..100 to -10..110. Below one step, or
// without nodes, there is no style object at all. No offset service is set up by this test.
TEST(LivarotShadow, GrowsInStepsOfFiveUpToTheScaledShadowSize) {
    CQZ_MivoObjectShape object;
    object.outline.AddRectangle(BOX_2D{0, 0, 100, 100});
    object.shadowSize = 0.05;  // 0.05 / 100 x 1024 is below one step
    object.BuildLivarotOutline();
    EXPECT_EQ(object.Rare().styleObject, nullptr);

    object.shadowSize = 1.0;  // 10.24: two steps of 5
    object.shadowType = SHADOW_POINTED;
    object.BuildLivarotOutline();
    ASSERT_NE(object.Rare().styleObject, nullptr);
    // Each step's sweep and refit moves the edges by a few hundredths; the
    // pointed corners keep the square's box.
    ExpectBox(object.Rare().styleObject->outline.bounds, -10, -10, 110, 110, 0.25);
    EXPECT_EQ(object.Rare().styleObject->outline.paths.front()->closed, 1);

    CQZ_MivoObjectShape empty;
    empty.shadowSize = 1.0;
    empty.BuildLivarotOutline();
    EXPECT_EQ(empty.Rare().styleObject, nullptr);
}

// Applying moves the styled outline into the object and resets the style to normal, so the shadow
// is not added a second time on top of the new outline. The result is 1 when something was applied
// and 0 when the style is normal already, and in that case nothing is counted as changed.
TEST_F(StyleTest, ApplyingTheStyleMakesItsOutlineTheOwn) {
    AddHole();
    object_.SetStyle(STYLE_SHADOW_BLACKOUT, true);
    ASSERT_NE(object_.Rare().styleObject, nullptr);
    SetChangeCounter(0);
    EXPECT_EQ(object_.ApplyStyleOutline(STYLE_OUTLINE_NONE), 1);
    EXPECT_NE(GetChangeCounter(), 0u);
    EXPECT_EQ(object_.style, STYLE_NORMAL);
    EXPECT_EQ(object_.Rare().styleObject, nullptr);
    ASSERT_EQ(object_.outline.paths.size(), 1u);  // the shadow without its hole
    ExpectBox(object_.outline.paths[0]->bounds, -4.8, -4.8, 14.8, 14.8, 1e-9);

    SetChangeCounter(0);
    EXPECT_EQ(object_.ApplyStyleOutline(STYLE_OUTLINE_NONE), 0);  // normal already
    EXPECT_EQ(GetChangeCounter(), 0u);
}
