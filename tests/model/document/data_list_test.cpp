/*
 * Checks the list that owns the open documents: how adding, closing and finding move
 * currentDocument, how untitled names are numbered, and how an edited preset spreads through the
 * object trees. The fixture gives each test a newly created main list and fake services, and tests
 * put documents in through one helper that hands back a raw pointer for comparison. That pointer
 * must not be used once the document is closed or the lists are destroyed.
 */
#include "model/document/data_list.h"

#include <gtest/gtest.h>

#include <string>

#include "model/object/object.h"
#include "tests/model/object/attachment_fakes.h"
#include "tests/model/services/document_service_fakes.h"

namespace {

using attachment_fakes::FakePreset;
using service_fakes::FakeUndoManager;
using service_fakes::InstalledServices;

// A fresh main list for each test.
class DataListTest : public testing::Test {
protected:
    // Create returns null while a main list exists, so any list left over has to go first.
    void SetUp() override {
        DestroyDataLists();
        list = CQZ_MivoDataList::Create();
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override { DestroyDataLists(); }

    PROJECT_DOCUMENT* Add(const char16_t* name) {
        auto document = std::make_unique<PROJECT_DOCUMENT>();
        document->name.Assign(name);
        // Taken before the move, since afterwards the unique_ptr here is empty and the list is the
        // owner.
        PROJECT_DOCUMENT* added = document.get();
        list->AddDocument(std::move(document));
        return added;
    }

    // Built with the fixture, so it exists before SetUp creates the list and is destroyed only
    // after TearDown has removed it.
    InstalledServices services;
    CQZ_MivoDataList* list = nullptr;
};

TEST_F(DataListTest, OneMainListWithItsPrinter) {
    EXPECT_EQ(CQZ_MivoDataList::Create(), nullptr);
    EXPECT_EQ(FindMainDataList(), list);
    EXPECT_EQ(list->kind, 0);
    EXPECT_NE(list->GetPrinter(), nullptr);
    EXPECT_EQ(list->currentDocument, nullptr);
    EXPECT_TRUE(list->fontCache.allFonts.empty());
    EXPECT_EQ(list->fontCache.recentLimit, 20);
}

TEST_F(DataListTest, AddedDocumentMovesItsAutoSaveFileAndBecomesCurrent) {
    EXPECT_FALSE(list->AddDocument(nullptr));
    PROJECT_DOCUMENT* document = Add(u"Untitled");
    EXPECT_EQ(list->currentDocument, document);
    EXPECT_EQ(document->ownerList, list);
    // The cast is unchecked and relies on the document's undo manager being the fake one.
    auto* undo = static_cast<FakeUndoManager*>(document->undoManager.get());
    EXPECT_EQ(undo->limit, 500);
    EXPECT_EQ(document->autoSavePath.GetFolder(), u"/undo/folder");
    // Ten characters are exactly the length of the prefix; the rest of the file name is left open.
    EXPECT_EQ(document->autoSavePath.GetFileName().substr(0, 10), u"_mivoauto_");
}

TEST_F(DataListTest, ClosingMakesThePreviousDocumentCurrent) {
    PROJECT_DOCUMENT* a = Add(u"a");
    PROJECT_DOCUMENT* b = Add(u"b");
    PROJECT_DOCUMENT* c = Add(u"c");
    EXPECT_FALSE(list->CloseDocument(-5));
    // c is current, being the last one added, yet closing b makes a current: the choice follows
    // the position of the closed document, not the one that was current.
    EXPECT_TRUE(list->CloseDocument(b->number));
    EXPECT_EQ(list->currentDocument, a);
    list->currentDocument = a;
    EXPECT_TRUE(list->CloseDocument(a->number));  // the current first document
    // a was first and has no predecessor, so the document that moves into its place is chosen.
    // Closing the last one left gives null.
    EXPECT_EQ(list->currentDocument, c);
    EXPECT_TRUE(list->CloseDocument(c->number));
    EXPECT_EQ(list->currentDocument, nullptr);
    EXPECT_TRUE(list->documents.empty());
}

TEST_F(DataListTest, FindDocumentByPathKeepsLetterCase) {
    PROJECT_DOCUMENT* lower = Add(u"a");
    PROJECT_DOCUMENT* upper = Add(u"A");
    // This document has no path, and the row with an empty path shows that such a search does not
    // find it.
    Add(u"never saved");
    lower->SetFilePath(CQZ_FilePath(u"/designs/a.mesk"));
    upper->SetFilePath(CQZ_FilePath(u"/designs/A.mesk"));
    struct Case {
        const char16_t* path;
        PROJECT_DOCUMENT* expected;
    } cases[] = {
        {u"/designs/a.mesk", lower},
        {u"/designs/A.mesk", upper},
        {u"/designs/A.MESK", nullptr},
        {u"/designs/a.mesk/", lower},
        {u"", nullptr},
        {u"/designs", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
        // The search also makes the document it finds current. Clearing the pointer keeps the
        // match of the previous row, or the last document added, from passing for this row's
        // result.
        list->currentDocument = nullptr;
        EXPECT_EQ(list->FindDocumentByPath(CQZ_FilePath(c.path)), c.expected);
        EXPECT_EQ(list->currentDocument, c.expected);
    }
}

TEST_F(DataListTest, UntitledNumbersOfClosedDocumentsAreUsedAgain) {
    // The expected name has the lowest number from 1 up that is not in use. A number counts
    // wherever "Untitled-" stands in a name, with a space before it or letters after it: "Plan
    // Untitled-1" uses 1, "Untitled- 1" uses 1 and "Untitled-2x" uses 2. Lower-case "untitled-3"
    // uses none, so 3 stays free there. Zero, a second minus sign, a missing number and a number
    // too large for an integer block none of the low numbers.
    struct Case {
        std::vector<const char16_t*> names;
        const char16_t* expected;
    } cases[] = {
        {{}, u"Untitled-1"},
        {{u"Untitled-2", u"Plan Untitled-1"}, u"Untitled-3"},
        {{u"Untitled-1", u"Untitled-3"}, u"Untitled-2"},
        {{u"Untitled-1", u"Untitled-1", u"Untitled-2"}, u"Untitled-3"},
        {{u"Untitled", u"Untitled-", u"Untitled-0", u"Untitled--1"}, u"Untitled-1"},
        {{u"Untitled- 1", u"Untitled-2x", u"untitled-3"}, u"Untitled-3"},
        {{u"Untitled-99999999999999999999", u"Untitled-1"}, u"Untitled-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.names.size()));
        // Documents of the previous row would keep their numbers in use. The list pointer has to
        // be set again, as destroying the lists leaves it dangling.
        DestroyDataLists();
        list = CQZ_MivoDataList::Create();
        for (const char16_t* name : c.names) Add(name);
        CQZ_String next;
        list->NextUntitledName(next);
        EXPECT_EQ(next.ToWString(), c.expected);
    }
}

TEST_F(DataListTest, MoveDocumentFollowsThePageMoveRule) {
    PROJECT_DOCUMENT* a = Add(u"a");
    Add(u"b");
    Add(u"c");
    // Position 3 in a list of three means behind the last document; once a is taken out of the
    // front, it ends at index 2. Moving a document to its own position reports false.
    EXPECT_TRUE(list->MoveDocument(0, 3));
    EXPECT_EQ(list->documents[2].get(), a);
    EXPECT_FALSE(list->MoveDocument(1, 1));
}

TEST_F(DataListTest, EditedPresetReachesEveryObjectWithAnEqualPreset) {
    PROJECT_DOCUMENT* document = Add(u"a");
    document->pages.push_back(std::make_unique<PAGE_DATA>(document));
    CQZ_MivoObject* root = document->pages[0]->root.get();
    auto* group = new CQZ_MivoObject;
    auto* same = new CQZ_MivoObject;
    auto* other = new CQZ_MivoObject;
    root->AddChild(group);
    group->AddChild(same);
    root->AddChild(other);
    // The last argument is the speed, which equality ignores: the edited preset with speed 9 still
    // matches those with speed 1. The preset of the third object differs in the first argument, so
    // it keeps speed 1.
    group->EditRare().cutMaterialPreset = std::make_unique<FakePreset>(0, "Vinyl", 1);
    same->EditRare().cutMaterialPreset = std::make_unique<FakePreset>(0, "Vinyl", 1);
    other->EditRare().cutMaterialPreset = std::make_unique<FakePreset>(1, "Vinyl", 1);

    const FakePreset edited(0, "Vinyl", 9);
    list->ApplyPresetToAll(nullptr, &edited);  // no owner: nothing
    EXPECT_EQ(static_cast<FakePreset*>(same->Rare().cutMaterialPreset.get())->speed, 1);
    // The group is the parent of the object passed in and is updated too, so the change is not
    // limited to that object and what lies below it.
    list->ApplyPresetToAll(same, &edited);
    EXPECT_EQ(static_cast<FakePreset*>(group->Rare().cutMaterialPreset.get())->speed, 9);
    EXPECT_EQ(static_cast<FakePreset*>(same->Rare().cutMaterialPreset.get())->speed, 9);
    EXPECT_EQ(static_cast<FakePreset*>(other->Rare().cutMaterialPreset.get())->speed, 1);
}

}  // namespace
