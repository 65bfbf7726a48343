// The tiles, colour and layer lists of the cut settings: one table of drags
// run on all three (the rows' order after a drop, the 5-pixel threshold, the
// check area, a drop below the last row), the check marks, the rows'
// pictures and scrolling back to the top when the rows change.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "cutter/tiling/tiling_data.h"
#include "cutui/lists/cut_colors_list.h"
#include "cutui/lists/cut_layers_list.h"
#include "cutui/lists/cut_tiles_list.h"
#include "support/image_compare.h"
#include "tests/cutui/cut_lists_fixture.h"

namespace cut_lists_test {

// One list with three rows A, B, C that a drag table can run on.
class ListUnderTest {
public:
    // The common face of the three lists, which lets one drag table run on them all. Reset must
    // come first: until then a subject has no list, and List would dereference a null pointer.
    virtual ~ListUnderTest() = default;
    // Three rows A, B, C, all checked, the list laid out for four rows.
    virtual void Reset() = 0;
    // The reference is good only until the next Reset, which replaces the list object.
    virtual CQZ_MivoCutRowList& List() = 0;
    // The rows' letters in order.
    virtual std::string Order() = 0;
    // One digit a row, 1 for checked, in the present order of the rows and not by letter: "011"
    // says that the top row is off, whichever row that is.
    virtual std::string Checked() = 0;
    // Whether a toggle and a drop ask the dialog for a refresh.
    virtual bool RefreshesTheCut() const { return true; }
    // It sits in the base class so that it outlives the list of the derived class, which keeps
    // working with its address; derived members are destroyed before base members.
    CountingOwner owner;

protected:
    // Call it once the list has its data, so that the first Paint already sees the rows. The size
    // is set before OnAttached, and a height of four rows leaves one empty row's space below C for
    // drops and clicks.
    void LayOut(CQZ_MivoCutRowList& list) {
        list.offscreenWidth = list.layout.listWidth;
        list.offscreenHeight = 4 * list.layout.rowHeight;
        list.OnAttached();
        list.Paint();
    }
};

// The letters are kept beside the groups, keyed by address. That works as long as a drop moves the
// pointers and not the contents; a group missing from the map would show up in Order as a zero
// character.
class ColorsUnderTest : public ListUnderTest {
public:
    void Reset() override {
        groups.groups.clear();
        // The old groups have just been freed and new ones may get the same addresses, so the old
        // letters must go too.
        letters.clear();
        for (char letter : {'A', 'B', 'C'}) {
            groups.groups.push_back(std::make_unique<CUT_COLOR_GROUP>());
            letters[groups.groups.back().get()] = letter;
        }
        // A new list for each Reset keeps the drag state and the current row of one case out of
        // the next.
        list = std::make_unique<CQZ_MivoControlCutColors>(&owner);
        list->SetGroups(&groups);
        LayOut(*list);
    }
    CQZ_MivoCutRowList& List() override { return *list; }
    std::string Order() override {
        std::string order;
        for (const auto& group : groups.groups) order += letters[group.get()];
        return order;
    }
    std::string Checked() override {
        std::string checked;
        for (const auto& group : groups.groups) checked += group->enabled != 0 ? '1' : '0';
        return checked;
    }
    CQZ_MivoCutByColor::CUT_COLOR_GROUPS groups;
    std::map<CUT_COLOR_GROUP*, char> letters;
    std::unique_ptr<CQZ_MivoControlCutColors> list;
};

// Here the group's name is its letter, so Order needs names that are not empty and start with an
// ASCII character. The groups have one child each, for the test that switches a whole group.
class LayersUnderTest : public ListUnderTest {
public:
    void Reset() override {
        groups.groups.clear();
        for (const char16_t* name : {u"A", u"B", u"C"}) {
            auto group = std::make_unique<CUT_MATERIAL_GROUP>();
            group->name.Assign(name);
            // The child gets its parent's address before the group is moved into the vector.
            // Moving the unique_ptr does not move the group, so the address stays right.
            group->children.push_back(std::make_unique<CUT_MATERIAL_GROUP>(group.get()));
            groups.groups.push_back(std::move(group));
        }
        list = std::make_unique<CQZ_MivoControlCutLayers>(&owner);
        list->SetGroups(&groups);
        LayOut(*list);
    }
    CQZ_MivoCutRowList& List() override { return *list; }
    std::string Order() override {
        std::string order;
        for (const auto& group : groups.groups) order += static_cast<char>(group->name.view()[0]);
        return order;
    }
    std::string Checked() override {
        std::string checked;
        for (const auto& group : groups.groups) checked += group->enabled != 0 ? '1' : '0';
        return checked;
    }
    CQZ_MivoCutByMaterialPreset::CUT_MATERIAL_PRESET_GROUPS groups;
    std::unique_ptr<CQZ_MivoControlCutLayers> list;
};

// A tile is recognised by its left edge: tile i starts at 100 * i, so the one at 200 gives 'A' +
// 2, which is C. A tile with another left edge would get a wrong letter.
class TilesUnderTest : public ListUnderTest {
public:
    void Reset() override {
        tiling.ClearTiles();
        for (int i = 0; i < 3; ++i)
            tiling.tiles.push_back(tiling.MakeTile(100 * i, 0, 100 * i + 96, 96));
        list = std::make_unique<CQZ_MivoControlCutTiles>(&owner, nullptr);
        list->SetTilingData(&tiling);
        LayOut(*list);
    }
    CQZ_MivoCutRowList& List() override { return *list; }
    std::string Order() override {
        std::string order;
        for (const auto& tile : tiling.tiles) order += static_cast<char>('A' + tile->left / 100);
        return order;
    }
    std::string Checked() override {
        std::string checked;
        for (const auto& tile : tiling.tiles) checked += tile->active ? '1' : '0';
        return checked;
    }
    // Neither a toggle nor a drop in the tiles list reaches the owner, so the drag test expects no
    // refresh from it.
    bool RefreshesTheCut() const override { return false; }
    CQZ_MivoTilingData tiling;
    std::unique_ptr<CQZ_MivoControlCutTiles> list;
};

// A point given in row heights fits lists whose rows differ in height, while the extra pixels stay
// the same size in all of them, as a threshold in pixels needs.
struct POINT_IN_ROWS {
    int x;
    double rows;  // y in row heights
    int extra;    // plus pixels
};

// One drag: a press, the moves and a release at the last move. So moves must hold at least one
// point, even where the mouse stays put.
struct DRAG_CASE {
    const char* what;
    POINT_IN_ROWS press;
    std::vector<POINT_IN_ROWS> moves;
    int stateAfterPress;
    std::string order;
    std::string checked;
};

// The fraction of a pixel is cut off before the extra is added. With rows of 32, {30, 0.25, 5}
// gives 8 + 5 = 13, and {30, 3, 2} gives 98, two pixels below the third row.
int YOf(const POINT_IN_ROWS& p, int rowHeight) {
    return static_cast<int>(p.rows * rowHeight) + p.extra;
}

TEST(CutListsTest, DragsReorderTheRowsOfEveryList) {
    // Order and checks are those after the release. A press with x up to 20 toggles the row at
    // once and leaves the list idle, so the moves after it drag nothing; x = 21 starts a press
    // that can become a drag. The wiggle goes exactly 5 pixels each way from the press, and "A
    // dropped on itself" goes 10 down but stays within its own row.
    const DRAG_CASE cases[] = {
        {"A to the gap after C", {30, 0.25, 0}, {{30, 3, 2}}, CUT_ROW_PRESSED, "BCA", "111"},
        {"C to the top", {30, 2.25, 0}, {{30, 0, 2}}, CUT_ROW_PRESSED, "CAB", "111"},
        {"A dropped on itself", {30, 0.25, 0}, {{30, 0.25, 10}}, CUT_ROW_PRESSED, "ABC", "111"},
        {"a 5-pixel wiggle",
         {30, 0.25, 0},
         {{35, 0.25, 5}, {25, 0.25, -5}, {30, 0.25, 0}},
         CUT_ROW_PRESSED,
         "ABC",
         "111"},
        {"A below the last row", {30, 0.25, 0}, {{30, 10, 0}}, CUT_ROW_PRESSED, "BCA", "111"},
        {"a press in the check area", {10, 0.25, 0}, {{30, 3, 2}}, CUT_ROW_IDLE, "ABC", "011"},
        {"a press on the check area's right edge",
         {20, 0.25, 0},
         {{20, 0.25, 0}},
         CUT_ROW_IDLE,
         "ABC",
         "011"},
        {"a press 21 pixels from the left",
         {21, 0.25, 0},
         {{21, 3, 2}},
         CUT_ROW_PRESSED,
         "BCA",
         "111"},
    };
    ColorsUnderTest colors;
    LayersUnderTest layers;
    TilesUnderTest tiles;
    // The list's type is spelled out because the three pointers have different types, from which
    // the compiler could not deduce a common one.
    for (ListUnderTest* subject : std::initializer_list<ListUnderTest*>{&colors, &layers, &tiles}) {
        for (const DRAG_CASE& c : cases) {
            subject->Reset();
            CQZ_MivoCutRowList& list = subject->List();
            const int h = list.layout.rowHeight;
            SCOPED_TRACE(std::string(c.what) + ", rows of " + std::to_string(h));
            // The owner is not replaced by Reset, so what earlier cases recorded is still in it.
            subject->owner.refreshes.clear();
            EXPECT_TRUE(list.OnLButtonDown(c.press.x, YOf(c.press, h)));
            EXPECT_EQ(list.dragState, c.stateAfterPress);
            for (const POINT_IN_ROWS& move : c.moves) list.OnMouseMove(move.x, YOf(move, h));
            // Has to be read before the button goes up, since the release puts the state back to
            // idle.
            const bool dragging = list.dragState == CUT_ROW_DRAGGING;
            list.OnLButtonUp(c.moves.back().x, YOf(c.moves.back(), h));
            EXPECT_EQ(list.dragState, CUT_ROW_IDLE);
            EXPECT_EQ(subject->Order(), c.order);
            EXPECT_EQ(subject->Checked(), c.checked);
            // Colours and layers refresh the cut after a toggle and a drop.
            const bool toggled = c.checked != "111";
            // At most one refresh is expected, with flag 1: a press that toggles does not start a
            // drag. What counts is that a drag was under way, not that the order changed, so a row
            // dropped back in its place refreshes as well.
            const bool refreshes = subject->RefreshesTheCut() && (toggled || dragging);
            EXPECT_EQ(subject->owner.refreshes,
                      refreshes ? std::vector<int>{1} : std::vector<int>{});
        }
    }
}

// With rows of 32 pixels the three layers end at 96, so y = 101 falls in the empty space below.
// Such a press returns false, yet it still clears the current group and tells the owner so with a
// null group.
TEST(CutListsTest, AClickBelowTheLastRowChoosesNothing) {
    LayersUnderTest layers;
    layers.Reset();
    CQZ_MivoCutRowList& list = layers.List();
    EXPECT_TRUE(list.OnLButtonDown(30, 10));
    EXPECT_EQ(layers.list->currentGroup, layers.groups.groups[0].get());
    list.OnLButtonUp(30, 10);
    EXPECT_FALSE(list.OnLButtonDown(30, 3 * 32 + 5));
    EXPECT_EQ(layers.list->currentGroup, nullptr);
    EXPECT_EQ(list.dragState, CUT_ROW_IDLE);
    // The pane hears of both choices.
    EXPECT_EQ(layers.owner.chosen,
              (std::vector<CUT_MATERIAL_GROUP*>{layers.groups.groups[0].get(), nullptr}));
}

TEST(CutListsTest, SwitchingAMaterialGroupOffSwitchesItsChildrenOff) {
    LayersUnderTest layers;
    layers.Reset();
    CUT_MATERIAL_GROUP& group = *layers.groups.groups[1];
    // x = 12 lies in the check area and y = 42 in the second row. The toggle happens on the press,
    // so no release is needed between the two clicks, and the child follows the group both off and
    // on.
    layers.List().OnLButtonDown(12, 32 + 10);
    EXPECT_EQ(group.enabled, 0);
    EXPECT_EQ(group.children[0]->enabled, 0);
    layers.List().OnLButtonDown(12, 32 + 10);
    EXPECT_EQ(group.enabled, 1);
    EXPECT_EQ(group.children[0]->enabled, 1);
}

// A disabled list still answers true to the click but changes neither the check nor the current
// tile. Once enabled, a click at y = 90, in the second tile's row, does both: it unchecks the tile
// and makes it current.
TEST(CutListsTest, WhileDisabledTheTilesListIgnoresClicks) {
    TilesUnderTest tiles;
    tiles.Reset();
    tiles.list->Enable(false);
    EXPECT_TRUE(tiles.List().OnLButtonDown(10, 10));
    EXPECT_EQ(tiles.Checked(), "111");
    EXPECT_EQ(tiles.tiling.GetCurrentTile(), nullptr);
    tiles.list->Enable(true);
    EXPECT_TRUE(tiles.List().OnLButtonDown(10, 80 + 10));
    EXPECT_EQ(tiles.Checked(), "101");
    EXPECT_EQ(tiles.tiling.GetCurrentTile(), tiles.tiling.tiles[1].get());
}

// The sizes come from the edges at 96 units an inch, wherever the tile lies: 960 / 96 is 10.00 and
// 480 / 96 is 5.00. The second tile shows the rounding to two places: 100 / 96 gives 1.04 and 1 /
// 96 gives 0.01.
TEST(CutListsTest, ATileIsLabelledWithItsSizeInInches) {
    CQZ_MivoTilingData tiling;
    const auto tile = tiling.MakeTile(96, 48, 96 + 960, 48 + 480);
    EXPECT_EQ(CQZ_MivoControlCutTiles::SizeText(*tile), u"10.00 x 5.00 inch");
    const auto odd = tiling.MakeTile(0, 0, 100, 1);
    EXPECT_EQ(CQZ_MivoControlCutTiles::SizeText(*odd), u"1.04 x 0.01 inch");
}

// The scroll position counts rows, not pixels. The height of 160 shows two tile rows, and the
// first Paint lets the list take note of its ten tiles, so the next one, with the count unchanged,
// leaves position 5 alone.
TEST(CutListsTest, AChangedTileCountScrollsTheListToTheTop) {
    TilesUnderTest tiles;
    tiles.Reset();
    for (int i = 3; i < 10; ++i)
        tiles.tiling.tiles.push_back(tiles.tiling.MakeTile(100 * i, 0, 100 * i + 96, 96));
    KeepingScrollHost host;
    tiles.list->SetHost(&host);
    tiles.list->offscreenHeight = 160;
    tiles.list->Paint();
    host.storedY = 5;
    tiles.list->Paint();
    EXPECT_EQ(host.storedY, 5);
    tiles.tiling.tiles.push_back(tiles.tiling.MakeTile(1000, 0, 1096, 96));
    tiles.list->Paint();
    EXPECT_EQ(host.storedY, 0);
    // A top row past the rows comes back by a screenful.
    tiles.tiling.tiles.resize(4);
    // This Paint takes in the new count of four first; otherwise the next one would go to the top
    // because of the change. Then a top row of 6, past the four rows, goes back by the two rows on
    // screen, to 4.
    tiles.list->Paint();
    host.storedY = 6;
    tiles.list->Paint();
    EXPECT_EQ(host.storedY, 4);
}

// The tool number counts from 0, so 1 reads "Tool 2", and a group left at its initial tool gets no
// suffix. An empty name stands for the default group.
TEST(CutListsTest, LayerRowsNameTheDefaultGroupAndTheSecondTool) {
    CUT_MATERIAL_GROUP unnamed;
    EXPECT_EQ(CQZ_MivoControlCutLayers::RowText(unnamed), u"< Default >");
    CUT_MATERIAL_GROUP vinyl;
    vinyl.name.Assign(u"Vinyl");
    vinyl.toolNumber = 1;
    EXPECT_EQ(CQZ_MivoControlCutLayers::RowText(vinyl), u"Vinyl (Tool 2)");
    unnamed.toolNumber = 1;
    EXPECT_EQ(CQZ_MivoControlCutLayers::RowText(unnamed), u"< Default > (Tool 2)");
}

// The pictures.
class CutListPictureTest : public ::testing::Test {
protected:
    // The assertion stops only this helper when there is no surface, which keeps a null one out of
    // the comparison; the calling test goes on.
    void Expect(DRAW_SURFACE& surface, const std::string& name) {
        ASSERT_NE(surface.surface, nullptr);
        EXPECT_TRUE(
            testing_support::MatchesExpectedImage(surface.surface, "cut_lists/" + name + ".png"));
    }
    // The groups and lists in the tests hold plain pointers to these shapes. As a member of the
    // fixture the store outlives the test body's locals.
    ShapeStore shapes;
    CountingOwner owner;
};

TEST_F(CutListPictureTest, ColourRowsSwatchesThumbnailsAndTheInsertionLine) {
    CQZ_MivoCutByColor::CUT_COLOR_GROUPS groups;
    auto none = std::make_unique<CUT_COLOR_GROUP>();
    none->kind = CUT_COLOR_GROUP_NONE;
    none->objects.push_back(shapes.Rectangle(0, 0, 96, 48));
    auto blue = std::make_unique<CUT_COLOR_GROUP>();
    blue->kind = CUT_COLOR_GROUP_COLOR;
    blue->colour.SetRgb(0.2, 0.4, 0.9);
    blue->objects.push_back(shapes.Rectangle(0, 0, 48, 96));
    auto off = std::make_unique<CUT_COLOR_GROUP>();
    off->kind = CUT_COLOR_GROUP_COLOR;
    off->colour.SetRgb(0.1, 0.7, 0.2);
    off->enabled = 0;
    off->objects.push_back(shapes.Rectangle(0, 0, 96, 96));
    groups.groups.push_back(std::move(none));
    groups.groups.push_back(std::move(blue));
    groups.groups.push_back(std::move(off));
    CQZ_MivoControlCutColors list(&owner);
    list.SetGroups(&groups);
    list.offscreenWidth = 400;
    list.offscreenHeight = 128;
    list.OnAttached();
    // A press and release on the second row without a move makes it the current row for the
    // picture and leaves the list idle.
    list.OnLButtonDown(30, 32 + 10);
    list.OnLButtonUp(30, 32 + 10);
    list.Paint();
    // No colour: white with a red diagonal.
    EXPECT_EQ(testing_support::RgbAt(list.listSurface.surface, 30, 24),
              (testing_support::Rgb{255, 255, 255}));
    // Limits rather than an exact colour, so that a pixel of the line partly blended with the
    // white still counts as red.
    const testing_support::Rgb diagonal = testing_support::RgbAt(list.listSurface.surface, 38, 16);
    EXPECT_GT(diagonal.red, 200);
    EXPECT_LT(diagonal.green, 120);
    Expect(list.listSurface, "colors_rows");
    list.OnLButtonDown(30, 10);
    // From y = 10 to 66 is well past the threshold, and 66 lies just below the border between the
    // second and third rows. The button stays down, because the drag surface is to be looked at in
    // the middle of the drag.
    list.OnMouseMove(30, 2 * 32 + 2);
    Expect(list.dragSurface, "colors_dragging");
}

TEST_F(CutListPictureTest, WithoutGroupsOnlyTheDarkBackground) {
    CQZ_MivoCutByColor::CUT_COLOR_GROUPS groups;
    CQZ_MivoControlCutColors list(&owner);
    list.SetGroups(&groups);
    list.offscreenWidth = 400;
    list.offscreenHeight = 96;
    list.OnAttached();
    list.Paint();
    EXPECT_EQ(list.RowCount(), 0);
    // The points include the first and last column and row of the 400 by 96 surface, so a
    // background that stops short of an edge is noticed.
    for (const int y : {0, 40, 95}) {
        for (const int x : {0, 200, 399}) {
            EXPECT_EQ(testing_support::RgbAt(list.listSurface.surface, x, y),
                      (testing_support::Rgb{0x32, 0x32, 0x32}));
        }
    }
    Expect(list.listSurface, "colors_empty");
}

TEST_F(CutListPictureTest, LayerRowsWithNamesAndThumbnails) {
    CQZ_MivoCutByMaterialPreset::CUT_MATERIAL_PRESET_GROUPS groups;
    auto unnamed = std::make_unique<CUT_MATERIAL_GROUP>();
    // The unnamed group has no object of its own, only its child has one, while the Vinyl group
    // holds its object directly; the picture covers both sources of a thumbnail.
    auto child = std::make_unique<CUT_MATERIAL_GROUP>(unnamed.get());
    child->object = shapes.Rectangle(0, 0, 96, 48);
    unnamed->children.push_back(std::move(child));
    auto vinyl = std::make_unique<CUT_MATERIAL_GROUP>();
    vinyl->name.Assign(u"Vinyl");
    vinyl->toolNumber = 1;
    vinyl->object = shapes.Rectangle(0, 0, 48, 96);
    groups.groups.push_back(std::move(unnamed));
    groups.groups.push_back(std::move(vinyl));
    CQZ_MivoControlCutLayers list(&owner);
    list.SetGroups(&groups);
    list.offscreenWidth = 400;
    list.offscreenHeight = 96;
    list.OnAttached();
    list.Paint();
    Expect(list.listSurface, "layers_rows");
}

TEST_F(CutListPictureTest, TileRowsShowTheirPieceOfTheDesign) {
    CQZ_MivoTilingData tiling;
    tiling.tiles.push_back(tiling.MakeTile(0, 0, 192, 192));
    tiling.tiles.push_back(tiling.MakeTile(192, 0, 384, 192));
    tiling.tiles.back()->active = false;
    tiling.columnOverlapOn = true;
    tiling.columnOverlap = 0.25;
    CQZ_MivoControlCutTiles list(&owner, nullptr);
    list.SetTilingData(&tiling);
    // The rectangle runs from x = 48 to 336 and so crosses the border between the tiles at 192:
    // the two rows have different pieces of it to show.
    list.thumbnailObjects = {shapes.Rectangle(48, 48, 288, 96)};
    list.offscreenWidth = 200;
    list.offscreenHeight = 160;
    list.OnAttached();
    tiling.SetCurrentTile(tiling.tiles[0].get());
    list.Paint();
    Expect(list.listSurface, "tiles_rows");
}

}  // namespace cut_lists_test
