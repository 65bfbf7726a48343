// The page's paint numbers: kept current as objects are appended on top, and
// worked out again after any other change of the tree, so that they always
// equal what a full renumbering gives.
#include <gtest/gtest.h>

#include <functional>

#include "model/group/group.h"
#include "page_test_support.h"

using namespace page_test;

namespace {

// The numbers a full walk gives: the root 1, then each object before its
// children.
void ExpectNumberedDepthFirst(const CQZ_MivoObject& root) {
    std::int32_t expected = 1;
    std::vector<const CQZ_MivoObject*> pending{&root};
    while (!pending.empty()) {
        const CQZ_MivoObject* object = pending.back();
        pending.pop_back();
        EXPECT_EQ(object->paintOrder, expected++) << "object " << object->name.ToUtf8String();
        pending.insert(pending.end(), object->children.rbegin(), object->children.rend());
    }
}

}  // namespace

TEST_F(PageTest, PaintNumbersFollowAddsRemovesAndRestacks) {
    CQZ_MivoObject* back = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* inner = NewRect(2, 0, 3, 1);
    auto* group = Contain<CQZ_MivoObjectGroup>({inner, NewRect(4, 0, 5, 1)});
    CQZ_MivoObject* front = NewRect(6, 0, 7, 1);
    page->RenumberObjects();
    for (CQZ_MivoObject* object : {back, static_cast<CQZ_MivoObject*>(group), front}) {
        ASSERT_TRUE(page->AddObject(object, ADD_OBJECT_NONE, nullptr));
    }
    // Appended on top, each object and its children numbered as they came.
    ExpectNumberedDepthFirst(Root());
    EXPECT_EQ(front->paintOrder, 6);

    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"to front", [&] { back->MoveToFront(); }},
        {"to back", [&] { back->MoveToBack(); }},
        {"forward", [&] { group->MoveForward(); }},
        {"backward", [&] { group->MoveBackward(); }},
        {"inside a group", [&] { inner->MoveToFront(); }},
        {"removed", [&] { front->RemoveFromParent(); }},
        {"added again on top", [&] { page->AddObject(front, ADD_OBJECT_NONE, nullptr); }},
        {"inserted below", [&] { page->InsertBelowObject(NewRect(8, 0, 9, 1), front); }},
        {"into a group", [&] { group->AddChild(NewRect(10, 0, 11, 1)); }},
        {"a group appended on top",
         [&] {
             page->AddObject(Contain<CQZ_MivoObjectGroup>({NewRect(12, 0, 13, 1)}), ADD_OBJECT_NONE,
                             nullptr);
         }},
        {"a child of a layer taken out to the top",
         [&] { page->AddObject(group->children[0], ADD_OBJECT_NONE, nullptr); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        page->RenumberObjectsIfChanged();
        ExpectNumberedDepthFirst(Root());
    }
}

TEST_F(PageTest, PaintNumbersStayRightWhenAnotherPageChanges) {
    PAGE_DATA other(&document);
    CQZ_MivoObject* below = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* above = NewRect(2, 0, 3, 1);
    CQZ_MivoObject* added = NewRect(4, 0, 5, 1);
    other.AddObject(below, ADD_OBJECT_NONE, nullptr);
    other.AddObject(above, ADD_OBJECT_NONE, nullptr);
    other.RenumberObjects();
    page->RenumberObjects();
    // An add on top of this page, then a restack on the other: each page's
    // next check gives the numbers of a full walk.
    page->AddObject(added, ADD_OBJECT_NONE, nullptr);
    EXPECT_EQ(added->paintOrder, 2);
    above->MoveToBack();
    other.RenumberObjectsIfChanged();
    page->RenumberObjectsIfChanged();
    EXPECT_LT(above->paintOrder, below->paintOrder);
    ExpectNumberedDepthFirst(*other.root);
    ExpectNumberedDepthFirst(Root());
}

TEST_F(PageTest, ANewRootIsNumberedAfresh) {
    page->AddObject(NewRect(0, 0, 1, 1), ADD_OBJECT_NONE, nullptr);
    page->RenumberObjects();
    page->root = std::make_unique<CQZ_MivoObjectRoot>();
    page->RenumberObjectsIfChanged();
    EXPECT_EQ(page->root->paintOrder, 1);
    CQZ_MivoObject* layer = NewRect(0, 0, 1, 1);
    ASSERT_TRUE(page->AddObject(layer, ADD_OBJECT_NONE, nullptr));
    EXPECT_EQ(layer->paintOrder, 2);
}
