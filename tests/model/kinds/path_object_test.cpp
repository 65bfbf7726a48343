#include "model/kinds/path_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/prefs/rhinestone_settings.h"
#include "geometry/units.h"
#include "model/object/attachment_fakes.h"
#include "model/object/dash_pattern.h"
#include "model/object/lattice_settings.h"
#include "path_text_fake.h"
#include "tests/model/services/pattern_fill_fake.h"

namespace {

// A shape whose outline is one path: the corners of a polyline, closed or
// open (internal units).
CQZ_MivoObjectShape* NewPolylineShape(std::initializer_list<POINT_2D> corners, bool close) {
    auto* path = new BEZIER_PATH;
    bool first = true;
    for (const POINT_2D& p : corners) {
        if (first) {
            path->MoveTo(p.x, p.y);
            first = false;
        } else {
            path->LineTo(p.x, p.y);
        }
    }
    if (close) {
        path->Close();
    }
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddPath(path);
    return shape;
}

// The arch used by the curve tests: one cubic from (0, 0) to (400, 0).
constexpr POINT_2D kArch[4] = {{0.0, 0.0}, {100.0, 200.0}, {300.0, 200.0}, {400.0, 0.0}};

CQZ_MivoObjectShape* NewArchShape() {
    auto* path = new BEZIER_PATH;
    path->MoveTo(kArch[0].x, kArch[0].y);
    path->CurveTo(kArch[1].x, kArch[1].y, kArch[2].x, kArch[2].y, kArch[3].x, kArch[3].y);
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddPath(path);
    return shape;
}

POINT_2D ArchAt(double t) {
    const double u = 1.0 - t;
    return kArch[0] * (u * u * u) + kArch[1] * (3 * u * u * t) + kArch[2] * (3 * u * t * t) +
           kArch[3] * (t * t * t);
}

// The point at a length along the true arch, by summing 200,000 chords.
POINT_2D ArchPointAtLength(double length) {
    constexpr int kSteps = 200000;
    double sum = 0.0;
    POINT_2D previous = ArchAt(0.0);
    for (int i = 1; i <= kSteps; ++i) {
        const POINT_2D next = ArchAt(static_cast<double>(i) / kSteps);
        const double chord = (next - previous).Length();
        if (sum + chord >= length) {
            return previous + (next - previous) * ((length - sum) / chord);
        }
        sum += chord;
        previous = next;
    }
    return previous;
}

struct PathObjectFixture : ::testing::Test {
    ~PathObjectFixture() override { delete source; }
    void Follow(CQZ_MivoObject* shape) {
        source = shape;
        ASSERT_TRUE(pathObject.SetSourcePath(source));
    }
    CQZ_MivoObject* source = nullptr;
    CQZ_MivoObjectPath pathObject;
};

// A 300 x 200 rectangle from the origin: perimeter 1000, closed.
struct RectanglePath : PathObjectFixture {
    void SetUp() override {
        Follow(NewPolylineShape({{0, 0}, {300, 0}, {300, 200}, {0, 200}}, true));
    }
    // The exact point at a length along the perimeter (0 <= length < 1000).
    static POINT_2D Expected(double s) {
        if (s < 300) return {s, 0};
        if (s < 500) return {300, s - 300};
        if (s < 800) return {800 - s, 200};
        return {0, 1000 - s};
    }
};

TEST_F(RectanglePath, CopiesTheSinglePathAsAPolyline) {
    ASSERT_EQ(pathObject.outline.paths.size(), 1u);
    const BEZIER_PATH* copy = pathObject.outline.paths.front();
    EXPECT_NE(copy, source->outline.paths.front());
    EXPECT_EQ(copy->nodes.size(), 5u);
    EXPECT_TRUE(copy->closed);
    EXPECT_EQ(pathObject.sourceObject, source);
    EXPECT_FALSE(pathObject.CanBeCut());
}

TEST_F(RectanglePath, PointAtLengthAndDistanceAlongPathAgree) {
    // Away from the corners no earlier side passes within 4 units, so the
    // distance comes back up to the single-precision sums (< 1e-3 here).
    for (double s = 5.0; s < 1000.0; s += 12.5) {
        if (std::fmod(s, 100.0) < 5.0 || std::fmod(s, 100.0) > 95.0) continue;
        SCOPED_TRACE(s);
        POINT_2D point{}, ahead{};
        ASSERT_TRUE(pathObject.PointAtLength(s, point, ahead));
        const POINT_2D expected = Expected(s);
        EXPECT_NEAR(point.x, expected.x, 1e-9);
        EXPECT_NEAR(point.y, expected.y, 1e-9);
        double length = -1.0;
        ASSERT_TRUE(pathObject.DistanceAlongPath(point * (1.0 / INTERNAL_UNITS_PER_INCH), length));
        EXPECT_NEAR(length, s, 1e-3);
    }
}

TEST_F(RectanglePath, LengthsBeyondThePerimeterWrap) {
    POINT_2D point{}, ahead{};
    ASSERT_TRUE(pathObject.PointAtLength(1500.0, point, ahead));  // half-way round
    EXPECT_EQ(point, (POINT_2D{300, 200}));
    EXPECT_EQ(ahead, (POINT_2D{0, 200}));
    ASSERT_TRUE(pathObject.PointAtLength(2150.0, point, ahead));
    EXPECT_NEAR(point.x, 150.0, 1e-9);
    EXPECT_NEAR(point.y, 0.0, 1e-9);
    // A huge length ends at once, somewhere on the outline.
    ASSERT_TRUE(pathObject.PointAtLength(1e18, point, ahead));
    EXPECT_TRUE(point.y == 0.0 || point.y == 200.0 || point.x == 0.0 || point.x == 300.0);
}

TEST_F(RectanglePath, FarPointsAreNotOnThePath) {
    double length = -1.0;
    EXPECT_FALSE(pathObject.DistanceAlongPath({150.0 / 96.0, 100.0 / 96.0}, length));
    EXPECT_NEAR(length, 1000.0, 1e-3);  // the whole perimeter
    // 3.9 units off a side is near enough, 4.1 is not.
    EXPECT_TRUE(pathObject.DistanceAlongPath({150.0 / 96.0, -3.9 / 96.0}, length));
    EXPECT_NEAR(length, 150.0, 1e-3);
    EXPECT_FALSE(pathObject.DistanceAlongPath({150.0 / 96.0, -4.1 / 96.0}, length));
}

TEST(PathObject, PastTheEndThePointHoldsOneUnitBeforeTheLastNode) {
    struct Case {
        const char* name;
        bool closed;
        bool wrap;
        POINT_2D point;
        POINT_2D ahead;
    };
    const Case cases[] = {
        {"open", false, true, {1, 50}, {0, 50}},
        {"closed without wrap", true, false, {0, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObjectPath pathObject;
        pathObject.wrap = c.wrap;
        std::unique_ptr<CQZ_MivoObject> source(
            NewPolylineShape({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, c.closed));
        ASSERT_TRUE(pathObject.SetSourcePath(source.get()));
        POINT_2D point{}, ahead{};
        ASSERT_TRUE(pathObject.PointAtLength(1000.0, point, ahead));
        EXPECT_NEAR(point.x, c.point.x, 1e-9);
        EXPECT_NEAR(point.y, c.point.y, 1e-9);
        EXPECT_EQ(ahead, c.ahead);
    }
}

TEST(PathObject, AClosedPathOfNoLengthStops) {
    CQZ_MivoObjectPath pathObject;
    std::unique_ptr<CQZ_MivoObject> source(
        NewPolylineShape({{20, 30}, {20, 30}, {20, 30}, {20, 30}}, false));
    source->outline.paths.front()->closed = 1;
    ASSERT_TRUE(pathObject.SetSourcePath(source.get()));
    ASSERT_TRUE(pathObject.outline.paths.front()->closed);
    POINT_2D point{}, ahead{};
    for (double length : {0.0, 10.0, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(pathObject.PointAtLength(length, point, ahead));
        EXPECT_EQ(point, (POINT_2D{20, 30}));
        EXPECT_EQ(ahead, (POINT_2D{20, 30}));
    }
}

TEST(PathObject, FollowsTheFlattenedCurveOfItsSource) {
    CQZ_MivoObjectPath pathObject;
    std::unique_ptr<CQZ_MivoObject> source(NewArchShape());
    ASSERT_TRUE(pathObject.SetSourcePath(source.get()));
    const BEZIER_PATH* copy = pathObject.outline.paths.front();
    ASSERT_GT(copy->nodes.size(), 50u);
    for (const PATH_NODE* node : copy->nodes) {
        ASSERT_FALSE(node->IsControl());
    }
    // The polyline's pieces are about 5 units long; the arch bends tightest
    // at its middle, with a radius of 169 (B' = (450, 0), B'' = (0, -1200)),
    // so each chord lies within 5^2 / (8 * 169) < 0.02 of the curve and the
    // polyline is shorter than the curve by less than
    // 100 pieces * 5^3 / (24 * 169^2) < 0.02. A point at a length thus lies
    // within 0.05 of the true one; 0.2 leaves room for the reference's own
    // chords.
    // DistanceAlongPath answers at the first piece that passes within 4
    // units: on a polyline of 5-unit pieces that may be the piece before
    // the point, whose end is up to 4 units back along the path.
    for (double s = 0.0; s < 480.0; s += 7.3) {
        SCOPED_TRACE(s);
        POINT_2D point{}, ahead{};
        ASSERT_TRUE(pathObject.PointAtLength(s, point, ahead));
        const POINT_2D expected = ArchPointAtLength(s);
        EXPECT_NEAR(point.x, expected.x, 0.2);
        EXPECT_NEAR(point.y, expected.y, 0.2);
        double length = -1.0;
        ASSERT_TRUE(pathObject.DistanceAlongPath(point * (1.0 / INTERNAL_UNITS_PER_INCH), length));
        EXPECT_LE(length, s + 1e-3);
        EXPECT_GE(length, s - 4.0);
    }
}

TEST(PathObject, RefusesOutlinesOfNoneOrSeveralPaths) {
    CQZ_MivoObjectPath pathObject;
    EXPECT_FALSE(pathObject.SetSourcePath(nullptr));
    std::unique_ptr<CQZ_MivoObject> two(NewPolylineShape({{0, 0}, {10, 0}}, false));
    two->outline.AddPath(two->outline.paths.front()->Clone(CLONE_NONE));
    EXPECT_FALSE(pathObject.SetSourcePath(two.get()));
    EXPECT_TRUE(pathObject.outline.paths.empty());
    EXPECT_EQ(pathObject.sourceObject, two.get());
    CQZ_MivoObjectShape none;
    EXPECT_FALSE(pathObject.SetSourcePath(&none));

    POINT_2D point{}, ahead{};
    double length = 0.0;
    EXPECT_FALSE(pathObject.PointAtLength(1.0, point, ahead));
    EXPECT_FALSE(pathObject.DistanceAlongPath({0.0, 0.0}, length));
}

TEST(PathObject, RebuildingLaysTheTextOutAgain) {
    kinds_test::RecordingPathText text;
    CQZ_MivoObjectPath pathObject;
    pathObject.textObject = &text;
    pathObject.startLength = 12.0;
    std::unique_ptr<CQZ_MivoObject> source(NewArchShape());
    ASSERT_TRUE(pathObject.SetSourcePath(source.get()));
    EXPECT_EQ(text.relayouts, 1);
    EXPECT_EQ(pathObject.textObject, &text);
    EXPECT_EQ(pathObject.startLength, 12.0);
}

TEST(PathObject, MakePathObjectOnlyForASinglePath) {
    std::unique_ptr<CQZ_MivoObject> shape(NewArchShape());
    ASSERT_TRUE(shape->MakePathObject(false));
    CQZ_MivoObjectPath* first = shape->Rare().pathObject.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sourceObject, shape.get());
    EXPECT_FALSE(shape->CanBeCut());  // it now carries a text's path
    EXPECT_TRUE(shape->MakePathObject(false));
    EXPECT_EQ(shape->Rare().pathObject.get(), first);
    EXPECT_TRUE(shape->MakePathObject(true));
    EXPECT_NE(shape->Rare().pathObject.get(), nullptr);

    std::unique_ptr<CQZ_MivoObject> two(NewPolylineShape({{0, 0}, {10, 0}}, false));
    two->outline.AddPath(two->outline.paths.front()->Clone(CLONE_NONE));
    EXPECT_FALSE(two->MakePathObject(false));
    EXPECT_EQ(two->Rare().pathObject, nullptr);
}

}  // namespace

TEST(PathObject, TakesNoDashesStonesLatticeOrPattern) {
    RHINESTONE_SETTINGS stones;
    stones.Init();
    LATTICE_SETTINGS lattice{};
    int references = 0;
    service_fakes::FakePatternFill fill(1, CQZ_FilePath(), &references);
    DASH_PATTERN dashes;
    dashes.lengths[0] = 4;
    dashes.lengths[1] = 2;
    dashes.count = 2;

    // The same calls leave their mark on a plain shape and none on a path
    // object.
    std::unique_ptr<CQZ_MivoObject> shape(NewPolylineShape({{0, 0}, {10, 0}}, false));
    CQZ_MivoObjectPath pathObject;
    for (CQZ_MivoObject* object : {shape.get(), static_cast<CQZ_MivoObject*>(&pathObject)}) {
        const bool takes = object == shape.get();
        SCOPED_TRACE(takes ? "shape" : "path object");
        object->SetCustomStroke(&dashes, false);
        EXPECT_EQ(object->Rare().customStroke != nullptr, takes);
        EXPECT_TRUE(object->SetRhinestoneSettings(&stones, false));
        EXPECT_EQ(object->Rare().rhinestoneSettings != nullptr, takes);
        EXPECT_TRUE(object->SetLatticeSettings(&lattice, false));
        EXPECT_EQ(object->Rare().latticeSettings != nullptr, takes);
        EXPECT_TRUE(object->SetPatternFill(&fill));
        EXPECT_EQ(object->Rare().patternObject != nullptr, takes);
    }
}
