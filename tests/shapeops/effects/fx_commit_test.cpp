// Effects on a page: collecting the selection's leaves in order, the base
// commit (bent leaves in place, texts as groups of glyph shapes), the grouped
// commit of the barrel distortion, and the bent geometry measured by GEOS.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/selection/selection_set_factory.h"
#include "geometry/path/path_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/object_matrix.h"
#include "model/text/group_text.h"
#include "shapeops/effects/fx_formula.h"
#include "shapeops/effects/fx_projection.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/model/text/text_test_support.h"
#include "tests/shapeops/nesting/geos_reference.h"

namespace {

std::string NameOf(CQZ_MivoObject* object) {
    return object->name.ToUtf8String();
}

// Returns a bare pointer that the tests hand to AddChild. The outline is complete before
// ApplyIdentityPathTransform is called, an order that the other shapes built in this file follow
// too.
CQZ_MivoObjectShape* Rect(double x0, double y0, double x1, double y1, const char16_t* name) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x0, y0, x1, y1});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    shape->name.Assign(std::u16string_view(name));
    return shape;
}

// Every closed path of the outline, flattened, as GEOS polygons.
std::vector<POINT_2D> Ring(const BEZIER_PATH& path) {
    std::vector<POINT_2D> points;
    // Flattening turns the curves into points, since a polygon is made of straight edges.
    path.FlattenInto(points, 0.5, 1.0, false);
    if (points.size() > 1 && points.front().x == points.back().x &&
        points.front().y == points.back().y) {
        // Drops the closing point when it repeats the first one exactly; the size check keeps a
        // lone point from being removed as its own repeat.
        points.pop_back();
    }
    return points;
}

class FxCommitTest : public text_tests::TextTest {
protected:
    // Layer: A, group G (g1, g2), text T ("ab"), B.
    void SetUp() override {
        page = std::make_unique<PAGE_DATA>(&document);
        layer = new CQZ_MivoObjectGroupFolder;
        ASSERT_TRUE(page->AddObject(layer, ADD_OBJECT_NONE, nullptr));
        a = Rect(0, 0, 96, 48, u"A");
        layer->AddChild(a);
        group = new CQZ_MivoObjectGroup;
        // Tests reach these by index: g1 is children[0] and g2 is children[1].
        group->AddChild(Rect(120, 0, 150, 30, u"g1"));
        group->AddChild(Rect(160, 0, 190, 30, u"g2"));
        group->name.Assign(std::u16string_view(u"G"));
        layer->AddChild(group);
        text = new CQZ_MivoObjectGroupText;
        layer->AddChild(text);
        Type(*text, u"ab");
        text->Transform(TranslationMatrix(20, 100), TRANSFORM_COMMIT);
        // The tests use the text's children as its leaves, so the glyphs are brought out here,
        // after typing and moving.
        text->ShowGlyphs();
        text->name.Assign(std::u16string_view(u"T"));
        // Its right edge at 320 is the furthest of all objects and so sets the right bound of a
        // full selection.
        b = Rect(300, 0, 320, 20, u"B");
        layer->AddChild(b);
        // Distinctive ids, so that the commit test can tell whether A's replacement inherits them.
        a->EditZIds() = {5, 3};
    }

    SELECTION_SET& Selection() { return *GetPageSelection(page.get()); }
    // Adds the containers G and T themselves, not their leaves, which leaves the flattening to the
    // effect.
    void SelectAll() {
        for (CQZ_MivoObject* object : std::vector<CQZ_MivoObject*>{a, group, text, b}) {
            Selection().Add(object, false, false);
        }
    }
    // The dialog's opening steps.
    void Open(CQZ_MivoFx& fx) {
        // The source is taken first and the parents' transforms are baked afterwards; the tests
        // change settings before or after this, but always before Apply.
        ASSERT_TRUE(fx.SetSource(&Selection(), FX_SOURCE_FLATTEN));
        Selection().BakeParentTransforms(TRANSFORM_COMMIT);
    }
    // The dialog's OK.
    void Ok(CQZ_MivoFx& fx) {
        // The effect works from its own entries by now, so the selection can be emptied before the
        // commit replaces or removes objects that it lists.
        Selection().Clear();
        // The order is fixed: Apply bends the entries, SmoothResults re-fits those results with
        // curves, and CommitResults puts them on the page.
        ASSERT_TRUE(fx.Apply());
        ASSERT_TRUE(fx.SmoothResults());
        ASSERT_TRUE(fx.CommitResults());
    }

    // Member order matters here: the factory must exist before the services that hold its address,
    // and both outlive the document and page, because members are destroyed in reverse order.
    SELECTION_SET_FACTORY factory;
    ScopedModelServices services{&MODEL_SERVICES::selectionSetFactory, &factory};
    PROJECT_DOCUMENT document;
    std::unique_ptr<PAGE_DATA> page;
    // These pointers look into the page's tree without owning anything. A commit can replace or
    // remove what they point to, so the tests read layer->children again after Ok.
    CQZ_MivoObjectGroupFolder* layer = nullptr;
    CQZ_MivoObjectShape* a = nullptr;
    CQZ_MivoObjectShape* b = nullptr;
    CQZ_MivoObjectGroup* group = nullptr;
    CQZ_MivoObjectGroupText* text = nullptr;
};

TEST_F(FxCommitTest, LeavesAreCollectedInSelectionOrderWithChildrenInOrder) {
    SelectAll();
    CQZ_MivoFxWave fx;
    Open(fx);
    std::vector<CQZ_MivoObject*> expected{a, group->children[0], group->children[1]};
    // Follows the text's actual children instead of assuming one leaf for each typed letter.
    for (size_t i = 0; i < text->children.size(); ++i) expected.push_back(text->children[i]);
    expected.push_back(b);
    ASSERT_EQ(fx.EntryCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fx.Entries()[i]->object, expected[i]) << i;
        EXPECT_NE(fx.Entries()[i]->copy, nullptr);
    }
    // The bounds are the selection's, in inches.
    EXPECT_NEAR(fx.sourceBounds.x0, 0.0, 1e-9);
    // B ends at 320 page units, and 96 units make an inch, so the bound is about 3.333.
    EXPECT_NEAR(fx.sourceBounds.x1, 320.0 / 96.0, 1e-9);
    // A preview holds one shape per entry, before and after Apply.
    std::unique_ptr<CQZ_MivoObject> before(fx.BuildResultGroup());
    // The caller owns the group that BuildResultGroup returns, hence the unique_ptr. Before Apply
    // it must already hold one shape for each leaf.
    EXPECT_EQ(before->children.size(), expected.size());
    fx.Apply();
    std::unique_ptr<CQZ_MivoObject> after(fx.BuildResultGroup());
    EXPECT_EQ(after->children.size(), expected.size());
}

TEST_F(FxCommitTest, BaseCommitKeepsGroupsInPlaceAndMakesTextsGroupsOfGlyphShapes) {
    SelectAll();
    // Counted before the commit, because afterwards the text object has been replaced by a group.
    const size_t glyphs = text->children.size();
    CQZ_MivoFxWave fx;
    fx.settings.amplitude = 0.05;
    Open(fx);
    Ok(fx);
    ASSERT_EQ(layer->children.size(), 4u);
    std::vector<std::string> names;
    for (size_t i = 0; i < layer->children.size(); ++i) names.push_back(NameOf(layer->children[i]));
    // Equal names in equal order show that each result took its source's name as well as its
    // place.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "G", "T", "B"}));
    EXPECT_EQ(layer->children[0]->type, OBJECT_TYPE_SHAPE);
    // A's ids moved over to the bent shape that stands in its place.
    EXPECT_EQ(layer->children[0]->ZIds(), (std::vector<uint32_t>{5, 3}));
    // The group is the same object, holding bent shapes at the leaves' indexes.
    EXPECT_EQ(layer->children[1], group);
    ASSERT_EQ(group->children.size(), 2u);
    EXPECT_EQ(NameOf(group->children[0]), "g1");
    EXPECT_EQ(NameOf(group->children[1]), "g2");
    // The text became one group of glyph shapes.
    CQZ_MivoObject* textGroup = layer->children[2];
    // The type changes from text to group, while the name T checked above is kept.
    EXPECT_EQ(textGroup->type, OBJECT_TYPE_GROUP);
    EXPECT_EQ(textGroup->children.size(), glyphs);
    for (size_t i = 0; i < textGroup->children.size(); ++i) {
        EXPECT_EQ(textGroup->children[i]->type, OBJECT_TYPE_SHAPE);
    }
}

TEST_F(FxCommitTest, BarrelGathersEveryLeafIntoOneCentredGroupUnderTheRoot) {
    SelectAll();
    CQZ_MivoFxBarrelDistortion fx;
    Open(fx);
    // Copied before Ok, so that the comparison below is with the source and not with anything the
    // commit leaves in the effect.
    const BOX_2D source = fx.sourceBounds;
    const size_t entries = fx.EntryCount();
    Ok(fx);
    // The group and the text were emptied and removed; the layer stays.
    EXPECT_EQ(layer->children.size(), 0u);
    // Unlike the base commit, this one appends its group to the root, behind the layer, rather
    // than putting results where the leaves were.
    ASSERT_EQ(page->root->children.size(), 2u);
    EXPECT_EQ(page->root->children[0], layer);
    CQZ_MivoObject* result = page->root->children[1];
    EXPECT_EQ(NameOf(result), "<barreldistort>");
    EXPECT_EQ(result->children.size(), entries);
    // Refreshes the group's box from its children before it is read.
    result->UpdateBoundsFromChildren(true);
    const BOX_2D box = result->GetBounds();
    // The group's box is in page units and the source bounds in inches, hence the division by 96.
    // Centres are compared and not sizes, since the distortion may change the extent.
    EXPECT_NEAR((box.x0 + box.x1) / 2 / 96.0, (source.x0 + source.x1) / 2, 1e-6);
    EXPECT_NEAR((box.y0 + box.y1) / 2 / 96.0, (source.y0 + source.y1) / 2, 1e-6);
}

TEST_F(FxCommitTest, BarrelKeepsGroupsThatStillHoldUnselectedObjects) {
    // Only g1 is selected, so G still has g2 when its leaf is taken away.
    Selection().Add(group->children[0], false, false);
    CQZ_MivoFxBarrelDistortion fx;
    Open(fx);
    Ok(fx);
    ASSERT_EQ(group->children.size(), 1u);
    EXPECT_EQ(NameOf(group->children[0]), "g2");
    // A, G, T and B are all still there: G is not empty and therefore stays, and the new group
    // sits under the root, outside this count.
    EXPECT_EQ(layer->children.size(), 4u);
}

TEST_F(FxCommitTest, AnEmptySelectionChangesNothing) {
    CQZ_MivoFx3dRotate fx;
    // Open and Ok assert that each of their steps returns true, so an empty selection has to count
    // as success and not as failure.
    Open(fx);
    EXPECT_EQ(fx.EntryCount(), 0u);
    std::unique_ptr<CQZ_MivoObject> preview(fx.BuildResultGroup());
    EXPECT_EQ(preview->children.size(), 0u);
    Ok(fx);
    EXPECT_EQ(layer->children.size(), 4u);
}

TEST_F(FxCommitTest, TunaCanPreviewCarriesTheBentGuideOnce) {
    Selection().Add(a, false, false);
    CQZ_MivoFxTunaCan fx;
    Open(fx);
    fx.Apply();
    // The guide comes into being with Apply and waits in the effect until a preview takes it.
    ASSERT_NE(fx.guide, nullptr);
    EXPECT_EQ(fx.guide->paths.size(), 4u);
    std::unique_ptr<CQZ_MivoObject> preview(fx.BuildResultGroup());
    // One bent shape for A, followed by the guide as the last child.
    ASSERT_EQ(preview->children.size(), 2u);
    // The guide is drawn without a fill, so it does not cover the bent shape.
    EXPECT_EQ(preview->children[1]->fillType, 0);
    EXPECT_EQ(preview->children[1]->GetOwnPathList()->paths.size(), 4u);
    EXPECT_EQ(fx.guide, nullptr) << "the preview uses the guide up";
    std::unique_ptr<CQZ_MivoObject> again(fx.BuildResultGroup());
    // With no Apply in between there is no new guide, and the second preview holds the bent shape
    // alone.
    EXPECT_EQ(again->children.size(), 1u);
}

TEST_F(FxCommitTest, RandomEdgeCommitIsCleanedAndRepeatsWithTheSeed) {
    std::vector<std::vector<POINT_2D>> runs;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        CQZ_MivoObjectShape* square = Rect(500, 500, 560, 560, u"R");
        // Appended last; this effect commits in place, so the result is found at the last index
        // below.
        layer->AddChild(square);
        Selection().Clear();
        Selection().Add(square, false, false);
        CQZ_MivoFxRandomEdge fx;
        // Both runs use a new effect with the same seed, so the generator starts from the same
        // state each time.
        fx.random.seed = 1234;
        fx.settings.threshold = 10;
        Open(fx);
        Ok(fx);
        CQZ_MivoObject* result = layer->children[layer->children.size() - 1];
        ASSERT_EQ(NameOf(result), "R");
        std::vector<POINT_2D> points;
        bool curved = false;
        for (const BEZIER_PATH* path : result->GetOwnPathList()->paths) {
            EXPECT_NE(path->closed, 0);
            for (const PATH_NODE* node : path->nodes) {
                points.push_back(node->Position());
                curved = curved || node->IsControl();
                // Control points are left out because a curve's handles may lie beyond its
                // outline. Anchors must stay between 496.89 and 566.11: the square's 500 to 560,
                // widened by 3 below and 6 above and by 0.11 for the re-fit.
                if (node->IsControl()) continue;
                // Re-fitted within 0.1 of the moved points.
                EXPECT_GE(node->x, 500 - 3 - 0.11);
                EXPECT_LE(node->x, 560 + 6 + 0.11);
            }
        }
        EXPECT_FALSE(points.empty());
        EXPECT_TRUE(curved) << "the clean-up's polygon is re-fitted with curves";
        runs.push_back(points);
        // Detached before it is deleted, so the layer keeps no pointer to it and the next run's
        // square is last again.
        result->RemoveFromParent();
        delete result;
    }
    // Asserted first because the loop below indexes both runs by the length of the first.
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i) {
        // Exact equality is intended: the same seed must give the same doubles, not merely close
        // ones.
        EXPECT_EQ(runs[0][i].x, runs[1][i].x);
        EXPECT_EQ(runs[0][i].y, runs[1][i].y);
    }
}

// A shape smaller than the random range is still shaken at a few points and
// keeps an outline, whatever the draws.
TEST_F(FxCommitTest, RandomEdgeKeepsAnOutlineOfAShapeSmallerThanItsRange) {
    // Several seeds, because a single lucky draw would not show that the outline survives in
    // general.
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        // Six units wide against a threshold of 10, so a shift can be as large as the shape
        // itself.
        CQZ_MivoObjectShape* square = Rect(600, 600, 606, 606, u"small");
        layer->AddChild(square);
        Selection().Clear();
        Selection().Add(square, false, false);
        CQZ_MivoFxRandomEdge fx;
        fx.random.seed = seed;
        fx.settings.threshold = 10;
        Open(fx);
        Ok(fx);
        CQZ_MivoObject* result = layer->children[layer->children.size() - 1];
        ASSERT_EQ(NameOf(result), "small");
        size_t anchors = 0;
        for (const BEZIER_PATH* path : result->GetOwnPathList()->paths) {
            EXPECT_NE(path->closed, 0);
            // Counts anchors only; control points would let a collapsed outline pass for a
            // polygon.
            for (const PATH_NODE* node : path->nodes) anchors += node->IsControl() ? 0 : 1;
        }
        // Three anchors are the fewest that can enclose an area with straight edges.
        EXPECT_GE(anchors, 3u) << "the shape's outline is gone";
        result->RemoveFromParent();
        delete result;
    }
}

// Two stars of 26 points (52 nodes each), committed by every effect that
// bends outlines point by point: the random edge's committed outline is
// cleaned up and re-fitted into as few nodes as the others' smoothed ones,
// not one node per shaken point.
TEST_F(FxCommitTest, RandomEdgeCommitsAsFewNodesAsTheOtherEffectsOnTheSameStars) {
    const auto star = [](double cx, double cy, const char16_t* name) {
        auto* shape = new CQZ_MivoObjectShape;
        constexpr int kPoints = 26;
        // Even steps lie on radius 96 and odd ones on 60, about 6.92 degrees apart. For i = 0 the
        // point is (cx + 96, cy); i = 52 would land there again, so the loop stops at 51 and the
        // path is closed instead.
        for (int i = 0; i < 2 * kPoints; ++i) {
            const double radius = i % 2 == 0 ? 96.0 : 60.0;
            const double angle = i * 3.14159265358979 / kPoints;
            const double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
            if (i == 0) {
                shape->outline.MoveTo(x, y, END_PATH_NONE);
            } else {
                shape->outline.LineTo(x, y);
            }
        }
        shape->outline.EndCurrentPath(END_PATH_CLOSE);
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        shape->name.Assign(std::u16string_view(name));
        return shape;
    };
    struct EFFECT {
        const char* label;
        // A maker rather than a finished object, so that each effect is created fresh, with its
        // seed already set where it needs one.
        std::function<std::unique_ptr<CQZ_MivoFx>()> make;
    };
    const EFFECT effects[] = {
        {"barrel", [] { return std::make_unique<CQZ_MivoFxBarrelDistortion>(); }},
        {"spherical", [] { return std::make_unique<CQZ_MivoFxSphericalMap>(); }},
        {"wave", [] { return std::make_unique<CQZ_MivoFxWave>(); }},
        {"tuna can", [] { return std::make_unique<CQZ_MivoFxTunaCan>(); }},
        {"random edge", [] {
             auto fx = std::make_unique<CQZ_MivoFxRandomEdge>();
             fx->random.seed = 99;
             return fx;
         }},
    };
    size_t random = 0;
    std::vector<size_t> others;
    for (const EFFECT& e : effects) {
        SCOPED_TRACE(e.label);
        CQZ_MivoObjectShape* first = star(700, 700, u"S1");
        // The stars reach 96 from their centres, so the first ends at x = 796 and the second
        // begins at 854. They do not touch, and each can be expected to give one outline.
        CQZ_MivoObjectShape* second = star(950, 700, u"S2");
        layer->AddChild(first);
        layer->AddChild(second);
        Selection().Clear();
        Selection().Add(first, false, false);
        Selection().Add(second, false, false);
        std::unique_ptr<CQZ_MivoFx> fx = e.make();
        Open(*fx);
        Ok(*fx);
        // In the stars' place, or in the barrel's group under the root.
        std::vector<CQZ_MivoObject*> results;
        // A std::function, because the lambda has to call itself by name to walk down the tree.
        std::function<void(CQZ_MivoObject*)> collect = [&](CQZ_MivoObject* object) {
            for (size_t i = 0; i < object->children.size(); ++i) collect(object->children[i]);
            const std::string name = NameOf(object);
            // Matches by name, which the commits carry over, and only objects without children, so
            // a container can't be taken for a result.
            if (object->children.size() == 0 && (name == "S1" || name == "S2"))
                results.push_back(object);
        };
        collect(page->root.get());
        ASSERT_EQ(results.size(), 2u);
        size_t nodes = 0, paths = 0;
        for (CQZ_MivoObject* result : results) {
            for (const BEZIER_PATH* path : result->GetOwnPathList()->paths) {
                // Anchors and control points count alike here, for the random edge as for the
                // others.
                nodes += path->nodes.size();
                ++paths;
            }
        }
        EXPECT_EQ(paths, 2u) << "one outline a star: no loops cut off as islands or holes";
        // Clears the page for the next effect, whose search would otherwise find these as well and
        // fail the check for two results.
        for (CQZ_MivoObject* result : results) {
            result->RemoveFromParent();
            delete result;
        }
        if (std::string(e.label) == "random edge") {
            random = nodes;
        } else {
            // Four effects end up here, which is what the fixed indexes of the median below rely
            // on.
            others.push_back(nodes);
        }
    }
    // Within twice the typical count of the others (their median: the
    // spherical map's whole-unit steps make it an outlier).
    std::sort(others.begin(), others.end());
    // The mean of the middle two of four sorted counts. With 100, 110, 130 and 400 it is 120, and
    // the random edge may then have 60 to 240 nodes; the outlier has no influence.
    const size_t typical = (others[1] + others[2]) / 2;
    EXPECT_LE(random, 2 * typical) << "typical " << typical;
    // The lower limit, written without a division so that integer rounding can't loosen it.
    EXPECT_GE(2 * random, typical) << "typical " << typical;
}

// Geometry of the bent outlines, measured by GEOS against the source.
class FxGeometryTest : public FxCommitTest {
protected:
    // The area the closed paths of the list enclose (one polygon each here).
    geos_reference::Geos::Geometry AreaOf(const CQZ_MivoPathList& list) {
        // An EXPECT because GoogleTest's ASSERT macros need a function that returns void.
        EXPECT_EQ(list.paths.size(), 1u);
        return geos.Polygon(Ring(*list.paths[0]));
    }
    // Lives as long as the fixture, so it outlasts the geometries that the test bodies create with
    // it.
    geos_reference::Geos geos;
};

TEST_F(FxGeometryTest, IdentityMirrorAndQuarterTurnReproduceTheSource) {
    auto* circle = new CQZ_MivoObjectShape;
    // Twice as wide as high, so a quarter turn gives a visibly different outline, which a circle
    // would not.
    circle->outline.AddEllipse(BOX_2D{400, 200, 480, 240});
    circle->ApplyIdentityPathTransform(TRANSFORM_NONE);
    layer->AddChild(circle);
    Selection().Add(circle, false, false);
    CQZ_MivoFx3dRotate fx;
    Open(fx);
    // Centre (440, 220).
    auto mirrored = [](POINT_2D p) { return POINT_2D{880 - p.x, p.y}; };
    // A quarter turn about the centre: the rightmost point (480, 220) goes to (440, 260).
    auto turned = [](POINT_2D p) { return POINT_2D{440 - (p.y - 220), 220 + (p.x - 440)}; };
    struct CASE {
        const char* label;
        double y, z;
        std::function<POINT_2D(POINT_2D)> expected;
    };
    const CASE cases[] = {
        {"identity", 0, 0, [](POINT_2D p) { return p; }},
        {"Y 180 mirrors", 180, 0, mirrored},
        {"Z 90 turns", 0, 90, turned},
    };
    // Taken once from the source; each case moves these points by plain arithmetic to get an
    // expectation that does not depend on the effect.
    const std::vector<POINT_2D> ring = Ring(*circle->outline.paths[0]);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        fx.settings.rotationY = c.y;
        fx.settings.rotationZ = c.z;
        // One effect serves all three cases, so the settings are written before each Apply and the
        // result is read after it.
        fx.Apply();
        const CQZ_MivoPathList& result = *fx.Entries()[0]->result;
        std::vector<POINT_2D> moved;
        for (const POINT_2D& p : ring) moved.push_back(c.expected(p));
        auto expected = geos.Polygon(moved);
        auto bent = AreaOf(result);
        const double area = geos.Area(expected.get());
        // Two measures, because each misses something: the area difference hardly notices a thin
        // spike, while the Hausdorff distance bounds the furthest stray point but not the total
        // error.
        EXPECT_LT(geos.SymmetricDifferenceArea(expected.get(), bent.get()), area * 1e-3);
        EXPECT_LT(geos.HausdorffDistance(expected.get(), bent.get()), 0.1);
    }
}

TEST_F(FxGeometryTest, SmoothedCommitStaysWithinTheFittingToleranceOfThePreview) {
    auto* circle = new CQZ_MivoObjectShape;
    circle->outline.AddEllipse(BOX_2D{400, 200, 600, 300});
    circle->ApplyIdentityPathTransform(TRANSFORM_NONE);
    layer->AddChild(circle);
    Selection().Add(circle, false, false);
    CQZ_MivoFxBarrelDistortion fx;
    fx.settings.strength = 40;
    Open(fx);
    // The steps are called one by one instead of through Ok, since the result is needed both
    // before and after the smoothing. Nothing is committed to the page.
    fx.Apply();
    // The polygon has to be built now, because SmoothResults changes the entry's result.
    auto preview = AreaOf(*fx.Entries()[0]->result);
    fx.SmoothResults();
    const CQZ_MivoPathList& smoothed = *fx.Entries()[0]->result;
    size_t controls = 0;
    for (const PATH_NODE* node : smoothed.paths[0]->nodes) controls += node->IsControl() ? 1 : 0;
    // Without this check a smoothing step that did nothing would pass the distance test with a
    // distance of zero.
    EXPECT_GT(controls, 0u) << "smoothing fits curves";
    auto committed = AreaOf(smoothed);
    // 0.2 is allowed for the fit and 0.05 on top as slack.
    EXPECT_LT(geos.HausdorffDistance(preview.get(), committed.get()), 0.2 + 0.05);
}

// Hostile settings and selections end with finite nodes only.
TEST_F(FxGeometryTest, HostileSettingsAndSelectionsGiveFiniteNodesOnly) {
    auto* line = new CQZ_MivoObjectShape;
    // A horizontal open line: its box has no height, so anything that scales by the height meets a
    // zero.
    line->outline.MoveTo(0, 300, END_PATH_NONE);
    line->outline.LineTo(200, 300);
    line->outline.EndCurrentPath(END_PATH_NONE);
    line->ApplyIdentityPathTransform(TRANSFORM_NONE);
    layer->AddChild(line);
    auto* dense = new CQZ_MivoObjectShape;
    dense->outline.MoveTo(0, 0, END_PATH_NONE);
    // Almost 100000 nodes only 0.01 apart in x, running along a sine between y 370 and 430.
    for (int i = 1; i < 100000; ++i) {
        dense->outline.LineTo(i * 0.01, 400 + std::sin(i * 0.1) * 30);
    }
    dense->outline.EndCurrentPath(END_PATH_CLOSE);
    dense->ApplyIdentityPathTransform(TRANSFORM_NONE);
    layer->AddChild(dense);
    const double nan = std::numeric_limits<double>::quiet_NaN();

    std::vector<std::unique_ptr<CQZ_MivoFx>> effects;
    // The vector takes ownership of the bare pointer at once, so the effects may be created with
    // new below.
    auto add = [&](CQZ_MivoFx* fx) { effects.emplace_back(fx); };
    // NaN spreads through arithmetic, 1e308 overflows to infinity when it is squared or merely
    // doubled, and zero upsets divisions.
    for (double value : {nan, 1e308, -1e308, 0.0}) {
        auto* rotate = new CQZ_MivoFx3dRotate;
        rotate->settings.rotationX = value;
        // Just short of a right angle, where the shape is seen almost edge-on and its projected
        // width nearly vanishes.
        rotate->settings.rotationY = 89.999999;
        // In the round for 0.0 the perspective is set to 100, and the crawl's angle below to 90,
        // so those two never see a plain zero.
        rotate->settings.perspective = value == 0.0 ? 100 : value;
        add(rotate);
        auto* crawl = new CQZ_MivoFxTitleCrawl;
        crawl->settings.angle = value == 0.0 ? 90 : value;
        crawl->settings.height = value;
        add(crawl);
        auto* wave = new CQZ_MivoFxWave;
        wave->settings.cycles = value;
        wave->settings.amplitude = value;
        add(wave);
        auto* can = new CQZ_MivoFxTunaCan;
        can->settings.diameter = value;
        can->settings.angle = value;
        add(can);
        auto* random = new CQZ_MivoFxRandomEdge;
        random->settings.threshold = value;
        add(random);
        auto* perspective = new CQZ_MivoFxPerspective;
        perspective->settings.angleX = value;
        add(perspective);
    }
    add(new CQZ_MivoFxBarrelDistortion);
    add(new CQZ_MivoFxSphericalMap);
    // Three kinds of source: an open line without height, one very dense closed path, and a text
    // that flattens into several leaves.
    for (CQZ_MivoObject* selected : std::vector<CQZ_MivoObject*>{line, dense, text}) {
        Selection().Clear();
        Selection().Add(selected, false, false);
        for (size_t i = 0; i < effects.size(); ++i) {
            // The index tells which effect failed: below 24, index / 6 is the value and index % 6
            // the effect in the order added. So 13 is the third value, -1e308, with the second
            // effect, the title crawl; 24 is the barrel and 25 the spherical map.
            SCOPED_TRACE(std::to_string(i));
            CQZ_MivoFx& fx = *effects[i];
            // The same effects serve all three selections, so the entries of the previous one are
            // cleared first.
            fx.ClearEntries();
            fx.SetSource(&Selection(), FX_SOURCE_FLATTEN);
            fx.Apply();
            // Building the preview is part of the trial: it has to get through whatever Apply
            // produced, though its content is not examined.
            std::unique_ptr<CQZ_MivoObject> preview(fx.BuildResultGroup());
            for (const auto& entry : fx.Entries()) {
                // An effect may end without a result for an entry; that is accepted here, as only
                // nodes that exist have to be finite.
                if (entry->result == nullptr) continue;
                for (const BEZIER_PATH* path : entry->result->paths) {
                    for (const PATH_NODE* node : path->nodes) {
                        // An ASSERT and not an EXPECT, so that the test stops at the first bad
                        // node instead of reporting many thousands from the dense path.
                        ASSERT_TRUE(std::isfinite(node->x) && std::isfinite(node->y));
                    }
                }
            }
        }
    }
}

}  // namespace
