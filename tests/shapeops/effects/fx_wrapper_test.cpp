// The cone wrapper: the cone's template from its three sizes (an annular
// sector, a rectangle for a cylinder), where the artwork lands in it,
// impossible cones refused without a NaN anywhere, and the grouped commit
// "<wrapper>".
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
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
#include "shapeops/effects/fx_wrapper.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/shapeops/effects/outline_geos.h"

namespace {

constexpr double kPi = std::numbers::pi;

CQZ_MivoFxWrapperSettings Cone(double top, double bottom, double slant) {
    CQZ_MivoFxWrapperSettings settings;
    settings.topDiameter = top;
    settings.bottomDiameter = bottom;
    settings.slantHeight = slant;
    EXPECT_TRUE(settings.ComputeCone());
    return settings;
}

bool AllFinite(const CQZ_MivoPathList& list) {
    for (const BEZIER_PATH* path : list.paths)
        for (const PATH_NODE* node : path->nodes)
            if (!std::isfinite(node->x) || !std::isfinite(node->y)) return false;
    return true;
}

TEST(FxWrapperCone, DerivedValuesOfConesAndCylinders) {
    struct CASE {
        double top, bottom, slant;
        double alphaDegrees, sectorAngle, outer, inner;
    };
    const double pi2 = kPi * 2.0;
    const CASE cases[] = {
        // The defaults: a cup wider at the top.
        {2.25, 1.5, 2.25, 9.594, 60.0, 6.75, 4.5},
        // The same cone upside down has the same template radii.
        {1.5, 2.25, 2.25, 9.594, 60.0, 6.75, 4.5},
        // A cylinder: no angle, both radii pi x diameter.
        {2.0, 2.0, 3.0, 0.0, 0.0, pi2, pi2},
        // A flat ring: the slant height equals the difference of the radii.
        {4.0, 2.0, 1.0, 90.0, 360.0, 2.0, 1.0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " " + std::to_string(c.bottom));
        const CQZ_MivoFxWrapperSettings s = Cone(c.top, c.bottom, c.slant);
        const double difference = std::fabs(c.top - c.bottom) / 2.0;
        const double alpha = std::atan(difference / s.verticalHeight) * 180.0 / kPi;
        EXPECT_NEAR(alpha, c.alphaDegrees, 1e-3);
        EXPECT_NEAR(s.sectorAngle, c.sectorAngle, 1e-9);
        EXPECT_NEAR(s.outerRadius, c.outer, 1e-9);
        EXPECT_NEAR(s.innerRadius, c.inner, 1e-9);
    }
}

TEST(FxWrapperCone, AnImpossibleConeIsRefusedAndThePreviousOneStays) {
    CQZ_MivoFxWrapperSettings s;  // the default cone
    const double outer = s.outerRadius;
    for (const double slant : {0.1, 0.374, 0.0, -1.0, std::nan("")}) {
        s.slantHeight = slant;
        EXPECT_FALSE(s.ComputeCone()) << slant;
        EXPECT_EQ(s.outerRadius, outer);
        EXPECT_EQ(s.coneSlantHeight, 2.25);
    }
    s.slantHeight = 2.25;
    s.topDiameter = 0.0;
    EXPECT_FALSE(s.ComputeCone());
    // The template and the mapping use the cone in use: all finite.
    s.slantHeight = 0.1;
    std::unique_ptr<CQZ_MivoPathList> outline(BuildWrapperTemplate(s));
    EXPECT_TRUE(AllFinite(*outline));
    EXPECT_FALSE(outline->paths.empty());
}

TEST(FxWrapperCone, TemplateAreasMatchTheSectorsAndTheRectangle) {
    outline_geos::Area geos;
    struct CASE {
        double top, bottom, slant;
    };
    for (const CASE& c : {CASE{2.25, 1.5, 2.25}, CASE{1.5, 2.25, 2.25}, CASE{3.5, 2.5, 4.0},
                          CASE{4.0, 1.0, 2.0}, CASE{2.0, 2.0, 3.0}}) {
        SCOPED_TRACE(std::to_string(c.top) + " " + std::to_string(c.bottom));
        const CQZ_MivoFxWrapperSettings s = Cone(c.top, c.bottom, c.slant);
        std::unique_ptr<CQZ_MivoPathList> outline(BuildWrapperTemplate(s));
        ASSERT_EQ(outline->paths.size(), 1u);
        EXPECT_NE(outline->paths[0]->closed, 0);
        const double step = 0.25;
        auto area = geos.OfList(*outline, step);
        const double ro = 96.0 * s.outerRadius;
        const double ri = 96.0 * s.innerRadius;
        double expected = 0.0;
        if (s.IsCylinder()) {
            expected = 96.0 * kPi * c.top * 96.0 * c.slant;
        } else {
            const double theta = s.sectorAngle * kPi / 180.0;
            expected = theta / 2.0 * (ro * ro - ri * ri);
        }
        // Flattening (and the cubic arcs) cut off at most a thin band along
        // the outline.
        const double perimeter = 2.0 * (ro + ri) * kPi + 2.0 * 96.0 * c.slant;
        EXPECT_NEAR(geos.Size(area.get()), expected, perimeter * 0.05);
        // The wide arc is above the apex unless the bottom is the wider end.
        outline->RecomputeAllBounds();
        if (!s.IsCylinder()) {
            if (c.top > c.bottom) {
                EXPECT_NEAR(outline->curveBounds.y0, -ro, 0.5);
            } else {
                EXPECT_NEAR(outline->curveBounds.y1, ro, 0.5);
            }
        }
    }
}

TEST(FxWrapperCone, TheArtworkStandsInTheMiddleOfTheBand) {
    CQZ_MivoFxWrapper fx;
    CQZ_MivoTranslateCurve_Wrapper& t = fx.translator;
    t.bounds = BOX_2D{1.0, 1.0, 3.0, 2.0};  // 2 x 1 inches
    t.ComputeCenter();
    const double inner = 96.0 * 4.5;
    const double band = 96.0 * (2.25 - 1.0) / 2.0;
    double x = 0.0, y = 0.0;
    // Top wider: the bottom centre lands straight above the apex at Ri + M.
    t.MapPoint(96.0 * 2.0, 96.0 * 2.0, x, y);
    EXPECT_NEAR(x, 0.0, 1e-9);
    EXPECT_NEAR(y, -(inner + band), 1e-9);
    // The top centre one artwork height further out.
    t.MapPoint(96.0 * 2.0, 96.0 * 1.0, x, y);
    EXPECT_NEAR(x, 0.0, 1e-9);
    EXPECT_NEAR(y, -(inner + band + 96.0), 1e-9);
    // Bottom wider: the mirror image, the top centre below the apex.
    fx.settings.topDiameter = 1.5;
    fx.settings.bottomDiameter = 2.25;
    ASSERT_TRUE(fx.settings.ComputeCone());
    t.MapPoint(96.0 * 2.0, 96.0 * 1.0, x, y);
    EXPECT_NEAR(x, 0.0, 1e-9);
    EXPECT_NEAR(y, inner + band, 1e-9);
    // A cylinder only shifts and stretches round the origin.
    fx.settings.topDiameter = fx.settings.bottomDiameter = 2.0;
    fx.settings.stretchX = 2.0;
    fx.settings.offsetY = 0.5;
    ASSERT_TRUE(fx.settings.ComputeCone());
    t.MapPoint(96.0 * 2.5, 96.0 * 1.5, x, y);
    EXPECT_NEAR(x, 96.0, 1e-9);
    EXPECT_NEAR(y, 48.0, 1e-9);
}

class FxWrapperCommitTest : public ::testing::Test {
protected:
    void SetUp() override {
        page = std::make_unique<PAGE_DATA>(&document);
        layer = new CQZ_MivoObjectGroupFolder;
        ASSERT_TRUE(page->AddObject(layer, ADD_OBJECT_NONE, nullptr));
        group = new CQZ_MivoObjectGroup;
        for (double x : {96.0, 160.0}) {
            auto* shape = new CQZ_MivoObjectShape;
            shape->outline.AddRectangle(BOX_2D{x, 96.0, x + 48.0, 144.0});
            shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
            group->AddChild(shape);
        }
        layer->AddChild(group);
        GetPageSelection(page.get())->Add(group, false, false);
    }
    // OK of the dialog: the page's one new top-level group.
    CQZ_MivoObject* Commit(CQZ_MivoFxWrapper& fx) {
        SELECTION_SET* selection = GetPageSelection(page.get());
        fx.SetSource(selection, FX_SOURCE_FLATTEN);
        selection->BakeParentTransforms(TRANSFORM_COMMIT);
        selection->Clear();
        fx.Apply();
        fx.SmoothResults();
        EXPECT_TRUE(fx.CommitResults());
        EXPECT_EQ(fx.templateOutline, nullptr);
        EXPECT_EQ(page->root->children.size(), 2u);
        return page->root->children.back();
    }

    SELECTION_SET_FACTORY factory;
    ScopedModelServices services{&MODEL_SERVICES::selectionSetFactory, &factory};
    PROJECT_DOCUMENT document;
    std::unique_ptr<PAGE_DATA> page;
    CQZ_MivoObjectGroupFolder* layer = nullptr;
    CQZ_MivoObjectGroup* group = nullptr;
};

TEST_F(FxWrapperCommitTest, OneCentredWrapperGroupWithTheTemplate) {
    CQZ_MivoFxWrapper fx;
    CQZ_MivoObject* result = Commit(fx);
    EXPECT_EQ(result->name.ToUtf8String(), "<wrapper>");
    // The emptied group went; the layer stays.
    EXPECT_TRUE(layer->children.empty());
    ASSERT_EQ(result->children.size(), 3u);
    CQZ_MivoObject* templateShape = result->children[2];
    EXPECT_EQ(templateShape->fillType, 0);
    // The whole group is centred on where the selection was (2 x 1.25 in).
    result->UpdateBoundsFromChildren(true);
    const BOX_2D box = result->GetBounds();
    EXPECT_NEAR((box.x0 + box.x1) / 2.0, 96.0 * (1.0 + 208.0 / 96.0) / 2.0, 1.0);
    EXPECT_NEAR((box.y0 + box.y1) / 2.0, 120.0, 1.0);
    // The artwork lies inside the template.
    outline_geos::Area geos;
    auto sector = geos.OfObject(templateShape);
    for (int i = 0; i < 2; ++i) {
        auto art = geos.OfObject(result->children[i]);
        EXPECT_NEAR(geos.IntersectionArea(sector.get(), art.get()), geos.Size(art.get()),
                    geos.Size(art.get()) * 0.01);
    }
}

TEST_F(FxWrapperCommitTest, WithoutTheTemplateOnlyTheArtworkIsCommitted) {
    CQZ_MivoFxWrapper fx;
    fx.settings.addTemplate = false;
    CQZ_MivoObject* result = Commit(fx);
    ASSERT_EQ(result->children.size(), 2u);
    result->UpdateBoundsFromChildren(true);
    const BOX_2D box = result->GetBounds();
    EXPECT_NEAR((box.x0 + box.x1) / 2.0, (96.0 + 208.0) / 2.0, 1.0);
    EXPECT_NEAR((box.y0 + box.y1) / 2.0, 120.0, 1.0);
}

TEST_F(FxWrapperCommitTest, PreviewHoldsTheTemplateAndNoNaNFromARefusedCone) {
    CQZ_MivoFxWrapper fx;
    fx.SetSource(GetPageSelection(page.get()), FX_SOURCE_FLATTEN);
    fx.settings.slantHeight = 0.2;  // below R - r = 0.375
    fx.Apply();
    for (const auto& entry : fx.Entries()) {
        ASSERT_NE(entry->result, nullptr);
        EXPECT_TRUE(AllFinite(*entry->result));
        EXPECT_FALSE(entry->result->paths.empty());
    }
    std::unique_ptr<CQZ_MivoObject> preview(fx.BuildResultGroup());
    ASSERT_EQ(preview->children.size(), 3u);
    EXPECT_EQ(fx.templateOutline, nullptr);
    for (CQZ_MivoObject* child : preview->children)
        EXPECT_TRUE(AllFinite(*child->GetPathList(PATH_LIST_ALL)));
    // The template is the default cone's: a 60 degree sector.
    outline_geos::Area geos;
    auto sector = geos.OfObject(preview->children[2]);
    const double ro = 96.0 * 6.75, ri = 96.0 * 4.5;
    EXPECT_NEAR(geos.Size(sector.get()), kPi / 6.0 * (ro * ro - ri * ri), 400.0);
}

}  // namespace
