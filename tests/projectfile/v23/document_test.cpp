// Whole documents of versions 2 and 3: a design of every object kind that
// opens, saves and opens again unchanged, the error codes of Read and Write,
// where read pages go under each read mode, the document settings, layers
// and tiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/document/tool_data.h"
#include "model/services/model_services.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/notes/project_notes.h"
#include "projectfile/preview/project_preview.h"
#include "projectfile/v23/mesk_v23.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "support/xml_lint.h"
#include "tests/model/kinds/image_test_support.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/model/services/selection_fake.h"
#include "tests/projectfile/v23/v23_document_fixture.h"
#include "tests/projectfile/v456/attribute_test_support.h"

namespace {

using testing_support::PathOf;
using testing_support::TempDir;
using v23_document::AddDesignPage;
using v23_document::ExpectSameDocument;
using v23_document::MemoryTilingService;
using v23_document::NewShape;
using v23_document::SelectedIds;

// Runs whole project files through the version 2 and 3 classes, using a temporary folder. Some
// tests save a built document and open it again, either through SaveProjectFile and the general
// reader or on a version object directly; others write XML by hand with V3File and Write and check
// the document it gives. A document's pages, current page and selection are looked at directly,
// while tilings are kept by the fixture's service under the page's address. A version object also
// keeps state from a read, which a later write on the same object follows.
class MeskV23Document : public image_test::AssetFolderTest {
protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        InstallMeskV23Factory();
    }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // Returns the path of the new file, so a test can write a text and read it in one
        // expression.
        return temp.write(name, text);
    }

    // Declared before the services because their initialiser takes its address, and destroyed
    // after them for the same reason.
    service_fakes::FakeSelectionFactory selections;
    ScopedModelServices services{&MODEL_SERVICES::selectionSetFactory, &selections};
    MemoryTilingService tiling;
};

// The pages text continues the open "<pages" tag, so it has to begin with ">" or with attributes
// and then ">". The attributes argument follows a tag name directly and needs its own leading
// space.
std::string V3File(const std::string& pages, const std::string& attributes = "") {
    return "<xml><vandrel><mivo3_data" + attributes + "><pages" + pages +
           "</pages></mivo3_data></vandrel></xml>";
}

std::vector<std::u16string> PageNames(const PROJECT_DOCUMENT& document) {
    std::vector<std::u16string> names;
    for (const auto& page : document.pages) names.push_back(page->name.ToWString());
    return names;
}

// Saves, opens, saves and opens again. Comparing the two opened documents shows that a second trip
// changes nothing; comparing the first with the design shows that the first trip lost nothing,
// which the other comparison alone would miss.
TEST_F(MeskV23Document, DesignOfEveryKindOpensSavesAndOpensAgainUnchanged) {
    PROJECT_DOCUMENT original;
    original.matWidth = 24000;
    original.matHeight = 12000;
    original.displayUnits = 1;
    original.toolData.toolType = 9;
    PAGE_DATA* first = AddDesignPage(original, 100, nullptr);
    CQZ_Image picture = image_test::Picture(12, 8, 72);
    AddDesignPage(original, 200, &picture);
    MESK_TILING tiles;
    tiles.columnType = 1;
    tiles.columnCount = 3;
    tiles.rowOverlapOn = true;
    tiles.rowOverlap = 0.125;
    // Each tile has a different left edge and the active flag alternates, so tiles that were
    // reordered or mixed up would show.
    for (int k = 0; k < 5; ++k) tiles.tiles.push_back(MESK_TILE{k, 0, k + 10, 20, k % 2 == 0});
    tiling.tilings[first] = tiles;
    // The second child is selected before the first, so the saved order, 102 then 101, differs
    // from the order of the objects.
    first->selection->Add(first->root->children[1], false, false);
    first->selection->Add(first->root->children[0], false, false);
    first->selection->Add(first->root->children.back(), false, true);  // hidden
    // The first page is made current although another was added after it, so index 0 after reading
    // comes from this choice and not from the order of adding.
    original.currentPage = first;

    const std::filesystem::path a = temp / "a.mesk3";
    const std::filesystem::path b = temp / "b.mesk3";
    // No preview is asked for, because no mat renderer is installed here and a missing preview
    // would be reported as an error code.
    ASSERT_EQ(SaveProjectFile(PathOf(a), &original, MESK_WRITE_NO_PREVIEW), 0);
    EXPECT_TRUE(testing_support::XmlLintAccepts(a));
    PROJECT_DOCUMENT opened;
    CQZ_MivoMeskReader reader;
    ASSERT_TRUE(reader.Read(PathOf(a), &opened, MESK_READ_NONE));
    ASSERT_EQ(SaveProjectFile(PathOf(b), &opened, MESK_WRITE_NO_PREVIEW), 0);
    EXPECT_TRUE(testing_support::XmlLintAccepts(b));
    PROJECT_DOCUMENT again;
    // The reader that opened the first file is used again, so nothing left from that read may leak
    // into this document.
    ASSERT_TRUE(reader.Read(PathOf(b), &again, MESK_READ_NONE));

    ExpectSameDocument(opened, again);
    // Against the design itself: every object, and the saved selection
    // without the hidden object.
    ASSERT_EQ(opened.pages.size(), 2u);
    for (std::size_t p = 0; p < 2; ++p) {
        v23_document::ExpectSameObject(*original.pages[p]->root, *opened.pages[p]->root,
                                       "design page " + std::to_string(p));
    }
    EXPECT_EQ(opened.GetCurrentPageIndex(), 0);
    // The hidden object, selected last, is missing, and the other two keep the order in which they
    // were selected.
    EXPECT_EQ(SelectedIds(*opened.pages[0]), (std::vector<std::uint32_t>{102, 101}));
    EXPECT_EQ(opened.pages[0]->name.ToWString(), original.pages[0]->name.ToWString());
    // The next page id is one above 200, the number given to the second design page.
    EXPECT_EQ(opened.nextPageId, 201);
    // The tiling is looked up under the opened page, not the original one, so these values came
    // through the file.
    const MESK_TILING& read = tiling.tilings[opened.pages[0].get()];
    EXPECT_EQ(read.columnType, 1);
    EXPECT_EQ(read.columnCount, 3);
    EXPECT_TRUE(read.rowOverlapOn);
    EXPECT_EQ(read.rowOverlap, 0.125);
    ASSERT_EQ(read.tiles.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(read.tiles[k].left, k);
        EXPECT_EQ(read.tiles[k].active, k % 2 == 0);
    }
    // A page never tiled comes back with the reset settings and no tiles.
    const MESK_TILING& untouched = tiling.tilings[opened.pages[1].get()];
    EXPECT_EQ(untouched.columnCount, 1);
    EXPECT_TRUE(untouched.tiles.empty());
}

// Result and code are separate answers. A file without a project root fails with no error code,
// and a page with unreadable ids still counts as read.
TEST_F(MeskV23Document, ErrorCodes) {
    struct Case {
        const char* name;
        std::string text;
        bool result;
        std::int32_t code;
    } cases[] = {
        {"not XML", "just text", false, MESK_ERROR_PARSE},
        {"empty", "", false, MESK_ERROR_PARSE},
        {"truncated", "<xml><vandrel><mivo3_data><pages><page id=\"1\"", false, MESK_ERROR_PARSE},
        {"no project root", "<xml><other/></xml>", false, MESK_ERROR_NONE},
        {"damaged page", V3File("><page id=\"x\"><objects><shape id=\"q\"/></objects></page>"),
         true, MESK_ERROR_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row, so the code checked cannot be left over from the row before.
        CQZ_MivoMeskV3 mesk;
        PROJECT_DOCUMENT document;
        EXPECT_EQ(mesk.Read(PathOf(Write("e.mesk3", c.text)), &document, MESK_READ_NONE), c.result);
        EXPECT_EQ(mesk.errorCode, c.code);
    }
    CQZ_MivoMeskV3 mesk;
    PROJECT_DOCUMENT document;
    AddDesignPage(document, 1, nullptr);
    // The folder does not exist, so the output file cannot be opened and the write stops there.
    EXPECT_FALSE(
        mesk.Write(PathOf(temp / "missing" / "p.mesk3"), &document, MESK_WRITE_NO_PREVIEW));
    EXPECT_EQ(mesk.errorCode, MESK_ERROR_OPEN_OUTPUT);

    // Without a mat renderer no preview can be made: the project is still
    // written whole, and the code tells of the missing preview.
    SetMatPreviewRenderer(nullptr);  // no test of this program installs one
    // True together with an error code: the caller must not take a nonzero code for a project that
    // was not saved.
    EXPECT_TRUE(mesk.Write(PathOf(temp / "p.mesk3"), &document, MESK_WRITE_NONE));
    EXPECT_EQ(mesk.errorCode, MESK_ERROR_PREVIEW);
    PROJECT_DOCUMENT read;
    CQZ_MivoMeskV3 reader;
    ASSERT_TRUE(reader.Read(PathOf(temp / "p.mesk3"), &read, MESK_READ_NONE));
    ASSERT_EQ(read.pages.size(), 1u);
    // Reads the file back and counts the objects, which shows that the missing preview did not cut
    // the project short.
    EXPECT_EQ(read.pages[0]->root->children.size(), document.pages[0]->root->children.size());
}

// The file holds pages 7 and 9 and the document one page with id 9. That shared id is what replace
// mode matches, and what an import has to avoid repeating.
TEST_F(MeskV23Document, PagesArePlacedByTheReadMode) {
    const std::string file = V3File(
        "><page id=\"7\" name=\"A\"><objects><shape id=\"70\"/></objects></page>"
        "<page id=\"9\" name=\"B\"><objects/></page>");
    struct Case {
        const char* name;
        int version;
        MESK_READ_FLAGS flags;
        // Decides whether a version 3 import takes the page's place or adds beside it. The version
        // 2 import ignores it.
        bool emptyOnly;  // the document's single page holds nothing
        std::vector<std::u16string> names;
        int current;
    } cases[] = {
        {"open", 3, MESK_READ_NONE, true, {u"A", u"B"}, 0},
        // Appending reads into a reset document, like an open.
        {"append", 3, MESK_READ_APPEND, false, {u"A", u"B"}, 0},
        {"import over an empty page", 3, MESK_READ_IMPORT, true, {u"A (f)", u"B (f)"}, 1},
        {"import beside a page with objects",
         3,
         MESK_READ_IMPORT,
         false,
         {u"Old", u"A (f)", u"B (f)"},
         2},
        // Only the first page read takes the single page's place: the second
        // does not replace the first.
        {"version 2 import replaces any single page",
         2,
         MESK_READ_IMPORT,
         false,
         {u"A (f)", u"B (f)"},
         1},
        {"replace by id", 3, MESK_READ_REPLACE_PAGES, false, {u"B"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_DOCUMENT document;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        document.pages[0]->id = 9;
        document.pages[0]->name.Assign(u"Old");
        // One object is enough to make the page count as used.
        if (!c.emptyOnly) document.pages[0]->root->AddChild(NewShape(1, 0, 0));
        document.currentPage = document.pages[0].get();
        std::string text = file;
        if (c.version == 2) {
            // The version 2 row needs its own file, as its pages stand under another data element.
            // They hold no objects, which does not matter to where they are placed.
            text =
                "<xml><vandrel><mivo_data><pages>"
                "<page id=\"7\" name=\"A\"/><page id=\"9\" name=\"B\"/>"
                "</pages></mivo_data></vandrel></xml>";
        }
        std::unique_ptr<CQZ_MivoMesk> mesk;
        if (c.version == 2) {
            mesk = std::make_unique<CQZ_MivoMeskV2>();
        } else {
            mesk = std::make_unique<CQZ_MivoMeskV3>();
        }
        ASSERT_TRUE(mesk->Read(PathOf(Write("f.mesk3", text)), &document, c.flags));
        EXPECT_EQ(PageNames(document), c.names);
        // After an import the last page read is current, so with Old, A and B the index is 2. An
        // open leaves the first page current.
        EXPECT_EQ(document.GetCurrentPageIndex(), c.current);
        // An imported page never repeats the id of a page the document holds.
        std::set<std::int32_t> ids;
        for (const auto& page : document.pages) {
            // insert reports false when the id is already in the set, so a repeated id fails at
            // the page that repeats it.
            EXPECT_TRUE(ids.insert(page->id).second) << "page id " << page->id << " twice";
        }
    }

    // Replace mode with an id the document does not hold leaves it alone.
    PROJECT_DOCUMENT document;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    // The file offers ids 7 and 9, so nothing matches 3 and neither page may be added or put in
    // place of this one.
    document.pages[0]->id = 3;
    document.currentPage = document.pages[0].get();
    CQZ_MivoMeskV3 mesk;
    ASSERT_TRUE(mesk.Read(PathOf(Write("r.mesk3", file)), &document, MESK_READ_REPLACE_PAGES));
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(document.pages[0]->id, 3);
}

// The selection stands before the objects in the file, so its ids have to wait until the objects
// are read. Of 5, 99, 6, 7, 5, 8 the unknown, the hidden, the locked and the repeated one drop
// out, leaving 5 and 8.
TEST_F(MeskV23Document, SavedSelectionSkipsHiddenLockedAndUnknownObjects) {
    const std::string file = V3File(
        "><page id=\"1\"><selection><select id=\"5\"/><select id=\"99\"/><select id=\"6\"/>"
        "<select id=\"7\"/><select id=\"5\"/><select id=\"8\"/></selection><objects>"
        "<shape id=\"5\"/><shape id=\"6\" visible=\"false\"/><shape id=\"7\" locked=\"true\"/>"
        "<shape id=\"8\"/></objects></page>");
    CQZ_MivoMeskV3 mesk;
    PROJECT_DOCUMENT document;
    ASSERT_TRUE(mesk.Read(PathOf(Write("s.mesk3", file)), &document, MESK_READ_NONE));
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(SelectedIds(*document.pages[0]), (std::vector<std::uint32_t>{5, 8}));
}

// Mat sizes are held in thousandths of an inch. In the first row mat_size gives 24 by 12 and mat_w
// then overrides the width, so the result is 20000 by 12000. Fractions are cut, not rounded:
// 11.9999 becomes 11999. A value too large for the integer ends at its maximum, and one that is no
// number becomes 0.
TEST_F(MeskV23Document, DocumentSettings) {
    struct Case {
        const char* name;
        int version;
        std::string file;
        std::int32_t width, height, tool;
    } cases[] = {
        {"simple pages: mat_size and mat_w", 2,
         "<mivo2_data mat_size=\"24x12\" mat_w=\"20\" tool_type=\"hand\"/>", 20000, 12000, 8},
        {"inches without thousandths", 3,
         "<mivo3_data mat_w=\"11.9999\" mat_hu=\"6000\" tool_type=\"text_circle\"/>", 11999, 6000,
         5},
        {"below the smallest mat, stored as read", 3, "<mivo3_data mat_wu=\"500\"/>", 500, 3000, 0},
        {"unknown tool word", 3, "<mivo2_data tool_type=\"Arrow\"/>", 4000, 3000, 0},
        {"hostile inches", 3, "<mivo3_data mat_w=\"1e300\" mat_h=\"nan\"/>", 2147483647, 0, 0},
    };
    // The largest mat size belongs to no document, so the old limits are remembered here and put
    // back after the loop, or later tests would run with the changed ones.
    std::int32_t maxWidth = 0;
    std::int32_t maxHeight = 0;
    GetMaxMatSize(maxWidth, maxHeight);
    SetMaxMatSize(30000, 30000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CQZ_MivoMesk> mesk;
        if (c.version == 2) {
            mesk = std::make_unique<CQZ_MivoMeskV2>();
        } else {
            mesk = std::make_unique<CQZ_MivoMeskV3>();
        }
        PROJECT_DOCUMENT document;
        ASSERT_TRUE(
            mesk->Read(PathOf(Write("d.mesk3", "<xml><vandrel>" + c.file + "</vandrel></xml>")),
                       &document, MESK_READ_NONE));
        EXPECT_EQ(document.matWidth, c.width);
        EXPECT_EQ(document.matHeight, c.height);
        // A word that is not known, or not in the expected case like "Arrow", gives tool 0.
        EXPECT_EQ(document.toolData.toolType, c.tool);
    }
    SetMaxMatSize(maxWidth, maxHeight);

    // A tool without a word is written empty; a read that keeps the
    // document (replace mode) leaves the tool it had.
    PROJECT_DOCUMENT document;
    // 12 is a tool type that has no word in the file format.
    document.toolData.toolType = 12;
    AddDesignPage(document, 1, nullptr);
    ASSERT_EQ(SaveProjectFile(PathOf(temp / "t.mesk3"), &document, MESK_WRITE_NO_PREVIEW), 0);
    EXPECT_NE(testing_support::readFile(temp / "t.mesk3").find("tool_type=\"\""),
              std::string::npos);
    PROJECT_DOCUMENT read;
    // Differs from both the saved tool and 0, so the check can tell a tool that was kept from one
    // that was read or reset.
    read.toolData.toolType = 3;
    CQZ_MivoMeskV3 mesk;
    ASSERT_TRUE(mesk.Read(PathOf(temp / "t.mesk3"), &read, MESK_READ_REPLACE_PAGES));
    EXPECT_EQ(read.toolData.toolType, 3);

    // Single-page form: the content is cleared and the page index taken; the
    // document keeps one fresh page, which takes that number.
    PROJECT_DOCUMENT single;
    // Gives the page content first; otherwise the empty page expected after the read would prove
    // nothing.
    AddDesignPage(single, 1, nullptr);
    CQZ_MivoMeskV3 undo;
    ASSERT_TRUE(undo.Read(PathOf(Write("u.mesk3",
                                       "<xml><mivo_undo page_index=\"3\"/><mivo2_data>"
                                       "<pages><page id=\"4\"/></pages></mivo2_data></xml>")),
                          &single, MESK_READ_REPLACE_PAGES));
    ASSERT_EQ(single.pages.size(), 1u);
    EXPECT_EQ(single.currentPage, single.pages[0].get());
    EXPECT_TRUE(single.pages[0]->root->children.empty());
    // The fresh page took number 3 from the page index, so the next one to be given out is 4.
    EXPECT_EQ(single.nextPageNumber, 4);
}

// Layers make no objects of their own: their objects hang directly on the root or on the enclosing
// folder and take over the layer's name, colour and flags. Folders do become objects and can be
// nested.
TEST_F(MeskV23Document, LayersBecomeTopLevelObjects) {
    const std::string file =
        "<xml><vandrel version_major=\"1\"><mivo_data><pages><page id=\"1\"><layers current=\"4\">"
        "<layer name=\"L\" color=\"255\" visible=\"False\" locked=\"TRUE\" selected=\"true\">"
        "<objects><shape id=\"1\"/><shape id=\"2\"/></objects><other/>"
        "<objects><shape id=\"3\"/></objects></layer>"
        "<layer_folder name=\"Outer\" expanded=\"true\"><objects><shape id=\"10\"/></objects>"
        "<layers><layer_folder name=\"Inner\"><objects/><layers>"
        "<layer name=\"Deep\"><objects><shape id=\"11\"/></objects></layer>"
        "</layers></layer_folder></layers></layer_folder>"
        "<layer_folder name=\"Never attached\"><layers/><objects/></layer_folder>"
        "</layers></page></pages></mivo_data></vandrel></xml>";
    CQZ_MivoMeskV2 mesk;
    PROJECT_DOCUMENT document;
    ASSERT_TRUE(mesk.Read(PathOf(Write("l.mesk2", file)), &document, MESK_READ_NONE));
    ASSERT_EQ(document.pages.size(), 1u);
    const CQZ_MivoObject& root = *document.pages[0]->root;
    // Three shapes and the outer folder. The last folder has its layers before its objects and
    // does not reach the root.
    ASSERT_EQ(root.children.size(), 4u);
    // Shape 3 comes from a second object list behind an unknown element, and must get the same
    // layer settings as the first two.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const CQZ_MivoObject& object = *root.children[k];
        EXPECT_EQ(object.id, static_cast<std::uint32_t>(k + 1));
        EXPECT_EQ(object.name.ToWString(), u"L");
        // "False" and "TRUE" show that these flags are read without regard to case.
        EXPECT_FALSE(object.visible);
        EXPECT_TRUE(object.locked);
        EXPECT_EQ(CQZ_Color(object.LayerColor()).ToColorRef(), 255u);
    }
    EXPECT_EQ(mesk.context.currentLayer, 4);
    // The layer is marked as selected, but that must not select its objects.
    EXPECT_TRUE(SelectedIds(*document.pages[0]).empty());
    const CQZ_MivoObject& outer = *root.children[3];
    EXPECT_EQ(outer.type, OBJECT_TYPE_FOLDER);
    EXPECT_EQ(outer.name.ToWString(), u"Outer");
    EXPECT_TRUE(outer.expanded);
    // Layers inside a folder add to its children after the folder's own objects, so the inner
    // folder is at index 1.
    ASSERT_EQ(outer.children.size(), 2u);  // its shape and the inner folder
    const CQZ_MivoObject& inner = *outer.children[1];
    EXPECT_EQ(inner.name.ToWString(), u"Inner");
    ASSERT_EQ(inner.children.size(), 1u);
    // The shape lies directly in the inner folder; the layer that held it survives only as this
    // name.
    EXPECT_EQ(inner.children[0]->name.ToWString(), u"Deep");
}

// After reading layered pages a version 3 object writes them again: the
// page colour as "color2", which no reader takes, and the saved selection,
// which finds no object on layered pages.
TEST_F(MeskV23Document, LayeredPagesOfVersionThree) {
    const std::string file =
        "<xml><vandrel><mivo2_data><pages><page id=\"2\" name=\"P\" color=\"255\">"
        "<selection><select id=\"1\"/></selection><layers><layer name=\"L\"><objects>"
        "<shape id=\"1\"/></objects></layer></layers></page></pages></mivo2_data></vandrel></xml>";
    CQZ_MivoMeskV3 mesk;
    PROJECT_DOCUMENT document;
    ASSERT_TRUE(mesk.Read(PathOf(Write("g.mesk3", file)), &document, MESK_READ_NONE));
    // Reading layers sets the generation to 0 on this object, and the write below follows it.
    EXPECT_EQ(mesk.generation, 0);
    ASSERT_EQ(document.pages.size(), 1u);
    // An object with id 1 exists and is neither hidden nor locked, so the selection is empty
    // because the page is layered.
    EXPECT_TRUE(SelectedIds(*document.pages[0]).empty());
    EXPECT_EQ(document.pages[0]->color.ToColorRef(), 255u);
    ASSERT_EQ(document.pages[0]->root->children.size(), 1u);

    // Must be the object that did the reading: the layered form it writes follows from what it
    // remembers of that file.
    ASSERT_TRUE(mesk.Write(PathOf(temp / "g2.mesk3"), &document, MESK_WRITE_NO_PREVIEW));
    const std::string text = testing_support::readFile(temp / "g2.mesk3");
    EXPECT_TRUE(testing_support::XmlLintAccepts(temp / "g2.mesk3"));
    EXPECT_NE(text.find("<mivo2_data"), std::string::npos);
    // The page colour 255 has its red byte full and the others zero, which gives 1, 0, 0 as
    // fractions.
    EXPECT_NE(text.find("color2=\"rgb;1.0000;0.0000;0.0000\""), std::string::npos) << text;
    PROJECT_DOCUMENT read;
    CQZ_MivoMeskV3 reader;
    ASSERT_TRUE(reader.Read(PathOf(temp / "g2.mesk3"), &read, MESK_READ_NONE));
    ASSERT_EQ(read.pages.size(), 1u);
    // A page made from scratch supplies the default colour to compare with, so the test does not
    // fix its number. The page needs a document to belong to.
    PROJECT_DOCUMENT other;
    PAGE_DATA fresh(&other);
    EXPECT_EQ(read.pages[0]->color.ToColorRef(), fresh.color.ToColorRef());  // a new page's
}

// Checks which column type and how many tiles come out of elements that are incomplete or partly
// unknown. "fixed" gives 1, "custom" gives 2, and a word that does not match leaves 0.
TEST_F(MeskV23Document, TilesElementRules) {
    struct Case {
        const char* name;
        std::string tiles;
        std::int32_t columnType;
        std::size_t count;
        // Looked at only when the row expects tiles; otherwise its value has no effect.
        bool firstActive;
    } cases[] = {
        {"no tile children", "<tiles col_type=\"fixed\" col_even=\"4\"></tiles>", 1, 0, true},
        {"custom without tiles", "<tiles col_type=\"custom\"/>", 2, 0, true},
        {"word in another case is ignored", "<tiles col_type=\"Even\"><tile l=\"1\"/></tiles>", 0,
         1, true},
        {"tile without active is active, others skipped",
         "<tiles><tile active=\"false\"/><tiled/><tile/></tiles>", 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tilings are kept by page address, and a page of a later row may get the address of one
        // already freed. Clearing keeps an old entry from passing as this row's result.
        tiling.tilings.clear();
        CQZ_MivoMeskV3 mesk;
        PROJECT_DOCUMENT document;
        ASSERT_TRUE(
            mesk.Read(PathOf(Write("t.mesk3", V3File("><page id=\"1\">" + c.tiles + "</page>"))),
                      &document, MESK_READ_NONE));
        ASSERT_EQ(document.pages.size(), 1u);
        const MESK_TILING& read = tiling.tilings[document.pages[0].get()];
        EXPECT_EQ(read.columnType, c.columnType);
        // Stops the test on a wrong count, before the first tile is accessed. "tiled" is a
        // different name, so the last row has two tiles, not three.
        ASSERT_EQ(read.tiles.size(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(read.tiles[0].active, c.firstActive);
        }
    }
}

}  // namespace

namespace {

// A shape with a pattern fill through a whole version 3 document: the
// "pattern_fill" element (the one of versions 4 to 6) follows the lattice
// and brings the fill back to the shape.
TEST_F(MeskV23Document, PatternFillsComeBack) {
    // Declared outside the inner block, so the documents, and the pattern records their objects
    // hold, are gone before these services are.
    attribute_test::FakeAttributeServices attributeServices;
    attributeServices.cachedImage.width = 1;
    attributeServices.cachedImage.height = 1;
    attributeServices.cachedImage.bitsPerPixel = 32;
    // One pixel of 32 bits, so four bytes match the width, height and depth set above.
    attributeServices.cachedImage.pixels = {1, 2, 3, 255};
    {
        const char* name = "patterned.mesk3";
        PROJECT_DOCUMENT original;
        PAGE_DATA* page = AddDesignPage(original, 100, nullptr);
        // The first object is changed in place after the page was built, and is found again at the
        // same index after reading.
        CQZ_MivoObject* patterned = page->root->children[0];
        MESK_PATTERN_FILL pattern = NewMeskPatternFill();
        // Both numbers are exact in binary, and exact comparison is used on them after the trip
        // through text.
        pattern.tileWidth = 0.75;
        pattern.rotation = 15.0;
        ASSERT_TRUE(GivePatternFillToObject(pattern, *patterned));
        const std::filesystem::path file = temp / name;
        ASSERT_EQ(SaveProjectFile(PathOf(file), &original, MESK_WRITE_NO_PREVIEW), 0);
        EXPECT_TRUE(testing_support::XmlLintAccepts(file));
        PROJECT_DOCUMENT opened;
        CQZ_MivoMeskReader reader;
        ASSERT_TRUE(reader.Read(PathOf(file), &opened, MESK_READ_NONE));
        ASSERT_FALSE(opened.pages.empty());
        ASSERT_FALSE(opened.pages[0]->root->children.empty());
        // Starts as null so that a query that finds no pattern fill is caught by the check before
        // the cast.
        CQZ_PatternFillRecord* back = nullptr;
        opened.pages[0]->root->children[0]->QueryPatternFill(back);
        ASSERT_NE(back, nullptr);
        // The cast relies on the fake attribute services having made the record; with other
        // services installed its type would be wrong.
        const auto& fill = static_cast<attribute_test::FakePatternRecord*>(back)->fill;
        EXPECT_EQ(fill.tileWidth, 0.75);
        EXPECT_EQ(fill.rotation, 15.0);
    }
}

}  // namespace
