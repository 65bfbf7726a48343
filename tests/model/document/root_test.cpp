/*
 * Checks that a document root acts as a bare holder of layers: showing, locking, gathering and
 * moving reach the objects below it, while the root stays shown, unlocked, unselected and
 * untransformed. Apart from the first test, each one builds a fresh Page, calls the root and then
 * reads the layers back through the pointers that Page keeps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "geometry/math/box_2d.h"
#include "model/document/root.h"
#include "model/group/group.h"
#include "model/kinds/image.h"
#include "model/kinds/shape.h"
#include "model/object/object_matrix.h"

namespace {

CQZ_MivoObject* NewRect(double x0, double y0, double x1, double y1) {
    auto* shape = new CQZ_MivoObjectShape;
    // The path goes straight into the outline, so the bounds have to be brought up to date before
    // a test reads them.
    shape->outline.AddRectangle(BOX_2D{x0, y0, x1, y1});
    shape->UpdatePathBounds();
    return shape;
}

// A root with a shape layer, a hidden shape layer, an image layer and a
// group layer holding a shape.
struct Page {
    CQZ_MivoObjectRoot root;
    // Members are initialised in declaration order before the constructor body runs, so every
    // object exists by the time it is linked.
    CQZ_MivoObject* shape = NewRect(0, 0, 10, 10);
    CQZ_MivoObject* hidden = NewRect(20, 0, 30, 10);
    CQZ_MivoObject* image = new CQZ_MivoObjectImage;
    CQZ_MivoObjectGroup* group = new CQZ_MivoObjectGroup;
    CQZ_MivoObject* inner = NewRect(40, 0, 50, 10);

    Page() {
        hidden->visible = false;
        group->AddChild(inner);
        root.AddChild(shape);
        root.AddChild(hidden);
        root.AddChild(image);
        root.AddChild(group);
    }
};

}  // namespace

TEST(RootObject, IsAnEmptyContainerWithIdZero) {
    CQZ_MivoObjectRoot root;
    EXPECT_EQ(root.type, OBJECT_TYPE_ROOT);
    EXPECT_EQ(root.id, 0u);
    EXPECT_EQ(root.parent, nullptr);
    EXPECT_TRUE(root.HasChildObjects());
    // The field is set directly, yet IsSelected must still answer false.
    root.selected = true;
    EXPECT_FALSE(root.IsSelected());
}

TEST(RootObject, HidingOrLockingEveryLayerLeavesTheRootShownAndUnlocked) {
    Page page;
    page.root.SetVisible(false);
    EXPECT_TRUE(page.root.visible);
    // The inner shape shows that hiding goes on through the group layer.
    for (CQZ_MivoObject* o : {page.shape, page.hidden, page.inner}) {
        EXPECT_FALSE(o->visible);
    }
    // The root's flag is true here and the shape's is false. Handing the negated root flag down
    // would leave the shape hidden.
    page.root.ToggleVisible();
    EXPECT_TRUE(page.root.visible);
    EXPECT_TRUE(page.shape->visible);

    page.root.SetLocked(true);
    EXPECT_FALSE(page.root.locked);
    EXPECT_TRUE(page.shape->locked && page.inner->locked);
    page.root.ToggleLocked();
    EXPECT_FALSE(page.root.locked);
    EXPECT_FALSE(page.shape->locked || page.inner->locked);

    // A root that was somehow hidden is shown again by any of the four.
    page.root.visible = false;
    page.root.locked = true;
    page.root.ToggleLocked();
    page.root.ToggleVisible();
    EXPECT_TRUE(page.root.visible);
    EXPECT_FALSE(page.root.locked);
}

TEST(RootObject, GatheringAsksTheLayersAndNeverTheRoot) {
    Page page;
    std::vector<CQZ_MivoObject*> images;
    page.root.CollectVisibleImages(images);
    EXPECT_EQ(images, (std::vector<CQZ_MivoObject*>{page.image}));

    std::vector<CQZ_MivoObject*> cut;
    page.root.CollectCutObjects(cut);
    EXPECT_EQ(cut.front(), page.shape);
    EXPECT_TRUE(std::find(cut.begin(), cut.end(), page.hidden) == cut.end());

    std::vector<CQZ_MivoObject*> all;
    page.root.CollectVisibleObjectsAll(all);
    EXPECT_EQ(all.front(), page.shape);
    EXPECT_TRUE(std::find(all.begin(), all.end(), page.image) != all.end());
    std::vector<CQZ_MivoObject*> skipped;
    page.root.CollectVisibleObjects(skipped, COLLECT_SKIP_IMAGES);
    EXPECT_TRUE(std::find(skipped.begin(), skipped.end(), page.image) == skipped.end());
    // A difference of exactly one means that the flag drops the image and nothing else.
    EXPECT_EQ(skipped.size() + 1, all.size());
    for (auto* gathered : {&images, &cut, &all, &skipped}) {
        EXPECT_TRUE(std::find(gathered->begin(), gathered->end(), &page.root) == gathered->end());
    }
}

TEST(RootObject, TransformsReachEveryLayerAndTheRootKeepsNone) {
    Page page;
    const MATRIX_3X3 shift = TranslationMatrix(5.0, 7.0);
    page.root.ApplyTransform(shift, TRANSFORM_COMMIT);
    EXPECT_TRUE(IsIdentityMatrix(page.root.transform));
    EXPECT_EQ(page.shape->GetBounds().x0, 5.0);
    EXPECT_EQ(page.shape->GetBounds().y0, 7.0);
    // The hidden layer moves too: 20 + 5 = 25.
    EXPECT_EQ(page.hidden->GetBounds().x0, 25.0);

    page.root.Transform(shift, TRANSFORM_NONE);
    EXPECT_TRUE(IsIdentityMatrix(page.root.transform));
    EXPECT_EQ(page.shape->GetBounds().x0, 10.0);

    // The identity path transform goes through the root's own ApplyTransform.
    page.root.ApplyIdentityPathTransform(TRANSFORM_NONE);
    EXPECT_TRUE(IsIdentityMatrix(page.root.transform));
    // The right edge was 10 and moved by 5 twice, so 20 means that the identity step added
    // nothing.
    EXPECT_EQ(page.shape->GetBounds().x1, 20.0);
}
