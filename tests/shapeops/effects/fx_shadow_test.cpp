// The shadow effects measured with GEOS: the cast shadow's projection
// (symmetric under a centred light, the floor line kept, falling up or down
// by the light's side, never a point that is not finite), and the drop
// shadow's offset, inset gap and removed foreground.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/selection/selection_set_factory.h"
#include "geometry/path/path_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "shapeops/effects/fx_shadow.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/shapeops/effects/outline_geos.h"

namespace {

// Runs the cast and drop shadow effects on small polygons and measures the resulting outlines as
// areas, overlaps and distances. The fixture sets up a page with one layer, and each polygon added
// to it is also selected. A test then hands that selection to an effect with SetSource, adjusts
// the settings, calls Apply and measures the result; the projection test instead calls the
// translator's MapPoint directly. Coordinates are internal units, 96 to the inch with y growing
// downwards, while the settings' offsets and inset are in inches.
bool AllFinite(CQZ_MivoObject* object) {
    if (object == nullptr) return true;
    for (CQZ_MivoObject* child : object->children)
        if (!AllFinite(child)) return false;
    // Children have been checked by now, so an object without a path list of its own passes on
    // their account.
    const CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    if (list == nullptr) return true;
    for (const BEZIER_PATH* path : list->paths)
        for (const PATH_NODE* node : path->nodes)
            if (!std::isfinite(node->x) || !std::isfinite(node->y)) return false;
    return true;
}

// Each test gets a new instance, so the selection starts empty and holds just what that test adds.
class FxShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        page = std::make_unique<PAGE_DATA>(&document);
        layer = new CQZ_MivoObjectGroupFolder;
        // ASSERT_TRUE leaves the function with a plain return, which works in SetUp but would not
        // compile in a constructor.
        ASSERT_TRUE(page->AddObject(layer, ADD_OBJECT_NONE, nullptr));
    }
    // A closed polygon of the points (internal units), added and selected.
    CQZ_MivoObject* AddPolygon(const std::vector<POINT_2D>& points) {
        // The first point is read unconditionally, so the list must not be empty. It is not
        // repeated at the end, because closing the path draws the last side.
        auto* shape = new CQZ_MivoObjectShape;
        shape->outline.MoveTo(points[0].x, points[0].y, END_PATH_NONE);
        for (size_t i = 1; i < points.size(); ++i) shape->outline.LineTo(points[i].x, points[i].y);
        shape->outline.EndCurrentPath(END_PATH_CLOSE);
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        layer->AddChild(shape);
        // Polygons add up in the selection: after two calls an effect sees both.
        GetPageSelection(page.get())->Add(shape, false, false);
        return shape;
    }
    // A house: symmetric about x = 192, bottom edge at y = 192.
    CQZ_MivoObject* AddHouse() {
        // The house is 96 wide and 96 high, with its roof top at (192, 96); the expected values in
        // the tests rest on these numbers.
        return AddPolygon({{144, 192}, {240, 192}, {240, 144}, {192, 96}, {144, 144}});
    }
    SELECTION_SET* Selection() { return GetPageSelection(page.get()); }

    // Members are built in this order and destroyed in reverse. The services hold the factory's
    // address and the page the document's, so both pointers stay valid until their users are gone.
    SELECTION_SET_FACTORY factory;
    ScopedModelServices services{&MODEL_SERVICES::selectionSetFactory, &factory};
    PROJECT_DOCUMENT document;
    std::unique_ptr<PAGE_DATA> page;
    CQZ_MivoObjectGroupFolder* layer = nullptr;
    outline_geos::Area geos;
};

TEST_F(FxShadowTest, ProjectionKeepsTheFloorLineAndFallsByTheLightsSide) {
    AddHouse();
    CQZ_MivoFxCastShadow fx;
    ASSERT_TRUE(fx.SetSource(Selection(), FX_SOURCE_BORROW));
    CQZ_MivoTranslateCurve_CastShadow& t = fx.translator;
    // Apply is not called in this test, so the translator has to be given the source's bounds by
    // hand before MapPoint is used.
    t.bounds = fx.sourceBounds;
    struct CASE {
        double lightX, lightY, lightZ, viewZ;
    };
    for (const CASE& c : {CASE{2, 2, 2, 2}, CASE{-1, 0.5, 3, 5}, CASE{0, 4, -2, 1},
                          CASE{3, 1, -0.5, 0.5}}) {
        SCOPED_TRACE(std::to_string(c.lightX) + " " + std::to_string(c.lightZ));
        fx.settings.lightX = c.lightX;
        fx.settings.lightY = c.lightY;
        fx.settings.lightZ = c.lightZ;
        fx.settings.viewZ = c.viewZ;
        double x = 0.0, y = 0.0;
        // Points on the bottom edge, both ends and one between, touch the floor and must not move,
        // wherever the light stands.
        for (double bottomX : {144.0, 170.0, 240.0}) {
            t.MapPoint(bottomX, 192.0, x, y);
            EXPECT_NEAR(x, bottomX, 1e-9);
            EXPECT_NEAR(y, 192.0, 1e-9);
        }
        // The roof's top falls behind (up the mat) or in front (down).
        t.MapPoint(192.0, 96.0, x, y);
        // A light with positive Z throws the shadow up the page, to smaller y; a negative Z throws
        // it down.
        if (c.lightZ > 0) {
            EXPECT_LT(y, 192.0);
        } else {
            EXPECT_GT(y, 192.0);
        }
        // Never beyond the horizon, one artwork height from the floor line.
        EXPECT_LT(std::fabs(y - 192.0), 96.0);
    }
}

TEST_F(FxShadowTest, ACentredLightCastsASymmetricShadow) {
    AddHouse();
    CQZ_MivoFxCastShadow fx;
    fx.settings.lightX = 0.0;
    fx.settings.removeForeground = false;
    ASSERT_TRUE(fx.SetSource(Selection(), FX_SOURCE_BORROW));
    ASSERT_TRUE(fx.Apply());
    std::unique_ptr<CQZ_MivoObject> shadow(fx.BuildResultGroup());
    auto area = geos.OfObject(shadow.get());
    // The same shadow mirrored about x = 192, the axis of the house; under a centred light the two
    // should cover each other.
    auto mirrored = geos.OfObject(shadow.get(), 0.25, true, 192.0);
    const double size = geos.Size(area.get());
    // The tolerance below is a share of the size, so a shadow that is almost empty is ruled out
    // first.
    EXPECT_GT(size, 1000.0);
    EXPECT_LT(geos.SymmetricDifferenceArea(area.get(), mirrored.get()), size * 0.01);
    // The shadow is coloured grey, and only the silhouette's part behind.
    CQZ_Color colour{};
    shadow->GetFillColor(colour);
    EXPECT_NEAR(colour.red, 0.5, 1e-9);
    EXPECT_EQ(shadow->fillType, 1);
}

TEST_F(FxShadowTest, RemoveForegroundCutsTheArtworkOutOfTheCastShadow) {
    CQZ_MivoObject* house = AddHouse();
    auto art = geos.OfObject(house);
    for (const bool remove : {false, true}) {
        CQZ_MivoFxCastShadow fx;
        fx.settings.removeForeground = remove;
        fx.settings.lightZ = 2.0;
        ASSERT_TRUE(fx.SetSource(Selection(), FX_SOURCE_BORROW));
        ASSERT_TRUE(fx.Apply());
        std::unique_ptr<CQZ_MivoObject> shadow(fx.BuildResultGroup());
        auto area = geos.OfObject(shadow.get());
        const double overlap = geos.IntersectionArea(area.get(), art.get());
        // The part outside the artwork has to survive in both passes, so removing the foreground
        // cannot pass by leaving nothing.
        EXPECT_GT(geos.Size(area.get()) - overlap, 300.0);
        if (remove) {
            EXPECT_LT(overlap, 1.0);
        } else {
            // Shows that the shadow really runs under the house with this light; without that
            // overlap the other pass would prove nothing.
            EXPECT_GT(overlap, 100.0);
        }
    }
}

TEST_F(FxShadowTest, LightLevelWithAPointOrAViewOnTheFloorGivesOnlyFinitePoints) {
    AddPolygon({{96, 96}, {192, 96}, {192, 192}, {96, 192}});
    struct CASE {
        const char* label;
        double lightY, viewZ;
    };
    // The light on the floor line (Ly = 0), level with the middle, and the
    // eye on the floor (a view distance of 0).
    for (const CASE& c : {CASE{"light on the floor", -1.0, 2.0}, CASE{"light mid-height", -0.5, 2.0},
                          CASE{"view distance 0", 2.0, 0.0}}) {
        SCOPED_TRACE(c.label);
        for (const bool preview : {true, false}) {
            CQZ_MivoFxCastShadow fx;
            fx.settings.lightY = c.lightY;
            fx.settings.viewZ = c.viewZ;
            fx.settings.previewMode = preview;
            ASSERT_TRUE(fx.SetSource(Selection(), FX_SOURCE_BORROW));
            ASSERT_TRUE(fx.Apply());
            // The entries' own paths are checked before the built group, so a bad point is caught
            // where the projection left it.
            for (const auto& entry : fx.Entries()) {
                ASSERT_NE(entry->result, nullptr);
                for (const BEZIER_PATH* path : entry->result->paths)
                    for (const PATH_NODE* node : path->nodes)
                        EXPECT_TRUE(std::isfinite(node->x) && std::isfinite(node->y));
            }
            std::unique_ptr<CQZ_MivoObject> shadow(fx.BuildResultGroup());
            EXPECT_TRUE(AllFinite(shadow.get()));
        }
    }
}

TEST_F(FxShadowTest, DropShadowOffsetInsetAndForeground) {
    CQZ_MivoObject* square = AddPolygon({{96, 96}, {192, 96}, {192, 192}, {96, 192}});
    auto art = geos.OfObject(square);
    CQZ_MivoFxDropShadow fx;
    ASSERT_TRUE(fx.SetSource(Selection(), FX_SOURCE_BORROW));
    // The starting value matches none of the insets used here, so it cannot be taken for an
    // outline already worked out.
    EXPECT_EQ(fx.lastInset, -10.0);

    // Inset 0: the silhouette moved by the offsets (9.6 units each way).
    ASSERT_TRUE(fx.Apply());
    {
        auto area = geos.OfObject(fx.BuildResultGroup());
        // The default offset of 0.1 inch is 9.6 units, so 96 becomes 105.6 and 192 becomes 201.6.
        auto moved = geos.Polygon({{105.6, 105.6}, {201.6, 105.6}, {201.6, 201.6}, {105.6, 201.6}});
        EXPECT_LT(geos.SymmetricDifferenceArea(area.get(), moved.get()), 1.0);
        EXPECT_EQ(fx.insetObject, nullptr);
    }

    // Inset 0.05: cut back to 4.8 units from the artwork.
    fx.settings.inset = 0.05;
    ASSERT_TRUE(fx.Apply());
    {
        auto area = geos.OfObject(fx.BuildResultGroup());
        // Cutting the artwork and its 4.8 margin from the moved square leaves about 96 x 96 - 91.2
        // x 91.2 = 899; the check makes sure there is something to measure the distance to.
        EXPECT_GT(geos.Size(area.get()), 500.0);
        EXPECT_NEAR(geos.Distance(area.get(), art.get()), 4.8, 0.05);
    }
    // Only the offsets changed: the inset outline is reused.
    const CQZ_MivoObject* inset = fx.insetObject.get();
    ASSERT_NE(inset, nullptr);
    fx.settings.offsetX = 0.2;
    ASSERT_TRUE(fx.Apply());
    // The same address as before the second Apply shows that the outline was kept.
    EXPECT_EQ(fx.insetObject.get(), inset);
    EXPECT_EQ(fx.lastInset, 0.05);

    // Remove foreground: the preview keeps the full shadow, the final one
    // does not overlap the artwork.
    fx.settings.inset = 0.0;
    fx.settings.offsetX = 0.1;
    fx.settings.removeForeground = true;
    fx.settings.previewMode = true;
    ASSERT_TRUE(fx.Apply());
    {
        auto area = geos.OfObject(fx.BuildResultGroup());
        EXPECT_NEAR(geos.Size(area.get()), 96.0 * 96.0, 1.0);
    }
    fx.settings.previewMode = false;
    ASSERT_TRUE(fx.Apply());
    // Ownership passes to the test here, and the effect is left without a shadow. The groups
    // measured above were not taken over.
    std::unique_ptr<CQZ_MivoObject> taken(fx.ReleaseShadow());
    EXPECT_EQ(fx.shadow, nullptr);
    auto area = geos.OfObject(taken.get());
    // Moved by 9.6 both ways, the square still overlaps the artwork by 86.4 x 86.4, so 9216 -
    // 7464.96 = 1751.04 remains.
    EXPECT_NEAR(geos.Size(area.get()), 96.0 * 96.0 - 86.4 * 86.4, 2.0);
    EXPECT_LT(geos.IntersectionArea(area.get(), art.get()), 1e-6);
}

TEST_F(FxShadowTest, TwoObjectsShareOneSilhouetteAndNothingSelectedGivesNone) {
    CQZ_MivoFxDropShadow none;
    // This has to come before the polygons are added, while the selection is still empty.
    EXPECT_FALSE(none.SetSource(Selection(), FX_SOURCE_BORROW));
    EXPECT_FALSE(none.Apply());
    AddPolygon({{96, 96}, {144, 96}, {144, 144}, {96, 144}});
    AddPolygon({{120, 120}, {192, 120}, {192, 192}, {120, 192}});
    CQZ_MivoFxDropShadow fx;
    ASSERT_TRUE(fx.SetSource(Selection(), FX_SOURCE_BORROW));
    auto united = geos.OfObject(fx.sourceUnion.get());
    // The overlap from 120 to 144 counts once: 2304 + 5184 - 576 = 6912. The union is ready after
    // SetSource, without Apply.
    EXPECT_NEAR(geos.Size(united.get()), 48.0 * 48.0 + 72.0 * 72.0 - 24.0 * 24.0, 1.0);
}

}  // namespace
