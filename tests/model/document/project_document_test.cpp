/*
 * Checks a project document's own state: mat size and orientation, the cut area, the list of
 * pages, resets and file names. Mat sizes are stored as whole thousandths of an inch, while the
 * cut area and the size calls without "Thousandths" use inches. Cutter and notes come from
 * services, which are installed before the document when a test relies on them. The document owns
 * its pages and numbers them from its own counters, so ids show which page is which after a move
 * or delete. The mat limit and the change counter are shared by the process, so tests restore or
 * zero them.
 */
#include "model/document/project_document.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>

#include "model/kinds/shape.h"
#include "model/object/object_counters.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/model/services/document_service_fakes.h"

namespace {

using service_fakes::FakeCutter;
using service_fakes::FakeNotes;
using service_fakes::InstalledServices;
using service_fakes::RecordingUndoAction;

// Puts the maximum mat size back after a test changed it.
struct MaxMatSizeGuard {
    // The limit applies to documents made later too. Without the restore, a test that raises it
    // would make sizes pass that the limit table expects to be refused.
    MaxMatSizeGuard() { GetMaxMatSize(width, height); }
    ~MaxMatSizeGuard() { SetMaxMatSize(width, height); }
    int32_t width, height;
};

// Appends a page without making it current. The document owns it, and the pointer stays good while
// the list grows, because the list holds pointers and not the pages themselves.
PAGE_DATA* AddPage(PROJECT_DOCUMENT& document) {
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    return document.pages.back().get();
}

// Ids are given once and do not change when pages move, so this list shows the order directly.
std::vector<int32_t> PageIds(const PROJECT_DOCUMENT& document) {
    std::vector<int32_t> ids;
    for (const auto& page : document.pages) ids.push_back(page->id);
    return ids;
}

TEST(ProjectDocument, NewDocumentIsAnUntitledVerticalMatWithoutPages) {
    InstalledServices services;
    PROJECT_DOCUMENT first;
    PROJECT_DOCUMENT second;
    // The number comes from a count that runs on across documents, so just the difference between
    // the two can be tested.
    EXPECT_EQ(second.number, first.number + 1);
    EXPECT_EQ(first.name.ToWString(), u"Untitled");
    EXPECT_TRUE(first.pages.empty());
    EXPECT_EQ(first.currentPage, nullptr);
    // 4000 thousandths is 4 inches, the same width that the cut area below gives as 4.0.
    EXPECT_EQ(first.matWidth, 4000);
    EXPECT_EQ(first.matHeight, 3000);
    EXPECT_EQ(first.materialWidth, 4000);
    EXPECT_EQ(first.orientation, MAT_VERTICAL);
    EXPECT_EQ(first.displayUnits, UNITS_INCHES);
    EXPECT_EQ(first.toolData.toolType, TOOL_TYPE_ARROW);
    EXPECT_EQ(first.viewZoom, 1.0);
    EXPECT_EQ(first.nextPageId, 1);
    EXPECT_NE(first.notes, nullptr);
    EXPECT_NE(first.undoManager, nullptr);
    EXPECT_EQ(first.processId, static_cast<uint32_t>(getpid()));
    // The process id in the name keeps two running programs from writing the same file: process
    // 1234 uses _mivoauto_1234.
    EXPECT_EQ(first.autoSavePath.GetFileName(),
              CQZ_String::FromUtf8("_mivoauto_" + std::to_string(getpid())).ToWString());
    // No cutter: the cut area is the mat; the text starts at its corner.
    EXPECT_EQ(first.cutAreaRight, 4.0);
    EXPECT_EQ(first.cutAreaBottom, 3.0);
    EXPECT_EQ(first.textInsertX, 0.0);
}

TEST(ProjectDocument, MatSizeLimitsHold) {
    MaxMatSizeGuard guard;
    // width and height are what the document must hold afterwards, so a refused size shows the
    // untouched default of 4000 by 3000. Inches are cut, not rounded, to thousandths: 12.3456 / 2
    // is 6.1728 and gives 6172, and 0.9995 gives 999, below the least size of 1000. Not a number
    // and 1e300 have no int32_t value, so they must be refused before any conversion.
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the document
        // reaches them as the argument.
        bool (*set)(PROJECT_DOCUMENT&);
        bool accepted;
        int32_t width, height;
    } cases[] = {
        {"999 thousandths wide",
         [](PROJECT_DOCUMENT& d) { return d.SetMatSizeThousandths(999, 5000); }, false, 4000, 3000},
        {"0.9995 inch truncates to 999",
         [](PROJECT_DOCUMENT& d) { return d.SetMatSize(0.9995, 5.0); }, false, 4000, 3000},
        {"one inch square", [](PROJECT_DOCUMENT& d) { return d.SetMatSize(1.0, 1.0); }, true, 1000,
         1000},
        {"the maximum", [](PROJECT_DOCUMENT& d) { return d.SetMatSizeThousandths(12000, 5100); },
         true, 12000, 5100},
        {"past the maximum width",
         [](PROJECT_DOCUMENT& d) { return d.SetMatSizeThousandths(12001, 5100); }, false, 4000,
         3000},
        {"past the maximum height",
         [](PROJECT_DOCUMENT& d) { return d.SetMatSizeThousandthsHW(5101, 12000); }, false, 4000,
         3000},
        {"height first", [](PROJECT_DOCUMENT& d) { return d.SetMatSizeHW(5.0, 12.0); }, true, 12000,
         5000},
        {"height first, thousandths",
         [](PROJECT_DOCUMENT& d) { return d.SetMatSizeThousandthsHW(5000, 12000); }, true, 12000,
         5000},
        {"12.3456 inches", [](PROJECT_DOCUMENT& d) { return d.SetMatSize(12.3456 / 2, 2.5); }, true,
         6172, 2500},
        {"not a number", [](PROJECT_DOCUMENT& d) { return d.SetMatSize(std::nan(""), 2.0); }, false,
         4000, 3000},
        {"far too large", [](PROJECT_DOCUMENT& d) { return d.SetMatSize(1e300, 2.0); }, false, 4000,
         3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PROJECT_DOCUMENT document;
        // A marker value: setting the mat changes the material's size but must leave its position
        // alone, whether the size is taken or refused.
        document.materialX = 7;
        EXPECT_EQ(c.set(document), c.accepted);
        EXPECT_EQ(document.matWidth, c.width);
        EXPECT_EQ(document.matHeight, c.height);
        // A successful change gives the material the mat size.
        EXPECT_EQ(document.materialWidth, c.width);
        EXPECT_EQ(document.materialHeight, c.height);
        EXPECT_EQ(document.materialX, 7);
    }

    SetMaxMatSize(24000, 24000);  // what the main window allows
    PROJECT_DOCUMENT document;
    EXPECT_TRUE(document.SetMatSize(24.0, 24.0));
    // One thousandth over the raised limit is refused, so the limit itself is the last size
    // allowed.
    EXPECT_FALSE(document.SetMatSize(24.001, 24.0));
}

TEST(ProjectDocument, CutAreaIsTheMatLessThePrimaryCuttersMargins) {
    InstalledServices services;
    FakeCutter cutter;
    // The order is left, right, top, bottom. Right and bottom are distances from the far edges, so
    // they are subtracted from the mat: 11.345 - 0.5 = 10.845 and 5.0 - 1.0 = 4.0.
    cutter.margins = CUTTER_MARGINS{0.25, 0.5, 0.125, 1.0};
    services.cutters.primary = &cutter;
    PROJECT_DOCUMENT document;
    // The cut area is kept in fields of the document, so the cutter is in place before the size is
    // set.
    ASSERT_TRUE(document.SetMatSizeThousandths(11345, 5000));
    EXPECT_EQ(document.cutAreaLeft, 0.25);
    EXPECT_NEAR(document.cutAreaRight, 11.345 - 0.5, 1e-12);
    EXPECT_EQ(document.cutAreaTop, 0.125);
    EXPECT_NEAR(document.cutAreaBottom, 4.0, 1e-12);
    double width = 0, height = 0;
    document.GetMaterialSize(width, height);  // vertical: exchanged
    EXPECT_EQ(width, 5.0);
    EXPECT_EQ(height, 11.345);
    // Assigning the field is enough here, since GetMaterialSize looks at the orientation when it
    // is called and exchanges width and height for a vertical mat.
    document.orientation = MAT_HORIZONTAL;
    document.GetMaterialSize(width, height);
    EXPECT_EQ(width, 11.345);
}

// The cut keeps the design inside this box: on a new project's portrait mat
// (3 inches across the screen, 4 down, kept as 4 wide and 3 high) its height
// is the mat's 4 inches, not the 3 of its width.
TEST(ProjectDocument, TheCutAreaOnThePageLiesAsTheMatShowsIt) {
    InstalledServices services;
    FakeCutter cutter;
    cutter.margins = CUTTER_MARGINS{0.25, 0.5, 0.125, 1.0};
    struct CASE {
        const char* name;
        std::int32_t orientation;
        bool margins;
        BOX_2D expected;  // inches, x across the screen, y down
    };
    const CASE cases[] = {
        {"portrait", MAT_VERTICAL, false, {0, 0, 3, 4}},
        {"landscape", MAT_HORIZONTAL, false, {0, 0, 4, 3}},
        // Left and right run along the mat's width, top and bottom along its
        // height: on a portrait mat down the screen and across it.
        {"portrait with margins", MAT_VERTICAL, true, {0.125, 0.25, 2.0, 3.5}},
        {"landscape with margins", MAT_HORIZONTAL, true, {0.25, 0.125, 3.5, 2.0}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the document is made, and cleared again for cases without margins, so no case
        // inherits the cutter of the one before.
        services.cutters.primary = c.margins ? &cutter : nullptr;
        PROJECT_DOCUMENT document;
        ASSERT_TRUE(document.SetMatSizeThousandths(4000, 3000));
        document.SetOrientation(c.orientation, false);
        // On the portrait mat the left margin 0.25 becomes the top edge, and the right margin
        // leaves 4 - 0.5 = 3.5 as the bottom edge. The top margin 0.125 becomes the left edge, and
        // the bottom margin leaves 3 - 1 = 2 as the right edge.
        const BOX_2D area = document.CutAreaOnPage();
        EXPECT_DOUBLE_EQ(area.x0, c.expected.x0);
        EXPECT_DOUBLE_EQ(area.y0, c.expected.y0);
        EXPECT_DOUBLE_EQ(area.x1, c.expected.x1);
        EXPECT_DOUBLE_EQ(area.y1, c.expected.y1);
        // A box of the mat's width and height turns with it.
        const BOX_2D mat = document.MatBoxOnPage(BOX_2D{0, 0, 4, 3});
        EXPECT_EQ(mat.x1, c.orientation == MAT_VERTICAL ? 3 : 4);
        EXPECT_EQ(mat.y1, c.orientation == MAT_VERTICAL ? 4 : 3);
    }
}

TEST(ProjectDocument, OriginCornerTable) {
    InstalledServices services;
    FakeCutter cutter;
    PROJECT_DOCUMENT document;
    ASSERT_TRUE(document.SetMatSizeThousandths(12000, 5000));
    // Starting from -1 shows that the call writes zeros when there is no cutter, instead of
    // leaving its arguments alone.
    double x = -1, y = -1;
    document.GetOriginOffset(x, y);  // no primary cutter
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    services.cutters.primary = &cutter;
    const double w = 12.0, h = 5.0;
    // On a horizontal mat corners 0 to 3 are bottom left, top left, bottom right and top right. A
    // vertical mat turns each point (x, y) into (h - y, x): corner 2 at (12, 5) becomes (0, 12),
    // and corner 3 at (12, 0) becomes (5, 12). Corner numbers outside 0 to 3, such as 4 and -1,
    // give the zero offset.
    struct Case {
        int32_t corner;
        int32_t orientation;
        double x, y;
    } cases[] = {
        {0, MAT_HORIZONTAL, 0, h}, {0, MAT_VERTICAL, 0, 0},   {1, MAT_HORIZONTAL, 0, 0},
        {1, MAT_VERTICAL, h, 0},   {2, MAT_HORIZONTAL, w, h}, {2, MAT_VERTICAL, 0, w},
        {3, MAT_HORIZONTAL, w, 0}, {3, MAT_VERTICAL, h, w},   {4, MAT_HORIZONTAL, 0, 0},
        {-1, MAT_VERTICAL, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corner * 10 + c.orientation);
        // The corner and the orientation are read at each call, so one document can serve the
        // whole table.
        cutter.corner = c.corner;
        document.orientation = c.orientation;
        document.GetOriginOffset(x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST(ProjectDocument, OrientationChangeTurnsTheLayersAcrossTheMat) {
    MaxMatSizeGuard guard;
    // The mat below is 10 inches high, past the usual limit of 5100 thousandths, so the limit is
    // raised first.
    SetMaxMatSize(12000, 12000);
    PROJECT_DOCUMENT document;
    ASSERT_TRUE(document.SetMatSize(12.0, 10.0));
    PAGE_DATA* page = AddPage(document);
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{96, 192, 96 * 4, 96 * 3});  // 1, 2; 3 by 1 inches
    page->root->AddChild(shape);

    // A new document is already vertical. Turning on an unchanged orientation would rotate the
    // layers while the mat stayed put.
    document.SetOrientation(MAT_VERTICAL, true);  // unchanged: nothing turns
    double left = 0, top = 0, width = 0, height = 0;
    shape->GetPosition(left, top);
    EXPECT_NEAR(left, 1.0, 1e-9);

    document.SetOrientation(MAT_HORIZONTAL, true);  // +90
    EXPECT_EQ(document.orientation, MAT_HORIZONTAL);
    shape->GetPosition(left, top);
    shape->GetSize(width, height);
    EXPECT_NEAR(width, 1.0, 1e-9);
    EXPECT_NEAR(height, 3.0, 1e-9);
    // The old top, 2, becomes the left edge. The old left and width place the new top: 10 - 1 - 3
    // = 6. Width and height change places, from 3 by 1 to 1 by 3.
    EXPECT_NEAR(left, 2.0, 1e-9);  // (top, mat height - left - width)
    EXPECT_NEAR(top, 10.0 - 1.0 - 3.0, 1e-9);

    // The way back has to undo the first turn exactly, or switching to and fro would make the
    // design drift over the mat.
    document.SetOrientation(MAT_VERTICAL, true);  // -90 brings it back
    shape->GetPosition(left, top);
    shape->GetSize(width, height);
    EXPECT_NEAR(left, 1.0, 1e-9);
    EXPECT_NEAR(top, 2.0, 1e-9);
    EXPECT_NEAR(width, 3.0, 1e-9);

    // With false the orientation changes but the layers keep their places, so the left edge stays
    // at 1 inch.
    document.SetOrientation(MAT_HORIZONTAL, false);  // the mat only
    shape->GetPosition(left, top);
    EXPECT_NEAR(left, 1.0, 1e-9);
}

TEST(ProjectDocument, PagesAreNamedNumberedAndColouredInTurn) {
    PROJECT_DOCUMENT document;
    PAGE_DATA* first = AddPage(document);
    PAGE_DATA* second = AddPage(document);
    EXPECT_EQ(first->name.ToWString(), u"Page 1");
    EXPECT_EQ(second->name.ToWString(), u"Page 2");
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(second->id, 2);
    // The counter holds the number for the next page, so two pages leave it at 3.
    EXPECT_EQ(document.nextPageNumber, 3);
    EXPECT_EQ(first->color.ToColorRef(), 0xFFFFFFu);
    EXPECT_EQ(first->color.model, COLOR_MODEL_RGB);
    EXPECT_EQ(document.pageColorIndex, 2);
    ASSERT_NE(first->root, nullptr);
    EXPECT_EQ(first->root->page, first);
    EXPECT_EQ(first->root->type, OBJECT_TYPE_ROOT);
    EXPECT_EQ(first->document, &document);
    EXPECT_TRUE(first->guides);
    // Two pages and five more make seven; with six colours the index ends at 7 - 6 = 1.
    for (int i = 0; i < 5; ++i) AddPage(document);
    EXPECT_EQ(document.pageColorIndex, 1);  // six colours, then round again

    // Zero stands both for no current page and for the first page, so a caller that must tell them
    // apart has to look at currentPage.
    EXPECT_EQ(document.GetCurrentPageIndex(), 0);  // none current
    document.currentPage = second;
    EXPECT_EQ(document.GetCurrentPageIndex(), 1);
    EXPECT_EQ(document.FindPageById(2), second);
    EXPECT_EQ(document.FindPageById(99), nullptr);
}

TEST(ProjectDocument, ReplacePageByIdTakesThePlaceAndTheCurrentMark) {
    PROJECT_DOCUMENT document;
    AddPage(document);
    PAGE_DATA* second = AddPage(document);
    document.currentPage = second;
    auto restored = std::make_unique<PAGE_DATA>(&document);
    PAGE_DATA* replacement = restored.get();
    // A failed call must leave the page with the caller. std::move is just a cast, and since the
    // pointer is taken by reference it is emptied on success alone; otherwise a restored page
    // would be lost with a wrong id.
    EXPECT_FALSE(document.ReplacePageById(std::move(restored), 42));
    ASSERT_NE(restored, nullptr);  // not taken
    // The place is found by the id passed in, 2, and not by the new page's own id, which was given
    // out when it was made.
    EXPECT_TRUE(document.ReplacePageById(std::move(restored), 2));
    EXPECT_EQ(document.pages[1].get(), replacement);
    // The current mark follows to the new page, as the old one has left the document and must not
    // stay current.
    EXPECT_EQ(document.currentPage, replacement);
    // Page 1 exists, so it is the null page that is refused here; the list must not come to hold
    // an empty entry.
    EXPECT_FALSE(document.ReplacePageById(nullptr, 1));
}

TEST(ProjectDocument, MovePageRules) {
    // `to` names a gap in the order before the move: 0 to 3 puts page 1 behind the last page, and
    // -1 to 2 puts it between 2 and 3. A negative index acts as 0. An index past the end, as in 0
    // to 4 or 3 to 0, leaves the order alone yet still answers true; false is kept for equal
    // indices.
    struct Case {
        int from, to;
        bool result;
        std::vector<int32_t> order;
    } cases[] = {
        {0, 3, true, {2, 3, 1}},  {2, 0, true, {3, 1, 2}},  {0, 4, true, {1, 2, 3}},
        {1, 1, false, {1, 2, 3}}, {-1, 2, true, {2, 1, 3}}, {3, 0, true, {1, 2, 3}},
        {1, 0, true, {2, 1, 3}},  {0, 0, false, {1, 2, 3}}, {2, -5, true, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        PROJECT_DOCUMENT document;
        for (int i = 0; i < 3; ++i) AddPage(document);
        EXPECT_EQ(document.MovePage(c.from, c.to), c.result);
        EXPECT_EQ(PageIds(document), c.order);
    }
}

TEST(ProjectDocument, DeletingPagesKeepsACurrentPageAndCountsTheChange) {
    PROJECT_DOCUMENT document;
    for (int i = 0; i < 3; ++i) AddPage(document);
    // The counter is shared by the process, so it is zeroed to count this test's deletions alone.
    SetChangeCounter(0);
    EXPECT_FALSE(document.DeletePageAt(3));
    EXPECT_FALSE(document.DeletePageAt(-1));
    // No page was current until now, and the deletion still leaves one marked, so later code has a
    // page to work with as long as one remains.
    EXPECT_TRUE(document.DeletePageAt(0));
    EXPECT_EQ(document.currentPage, document.pages[0].get());  // the first, when it was first
    EXPECT_TRUE(document.DeletePageAt(1));
    EXPECT_EQ(PageIds(document), std::vector<int32_t>{2});
    EXPECT_EQ(document.currentPage->id, 2);
    // Deleting by index may empty the document; the last page is not replaced.
    EXPECT_TRUE(document.DeletePageAt(0));
    EXPECT_TRUE(document.pages.empty());
    EXPECT_EQ(document.currentPage, nullptr);
    // Three deletions succeeded. The two refused indices did not count as changes.
    EXPECT_EQ(GetChangeCounter(), 3u);

    // Ids are not used again after a deletion, so these pages are 4, 5 and 6, and deleting 5 makes
    // 4 current.
    for (int i = 0; i < 3; ++i) AddPage(document);
    PAGE_DATA* middle = document.pages[1].get();
    EXPECT_TRUE(document.DeletePage(middle, nullptr));
    EXPECT_EQ(document.currentPage->id, 4);  // the page before it
    PROJECT_DOCUMENT other;
    PAGE_DATA* foreign = AddPage(other);
    // A page of another document is refused by looking it up in this document's own list, so both
    // documents keep their pages.
    EXPECT_FALSE(document.DeletePage(foreign, nullptr));
    EXPECT_FALSE(document.DeletePage(nullptr, nullptr));
    EXPECT_EQ(document.pages.size(), 2u);
}

TEST(ProjectDocument, DeletingTheOnlyPageAsAnEditLeavesAFreshOne) {
    PROJECT_DOCUMENT document;
    PAGE_DATA* only = AddPage(document);
    RecordingUndoAction action;
    SetChangeCounter(0);
    // With an action the deletion is a user's edit, and an edit may not leave the document without
    // a page, so a new one is added and made current.
    EXPECT_TRUE(document.DeletePage(only, &action));
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(document.currentPage, document.pages[0].get());
    EXPECT_EQ(document.currentPage->id, 2);
    EXPECT_EQ(document.currentPage->name.ToWString(), u"Page 2");
    // The order matters to whoever replays the items: the deletion comes first, then the page that
    // fills the gap.
    EXPECT_EQ(action.items, (std::vector<std::string>{"delete 1", "add 2"}));
    // Ownership moves from the document to the recorded item, so `only` still points at a living
    // page and can be passed again further down.
    EXPECT_EQ(action.kept[0].get(), only);  // the item keeps the page
    // The deletion and the added page count as one change each.
    EXPECT_EQ(GetChangeCounter(), 2u);

    // Without an action the document is left without pages.
    EXPECT_TRUE(document.DeletePage(document.currentPage, nullptr));
    EXPECT_TRUE(document.pages.empty());
    // The page is alive in the action but no longer in this document's list, so it cannot be
    // deleted twice.
    EXPECT_FALSE(document.DeletePage(only, &action));

    // With more pages the action keeps the page and nothing is added.
    AddPage(document);
    // Ids 1 and 2 are spent, so the two new pages are 3 and 4, and the recorded item reads "delete
    // 4".
    PAGE_DATA* second = AddPage(document);
    action.items.clear();
    EXPECT_TRUE(document.DeletePage(second, &action));
    EXPECT_EQ(action.items, std::vector<std::string>{"delete 4"});
    EXPECT_EQ(document.pages.size(), 1u);
}

TEST(ProjectDocument, ResetsAndFileNames) {
    InstalledServices services;
    testing_support::TempDir dir;
    PROJECT_DOCUMENT document;
    // The cast holds because the services above were installed before the document was made, so
    // its notes came from the fake.
    auto* notes = static_cast<FakeNotes*>(document.notes.get());
    AddPage(document);
    AddPage(document);
    document.currentPage = document.pages[0].get();
    document.SetMatSize(8.0, 2.0);
    document.toolData.toolType = TOOL_TYPE_ERASE;
    document.toolData.cutterModelCode = 12;

    // Makes room for a file's content: the pages and notes go and the ids start again at 1, while
    // settings outside the pages survive.
    document.ClearForLoad();
    EXPECT_TRUE(document.pages.empty());
    EXPECT_EQ(document.currentPage, nullptr);
    EXPECT_EQ(document.nextPageId, 1);
    EXPECT_EQ(notes->clears, 1);
    EXPECT_EQ(document.matWidth, 8000);  // the mat and the tool stay
    EXPECT_EQ(document.toolData.toolType, TOOL_TYPE_ERASE);

    // The file really exists on disk, so the check after Reset shows that it was deleted and not
    // just forgotten.
    document.autoSavePath = testing_support::PathOf(dir.write("auto", "snapshot"));
    AddPage(document);
    // Goes further than ClearForLoad: the mat returns to 4000 wide and the tool to the arrow. The
    // cutter model code is kept, though it sits in the same tool data as the tool type.
    document.Reset();
    EXPECT_FALSE(document.autoSavePath.Exists());
    EXPECT_TRUE(document.pages.empty());
    EXPECT_EQ(document.matWidth, 4000);
    EXPECT_EQ(document.toolData.toolType, TOOL_TYPE_ARROW);
    EXPECT_EQ(document.toolData.cutterModelCode, 12u);

    const CQZ_FilePath saved = testing_support::PathOf(dir / "Kitchen sign.v2.mesk");
    EXPECT_TRUE(document.SetFilePath(saved));
    // Just the last extension is cut off, so the dot inside the name survives. The file does not
    // have to exist for the path to be set.
    EXPECT_EQ(document.name.ToWString(), u"Kitchen sign.v2");
    EXPECT_EQ(document.filePath.GetPath(), saved.GetPath());
    document.ResetFileName();
    EXPECT_TRUE(document.filePath.IsEmpty());
    EXPECT_EQ(document.name.ToWString(), u"Untitled");

    document.SetAutoSaveFolder(testing_support::PathOf(dir.path()));
    EXPECT_EQ(document.autoSavePath.GetFolder(), testing_support::PathOf(dir.path()).GetPath());
}

TEST(ProjectDocument, DestroyingTheDocumentRemovesItsAutoSaveFile) {
    testing_support::TempDir dir;
    const auto file = dir.write("_mivoauto_1", "snapshot");
    {
        // The inner block ends the document's life before the check, since its destructor is what
        // removes the file.
        PROJECT_DOCUMENT document;
        AddPage(document);
        document.autoSavePath = testing_support::PathOf(file);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Records the value handed down to it.
class NoticedLeaf : public CQZ_MivoObject {
public:
    void NotifyChildren(void* value, bool forward) override {
        noticed = value;
        // Calling the base hands the value on to the children. An override that left it out would
        // end the walk at this object.
        CQZ_MivoObject::NotifyChildren(value, forward);
    }
    void* noticed = nullptr;
};

TEST(ProjectDocument, NotifyAllPagesReachesEveryObjectBelowTheRoots) {
    PROJECT_DOCUMENT document;
    auto* first = new NoticedLeaf;
    AddPage(document)->root->AddChild(first);
    // The walk has to step over a page with no root and still reach the page after it, which is
    // why this one stands in the middle.
    AddPage(document)->root.reset();  // a page being rebuilt has no root
    // A plain object serves as the group, so it is the base class that must carry the value down
    // to nested.
    auto* group = new CQZ_MivoObject;
    auto* nested = new NoticedLeaf;
    group->AddChild(nested);
    AddPage(document)->root->AddChild(group);
    // Just the address is passed and compared; the number behind it has no meaning.
    int cache = 0;
    document.NotifyAllPages(&cache);
    EXPECT_EQ(first->noticed, &cache);
    EXPECT_EQ(nested->noticed, &cache);
}

}  // namespace

// Records the text settings handed down to it.
class TextSettingLeaf : public CQZ_MivoObject {
public:
    // Counting the calls, and not just keeping the last values, makes a second visit to the same
    // object show up.
    void ApplyTextSetting(const FONT_REPLACEMENTS* replacements, void* fontSource) override {
        seenReplacements = replacements;
        seenSource = fontSource;
        ++calls;
    }
    const FONT_REPLACEMENTS* seenReplacements = nullptr;
    void* seenSource = nullptr;
    int calls = 0;
};

TEST(ProjectDocument, TextSettingsReachEveryObjectOfEveryPage) {
    PROJECT_DOCUMENT document;
    auto* first = new TextSettingLeaf;
    AddPage(document)->root->AddChild(first);
    AddPage(document)->root.reset();  // a page being rebuilt has no root
    auto* group = new CQZ_MivoObject;
    auto* nested = new TextSettingLeaf;
    group->AddChild(nested);
    AddPage(document)->root->AddChild(group);

    // Opaque to the document: it only hands them on.
    const auto* replacements = reinterpret_cast<const FONT_REPLACEMENTS*>(&document);
    int source = 0;
    document.ApplyTextSettingToAllPages(replacements, &source);
    for (TextSettingLeaf* leaf : {first, nested}) {
        // Exactly one call each: nested lies below a group and must be reached through it, but not
        // a second time by another route.
        EXPECT_EQ(leaf->calls, 1);
        EXPECT_EQ(leaf->seenReplacements, replacements);
        EXPECT_EQ(leaf->seenSource, &source);
    }
}
