// The arch, bulge and bridge warp against their worked examples, their bent
// outlines measured by GEOS, and their commits on a page.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/selection/selection_set_factory.h"
#include "geometry/path/path_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/dash_pattern.h"
#include "model/services/user_stroke_set.h"
#include "shapeops/effects/fx_arch.h"
#include "shapeops/effects/fx_bridge_warp.h"
#include "shapeops/effects/fx_bulge.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/shapeops/nesting/geos_reference.h"

namespace {

// Stands for a diameter that compares false with every number, so a refusal written as d <= 0
// alone would let it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A box 2 x 1 inches at (1, 1): x 96..288, y 96..192 internal units.
const BOX_2D kBox{1.0, 1.0, 3.0, 2.0};

// One point before and after a mapping, in internal units at 96 to the inch, with y growing
// downwards.
struct MAP_CASE {
    const char* label;
    double x, y;
    double expectX, expectY;
};

// Sets up an effect without a page or selection. The box goes in by hand twice, once as the source
// bounds Apply works from and once as the translator's own bounds, because MapPoint is then called
// directly.
template <typename Fx>
void Prepare(Fx& fx, const BOX_2D& box) {
    fx.sourceBounds = box;
    fx.Apply();
    fx.translator.bounds = box;
    fx.translator.ComputeCenter();
}

// The trace names the failing row, since all the rows of a table fail on the same two lines.
template <typename Fx>
void ExpectMaps(Fx& fx, const MAP_CASE& c, double tolerance = 1e-9) {
    SCOPED_TRACE(c.label);
    double x = 0.0, y = 0.0;
    fx.translator.MapPoint(c.x, c.y, x, y);
    EXPECT_NEAR(x, c.expectX, tolerance);
    EXPECT_NEAR(y, c.expectY, tolerance);
}

// The arch turns the distance sideways from the bottom centre into a distance along the rim, and
// the height above the bottom into a distance outwards from it. With a quarter of about 150.8, the
// point (192 + 150.8, 182) lands on the rightmost rim point 288 and then 10 further out, at 298.
TEST(ArchMappingTest, BottomCentreOnTheTopAndAQuarterTurnOnTheRightmostPoint) {
    CQZ_MivoFxArch arch;
    arch.settings.diameterX = 2.0;
    arch.settings.diameterY = 2.0;
    Prepare(arch, kBox);
    // Measured from the bottom centre (192, 192); the circle's radius is 96.
    const double quarter = arch.perimeter / 4.0;
    // The perimeter may differ a little from the exact 603.19. The table takes its quarter from
    // the effect's own figure, so that difference does not spread into the mapped points.
    EXPECT_NEAR(arch.perimeter, 2.0 * 3.14159265 * 96.0, 2.0);
    const MAP_CASE cases[] = {
        {"bottom centre on the top", 192, 192, 192, 96},
        {"10 units higher: 10 above the top", 192, 182, 192, 86},
        {"a quarter clockwise: rightmost", 192 + quarter, 192, 288, 192},
        {"a quarter counter-clockwise: leftmost", 192 - quarter, 192, 96, 192},
        {"a quarter and 10 up: 10 outside", 192 + quarter, 182, 298, 192},
        {"half way round: the bottom", 192 + 2 * quarter, 192, 192, 288},
        {"a whole turn and a quarter", 192 + 5 * quarter, 192, 288, 192},
    };
    for (const MAP_CASE& c : cases) ExpectMaps(arch, c, 1e-3);
}

TEST(ArchMappingTest, RefusedDiametersAndHugeDistancesEndAndStayFinite) {
    // Only the x diameter is set and the y diameter keeps its default, so one unusable axis must
    // be enough for a refusal.
    for (double d : {0.0, -1.0, kNaN, std::numeric_limits<double>::infinity()}) {
        CQZ_MivoFxArch arch;
        arch.settings.diameterX = d;
        arch.sourceBounds = kBox;
        EXPECT_FALSE(arch.Apply()) << d;
    }
    // A tiny ellipse and a point a million perimeters away: one step.
    CQZ_MivoFxArch arch;
    // This gives a rim radius of 0.000048 units, so the rim is practically the point (192, 192).
    arch.settings.diameterX = 1e-6;
    arch.settings.diameterY = 1e-6;
    Prepare(arch, kBox);
    double x = 0.0, y = 0.0;
    arch.translator.MapPoint(1e9, 150, x, y);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
    // Only the distance from the centre is checked, not the direction. The source point is 192 -
    // 150 = 42 above the bottom, and the rim itself adds next to nothing.
    EXPECT_NEAR(std::hypot(x - 192, y - 192), 42.0, 1e-3) << "42 above the rim, all round";
}

TEST(BulgeMappingTest, EdgesMoveOntoTheirCurvesAndCentreLinesStay) {
    struct CASE {
        const char* label;
        double topOffset, rightOffset;
        // Its label stays empty in the table because the outer label already names the row in the
        // trace.
        MAP_CASE map;
    };
    // Centre (192, 144); half height 48, half width 96.
    const CASE cases[] = {
        {"offsets 0: a corner stays", 0, 0, {"", 96, 96, 96, 96}},
        {"offsets 0: an inner point stays", 0, 0, {"", 130, 170, 130, 170}},
        {"top 0.5: top middle 48 up", 0.5, 0, {"", 192, 96, 192, 48}},
        {"top 0.5: half-way point 24 up", 0.5, 0, {"", 192, 120, 192, 96}},
        {"top 0.5: top corner stays", 0.5, 0, {"", 288, 96, 288, 96}},
        {"top 0.5: centre line keeps its y", 0.5, 0, {"", 150, 144, 150, 144}},
        {"right -0.25: mid-height pinched 24", 0, -0.25, {"", 288, 144, 264, 144}},
        {"right -0.25: vertical centre line keeps x", 0, -0.25, {"", 192, 100, 192, 100}},
    };
    // Each row gets a fresh effect, so offsets from one row cannot leak into the next.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        CQZ_MivoFxBulge bulge;
        bulge.settings.topOffset = c.topOffset;
        bulge.settings.rightOffset = c.rightOffset;
        Prepare(bulge, kBox);
        ExpectMaps(bulge, c.map, 1e-6);
    }
}

// The target size scales about the box centre and the offsets then bend the edges, positive ones
// upwards for the top and the bottom alike. At twice the width, x = 240 is 48 right of the centre
// 192 and goes to 192 + 96 = 288.
TEST(BridgeWarpMappingTest, WorkedExamples) {
    struct CASE {
        const char* label;
        double topOffset, bottomOffset, width, height;
        // Chooses two straight slopes meeting in a ridge instead of an arc. At x = 144, half way
        // from the corner to the centre, the top has risen by half of 48, from 96 to 72.
        bool straight;
        MAP_CASE map;
    };
    const CASE cases[] = {
        {"offsets 0, own size: a corner stays", 0, 0, 2, 1, false, {"", 96, 96, 96, 96}},
        {"offsets 0, own size: inner point stays", 0, 0, 2, 1, false, {"", 130, 170, 130, 170}},
        {"1 in taller: top 48 up", 0, 0, 2, 2, false, {"", 130, 96, 130, 48}},
        {"1 in taller: bottom 48 down", 0, 0, 2, 2, false, {"", 130, 192, 130, 240}},
        {"1 in taller: centre line stays", 0, 0, 2, 2, false, {"", 130, 144, 130, 144}},
        {"default bottom 0.1: middle 9.6 up", 0, 0.1, 2, 1, false, {"", 192, 192, 192, 182.4}},
        {"default bottom 0.1: corner stays", 0, 0.1, 2, 1, false, {"", 96, 192, 96, 192}},
        {"top 0.5 arc: middle 48 up", 0.5, 0, 2, 1, false, {"", 192, 96, 192, 48}},
        {"top 0.5 arc: corner stays", 0.5, 0, 2, 1, false, {"", 288, 96, 288, 96}},
        {"twice as wide", 0, 0, 4, 1, false, {"", 240, 120, 288, 120}},
        {"straight ridge at the centre", 0.5, 0, 2, 1, true, {"", 192, 96, 192, 48}},
        {"straight: half-way up the slope", 0.5, 0, 2, 1, true, {"", 144, 96, 144, 72}},
    };
    // All five settings are written for each row, so no row depends on the defaults, whose bottom
    // offset is not zero.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        CQZ_MivoFxBridgeWarp warp;
        warp.settings.topOffset = c.topOffset;
        warp.settings.bottomOffset = c.bottomOffset;
        warp.settings.targetWidth = c.width;
        warp.settings.targetHeight = c.height;
        warp.settings.straightWarp = c.straight;
        Prepare(warp, kBox);
        ExpectMaps(warp, c.map, 1e-6);
    }
}

// Concentric arcs share a centre. For 0.4 the top rises 38.4 over a half width of 96, so its
// radius is (96 x 96 + 38.4 x 38.4) / (2 x 38.4) = 139.2 and its centre lies at y = 57.6 + 139.2 =
// 196.8. The bottom arc must have the same centre.
TEST(BridgeWarpMappingTest, SyncOffsetsMakeConcentricArcs) {
    // The negative offset bends the arcs the other way, which puts their centre above the box
    // instead of below its top.
    for (double topOffset : {0.4, -0.3}) {
        SCOPED_TRACE(topOffset);
        CQZ_MivoFxBridgeWarp warp;
        warp.sourceBounds = kBox;
        warp.settings.targetWidth = 2;
        warp.settings.targetHeight = 1;
        warp.settings.topOffset = topOffset;
        // The bottom offset has to be derived before Apply, so that the arcs compared below are
        // built from it.
        warp.SyncBottomOffset();
        ASSERT_TRUE(warp.Apply());
        EXPECT_NEAR(warp.bottom.centre.x, warp.top.centre.x, 1e-9);
        EXPECT_NEAR(warp.bottom.centre.y, warp.top.centre.y, 1e-6);
        // And back: the top offset derived from that bottom is the one given.
        warp.settings.topOffset = 0.0;
        // The top offset was set to 0 first, so a call that changed nothing would fail the check.
        warp.SyncTopOffset();
        EXPECT_NEAR(warp.settings.topOffset, topOffset, 1e-9);
    }
    // Straight slopes have no centre to share, so the bottom simply takes the top's offset,
    // compared here without a tolerance.
    CQZ_MivoFxBridgeWarp straight;
    straight.sourceBounds = kBox;
    straight.settings.straightWarp = true;
    straight.settings.topOffset = 0.7;
    straight.SyncBottomOffset();
    EXPECT_EQ(straight.settings.bottomOffset, 0.7);
    // The bottom offset still holds 0.7 from the step before, so the 0.0 expected below proves it
    // is written again. A flat top is an arc without a finite centre and must give a flat bottom,
    // not a division by zero.
    straight.settings.topOffset = 0.0;
    straight.settings.straightWarp = false;
    straight.SyncBottomOffset();
    EXPECT_EQ(straight.settings.bottomOffset, 0.0);
}

TEST(BridgeWarpMappingTest, CircleCrossingsNearerFirst) {
    // The point already in the list must be gone after the call: the function replaces the
    // contents instead of appending.
    std::vector<POINT_2D> points{{1, 1}};
    // Nearer means nearer to the segment's first end, here (0, -10), so y = -5 comes before y = 5.
    EXPECT_EQ(IntersectSegmentWithCircle({0, 0}, 5, {0, -10}, {0, 10}, points), 2);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].y, -5, 1e-12);
    EXPECT_NEAR(points[1].y, 5, 1e-12);
    // The segment touches the circle at (5, 0), and the double root counts as one crossing.
    EXPECT_EQ(IntersectSegmentWithCircle({0, 0}, 5, {5, -10}, {5, 10}, points), 1);
    EXPECT_EQ(IntersectSegmentWithCircle({0, 0}, 5, {6, -10}, {6, 10}, points), 0);
    EXPECT_TRUE(points.empty());
    // A circle without a radius has no crossings, even when the segment runs through its centre.
    EXPECT_EQ(IntersectSegmentWithCircle({0, 0}, 0, {0, -10}, {0, 10}, points), 0);
}

// --- On a page ---------------------------------------------------------------

CQZ_MivoObjectShape* Rect(double x0, double y0, double x1, double y1) {
    // The shape belongs to the caller until it is added to a parent.
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x0, y0, x1, y1});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// Makes an open path, whose box has no height when the line is horizontal and no width when it is
// vertical.
CQZ_MivoObjectShape* Line(double x0, double y0, double x1, double y1) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.MoveTo(x0, y0, END_PATH_NONE);
    shape->outline.LineTo(x1, y1);
    shape->outline.EndCurrentPath(END_PATH_NONE);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// Flattens a path into a ring that does not repeat its first point at the end.
std::vector<POINT_2D> Points(const BEZIER_PATH& path, double step = 0.5) {
    std::vector<POINT_2D> points;
    path.FlattenInto(points, step, 1.0, false);
    // The size check keeps front and back off an empty list and lets a single point stay.
    if (points.size() > 1 && points.front().x == points.back().x &&
        points.front().y == points.back().y) {
        points.pop_back();
    }
    return points;
}

// Gives each test a page with one layer. The members are destroyed in reverse order, so the page
// goes before the document it was built on, and both go before the installed services and the
// factory those point to.
class FxWarpPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        page = std::make_unique<PAGE_DATA>(&document);
        layer = new CQZ_MivoObjectGroupFolder;
        ASSERT_TRUE(page->AddObject(layer, ADD_OBJECT_NONE, nullptr));
    }
    SELECTION_SET& Selection() { return *GetPageSelection(page.get()); }
    // Adds the object to the given owner or else to the layer. With an owner it is the owner that
    // gets selected, so the effect receives the whole group.
    CQZ_MivoObject* Add(CQZ_MivoObject* object, CQZ_MivoObject* owner = nullptr) {
        (owner != nullptr ? owner : layer)->AddChild(object);
        Selection().Add(owner != nullptr ? owner : object, false, false);
        return object;
    }
    // Returns nothing because ASSERT_TRUE can only be used in a void function. The source is taken
    // before the parent transforms are baked, and both come before Apply.
    void Open(CQZ_MivoFx& fx) {
        ASSERT_TRUE(fx.SetSource(&Selection(), FX_SOURCE_FLATTEN));
        Selection().BakeParentTransforms(TRANSFORM_COMMIT);
    }
    geos_reference::Geos::Geometry AreaOf(const CQZ_MivoPathList& list) {
        EXPECT_EQ(list.paths.size(), 1u);
        return geos.Polygon(Points(*list.paths[0]));
    }
    // Compares by the area covered by just one of the two shapes, which also notices a shift that
    // leaves the size alone. For the 200 x 100 rectangle the limit is 20 square units, while a
    // copy moved sideways by 1 would leave 200.
    void ExpectSame(const CQZ_MivoPathList& bent, const std::vector<POINT_2D>& ring) {
        auto expected = geos.Polygon(ring);
        auto got = AreaOf(bent);
        EXPECT_LT(geos.SymmetricDifferenceArea(expected.get(), got.get()),
                  geos.Area(expected.get()) * 1e-3);
    }

    SELECTION_SET_FACTORY factory;
    ScopedModelServices services{&MODEL_SERVICES::selectionSetFactory, &factory};
    PROJECT_DOCUMENT document;
    std::unique_ptr<PAGE_DATA> page;
    CQZ_MivoObjectGroupFolder* layer = nullptr;
    geos_reference::Geos geos;
};

TEST_F(FxWarpPageTest, IdentitySettingsReproduceTheSource) {
    auto* square = Add(Rect(100, 100, 300, 200));
    // Taken before any effect runs, so the expected outline cannot be touched by one.
    const std::vector<POINT_2D> ring = Points(*square->GetOwnPathList()->paths[0]);
    {
        // No setting is changed: the bulge's defaults must already leave the artwork as it is.
        CQZ_MivoFxBulge bulge;
        Open(bulge);
        bulge.Apply();
        SCOPED_TRACE("bulge");
        ExpectSame(*bulge.Entries()[0]->result, ring);
    }
    {
        CQZ_MivoFxBridgeWarp warp;
        Open(warp);
        // The default bottom offset bends the lower edge, so it has to be cleared. The target size
        // is in inches, hence 200 / 96 and 100 / 96 for the rectangle's own size.
        warp.settings.bottomOffset = 0;
        warp.settings.targetWidth = 200.0 / 96.0;
        warp.settings.targetHeight = 100.0 / 96.0;
        warp.Apply();
        SCOPED_TRACE("bridge warp");
        ExpectSame(*warp.Entries()[0]->result, ring);
    }
}

// The three lines together span x 100 to 400 and y 160 to 200, so distances are measured from the
// bottom centre (250, 200). Diameters of 3 and 2 inches give half axes of 144 and 96.
TEST_F(FxWarpPageTest, ArchedLinesLieTheirHeightFromTheEllipse) {
    // Lines 0, 20 and 40 units above the selection's bottom (y = 200).
    Add(Line(100, 200, 400, 200));
    Add(Line(100, 180, 400, 180));
    Add(Line(100, 160, 400, 160));
    CQZ_MivoFxArch arch;
    arch.settings.diameterX = 3.0;
    arch.settings.diameterY = 2.0;
    Open(arch);
    ASSERT_TRUE(arch.Apply());
    // The rim around the bottom centre, where the mapping measures from.
    CQZ_MivoPathList rim;
    rim.AddEllipse(BOX_2D{250 - 144, 200 - 96, 250 + 144, 200 + 96});
    // The rim is flattened ten times finer than the default step, to keep its own error small
    // beside the tolerance of 0.3.
    auto ellipse = geos.Polygon(Points(*rim.paths[0], 0.05));
    // In the order the lines were added, which is also the order of the entries.
    const double heights[] = {0, 20, 40};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(heights[i]);
        const CQZ_MivoPathList& bent = *arch.Entries()[i]->result;
        ASSERT_EQ(bent.paths.size(), 1u);
        for (const PATH_NODE* node : bent.paths[0]->nodes) {
            EXPECT_NEAR(geos.BoundaryDistance(ellipse.get(), node->x, node->y), heights[i], 0.3);
            // A quarter of this ellipse's perimeter is about 190, and the lines reach only 150 to
            // either side, so no node gets past the leftmost or rightmost point.
            EXPECT_LE(node->y, 200 + 1e-9) << "150 units either way stay on the upper half";
        }
    }
}

// The two squares span x 100 to 250 and y 100 to 150, so the selection's centre is (175, 125), and
// the committed group must be centred there too.
TEST_F(FxWarpPageTest, ArchCommitsOneGroupCentredOnTheSelectionAndLeavesOwners) {
    auto* group = new CQZ_MivoObjectGroup;
    layer->AddChild(group);
    // Added directly and not through Add, so that the group is selected once, by the next line.
    group->AddChild(Rect(200, 100, 250, 150));
    Add(Rect(100, 100, 150, 150), group);
    CQZ_MivoFxArch arch;
    Open(arch);
    // The effect works on the entries it took in Open, so an empty selection must not stop the
    // steps below.
    Selection().Clear();
    ASSERT_TRUE(arch.Apply());
    ASSERT_TRUE(arch.SmoothResults());
    ASSERT_TRUE(arch.CommitResults());
    CQZ_MivoObject* root = page->root.get();
    CQZ_MivoObject* made = root->children.back();
    ASSERT_EQ(made->children.size(), 2u);
    EXPECT_TRUE(made->name.IsEmpty());
    // The emptied group stays in its layer.
    EXPECT_EQ(layer->children.size(), 1u);
    EXPECT_EQ(layer->children[0], group);
    EXPECT_EQ(group->children.size(), 0u);
    // Starts inside out, so the first child replaces all four sides.
    BOX_2D box{1e9, 1e9, -1e9, -1e9};
    for (CQZ_MivoObject* child : made->children) {
        CQZ_MivoPathList* list = child->GetOwnPathList();
        // The nodes may have moved since the bounds were last worked out, so they are renewed
        // before being read.
        list->RecomputeAllBounds();
        box.x0 = std::min(box.x0, list->curveBounds.x0);
        box.y0 = std::min(box.y0, list->curveBounds.y0);
        box.x1 = std::max(box.x1, list->curveBounds.x1);
        box.y1 = std::max(box.y1, list->curveBounds.y1);
    }
    EXPECT_NEAR((box.x0 + box.x1) / 2, 175, 0.5);
    EXPECT_NEAR((box.y0 + box.y1) / 2, 125, 0.5);
}

TEST_F(FxWarpPageTest, PreviewGroupsCarryTheirGuides) {
    Add(Rect(100, 100, 300, 200));
    struct STROKES : CQZ_UserStrokeSet {
        DASH_PATTERN* Find(const DASH_PATTERN&) override { return nullptr; }
        DASH_PATTERN* Add(const DASH_PATTERN&) override { return nullptr; }
        DASH_PATTERN* PatternAt(int index) override { return index < 2 ? &patterns[index] : nullptr; }
        DASH_PATTERN patterns[2];
    } strokes;
    strokes.patterns[1].lengths[0] = 6;
    strokes.patterns[1].lengths[1] = 6;
    strokes.patterns[1].Normalize();
    // Declared after the strokes, so it is destroyed before the object it points to.
    ScopedModelServices installed{&MODEL_SERVICES::userStrokeSet, &strokes};
    CQZ_MivoFxBridgeWarp warp;
    Open(warp);
    warp.settings.topOffset = 0.3;
    warp.Apply();
    // The caller owns the returned group, and the unique pointer frees it with its children.
    std::unique_ptr<CQZ_MivoObject> group(warp.BuildResultGroup());
    ASSERT_EQ(group->children.size(), 2u);
    CQZ_MivoObject* guide = group->children[1];
    EXPECT_EQ(guide->fillType, 0);
    // Compares addresses: the guide must refer to the installed pattern itself, not to an equal
    // copy.
    EXPECT_EQ(guide->GetCustomStroke(), &strokes.patterns[1]);
    EXPECT_NE(warp.guide, nullptr) << "the bridge warp keeps its guide";
    // Top arc, bottom arc (the default bottom offset bends it too).
    EXPECT_EQ(guide->GetOwnPathList()->paths.size(), 2u);

    CQZ_MivoFxArch arch;
    Open(arch);
    arch.Apply();
    // Replaces the bridge warp's preview, which is deleted here together with its children.
    group.reset(arch.BuildResultGroup());
    ASSERT_EQ(group->children.size(), 2u);
    EXPECT_EQ(group->fillType, 0);
    // The guide now belongs to the preview group. The null pointer keeps the effect from holding
    // on to an object that is deleted with that group.
    EXPECT_EQ(arch.guide, nullptr) << "the arch hands its guide to the preview";

    CQZ_MivoFxBulge bulge;
    Open(bulge);
    bulge.Apply();
    group.reset(bulge.BuildResultGroup());
    ASSERT_EQ(group->children.size(), 2u);
    EXPECT_EQ(group->children[1]->GetOwnPathList()->paths.size(), 4u);
}

// A line's box has one side of length zero, so a scale relative to that side has no finite value.
// Apply must report false and still leave a usable outline in the entry.
TEST_F(FxWarpPageTest, AStraightLineSelectionStaysAsItIs) {
    // The boxes only carry the two end points of each line.
    const BOX_2D lines[] = {{100, 150, 300, 150}, {200, 100, 200, 300}};
    for (const BOX_2D& l : lines) {
        SCOPED_TRACE(l.x0 == l.x1 ? "vertical" : "horizontal");
        // The selection is emptied before the objects are deleted, so it holds no pointers to
        // them.
        Selection().Clear();
        while (!layer->children.empty()) {
            CQZ_MivoObject* old = layer->children.back();
            // Leaving the parent is what shortens the children list and ends the loop.
            old->RemoveFromParent();
            delete old;
        }
        Add(Line(l.x0, l.y0, l.x1, l.y1));
        CQZ_MivoFxBridgeWarp warp;
        Open(warp);
        warp.settings.topOffset = 0.5;
        EXPECT_FALSE(warp.Apply());
        const CQZ_MivoPathList& result = *warp.Entries()[0]->result;
        ASSERT_EQ(result.paths.size(), 1u);
        const std::vector<PATH_NODE*>& nodes = result.paths[0]->nodes;
        // Extra nodes along the line are allowed; only its two ends must match, and they must
        // match exactly.
        ASSERT_GE(nodes.size(), 2u);
        EXPECT_EQ(nodes.front()->x, l.x0);
        EXPECT_EQ(nodes.front()->y, l.y0);
        EXPECT_EQ(nodes.back()->x, l.x1);
        EXPECT_EQ(nodes.back()->y, l.y1);
    }
}

}  // namespace
