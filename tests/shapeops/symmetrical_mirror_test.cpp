// The symmetrical mirror: what lies on the kept side of the axis stays, its
// mirror image takes the other side, and outlines cut by the axis close
// again; GEOS checks that every result equals its own reflection and keeps
// the kept half of the original.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/path/bezier_path.h"
#include "geometry/units.h"
#include "model/document/root.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/object_types.h"
#include "shapeops/symmetrical_mirror.h"
#include "tests/model/text/text_test_support.h"
#include "tests/shapeops/flattened_outline.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

// The mirror takes its axis in inches, while paths and bounds are in internal units, so the tests
// divide by this on the way in and multiply by it on the way back.
constexpr double kInch = INTERNAL_UNITS_PER_INCH;
constexpr double kAxis = 96.0;  // internal units: x = 1 inch, or y = 1 inch

// An asymmetric star: uneven points, off the axis, turned.
BEZIER_PATH* StarPath() {
    auto* path = new BEZIER_PATH;
    const int points = 7;
    for (int i = 0; i < 2 * points; ++i) {
        // The 14 corners lie pi/7 apart around (80, 110). Even ones are tips whose radius grows
        // from 60 to 168, odd ones are notches growing from 27 to 51. No two radii are alike, so a
        // wrong reflection cannot pass as a right one by chance.
        const double angle = 0.3 + i * M_PI / points;
        const double r = (i % 2 == 0) ? 60.0 + 9.0 * i : 25.0 + 2.0 * i;
        const double x = 80 + r * std::cos(angle), y = 110 + r * std::sin(angle);
        if (i == 0) {
            path->MoveTo(x, y);
        } else {
            path->LineTo(x, y);
        }
    }
    // The first point is repeated as a last node before closing, which makes 15 nodes for 14
    // corners; the test of locked objects counts on that number.
    path->LineTo(path->nodes.front()->x, path->nodes.front()->y);
    path->Close();
    return path;
}

// The axis point handed to the operation, in inches.
POINT_2D AxisPoint() {
    // Both coordinates carry the axis, so one point serves the vertical and the horizontal modes
    // alike.
    return POINT_2D{kAxis / kInch, kAxis / kInch};
}

// True when the axis is a vertical line, so that x is reflected and y stays. This relies on the
// two left-right modes having the lowest values; renumbering the modes would send tests to the
// wrong coordinate.
bool VerticalMode(int mode) {
    return mode <= MIRROR_RIGHT_TO_LEFT;
}

// The kept half-plane within a large box, as a GEOS polygon.
GEOS_ORACLE::Geometry KeptHalf(GEOS_ORACLE& geos, int mode) {
    const double far = 10000;
    double x0 = -far, y0 = -far, x1 = far, y1 = far;
    // One edge of the box moves to the axis and the other three stay far out. Left to right keeps
    // x from -10000 to 96. The y axis points down, so keeping the top means pulling in y1, not y0.
    switch (mode) {
    case MIRROR_LEFT_TO_RIGHT: x1 = kAxis; break;
    case MIRROR_RIGHT_TO_LEFT: x0 = kAxis; break;
    case MIRROR_TOP_TO_BOTTOM: y1 = kAxis; break;
    default: y0 = kAxis; break;
    }
    BEZIER_PATH* box = RectanglePath(x0, y0, x1, y1);
    CQZ_MivoObjectShape* shape = NewShape({box});
    GEOS_ORACLE::Geometry area = FlatArea(geos, *shape);
    // The area is used after its shape is gone, here and in the symmetry check, so FlatArea has to
    // return a geometry that does not refer back to the shape.
    delete shape;
    return area;
}

// A detached copy of the object's closed paths reflected about the axis.
CQZ_MivoObjectShape* ReflectedCopy(CQZ_MivoObject& object, int mode) {
    std::vector<BEZIER_PATH*> paths;
    // Walks the object itself and all its descendants, so the same helper serves a single shape, a
    // group and a folder.
    std::vector<CQZ_MivoObject*> stack{&object};
    while (!stack.empty()) {
        CQZ_MivoObject* at = stack.back();
        stack.pop_back();
        for (CQZ_MivoObject* child : at->children) stack.push_back(child);
        for (BEZIER_PATH* path : at->outline.paths) {
            // Works on clones, because the caller still needs the mirrored result as it is.
            BEZIER_PATH* copy = path->Clone(CLONE_RESET_STORED);
            for (PATH_NODE* node : copy->nodes) {
                if (VerticalMode(mode)) {
                    // The stored coordinate is set along with the current one so that the two
                    // agree. With the axis at 96, x = 10 goes to 192 - 10 = 182, and a point on
                    // the axis stays put.
                    node->x = node->storedX = 2 * kAxis - node->x;
                } else {
                    node->y = node->storedY = 2 * kAxis - node->y;
                }
            }
            paths.push_back(copy);
        }
    }
    return NewShape(paths);
}

// Holds a document with one layer. A test puts an object in the layer, mirrors it and reads the
// result back from the layer rather than from its own pointer, since the operation may keep the
// object, wrap it, replace it or remove it.
class SymmetricalMirrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        layer = new CQZ_MivoObjectGroupFolder;
        root.AddChild(layer);
    }
    void ClearLayer() {
        while (!layer->children.empty()) {
            // Detaching comes before deleting so that the layer does not list a dead child. It is
            // also what shortens the list and ends the loop.
            CQZ_MivoObject* child = layer->children.front();
            child->RemoveFromParent();
            delete child;
        }
    }
    std::uint32_t Mirror(CQZ_MivoObject* object, int mode, bool centerLine) {
        // A new operation for each call, so no object added earlier is mirrored again. The value
        // returned is 1 for a circle cut by the axis and 0 for a square lying wholly on one side
        // or for a locked object.
        CQZ_MivoObjectUtilsSymmetricalMirror mirror;
        mirror.AddObject(object, LEAVES_ALL);
        MIRROR_SETTINGS settings;
        settings.mirrorMode = mode;
        settings.addCenterLine = centerLine;
        const POINT_2D axis = AxisPoint();
        return mirror.Run(axis, axis, settings);
    }
    // Takes the "center" line out of the layer's result (a group or a
    // folder) and checks it lies along the axis; false when there is none.
    bool TakeCenterLine(int mode) {
        for (CQZ_MivoObject* top : layer->children) {
            // The line is looked for one level below the layer's children, because it is added
            // beside the mirrored object inside the wrapping group or folder.
            for (CQZ_MivoObject* child : top->children) {
                if (child->name.ToUtf8String() != "center") continue;
                const BOX_2D& box = child->GetBounds();
                if (VerticalMode(mode)) {
                    EXPECT_NEAR(box.x0, kAxis, 1e-9);
                    EXPECT_NEAR(box.x1, kAxis, 1e-9);
                } else {
                    EXPECT_NEAR(box.y0, kAxis, 1e-9);
                    EXPECT_NEAR(box.y1, kAxis, 1e-9);
                }
                // The bounds are a reference obtained from the child, so they are read before it
                // is deleted. Returning at once matters too: the removal changes the list this
                // loop is walking.
                child->RemoveFromParent();
                delete child;
                return true;
            }
        }
        return false;
    }
    // The result is its own mirror image and keeps the original's kept half.
    void ExpectSymmetricKeepingHalf(int mode, const GEOSGeometry* original) {
        // A failed assertion leaves this helper but not the test that called it. The check also
        // guards the access to the first child below.
        ASSERT_EQ(layer->children.size(), 1u);
        CQZ_MivoObject* result = layer->children[0];
        std::vector<CQZ_MivoObject*> stack{result};
        while (!stack.empty()) {
            CQZ_MivoObject* at = stack.back();
            stack.pop_back();
            for (CQZ_MivoObject* child : at->children) stack.push_back(child);
            // Covers outlines at any depth, so a center line has to be taken out beforehand or it
            // would be examined and measured as part of the result.
            for (const BEZIER_PATH* path : at->outline.paths) EXPECT_TRUE(path->closed);
        }
        GEOS_ORACLE::Geometry area = FlatArea(geos, *result);
        CQZ_MivoObjectShape* reflected = ReflectedCopy(*result, mode);
        GEOS_ORACLE::Geometry image = FlatArea(geos, *reflected);
        delete reflected;
        const double total = geos.AreaOf(area.get());
        EXPECT_GT(total, 0.0);
        // The symmetric difference is the area covered by just one of the two, which is zero for a
        // perfect mirror image. The limit scales with the result: a total of 20000 allows less
        // than 0.02.
        GEOS_ORACLE::Geometry asymmetry = geos.SymDifference(area.get(), image.get());
        EXPECT_LT(geos.AreaOf(asymmetry.get()), 1e-6 * total);
        GEOS_ORACLE::Geometry half = KeptHalf(geos, mode);
        GEOS_ORACLE::Geometry keptNow = geos.Intersection(area.get(), half.get());
        // Symmetry alone would also hold if the wrong side had been kept. Clipping the old and the
        // new area to the kept half and comparing them rules that out. The original area must be
        // taken before mirroring, which changes the object in place.
        GEOS_ORACLE::Geometry keptBefore = geos.Intersection(original, half.get());
        GEOS_ORACLE::Geometry changed = geos.SymDifference(keptNow.get(), keptBefore.get());
        EXPECT_LT(geos.AreaOf(changed.get()), 1e-6 * total);
    }

    CQZ_MivoObjectRoot root;
    CQZ_MivoObjectGroupFolder* layer = nullptr;
    GEOS_ORACLE geos;
};

TEST_F(SymmetricalMirrorTest, ACircleCentredOnTheAxisComesBackAsOneClosedOutline) {
    // The circle spans x from 56 to 136 around the axis at 96 and is its own reflection, so the
    // result must match the original. The cut leaves an open half, and the single path expected
    // below shows that it was joined with its image instead of staying a separate outline.
    CQZ_MivoObjectShape* circle = NewShape({CirclePath(kAxis, 50, 40)});
    circle->name = CQZ_String::FromUtf8("circle");
    layer->AddChild(circle);
    GEOS_ORACLE::Geometry before = FlatArea(geos, *circle);
    EXPECT_EQ(Mirror(circle, MIRROR_LEFT_TO_RIGHT, false), 1u);
    ASSERT_EQ(layer->children.size(), 1u);
    EXPECT_EQ(layer->children[0], circle);  // the object keeps its identity
    ASSERT_EQ(circle->outline.paths.size(), 1u);
    EXPECT_TRUE(circle->outline.paths[0]->closed);
    GEOS_ORACLE::Geometry after = FlatArea(geos, *circle);
    GEOS_ORACLE::Geometry difference = geos.SymDifference(before.get(), after.get());
    EXPECT_LT(geos.AreaOf(difference.get()), 1e-6 * geos.AreaOf(before.get()));
}

TEST_F(SymmetricalMirrorTest, EveryModeMakesAnAsymmetricStarEqualToItsReflection) {
    for (int mode = MIRROR_LEFT_TO_RIGHT; mode <= MIRROR_BOTTOM_TO_TOP; ++mode) {
        for (bool centerLine : {false, true}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + (centerLine ? " with" : " without") +
                         " center line");
            // The previous round changed or wrapped its star, so each round starts with an empty
            // layer and a new one.
            ClearLayer();
            CQZ_MivoObjectShape* star = NewShape({StarPath()});
            star->name = CQZ_String::FromUtf8("star");
            layer->AddChild(star);
            GEOS_ORACLE::Geometry before = FlatArea(geos, *star);
            EXPECT_GE(Mirror(star, mode, centerLine), 1u);
            ASSERT_EQ(layer->children.size(), 1u);
            if (centerLine) {
                // With a center line the star is put in a group that takes over its name, next to
                // the line. Without one, the star stays directly in the layer as the same object.
                CQZ_MivoObject* group = layer->children[0];
                EXPECT_EQ(group->type, OBJECT_TYPE_GROUP);
                EXPECT_EQ(group->name.ToUtf8String(), "star");
                // Must come before the count of children and the area check, both of which expect
                // the star alone.
                ASSERT_TRUE(TakeCenterLine(mode));
                ASSERT_EQ(group->children.size(), 1u);
                EXPECT_EQ(group->children[0]->name.ToUtf8String(), "star");
            } else {
                EXPECT_EQ(layer->children[0], star);
            }
            ExpectSymmetricKeepingHalf(mode, before.get());
        }
    }
}

TEST_F(SymmetricalMirrorTest, AShapeOnOneSideIsCopiedAcrossOrRemoved) {
    // Left of the axis: mode 0 keeps it and adds its image at the same
    // distance on the right; mode 1 keeps nothing and the object goes.
    CQZ_MivoObjectShape* square = NewShape({RectanglePath(10, 10, 40, 30)});
    layer->AddChild(square);
    // Nothing is cut, hence 0. The square at x 10 to 40 gains a second path at 152 to 182.
    EXPECT_EQ(Mirror(square, MIRROR_LEFT_TO_RIGHT, false), 0u);
    ASSERT_EQ(layer->children.size(), 1u);
    ASSERT_EQ(square->outline.paths.size(), 2u);
    const BOX_2D& box = square->GetBounds();
    EXPECT_NEAR(box.x0, 10, 1e-9);
    EXPECT_NEAR(box.x1, 2 * kAxis - 10, 1e-9);
    // Two separate rectangles of 30 by 20 make 1200; an image laid over the original would give
    // less.
    EXPECT_NEAR(geos.AreaOf(FlatArea(geos, *square).get()), 2 * 30 * 20, 1e-6);

    // Already symmetric: mirroring the other way gives the same pair back.
    EXPECT_EQ(Mirror(square, MIRROR_RIGHT_TO_LEFT, false), 0u);
    ASSERT_EQ(square->outline.paths.size(), 2u);
    EXPECT_NEAR(square->GetBounds().x0, 10, 1e-9);
    EXPECT_NEAR(square->GetBounds().x1, 2 * kAxis - 10, 1e-9);

    ClearLayer();
    CQZ_MivoObjectShape* left = NewShape({RectanglePath(10, 10, 40, 30)});
    layer->AddChild(left);
    Mirror(left, MIRROR_RIGHT_TO_LEFT, false);
    // The layer is asked, not the pointer, because the object may no longer exist at this point.
    EXPECT_TRUE(layer->children.empty());
}

TEST_F(SymmetricalMirrorTest, LockedObjectsStayAndGroupsWithACutMemberBecomeFolders) {
    CQZ_MivoObjectShape* locked = NewShape({StarPath()});
    locked->locked = true;
    layer->AddChild(locked);
    EXPECT_EQ(Mirror(locked, MIRROR_LEFT_TO_RIGHT, false), 0u);
    EXPECT_EQ(locked->outline.paths.size(), 1u);
    // The 14 corners and the repeated first point, exactly as built.
    EXPECT_EQ(locked->outline.paths[0]->nodes.size(), 15u);

    ClearLayer();
    auto* group = new CQZ_MivoObjectGroup;
    group->name = CQZ_String::FromUtf8("pair");
    // The star crosses the axis and is cut. The rectangle at x 10 to 30 does not reach it and
    // gains an image at 162 to 182. One cut member is enough to turn the whole group into a
    // folder, which keeps the name and both members.
    group->AddChild(NewShape({StarPath()}));
    group->AddChild(NewShape({RectanglePath(10, 300, 30, 320)}));
    layer->AddChild(group);
    EXPECT_GE(Mirror(group, MIRROR_LEFT_TO_RIGHT, false), 1u);
    ASSERT_EQ(layer->children.size(), 1u);
    EXPECT_EQ(layer->children[0]->type, OBJECT_TYPE_FOLDER);
    EXPECT_EQ(layer->children[0]->name.ToUtf8String(), "pair");
    EXPECT_EQ(layer->children[0]->children.size(), 2u);
}

class SymmetricalMirrorTextTest : public text_tests::TextTest {};

TEST_F(SymmetricalMirrorTextTest, ATextBecomesGlyphOutlinesEqualToTheirReflection) {
    for (int mode = MIRROR_LEFT_TO_RIGHT; mode <= MIRROR_BOTTOM_TO_TOP; ++mode) {
        for (bool centerLine : {false, true}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + (centerLine ? " with" : " without") +
                         " center line");
            // Each round has a document of its own, since the text does not survive as the object
            // in the layer.
            CQZ_MivoObjectRoot root;
            auto* layer = new CQZ_MivoObjectGroupFolder;
            root.AddChild(layer);
            auto* text = new CQZ_MivoObjectGroupText;
            ASSERT_TRUE(layer->AddChild(text));
            Type(*text, u"Rk7");
            // The axis through the middle of the text.
            const BOX_2D box = text->GetBounds();
            // The middle of the bounds in both directions, converted to inches, so that the axis
            // runs through the text in all four modes. The bounds were copied, not referenced,
            // because mirroring replaces the text.
            const POINT_2D axis{(box.x0 + box.x1) / 2 / kInch, (box.y0 + box.y1) / 2 / kInch};
            CQZ_MivoObjectUtilsSymmetricalMirror mirror;
            mirror.AddObject(text, LEAVES_ALL);
            MIRROR_SETTINGS settings;
            settings.mirrorMode = mode;
            settings.addCenterLine = centerLine;
            EXPECT_GE(mirror.Run(axis, axis, settings), 1u);
            ASSERT_EQ(layer->children.size(), 1u);
            CQZ_MivoObject* folder = layer->children[0];
            ASSERT_NE(folder, text);
            EXPECT_EQ(folder->type, OBJECT_TYPE_FOLDER);
            int lines = 0;
            // Loops over a copy of the child list, so that removing a child does not disturb the
            // iteration.
            for (CQZ_MivoObject* child : folder->children.ToVector()) {
                if (child->name.ToUtf8String() != "center") continue;
                ++lines;
                child->RemoveFromParent();
                delete child;
            }
            EXPECT_EQ(lines, centerLine ? 1 : 0);
            GEOS_ORACLE geos;
            // The same axis back in internal units. ReflectedCopy is of no use here because it is
            // tied to the fixed axis of the shape tests.
            const double c = VerticalMode(mode) ? axis.x * kInch : axis.y * kInch;
            GEOS_ORACLE::Geometry area = FlatArea(geos, *folder);
            std::vector<BEZIER_PATH*> images;
            // The glyph outlines are direct children of the folder, so one level is enough.
            for (CQZ_MivoObject* glyph : folder->children) {
                for (BEZIER_PATH* path : glyph->outline.paths) {
                    BEZIER_PATH* copy = path->Clone(CLONE_RESET_STORED);
                    for (PATH_NODE* node : copy->nodes) {
                        if (VerticalMode(mode)) {
                            node->x = 2 * c - node->x;
                        } else {
                            node->y = 2 * c - node->y;
                        }
                    }
                    images.push_back(copy);
                }
            }
            CQZ_MivoObjectShape* reflected = NewShape(images);
            GEOS_ORACLE::Geometry image = FlatArea(geos, *reflected);
            delete reflected;
            const double total = geos.AreaOf(area.get());
            EXPECT_GT(total, 0.0);
            GEOS_ORACLE::Geometry asymmetry = geos.SymDifference(area.get(), image.get());
            EXPECT_LT(geos.AreaOf(asymmetry.get()), 1e-6 * total);
        }
    }
}

}  // namespace
