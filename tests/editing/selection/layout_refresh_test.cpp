// Bringing many changed objects' bounds up to date at once leaves every
// bounds as updating each object in turn does.
#include <gtest/gtest.h>

#include "editing/selection/layout_refresh.h"
#include "selection_test_support.h"

namespace {

using namespace selection_test;

// A root of two layers: one holds a group of two rectangles and a third
// rectangle, the other a rectangle. Answers the leaves in order.
Objects BuildTree(CQZ_MivoObjectGroup& root) {
    Objects leaves{Rect(0, 0, 1, 1), Rect(2, 0, 3, 1), Rect(4, 0, 5, 1), Rect(6, 0, 7, 1)};
    root.AddChild(Contain({Contain({leaves[0], leaves[1]}), leaves[2]}));
    root.AddChild(Contain({leaves[3]}));
    return leaves;
}

void ExpectSameBounds(CQZ_MivoObject* a, CQZ_MivoObject* b) {
    ExpectBox(a->GetBounds(), b->GetBounds());
    ExpectBox(a->GetOutlineBounds(), b->GetOutlineBounds());
    ASSERT_EQ(a->children.size(), b->children.size());
    for (size_t i = 0; i < a->children.size(); ++i) {
        ExpectSameBounds(a->children[i], b->children[i]);
    }
}

TEST(LayoutRefreshTest, GivesTheBoundsOfOneUpdatePerObject) {
    struct Case {
        const char* name;
        std::vector<int> moved;  // indices of the leaves moved
    } cases[] = {
        {"one deep leaf", {0}},
        {"two leaves of one group", {0, 1}},
        {"leaves at different depths", {1, 2, 3}},
        {"every leaf, the deepest last", {3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObjectGroup oneByOne;
        CQZ_MivoObjectGroup atOnce;
        const Objects first = BuildTree(oneByOne);
        const Objects second = BuildTree(atOnce);
        Objects changed;
        for (int i : c.moved) {
            first[i]->Translate(i + 1.0, -2.0 * i, kCommitWithoutParents);
            first[i]->UpdateLayout();
            second[i]->Translate(i + 1.0, -2.0 * i, kCommitWithoutParents);
            changed.push_back(second[i]);
        }
        RefreshLayouts(changed);
        ExpectSameBounds(&oneByOne, &atOnce);
    }
}

}  // namespace
