// Sending the selection to another page, with and without keeping it on its
// own page, undone and redone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/selection/selection_set.h"
#include "tests/editing/undo/undo_test_support.h"

namespace undo_test {
namespace {

class SendToPageTest : public UndoTest {
protected:
    // The model without object ids and kinds: objects read back from an
    // items file take new ids, and a copy made by Clone is a plain object
    // until it is read back as the kind its element names.
    std::vector<std::string> Shapes() {
        std::vector<std::string> lines = Describe(*document);
        for (std::string& line : lines) {
            const std::size_t from = line.find(" type ");
            const std::size_t to = line.find(" name ");
            if (from != std::string::npos && to != std::string::npos) line.erase(from, to - from);
        }
        return lines;
    }
};

TEST_F(SendToPageTest, MovesOrCopiesAndComesBack) {
    for (const bool makeCopy : {false, true}) {
        SCOPED_TRACE(makeCopy ? "copy" : "move");
        document->pages.clear();
        for (int i = 0; i < 2; ++i) {
            document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
        }
        PAGE_DATA* source = document->pages[0].get();
        PAGE_DATA* target = document->pages[1].get();
        document->currentPage = source;
        source->AddObject(Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
        source->AddObject(Rect(3, 1, 5, 4), ADD_OBJECT_NONE, nullptr);
        source->AddObject(Rect(0, 0, 1, 1), ADD_OBJECT_NONE, nullptr);
        target->AddObject(Rect(6, 6, 7, 7), ADD_OBJECT_NONE, nullptr);
        SELECTION_SET& selection = *GetPageSelection(source);
        selection.Clear();
        selection.Add(source->root->children[0], false, false);
        selection.Add(source->root->children[1], false, false);
        const std::vector<std::string> before = Describe(*document);

        Edit("Send to page", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
            EXPECT_TRUE(selection.SendToPage(target, makeCopy, &action));
        });
        document->currentPage = source;
        const std::vector<std::string> after = Shapes();
        EXPECT_EQ(source->root->children.size(), makeCopy ? 3u : 1u);
        ASSERT_EQ(target->root->children.size(), 3u);
        // The copies are the sent objects, above what the target held.
        EXPECT_EQ(target->root->children[1]->GetBounds().x0, 1 * kUnits);
        EXPECT_EQ(target->root->children[2]->GetBounds().x1, 5 * kUnits);

        ASSERT_TRUE(Manager().Undo());
        document->currentPage = source;
        EXPECT_EQ(Describe(*document), before);
        ASSERT_TRUE(Manager().Redo());
        document->currentPage = source;
        EXPECT_EQ(Shapes(), after);
    }
}

TEST_F(SendToPageTest, CopiesArrivePastedInPlaceAndSelectedOnTheTarget) {
    document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
    PAGE_DATA* source = document->pages[0].get();
    PAGE_DATA* target = document->pages[1].get();
    source->AddObject(Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
    source->root->children[0]->name.Assign(u"Leaf");
    target->AddObject(Rect(6, 6, 7, 7), ADD_OBJECT_NONE, nullptr);
    SELECTION_SET& sent = *GetPageSelection(source);
    sent.Add(source->root->children[0], false, false);
    SELECTION_SET& arrived = *GetPageSelection(target);
    arrived.Add(target->root->children[0], false, false);

    EXPECT_TRUE(sent.SendToPage(target, true, nullptr));
    ASSERT_EQ(target->root->children.size(), 2u);
    CQZ_MivoObject* copy = target->root->children[1];
    // As a paste of a buffer: numbered, in place, and the only selected object.
    EXPECT_EQ(copy->name.ToUtf8String(), "Leaf (1)");
    EXPECT_EQ(copy->GetBounds().x0, 1 * kUnits);
    ASSERT_EQ(arrived.GetObjects().size(), 1u);
    EXPECT_EQ(arrived.GetObjects()[0], copy);
}

TEST_F(SendToPageTest, RefusesWithoutTargetOrSelection) {
    Page()->AddObject(Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
    SELECTION_SET& selection = *GetPageSelection(Page());
    selection.Clear();
    EXPECT_FALSE(selection.SendToPage(Page(), false, nullptr));  // nothing listed
    selection.Add(Page()->root->children[0], false, false);
    EXPECT_FALSE(selection.SendToPage(nullptr, false, nullptr));
    SELECTION_SET scratch(nullptr);
    scratch.Add(Page()->root->children[0], false, false);
    EXPECT_FALSE(scratch.SendToPage(Page(), false, nullptr));  // no owning page
    EXPECT_EQ(Page()->root->children.size(), 1u);
}

}  // namespace
}  // namespace undo_test
