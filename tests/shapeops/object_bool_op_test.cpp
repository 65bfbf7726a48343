// The boolean operations on a layer: which operand is front, which object
// lends its look, name and place, and results measured against GEOS's
// union, intersection, difference and symmetric difference of the operands:
// areas combined, open lines cut by the areas and kept as lines.
#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/document/root.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "foundation/system/color.h"
#include "model/kinds/shape.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/object_bool_op.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

// The const_cast lets callers pass a const object while the conversion is called on a non-const
// name; the helper itself changes nothing.
std::string BoolOpNameOf(const CQZ_MivoObject* object) {
    return const_cast<CQZ_MivoObject*>(object)->name.ToUtf8String();
}

// GoogleTest builds a new fixture for each test, so no shape or paint order carries over from one
// test to the next. Within a test, the loops that need a clean layer empty it themselves with
// ReleaseChildren before adding their operands.
class ObjectBoolOpTest : public ::testing::Test {
protected:
    // The layer is handed to root as a child and the fixture never deletes it. The plain pointer
    // is kept because nearly every test reads the layer's children to see what an operation left
    // there.
    void SetUp() override {
        layer = new CQZ_MivoObjectGroupFolder;
        root.AddChild(layer);
    }

    // A shape on the layer, painted after everything added before it.
    CQZ_MivoObjectShape* Add(BEZIER_PATH* path, const char16_t* name, CQZ_Color fill) {
        CQZ_MivoObjectShape* shape = NewShape({path});
        shape->name = CQZ_String(name);
        shape->StoreFillColor(fill);
        // The number must be taken before AddChild, while the count covers only the earlier
        // children: the first shape on an empty layer gets 1, the second 2. A test that needs a
        // shape above all others overwrites this value afterwards.
        shape->paintOrder = static_cast<int32_t>(layer->children.size()) + 1;
        layer->AddChild(shape);
        return shape;
    }

    // What `part` takes of every shape below and including the object,
    // united.
    using SHAPE_PART = GEOS_ORACLE::Geometry (GEOS_ORACLE::*)(const CQZ_MivoObject&);
    // Recursion unites the object's own part with that of each child, so a lone shape and a folder
    // of pieces are measured by the same call. Uniting rather than adding counts an overlap once:
    // squares spanning x 0 to 40 and 20 to 60, both 40 high, give 2400 and not 3200.
    GEOS_ORACLE::Geometry Below(CQZ_MivoObject* object, SHAPE_PART part) {
        GEOS_ORACLE::Geometry united = (geos.*part)(*object);
        for (CQZ_MivoObject* child : object->children) {
            GEOS_ORACLE::Geometry own = Below(child, part);
            united = geos.Union(united.get(), own.get());
        }
        return united;
    }
    // The even-odd area of every shape below and including the object.
    GEOS_ORACLE::Geometry AreaBelow(CQZ_MivoObject* object) {
        return Below(object, &GEOS_ORACLE::AreaOfShape);
    }
    // Their open lines.
    GEOS_ORACLE::Geometry LinesBelow(CQZ_MivoObject* object) {
        return Below(object, &GEOS_ORACLE::LinesOfShape);
    }

    CQZ_MivoObjectRoot root;
    CQZ_MivoObjectGroupFolder* layer = nullptr;
    // Geometries carry this object's context handle in their deleter, so it has to outlive them.
    // It does: locals of a test body are destroyed before the fixture's members are.
    GEOS_ORACLE geos;
    static CQZ_Color Rgb(double r, double g, double b) {
        CQZ_Color colour{};
        colour.SetRgb(r, g, b);
        return colour;
    }
    // Back operands are red and front ones blue in the tests that check looks, so the fill of a
    // result tells which operand lent it.
    const CQZ_Color red = Rgb(1, 0, 0);
    const CQZ_Color blue = Rgb(0, 0, 1);
};

// One run on a red square (back) and a blue 64-gon (front) overlapping it.
struct BOOL_CASE {
    const char* label;
    std::function<CQZ_MivoObject*(CQZ_MivoObjectUtilsBoolOp&)> run;
    // The operands arrive as back, then front, whatever the operation; each lambda puts them into
    // the order GEOS needs.
    std::function<GEOS_ORACLE::Geometry(GEOS_ORACLE&, const GEOSGeometry* back,
                                        const GEOSGeometry* front)>
        expected;
    // Compared in full with the result's name, angle brackets included.
    const char* name;
    bool backLook;   // the result looks like the back square
    bool backPlace;  // the result takes the back square's index
};

// Each case starts with three children: Other at index 0, the square at 1 and the circle at 2.
// Once the result has replaced both operands, two children remain and the result must stand at
// index 1, behind Other.
TEST_F(ObjectBoolOpTest, ResultAreasEqualGeosAndTakeTheLookNameAndPlaceOfTheirOperand) {
    const BOOL_CASE cases[] = {
        {"union", [](CQZ_MivoObjectUtilsBoolOp& op) { return op.Union(BOOL_OP_REPLACE_SOURCES); },
         [](GEOS_ORACLE& g, const GEOSGeometry* b, const GEOSGeometry* f) { return g.Union(b, f); },
         "<Union>", true, true},
        {"intersection",
         [](CQZ_MivoObjectUtilsBoolOp& op) { return op.Intersection(BOOL_OP_REPLACE_SOURCES); },
         [](GEOS_ORACLE& g, const GEOSGeometry* b, const GEOSGeometry* f) {
             return g.Intersection(b, f);
         },
         "<Intersection>", true, true},
        {"exclude",
         [](CQZ_MivoObjectUtilsBoolOp& op) { return op.Exclude(BOOL_OP_REPLACE_SOURCES); },
         [](GEOS_ORACLE& g, const GEOSGeometry* b, const GEOSGeometry* f) {
             return g.SymDifference(b, f);
         },
         "<Exclude>", false, false},
        {"front minus back",
         [](CQZ_MivoObjectUtilsBoolOp& op) { return op.FrontMinusBack(BOOL_OP_REPLACE_SOURCES); },
         [](GEOS_ORACLE& g, const GEOSGeometry* b, const GEOSGeometry* f) {
             // GEOS's difference keeps its first argument less the second, so the front goes first
             // here and the back goes first in the last case. The other three operations give the
             // same area in either order.
             return g.Difference(f, b);
         },
         "<F-B>", false, false},
        {"back minus front",
         [](CQZ_MivoObjectUtilsBoolOp& op) { return op.BackMinusFront(BOOL_OP_REPLACE_SOURCES); },
         [](GEOS_ORACLE& g, const GEOSGeometry* b, const GEOSGeometry* f) {
             return g.Difference(b, f);
         },
         "<B-F>", true, true},
    };
    for (const BOOL_CASE& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the previous case's result and its Other square; without this the count of two
        // children checked below would fail from the second case on.
        layer->ReleaseChildren(true);
        // A third object before the operands shows where the result goes.
        Add(RectanglePath(200, 200, 210, 210), u"Other", red);
        CQZ_MivoObject* back = Add(RectanglePath(0, 0, 40, 40), u"Square", red);
        CQZ_MivoObject* front = Add(PolygonPath(40, 20, 25, 64), u"Circle", blue);
        // Both operands are measured before the operation runs, because replacing the sources
        // takes them off the layer and they must not be read after that.
        GEOS_ORACLE::Geometry backArea = geos.AreaOfShape(*back);
        GEOS_ORACLE::Geometry frontArea = geos.AreaOfShape(*front);
        GEOS_ORACLE::Geometry wanted = c.expected(geos, backArea.get(), frontArea.get());

        CQZ_MivoObjectUtilsBoolOp op;
        // Added front first: the paint order, not the adding order, decides.
        op.AddObject(front, LEAVES_ALL);
        op.AddObject(back, LEAVES_ALL);
        CQZ_MivoObject* result = c.run(op);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(BoolOpNameOf(result), c.name);
        ASSERT_EQ(layer->children.size(), 2u) << "the result replaces both operands";
        EXPECT_EQ(layer->children.ToVector()[1], result);

        GEOS_ORACLE::Geometry got = AreaBelow(result);
        const double wantedArea = geos.AreaOf(wanted.get());
        ASSERT_GT(wantedArea, 0.0);
        // The area alone could match by chance: two separate 10 by 10 squares have equal areas,
        // yet their symmetric difference is 200. So the size is checked first and then the area
        // covered by only one of the two shapes. Both limits scale with the wanted area; 1000
        // would allow 0.1.
        EXPECT_NEAR(geos.AreaOf(got.get()), wantedArea, wantedArea * 1e-4);
        GEOS_ORACLE::Geometry apart = geos.SymDifference(got.get(), wanted.get());
        EXPECT_LT(geos.AreaOf(apart.get()), wantedArea * 1e-4);

        // An operation may return one shape or a parent holding several pieces. The look is read
        // from the first piece if there are children, otherwise from the result itself.
        CQZ_MivoObject* looked = result->children.empty() ? result : result->children.ToVector()[0];
        const CQZ_Color wantedFill = c.backLook ? red : blue;
        EXPECT_TRUE(looked->FillColor().IsEqual(wantedFill));
    }
}

// The polygons or the lines of a GEOS result, apart.
void CollectParts(GEOSContextHandle_t handle, const GEOSGeometry* g, bool lines,
                  std::vector<GEOSGeometry*>& out) {
    // Collections are opened recursively down to single polygons and lines. Anything else, such as
    // a point, enters neither list: two crossing lines intersect in one point, so both their area
    // part and their line part come out empty.
    const int type = GEOSGeomTypeId_r(handle, g);
    if (type == GEOS_MULTIPOLYGON || type == GEOS_MULTILINESTRING ||
        type == GEOS_GEOMETRYCOLLECTION) {
        // GEOSGetGeometryN_r returns a pointer into the parent, which keeps ownership. That is why
        // the leaves are cloned before being stored: the new collection needs parts of its own.
        for (int i = 0; i < GEOSGetNumGeometries_r(handle, g); ++i) {
            CollectParts(handle, GEOSGetGeometryN_r(handle, g, i), lines, out);
        }
        return;
    }
    const bool line = type == GEOS_LINESTRING || type == GEOS_LINEARRING;
    if ((lines && line) || (!lines && type == GEOS_POLYGON))
        out.push_back(GEOSGeom_clone_r(handle, g));
}

// The new collection takes over the clones, so they are not freed here; only the vector that
// listed them goes away. With nothing collected the result is an empty collection, which measures
// 0.
GEOS_ORACLE::Geometry PartsOf(GEOS_ORACLE& geos, const GEOSGeometry* g, bool lines) {
    std::vector<GEOSGeometry*> parts;
    CollectParts(geos.handle, g, lines, parts);
    return GEOS_ORACLE::Geometry(
        GEOSGeom_createCollection_r(geos.handle, lines ? GEOS_MULTILINESTRING : GEOS_MULTIPOLYGON,
                                    parts.data(), static_cast<unsigned>(parts.size())),
        GEOS_DELETER{geos.handle});
}

// Each boolean of the Path menu beside the GEOS operation that keeps the
// same area.
struct BOOL_OPERATION {
    const char* label;
    CQZ_MivoObject* (CQZ_MivoObjectUtilsBoolOp::*run)(std::uint32_t);
    GEOS_ORACLE::Geometry (GEOS_ORACLE::*expected)(const GEOSGeometry*, const GEOSGeometry*);
    // Matters only for the two subtractions, which share GEOS's Difference: front minus back sets
    // it, back minus front does not. For the symmetric operations the order has no effect on the
    // area.
    bool frontFirst;  // GEOS takes the front operand first
};
// Shared by the three tests that run every operand pair through every operation. An entry added
// here is run by all of them and needs a GEOS counterpart taking two geometries.
const BOOL_OPERATION kOperations[] = {
    {"union", &CQZ_MivoObjectUtilsBoolOp::Union, &GEOS_ORACLE::Union, false},
    {"intersection", &CQZ_MivoObjectUtilsBoolOp::Intersection, &GEOS_ORACLE::Intersection, false},
    {"exclude", &CQZ_MivoObjectUtilsBoolOp::Exclude, &GEOS_ORACLE::SymDifference, false},
    {"front minus back", &CQZ_MivoObjectUtilsBoolOp::FrontMinusBack, &GEOS_ORACLE::Difference,
     true},
    {"back minus front", &CQZ_MivoObjectUtilsBoolOp::BackMinusFront, &GEOS_ORACLE::Difference,
     false},
};

// Two operands (back painted first) through every Path-menu boolean.
struct OPERAND_CASE {
    const char* label;
    // Factories and not finished paths, because one case is run several times and each run builds
    // new shapes, each with a path of its own.
    std::function<BEZIER_PATH*()> back;
    std::function<BEZIER_PATH*()> front;
};

// The path is never closed, so it counts as a line. Against the 40 unit square it enters and
// leaves at y = 16.67: about 48.07 of its 72.11 units lie inside and 24.04 outside.
BEZIER_PATH* OpenV() {
    auto* path = new BEZIER_PATH;
    path->MoveTo(-10, 10);
    path->LineTo(20, 30);
    path->LineTo(50, 10);
    return path;
}

TEST_F(ObjectBoolOpTest, OpenAndClosedPathsKeepWhatGeosKeeps) {
    const OPERAND_CASE operands[] = {
        {"square, then a line across it", [] { return RectanglePath(0, 0, 40, 40); },
         [] { return LinePath(-10, 20, 50, 20); }},
        {"a line, then a square across it", [] { return LinePath(-10, 20, 50, 20); },
         [] { return RectanglePath(0, 0, 40, 40); }},
        {"square, then an open V across it", [] { return RectanglePath(0, 0, 40, 40); }, OpenV},
        {"two squares", [] { return RectanglePath(0, 0, 40, 40); },
         [] { return RectanglePath(20, 20, 60, 60); }},
        {"two crossing lines", [] { return LinePath(-10, 20, 50, 20); },
         [] { return LinePath(20, -10, 20, 50); }},
        {"two squares of 0.2 units", [] { return RectanglePath(0, 0, 0.2, 0.2); },
         [] { return RectanglePath(0.1, 0.05, 0.3, 0.25); }},
        {"a 0.2 unit twelve-gon and square", [] { return PolygonPath(0.1, 0.1, 0.1, 12); },
         [] { return RectanglePath(0.05, 0.05, 0.25, 0.25); }},
    };
    const auto operandOf = [this](CQZ_MivoObject* object) {
        // Each operand here has exactly one path, so its closed flag decides whether the shape
        // stands for an area or for a line. The other kind is left out of the GEOS operand.
        return object->outline.paths[0]->closed ? geos.AreaOfShape(*object)
                                                : geos.LinesOfShape(*object);
    };
    for (const OPERAND_CASE& c : operands) {
        for (const BOOL_OPERATION& o : kOperations) {
            SCOPED_TRACE(std::string(c.label) + ": " + o.label);
            layer->ReleaseChildren(true);
            CQZ_MivoObject* back = Add(c.back(), u"Back", red);
            CQZ_MivoObject* front = Add(c.front(), u"Front", blue);
            GEOS_ORACLE::Geometry b = operandOf(back), f = operandOf(front);
            GEOS_ORACLE::Geometry wanted = o.frontFirst ? (geos.*o.expected)(f.get(), b.get())
                                                        : (geos.*o.expected)(b.get(), f.get());
            // A mixed GEOS result is split so that areas and lines are compared apart. For the
            // square with the line from x = -10 to 50, the union is an area of 1600 plus two line
            // ends of 10 each, the intersection is a line of 40 with no area, and square minus
            // line is the whole square with no line.
            GEOS_ORACLE::Geometry wantedArea = PartsOf(geos, wanted.get(), false);
            GEOS_ORACLE::Geometry wantedLines = PartsOf(geos, wanted.get(), true);

            CQZ_MivoObjectUtilsBoolOp op;
            op.AddObjects({back, front}, LEAVES_ALL);
            // Without the replace flag the result is not put on the layer, so the test owns it and
            // unique_ptr frees it at the end of each round.
            std::unique_ptr<CQZ_MivoObject> result((op.*o.run)(BOOL_OP_NONE));
            // A null result stands for nothing kept and is measured as empty. The checks below
            // then pass only if GEOS keeps neither area nor line, as for the intersection of two
            // crossing lines.
            GEOS_ORACLE::Geometry gotArea = geos.Empty(), gotLines = geos.Empty();
            if (result != nullptr) {
                gotArea = AreaBelow(result.get());
                gotLines = LinesBelow(result.get());
            }
            const double area = geos.AreaOf(wantedArea.get());
            // The first term scales with the shape and the second is a floor for results without
            // area, where a purely relative limit would be 0. An area of 1600 allows about 0.16,
            // while a 0.2 unit square of area 0.04 allows about 0.000004.
            const double slack = area * 1e-4 + 1e-9;
            EXPECT_NEAR(geos.AreaOf(gotArea.get()), area, slack);
            GEOS_ORACLE::Geometry apart = geos.SymDifference(gotArea.get(), wantedArea.get());
            EXPECT_LE(geos.AreaOf(apart.get()), slack);

            const double length = geos.LengthOf(wantedLines.get());
            EXPECT_NEAR(geos.LengthOf(gotLines.get()), length, 0.02);
            // Lines of the right length could still lie in the wrong place, so the Hausdorff
            // distance limits how far the two sets stray from each other. Where GEOS keeps no line
            // there is nothing to measure to, and the length check alone requires the result to
            // have none either.
            if (length > 0) {
                double distance = 0;
                GEOSHausdorffDistance_r(geos.handle, gotLines.get(), wantedLines.get(), &distance);
                EXPECT_LT(distance, 0.02);
            }
        }
    }
}

// Three operands in two: a group of a square and a line, or of two squares,
// beside a square or a line. GEOS takes each operand as the union of its
// members, whose lines count where its own area does not hold them.
TEST_F(ObjectBoolOpTest, AnIntersectionWithAGroupOfShapesAndLinesKeepsWhatGeosKeeps) {
    // In the first case the group's square spans x 30 to 70 and its line -10 to 80. Intersected
    // with the square from 0 to 40, this keeps an area of 10 by 40 and the line from 0 to 30,
    // since the stretch from 30 to 40 lies in the group's own area. In the last case an area of
    // 800 and the line from 40 to 60 remain.
    struct {
        const char* label;
        std::vector<std::function<BEZIER_PATH*()>> back, front;
    } cases[] = {
        {"a square, then a group of a square and a line",
         {[] { return RectanglePath(0, 0, 40, 40); }},
         {[] { return RectanglePath(30, 0, 70, 40); }, [] { return LinePath(-10, 20, 80, 20); }}},
        {"a group of a square and a line, then a square",
         {[] { return RectanglePath(30, 0, 70, 40); }, [] { return LinePath(-10, 20, 80, 20); }},
         {[] { return RectanglePath(0, 0, 40, 40); }}},
        {"a group of two squares, then a line",
         {[] { return RectanglePath(0, 0, 40, 40); }, [] { return RectanglePath(20, 0, 60, 40); }},
         {[] { return LinePath(-10, 20, 70, 20); }}},
        {"a line, then a group of two squares",
         {[] { return LinePath(-10, 20, 70, 20); }},
         {[] { return RectanglePath(0, 0, 40, 40); }, [] { return RectanglePath(20, 0, 60, 40); }}},
        {"a line through two squares, then a square",
         {[] { return RectanglePath(0, 0, 40, 40); }, [] { return RectanglePath(60, 0, 100, 40); },
          [] { return LinePath(-10, 20, 110, 20); }},
         {[] { return RectanglePath(30, -10, 70, 50); }}},
    };
    // One member as a shape of its own, more in a group.
    const auto operand = [this](const std::vector<std::function<BEZIER_PATH*()>>& paths,
                                const char16_t* name, const CQZ_Color& fill) -> CQZ_MivoObject* {
        if (paths.size() == 1) return Add(paths[0](), name, fill);
        auto* group = new CQZ_MivoObjectGroup;
        for (const auto& path : paths) group->AddChild(NewShape({path()}));
        // The group does not pass through Add, so the same numbering is repeated here, again
        // before AddChild. Without it the group would not be sure to paint after the operand added
        // before it, and back and front could change roles.
        group->paintOrder = static_cast<int32_t>(layer->children.size()) + 1;
        layer->AddChild(group);
        return group;
    };
    // Its area, and its lines outside that area, as GEOS unites them.
    const auto geosOperand = [this](CQZ_MivoObject* object) {
        GEOS_ORACLE::Geometry area = AreaBelow(object), lines = LinesBelow(object);
        // The union drops the stretches of line that the area covers. For the square from x = 30
        // to 70 with the line from -10 to 80, 40 units remain on the left and 10 on the right, out
        // of 90.
        return geos.Union(area.get(), lines.get());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        layer->ReleaseChildren(true);
        CQZ_MivoObject* back = operand(c.back, u"Back", red);
        CQZ_MivoObject* front = operand(c.front, u"Front", blue);
        GEOS_ORACLE::Geometry b = geosOperand(back), f = geosOperand(front);
        GEOS_ORACLE::Geometry wanted = geos.Intersection(b.get(), f.get());
        GEOS_ORACLE::Geometry wantedArea = PartsOf(geos, wanted.get(), false);
        GEOS_ORACLE::Geometry wantedLines = PartsOf(geos, wanted.get(), true);

        CQZ_MivoObjectUtilsBoolOp op;
        op.AddObjects({back, front}, LEAVES_ALL);
        std::unique_ptr<CQZ_MivoObject> result(op.Intersection(BOOL_OP_NONE));
        ASSERT_NE(result, nullptr);
        GEOS_ORACLE::Geometry gotArea = AreaBelow(result.get());
        GEOS_ORACLE::Geometry gotLines = LinesBelow(result.get());
        const double area = geos.AreaOf(wantedArea.get());
        // In the two cases that pair two squares with a line, GEOS keeps no area at all, so only
        // the added 1e-9 gives the comparison any room.
        EXPECT_NEAR(geos.AreaOf(gotArea.get()), area, area * 1e-4 + 1e-9);
        const double length = geos.LengthOf(wantedLines.get());
        // Every case is laid out to keep some line, down to 20 units in the last one. The
        // assertion guards that, so the distance check further down always has lines to compare
        // with.
        ASSERT_GT(length, 0.0);
        EXPECT_NEAR(geos.LengthOf(gotLines.get()), length, 0.02);
        double distance = 0;
        GEOSHausdorffDistance_r(geos.handle, gotLines.get(), wantedLines.get(), &distance);
        EXPECT_LT(distance, 0.02);
    }
}

// The even-odd area of every closed path below and including the object,
// each cubic sampled at 32 points (a re-fitted 0.2 unit shape is a few
// hundredths across: no flattening step of the program's fits it).
void CollectFlatClosed(const CQZ_MivoObject& object, ClipperLib::Paths& closed) {
    // Rings from the whole tree land in one list and are later read together by the even-odd rule.
    // Holes therefore stay holes, but this also relies on the pieces of a result not overlapping,
    // since a doubly covered region would count as empty.
    for (const CQZ_MivoObject* child : object.children) CollectFlatClosed(*child, closed);
    // Rounds to the nearest integer coordinate at the bridge's own scale; a plain cast would cut
    // toward zero and pull points on both sides of the origin inward.
    const auto integer = [](double x, double y) {
        return ClipperLib::IntPoint(std::llround(x * kClipperBridgeScale),
                                    std::llround(y * kClipperBridgeScale));
    };
    for (const BEZIER_PATH* path : object.outline.paths) {
        // Open paths enclose no area and are left out. The test for empty nodes must come before
        // the ring is started, because that reads nodes[0].
        if (!path->closed || path->nodes.empty()) continue;
        const std::vector<PATH_NODE*>& nodes = path->nodes;
        ClipperLib::Path ring{integer(nodes[0]->x, nodes[0]->y)};
        for (size_t i = 1; i < nodes.size(); ++i) {
            // A curve is stored as its start node, two control nodes and its end node, so the
            // first control at i needs i + 2 to exist. If it does not, the node is taken as a
            // plain corner and nothing past the end is read. With four nodes and i = 1, index 3 is
            // the last one and the curve is complete.
            if (!nodes[i]->IsControl() || i + 2 >= nodes.size()) {
                ring.push_back(integer(nodes[i]->x, nodes[i]->y));
                continue;
            }
            const PATH_NODE &p0 = *nodes[i - 1], &p1 = *nodes[i], &p2 = *nodes[i + 1],
                            &p3 = *nodes[i + 2];
            // Starts at 1 because the curve's start point is already in the ring, and ends at 32,
            // where t is 1 and the sum is exactly the end node. Halfway, at k = 16, the weights
            // are 1/8, 3/8, 3/8 and 1/8.
            for (int k = 1; k <= 32; ++k) {
                const double t = k / 32.0, u = 1 - t;
                const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                ring.push_back(integer(a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                                       a * p0.y + b * p1.y + c * p2.y + d * p3.y));
            }
            // Skips the second control and the end node, which the samples have covered; the
            // loop's own increment then moves to the node after the curve. A following curve finds
            // its start at i - 1, the end node of this one.
            i += 2;
        }
        closed.push_back(std::move(ring));
    }
}

// Shapes of 0.2 units through the booleans as the Path menu runs them with
// its re-fit preference on (the default): the result replaces the sources
// and is re-fitted at 0.1, and still covers what GEOS keeps of the operands.
TEST_F(ObjectBoolOpTest, SmallShapesSurviveTheMenusReplacementAndRefit) {
    const OPERAND_CASE operands[] = {
        {"two squares of 0.2 units", [] { return RectanglePath(0, 0, 0.2, 0.2); },
         [] { return RectanglePath(0.1, 0.05, 0.3, 0.25); }},
        {"a 0.2 unit twelve-gon and square", [] { return PolygonPath(0.1, 0.1, 0.1, 12); },
         [] { return RectanglePath(0.05, 0.05, 0.25, 0.25); }},
        {"a 0.2 unit square and a 0.12 unit one inside", [] {
             return RectanglePath(0, 0, 0.2, 0.2);
         }, [] { return RectanglePath(0.04, 0.04, 0.16, 0.16); }},
    };
    for (const OPERAND_CASE& c : operands) {
        for (const BOOL_OPERATION& o : kOperations) {
            SCOPED_TRACE(std::string(c.label) + ": " + o.label);
            layer->ReleaseChildren(true);
            CQZ_MivoObject* back = Add(c.back(), u"Back", red);
            CQZ_MivoObject* front = Add(c.front(), u"Front", blue);
            GEOS_ORACLE::Geometry b = geos.AreaOfShape(*back), f = geos.AreaOfShape(*front);
            GEOS_ORACLE::Geometry wanted = o.frontFirst ? (geos.*o.expected)(f.get(), b.get())
                                                        : (geos.*o.expected)(b.get(), f.get());
            // In the third pair the front lies wholly inside the back, so front minus back is
            // empty and that round is skipped. The rest of that pair keep 0.04 for the union,
            // 0.0144 for the intersection and 0.0256 for both exclude and back minus front.
            const double area = geos.AreaOf(wanted.get());
            if (area == 0) continue;  // the front covers the back: nothing to keep

            CQZ_MivoObjectUtilsBoolOp op;
            op.AddObjects({back, front}, LEAVES_ALL);
            // With the replace flag the result becomes a child of the layer, so it is held by a
            // plain pointer; a unique_ptr as in the runs without that flag would delete an object
            // the layer still lists.
            CQZ_MivoObject* result =
                (op.*o.run)(BOOL_OP_REPLACE_SOURCES | BOOL_OP_SIMPLIFY);
            ASSERT_NE(result, nullptr) << "the shape vanished";
            ASSERT_EQ(layer->children.size(), 1u) << "the result replaces both sources";
            EXPECT_EQ(layer->children[0], result);
            ClipperLib::Paths flat;
            CollectFlatClosed(*result, flat);
            GEOS_ORACLE::Geometry got = geos.Area(flat);
            // The re-fit follows the corners within its tolerance: most of
            // the area stays and nothing is added far from it.
            EXPECT_NEAR(geos.AreaOf(got.get()), area, area * 0.2);
            // The limits are wide in proportion but small in size: for the 0.0144 intersection the
            // area may differ by 0.00288, and at most 0.0036 may be covered by only one of the two
            // shapes.
            GEOS_ORACLE::Geometry apart = geos.SymDifference(got.get(), wanted.get());
            EXPECT_LE(geos.AreaOf(apart.get()), area * 0.25);
        }
    }
}

// Needs at least one point, since the first is read unchecked. Close joins the last point to the
// first, so callers do not repeat the starting point.
BEZIER_PATH* CrossingPolyline(const std::vector<POINT_2D>& points) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i) path->LineTo(points[i].x, points[i].y);
    path->Close();
    return path;
}

// A star of `tips` drawn in one stroke, each tip joined to the one `skip` on.
BEZIER_PATH* CrossingStar(double cx, double cy, double r, int tips, int skip) {
    std::vector<POINT_2D> points;
    for (int k = 0; k < tips; ++k) {
        // The product is reduced by the tip count, so five tips with a skip of 2 are visited as 0,
        // 2, 4, 1, 3 and then closed back to 0. The two numbers must share no factor: six tips
        // with a skip of 2 would run through 0, 2, 4 twice and miss the others. The added 0.1
        // radian turns the whole star.
        const double a = 2 * M_PI * (k * skip % tips) / tips + 0.1;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return CrossingPolyline(points);
}

// The order of the corners makes both diagonals edges, crossing at the centre. What remains are
// two triangles of w * h / 4 each, w * h / 2 together, so 120 by 1 gives 60. They wind in opposite
// directions and their signed areas cancel to 0, which is why the shape must be measured by the
// even-odd rule.
BEZIER_PATH* CrossingBowTie(double x, double y, double w, double h) {
    return CrossingPolyline({{x, y}, {x + w, y + h}, {x + w, y}, {x, y + h}});
}

// Outlines that cross themselves through every boolean, with the Path
// menu's re-fit and without: each result keeps GEOS's even-odd area within
// 2.5e-4 of it, and apart from it no more than the bridge's rounding of the
// crossings (a hundredth of a unit along the outline). The re-fit keeps the
// corners of the polygons it is given, so it adds nothing to that.
TEST_F(ObjectBoolOpTest, SelfCrossingShapesKeepGeosAreaWithAndWithoutRefit) {
    const OPERAND_CASE operands[] = {
        {"a pentagram and a bow-tie", [] { return CrossingStar(0, 0, 50, 5, 2); },
         [] { return CrossingBowTie(-10, -30, 70, 50); }},
        {"a heptagram and a square", [] { return CrossingStar(5, 5, 60, 7, 3); },
         [] { return RectanglePath(-30, -30, 20, 20); }},
        {"two bow-ties", [] { return CrossingBowTie(0, 0, 60, 40); },
         [] { return CrossingBowTie(10, -10, 30, 70); }},
        {"a bow-tie sliver of 60 square units and a square across it",
         [] { return CrossingBowTie(0, 0, 120, 1); }, [] { return RectanglePath(30, -5, 90, 5); }},
    };
    for (const OPERAND_CASE& c : operands) {
        for (const BOOL_OPERATION& o : kOperations) {
            for (const std::uint32_t flags : {BOOL_OP_NONE, BOOL_OP_SIMPLIFY}) {
                SCOPED_TRACE(std::string(c.label) + ": " + o.label +
                             (flags == BOOL_OP_SIMPLIFY ? ", re-fitted" : ""));
                layer->ReleaseChildren(true);
                CQZ_MivoObject* back = Add(c.back(), u"Back", red);
                CQZ_MivoObject* front = Add(c.front(), u"Front", blue);
                GEOS_ORACLE::Geometry b = geos.AreaOfShape(*back), f = geos.AreaOfShape(*front);
                GEOS_ORACLE::Geometry wanted = o.frontFirst
                                                   ? (geos.*o.expected)(f.get(), b.get())
                                                   : (geos.*o.expected)(b.get(), f.get());
                const double area = geos.AreaOf(wanted.get());
                // Makes sure that every pair leaves something sizeable under every operation, so
                // that the relative limit below means something. The sliver and the square across
                // it still share 15: two triangles 30 long and 0.5 high at the outer end.
                ASSERT_GT(area, 1.0);
                // The length of the wanted outline sets the allowance for misplaced area: an
                // outline of length L shifted by a hundredth of a unit sweeps at most about 0.01 *
                // L. An outline of 160 units would allow 1.6.
                GEOS_ORACLE::Geometry rim(GEOSBoundary_r(geos.handle, wanted.get()),
                                          GEOS_DELETER{geos.handle});

                CQZ_MivoObjectUtilsBoolOp op;
                op.AddObjects({back, front}, LEAVES_ALL);
                std::unique_ptr<CQZ_MivoObject> result((op.*o.run)(flags));
                ASSERT_NE(result, nullptr);
                ClipperLib::Paths flat;
                CollectFlatClosed(*result, flat);
                GEOS_ORACLE::Geometry got = geos.Area(flat);
                EXPECT_NEAR(geos.AreaOf(got.get()), area, area * 2.5e-4);
                GEOS_ORACLE::Geometry apart = geos.SymDifference(got.get(), wanted.get());
                EXPECT_LE(geos.AreaOf(apart.get()), 0.01 * geos.LengthOf(rim.get()));
            }
        }
    }
}

// An outline beyond Clipper's integer range fails every boolean as Clipper
// does, so that the commands report it, and leaves the page as it was.
TEST_F(ObjectBoolOpTest, AnOutlineOutOfRangeThrowsAndLeavesThePage) {
    CQZ_MivoObject* square = Add(RectanglePath(0, 0, 40, 40), u"Square", red);
    CQZ_MivoObject* huge = Add(RectanglePath(0, 0, 5e16, 96), u"Huge", blue);
    using RUN = CQZ_MivoObject* (CQZ_MivoObjectUtilsBoolOp::*)(std::uint32_t);
    for (RUN run : {&CQZ_MivoObjectUtilsBoolOp::Union, &CQZ_MivoObjectUtilsBoolOp::Intersection,
                    &CQZ_MivoObjectUtilsBoolOp::Exclude, &CQZ_MivoObjectUtilsBoolOp::FrontMinusBack,
                    &CQZ_MivoObjectUtilsBoolOp::BackMinusFront}) {
        // Both operands serve all five runs, which works only because each run throws before it
        // changes the layer. The operation object is new each time, so no operand is added twice.
        CQZ_MivoObjectUtilsBoolOp op;
        op.AddObjects({square, huge}, LEAVES_ALL);
        EXPECT_THROW((op.*run)(BOOL_OP_REPLACE_SOURCES), ClipperLib::clipperException);
        ASSERT_EQ(layer->children.size(), 2u);
        EXPECT_EQ(layer->children[0], square);
        EXPECT_EQ(layer->children[1], huge);
    }
}

// All three squares share the region from 8 to 10 on both axes, so a null result cannot come from
// an empty overlap. It comes from the number of leaves, and the error code says so.
TEST_F(ObjectBoolOpTest, TwoOperandOperationsRefuseThreeLeavesAndLeaveThePage) {
    CQZ_MivoObject* a = Add(RectanglePath(0, 0, 10, 10), u"A", red);
    CQZ_MivoObject* b = Add(RectanglePath(5, 5, 15, 15), u"B", red);
    CQZ_MivoObject* c = Add(RectanglePath(8, 8, 20, 20), u"C", red);
    using RUN = CQZ_MivoObject* (CQZ_MivoObjectUtilsBoolOp::*)(std::uint32_t);
    for (RUN run :
         {&CQZ_MivoObjectUtilsBoolOp::Intersection, &CQZ_MivoObjectUtilsBoolOp::Exclude,
          &CQZ_MivoObjectUtilsBoolOp::FrontMinusBack, &CQZ_MivoObjectUtilsBoolOp::BackMinusFront}) {
        CQZ_MivoObjectUtilsBoolOp op;
        op.AddObjects({a, b, c}, LEAVES_ALL);
        EXPECT_EQ((op.*run)(BOOL_OP_REPLACE_SOURCES), nullptr);
        EXPECT_EQ(op.errorCode, OBJECT_UTILS_WRONG_LEAF_COUNT);
        EXPECT_EQ(layer->children.size(), 3u);
    }
}

// The small square lies fully under the big one, so nothing of it remains. The operation then
// returns null and, although replacement was asked for, takes neither source off the layer.
TEST_F(ObjectBoolOpTest, AFrontCoveringTheBackLeavesNoPieceAndTheSourcesStay) {
    CQZ_MivoObject* back = Add(RectanglePath(10, 10, 20, 20), u"Small", red);
    CQZ_MivoObject* front = Add(RectanglePath(0, 0, 30, 30), u"Big", blue);
    CQZ_MivoObjectUtilsBoolOp op;
    op.AddObjects({back, front}, LEAVES_ALL);
    EXPECT_EQ(op.BackMinusFront(BOOL_OP_REPLACE_SOURCES), nullptr);
    EXPECT_EQ(layer->children.size(), 2u);
}

TEST_F(ObjectBoolOpTest, ACompoundOperandCutsByItsEvenOddAreaAndLendsItsLookUnchanged) {
    // The front: a ring and a bar across it in one shape, the overlaps holes
    // by the even-odd rule.
    CQZ_MivoObject* back = Add(RectanglePath(0, 0, 40, 40), u"Square", red);
    CQZ_MivoObject* front =
        Add(PolygonPath(30, 20, 25, 64), u"Ring", blue);
    front->outline.AddPath(PolygonPath(30, 20, 10, 32));
    front->outline.AddPath(RectanglePath(20, -10, 70, 15));
    front->ApplyIdentityPathTransform(TRANSFORM_NONE);
    // Measured only after both extra paths have joined the front's outline; taken earlier, the
    // wanted areas would describe the plain disc without its hole and bar.
    GEOS_ORACLE::Geometry backArea = geos.AreaOfShape(*back);
    GEOS_ORACLE::Geometry frontArea = geos.AreaOfShape(*front);
    struct {
        const char* label;
        CQZ_MivoObject* (CQZ_MivoObjectUtilsBoolOp::*run)(std::uint32_t);
        GEOS_ORACLE::Geometry wanted;
    } cases[] = {
        {"intersection", &CQZ_MivoObjectUtilsBoolOp::Intersection,
         geos.Intersection(backArea.get(), frontArea.get())},
        {"exclude", &CQZ_MivoObjectUtilsBoolOp::Exclude,
         geos.SymDifference(backArea.get(), frontArea.get())},
        {"back minus front", &CQZ_MivoObjectUtilsBoolOp::BackMinusFront,
         geos.Difference(backArea.get(), frontArea.get())},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        CQZ_MivoObjectUtilsBoolOp op;
        op.AddObjects({back, front}, LEAVES_ALL);
        // The flag makes the front lend its look to the intersection, which otherwise takes the
        // back's, as the first test shows. Leaving out the replace flag keeps both operands on the
        // layer for the next case and the result in the test's hands.
        std::unique_ptr<CQZ_MivoObject> result((op.*c.run)(BOOL_OP_FRONT_STYLE));
        ASSERT_NE(result, nullptr);
        GEOS_ORACLE::Geometry got = geos.Empty();
        std::vector<CQZ_MivoObject*> pieces =
            result->children.empty() ? std::vector<CQZ_MivoObject*>{result.get()}
                                     : result->children.ToVector();
        for (CQZ_MivoObject* piece : pieces) {
            // Each piece is measured by itself and then united with the others, so the even-odd
            // rule applies within a piece and never between two of them.
            GEOS_ORACLE::Geometry own = geos.AreaOfShape(*piece);
            got = geos.Union(got.get(), own.get());
        }
        GEOS_ORACLE::Geometry apart = geos.SymDifference(got.get(), c.wanted.get());
        const double area = geos.AreaOf(c.wanted.get());
        ASSERT_GT(area, 100.0);
        EXPECT_NEAR(geos.AreaOf(got.get()), area, area * 1e-3);
        EXPECT_LT(geos.AreaOf(apart.get()), area * 1e-3);
        // The front lends the intersection's pieces its look.
        if (c.run == &CQZ_MivoObjectUtilsBoolOp::Intersection) {
            EXPECT_TRUE(pieces.front()->FillColor().IsEqual(blue));
        }
    }
    // The operands are left as they were.
    EXPECT_EQ(front->outline.paths.size(), 3u);
    EXPECT_EQ(layer->children.size(), 2u);
}

// The group is the only operand added, yet there is something to weld, because LEAVES_ALL brings
// in the shapes inside it. A single shape in its place gives nothing, as the next test shows.
TEST_F(ObjectBoolOpTest, UnionWeldsTheShapesOfAGroupAndEqualsGeos) {
    auto* group = new CQZ_MivoObjectGroup;
    group->AddChild(NewShape({RectanglePath(0, 0, 20, 20)}));
    group->AddChild(NewShape({PolygonPath(20, 20, 12, 48)}));
    layer->AddChild(group);
    GEOS_ORACLE::Geometry wanted = AreaBelow(group);
    CQZ_MivoObjectUtilsBoolOp op;
    op.AddObject(group, LEAVES_ALL);
    CQZ_MivoObject* result = op.Union(BOOL_OP_REPLACE_SOURCES);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(layer->children.size(), 1u);
    EXPECT_EQ(layer->children.ToVector()[0], result);
    // Only the result's own outline is measured, not its children, so the check also requires the
    // weld to be one shape and not a folder of pieces.
    GEOS_ORACLE::Geometry got = geos.AreaOfShape(*result);
    const double area = geos.AreaOf(wanted.get());
    EXPECT_NEAR(geos.AreaOf(got.get()), area, area * 1e-4);
}

TEST_F(ObjectBoolOpTest, UnionOfOneShapeGivesNothing) {
    CQZ_MivoObject* only = Add(RectanglePath(0, 0, 10, 10), u"Only", red);
    CQZ_MivoObjectUtilsBoolOp op;
    op.AddObject(only, LEAVES_ALL);
    EXPECT_EQ(op.Union(BOOL_OP_REPLACE_SOURCES), nullptr);
    // Null with an OK code means there was nothing to do, unlike the refusal for a wrong number of
    // leaves, which also returns null but sets its own code. Callers have to read the code to tell
    // the two apart.
    EXPECT_EQ(op.errorCode, OBJECT_UTILS_OK);
    ASSERT_EQ(layer->children.size(), 1u);
    EXPECT_EQ(layer->children.ToVector()[0], only);
}

TEST_F(ObjectBoolOpTest, UnionOfOneShapeAskedForACopyGivesItsPlainOutlineUnplaced) {
    const std::uint32_t kFlags[] = {BOOL_OP_SINGLE_COPY,
                                    BOOL_OP_SINGLE_COPY | BOOL_OP_REPLACE_SOURCES};
    for (std::uint32_t flags : kFlags) {
        SCOPED_TRACE(flags);
        CQZ_MivoObject* only = Add(CirclePath(20, 20, 10), u"Only", red);
        CQZ_MivoObjectUtilsBoolOp op;
        op.AddObject(only, LEAVES_ALL);
        // The copy is never placed on the layer, not even when replacement is asked for as well,
        // so its parent stays null and the caller must free it.
        std::unique_ptr<CQZ_MivoObject> copy(op.Union(flags));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy.get(), only);
        EXPECT_EQ(copy->parent, nullptr);
        // The layer is not emptied between the two rounds, so in the second it also holds the
        // first round's circle. The newest shape is the last child, which is why back() is
        // compared and not a fixed index or count.
        EXPECT_EQ(layer->children.ToVector().back(), only);
        EXPECT_EQ(BoolOpNameOf(copy.get()), "");
        EXPECT_TRUE(copy->FillColor().IsDifferent(red));
        ASSERT_EQ(copy->outline.paths.size(), 1u);
        const BEZIER_PATH* got = copy->outline.paths[0];
        const BEZIER_PATH* want = only->outline.paths[0];
        // Equal node counts and coordinates show that the circle's curves are copied as they are
        // and not flattened into many short edges. The assertion also keeps the loop below within
        // both node lists.
        ASSERT_EQ(got->nodes.size(), want->nodes.size());
        for (size_t i = 0; i < want->nodes.size(); ++i) {
            EXPECT_DOUBLE_EQ(got->nodes[i]->x, want->nodes[i]->x);
            EXPECT_DOUBLE_EQ(got->nodes[i]->y, want->nodes[i]->y);
        }
    }
}

TEST_F(ObjectBoolOpTest, SubtractFromEachErasesCoveredLeavesAndCutsTheOthersAsGeosDoes) {
    CQZ_MivoObject* covered = Add(RectanglePath(10, 10, 20, 20), u"Covered", red);
    auto* pair = new CQZ_MivoObjectGroup;
    pair->name = CQZ_String(u"Pair");
    pair->AddChild(NewShape({RectanglePath(0, 40, 30, 60)}));
    pair->AddChild(NewShape({PolygonPath(60, 50, 15, 40)}));
    layer->AddChild(pair);
    CQZ_MivoObject* cutter = Add(RectanglePath(5, 5, 65, 50), u"Stroke", blue);
    // Raises the cutter above everything else on the layer, which makes it the front operand, the
    // one cut out of the others. It is also added to the operation first, so the order of adding
    // cannot be what selects it.
    cutter->paintOrder = 9999999;
    GEOS_ORACLE::Geometry cut = geos.AreaOfShape(*cutter);
    GEOS_ORACLE::Geometry pairArea = AreaBelow(pair);
    // The rectangle of the pair loses the part from x 5 to 30 and y 40 to 50, 250 of its 600, and
    // the polygon loses its lower left. Both keep something, so two remains are expected in the
    // folder.
    GEOS_ORACLE::Geometry wanted = geos.Difference(pairArea.get(), cut.get());

    CQZ_MivoObjectUtilsBoolOp op;
    op.AddObject(cutter, LEAVES_ALL);
    op.AddObject(covered, LEAVES_ALL);
    op.AddObject(pair, LEAVES_ALL);
    // With replacement the remains go straight onto the layer and the return value is null even on
    // success. The outcome has to be read from the layer's children.
    EXPECT_EQ(op.SubtractFromEach(BOOL_OP_REPLACE_SOURCES), nullptr);
    // The covered square is gone, the pair became a folder of two remains,
    // and the cutter itself is left to its caller.
    ASSERT_EQ(layer->children.size(), 2u);
    CQZ_MivoObject* folder = layer->children[0];
    EXPECT_EQ(BoolOpNameOf(folder), "Pair");
    EXPECT_EQ(folder->children.size(), 2u);
    EXPECT_EQ(layer->children[1], cutter);
    GEOS_ORACLE::Geometry got = AreaBelow(folder);
    const double area = geos.AreaOf(wanted.get());
    EXPECT_NEAR(geos.AreaOf(got.get()), area, area * 1e-4);

    // A cutter with nothing to cut is refused with the leaf count error, and the cutter is again
    // left alone.
    CQZ_MivoObjectUtilsBoolOp alone;
    alone.AddObject(cutter, LEAVES_ALL);
    EXPECT_EQ(alone.SubtractFromEach(BOOL_OP_REPLACE_SOURCES), nullptr);
    EXPECT_EQ(alone.errorCode, OBJECT_UTILS_WRONG_LEAF_COUNT);
}

// The eraser's cutter leaves what it does not reach as it was: the same
// object, its curves not flattened into a re-fitted copy.
TEST_F(ObjectBoolOpTest, SubtractFromEachLeavesUnreachedLeavesAlone) {
    CQZ_MivoObject* away = Add(PolygonPath(100, 100, 10, 6), u"Away", red);
    // Counted before the first cut. Together with the pointer comparison below it shows that the
    // shape was neither swapped for a copy nor rebuilt in place. Both rounds use the same objects,
    // so a change made by the first would also show in the second.
    const std::size_t nodes = away->outline.CountNodes();
    CQZ_MivoObject* cutter = Add(RectanglePath(0, 0, 20, 20), u"Stroke", blue);
    cutter->paintOrder = 9999999;
    for (std::uint32_t flags : {BOOL_OP_REPLACE_SOURCES | BOOL_OP_SIMPLIFY,
                                BOOL_OP_REPLACE_SOURCES | BOOL_OP_SIMPLIFY | BOOL_OP_OPEN_LINES}) {
        CQZ_MivoObjectUtilsBoolOp op;
        op.AddObject(cutter, LEAVES_ALL);
        op.AddObject(away, LEAVES_ALL);
        EXPECT_EQ(op.SubtractFromEach(flags), nullptr);
        ASSERT_EQ(layer->children.size(), 2u);
        EXPECT_EQ(layer->children[0], away);
        EXPECT_EQ(away->outline.CountNodes(), nodes);
    }
}

// The eraser converts outlines as every other boolean does: curves flattened
// finely enough that a circle cut in half keeps its half within a thousandth
// of the curve's own area (each cubic sampled at 32 points), and an outline
// beyond Clipper's integer range fails the operation instead of wrapping.
TEST_F(ObjectBoolOpTest, SubtractFromEachConvertsOutlinesAsTheOtherBooleansDo) {
    for (const std::uint32_t flags : {BOOL_OP_NONE, BOOL_OP_OPEN_LINES}) {
        SCOPED_TRACE(flags);
        layer->ReleaseChildren(true);
        CQZ_MivoObject* circle = Add(CirclePath(0, 0, 10), u"Circle", red);
        CQZ_MivoObject* cutter = Add(RectanglePath(0, -20, 20, 20), u"Cutter", blue);
        cutter->paintOrder = 9999999;
        ClipperLib::Paths sampled;
        // The reference is sampled here from the curve itself and not taken from the flattened
        // area the other tests use, so too coarse a flattening in the operation shows up as
        // missing area.
        CollectFlatClosed(*circle, sampled);
        GEOS_ORACLE::Geometry whole = geos.Area(sampled);
        GEOS_ORACLE::Geometry cut = geos.AreaOfShape(*cutter);
        GEOS_ORACLE::Geometry wanted = geos.Difference(whole.get(), cut.get());
        CQZ_MivoObjectUtilsBoolOp op;
        op.AddObject(cutter, LEAVES_ALL);
        op.AddObject(circle, LEAVES_ALL);
        std::unique_ptr<CQZ_MivoObject> result(op.SubtractFromEach(flags));
        ASSERT_NE(result, nullptr);
        if (flags == BOOL_OP_NONE) {
            // The cutter covers everything right of x = 0, leaving half a disc of radius 10: about
            // 157 square units, with 0.157 allowed either way. With the open line flag, half the
            // rim remains, about 31.4 units, with 0.031 allowed.
            const double area = geos.AreaOf(wanted.get());
            EXPECT_NEAR(geos.AreaOf(AreaBelow(result.get()).get()), area, area * 1e-3);
        } else {
            // Half the circle's rim, as an open line.
            GEOS_ORACLE::Geometry rim(GEOSBoundary_r(geos.handle, whole.get()),
                                      GEOS_DELETER{geos.handle});
            // Subtracting the cutter's area from the rim drops the arc inside it and adds no edge
            // along the cut, so the line result must not be closed along x = 0 either.
            GEOS_ORACLE::Geometry kept = geos.Difference(rim.get(), cut.get());
            const double length = geos.LengthOf(kept.get());
            EXPECT_NEAR(geos.LengthOf(LinesBelow(result.get()).get()), length, length * 1e-3);
        }
    }
    layer->ReleaseChildren(true);
    // The square is far from the cutter, but it must still fail and not pass for an unreached leaf
    // that is left alone. At this size neighbouring doubles are 16 apart, so adding 10 rounds up
    // to 16 and the sides stay distinct.
    CQZ_MivoObject* far = Add(RectanglePath(1e17, 1e17, 1e17 + 10, 1e17 + 10), u"Far", red);
    CQZ_MivoObject* cutter = Add(RectanglePath(0, 0, 20, 20), u"Cutter", blue);
    cutter->paintOrder = 9999999;
    CQZ_MivoObjectUtilsBoolOp op;
    op.AddObject(cutter, LEAVES_ALL);
    op.AddObject(far, LEAVES_ALL);
    // The delete matters only if nothing is thrown: a returned result would then be freed while
    // the check fails. When the call throws, the delete is never reached.
    EXPECT_THROW(delete op.SubtractFromEach(BOOL_OP_NONE), ClipperLib::clipperException);
}

}  // namespace
