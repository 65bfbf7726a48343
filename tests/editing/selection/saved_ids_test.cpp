// The selection saved by id before and after an edit, and found again on
// the page after objects were deleted, hidden or locked.
#include <gtest/gtest.h>

#include "selection_test_support.h"

namespace {

using namespace selection_test;

class SavedIdsTest : public SelectionTest {
public:
    void SetUp() override {
        SelectionTest::SetUp();
        shapes.clear();
        for (int i = 0; i < 5; ++i) shapes.push_back(Rect(i * 2, 0, i * 2 + 1, 1));
        inner = Rect(0, 2, 1, 3);
        group = Contain({inner});
        AddLayers(shapes[0], shapes[1], shapes[2], shapes[3], shapes[4], group);
    }

    Objects shapes;
    CQZ_MivoObject* inner;
    CQZ_MivoObject* group;
};

TEST_F(SavedIdsTest, SavingStoresTheIdsInListOrderWithTheTextCursorFlag) {
    Select({shapes[3], shapes[1], group});
    Selection().textCursor = true;
    EXPECT_TRUE(Selection().SaveSelectionIds(true));
    EXPECT_EQ(Selection().GetSavedIds(true),
              (std::vector<int32_t>{static_cast<int32_t>(shapes[3]->id),
                                    static_cast<int32_t>(shapes[1]->id),
                                    static_cast<int32_t>(group->id)}));
    EXPECT_TRUE(Selection().afterTextCursor);
    EXPECT_FALSE(Selection().beforeTextCursor);
    EXPECT_TRUE(Selection().GetSavedIds(false).empty());
    Selection().textCursor = false;
    EXPECT_FALSE(Selection().SaveSelectionIds(false));
    EXPECT_EQ(Selection().GetSavedIds(false).size(), 3u);
}

TEST_F(SavedIdsTest, RestoringFindsWhatIsStillSelectable) {
    struct Case {
        const char* name;
        bool after;
        void (*change)(SavedIdsTest&);
        Objects (*expected)(SavedIdsTest&);
    } cases[] = {
        {"nothing changed", false, [](SavedIdsTest&) {},
         [](SavedIdsTest& t) {
             return Objects{t.shapes[0], t.shapes[2], t.shapes[4]};
         }},
        {"one deleted", true,
         [](SavedIdsTest& t) { ASSERT_TRUE(t.page->DeleteObject(t.shapes[2], nullptr, nullptr)); },
         [](SavedIdsTest& t) {
             return Objects{t.shapes[0], t.shapes[4]};
         }},
        {"one hidden, one locked", false,
         [](SavedIdsTest& t) {
             t.shapes[0]->visible = false;
             t.shapes[4]->locked = true;
         },
         [](SavedIdsTest& t) { return Objects{t.shapes[2]}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh page for each case
        Select({shapes[0], shapes[2], shapes[4]});
        Selection().SaveSelectionIds(c.after);
        Selection().Clear();
        c.change(*this);
        Selection().RestoreSelectionIds(c.after);
        EXPECT_EQ(Selection().objects, c.expected(*this));
        EXPECT_TRUE(Selection().GetSavedIds(c.after).empty());
        ExpectInvariants(Selection(), Root());
    }
}

TEST_F(SavedIdsTest, RestoringAppendsToWhatIsListedAndSkipsWhatIsMarked) {
    // The saved ids: an inner object, then its group, then a layer.
    std::vector<int32_t>& ids = Selection().GetSavedIds(false);
    ids = {static_cast<int32_t>(inner->id), static_cast<int32_t>(group->id),
           static_cast<int32_t>(shapes[1]->id), static_cast<int32_t>(shapes[3]->id), 999999};
    Select({shapes[3]});
    Selection().RestoreSelectionIds(false);
    // The group replaces the inner object; the listed layer stays first and
    // is not listed twice; an unknown id is skipped.
    EXPECT_EQ(Selection().objects, (Objects{shapes[3], group, shapes[1]}));
    EXPECT_TRUE(ids.empty());
    ExpectInvariants(Selection(), Root());
}

TEST_F(SavedIdsTest, AScratchSetRestoresNothingAndKeepsItsIds) {
    SELECTION_SET scratch(nullptr);
    scratch.Add(shapes[1], false, false);
    scratch.SaveSelectionIds(false);
    scratch.Clear();
    scratch.RestoreSelectionIds(false);
    EXPECT_TRUE(scratch.objects.empty());
    EXPECT_EQ(scratch.beforeIds.size(), 1u);
}

}  // namespace
