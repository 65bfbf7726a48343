// The operation base: which objects become leaves and sources, the path
// objects below them, the top-level objects, and putting a result in place.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/document/root.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "shapeops/object_utils_base.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

// Builds small object trees from 10 by 10 squares and checks what the base operation gathers from
// them and does with it. The fixture puts one layer under a root, and its tests hang squares,
// groups or further folders below that layer. AddObject, AddObjects and AddOwnerChildren fill the
// operation's leaves and sources, and CollectPathObjects and ReplaceSources work from those lists,
// so gathering has to come first. CollectTopLevel and RemoveEmptyObjects are called on the class
// and need no gathered state. Square returns a raw pointer, which the tests either place under a
// parent or hold in a unique_ptr.
CQZ_MivoObjectShape* Square(double x) {
    return NewShape({RectanglePath(x, 0, x + 10, 10)});
}

class ObjectUtilsBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No teardown deletes the layer: once added, it is left to the root.
        layer = new CQZ_MivoObjectGroupFolder;
        root.AddChild(layer);
    }

    CQZ_MivoObjectRoot root;
    CQZ_MivoObjectGroupFolder* layer = nullptr;
    CQZ_MivoObjectUtilsBase operation;
};

TEST_F(ObjectUtilsBaseTest, LockedAndHiddenObjectsAreLeftOutOnlyWhenAsked) {
    struct CASE {
        const char* label;
        bool locked;
        bool visible;
        LEAVES_FLAGS flags;
        size_t leaves;
    };
    // The last row shows that the flags are independent: a hidden, unlocked object still counts
    // when only locked ones are skipped.
    const CASE cases[] = {
        {"locked, skip locked", true, true, LEAVES_SKIP_LOCKED, 0},
        {"locked, all", true, true, LEAVES_ALL, 1},
        {"hidden, skip hidden", false, false, LEAVES_SKIP_HIDDEN, 0},
        {"hidden, skip locked", false, false, LEAVES_SKIP_LOCKED, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<CQZ_MivoObjectShape> shape(Square(0));
        shape->locked = c.locked;
        shape->visible = c.visible;
        // One operation serves all rows. Row two gathers one leaf and row three expects none, so
        // the lists must be emptied in between.
        operation.Reset();
        // Cleared by hand, so that a true value below can only come from AddObject.
        operation.sourcesChanged = false;
        operation.AddObject(shape.get(), c.flags);
        EXPECT_EQ(operation.leaves.size(), c.leaves);
        EXPECT_EQ(operation.sources.size(), c.leaves);
        EXPECT_EQ(operation.sourcesChanged, c.leaves != 0);
    }
}

TEST_F(ObjectUtilsBaseTest, AFolderIsOpenedAndAGroupIsOneLeaf) {
    for (int i = 0; i < 3; ++i) layer->AddChild(Square(i * 20));
    // An empty nested folder must not count as a leaf: four children, three leaves.
    layer->AddChild(new CQZ_MivoObjectGroupFolder);
    operation.AddObject(layer, LEAVES_ALL);
    EXPECT_EQ(operation.leaves.size(), 3u);
    ASSERT_EQ(operation.sources.size(), 1u);
    EXPECT_EQ(operation.sources[0], layer);

    auto* group = new CQZ_MivoObjectGroup;
    group->AddChild(Square(100));
    group->AddChild(Square(120));
    layer->AddChild(group);
    // A fresh operation, because the first one already holds the layer and its three squares.
    CQZ_MivoObjectUtilsBase other;
    other.AddObject(group, LEAVES_ALL);
    ASSERT_EQ(other.leaves.size(), 1u);
    EXPECT_EQ(other.leaves[0], group);
    // Its path objects: the two shapes, children before their parent (the
    // group has no outline of its own).
    std::vector<CQZ_MivoObject*> paths;
    other.CollectPathObjects(paths);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], group->children[0]);
    EXPECT_EQ(paths[1], group->children[1]);
    // An empty folder adds nothing.
    CQZ_MivoObjectGroupFolder empty;
    other.AddObject(&empty, LEAVES_ALL);
    EXPECT_EQ(other.sources.size(), 1u);
}

TEST(ObjectUtilsBasePage, TheLayersOfAPageAreItsSources) {
    PROJECT_DOCUMENT document;
    PAGE_DATA page(&document);
    auto* first = new CQZ_MivoObjectGroupFolder;
    auto* second = new CQZ_MivoObjectGroupFolder;
    auto* empty = new CQZ_MivoObjectGroupFolder;
    page.root->AddChild(first);
    // The empty layer sits between the filled ones, so the expected list shows both that it is
    // skipped and that the order is kept.
    page.root->AddChild(empty);
    page.root->AddChild(second);
    first->AddChild(Square(0));
    first->AddChild(Square(20));
    second->AddChild(Square(40));
    CQZ_MivoObjectUtilsBase operation;
    operation.AddOwnerChildren(&page, LEAVES_ALL);
    EXPECT_EQ(operation.sources, (std::vector<CQZ_MivoObject*>{first, second}));
    EXPECT_EQ(operation.leaves.size(), 3u);
    // A null owner adds nothing and leaves the two sources gathered before in place.
    operation.AddOwnerChildren(nullptr, LEAVES_ALL);
    EXPECT_EQ(operation.sources.size(), 2u);
}

TEST_F(ObjectUtilsBaseTest, ReplaceSourcesPutsTheResultAtTheFirstSourceAndDeletesThem) {
    CQZ_MivoObject* before = Square(-50);
    layer->AddChild(before);
    std::vector<CQZ_MivoObject*> squares;
    for (int i = 0; i < 3; ++i) {
        squares.push_back(Square(i * 20));
        layer->AddChild(squares.back());
    }
    CQZ_MivoObject* after = Square(200);
    layer->AddChild(after);
    operation.AddObjects(squares, LEAVES_ALL);
    CQZ_MivoObject* result = Square(500);
    // Five children lose three sources and gain one result, leaving three. The result takes index
    // 1, where the first source stood, so its neighbours keep their order.
    ASSERT_TRUE(operation.ReplaceSources(result));
    ASSERT_EQ(layer->children.size(), 3u);
    EXPECT_EQ(layer->children[0], before);
    EXPECT_EQ(layer->children[1], result);
    EXPECT_EQ(layer->children[2], after);
    // Entries still in the list must be null, so no replaced square can be reached through it.
    for (CQZ_MivoObject* source : operation.sources) EXPECT_EQ(source, nullptr);
}

TEST_F(ObjectUtilsBaseTest, TopLevelObjectsAreTheLayers) {
    auto* group = new CQZ_MivoObjectGroup;
    CQZ_MivoObject* inner = Square(0);
    group->AddChild(inner);
    layer->AddChild(group);
    CQZ_MivoObject* loose = Square(50);
    layer->AddChild(loose);
    // The same vector is passed to every call. The later result of second alone shows that each
    // call replaces the old contents.
    std::vector<CQZ_MivoObject*> top;
    // Objects at any depth of one layer give that layer once.
    CQZ_MivoObjectUtilsBase::CollectTopLevel({inner, group, loose}, top);
    EXPECT_EQ(top, (std::vector<CQZ_MivoObject*>{layer}));
    auto* second = new CQZ_MivoObjectGroupFolder;
    root.AddChild(second);
    CQZ_MivoObject* other = Square(80);
    second->AddChild(other);
    CQZ_MivoObjectUtilsBase::CollectTopLevel({loose, other}, top);
    EXPECT_EQ(top, (std::vector<CQZ_MivoObject*>{layer, second}));
    // A layer is its own top.
    CQZ_MivoObjectUtilsBase::CollectTopLevel({second}, top);
    EXPECT_EQ(top, (std::vector<CQZ_MivoObject*>{second}));
    // An object with no owner is its own top.
    std::unique_ptr<CQZ_MivoObject> alone(Square(0));
    CQZ_MivoObjectUtilsBase::CollectTopLevel({alone.get()}, top);
    EXPECT_EQ(top, (std::vector<CQZ_MivoObject*>{alone.get()}));
}

TEST_F(ObjectUtilsBaseTest, EmptyObjectsAreDetachedAndBoundsGrow) {
    CQZ_MivoObject* full = Square(0);
    auto* empty = new CQZ_MivoObjectShape;
    layer->AddChild(full);
    layer->AddChild(empty);
    // The return value is false even though a child was detached, so it can't be read as "nothing
    // was removed".
    EXPECT_FALSE(CQZ_MivoObjectUtilsBase::RemoveEmptyObjects(layer));
    ASSERT_EQ(layer->children.size(), 1u);
    EXPECT_EQ(layer->children[0], full);
    EXPECT_EQ(empty->parent, nullptr);
    // Detaching doesn't delete: the object comes back with no parent, and the caller has to free
    // it.
    delete empty;

    std::unique_ptr<CQZ_MivoObject> a(Square(0)), b(NewShape({RectanglePath(-5, 20, 3, 40)}));
    BOX_2D box{};
    // An empty list has no bounds, which is reported by returning false.
    EXPECT_FALSE(GetObjectListBounds({}, box));
    ASSERT_TRUE(GetObjectListBounds({a.get(), b.get()}, box));
    // Each edge is the outermost of the two boxes: x0 = min(0, -5) and y1 = max(10, 40) come from
    // b, y0 = min(0, 20) and x1 = max(10, 3) from a.
    EXPECT_DOUBLE_EQ(box.x0, -5);
    EXPECT_DOUBLE_EQ(box.y0, 0);
    EXPECT_DOUBLE_EQ(box.x1, 10);
    EXPECT_DOUBLE_EQ(box.y1, 40);

    // Nothing has produced results here, so this covers the call on an empty list.
    operation.DeleteResults();
    EXPECT_TRUE(operation.results.empty());
}

}  // namespace
