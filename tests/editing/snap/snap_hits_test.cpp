// Snapping a dragged rectangle: which distances snap to the grid, to the
// guidelines and to the other objects' edges and centres, in which order
// the three are tried, and the hit lines drawn over the mat.
#include "model/object/color_values.h"
#include "snap_test_support.h"
#include "support/image_compare.h"
#include "tests/ui/draw/draw_canvas.h"

namespace {

using namespace snap_test;

// Which hit a case expects: the edge and the position of the line.
struct Expected {
    const char* edge;  // "left", "right", "top", "bottom", "centerX", "centerY"
    int32_t position;
};

const SNAP_LINE* HitOf(const SNAP_HITS& hits, const std::string& edge) {
    if (edge == "left") return hits.left;
    if (edge == "right") return hits.right;
    if (edge == "top") return hits.top;
    if (edge == "bottom") return hits.bottom;
    if (edge == "centerX") return hits.centerX;
    return hits.centerY;
}

void ExpectHits(const SNAP_HITS& hits, const std::vector<Expected>& expected) {
    EXPECT_EQ(hits.Count(), static_cast<int>(expected.size()));
    for (const Expected& e : expected) {
        const SNAP_LINE* hit = HitOf(hits, e.edge);
        ASSERT_NE(hit, nullptr) << e.edge;
        EXPECT_EQ(hit->position, e.position) << e.edge;
    }
}

struct HitCase {
    std::string name;
    BOX_2D rect;
    SNAP_FLAGS flags;
    std::vector<Expected> hits;
};

constexpr SNAP_FLAGS kAllEdges = SNAP_LEFT | SNAP_TOP | SNAP_RIGHT | SNAP_BOTTOM;

TEST_F(SnapTest, GridHits) {
    // A one-inch grid (96 internal units), tolerance 10.
    Settings().snapToGrid = true;
    Settings().gridStep = 1.0;
    const std::vector<HitCase> cases = {
        {"4 past a grid line snaps back", Box(100, 300, 140, 340), SNAP_LEFT, {{"left", 96}}},
        {"1 before a grid line snaps forward", Box(95, 300, 140, 340), SNAP_LEFT, {{"left", 96}}},
        {"exactly the tolerance away", Box(202, 300, 240, 340), SNAP_LEFT, {{"left", 192}}},
        {"11 away does not snap", Box(107, 300, 140, 340), SNAP_LEFT, {}},
        {"left of zero snaps to zero", Box(-5, 300, 40, 340), SNAP_LEFT, {{"left", 0}}},
        {"the right edge when the left is too far",
         Box(50, 300, 190, 340),
         SNAP_LEFT | SNAP_RIGHT,
         {{"right", 192}}},
        {"one hit per axis, the left before the right",
         Box(98, 300, 190, 340),
         SNAP_LEFT | SNAP_RIGHT,
         {{"left", 96}}},
        {"an edge not asked for does not snap", Box(100, 300, 140, 340), SNAP_RIGHT, {}},
        {"both axes", Box(100, 190, 140, 230), kAllEdges, {{"left", 96}, {"top", 192}}},
        {"the bottom when the top is too far",
         Box(150, 150, 170, 290),
         SNAP_TOP | SNAP_BOTTOM,
         {{"bottom", 288}}},
        {"exact only: on the line", Box(96, 300, 140, 340), SNAP_LEFT | SNAP_EXACT, {{"left", 96}}},
        {"exact only: one off", Box(97, 300, 140, 340), SNAP_LEFT | SNAP_EXACT, {}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        SNAP_LINES lines = Lines();
        SNAP_HITS hits;
        EXPECT_EQ(SnapRectToGrid(lines, c.rect, c.flags, hits), static_cast<int>(c.hits.size()));
        ExpectHits(hits, c.hits);
        if (hits.left != nullptr) {
            EXPECT_TRUE(hits.left->gridOrGuide);
        }
    }
}

TEST_F(SnapTest, WithoutAGridStepNothingSnapsToTheGrid) {
    Settings().snapToGrid = true;
    for (double step : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(step);
        Settings().gridStep = step;
        SNAP_LINES lines = Lines();
        SNAP_HITS hits;
        EXPECT_EQ(SnapRectToGrid(lines, Box(0, 0, 10, 10), kAllEdges, hits), 0);
    }
}

TEST_F(SnapTest, GuideHits) {
    Settings().snapToGuides = true;
    AddGuide(true, 1.0);   // x 96
    AddGuide(true, 1.05);  // x 100.8
    AddGuide(true, 3.0);   // x 288
    AddGuide(false, 2.0);  // y 192
    const std::vector<HitCase> cases = {
        {"the nearest guide, not the first in the list",
         Box(102, 500, 140, 540),
         SNAP_LEFT,
         {{"left", 100}}},
        {"the first guide when it is the nearest",
         Box(94, 500, 140, 540),
         SNAP_LEFT,
         {{"left", 96}}},
        {"the right edge to a guide",
         Box(200, 500, 281, 540),
         SNAP_LEFT | SNAP_RIGHT,
         {{"right", 288}}},
        {"the nearer of the two edges",
         Box(91, 500, 286, 540),
         SNAP_LEFT | SNAP_RIGHT,
         {{"right", 288}}},
        {"a horizontal guide for the top", Box(500, 185, 540, 230), SNAP_TOP, {{"top", 192}}},
        {"a horizontal guide for the bottom",
         Box(500, 150, 540, 199),
         SNAP_TOP | SNAP_BOTTOM,
         {{"bottom", 192}}},
        {"too far from every guide", Box(120, 220, 140, 240), kAllEdges, {}},
        {"exact only", Box(96, 500, 140, 540), SNAP_LEFT | SNAP_EXACT, {{"left", 96}}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        SNAP_LINES lines = Lines();
        SNAP_HITS hits;
        SnapRectToGrid(lines, c.rect, c.flags, hits);
        ExpectHits(hits, c.hits);
    }
}

TEST_F(SnapTest, EdgeAndCentreHitsOfObjects) {
    // Another object from (200, 100) to (300, 160); its centre (250, 130).
    AddLayers(UnitRect(200, 100, 300, 160));
    const std::vector<HitCase> cases = {
        {"the left edge to the object's left", Box(195, 400, 230, 430), SNAP_LEFT, {{"left", 200}}},
        {"the left edge to the object's right",
         Box(305, 400, 330, 430),
         SNAP_LEFT,
         {{"left", 300}}},
        {"the right edge", Box(150, 400, 209, 430), SNAP_RIGHT, {{"right", 200}}},
        {"the top to the object's bottom", Box(400, 168, 430, 190), SNAP_TOP, {{"top", 160}}},
        {"the bottom to the object's top", Box(400, 50, 430, 95), SNAP_BOTTOM, {{"bottom", 100}}},
        {"all four edges at once",
         Box(202, 98, 298, 162),
         kAllEdges,
         {{"left", 200}, {"right", 300}, {"top", 100}, {"bottom", 160}}},
        {"edges too far", Box(211, 400, 289, 430), kAllEdges, {}},
        {"exact only", Box(201, 400, 230, 430), SNAP_LEFT | SNAP_EXACT, {}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        SNAP_LINES lines = Lines();
        lines.Clear();
        lines.Build(page.get());
        SNAP_HITS hits;
        EXPECT_EQ(SnapRectToGrid(lines, c.rect, c.flags, hits), static_cast<int>(c.hits.size()));
        ExpectHits(hits, c.hits);
    }

    // Centres snap whatever the flags once centre lines are collected.
    Settings().snapToCenters = true;
    SNAP_LINES lines = Lines();
    lines.Clear();
    lines.Build(page.get());
    SNAP_HITS hits;
    SnapRectToGrid(lines, Box(232, 400, 272, 440), SNAP_NONE, hits);
    ExpectHits(hits, {{"centerX", 250}});
    SnapRectToGrid(lines, Box(400, 112, 440, 150), SNAP_NONE, hits);
    ExpectHits(hits, {{"centerY", 130}});
}

TEST_F(SnapTest, TheGridComesFirstThenTheGuidesThenTheObjects) {
    AddLayers(UnitRect(100, 0, 150, 50));
    AddGuide(true, 1.0);  // x 96
    SNAP_LINES lines = Lines();
    lines.Build(page.get());
    Settings().gridStep = 1.0;
    const BOX_2D rect = Box(99, 300, 140, 340);  // 3 from the grid and guide, 1 from the object
    struct Case {
        std::string name;
        bool grid, guides;
        bool gridOrGuide;
        int32_t position;
    };
    const std::vector<Case> cases = {
        {"grid on: the object line is not consulted", true, false, true, 96},
        {"guides on: the guide before the object", false, true, true, 96},
        {"neither: the object", false, false, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().snapToGrid = c.grid;
        Settings().snapToGuides = c.guides;
        SNAP_HITS hits;
        ASSERT_EQ(SnapRectToGrid(lines, rect, SNAP_LEFT, hits), 1);
        EXPECT_EQ(hits.left->gridOrGuide, c.gridOrGuide);
        EXPECT_EQ(hits.left->position, c.position);
    }
}

TEST_F(SnapTest, WithoutASettingsSourceOnlyObjectLinesSnap) {
    AddLayers(UnitRect(100, 0, 150, 50));
    SNAP_LINES lines = Lines();
    lines.Build(page.get());
    SetSnapSettingsService(nullptr);
    // Grid, guidelines and centres off; tolerance 10 still finds the edge.
    AddGuide(true, 101 / kUnits);
    SNAP_HITS hits;
    EXPECT_EQ(SnapRectToGrid(lines, Box(101, 300, 140, 340), SNAP_LEFT, hits), 1);
    EXPECT_FALSE(hits.left->gridOrGuide);
    EXPECT_EQ(hits.centerX, nullptr);
    const int readsBefore = source.reads;
    SnapRectToGrid(lines, Box(101, 300, 140, 340), SNAP_LEFT, hits);
    EXPECT_EQ(source.reads, readsBefore) << "the removed source is not asked";
}

// The mat at one pixel per internal unit: another object at the top left,
// a guideline at x 2.5 inches, and the selection dragged so that its left
// edge meets the object's right edge and its centre the object's centre
// line; a second drag snaps to the guideline.
class SnapPictureTest : public SnapTest {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;
};

TEST_F(SnapPictureTest, HitLinesMatchTheExpectedPicture) {
    Settings().snapToCenters = true;
    // The other object: x 40..120, y 30..90, centre (80, 60).
    CountingShape* other = UnitRect(40, 30, 120, 90);
    CountingShape* dragged = UnitRect(120, 45, 170, 75);
    AddLayers(other, dragged);
    Select({dragged});
    SNAP_LINES lines = Lines();
    lines.Build(page.get());
    SNAP_HITS hits;
    ASSERT_EQ(SnapRectToGrid(lines, dragged->GetBounds(), kAllEdges, hits), 2);
    ExpectHits(hits, {{"left", 120}, {"centerY", 60}});
    draw_test::DrawCanvas canvas(kWidth, kHeight);
    FillDrawSurface(&canvas.surface, 0xFFFFFF);
    SNAP_DIRTY_RECT dirty;
    EXPECT_EQ(lines.DrawHits(Selection(), hits, &canvas.surface, dirty), 2);
    // Left: x 120 from y 30 (the object's top) to 90 (its bottom). Centre:
    // the object's centre point at y 60 stretched to the selection's
    // centre x 145.
    EXPECT_EQ(dirty.x0, 80);
    EXPECT_EQ(dirty.y0, 30);
    EXPECT_EQ(dirty.x1, 145);
    EXPECT_EQ(dirty.y1, 90);
    EXPECT_EQ(canvas.surface.currentColor.blue, 1.0);
    EXPECT_EQ(canvas.surface.currentColor.red, 0.0);

    // A guideline hit runs from the mat's edge (0) to the selection's far side.
    Settings().snapToGuides = true;
    AddGuide(true, 2.5);                                          // x 240
    ASSERT_TRUE(Selection().MoveTo(236 / kUnits, 140 / kUnits));  // x 236..286, y 140..170
    ASSERT_EQ(SnapRectToGrid(lines, dragged->GetBounds(), SNAP_LEFT, hits), 1);
    ExpectHits(hits, {{"left", 240}});
    EXPECT_EQ(lines.DrawHits(Selection(), hits, &canvas.surface, dirty), 1);
    EXPECT_EQ(dirty.y0, 0);
    EXPECT_EQ(dirty.y1, 170);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(canvas.surface.surface, "snap_hits.png"));
}

}  // namespace
