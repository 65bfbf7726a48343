// The layers list and the Layers section's logic over a main window with one
// page: rows, drop gaps, levels and targets over a tree of layers, folders
// and nested groups, each drop checked on the page tree; the drag as one
// undo step; the clicks; and the layer commands with their undo steps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/object/object_types.h"
#include "panels/layers/layer_rows.h"
#include "panels/layers/layers_list.h"
#include "panels/sidebar/layers_section.h"
#include "platform/winsys/menu.h"
#include "ui/dialogs/message_box.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/workspace/window/page_commands_fixture.h"
#include "workspace/window/workspace_dialogs.h"

namespace {

using namespace platform;

// Records which object Layer Properties was asked for; shows nothing.
struct RecordingFactory : CQZ_WorkspaceDialogFactory {
    std::unique_ptr<CQZ_Dialog> Create(WORKSPACE_DIALOG, CQZ_MivoWorkspaceUI&, PAGE_DATA*) override {
        return nullptr;
    }
    std::unique_ptr<CQZ_Dialog> CreateLayerPropertiesDialog(CQZ_MivoWorkspaceUI&,
                                                            CQZ_MivoObject* layer) override {
        asked.push_back(layer);
        return nullptr;
    }
    std::vector<CQZ_MivoObject*> asked;
};

// The list with the colour picker answered by the test.
class TestList : public CQZ_MivoControlLayers {
public:
    using CQZ_MivoControlLayers::CQZ_MivoControlLayers;
    bool PickColor(CQZ_Color& color) override {
        ++pickerRuns;
        color.SetRgb(0.0, 0.5, 1.0);
        return true;
    }
    void BuildRows(PAGE_DATA* page) override {
        ++builds;
        CQZ_MivoControlLayers::BuildRows(page);
    }
    int pickerRuns = 0;
    int builds = 0;
};

class LayersTest : public PageCommandsTest {
protected:
    void SetUp() override {
        PageCommandsTest::SetUp();
        auto factory = std::make_unique<RecordingFactory>();
        record = factory.get();
        InstallWorkspaceDialogFactory(std::move(factory));
        list = std::make_unique<TestList>(window_.get());
        list->Initialize();
    }
    void TearDown() override {
        list.reset();
        InstallWorkspaceDialogFactory(nullptr);
        PageCommandsTest::TearDown();
    }

    CQZ_MivoObject* Named(CQZ_MivoObject* object, const char16_t* name) {
        object->name = CQZ_String(name);
        return object;
    }
    CQZ_MivoObject* Shape(const char16_t* name) { return Named(undo_test::Rect(1, 1, 2, 2), name); }
    template <class Container>
    CQZ_MivoObject* Container_(const char16_t* name, std::vector<CQZ_MivoObject*> children) {
        auto* container = new Container;
        Named(container, name);
        for (CQZ_MivoObject* child : children) container->AddChild(child);
        container->expanded = true;
        return container;
    }
    // Root children from the bottom: A, F [F1, G [G1, G2]], B; rows top
    // first: B, F, G, G2, G1, F1, A.
    void BuildTree() {
        Page().AddObject(Shape(u"A"), ADD_OBJECT_NONE, nullptr);
        Page().AddObject(Container_<CQZ_MivoObjectGroupFolder>(
                             u"F", {Shape(u"F1"), Container_<CQZ_MivoObjectGroup>(
                                                      u"G", {Shape(u"G1"), Shape(u"G2")})}),
                         ADD_OBJECT_NONE, nullptr);
        Page().AddObject(Shape(u"B"), ADD_OBJECT_NONE, nullptr);
    }
    CQZ_MivoObject* Find(const char16_t* name) {
        std::function<CQZ_MivoObject*(CQZ_MivoObject*)> search = [&](CQZ_MivoObject* at) {
            for (CQZ_MivoObject* child : at->children) {
                if (child->name.view() == std::u16string_view(name)) return child;
                if (CQZ_MivoObject* found = search(child)) return found;
            }
            return static_cast<CQZ_MivoObject*>(nullptr);
        };
        return search(Page().root.get());
    }
    void Select(std::initializer_list<const char16_t*> names) {
        Page().ClearSelection();
        for (const char16_t* name : names) Selection().Add(Find(name), false, false);
    }
    // The tree as text: "name[children]" from the bottom of each list.
    std::string Tree(CQZ_MivoObject* at = nullptr) {
        if (at == nullptr) at = Page().root.get();
        std::string out;
        for (CQZ_MivoObject* child : at->children) {
            if (!out.empty()) out += ",";
            for (char16_t c : child->name.view()) out += static_cast<char>(c);
            if (!child->children.empty()) out += "[" + Tree(child) + "]";
        }
        return out;
    }
    std::string Rows() {
        std::vector<CQZ_MivoObject*> rows;
        BuildLayerRows(&Page(), rows);
        std::string out;
        for (CQZ_MivoObject* row : rows) {
            for (char16_t c : row->name.view()) out += static_cast<char>(c);
            out += std::to_string(row->GetDepth()) + " ";
        }
        return out;
    }
    std::vector<CQZ_MivoObject*> PageRows() {
        std::vector<CQZ_MivoObject*> rows;
        BuildLayerRows(&Page(), rows);
        return rows;
    }
    // A point in the row (the name column).
    static int RowY(int row) { return row * kLayerRowHeight + kLayerRowHeight / 2; }

    RecordingFactory* record = nullptr;
    std::unique_ptr<TestList> list;
};

const char kTree[] = "A,F[F1,G[G1,G2]],B";

TEST_F(LayersTest, RowsRunTopmostFirstAndOpenOnlyExpandedGroups) {
    BuildTree();
    EXPECT_EQ(Rows(), "B0 F0 G1 G22 G12 F11 A0 ");
    Find(u"G")->expanded = false;
    EXPECT_EQ(Rows(), "B0 F0 G1 F11 A0 ");
    Find(u"F")->expanded = false;
    EXPECT_EQ(Rows(), "B0 F0 A0 ");
    EXPECT_EQ(Find(u"A")->listRow, 2);
    std::vector<CQZ_MivoObject*> none;
    BuildLayerRows(nullptr, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(LayersTest, GapsFollowTheHalfRowRuleAndAllowTheirLevels) {
    BuildTree();
    const std::vector<CQZ_MivoObject*> rows = PageRows();
    struct GapCase {
        int first, x, y;
        int gap, gapRow, level;
    };
    const GapCase gaps[] = {
        {0, 300, 0, 0, 0, 0},     // gap 0 only takes level 0, whatever x says
        {0, 300, 16, 0, 0, 0},    // half a row still belongs to the gap above
        {0, 90, 17, 1, 1, 0},     // past the half: the gap below
        {0, 300, 80, 2, 2, 1},    // below F (expanded): G's level only
        {0, 200, 170, 5, 5, 2},   // below G1: level 1 or 2, x asks for 7
        {0, 100, 170, 5, 5, 1},   // x asks for 0: the lowest allowed
        {0, 300, 208, 6, 6, 1},   // below F1, above A: 0 or 1
        {0, 300, 500, 7, 7, 0},   // far below: after the last row (A, a shape)
        {3, 300, 0, 3, 0, 2},     // scrolled: the first visible row counts
        {5, 0, 600, 7, 2, 0},
    };
    for (const GapCase& c : gaps) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " first " << c.first);
        const LAYER_DROP_GAP hit = HitTestDropGap(rows, c.first, c.x, c.y);
        EXPECT_EQ(hit.gap, c.gap);
        EXPECT_EQ(hit.gapRow, c.gapRow);
        EXPECT_EQ(hit.level, c.level);
    }
    struct LevelCase {
        int gap, lowest, highest;
    };
    const LevelCase levels[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 1}, {3, 2, 2},
                                {5, 1, 2}, {6, 0, 1}, {7, 0, 0}};
    for (const LevelCase& c : levels) {
        SCOPED_TRACE(c.gap);
        const LAYER_LEVEL_RANGE range = AllowedDropLevels(rows, c.gap);
        EXPECT_EQ(range.lowest, c.lowest);
        EXPECT_EQ(range.highest, c.highest);
    }
    // A collapsed group above the gap opens one level deeper; so does a
    // group that is the last row.
    Find(u"G")->expanded = false;
    const std::vector<CQZ_MivoObject*> collapsed = PageRows();  // B F G F1 A
    EXPECT_EQ(AllowedDropLevels(collapsed, 3).highest, 2);
    const std::vector<CQZ_MivoObject*> groupLast{Find(u"B"), Find(u"F")};
    EXPECT_EQ(AllowedDropLevels(groupLast, 2).highest, 1);
    EXPECT_EQ(AllowedDropLevels(groupLast, 2).lowest, 0);
}

TEST_F(LayersTest, DropsLandWhereTheGapAndLevelSay) {
    struct DropCase {
        const char* what;
        std::vector<const char16_t*> selected;
        bool collapseG;
        int gap, level;
        const char* tree;
    };
    const DropCase cases[] = {
        {"to the top", {u"A"}, false, 0, 0, "F[F1,G[G1,G2]],B,A"},
        {"below the last row", {u"B"}, false, 7, 0, "B,A,F[F1,G[G1,G2]]"},
        {"above a row, at its level", {u"A"}, false, 3, 2, "F[F1,G[G1,G2,A]],B"},
        {"closing a folder from below", {u"B"}, false, 6, 1, "A,F[B,F1,G[G1,G2]]"},
        {"closing a group from below", {u"B"}, false, 5, 2, "A,F[F1,G[B,G1,G2]]"},
        {"into a collapsed group", {u"A"}, true, 3, 2, "F[F1,G[G1,G2,A]],B"},
        {"beside a collapsed group", {u"B"}, true, 3, 1, "A,F[F1,B,G[G1,G2]]"},
        {"a selected sibling gives way", {u"G2", u"A"}, false, 3, 2, "F[F1,G[G1,A,G2]],B"},
        {"into a selected object: refused", {u"G", u"A"}, false, 3, 2, kTree},
        {"below the level of the row under the gap: refused", {u"A"}, false, 3, 1, kTree},
        {"deeper than allowed below the last row: refused", {u"B"}, false, 7, 1, kTree},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
        BuildTree();
        Find(u"G")->expanded = !c.collapseG;
        ASSERT_EQ(Tree(), kTree);
        Page().ClearSelection();
        for (const char16_t* name : c.selected) Selection().Add(Find(name), false, false);
        const int steps = Actions();
        list->MoveSelectionToGap(c.gap, c.level);
        EXPECT_EQ(Tree(), c.tree);
        EXPECT_EQ(Actions(), steps + (std::string(c.tree) == kTree ? 0 : 1));
    }
}

TEST_F(LayersTest, ADragIsOneMoveLayerStepThatUndoRestores) {
    BuildTree();
    // Press on A's name, move by 5 pixels (still a click), then up to gap 0.
    ASSERT_TRUE(list->OnLButtonDown(150, RowY(6), false));
    list->OnMouseMove(155, RowY(6) + 5);
    EXPECT_EQ(list->dragState, LAYER_DRAG_PRESSED);
    list->OnMouseMove(150, 4);
    EXPECT_EQ(list->dragState, LAYER_DRAG_DRAGGING);
    EXPECT_EQ(list->presented, 1);  // the drop indicator shows
    EXPECT_EQ(list->drop.gap, 0);
    list->OnLButtonUp(150, 4, false);
    EXPECT_EQ(Tree(), "F[F1,G[G1,G2]],B,A");
    EXPECT_EQ(list->presented, 0);
    EXPECT_EQ(Actions(), 1);
    EXPECT_EQ(LastActionName(), u"Move layer");
    Undo();
    EXPECT_EQ(Tree(), kTree);
}

TEST_F(LayersTest, RendersWalkThePageOnlyAfterItChangedYetFollowEveryEdit) {
    BuildTree();
    auto shown = [&] {
        std::string out;
        for (int i = 0; i < list->GetRowCount(); ++i)
            for (char16_t c : list->GetRow(i)->name.view()) out += static_cast<char>(c);
        return out;
    };
    list->Render();
    EXPECT_EQ(shown(), "BFGG2G1F1A");
    // Redraws over an unchanged page (scrolling, hovering) reuse the rows.
    const int built = list->builds;
    list->Render();
    list->Render();
    EXPECT_EQ(shown(), "BFGG2G1F1A");
    EXPECT_EQ(list->builds, built);
    // Edits nobody tells the list about: an object added, one deleted (its
    // row must not outlive it), a drag undone, a selection change (no walk).
    Page().AddObject(Shape(u"C"), ADD_OBJECT_NONE, nullptr);
    list->Render();
    EXPECT_EQ(shown(), "CBFGG2G1F1A");
    CQZ_MivoObject* g2 = Find(u"G2");
    g2->parent->RemoveChild(g2, true, nullptr);
    list->Render();
    EXPECT_EQ(shown(), "CBFGG1F1A");
    const int beforeSelect = list->builds;
    Select({u"A"});
    list->Render();
    EXPECT_EQ(list->builds, beforeSelect);
    ASSERT_TRUE(list->OnLButtonDown(150, RowY(6), false));
    list->OnMouseMove(150, 4);
    list->OnLButtonUp(150, 4, false);
    list->Render();
    EXPECT_EQ(shown(), "ACBFGG1F1");
    Undo();
    list->Render();
    EXPECT_EQ(shown(), "CBFGG1F1A");
}

TEST_F(LayersTest, ClicksSelectToggleAndColour) {
    BuildTree();
    // A press that moves at most 5 pixels is a click: on a selected row it
    // leaves that row alone selected.
    Select({u"B", u"A"});
    list->OnLButtonDown(150, RowY(0), false);
    list->OnMouseMove(145, RowY(0) - 5);
    list->OnLButtonUp(145, RowY(0) - 5, false);
    EXPECT_EQ(Selection().GetObjects(), std::vector<CQZ_MivoObject*>{Find(u"B")});
    // Shift adds a row, and a second Shift click on it takes it off again.
    list->OnLButtonDown(150, RowY(6), true);
    list->OnLButtonUp(150, RowY(6), true);
    EXPECT_EQ(Selection().GetObjects().size(), 2u);
    list->OnLButtonDown(150, RowY(6), true);
    list->OnLButtonUp(150, RowY(6), true);
    EXPECT_EQ(Selection().GetObjects(), std::vector<CQZ_MivoObject*>{Find(u"B")});

    struct ToggleCase {
        const char* what;
        int x;
        bool (*flag)(CQZ_MivoObject*);
        bool after;
        bool selectionKept;
    };
    const ToggleCase toggles[] = {
        {"hide", 10, [](CQZ_MivoObject* o) { return o->visible; }, false, false},
        {"show", 10, [](CQZ_MivoObject* o) { return o->visible; }, true, true},
        {"lock", 25, [](CQZ_MivoObject* o) { return o->locked; }, true, false},
        {"unlock", 25, [](CQZ_MivoObject* o) { return o->locked; }, false, true},
    };
    for (const ToggleCase& c : toggles) {
        SCOPED_TRACE(c.what);
        Select({u"A"});
        list->OnLButtonDown(c.x, RowY(0), false);
        list->OnLButtonUp(c.x, RowY(0), false);
        EXPECT_EQ(c.flag(Find(u"B")), c.after);
        EXPECT_EQ(Selection().GetObjects().size(), c.selectionKept ? 1u : 0u);
    }

    // The swatch: a folder's does nothing; a layer's colours the layer and
    // what it holds.
    const CQZ_Color innerBefore = Find(u"F1")->LayerColor();
    list->OnLButtonDown(44, RowY(1), false);
    EXPECT_EQ(list->pickerRuns, 0);
    list->OnLButtonDown(44, RowY(2), false);  // G inside F: F is the layer
    EXPECT_EQ(list->pickerRuns, 1);
    EXPECT_DOUBLE_EQ(Find(u"F")->LayerColor().blue, 1.0);
    EXPECT_TRUE(Find(u"F1")->LayerColor().IsEqual(innerBefore));  // a folder keeps it to itself
    list->OnLButtonDown(44, RowY(6), false);
    EXPECT_DOUBLE_EQ(Find(u"A")->LayerColor().green, 0.5);

    // The arrow folds a group; below the last row nothing stays selected.
    Select({u"A"});
    list->OnLButtonDown(90 + kLayerIndent + 4, RowY(2), false);
    EXPECT_FALSE(Find(u"G")->expanded);
    EXPECT_EQ(list->GetRowCount(), 5);
    list->OnLButtonDown(150, RowY(9), false);
    EXPECT_TRUE(Selection().GetObjects().empty());
}

TEST_F(LayersTest, DoubleClickRightOfTheArrowOpensLayerProperties) {
    BuildTree();
    list->OnLButtonDblClk(100, RowY(2));  // on G's arrow: nothing
    EXPECT_TRUE(record->asked.empty());
    list->OnLButtonDblClk(150, RowY(2));
    ASSERT_EQ(record->asked.size(), 1u);
    EXPECT_EQ(record->asked[0], Find(u"G"));
    list->OnLButtonDblClk(150, RowY(12));  // no row
    EXPECT_EQ(record->asked.size(), 1u);
}

// The section's logic without windows of its own.
class LayersLogicTest : public LayersTest {
protected:
    void SetUp() override {
        LayersTest::SetUp();
        section = std::make_unique<CQZ_MivoPropertiesSectionUI4Layers>(nullptr, window_.get());
    }
    void TearDown() override {
        section.reset();
        LayersTest::TearDown();
    }
    std::unique_ptr<CQZ_MivoPropertiesSectionUI4Layers> section;
};

TEST_F(LayersLogicTest, AddLayerFolderIsOneStepThatUndoRemoves) {
    Page().AddObject(Shape(u"A"), ADD_OBJECT_NONE, nullptr);
    EXPECT_TRUE(section->RunLayerCommand(32861));
    EXPECT_EQ(Tree(), "A,<Folder>");
    EXPECT_EQ(Page().root->children.back()->type, OBJECT_TYPE_FOLDER);
    EXPECT_EQ(Actions(), 1);
    EXPECT_EQ(LastActionName(), u"Add layer folder");
    Undo();
    EXPECT_EQ(Tree(), "A");
}

TEST_F(LayersLogicTest, RemoveEmptyLayersIsOneStepAndKeepsFoldersOfNonEmptyFolders) {
    Page().AddObject(Container_<CQZ_MivoObjectGroupFolder>(u"E1", {}), ADD_OBJECT_NONE, nullptr);
    Page().AddObject(
        Container_<CQZ_MivoObjectGroupFolder>(
            u"N", {Shape(u"S"), Container_<CQZ_MivoObjectGroupFolder>(
                                    u"E2", {Container_<CQZ_MivoObjectGroupFolder>(u"E3", {})})}),
        ADD_OBJECT_NONE, nullptr);
    Page().AddObject(Container_<CQZ_MivoObjectGroupFolder>(
                         u"K", {Container_<CQZ_MivoObjectGroupFolder>(u"K1", {Shape(u"X")}),
                                Container_<CQZ_MivoObjectGroupFolder>(u"K2", {Shape(u"Y")})}),
                     ADD_OBJECT_NONE, nullptr);
    const std::string before = Tree();
    ASSERT_EQ(before, "E1,N[S,E2[E3]],K[K1[X],K2[Y]]");
    section->RunLayerCommand(33292);
    EXPECT_EQ(Tree(), "N[S],K[K1[X],K2[Y]]");
    EXPECT_EQ(Actions(), 1);
    EXPECT_EQ(LastActionName(), u"Remove empty layers");
    // Nothing left to remove: no step.
    section->RunLayerCommand(33292);
    EXPECT_EQ(Actions(), 1);
    // The step undoes at once, and later steps replay onto what it restored.
    Undo();
    EXPECT_EQ(Tree(), before);
    window_->OnEditRedo();
    EXPECT_EQ(Tree(), "N[S],K[K1[X],K2[Y]]");
}

TEST_F(LayersLogicTest, ShowHideLockAndUnlockAllClearTheSelectionOnlyWhenHidingOrLocking) {
    BuildTree();
    struct Case {
        std::uint32_t command;
        bool visible, locked, selectionKept;
    };
    // Each from every object shown and unlocked, with B selected.
    const Case cases[] = {
        {33111, false, false, false}, {33110, true, false, true},  {33113, true, true, false},
        {33114, true, false, true},   {33112, false, false, false}, {33115, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Page().root->SetVisible(true);
        Page().root->SetLocked(false);
        Select({u"B"});
        ASSERT_EQ(Selection().GetObjects().size(), 1u);
        EXPECT_TRUE(section->RunLayerCommand(c.command));
        for (const char16_t* name : {u"A", u"G1", u"F"}) {
            EXPECT_EQ(Find(name)->visible, c.visible);
            EXPECT_EQ(Find(name)->locked, c.locked);
        }
        EXPECT_EQ(Selection().GetObjects().size(), c.selectionKept ? 1u : 0u);
    }
    EXPECT_EQ(Actions(), 0);  // outside the history
}

TEST_F(LayersLogicTest, DuplicateAndDeleteAreOneStepEach) {
    BuildTree();
    Select({u"G1"});
    section->RunLayerCommand(33059);
    EXPECT_EQ(Tree(), "A,F[F1,G[G1,G2,G1]],B");
    EXPECT_EQ(LastActionName(), u"Duplicate layer");
    Select({u"B"});
    section->RunLayerCommand(32860);
    EXPECT_EQ(Tree(), "A,F[F1,G[G1,G2,G1]]");
    EXPECT_EQ(Actions(), 2);
    Undo();
    Undo();
    EXPECT_EQ(Tree(), kTree);
}

TEST_F(LayersLogicTest, WithoutADocumentEveryCommandIsANoOp) {
    while (window_->GetCurrentDocument() != nullptr)
        window_->documents->CloseDocument(window_->GetCurrentDocument()->number);
    for (std::uint32_t id : {32860u, 32861u, 33059u, 32940u, 33110u, 33111u, 33112u, 33113u,
                             33114u, 33115u, 33292u}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(section->RunLayerCommand(id));
        EXPECT_EQ(window_->GetCurrentDocument(), nullptr);
    }
    EXPECT_FALSE(section->RunLayerCommand(33106));  // the main window's own
    EXPECT_TRUE(record->asked.empty());
    list->MoveSelectionToGap(0, 0);
    EXPECT_FALSE(list->OnLButtonDown(150, 10, false));
}

TEST_F(LayersLogicTest, MenuItemsAreGreyedAfreshByPageAndSelection) {
    section->layersMenu.menu = LoadMenuW(ProgramInstance(), MAKEINTRESOURCEW(res::IDR_LAYERS_MENU));
    ASSERT_NE(section->layersMenu.menu, nullptr);
    HMENU menu = section->layersMenu.menu;
    const auto greyed = [&](UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    BuildTree();
    Page().ClearSelection();
    EXPECT_FALSE(CQZ_MivoLayersUI::PrepareMenu(nullptr, static_cast<CQZ_MivoLayersUI*>(section.get())));
    EXPECT_TRUE(greyed(32860));
    EXPECT_TRUE(greyed(32940));
    EXPECT_FALSE(greyed(32861));
    // A folder counts by what it holds: an empty one selects nothing.
    Page().AddObject(Container_<CQZ_MivoObjectGroupFolder>(u"E", {}), ADD_OBJECT_NONE, nullptr);
    Select({u"E"});
    section->UpdateMenuState();
    EXPECT_TRUE(greyed(33059));
    Select({u"F"});
    section->UpdateMenuState();
    EXPECT_FALSE(greyed(33059));
    EXPECT_FALSE(greyed(33108));
    while (window_->GetCurrentDocument() != nullptr)
        window_->documents->CloseDocument(window_->GetCurrentDocument()->number);
    section->UpdateMenuState();
    EXPECT_TRUE(greyed(32861));
    EXPECT_TRUE(greyed(33113));
}

}  // namespace
