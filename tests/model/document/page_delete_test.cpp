/*
 * Checks what leaves a page when objects are deleted: the object itself, containers it leaves
 * empty, the group path it belongs to, its entries in the selection and the fonts it alone used.
 * The tests build a small tree, delete through DeleteObject, DeleteSelection or
 * DeleteEmptyContainers, and compare what remains. With a RecordingUndoAction the deleted objects
 * live on in its records and can be put back; with a null action they are destroyed. That decides
 * which pointers a test may still follow afterwards.
 */
#include <gtest/gtest.h>

#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/object/object_counters.h"
#include "model/text/font_cache.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "page_test_support.h"

using service_fakes::RecordingUndoAction;
using namespace page_test;

namespace {

// Layers: `before`, then outer > inner > leaf, then `after`.
struct NestedGroups {
    // Members are initialised in the order they are declared, so leaf must stand above inner and
    // inner above outer: each Contain call takes the object made before it.
    CQZ_MivoObject* before = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* leaf = NewRect(2, 0, 3, 1);
    CQZ_MivoObjectGroup* inner = Contain<CQZ_MivoObjectGroup>({leaf});
    CQZ_MivoObjectGroup* outer = Contain<CQZ_MivoObjectGroup>({inner});
    CQZ_MivoObject* after = NewRect(4, 0, 5, 1);

    explicit NestedGroups(PAGE_DATA& page) {
        // The cast gives the braced list a single element type, which the loop needs to deduce it.
        for (CQZ_MivoObject* o : {before, static_cast<CQZ_MivoObject*>(outer), after}) {
            page.AddObject(o, ADD_OBJECT_NONE, nullptr);
        }
    }
};

}  // namespace

TEST_F(PageTest, DeletingTheOnlyObjectOfNestedGroupsDeletesThemAndRecordsInUndoOrder) {
    NestedGroups tree(*page);
    RecordingUndoAction action;
    ASSERT_TRUE(page->DeleteObject(tree.leaf, nullptr, &action));
    EXPECT_EQ(Root().children, (Objects{tree.before, tree.after}));

    // The object first, then each container it emptied, each captured where
    // it lay before it left.
    ASSERT_EQ(action.layers.size(), 3u);
    // Leaf and inner are each an only child, hence index 0. Outer lay above `before`, hence index
    // 1, and its parent id 0 is the root's.
    const struct {
        CQZ_MivoObject* object;
        uint32_t parentId;
        int index;
    } expected[] = {
        {tree.leaf, tree.inner->id, 0}, {tree.inner, tree.outer->id, 0}, {tree.outer, 0, 1}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(action.layers[i].type, 6);
        EXPECT_EQ(action.layers[i].object, expected[i].object);
        EXPECT_EQ(action.layers[i].parentId, expected[i].parentId);
        EXPECT_EQ(action.layers[i].index, expected[i].index);
    }
    // Alive inside the items: undo, last recorded first, rebuilds the tree.
    action.UndoDeletions(&Root());
    // Outer returns to index 1 between its old neighbours, then inner goes into outer and leaf
    // into inner, so each parent is back in the tree before its child.
    EXPECT_EQ(Root().children, (Objects{tree.before, tree.outer, tree.after}));
    EXPECT_EQ(tree.outer->children, (Objects{tree.inner}));
    EXPECT_EQ(tree.inner->children, (Objects{tree.leaf}));
}

TEST_F(PageTest, DeletingWithoutAnActionDestroysTheObjectAndTheEmptiedGroups) {
    // Taken before the tree is built, so that shapes already alive, whatever their number, cancel
    // out of the later comparison.
    const int aliveBefore = CopyableShape::alive;
    NestedGroups tree(*page);
    CopyableShape* sibling = NewRect(0, 0, 1, 1);
    // A second child keeps outer from running empty, so the climb from leaf has to stop there
    // after taking inner.
    tree.outer->AddChild(sibling);
    ASSERT_TRUE(page->DeleteObject(tree.leaf, nullptr, nullptr));
    // The inner group went with its only child; the outer one still holds
    // the sibling.
    EXPECT_EQ(Root().children, (Objects{tree.before, tree.outer, tree.after}));
    EXPECT_EQ(tree.outer->children, (Objects{sibling}));
    // Four shapes were made and leaf was destroyed, which leaves three. The groups are not
    // CopyableShapes and do not count.
    EXPECT_EQ(CopyableShape::alive, aliveBefore + 3);  // before, after, sibling

    // Null and the root are both refused, and the page keeps its root.
    EXPECT_FALSE(page->DeleteObject(nullptr, nullptr, nullptr));
    EXPECT_FALSE(page->DeleteObject(&Root(), nullptr, nullptr));
    EXPECT_NE(page->root, nullptr);
}

TEST_F(PageTest, DeletingAChildOfAGroupPathDeletesTheWholeGroupPath) {
    CQZ_MivoObject* carrier = NewRect(0, 0, 5, 5);
    auto* text = new CQZ_MivoObjectGroupText;
    auto* groupPath = Contain<CQZ_MivoObjectGroupPath>({carrier, text});
    CQZ_MivoObject* other = NewRect(0, 0, 1, 1);
    AddLayers(groupPath, other);
    RecordingUndoAction action;
    // The text is named, not the group path, yet one record holds the whole: carrier and text stay
    // inside the group path and get no records of their own.
    ASSERT_TRUE(page->DeleteObject(text, nullptr, &action));
    EXPECT_EQ(Root().children, (Objects{other}));
    ASSERT_EQ(action.layers.size(), 1u);
    EXPECT_EQ(action.layers[0].object, groupPath);
}

TEST_F(PageTest, DeletingTheSelectionDeletesEachObjectOnce) {
    // Both children of a group path selected, and a group with its child:
    // each deletion must not reach an object an earlier one took away.
    CQZ_MivoObject* carrier = NewRect(0, 0, 5, 5);
    auto* text = new CQZ_MivoObjectGroupText;
    auto* groupPath = Contain<CQZ_MivoObjectGroupPath>({carrier, text});
    CQZ_MivoObject* member = NewRect(0, 0, 1, 1);
    auto* group = Contain<CQZ_MivoObjectGroup>({member});
    CQZ_MivoObject* kept = NewRect(0, 0, 1, 1);
    AddLayers(groupPath, group, kept);
    // Deleting for text already takes carrier along with the group path, so the later entries must
    // not be followed blindly. Member stands before its group to test the other order, child
    // first.
    Selection().objects = {text, carrier, member, group};

    // The run with an action must come first: its undo restores the layers for the second run,
    // which destroys them for good.
    for (bool withAction : {true, false}) {
        SCOPED_TRACE(withAction);
        RecordingUndoAction action;
        // Reset in each run, so that the count checked below comes from this deletion alone.
        SetChangeCounter(0);
        ASSERT_TRUE(page->DeleteSelection(nullptr, withAction ? &action : nullptr));
        EXPECT_EQ(Root().children, (Objects{kept}));
        EXPECT_TRUE(Selection().objects.empty());
        EXPECT_GT(GetChangeCounter(), 0u);
        if (withAction) {
            // Member has no record of its own because its group is selected too. Deleted through
            // DeleteObject alone, it would give two records, itself and then the emptied group.
            ASSERT_EQ(action.layers.size(), 2u);
            EXPECT_EQ(action.layers[0].object, groupPath);
            EXPECT_EQ(action.layers[1].object, group);
            action.UndoDeletions(&Root());  // back for the run without an action
            // The deletion emptied the selection, so it is filled again for the next run.
            Selection().objects = {text, carrier, member, group};
        }
    }
}

TEST_F(PageTest, DeletingASelectedObjectTakesItOutOfTheSelection) {
    CQZ_MivoObject* inside = NewRect(0, 0, 1, 1);
    auto* group = Contain<CQZ_MivoObjectGroup>({inside});
    CQZ_MivoObject* kept = NewRect(0, 0, 1, 1);
    AddLayers(group, kept);
    // Inside is selected but only its group is deleted. With no action both are destroyed, so an
    // entry left in the selection would point at freed memory.
    Selection().objects = {inside, kept};
    ASSERT_TRUE(page->DeleteObject(group, nullptr, nullptr));
    EXPECT_EQ(Selection().objects, (Objects{kept}));
}

TEST_F(PageTest, DeletingEmptyContainersFollowsTheFlags) {
    struct Case {
        DELETE_EMPTY_FLAGS flags;
        int deleted;
        std::vector<int32_t> remainingTypes;
    } cases[] = {
        {DELETE_EMPTY_NONE,
         0,
         {OBJECT_TYPE_GROUP, OBJECT_TYPE_FOLDER, OBJECT_TYPE_TEXT, OBJECT_TYPE_SHAPE}},
        {DELETE_EMPTY_GROUPS, 1, {OBJECT_TYPE_FOLDER, OBJECT_TYPE_TEXT, OBJECT_TYPE_SHAPE}},
        {DELETE_EMPTY_FOLDERS, 1, {OBJECT_TYPE_GROUP, OBJECT_TYPE_TEXT, OBJECT_TYPE_SHAPE}},
        {DELETE_EMPTY_TEXTS, 1, {OBJECT_TYPE_GROUP, OBJECT_TYPE_FOLDER, OBJECT_TYPE_SHAPE}},
        {DELETE_EMPTY_ALL, 3, {OBJECT_TYPE_SHAPE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Every case needs its own page, since the case before has deleted from its tree.
        PAGE_DATA fresh(&document);
        for (CQZ_MivoObject* o : {static_cast<CQZ_MivoObject*>(new CQZ_MivoObjectGroup),
                                  static_cast<CQZ_MivoObject*>(new CQZ_MivoObjectGroupFolder),
                                  static_cast<CQZ_MivoObject*>(new CQZ_MivoObjectGroupText),
                                  static_cast<CQZ_MivoObject*>(NewRect(0, 0, 1, 1))}) {
            fresh.AddObject(o, ADD_OBJECT_NONE, nullptr);
        }
        RecordingUndoAction action;
        EXPECT_EQ(fresh.DeleteEmptyContainers(fresh.root.get(), c.flags, &action), c.deleted);
        EXPECT_EQ(action.layers.size(), static_cast<size_t>(c.deleted));
        std::vector<int32_t> types;
        // The objects are made inside the list above and no pointers to them are kept, so the
        // survivors are told apart by type.
        for (CQZ_MivoObject* o : fresh.root->children) types.push_back(o->type);
        EXPECT_EQ(types, c.remainingTypes);
    }
}

TEST_F(PageTest, DeletingEmptyContainersClimbsOutOfWhatTheyEmpty) {
    // A group whose only child is an empty folder: the folder goes, the
    // group it emptied follows; a group path goes whole with its empty text.
    auto* group = Contain<CQZ_MivoObjectGroup>({new CQZ_MivoObjectGroupFolder});
    auto* groupPath =
        Contain<CQZ_MivoObjectGroupPath>({new CQZ_MivoObjectGroupText, NewRect(0, 0, 1, 1)});
    CQZ_MivoObject* kept = NewRect(0, 0, 1, 1);
    AddLayers(group, groupPath, kept);
    // The folder, its group and the group path with its text all go, yet the result is 2: it does
    // not count every object taken away.
    EXPECT_EQ(page->DeleteEmptyContainers(&Root(), DELETE_EMPTY_ALL, nullptr), 2);
    EXPECT_EQ(Root().children, (Objects{kept}));
}

TEST_F(PageTest, DeletingATextLetsGoOfTheFontsOnlyItUsed) {
    // Makes a text with one glyph for each font name, so a font is in use exactly where a glyph
    // names it.
    const auto newText = [](std::initializer_list<const char16_t*> fonts) {
        auto* text = new CQZ_MivoObjectGroupText;
        for (const char16_t* font : fonts) {
            auto* glyph = new CQZ_MivoObjectGlyph;
            glyph->font.CreateByName(font);
            text->AddChild(glyph);
        }
        return text;
    };
    CQZ_MivoObject* deleted = newText({u"Serif", u"Sans"});
    CQZ_MivoObject* kept = newText({u"Sans"});
    AddLayers(deleted, kept);
    FONT_CACHE fonts;
    fonts.AddTextFontsInTree(&Root());
    // Three glyphs name two fonts: Sans, used by both texts, is held once.
    ASSERT_EQ(fonts.documentFonts.size(), 2u);

    // Serif was used by the deleted text alone and is dropped, while the kept text still holds
    // Sans, so two fonts become one.
    ASSERT_TRUE(page->DeleteObject(deleted, &fonts, nullptr));
    ASSERT_EQ(fonts.documentFonts.size(), 1u);
    EXPECT_EQ(fonts.documentFonts[0]->name.ToUtf8String(), "Sans");
}
