// Adding, removing, toggling and clearing keep the selection's rules;
// a scratch set lists without touching the marks.
#include <gtest/gtest.h>

#include "selection_test_support.h"

namespace {

using namespace selection_test;

class MembershipTest : public SelectionTest {
public:
    // Layers: a rectangle A and a group G of c1, an inner group H of h1 and
    // h2, and c3.
    void SetUp() override {
        SelectionTest::SetUp();
        a = Rect(0, 0, 1, 1);
        c1 = Rect(2, 0, 3, 1);
        h1 = Rect(4, 0, 5, 1);
        h2 = Rect(6, 0, 7, 1);
        c3 = Rect(8, 0, 9, 1);
        h = Contain({h1, h2});
        g = Contain({c1, h, c3});
        AddLayers(a, g);
    }

    CQZ_MivoObject *a, *c1, *h1, *h2, *c3, *h, *g;
};

TEST_F(MembershipTest, RemovingFromInsideAListedGroupListsTheOtherPartsAtTheEnd) {
    struct Case {
        const char* name;
        CQZ_MivoObject* MembershipTest::*removed;
        Objects (*expected)(MembershipTest&);
    } cases[] = {
        {"a child of the group", &MembershipTest::c1,
         [](MembershipTest& t) {
             return Objects{t.a, t.h, t.c3};
         }},
        {"the inner group", &MembershipTest::h,
         [](MembershipTest& t) {
             return Objects{t.a, t.c1, t.c3};
         }},
        {"a child of the inner group", &MembershipTest::h1,
         [](MembershipTest& t) {
             return Objects{t.a, t.h2, t.c1, t.c3};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Selection().Clear();
        Select({a, g});
        CQZ_MivoObject* removed = this->*c.removed;
        // Marked already as part of the group: adding it changes nothing.
        Selection().Add(removed, false, false);
        EXPECT_EQ(Selection().objects, (Objects{a, g}));

        EXPECT_TRUE(Selection().Remove(removed));
        EXPECT_EQ(Selection().objects, c.expected(*this));
        EXPECT_FALSE(removed->selected);
        EXPECT_FALSE(g->selected);
        ExpectInvariants(Selection(), Root());
        // Removing it again finds it unmarked.
        EXPECT_FALSE(Selection().Remove(removed));
    }
}

TEST_F(MembershipTest, AddKeepsTheRulesForEveryKindOfObject) {
    CQZ_MivoObject* hidden = Rect(0, 2, 1, 3);
    hidden->visible = false;
    CQZ_MivoObject* locked = Rect(2, 2, 3, 3);
    locked->locked = true;
    AddLayers(hidden, locked);
    struct Case {
        const char* name;
        Objects before;
        CQZ_MivoObject* added;
        bool toggle;
        bool force;
        Objects after;
    } cases[] = {
        {"a new object is appended", {a}, c1, false, false, {a, c1}},
        {"a listed object stays once", {a}, a, false, false, {a}},
        {"toggle removes a listed object", {a, c1}, a, true, false, {c1}},
        {"toggle adds an unlisted object", {a}, c1, true, false, {a, c1}},
        {"a group drops its listed children", {c1, a, h1}, g, false, false, {a, g}},
        {"a hidden object is refused", {a}, hidden, false, false, {a}},
        {"a hidden object is taken with force", {a}, hidden, false, true, {a, hidden}},
        {"a locked object is refused even with force", {a}, locked, false, true, {a}},
        {"null is refused", {a}, nullptr, true, true, {a}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reselect(c.before);
        Selection().Add(c.added, c.toggle, c.force);
        EXPECT_EQ(Selection().objects, c.after);
        ExpectInvariants(Selection(), Root());
    }
    // The children a group absorbed stay marked as part of it.
    Selection().Clear();
    Select({c1, h1, g});
    EXPECT_EQ(Selection().objects, (Objects{g}));
    EXPECT_TRUE(c1->selected);
    EXPECT_TRUE(h1->selected);
}

TEST_F(MembershipTest, ClearUnmarksEverythingAndKeepsTheSavedIds) {
    Select({a, g});
    Selection().SaveSelectionIds(false);
    Selection().textCursor = true;
    Selection().Clear();
    EXPECT_TRUE(Selection().objects.empty());
    EXPECT_EQ(Selection().beforeIds.size(), 2u);
    EXPECT_TRUE(Selection().textCursor);
    for (CQZ_MivoObject* object : {a, g, c1, h, h1, h2, c3}) EXPECT_FALSE(object->selected);
}

TEST_F(MembershipTest, SelectOnlyListsOneObjectWithoutMarkingIt) {
    Select({a, c3});
    // Listed already: the whole selection stays.
    Selection().SelectOnly(c3);
    EXPECT_EQ(Selection().objects, (Objects{a, c3}));
    Selection().SelectOnly(h1);
    EXPECT_EQ(Selection().objects, (Objects{h1}));
    EXPECT_FALSE(h1->selected);
    EXPECT_FALSE(a->selected);
    // Listed already, though unmarked: adding it does not list it twice.
    Selection().Add(h1, false, false);
    EXPECT_EQ(Selection().objects, (Objects{h1}));
    Selection().Clear();
    Selection().SelectOnly(h1);
    Selection().SelectOnly(nullptr);
    EXPECT_EQ(Selection().objects, (Objects{h1}));
}

TEST_F(MembershipTest, AScratchSetListsAndUnlistsWithoutTouchingTheMarks) {
    SELECTION_SET scratch(nullptr);
    EXPECT_TRUE(scratch.IsScratch());
    Select({g});  // the page's own selection marks g and its subtree
    scratch.Add(c1, false, false);
    scratch.Add(a, false, false);
    scratch.Add(c1, false, false);
    EXPECT_EQ(scratch.objects, (Objects{c1, a}));
    EXPECT_FALSE(a->selected);

    // Removing and toggling take the object off the scratch list and leave
    // the page's selection as it was.
    EXPECT_TRUE(scratch.Remove(c1));
    scratch.Add(a, true, false);
    EXPECT_TRUE(scratch.objects.empty());
    EXPECT_FALSE(scratch.Remove(c1));
    EXPECT_EQ(Selection().objects, (Objects{g}));
    EXPECT_TRUE(g->selected);
    EXPECT_TRUE(c1->selected);
    ExpectInvariants(Selection(), Root());

    scratch.Add(h, false, false);
    scratch.Clear();
    EXPECT_TRUE(h->selected);
}

TEST_F(MembershipTest, DeletingASelectedObjectTakesItOutOfTheSelection) {
    Select({a, c3});
    ASSERT_TRUE(page->DeleteObject(a, nullptr, nullptr));
    EXPECT_EQ(Selection().objects, (Objects{c3}));
    ExpectInvariants(Selection(), Root());
}

}  // namespace
