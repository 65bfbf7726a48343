// The questions commands ask of the selection: leaf counts, single texts,
// texts on paths, groups, parts and the backmost object.
#include <gtest/gtest.h>

#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/text/group_text.h"
#include "model/text/group_text_path.h"
#include "selection_test_support.h"

namespace {

using namespace selection_test;

class QueriesTest : public SelectionTest {};

TEST_F(QueriesTest, CountLeafObjectsCountsThroughFolders) {
    CQZ_MivoObject* p1 = Rect(0, 0, 1, 1);
    CQZ_MivoObject* p2 = Rect(1, 0, 2, 1);
    CQZ_MivoObject* deep = Rect(2, 0, 3, 1);
    CQZ_MivoObject* folder = Contain<CQZ_MivoObjectGroupFolder>({p1, p2});
    CQZ_MivoObject* nested =
        Contain<CQZ_MivoObjectGroupFolder>({Contain<CQZ_MivoObjectGroupFolder>({deep})});
    CQZ_MivoObject* loose = Rect(4, 0, 5, 1);
    AddLayers(folder, nested, loose);
    struct Case {
        const char* name;
        Objects selected;
        int count;
        CQZ_MivoObject* last;
    } cases[] = {
        {"nothing", {}, 0, nullptr},
        {"one folder of two", {folder}, 2, p2},
        {"a nested folder reports no leaf", {nested}, 1, nullptr},
        {"a folder then a loose object", {folder, loose}, 3, loose},
        {"a loose object then a nested folder", {loose, nested}, 2, loose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reselect(c.selected);
        CQZ_MivoObject* last = loose == c.last ? folder : loose;  // must be overwritten
        EXPECT_EQ(Selection().CountLeafObjects(&last), c.count);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(Selection().CountLeafObjects(nullptr), c.count);
    }
}

TEST_F(QueriesTest, TextsAndTextOnPathPairs) {
    auto* text = new CQZ_MivoObjectGroupText;
    auto* pathText = new CQZ_MivoObjectGroupTextPath;
    CQZ_MivoObject* guide = Rect(0, 0, 4, 1);
    CQZ_MivoObject* pair = Contain<CQZ_MivoObjectGroupPath>({guide, pathText});
    CQZ_MivoObject* twoPaths =
        Contain<CQZ_MivoObjectGroupPath>({Rect(0, 2, 1, 3), Rect(2, 2, 3, 3)});
    auto* loosePathText = new CQZ_MivoObjectGroupTextPath;
    CQZ_MivoObject* rect = Rect(5, 5, 6, 6);
    CQZ_MivoObject* group = Contain({Rect(7, 7, 8, 8)});
    AddLayers(text, pair, twoPaths, loosePathText, rect, group);
    struct Case {
        const char* name;
        Objects selected;
        CQZ_MivoObjectGroupText* single;
        bool allTexts;
        bool allOnPath;
        bool groupLike;
    } cases[] = {
        {"a plain text", {text}, text, true, false, true},
        {"a pair: its text", {pair}, pathText, true, true, false},
        {"a group path of two paths", {twoPaths}, nullptr, false, false, false},
        {"a text on a path alone is no pair", {loosePathText}, loosePathText, true, false, true},
        {"a text and a pair", {text, pair}, nullptr, true, false, false},
        {"a text and a rectangle", {text, rect}, nullptr, false, false, false},
        {"a group", {group}, nullptr, false, false, true},
        {"nothing", {}, nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reselect(c.selected, true);
        EXPECT_EQ(Selection().GetSingleText(), c.single);
        EXPECT_EQ(Selection().AreAllTexts(), c.allTexts);
        EXPECT_EQ(Selection().AreAllTextsOnPath(), c.allOnPath);
        EXPECT_EQ(Selection().IsSingleGroupLike(), c.groupLike);
    }
}

TEST_F(QueriesTest, HasSeveralPartsCountsPathsAcrossTheSelection) {
    CountingShape* two = Rect(0, 0, 1, 1);
    two->outline.AddRectangle(BOX_2D{200, 0, 300, 96});
    CQZ_MivoObject* one = Rect(4, 0, 5, 1);
    CQZ_MivoObject* other = Rect(6, 0, 7, 1);
    AddLayers(two, one, other);
    struct Case {
        const char* name;
        Objects selected;
        bool several;
    } cases[] = {
        {"nothing", {}, false},
        {"one object of two paths", {two}, true},
        {"one object of one path", {one}, false},
        {"two objects of one path each", {one, other}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reselect(c.selected);
        EXPECT_EQ(Selection().HasSeveralParts(), c.several);
    }
}

TEST_F(QueriesTest, BackmostObjectAndPaintOrder) {
    CQZ_MivoObject* back = Rect(0, 0, 1, 1);
    CQZ_MivoObject* inner = Rect(2, 0, 3, 1);
    CQZ_MivoObject* layer = Contain({inner});
    CQZ_MivoObject* front = Rect(4, 0, 5, 1);
    AddLayers(back, layer, front);
    EXPECT_EQ(Selection().GetBackmostObject(), nullptr);

    Select({front, back});
    Selection().SortByPaintOrder();
    EXPECT_EQ(Selection().objects, (Objects{back, front}));
    EXPECT_EQ(Selection().GetBackmostObject(), back);
    // A restack after the last numbering is seen by the next sort.
    back->MoveToFront();
    Selection().SortByPaintOrder();
    EXPECT_EQ(Selection().objects, (Objects{front, back}));
    back->MoveToBack();
    Selection().SortByPaintOrder();
    EXPECT_EQ(Selection().objects, (Objects{back, front}));

    // An object inside a layer answers for its layer.
    Selection().Clear();
    SELECTION_SET scratch(nullptr);
    scratch.Add(front, false, false);
    scratch.Add(inner, false, false);
    EXPECT_EQ(scratch.GetBackmostObject(), layer);
    // Without a page the values the objects carry decide.
    front->paintOrder = 1;
    scratch.SortByPaintOrder();
    EXPECT_EQ(scratch.objects, (Objects{front, inner}));
}

TEST_F(QueriesTest, SetHighlightReachesEveryDescendant) {
    CQZ_MivoObject* inner = Rect(2, 0, 3, 1);
    CQZ_MivoObject* layer = Contain({inner});
    CQZ_MivoObject* other = Rect(4, 0, 5, 1);
    AddLayers(layer, other);
    Select({layer});
    Selection().SetHighlight(2);
    EXPECT_EQ(layer->editState, 2);
    EXPECT_EQ(inner->editState, 2);
    EXPECT_EQ(other->editState, 0);
    Selection().SetHighlight(0);
    EXPECT_EQ(inner->editState, 0);
}

}  // namespace
