// The cut order preview and the tile preview, off screen: the drawing area,
// the colours of each step, a compound drawn whole, the half move, surfaces
// that grow but never shrink; and clicks in the tile preview, which toggle
// the first tile under the point (its edges included).
#include <memory>
#include <string>
#include <vector>

#include "cutter/sort/cut_sorter_entry.h"
#include "cutter/tiling/tiling_data.h"
#include "cutui/preview/cut_order_preview.h"
#include "cutui/preview/cut_tile_preview.h"
#include "model/document/project_document.h"
#include "support/image_compare.h"
#include "tests/cutui/cut_lists_fixture.h"

namespace cut_order_preview_test {

using cut_lists_test::ShapeStore;
using testing_support::Rgb;
using testing_support::RgbAt;

class StillHost : public CQZ_MivoCutOrderPreviewHost {
public:
    int GetAnimationState() override { return state; }
    PROJECT_DOCUMENT* GetPreviewDocument() override { return &document; }
    int state = 0;
    PROJECT_DOCUMENT document;
};

// An entry for the first path of a shape.
CQZ_MivoCutObjectSorterEntry* EntryOf(CQZ_MivoObject* shape) {
    auto* entry = new CQZ_MivoCutObjectSorterEntry;
    entry->SetPath(shape->outline.paths.front());
    return entry;
}

class CutOrderPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three squares along the top; a compound of two more below.
        a = shapes.Rectangle(0, 0, 96, 96, u"A");
        b = shapes.Rectangle(480, 0, 96, 96, u"B");
        c1 = shapes.Rectangle(96, 240, 192, 96, u"C1");
        c2 = shapes.Rectangle(144, 264, 48, 48, u"C2");
        objects = {a, b, c1, c2};
        list.Append(EntryOf(a));
        list.Append(EntryOf(b));
        auto* compound = new CQZ_MivoCutObjectSorterEntryCompound;
        compound->Members().Append(EntryOf(c1));
        compound->Members().Append(EntryOf(c2));
        list.Append(compound);
        entryA = list.Entries()[0];
        entryB = list.Entries()[1];
        entryC = list.Entries()[2];
        preview.offscreenWidth = 400;
        preview.offscreenHeight = 300;
        preview.OnAttached();
        preview.SetObjects(&objects, 0);
    }

    // The device pixel of a document point under the last fit.
    void Device(double x, double y, int& px, int& py) {
        const PREVIEW_CONTENT& fit = preview.renderList;
        px = static_cast<int>((x + fit.offsetX) * fit.scale);
        py = static_cast<int>((y + fit.offsetY) * fit.scale);
    }

    void Expect(const std::string& name) {
        EXPECT_TRUE(testing_support::MatchesExpectedImage(preview.picture.surface,
                                                          "cut_order/" + name + ".png"));
    }

    ShapeStore shapes;
    CQZ_MivoObject *a = nullptr, *b = nullptr, *c1 = nullptr, *c2 = nullptr;
    std::vector<CQZ_MivoObject*> objects;
    CUT_SORTER_LIST list;
    CQZ_MivoCutObjectSorterEntry *entryA = nullptr, *entryB = nullptr, *entryC = nullptr;
    StillHost host;
    CQZ_MivoControlCutPathSorterPreview preview{&host};
};

TEST_F(CutOrderPreviewTest, TheDrawingAreaKeepsFivePercentOfTheWidthOnEverySide) {
    const platform::RECT area = preview.DrawingArea();
    EXPECT_EQ(area.left, 20);
    EXPECT_EQ(area.top, 20);
    EXPECT_EQ(area.right, 380);
    EXPECT_EQ(area.bottom, 280);
}

TEST_F(CutOrderPreviewTest, EveryPhaseHasItsColours) {
    for (int phase = 0; phase <= 4; ++phase) {
        SCOPED_TRACE(phase);
        preview.RestoreBackground();
        preview.DrawSorterEntry(entryB, entryA, phase);
        Expect("phase" + std::to_string(phase));
    }
}

TEST_F(CutOrderPreviewTest, PhaseOneDrawsTheFirstHalfOfTheMove) {
    preview.DrawSorterEntry(entryB, entryA, 1);
    // The move runs along the top edge from A's start (0, 0) to B's (480, 0):
    // drawn up to 240, clear beyond.
    int x = 0, y = 0;
    Device(200, 0, x, y);
    const Rgb drawn = RgbAt(preview.picture.surface, x, y);
    EXPECT_EQ(drawn.green, 255);
    EXPECT_LT(drawn.red, 235);
    Device(280, 0, x, y);
    EXPECT_EQ(RgbAt(preview.picture.surface, x, y), (Rgb{255, 255, 255}));
    // Phase 2 draws it whole, in green.
    preview.RestoreBackground();
    preview.DrawSorterEntry(entryB, entryA, 2);
    const Rgb whole = RgbAt(preview.picture.surface, x, y);
    EXPECT_EQ(whole.green, 255);
    EXPECT_LT(whole.red, 200);
}

TEST_F(CutOrderPreviewTest, ACompoundInPhaseFourIsRedWithAllItsMembers) {
    preview.DrawSorterEntry(entryC, entryB, 4);
    int x = 0, y = 0;
    // The left edges of both members.
    for (const double left : {96.0, 144.0}) {
        Device(left, 288, x, y);
        const Rgb pixel = RgbAt(preview.picture.surface, x, y);
        EXPECT_GT(pixel.red, 200);
        EXPECT_LT(pixel.green, 150);
    }
    Expect("compound_phase4");
}

TEST_F(CutOrderPreviewTest, TheFirstEntryMovesFromTheOrigin) {
    preview.DrawSorterEntry(entryA, nullptr, 2);
    // No cutter: the origin is the mat's corner at (0, 0), where A starts, so
    // the move has no length and the square is green.
    int x = 0, y = 0;
    Device(48, 0, x, y);
    const Rgb edge = RgbAt(preview.picture.surface, x, y);
    EXPECT_GT(edge.green - edge.red, 40);
}

TEST_F(CutOrderPreviewTest, SurfacesGrowWithTheControlAndNeverShrink) {
    preview.offscreenWidth = 500;
    preview.offscreenHeight = 350;
    preview.SetObjects(&objects, 0);
    EXPECT_EQ(preview.picture.right, 500);
    EXPECT_EQ(preview.cleanCopy.bottom, 350);
    preview.offscreenWidth = 100;
    preview.offscreenHeight = 80;
    preview.SetObjects(&objects, 0);
    EXPECT_EQ(preview.picture.right, 500);
    EXPECT_EQ(preview.picture.bottom, 350);
    EXPECT_EQ(preview.drawnWidth, 100);
    EXPECT_EQ(preview.drawnHeight, 80);
    EXPECT_EQ(preview.DrawingArea().right, 95);
}

// The tile preview: one shape 180 x 90 units fitted at scale 1 into a
// 200 x 200 control (area 10 .. 190), so a click at (x, y) is the point
// (x - 10, y - 55).
class CutTilePreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        objects = {shapes.Rectangle(0, 0, 180, 90)};
        tiling.tiles.push_back(tiling.MakeTile(0, 0, 90, 90));
        tiling.tiles.push_back(tiling.MakeTile(60, 0, 180, 90));
        preview.SetTilingData(&tiling);
        preview.offscreenWidth = 200;
        preview.offscreenHeight = 200;
        preview.OnAttached();
        preview.SetObjects(&objects, 0);
        preview.tileEvent.AddHandler(this, &CutTilePreviewTest::OnTile);
    }
    void OnTile(CQZ_MivoTilingData_Tile* tile) { fired.push_back(tile); }
    std::string Active() {
        std::string active;
        for (const auto& tile : tiling.tiles) active += tile->active ? '1' : '0';
        return active;
    }

    ShapeStore shapes;
    std::vector<CQZ_MivoObject*> objects;
    CQZ_MivoTilingData tiling;
    CQZ_MivoControlCutTilePreview preview{nullptr};
    std::vector<CQZ_MivoTilingData_Tile*> fired;
};

TEST_F(CutTilePreviewTest, AClickTogglesTheFirstTileUnderIt) {
    ASSERT_DOUBLE_EQ(preview.renderList.scale, 1.0);
    ASSERT_DOUBLE_EQ(preview.renderList.offsetX, 10.0);
    ASSERT_DOUBLE_EQ(preview.renderList.offsetY, 55.0);
    CQZ_MivoTilingData_Tile* first = tiling.tiles[0].get();
    CQZ_MivoTilingData_Tile* second = tiling.tiles[1].get();
    struct CLICK {
        int x, y;
        std::string active;
        CQZ_MivoTilingData_Tile* fired;
    };
    const CLICK clicks[] = {
        {100, 100, "01", first},    // exactly on the first tile's right edge, inside the second
        {100, 100, "11", first},    // again: back on
        {190, 145, "10", second},   // the second's bottom right corner
        {191, 100, "10", nullptr},  // just outside every tile
        {150, 54, "10", nullptr},   // just above
    };
    for (const CLICK& click : clicks) {
        SCOPED_TRACE(std::to_string(click.x) + ", " + std::to_string(click.y));
        fired.clear();
        EXPECT_FALSE(preview.OnLButtonDown(click.x, click.y));
        EXPECT_EQ(Active(), click.active);
        EXPECT_EQ(fired, std::vector<CQZ_MivoTilingData_Tile*>{click.fired});
    }
    // In the other order the second tile wins where they overlap.
    tiling.MoveTile(1, 0);
    fired.clear();
    preview.OnLButtonDown(80, 100);
    EXPECT_EQ(fired, std::vector<CQZ_MivoTilingData_Tile*>{second});
    EXPECT_TRUE(second->active);
}

TEST_F(CutTilePreviewTest, WithoutObjectsClicksDoNothing) {
    preview.SetObjects(nullptr, 0);
    EXPECT_TRUE(preview.OnLButtonDown(100, 100));
    EXPECT_EQ(Active(), "11");
    EXPECT_TRUE(fired.empty());
}

TEST_F(CutTilePreviewTest, TheDesignWithItsTiles) {
    tiling.tiles[1]->active = false;
    preview.RedrawTiles();
    EXPECT_TRUE(testing_support::MatchesExpectedImage(preview.surface.surface,
                                                      "cut_order/tile_preview.png"));
}

}  // namespace cut_order_preview_test
