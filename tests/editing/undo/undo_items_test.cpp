// The item kinds' own rules: transform states of groups, the properties a
// simple-appearance or layer item restores, page names and colours, and an
// added object whose parent is gone.
#include "editing/undo/object_items.h"
#include "editing/undo/page_layer_items.h"
#include "editing/undo/text_items.h"
#include "model/text/group_text.h"
#include "model/text/text_justify_format.h"
#include "model/group/group.h"
#include "tests/editing/undo/undo_test_support.h"

namespace undo_test {
namespace {

class UndoItemsTest : public UndoTest {};

TEST_F(UndoItemsTest, ATransformItemOfAGroupLeavesMembersAloneWhenTheirNumberChanged) {
    auto* group = new CQZ_MivoObjectGroup;
    CQZ_MivoObject* kept = Rect(0, 0, 1, 1);
    CQZ_MivoObject* dropped = Rect(2, 0, 3, 1);
    group->AddChild(kept);
    group->AddChild(dropped);
    Page()->AddObject(group, ADD_OBJECT_NONE, nullptr);
    // A copy of the matrix, not a reference, since the edit changes the group's own.
    const MATRIX_3X3 groupBefore = group->transform;
    Edit("Move", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
        group->SaveTransformState();
        // The item covers the members' matrices as well as the group's, so each child needs its
        // saved state before the edit, just like the group.
        for (CQZ_MivoObject* child : group->children) child->SaveTransformState();
        group->transform.Translate(kUnits, 0.0);
        // The member gets a change of its own, a scale from 1 to 2, so that restoring it can be
        // told apart from moving the group.
        kept->transform.Scale(2.0, 2.0);
        action.AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectTransform>(group));
    });
    const MATRIX_3X3 keptAfter = kept->transform;

    // With the members as recorded, Undo restores every matrix.
    ASSERT_TRUE(Manager().Undo());
    // Element [2][0] holds the horizontal shift and [0][0] the horizontal scale. Number turns both
    // sides into the same text form before they are compared.
    EXPECT_EQ(Number(group->transform.Get().m[2][0]), Number(groupBefore.m[2][0]));
    EXPECT_EQ(Number(kept->transform.Get().m[0][0]), Number(1.0));
    ASSERT_TRUE(Manager().Redo());
    EXPECT_EQ(Number(kept->transform.Get().m[0][0]), Number(2.0));

    // One member fewer: only the group's own matrix goes back.
    group->RemoveChild(dropped, true, nullptr);
    ASSERT_TRUE(Manager().Undo());
    EXPECT_EQ(Number(group->transform.Get().m[2][0]), Number(groupBefore.m[2][0]));
    // The item recorded two members and the group now has one, so the recorded matrices no longer
    // match the children. The remaining member keeps its scale of 2.0 instead of returning to 1.0.
    EXPECT_EQ(Number(kept->transform.Get().m[0][0]), Number(keptAfter.m[0][0]));
}

TEST_F(UndoItemsTest, ASimpleFillItemRestoresTheFillOnly) {
    CQZ_MivoObject* shape = Rect(0, 0, 1, 1);
    Page()->AddObject(shape, ADD_OBJECT_NONE, nullptr);
    shape->SetFillColor(Colour(255, 0, 0));
    shape->SetStrokeColor(Colour(0, 0, 255));
    Edit("Fill", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
        // The 1 limits the item to the fill. It is built while the shape is still red, so red is
        // what Undo brings back.
        action.AddItem(
            std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectAppearanceSimple>(shape, 1));
        shape->SetFillColor(Colour(0, 255, 0));
    });
    shape->SetStrokeColor(Colour(9, 9, 9));  // a later edit without undo
    // The shape pointer stays usable after Undo because an item changes the existing object,
    // whereas a snapshot would replace the page's objects.
    ASSERT_TRUE(Manager().Undo());
    EXPECT_EQ(shape->FillColorRef(), Colour(255, 0, 0).ToColorRef());
    // The stroke was blue when the item was made. Getting (9, 9, 9) back shows that the item does
    // not write an older stroke over the later edit.
    EXPECT_EQ(shape->StrokeColorRef(), Colour(9, 9, 9).ToColorRef());
    ASSERT_TRUE(Manager().Redo());
    EXPECT_EQ(shape->FillColorRef(), Colour(0, 255, 0).ToColorRef());
}

TEST_F(UndoItemsTest, LayerItemsRestoreWhatTheirFlagsName) {
    struct Case {
        std::int32_t flags;
        bool nameBack;
        bool visibilityBack;
    };
    // The flags are bits: 1 stands for the name and 4 for visibility together with the lock, so 5
    // restores both and 0 nothing.
    for (const Case& c :
         {Case{1, true, false}, Case{4, false, true}, Case{5, true, true}, Case{0, false, false}}) {
        SCOPED_TRACE(c.flags);
        CQZ_MivoObject* layer = Rect(0, 0, 1, 1);
        Page()->AddObject(layer, ADD_OBJECT_NONE, nullptr);
        layer->name.AssignString(CQZ_String::FromUtf8("before"));
        Edit("Layer", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
            action.AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectLayerAttributes>(
                layer, c.flags));
            layer->name.AssignString(CQZ_String::FromUtf8("after"));
            layer->visible = false;
            layer->locked = true;
        });
        // Undo succeeds even with flags 0. An item that restores nothing is not a failure.
        ASSERT_TRUE(Manager().Undo());
        EXPECT_EQ(layer->name.ToUtf8String(), c.nameBack ? "before" : "after");
        // The edit hid and locked the layer. With flags 4 or 5 it is visible and unlocked again;
        // with 1 or 0 it stays hidden and locked.
        EXPECT_EQ(layer->visible, c.visibilityBack);
        EXPECT_EQ(layer->locked, !c.visibilityBack);
    }
}

TEST_F(UndoItemsTest, PageNameAndColourComeBack) {
    // The characters in this name need escaping in the items file, so the test also shows that the
    // name survives being written and read back.
    Page()->name.AssignString(CQZ_String::FromUtf8("Front & <back>"));
    Page()->SetColor(Colour(10, 20, 30));
    Edit("Page", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
        // The item is made while the page still has its old name and colour; made after the two
        // changes, it would have nothing old to record.
        action.AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditPage>(Page()));
        Page()->name.AssignString(CQZ_String::FromUtf8("Renamed"));
        Page()->SetColor(Colour(200, 100, 0));
    });
    ASSERT_TRUE(Manager().Undo());
    EXPECT_EQ(Page()->name.ToUtf8String(), "Front & <back>");
    EXPECT_EQ(Page()->color.ToColorRef(), Colour(10, 20, 30).ToColorRef());
    ASSERT_TRUE(Manager().Redo());
    EXPECT_EQ(Page()->name.ToUtf8String(), "Renamed");
    EXPECT_EQ(Page()->color.ToColorRef(), Colour(200, 100, 0).ToColorRef());
}

TEST_F(UndoItemsTest, RedoOfAnAddedObjectWhoseParentIsGonePlacesNothing) {
    auto* group = new CQZ_MivoObjectGroup;
    group->AddChild(Rect(0, 0, 1, 1));
    Page()->AddObject(group, ADD_OBJECT_NONE, nullptr);
    // The text insertion point is set before the edit so that the action records it; the last
    // checks look for these two numbers.
    document->textInsertX = 1.5;
    document->textInsertY = 2.5;
    Edit("Add", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
        CQZ_MivoObject* added = Rect(4, 4, 5, 5);
        ASSERT_TRUE(group->InsertChild(added, 1));
        // InsertChild takes no action, so the added object has to be recorded separately, once it
        // has its place in the group.
        action.RecordAddLayer(added);
    });
    ASSERT_TRUE(Manager().Undo());
    EXPECT_EQ(group->children.size(), 1u);
    // The group is deleted without a record, so the manager knows nothing of it and the redo below
    // cannot find the parent it needs.
    Page()->DeleteObject(group, nullptr, nullptr);
    document->textInsertX = 0.0;
    // A missing parent is not an error: Redo answers true, puts the object nowhere, not even on
    // the page itself, and still sets the insertion point back to 1.5.
    ASSERT_TRUE(Manager().Redo());
    EXPECT_TRUE(Page()->root->children.empty());
    EXPECT_EQ(document->textInsertX, 1.5);
    EXPECT_EQ(document->textInsertY, 2.5);
}

TEST_F(UndoItemsTest, TheFactoryKnowsTheKindsBuiltHere) {
    // The list passes over 13, 15 and 18, so this loop says nothing about them. The justification
    // kind is checked by its constant below.
    for (std::int32_t type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 17}) {
        SCOPED_TRACE(type);
        auto item = CreateUndoItem(type);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->type, type);
        // A new item belongs to no page yet; -1 marks that until a page is recorded or read.
        EXPECT_EQ(item->pageId, -1);
    }
    auto justify = CreateUndoItem(UNDO_ITEM_EDIT_TEXT_JUSTIFY);
    ASSERT_NE(justify, nullptr);
    EXPECT_EQ(justify->type, UNDO_ITEM_EDIT_TEXT_JUSTIFY);
    // For a number it does not know the factory answers null instead of a general item, so whoever
    // reads a type from a file has to check the result.
    for (std::int32_t type : {0, -1, 19, 99}) EXPECT_EQ(CreateUndoItem(type), nullptr) << type;
}

TEST_F(UndoItemsTest, AJustifyItemBringsBackTheJustificationAndTheRecord) {
    // The text's own element keeps neither full justification nor the
    // record: the item carries both.
    auto* text = new CQZ_MivoObjectGroupText;
    Page()->AddObject(text, ADD_OBJECT_NONE, nullptr);
    TEXT_JUSTIFY_FORMAT before;
    before.fillMethod = TEXT_FILL_CHAR_SIZE;
    before.widthMode = TEXT_WIDTH_CUSTOM;
    before.lastLineAlignment = 2;
    before.customWidth = 2.5;
    text->SetJustifyFormat(before);
    text->SetJustification(TEXT_JUSTIFY_FULL);
    Edit("Justification", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
        // The item is made before both changes, so that it holds full justification and the custom
        // record.
        action.AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditTextJustify>(text));
        text->SetJustification(TEXT_JUSTIFY_CENTER);
        // A default record fills by word and uses the longest line's width, as the checks after
        // Redo show, so it differs from the record set above in both.
        text->SetJustifyFormat(TEXT_JUSTIFY_FORMAT{});
    });
    ASSERT_TRUE(Manager().Undo());
    EXPECT_EQ(text->GetJustification(), TEXT_JUSTIFY_FULL);
    EXPECT_TRUE(text->GetJustifyFormat().SameSettings(before));
    ASSERT_TRUE(Manager().Redo());
    EXPECT_EQ(text->GetJustification(), TEXT_JUSTIFY_CENTER);
    // The longest line's width is the layout's to measure.
    EXPECT_EQ(text->GetJustifyFormat().fillMethod, TEXT_FILL_WORD);
    EXPECT_EQ(text->GetJustifyFormat().widthMode, TEXT_WIDTH_LONGEST_LINE);
}

}  // namespace
}  // namespace undo_test

namespace undo_test {
namespace {

// These tests look at the order of calls on an action and at edits that reach over several pages,
// not at a single kind of item.
class UndoProtocolTest : public UndoTest {};

TEST_F(UndoProtocolTest, ADeletedObjectSurvivesAWriteToTheTemporaryItemsFile) {
    CQZ_MivoObject* shape = Rect(1, 1, 2, 2);
    Page()->AddObject(shape, ADD_OBJECT_NONE, nullptr);
    const auto before = Describe(*document);
    // The action is driven step by step instead of through Edit, because writes to the temporary
    // file have to fall between its start and its commit.
    auto action = NewAction("Delete");
    action->BeginEdit(UNDO_EDIT_ITEMS);
    // The first write happens with no items recorded yet and must succeed too.
    ASSERT_TRUE(action->CommitItemsToTempFile());
    // The shape leaves the page but is still needed: its record is written twice after this, first
    // to the temporary file and then to the real one. If the first write used it up, Undo would
    // have nothing to restore.
    ASSERT_TRUE(Page()->DeleteObject(shape, nullptr, action.get()));
    ASSERT_TRUE(action->CommitItemsToTempFile());  // a dialog's preview
    const auto after = Describe(*document);
    ASSERT_TRUE(action->CommitItems());  // its OK: the items are written again
    action->EndEdit(UNDO_EDIT_ITEMS);
    Manager().AddAction(std::move(action));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "tmp_cp"));
    ASSERT_TRUE(Manager().Undo());
    EXPECT_EQ(Describe(*document), before);
    ASSERT_TRUE(Manager().Redo());
    EXPECT_EQ(Describe(*document), after);
}

TEST_F(UndoProtocolTest, SelectionsOfEveryTouchedPageComeBackAndTheLastBecomesCurrent) {
    document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
    PAGE_DATA* first = document->pages[0].get();
    PAGE_DATA* second = document->pages[1].get();
    CQZ_MivoObject* a = Rect(0, 0, 1, 1);
    CQZ_MivoObject* b = Rect(2, 2, 3, 3);
    first->AddObject(a, ADD_OBJECT_NONE, nullptr);
    second->AddObject(b, ADD_OBJECT_NONE, nullptr);
    // Before the edit, a is selected on the first page and nothing on the second. The edit turns
    // this round, so each direction has one selection to set and one to clear.
    first->selection->Add(a, false, false);
    Edit("Colour both", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
        action.AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectAppearance>(a));
        action.AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectAppearance>(b));
        a->SetFillColor(Colour(1, 1, 1));
        b->SetFillColor(Colour(2, 2, 2));
        first->selection->Clear();
        second->selection->Add(b, false, false);
    });
    document->currentPage = second;
    // Both selections are now empty and the second page is current, so nothing expected after Undo
    // is already true of the first page.
    second->selection->Clear();
    // The item for b was recorded last, so its page is handled first and the first page after it.
    // The page handled last becomes the current one.
    ASSERT_TRUE(Manager().Undo());
    // The file lists the page of the last recorded item first.
    EXPECT_EQ(document->currentPage, first);
    EXPECT_EQ(first->selection->GetObjects(), std::vector<CQZ_MivoObject*>{a});
    EXPECT_TRUE(second->selection->GetObjects().empty());
    ASSERT_TRUE(Manager().Redo());
    EXPECT_TRUE(first->selection->GetObjects().empty());
    EXPECT_EQ(second->selection->GetObjects(), std::vector<CQZ_MivoObject*>{b});
}

}  // namespace
}  // namespace undo_test
