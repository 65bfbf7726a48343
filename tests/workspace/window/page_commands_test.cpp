// The main window's page and document commands: the page dialog, deleting
// the current page as one undo step, duplicating, selecting and moving
// pages, the page items of the page menu, and switching and moving the open
// documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/autosave/auto_save.h"
#include "foundation/prefs/preferences.h"
#include "platform/winsys/menu.h"
#include "tests/workspace/window/page_view_fixture.h"

using namespace platform;
using namespace page_view_test;

namespace {

// The ASCII names separated by spaces.
std::string Joined(const std::vector<std::u16string>& names) {
    std::string all;
    // The separator is left out while the result is still empty, so A and B give "A B" with no
    // leading space, the form in which Names lists a document's pages.
    for (const std::u16string& name : names)
        all += (all.empty() ? "" : " ") + std::string(name.begin(), name.end());
    return all;
}

// Adds two probes to the page view fixture: whether an auto-save index exists for a document, and
// the page menu as plain strings that can be compared whole.
class PageCommandsTest : public PageViewTest {
protected:
    // Whether the document's auto-save index has been written.
    bool AutoSaved(PROJECT_DOCUMENT& document) {
        auto* manager = DocumentUndoManager(&document);
        // A document without an undo manager, or whose manager has no auto-save record, counts as
        // not saved instead of being dereferenced.
        return manager != nullptr && manager->autoSave && manager->autoSave->indexPath.Exists();
    }
    std::vector<std::string> PageMenuTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < GetMenuItemCount(window->pageMenu.menu); ++i) {
            // Zeroed for each item, so an entry without text, such as the separator, comes out as
            // an empty string and still holds its position in the list.
            char16_t buffer[128] = {};
            GetMenuStringW(window->pageMenu.menu, static_cast<UINT>(i), buffer, 128, MF_BYPOSITION);
            std::string text;
            for (const char16_t* c = buffer; *c != 0; ++c) text += static_cast<char>(*c);
            const UINT state =
                GetMenuState(window->pageMenu.menu, static_cast<UINT>(i), MF_BYPOSITION);
            // The check mark becomes part of the text: a checked page A reads "A *". One
            // comparison then covers names, order and the current page.
            if ((state & MF_CHECKED) != 0) text += " *";
            texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(PageCommandsTest, DeletePageAsksAndDeletesOnlyOnYesAsOneUndoStep) {
    // Indexes count from zero: deleting index 2 of A to E leaves "A B D E" with index 1, page B,
    // current. Deleting index 0 has no page before it, so the new index 0 becomes current.
    struct CASE {
        const char* name;
        std::vector<std::u16string> pages;
        int current;
        int answer;
        std::string after;  // the page names after the answer
        int currentAfter;
        int steps;  // undo steps recorded
    } cases[] = {
        {"No keeps the page", {u"A", u"B"}, 1, IDNO, "A B", 1, 0},
        // Yes on page 3 of 5 makes page 2 current.
        {"page 3 of 5", {u"A", u"B", u"C", u"D", u"E"}, 2, IDYES, "A B D E", 1, 1},
        {"Yes on the first page makes the new first current", {u"A", u"B"}, 0, IDYES, "B", 0, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_DOCUMENT* document = NewDocument(c.pages, 1);
        document->currentPage = document->pages[static_cast<std::size_t>(c.current)].get();
        // Steps are compared as a difference, so any that were there before the command do not
        // count.
        const int stepsBefore = UndoSteps();
        captions.clear();
        texts.clear();
        // Exactly one answer is queued. An empty queue afterwards, together with a single caption,
        // shows that the command asked once and no more.
        answers = {c.answer};
        window->DeletePage();
        EXPECT_TRUE(answers.empty());
        ASSERT_EQ(captions.size(), 1u);
        EXPECT_EQ(captions[0], u"Delete Page");
        EXPECT_EQ(texts[0], u"Are you sure you want to delete the page \"" +
                                c.pages[static_cast<std::size_t>(c.current)] + u"\"?");
        EXPECT_EQ(Names(*document), c.after);
        EXPECT_EQ(CurrentIndex(*document), c.currentAfter);
        EXPECT_EQ(UndoSteps() - stepsBefore, c.steps);
        // The document is new in each round, so an index found here was written by this deletion.
        // After No there must be none.
        EXPECT_EQ(AutoSaved(*document), c.steps == 1);
        if (c.steps == 1) {
            EXPECT_EQ(window->Take(), "sections, page bar, redraw 0, properties bar 0");
            // Undo is tried only where a step was recorded, and a single one must bring the full
            // page list back in its old order.
            ASSERT_TRUE(window->OnEditUndo());
            EXPECT_EQ(Names(*document), Joined(c.pages));
        } else {
            EXPECT_EQ(window->Take(), "");
        }
    }
}

TEST_F(PageCommandsTest, DeletingTheOnlyPageLeavesANewEmptyPageAndUndoBringsTheOldBack) {
    PROJECT_DOCUMENT* document = NewDocument({u"Only"}, 2);
    // Calls the answer handler directly, so the question is skipped and no answer has to be
    // queued.
    window->OnDeletePageAnswer(IDYES);
    ASSERT_EQ(document->pages.size(), 1u);
    EXPECT_NE(document->currentPage, nullptr);
    // The document must not be left without pages: the current page has to be the replacement in
    // the list, not a pointer to the deleted page.
    EXPECT_EQ(document->currentPage, document->pages[0].get());
    EXPECT_NE(Names(*document), "Only");
    EXPECT_TRUE(document->currentPage->root->children.empty());
    EXPECT_EQ(UndoSteps(), 1);
    ASSERT_TRUE(window->OnEditUndo());
    ASSERT_EQ(document->pages.size(), 1u);
    EXPECT_EQ(Names(*document), "Only");
    // The two objects the page was made with return as well, so the undo step holds the page's
    // content and not just its name.
    EXPECT_EQ(document->pages[0]->root->children.size(), 2u);
}

TEST_F(PageCommandsTest, PageCommandsWithoutADocumentDoNothing) {
    window->DeletePage();
    // Called on its own because the question that normally leads here is not asked without a
    // document; the handler has to cope with that itself.
    window->OnDeletePageAnswer(IDYES);
    window->DuplicatePage();
    window->SelectPage(0);
    window->ShowPageProperties();
    window->AddPage();
    window->EditGuidelines();
    EXPECT_FALSE(window->MovePage(0, 1));
    EXPECT_TRUE(captions.empty());
    EXPECT_TRUE(dialogs->runs.empty());
    EXPECT_EQ(window->Take(), "");
}

TEST_F(PageCommandsTest, DuplicateAppendsANamedCopyOfTheCurrentPageAndMakesItCurrent) {
    PROJECT_DOCUMENT* document = NewDocument({u"A", u"B", u"C"}, 2);
    document->currentPage = document->pages[1].get();
    // Kept before the command, since duplicating makes the copy the current page.
    PAGE_DATA* original = document->currentPage;
    window->DuplicatePage();
    // The copy goes to the end of the list, not next to its source: B at index 1 yields a new page
    // at index 3.
    EXPECT_EQ(Names(*document), "A B C B (Copy)");
    EXPECT_EQ(CurrentIndex(*document), 3);
    PAGE_DATA* copy = document->currentPage;
    ASSERT_EQ(copy->root->children.size(), original->root->children.size());
    // Differing pointers show that the objects were copied. Pages sharing objects would let an
    // edit of one change the other.
    for (std::size_t i = 0; i < copy->root->children.size(); ++i)
        EXPECT_NE(copy->root->children[i], original->root->children[i]);
    EXPECT_NE(copy->id, original->id);
    // No history and no page menu rebuild; the mat and the page bar redraw.
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(window->Take(), "redraw 0, page bar");
}

TEST_F(PageCommandsTest, SelectPageTakesIndexesOfPagesAndRefreshesEitherWay) {
    PROJECT_DOCUMENT* document = NewDocument({u"A", u"B", u"C"});
    // The rows build on each other. Index 3 is one past the end and -1 lies before the start; both
    // leave page 0 current, as the row before them set it, and still cause the full refresh.
    struct CASE {
        int index;
        int current;  // afterwards
    } cases[] = {{2, 2}, {0, 0}, {3, 0}, {-1, 0}, {1, 1}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.index);
        window->SelectPage(c.index);
        EXPECT_EQ(CurrentIndex(*document), c.current);
        EXPECT_EQ(window->Take(), "sections, redraw 1, page bar, properties bar 0");
        // The page menu lists the pages, the current one checked.
        std::vector<std::string> expected = {"Add Page", "Delete Page", "", "Page Properties..."};
        for (int i = 0; i < 3; ++i)
            expected.push_back(std::string(1, static_cast<char>('A' + i)) +
                               (i == c.current ? " *" : ""));
        EXPECT_EQ(PageMenuTexts(), expected);
    }
}

// The side bar's align list follows the Object menu's align target at once.
TEST_F(PageCommandsTest, TheAlignTargetCommandsRefreshTheSideBar) {
    // The align target is a global preference, so its value is put back at the end of the test.
    const bool saved = CQZ_Preferences::Global().align_obj_page;
    // Discards the calls recorded so far, so that the next Take shows those of the align command
    // alone.
    window->Take();
    window->OnAlignToSelection();
    EXPECT_FALSE(CQZ_Preferences::Global().align_obj_page);
    EXPECT_EQ(window->Take(), "properties bar 0");
    window->OnAlignToPage();
    EXPECT_TRUE(CQZ_Preferences::Global().align_obj_page);
    EXPECT_EQ(window->Take(), "properties bar 0");
    CQZ_Preferences::Global().align_obj_page = saved;
}

TEST_F(PageCommandsTest, PageMenuItemsFollowThePagesAndTheirCommandsSelectThem) {
    PROJECT_DOCUMENT* document = NewDocument({u"A", u"B"});
    window->RebuildPageMenu();
    // The second rebuild must replace the page items of the first. If it appended them, A and B
    // would be listed twice.
    window->RebuildPageMenu();
    EXPECT_EQ(PageMenuTexts(), (std::vector<std::string>{"Add Page", "Delete Page", "",
                                                         "Page Properties...", "A *", "B"}));
    // Counts the page items alone, without the four fixed entries before them.
    EXPECT_EQ(window->pageMenuItemCount, 2);
    EXPECT_EQ(GetMenuItemID(window->pageMenu.menu, 5), 6501u);
    // Position 5 is the four fixed entries plus page index 1, so sending that item's command must
    // select page B. The check mark has to move with it, with no explicit rebuild here.
    SendMessageW(window->GetHwnd(), WM_COMMAND, 6501, 0);
    EXPECT_EQ(document->currentPage, document->pages[1].get());
    EXPECT_EQ(PageMenuTexts().back(), "B *");
    // Without a document only the fixed items stay.
    window->documents->CloseDocument(document->number);
    window->RebuildPageMenu();
    EXPECT_EQ(PageMenuTexts(),
              (std::vector<std::string>{"Add Page", "Delete Page", "", "Page Properties..."}));
    EXPECT_EQ(window->pageMenuItemCount, 0);
}

TEST_F(PageCommandsTest, MovePageAndMoveDocumentReorderTheirLists) {
    // The target index refers to the list before the move. Moving 0 to 2 takes A out and puts it
    // before C, giving "B A C"; 0 to 3 puts it at the end, giving "B C A". The result reports that
    // the indexes differ, not that the order changed: -4 to 1 returns true although A lands where
    // it was.
    struct CASE {
        int from, to;
        bool reported;
        std::string after;
    } cases[] = {
        {0, 2, true, "B A C"},   // forward: placed before the element at "to"
        {2, 0, true, "C A B"},   // backward: placed at "to"
        {1, 1, false, "A B C"},  // equal indexes
        {-4, 1, true, "A B C"},  // clamped: 0 to 1 puts it back in place
        {5, 1, true, "A B C"},   // "from" beyond the list
        {2, 5, true, "A B C"},   // forward beyond the end
        {0, 3, true, "B C A"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        PROJECT_DOCUMENT* document = NewDocument({u"A", u"B", u"C"}, 1);
        EXPECT_EQ(window->MovePage(c.from, c.to), c.reported);
        EXPECT_EQ(Names(*document), c.after);
        // The auto-save follows the reported result, so it is also written for moves that leave
        // the order as it was.
        EXPECT_EQ(AutoSaved(*document), c.reported);
        // Closed before the second half, so that the document list holds just the three made next
        // and its indexes match the page indexes above.
        window->documents->CloseDocument(document->number);

        // The same move on the open documents, named A, B and C.
        for (const char16_t* name : {u"A", u"B", u"C"}) NewDocument({u"x"})->name.Assign(name);
        EXPECT_EQ(window->MoveDocument(c.from, c.to), c.reported);
        std::string order;
        for (const auto& open : window->documents->documents)
            order += (order.empty() ? "" : " ") +
                     std::string(1, static_cast<char>(open->name.c_str()[0]));
        EXPECT_EQ(order, c.after);
        // Neither move makes the window refresh anything that the fixture records.
        EXPECT_EQ(window->Take(), "");
        while (window->GetCurrentDocument() != nullptr)
            window->documents->CloseDocument(window->GetCurrentDocument()->number);
    }
}

TEST_F(PageCommandsTest, ActivatingADocumentStoresTheViewCentreAndActivatesOnlyAnotherOne) {
    PROJECT_DOCUMENT* first = NewDocument({u"A"});
    PROJECT_DOCUMENT* second = NewDocument({u"B"});
    double x = 0.0, y = 0.0;
    // Read once before the loop and expected in every row, as the view itself is not moved by any
    // of them.
    window->matView.GetMatCenterDocPoint(x, y);
    // The second document, at index 1, is current at first. The row that switches comes last
    // because the other two expect it to be still current.
    struct CASE {
        const char* name;
        int index;
        PROJECT_DOCUMENT* leaving;
        PROJECT_DOCUMENT* current;  // afterwards
        const char* calls;
    } cases[] = {
        {"the current one", 1, second, second, ""},
        {"beyond the list", 2, second, second, ""},
        {"another one", 0, second, first, "activated 2"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // A value the view centre does not have, so the checks below pass only if the call stored
        // the centre. That is expected even when the index is the current one or lies beyond the
        // list.
        c.leaving->viewCentreX = c.leaving->viewCentreY = -1000.0;
        window->ActivateDocumentAt(c.index);
        EXPECT_EQ(window->GetCurrentDocument(), c.current);
        EXPECT_EQ(window->Take(), c.calls);
        EXPECT_DOUBLE_EQ(c.leaving->viewCentreX, x);
        EXPECT_DOUBLE_EQ(c.leaving->viewCentreY, y);
    }
}

TEST_F(PageCommandsTest, AddPageAndPagePropertiesRunThePageDialog) {
    PROJECT_DOCUMENT* document = NewDocument({u"A", u"B"});
    // Makes the second page current, so the properties dialog is seen to get the current page and
    // not simply the first.
    document->currentPage = document->pages[1].get();
    // The stand-in for a new page adds one, as the real dialog does.
    dialogs->onPageRun = [&] {
        // A run without a page stands for adding one; a run with a page edits it and must leave
        // the page count alone. Two pages therefore become three over both commands.
        if (dialogs->runs.back().page == nullptr)
            document->pages.push_back(std::make_unique<PAGE_DATA>(document));
    };
    window->AddPage();
    window->ShowPageProperties();
    ASSERT_EQ(dialogs->runs.size(), 2u);
    for (const DIALOG_RUN& run : dialogs->runs) {
        EXPECT_EQ(run.kind, "page");
        EXPECT_EQ(run.templateId, 263u);
        EXPECT_EQ(run.number, 2106u);
        EXPECT_EQ(run.owner, window->GetHwnd());
    }
    EXPECT_EQ(dialogs->runs[0].page, nullptr);
    EXPECT_EQ(dialogs->runs[1].page, document->pages[1].get());
    EXPECT_EQ(document->pages.size(), 3u);
    // Each dialog is deleted after its run.
    EXPECT_EQ(dialogs->alive, 0);
}

TEST_F(PageCommandsTest, AConfirmedPageDialogSnapshotsEveryPage) {
    for (bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "a new page" : "the page's properties");
        PROJECT_DOCUMENT* document = NewDocument({u"A", u"B"}, 1);
        // A snapshot of the pages as they were: the dialog keeps their number.
        AutoSaveDocument(document, AUTO_SAVE_ALL_PAGES);
        // Changes the document while the dialog runs, after the first snapshot was written. Adding
        // gives a third page; the properties run puts one more rectangle on the second page, with
        // no undo action.
        dialogs->onPageRun = [&] {
            if (dialogs->runs.back().page == nullptr)
                document->pages.push_back(std::make_unique<PAGE_DATA>(document));
            else
                document->pages[1]->AddObject(undo_test::Rect(3, 3, 4, 4), ADD_OBJECT_NONE,
                                              nullptr);
        };
        if (adding) {
            window->AddPage();
        } else {
            window->ShowPageProperties();
        }
        CQZ_UndoManager_Mivo* manager = DocumentUndoManager(document);
        ASSERT_NE(manager, nullptr);
        // The snapshot is read into a separate document, so what was written can be compared with
        // the live one.
        PROJECT_DOCUMENT read;
        AUTO_SAVE record;
        ASSERT_TRUE(record.LoadSnapshot(&read, manager->autoSave->indexPath));
        // Tells a fresh snapshot from the earlier one when a page was added: the earlier one has
        // two pages, the document three. For the properties run the page count is equal, and the
        // object counts below show the difference.
        ASSERT_EQ(read.pages.size(), document->pages.size());
        for (std::size_t i = 0; i < read.pages.size(); ++i)
            EXPECT_EQ(read.pages[i]->root->children.size(),
                      document->pages[i]->root->children.size())
                << i;
        window->documents->CloseDocument(document->number);
        // Starts the second round with no earlier runs. The handler is replaced there too, since
        // it captures this round's document.
        dialogs->runs.clear();
    }
}

TEST_F(PageCommandsTest, EditGuidelinesRunsTheGuidelinesDialogForTheCurrentPage) {
    PROJECT_DOCUMENT* document = NewDocument({u"A", u"B"});
    // The second page goes first and the first page after it, so the dialog must take the page
    // that is current at each call rather than one remembered from before.
    document->currentPage = document->pages[1].get();
    window->EditGuidelines();
    document->currentPage = document->pages[0].get();
    window->EditGuidelines();
    ASSERT_EQ(dialogs->runs.size(), 2u);
    EXPECT_EQ(dialogs->runs[0].page, document->pages[1].get());
    EXPECT_EQ(dialogs->runs[1].page, document->pages[0].get());
    for (const DIALOG_RUN& run : dialogs->runs) {
        EXPECT_EQ(run.kind, "guidelines");
        EXPECT_EQ(run.templateId, 950u);
        EXPECT_EQ(run.number, 2232u);
        EXPECT_EQ(run.owner, window->GetHwnd());
    }
    // No dialog object may outlive its run, here as with the page dialog.
    EXPECT_EQ(dialogs->alive, 0);
}

TEST_F(PageCommandsTest, WithoutInstalledDialogsThePageDialogCommandsOpenNothing) {
    // Leaves the window without the object that supplies its dialogs; the three commands must then
    // return without opening anything.
    window->pageViewDialogs.reset();
    PROJECT_DOCUMENT* document = NewDocument({u"A"});
    window->AddPage();
    window->ShowPageProperties();
    window->EditGuidelines();
    // The page count stays at one because AddPage creates no page by itself; that is left to the
    // dialog.
    EXPECT_EQ(document->pages.size(), 1u);
}

}  // namespace
