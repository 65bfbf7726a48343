// The nesting run end to end on design objects: rectangles, L shapes,
// stars and glyph outlines packed into 12 x 12 and 12 x 24 inch bins. After
// the placements are applied no two objects overlap and all lie in the bin
// (GEOS), each object's hull equals its placed part polygon, runs repeat,
// an unplaceable part stays where it was, and the settings' edge cases
// (angles, hull kinds, when the hull cache is rebuilt) hold. Cancel from the
// please-wait window during the NFP stage leaves the page as it was.
#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "geometry/path/path_list.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/text/group_text.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "shapeops/nesting/convex_minkowski.h"
#include "shapeops/nesting/nest_operation.h"
#include "shapeops/nesting/nest_outline.h"
#include "shapeops/nesting/nest_run.h"
#include "shapeops/object_hull.h"
#include "tests/model/text/text_test_support.h"
#include "tests/shapeops/nesting/geos_reference.h"
#include "ui/progress/progress_hud.h"

namespace {

using geos_reference::Geos;
// Bin sizes and spacing are set in inches while outlines are measured in path units, 96 to the
// inch: a 12 inch bin is 1152 units wide and a spacing of 0.1 is 9.6 units.
constexpr double kInch = 96.0;

// The ring must hold at least one point, since the first is read unchecked. It must not repeat
// that point at its end, because Close() draws the last edge.
std::unique_ptr<CQZ_MivoObject> NestTestShape(const std::vector<POINT_2D>& ring) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    auto* path = new BEZIER_PATH;
    path->MoveTo(ring[0].x, ring[0].y);
    for (std::size_t i = 1; i < ring.size(); ++i) path->LineTo(ring[i].x, ring[i].y);
    path->Close();
    shape->outline.AddPath(path);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

std::vector<POINT_2D> NestTestRectangle(double x, double y, double w, double h) {
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

// Arms are 30% of the size thick. Size 90 gives t = 27, so a 63 by 63 notch is left open and (x +
// t, y + t) is the one inward corner, the one that makes the outline concave.
std::vector<POINT_2D> NestTestL(double x, double y, double size) {
    const double t = size * 0.3;
    return {{x, y},         {x + size, y},     {x + size, y + t},
            {x + t, y + t}, {x + t, y + size}, {x, y + size}};
}

std::vector<POINT_2D> NestTestStar(std::mt19937& random, double cx, double cy) {
    std::uniform_real_distribution<double> outer(40, 110), share(0.35, 0.6);
    // The two draws stand in separate declarators, so the radius is drawn before the share and a
    // seed gives the same star again.
    const double r = outer(random), inner = r * share(random);
    std::vector<POINT_2D> ring;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between tip and notch: with r = 100 and a share of
        // 0.5, i = 0 lies 100 from the centre and i = 1 only 50.
        const double a = std::numbers::pi * i / 5, d = i % 2 == 0 ? r : inner;
        ring.push_back({cx + d * std::cos(a), cy + d * std::sin(a)});
    }
    return ring;
}

// The outer rings of an object's outline (holes filled, as the parts are
// nested), in path units.
std::vector<std::vector<POINT_2D>> OuterRings(CQZ_MivoObject* object) {
    ClipperLib::Paths closed, open, simple;
    ObjectToNestPaths(object, closed, open);
    // Non-zero filling unites overlapping contours and fills a lone contour whichever way it runs.
    // The result has outer rings of positive orientation and holes of negative, which the loop
    // below relies on.
    ClipperLib::SimplifyPolygons(closed, simple, ClipperLib::pftNonZero);
    std::vector<std::vector<POINT_2D>> rings;
    for (const ClipperLib::Path& path : simple) {
        // Holes are dropped, so the counter of an "A" counts as solid and a part lying inside it
        // would be found as an overlap.
        if (!ClipperLib::Orientation(path) || path.size() < 3) continue;
        std::vector<POINT_2D> ring;
        for (const ClipperLib::IntPoint& p : path) {
            // Clipper works in scaled integers; dividing by the scale brings the ring back to the
            // path units of the bin polygon.
            ring.push_back({p.X / kNestClipperScale, p.Y / kNestClipperScale});
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

// Equality compares the doubles exactly, so a repeated run has to reach the very same numbers, not
// merely close ones.
struct PLACED {
    double x, y;
    std::int32_t rotation;
    bool operator==(const PLACED&) const = default;
};

// Keyed by the source object rather than by the part's shape, so two runs can be compared object
// by object.
std::map<CQZ_MivoObject*, PLACED> PlacementsOf(CQZ_MivoObjectUtilsNest& nest) {
    std::map<CQZ_MivoObject*, PLACED> out;
    for (const auto& [shape, entry] : nest.partEntries) {
        out[entry.source] = PLACED{entry.x, entry.y, entry.rotation};
    }
    return out;
}

class NestOperationTest : public text_tests::TextTest {
protected:
    // Objects scattered over the page away from the bin, every area
    // different.
    void MakeObjects(const std::string& kind) {
        // The generator is seeded afresh on each call and only the stars draw from it, so "stars"
        // and "mixed" get the same ten stars.
        std::mt19937 random(7);
        const auto place = [&](int i) {
            // Six columns, 130 apart, with rows 140 apart: i = 13 gives column 1, row 2, hence
            // (1630, 580). The grid starts at x = 1500, right of the bin's edge at 1152.
            return POINT_2D{1500.0 + 130 * (i % 6), 300.0 + 140 * (i / 6)};
        };
        if (kind == "rectangles" || kind == "mixed") {
            for (int i = 0; i < 12; ++i) {
                const POINT_2D at = place(i);
                // Sizes run from 60 by 220 to 203 by 99. The area is 13200 + 2200i - 143i², and
                // two indices could share one only if they added up to 2200 / 143, about 15.4,
                // which whole numbers cannot.
                objects.push_back(
                    NestTestShape(NestTestRectangle(at.x, at.y, 60 + 13 * i, 220 - 11 * i)));
            }
        }
        if (kind == "L shapes" || kind == "mixed") {
            for (int i = 0; i < 10; ++i) {
                const POINT_2D at = place(i + 12);
                // Sizes run from 90 to 243. The area is 0.51 times the size squared, so it grows
                // with each step and none repeats.
                objects.push_back(NestTestShape(NestTestL(at.x, at.y, 90 + 17 * i)));
            }
        }
        if (kind == "stars" || kind == "mixed") {
            for (int i = 0; i < 10; ++i) {
                const POINT_2D at = place(i + 24);
                objects.push_back(NestTestShape(NestTestStar(random, at.x, at.y)));
            }
        }
        if (kind == "glyphs" || kind == "mixed") {
            const std::u16string letters = u"AgW&%QkM";
            for (std::size_t i = 0; i < letters.size(); ++i) {
                auto text = std::make_unique<CQZ_MivoObjectGroupText>();
                Type(*text, letters.substr(i, 1));
                // Sizes differ so that no two areas are equal.
                text->Scale(1.0 + 0.15 * i, 1.0 + 0.15 * i, TRANSFORM_COMMIT);
                text->Translate(12.0 + i, 2.0, TRANSFORM_COMMIT);
                objects.push_back(std::move(text));
            }
        }
        // Registers the whole list, not just the objects made by this call. The list should
        // therefore be empty beforehand, and an object pushed afterwards needs its own AddObject.
        for (const auto& object : objects) nest.AddObject(object.get());
    }

    // Only the height varies between tests. Four rotations mean quarter turns, and the fields not
    // set here, such as fitThreshold and ungroup, keep their defaults unless a test changes them.
    NEST_SETTINGS Settings(double binHeight) {
        NEST_SETTINGS s;
        s.binWidth = 12;
        s.binHeight = binHeight;
        s.spacing = 0.1;
        s.rotations = 4;
        return s;
    }

    // Prepares the parts only when the nest asks for it, so a second call with the same settings
    // can work from the cached hulls. The answer 1 means the run finished; a cancelled one answers
    // 0. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void RunOnWorker(const NEST_SETTINGS& s) {
        if (nest.NeedsPrepare(s)) nest.PrepareParts(s);
        ASSERT_EQ(RunNestOnWorker(nest, s, nullptr), 1);
    }

    // Declared before the nest, which was given plain pointers to these objects: members are
    // destroyed in reverse order, so the nest goes first.
    std::vector<std::unique_ptr<CQZ_MivoObject>> objects;
    CQZ_MivoObjectUtilsNest nest;
};

TEST_F(NestOperationTest, PlacedObjectsDoNotOverlapAndStayInTheBin) {
    Geos geos;
    for (const char* kind : {"rectangles", "L shapes", "stars", "glyphs", "mixed"}) {
        for (double binHeight : {12.0, 24.0}) {
            SCOPED_TRACE(std::string(kind) + " in 12 x " + std::to_string(int(binHeight)));
            objects.clear();
            nest.Reset();
            // The settings may equal those of the previous round, so the flag is cleared by hand
            // to have the new objects prepared.
            nest.prepared = false;
            MakeObjects(kind);
            const NEST_SETTINGS s = Settings(binHeight);
            RunOnWorker(s);
            EXPECT_TRUE(nest.unplaced.empty()) << nest.unplaced.size() << " not placed";
            const auto first = PlacementsOf(nest);
            // Runs again before anything is applied, so both runs start from the same unmoved
            // objects and must agree exactly.
            RunOnWorker(s);
            EXPECT_EQ(PlacementsOf(nest), first) << "a second run differs";
            std::set<std::int32_t> angles;
            for (const auto& [source, placed] : first) angles.insert(placed.rotation);
            for (const std::int32_t angle : angles) {
                EXPECT_TRUE(angle == 0 || angle == 90 || angle == 180 || angle == 270) << angle;
            }

            // The placed part polygons, before the objects move.
            std::map<CQZ_MivoObject*, std::vector<POINT_2D>> placedRings;
            for (const auto& [shape, entry] : nest.partEntries) {
                std::vector<POINT_2D> ring;
                for (const NEST_POINT_REF& p : nest.shapeToPolygon.at(shape)->Points()) {
                    // Only the offset is added. This ring is compared further down with a polygon
                    // built from the moved and turned object, so the part's points must already
                    // carry the rotation.
                    ring.push_back({p->x + entry.x, p->y + entry.y});
                }
                placedRings[entry.source] = ring;
            }
            nest.ApplyPlacements();

            Geos::Geometry bin =
                geos.Polygon(NestTestRectangle(0, 0, 12 * kInch, binHeight * kInch));
            // One object can give several outer rings, as "%" does, so each ring keeps its
            // object's index and rings of the same object are not tested against each other.
            std::vector<std::pair<std::size_t, Geos::Geometry>> rings;
            for (std::size_t i = 0; i < objects.size(); ++i) {
                for (const auto& ring : OuterRings(objects[i].get())) {
                    rings.emplace_back(i, geos.Polygon(ring));
                    // The bound allows for floating-point residue along shared edges. A failed
                    // GEOS operation returns -1, which is below it, and shows instead through the
                    // error handler's ADD_FAILURE.
                    EXPECT_LT(geos.DifferenceArea(rings.back().second.get(), bin.get()), 1e-6)
                        << "object " << i << " leaves the bin";
                }
            }
            for (std::size_t a = 0; a < rings.size(); ++a) {
                for (std::size_t b = a + 1; b < rings.size(); ++b) {
                    if (rings[a].first == rings[b].first) continue;
                    EXPECT_LT(geos.IntersectionArea(rings[a].second.get(), rings[b].second.get()),
                              1e-6)
                        << "objects " << rings[a].first << " and " << rings[b].first;
                }
            }
            // Each moved object's part polygon, built afresh, is the placed
            // one within the hull's whole-unit rounding.
            for (const auto& object : objects) {
                CQZ_MivoObjectUtilsHull hull;
                hull.AddObject(object.get(), LEAVES_ALL);
                std::unique_ptr<CQZ_MivoObjectShape> shape(hull.ConvexHull());
                ASSERT_NE(shape, nullptr);
                NEST_POLYGON again;
                // Each part is grown by half the spacing, 0.05 inch or 4.8 units, so that two
                // neighbours together keep the whole of it.
                ASSERT_TRUE(again.SetFromObject(shape.get(), s.spacing * 0.5));
                std::vector<POINT_2D> ring;
                for (const NEST_POINT_REF& p : again.Points()) ring.push_back({p->x, p->y});
                // For a missing object, operator[] below would insert an empty ring, and Ring()
                // takes its index modulo the number of points.
                ASSERT_TRUE(placedRings.count(object.get()));
                // The Hausdorff distance ignores where a ring starts and which way it runs, so the
                // two polygons need not list their points alike. Both temporaries live until the
                // whole expression is done.
                EXPECT_LT(geos.HausdorffDistance(geos.Polygon(ring).get(),
                                                 geos.Polygon(placedRings[object.get()]).get()),
                          4.0);
            }
        }
    }
}

// Every closed path below and including the object, curves flattened
// finely, in path units.
void CollectFlatRings(CQZ_MivoObject* object, std::vector<std::vector<POINT_2D>>& out) {
    // Children are visited first and the object's own paths follow, so a group contributes its
    // descendants' outlines even when it has no path list itself.
    for (CQZ_MivoObject* child : object->children) CollectFlatRings(child, out);
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    if (list == nullptr) return;
    for (const BEZIER_PATH* path : list->paths) {
        if (path == nullptr || !path->closed) continue;
        std::vector<POINT_2D> points;
        path->FlattenInto(points, 0.2, 1.0, false);
        // A flattened path may end on its first point. The repeat is removed because Geos::Polygon
        // closes the ring itself and would otherwise get an edge of no length.
        if (points.size() > 1 && points.front().x == points.back().x &&
            points.front().y == points.back().y) {
            points.pop_back();
        }
        if (points.size() >= 3) out.push_back(std::move(points));
    }
}

// The spacing holds between the placed objects' own outlines, whatever the
// hull: a hull is built from outline points truncated to whole units and
// sampled along curves, and must not let a neighbour closer than asked.
TEST_F(NestOperationTest, PlacedOutlinesKeepTheAskedSpacingWithEitherHull) {
    Geos geos;
    for (const char* kind : {"rectangles", "L shapes", "stars", "glyphs"}) {
        // 10 lies below the threshold at which concave hulls begin and 100 well above it, so the
        // two rounds cover both kinds of hull.
        for (const int fitThreshold : {10, 100}) {
            SCOPED_TRACE(std::string(kind) + ", fit threshold " + std::to_string(fitThreshold));
            objects.clear();
            nest.Reset();
            nest.prepared = false;
            MakeObjects(kind);
            NEST_SETTINGS s = Settings(24);
            s.fitThreshold = fitThreshold;
            RunOnWorker(s);
            EXPECT_TRUE(nest.unplaced.empty()) << nest.unplaced.size() << " not placed";
            nest.ApplyPlacements();

            std::vector<std::vector<Geos::Geometry>> outlines(objects.size());
            for (std::size_t i = 0; i < objects.size(); ++i) {
                std::vector<std::vector<POINT_2D>> rings;
                CollectFlatRings(objects[i].get(), rings);
                // Each ring becomes a solid polygon of its own, inner contours included, so a
                // neighbour overlapping or lying inside an outline gives a distance of 0.
                for (const auto& ring : rings) outlines[i].push_back(geos.Polygon(ring));
            }
            double nearest = INFINITY;
            for (std::size_t a = 0; a < objects.size(); ++a) {
                for (std::size_t b = a + 1; b < objects.size(); ++b) {
                    for (const auto& ringA : outlines[a]) {
                        for (const auto& ringB : outlines[b]) {
                            nearest = std::min(nearest, geos.Distance(ringA.get(), ringB.get()));
                        }
                    }
                }
            }
            // No tolerance is granted: at a spacing of 0.1 the nearest two outlines must be at
            // least 9.6 units apart.
            EXPECT_GE(nearest, s.spacing * kInch);
        }
    }
}

TEST_F(NestOperationTest, AnUnplaceablePartKeepsItsPlaceAndIsReported) {
    MakeObjects("rectangles");
    // 15 by 2 inches fits a 12 by 12 bin neither upright nor turned by 90 degrees. In the 12 by 24
    // bin it would fit when turned, so the height chosen below matters.
    objects.push_back(NestTestShape(NestTestRectangle(2000, 2000, 15 * kInch, 2 * kInch)));
    CQZ_MivoObject* tooWide = objects.back().get();
    nest.AddObject(tooWide);
    const BOX_2D before = tooWide->GetBounds();
    RunOnWorker(Settings(12));
    ASSERT_EQ(nest.unplaced.size(), 1u);
    // The unplaced list names part shapes, not page objects; the entry leads back to the source.
    const NEST_PART_ENTRY* entry = nest.FindPartEntry(nest.unplaced[0]);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->source, tooWide);
    nest.ApplyPlacements();
    const BOX_2D after = tooWide->GetBounds();
    // Compared exactly, since a part that was not placed must not be shifted even by rounding.
    EXPECT_EQ(after.x0, before.x0);
    EXPECT_EQ(after.y0, before.y0);
    EXPECT_EQ(after.x1, before.x1);
    EXPECT_EQ(after.y1, before.y1);
    // The others moved into the bin.
    EXPECT_LT(objects[0]->GetBounds().x1, 12 * kInch);
}

TEST_F(NestOperationTest, MaxRotationsGiveTheirAngles) {
    MakeObjects("stars");
    struct CASE {
        int rotations;
        std::set<double> allowed;
    };
    // Angles are cut to whole degrees: with 7 rotations the step is 360 / 7 = 51.43, and the
    // second multiple, 102.86, gives 102 rather than 103. Both 0 and 1 leave the parts unturned.
    const CASE cases[] = {
        {0, {0}}, {1, {0}}, {3, {0, 120, 240}}, {7, {0, 51, 102, 154, 205, 257, 308}}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.rotations);
        NEST_SETTINGS s = Settings(24);
        s.rotations = c.rotations;
        RunOnWorker(s);
        ASSERT_EQ(nest.order.rotations.size(), 10u);
        std::set<double> seen(nest.order.rotations.begin(), nest.order.rotations.end());
        for (double angle : seen) EXPECT_TRUE(c.allowed.count(angle)) << angle;
        // Where turning is allowed, at least two different angles must occur among the ten stars;
        // otherwise a run that never turned anything would pass.
        if (c.allowed.size() > 1) {
            EXPECT_GT(seen.size(), 1u);
        }
    }
}

TEST_F(NestOperationTest, FitThresholdChoosesTheHull) {
    objects.push_back(NestTestShape(NestTestL(500, 500, 300)));
    nest.AddObject(objects.back().get());
    struct CASE {
        int fitThreshold;
        bool concave;
        int concavity;
    };
    // 19 and 20 stand on either side of the switch from convex to concave. From there a higher
    // threshold means a smaller concavity value, 90 at 20 and 20 at 100, so the hull follows the
    // outline more closely.
    for (const CASE& c : {CASE{19, false, 0}, CASE{20, true, 90}, CASE{100, true, 20}}) {
        SCOPED_TRACE(c.fitThreshold);
        NEST_SETTINGS s = Settings(12);
        s.fitThreshold = c.fitThreshold;
        // Called directly so that the hull is built anew for each threshold, whatever NeedsPrepare
        // would answer.
        nest.PrepareParts(s);
        ASSERT_EQ(nest.shapeCache.size(), 1u);
        auto* cached = static_cast<CQZ_MivoObjectShape*>(nest.shapeCache.begin()->second.get());
        CQZ_MivoObjectUtilsHull hull;
        hull.concavity = c.concavity;
        hull.AddObject(objects.back().get(), LEAVES_ALL);
        std::unique_ptr<CQZ_MivoObjectShape> want(c.concave ? hull.ConcaveHull()
                                                            : hull.ConvexHull());
        ASSERT_NE(want, nullptr);
        ASSERT_EQ(cached->outline.paths.size(), 1u);
        const auto& got = cached->outline.paths[0]->nodes;
        const auto& expected = want->outline.paths[0]->nodes;
        // Must stop the test on a mismatch, because the loop indexes both node lists by the size
        // of one.
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i]->x, expected[i]->x);
            EXPECT_EQ(got[i]->y, expected[i]->y);
        }
    }
}

// Below the concave fit thresholds every part is nested by a convex polygon
// (the grown outline united into the grown hull strays beyond it by a unit
// of rounding at the corners); above them a concave part keeps its notch.
TEST_F(NestOperationTest, ConvexHullsGiveConvexPartPolygons) {
    struct CASE {
        const char* kind;
        int fitThreshold;
        bool convex;
    };
    const CASE cases[] = {{"rectangles", 10, true},
                          {"L shapes", 10, true},
                          {"stars", 10, true},
                          {"glyphs", 10, true},
                          {"L shapes", 100, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + ", fit threshold " + std::to_string(c.fitThreshold));
        nest.Reset();
        objects.clear();
        MakeObjects(c.kind);
        NEST_SETTINGS s = Settings(24);
        s.fitThreshold = c.fitThreshold;
        nest.PrepareParts(s);
        ASSERT_EQ(RunNestOnWorker(nest, s, nullptr), 1);
        ASSERT_FALSE(nest.shapeToPolygon.empty());
        int convex = 0;
        for (const auto& [shape, polygon] : nest.shapeToPolygon) {
            ClipperLib::Path ring;
            // Convexity is judged on the integer ring, after the run, so rounding to Clipper's
            // coordinates is part of what is tested.
            polygon->ToClipperPath(ring);
            if (IsConvexRing(ring)) ++convex;
        }
        if (c.convex) {
            EXPECT_EQ(convex, static_cast<int>(nest.shapeToPolygon.size()));
        } else {
            // With the concave hull not one L may turn out convex; a single one would mean that
            // its notch had been filled.
            EXPECT_EQ(convex, 0);
        }
    }
}

TEST_F(NestOperationTest, OnlyUngroupAndSelectionRebuildTheHullCache) {
    MakeObjects("L shapes");
    NEST_SETTINGS s = Settings(12);
    RunOnWorker(s);
    // The hulls' addresses are kept, so the comparison below tells a cache left alone from one
    // rebuilt with equal contents.
    std::vector<CQZ_MivoObject*> hulls;
    for (const auto& [object, shape] : nest.shapeCache) hulls.push_back(shape.get());

    NEST_SETTINGS other = s;
    other.spacing = 0.25;
    other.binWidth = 20;
    other.binHeight = 30;
    EXPECT_FALSE(nest.NeedsPrepare(other));
    RunOnWorker(other);
    std::vector<CQZ_MivoObject*> after;
    for (const auto& [object, shape] : nest.shapeCache) after.push_back(shape.get());
    EXPECT_EQ(after, hulls);

    other.ungroup = true;
    EXPECT_TRUE(nest.NeedsPrepare(other));
    // Put back before the next flag is set, so that each of the two is shown to force a rebuild by
    // itself.
    other.ungroup = false;
    other.selectionOnly = true;
    EXPECT_TRUE(nest.NeedsPrepare(other));
    // Only selected objects become parts: none is selected here.
    RunOnWorker(other);
    // A run without parts still counts as finished: RunOnWorker expects the answer 1 here too.
    EXPECT_TRUE(nest.partEntries.empty());
}

TEST_F(NestOperationTest, UngroupMovesTheEndObjectsAndForgetsTheDissolvedGroup) {
    Geos geos;
    CQZ_MivoObjectGroup page;
    auto* group = new CQZ_MivoObjectGroup;
    // release() gives up the unique_ptr's ownership, as the shapes live in the page's tree from
    // here on rather than in the fixture's list.
    CQZ_MivoObject* first = NestTestShape(NestTestRectangle(2000, 100, 150, 90)).release();
    CQZ_MivoObject* second = NestTestShape(NestTestL(2300, 100, 200)).release();
    group->AddChild(first);
    group->AddChild(second);
    page.AddChild(group);
    CQZ_MivoObject* loose = NestTestShape(NestTestRectangle(2600, 400, 120, 260)).release();
    page.AddChild(loose);
    // A text laid on an arch is one part: ungrouping would replace it.
    auto* arch = new CQZ_MivoObjectGroupText;
    Type(*arch, u"Ok");
    arch->textKind = TEXT_KIND_ARCH;
    page.AddChild(arch);
    for (CQZ_MivoObject* object : std::vector<CQZ_MivoObject*>{group, loose, arch}) {
        nest.AddObject(object);
    }
    NEST_SETTINGS s = Settings(12);
    s.ungroup = true;
    RunOnWorker(s);
    // The group's two children take its place in the order, while the arch text stays whole.
    const std::vector<CQZ_MivoObject*> ends{first, second, loose, arch};
    EXPECT_EQ(nest.candidates, ends);
    EXPECT_TRUE(nest.unplaced.empty());
    nest.ApplyPlacements();

    // The group's pointer is only looked up, never followed, since the group has been dissolved by
    // now.
    EXPECT_EQ(page.IndexOfChild(group), -1);
    for (CQZ_MivoObject* object : ends) EXPECT_EQ(object->parent, &page);
    EXPECT_EQ(nest.leaves, ends);
    // Dissolving the group changed the set of objects, so the prepared state is withdrawn and the
    // next run has to build its parts again.
    EXPECT_FALSE(nest.prepared);
    Geos::Geometry bin = geos.Polygon(NestTestRectangle(0, 0, 12 * kInch, 12 * kInch));
    std::vector<std::pair<std::size_t, Geos::Geometry>> rings;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        for (const auto& ring : OuterRings(ends[i])) {
            rings.emplace_back(i, geos.Polygon(ring));
            EXPECT_LT(geos.DifferenceArea(rings.back().second.get(), bin.get()), 1e-6) << i;
        }
    }
    for (std::size_t a = 0; a < rings.size(); ++a) {
        for (std::size_t b = a + 1; b < rings.size(); ++b) {
            if (rings[a].first == rings[b].first) continue;
            EXPECT_LT(geos.IntersectionArea(rings[a].second.get(), rings[b].second.get()), 1e-6);
        }
    }
    // The next run prepares the remaining objects again.
    RunOnWorker(s);
    // The same four end objects come back as parts, with the dissolved group no longer among them.
    EXPECT_EQ(nest.partEntries.size(), 4u);
}

TEST_F(NestOperationTest, CancelDuringTheNfpStageLeavesThePageAsItWas) {
    MakeObjects("mixed");
    std::vector<BOX_2D> before;
    for (const auto& object : objects) before.push_back(object->GetBounds());
    NEST_SETTINGS s = Settings(24);
    // Concave part polygons: convex pairs are summed so quickly that an
    // optimised build can finish the whole stage before the cancel lands.
    s.fitThreshold = 100;
    nest.PrepareParts(s);
    std::atomic<bool> sawStage{false};
    platform::headless::SetModalHandler([&](platform::HWND dialog) {
        // Cancel once the worker is in the NFP stage.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (nest.runStage.load() != NEST_RUN_NFP && std::chrono::steady_clock::now() < limit) {
            std::this_thread::yield();
        }
        sawStage = nest.runStage.load() == NEST_RUN_NFP;
        // Posted rather than sent: the message waits in the dialog's queue, and the cancel is
        // handled when the dialog next reads it.
        platform::PostMessageW(dialog, platform::WM_COMMAND, platform::IDCANCEL, 0);
    });
    auto settings = std::make_unique<PROGRESS_HUD_SETTINGS>();
    const std::intptr_t answer = RunNestOnWorker(nest, s, new CQZ_ProgressHUD(std::move(settings)));
    // The handler holds references to this test's locals, so it is removed before they go out of
    // scope.
    platform::headless::SetModalHandler(nullptr);
    EXPECT_TRUE(sawStage);
    EXPECT_EQ(answer, 0);
    // The stage stopped before its last pair.
    const std::size_t parts = nest.partShapes.size();
    // A full stage would pair each part with itself and with every other one once: the 40 mixed
    // objects give 40 + 40 * 39 / 2 = 820 pairs.
    EXPECT_LT(nest.nfpCache.size(), parts + parts * (parts - 1) / 2);
    EXPECT_TRUE(nest.unplaced.empty());
    // A cancelled run leaves no partial result: every entry is back at zero offset and rotation.
    for (const auto& [shape, entry] : nest.partEntries) {
        EXPECT_EQ(entry.x, 0.0);
        EXPECT_EQ(entry.y, 0.0);
        EXPECT_EQ(entry.rotation, 0);
    }
    // Applied on purpose after the cancel: with all entries at zero it must not move anything, and
    // the bounds are compared exactly.
    nest.ApplyPlacements();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const BOX_2D& now = objects[i]->GetBounds();
        EXPECT_EQ(now.x0, before[i].x0) << i;
        EXPECT_EQ(now.y0, before[i].y0) << i;
    }
}

}  // namespace
