// The data element and the pages of versions 4 to 6: the document settings
// and their limits, pages that round-trip with ids, names, colours and
// registration marks, and where read pages go for an open, an import, an
// import that reuses an empty page and a replace by id.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/xml/xml_reader.h"
#include "model/document/guideline.h"
#include "model/document/guideline_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/document/tool_data.h"
#include "model/group/group_folder.h"
#include "model/object/object.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

using testing_support::PathOf;
using testing_support::TempDir;

// A number other than 4 or 6 gives version 5, so a mistyped version in a table would quietly test
// that one.
std::unique_ptr<CQZ_MivoMesk> MakeVersion(int version) {
    switch (version) {
    case 4: return std::make_unique<CQZ_MivoMeskV4>();
    case 6: return std::make_unique<CQZ_MivoMeskV6>();
    default: return std::make_unique<CQZ_MivoMeskV5>();
    }
}

// Builds the smallest file a reader accepts: the data element with the given attributes and pages.
// Version 6 shares the data word of version 5; version 4 alone has its own, so the version passed
// here must suit the reader used.
std::string DataFile(const std::string& attributes, const std::string& pages, int version = 5) {
    const std::string word = version == 4 ? "mivo4_data" : "mivo5_data";
    return "<xml><vandrel><" + word + " " + attributes + ">" + pages + "</" + word +
           "></vandrel></xml>";
}

// Makes the new page the current one, so a test that adds several and wants another one current
// has to set it after the last call. The pointer stays valid as the list grows, since the list
// holds owning pointers and not the pages themselves.
PAGE_DATA* AddPage(PROJECT_DOCUMENT& document, const char16_t* name) {
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    PAGE_DATA* page = document.pages.back().get();
    page->name.Assign(name);
    document.currentPage = page;
    return page;
}

std::vector<std::u16string> PageNames(const PROJECT_DOCUMENT& document) {
    std::vector<std::u16string> names;
    for (const auto& page : document.pages) names.push_back(page->name.ToWString());
    return names;
}

// Attributes that are missing or refused give the defaults. 8.5 inches become 8500 thousandths,
// and a height over the limit drops the whole size to 4000 by 3000, not just the height. Unit
// words are compared in exact case, so "MM" leaves inches.
TEST(MeskV456Data, DocumentSettings) {
    struct Case {
        const char* name;
        std::string attributes;
        std::int32_t width, height, units, tool;
    };
    const Case cases[] = {
        {"sizes in thousandths", "mat_wu=\"12000\" mat_hu=\"5000\" material_wu=\"500\"", 12000,
         5000, UNITS_INCHES, TOOL_TYPE_ARROW},
        {"inches without thousandths", "mat_w=\"8.5\" mat_hu=\"4000\"", 8500, 4000, UNITS_INCHES,
         TOOL_TYPE_ARROW},
        {"a height above the limit", "mat_wu=\"12000\" mat_hu=\"999000\"", 4000, 3000, UNITS_INCHES,
         TOOL_TYPE_ARROW},
        {"units compared exactly", "mat_units=\"MM\"", 4000, 3000, UNITS_INCHES, TOOL_TYPE_ARROW},
        {"units and tool", "mat_units=\"cm\" tool_type=\"lasso\"", 4000, 3000, UNITS_CENTIMETRES,
         TOOL_TYPE_LASSO},
        {"a version 6 tool", "tool_type=\"shape_arrow\"", 4000, 3000, UNITS_INCHES,
         TOOL_TYPE_ARROW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PROJECT_DOCUMENT document;
        // Width and tool start with values that no row expects, so a pass proves that opening a
        // file resets them even when it names neither.
        document.matWidth = 6000;
        document.toolData.toolType = TOOL_TYPE_HAND;
        CQZ_MivoMeskV5 mesk;
        ASSERT_TRUE(mesk.Read(PathOf(dir.write("d.mesk5", DataFile(c.attributes, ""))), &document,
                              MESK_READ_NONE));
        EXPECT_EQ(document.matWidth, c.width);
        EXPECT_EQ(document.matHeight, c.height);
        // The material width follows the mat width. The first row shows it: the file says
        // material_wu="500" and the result is 12000.
        EXPECT_EQ(document.materialWidth, c.width);
        EXPECT_EQ(document.displayUnits, c.units);
        EXPECT_EQ(document.toolData.toolType, c.tool);
        // The files hold no page elements, yet the document ends with one page of id 1, and the
        // next page will get 2.
        ASSERT_EQ(document.pages.size(), 1u);
        EXPECT_EQ(document.pages[0]->id, 1);
        EXPECT_EQ(document.nextPageId, 2);
    }
}

// The same file is read in three modes. An import leaves both the mat and the tool of the
// document, a replace by id takes the tool but not the mat, and an append takes both.
TEST(MeskV456Data, ImportKeepsTheSettingsAndReplaceTakesOnlyTheTool) {
    struct Case {
        MESK_READ_FLAGS flags;
        std::int32_t width, tool;
    };
    const Case cases[] = {{MESK_READ_IMPORT, 6000, TOOL_TYPE_HAND},
                          {MESK_READ_REPLACE_BY_ID, 6000, TOOL_TYPE_LASSO},
                          {MESK_READ_APPEND, 9000, TOOL_TYPE_LASSO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        TempDir dir;
        PROJECT_DOCUMENT document;
        document.SetMatSizeThousandths(6000, 4000);
        document.toolData.toolType = TOOL_TYPE_HAND;
        CQZ_MivoMeskV5 mesk;
        const std::string file = DataFile("mat_wu=\"9000\" tool_type=\"lasso\"", "");
        ASSERT_TRUE(mesk.Read(PathOf(dir.write("d.mesk5", file)), &document, c.flags));
        EXPECT_EQ(document.matWidth, c.width);
        EXPECT_EQ(document.toolData.toolType, c.tool);
    }
}

// Lets the model take mats up to the size while it lives.
struct LargestMat {
    // The old limits are read before the new ones are set; in the other order they would be lost
    // and the destructor would put back the wrong ones.
    LargestMat(std::int32_t width, std::int32_t height) {
        GetMaxMatSize(savedWidth, savedHeight);
        SetMaxMatSize(width, height);
    }
    // The limits are shared by the whole program, so they must be put back or later tests would
    // open mats under the wrong limit. A destructor does this also when an assertion leaves the
    // loop early.
    ~LargestMat() { SetMaxMatSize(savedWidth, savedHeight); }
    std::int32_t savedWidth = 0, savedHeight = 0;
};

// Two limits act in turn: the reader cuts the file's mat down, then the document may still refuse
// what is left. In the first row 12000 by 12000 becomes 12000 by 5100. The reader's report is
// compared with the mat really opened, which after a refusal is the document's own.
TEST(MeskV456Data, ReaderLimitsTheMatAndSaysWhatTheFileAskedFor) {
    struct Case {
        const char* name;
        std::int32_t largestWidth, largestHeight;  // what the model takes
        const char* mat;
        std::int32_t width, height;  // the mat opened
        bool cut;
    } cases[] = {
        {"a model that takes the file's mat", 24000, 24000, "mat_wu=\"12000\" mat_hu=\"12000\"",
         12000, 5100, true},
        // The program's own largest mat is 12 by 5.1 inches: the document
        // refuses the file's and keeps the one it started with.
        {"a model whose largest mat is smaller", 12000, 5100, "mat_wu=\"12000\" mat_hu=\"12000\"",
         4000, 3000, true},
        {"both too large for it", 12000, 5100, "mat_wu=\"40000\" mat_hu=\"9000\"", 4000, 3000,
         true},
        {"a mat that fits", 12000, 5100, "mat_wu=\"8000\" mat_hu=\"4000\"", 8000, 4000, false},
    };
    // Registers the version classes for CQZ_MivoMeskReader, which the other tests do not need
    // because they create a version class themselves.
    InstallMeskV456Factory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the document and the read so that the row's limits are in force for
        // both, and ended with each pass before the next row sets its own.
        LargestMat largest(c.largestWidth, c.largestHeight);
        TempDir dir;
        PROJECT_DOCUMENT document;
        CQZ_MivoMeskReader reader;
        ASSERT_TRUE(reader.Read(PathOf(dir.write("d.mesk5", DataFile(c.mat, ""))), &document,
                                MESK_READ_NONE));
        EXPECT_EQ(document.matWidth, c.width);
        EXPECT_EQ(document.matHeight, c.height);
        const MAT_LIMIT& limit = reader.GetMatLimit();
        EXPECT_EQ(limit.cut, c.cut);
        // The report is in inches and the document in thousandths, so 5100 is compared with 5.1.
        // The comparison allows for rounding in the division.
        EXPECT_DOUBLE_EQ(limit.width, c.width / 1000.0);
        EXPECT_DOUBLE_EQ(limit.height, c.height / 1000.0);
        // The areas are compared because one side alone may be unchanged: in the first row both
        // widths are 12, but 12 x 12 = 144 is more than 12 x 5.1 = 61.2.
        if (c.cut) EXPECT_GT(limit.fileWidth * limit.fileHeight, limit.width * limit.height);
    }
    // The factory is shared state too, and clearing it leaves later tests without one, as before
    // this test.
    SetMeskVersionFactory(nullptr);
}

TEST(MeskV456Data, ArrowShapeToolIsVersionSix) {
    for (int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        TempDir dir;
        PROJECT_DOCUMENT document;
        document.toolData.toolType = 24;
        auto writer = MakeVersion(version);
        ASSERT_TRUE(writer->Write(PathOf(dir / "t.mesk"), &document,
                                  MESK_WRITE_NO_PREVIEW | MESK_WRITE_NO_NOTES));
        const bool named =
            dir.read("t.mesk").find("tool_type=\"shape_arrow\"") != std::string::npos;
        EXPECT_EQ(named, version == 6);
        PROJECT_DOCUMENT read;
        auto reader = MakeVersion(version);
        // Reads a file made by hand and not the one just written, because versions 4 and 5 do not
        // write the word. This way their readers meet it too, and fall back to the arrow.
        ASSERT_TRUE(reader->Read(
            PathOf(dir.write("r.mesk", DataFile("tool_type=\"shape_arrow\"", "", version))), &read,
            MESK_READ_NONE));
        EXPECT_EQ(read.toolData.toolType, version == 6 ? 24 : TOOL_TYPE_ARROW);
    }
}

// Takes three pages with different marks, names and flags through a write and a read. The third
// page has no marks set, which checks that those of its neighbours do not spill over.
TEST(MeskV456Pages, RoundTripOfSeveralPages) {
    for (int version : {4, 5}) {
        SCOPED_TRACE(version);
        TempDir dir;
        PROJECT_DOCUMENT document;
        // Starts the ids at 5 so that they differ from the positions in the list. The first and
        // third page come back as 5 and 7, and the counter as 8.
        document.nextPageId = 5;
        PAGE_DATA* first = AddPage(document, u"Front & back");
        first->color.SetRgb(0.5, 0.0, 1.0);
        first->registrationMarkKind = REGISTRATION_MARKS_DISTANCES;
        const double distances[4] = {0.25, 0.5, 0.75, 1.5};
        for (int i = 0; i < 4; ++i) first->markDistances[i] = distances[i];
        PAGE_DATA* second = AddPage(document, u"Inside");
        second->registrationMarkKind = REGISTRATION_MARKS_CORNERS;
        // Steps of 0.125 are exact in binary, and the eight values all differ, so a swapped or
        // skipped corner value shows up in the exact comparison.
        for (int i = 0; i < 8; ++i) second->markCorners[i] = 0.125 * (i + 1);
        second->guides = true;
        second->canvas = true;
        AddPage(document, u"Envelope");
        // AddPage has left the last page current, so this has to come after all three calls. The
        // file then says current="1", since pages are counted from 0.
        document.currentPage = second;
        document.SetMatSizeThousandths(12000, 5000);
        document.orientation = MAT_HORIZONTAL;
        auto writer = MakeVersion(version);
        ASSERT_TRUE(writer->Write(PathOf(dir / "p.mesk"), &document,
                                  MESK_WRITE_NO_PREVIEW | MESK_WRITE_NO_NOTES));
        const std::string text = dir.read("p.mesk");
        EXPECT_NE(text.find("<pages current=\"1\">"), std::string::npos) << text;
        // The colour is one number with red in the lowest byte: 0.5 gives 128, green 0 and blue
        // 255, so 255 x 65536 + 128 = 16711808, or FF0080 in hexadecimal.
        EXPECT_NE(text.find("color=\"16711808\""), std::string::npos);

        PROJECT_DOCUMENT read;
        auto reader = MakeVersion(version);
        ASSERT_TRUE(reader->Read(PathOf(dir / "p.mesk"), &read, MESK_READ_NONE));
        ASSERT_EQ(read.pages.size(), 3u);
        EXPECT_EQ(PageNames(read),
                  (std::vector<std::u16string>{u"Front & back", u"Inside", u"Envelope"}));
        EXPECT_EQ(read.pages[0]->id, 5);
        EXPECT_EQ(read.pages[2]->id, 7);
        EXPECT_EQ(read.nextPageId, 8);
        EXPECT_EQ(read.currentPage, read.pages[1].get());
        EXPECT_EQ(read.matWidth, 12000);
        EXPECT_EQ(read.orientation, MAT_HORIZONTAL);
        EXPECT_EQ(read.pages[0]->color.ToColorRef(), 0xFF0080u);
        // The colour was set as RGB and its cyan part stays 0. Had it been converted to CMYK on
        // the way, a red of 0.5 would have given a cyan of 0.5.
        EXPECT_EQ(read.pages[0]->color.cyan, 0.0);
        EXPECT_EQ(read.pages[0]->registrationMarkKind, REGISTRATION_MARKS_DISTANCES);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(read.pages[0]->markDistances[i], distances[i]);
        EXPECT_EQ(read.pages[1]->registrationMarkKind, REGISTRATION_MARKS_CORNERS);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(read.pages[1]->markCorners[i], 0.125 * (i + 1));
        EXPECT_EQ(read.pages[1]->canvas, version >= 5);
        EXPECT_EQ(read.pages[2]->registrationMarkKind, REGISTRATION_MARKS_NONE);
    }
}

// A known mark word sets the kind and all its margins, with 0 for those not named. A word that is
// not known, or one with a letter too many, leaves kind and margins alone, even if a margin is
// given beside it.
TEST(MeskV456Pages, PageAttributesAsRead) {
    struct Case {
        const char* name;
        std::string page;
        std::int32_t kind;
        double left, right;
    };
    const Case cases[] = {
        {"margins default to zero", "regmark=\"r\" rreg_l=\"2\"", REGISTRATION_MARKS_DISTANCES, 2.0,
         0.0},
        {"an unknown word", "regmark=\"x\" rreg_l=\"2\"", REGISTRATION_MARKS_CORNERS, 9.0, 9.0},
        {"two letters", "regmark=\"rr\"", REGISTRATION_MARKS_CORNERS, 9.0, 9.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PROJECT_DOCUMENT document;
        PAGE_DATA page(&document);
        page.registrationMarkKind = REGISTRATION_MARKS_CORNERS;
        // The 9.0 tells the cases apart: it remains where the page was not touched, and the 0.0 of
        // the first row can come only from the read.
        page.markDistances[0] = page.markDistances[1] = 9.0;
        CQZ_MivoMeskV5 mesk;
        const std::string file = "<xml><page " + c.page + "/></xml>";
        CQZ_XmlReader xml;
        ASSERT_TRUE(xml.OpenMemory(file.data(), file.size()));
        CQZ_XmlElement root, element;
        ASSERT_TRUE(xml.GetRootElement(root));
        XML_CHILD_LIST children;
        // The page element is the root's first child, so it is fetched through a child list before
        // ReadPage is called directly. No document reading takes place, and so the page gets no
        // other changes.
        root.GetChildList(children);
        ASSERT_TRUE(children.GetChild(0, element));
        EXPECT_TRUE(mesk.ReadPage(&page, element));
        EXPECT_EQ(page.registrationMarkKind, c.kind);
        EXPECT_EQ(page.markDistances[0], c.left);
        EXPECT_EQ(page.markDistances[1], c.right);
    }
}

// Checks the order of the pages and which one is current after each kind of read. An import leaves
// the last page current; an open without a current attribute shows the first, and one whose number
// is too large, 7 for two pages, shows the second.
TEST(MeskV456Pages, WherePagesGo) {
    // The ids 3 and 4 do not clash with the one page already in the document, which has id 1. The
    // row with ids 1 and 2 covers a clash.
    const std::string twoPages =
        "<pages><page id=\"3\" name=\"A\"/><page id=\"4\" name=\"B\"/></pages>";
    struct Case {
        const char* name;
        int version;
        MESK_READ_FLAGS flags;
        bool objectOnFirst;  // the document's only page holds a layer
        std::string pages;
        std::vector<std::u16string> names;
        std::size_t current;
    };
    const Case cases[] = {
        {"open", 5, MESK_READ_NONE, false, twoPages, {u"A", u"B"}, 0},
        {"current out of range",
         5,
         MESK_READ_NONE,
         false,
         "<pages current=\"7\"><page name=\"A\"/><page name=\"B\"/></pages>",
         {u"A", u"B"},
         1},
        {"reuse of the empty page",
         5,
         MESK_READ_IMPORT | MESK_READ_REUSE_EMPTY_PAGE,
         false,
         twoPages,
         {u"A (in)", u"B (in)"},
         1},
        {"no reuse of a page with a layer",
         5,
         MESK_READ_IMPORT | MESK_READ_REUSE_EMPTY_PAGE,
         true,
         twoPages,
         {u"Old", u"A (in)", u"B (in)"},
         2},
        {"import of pages whose ids the document holds",
         5,
         MESK_READ_IMPORT | MESK_READ_REUSE_EMPTY_PAGE,
         true,
         "<pages><page id=\"1\" name=\"A\"/><page id=\"2\" name=\"B\"/></pages>",
         {u"Old", u"A (in)", u"B (in)"},
         2},
        {"import merges the first page",
         5,
         MESK_READ_IMPORT,
         false,
         twoPages,
         {u"Old", u"B (in)"},
         1},
        {"replace by id",
         5,
         MESK_READ_REPLACE_BY_ID,
         false,
         "<pages><page id=\"1\" name=\"New\"/><page id=\"9\" name=\"Lost\"/></pages>",
         {u"New"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PROJECT_DOCUMENT document;
        PAGE_DATA* old = AddPage(document, u"Old");
        // The layer is an empty folder, and that is enough for the page to count as used: the flag
        // to reuse an empty page then has no effect.
        if (c.objectOnFirst) old->root->AddChild(new CQZ_MivoObjectGroupFolder());
        auto mesk = MakeVersion(c.version);
        // The file's name matters: imported pages get it in brackets after their own name, so
        // "in.mesk5" gives "A (in)". Renaming the file would change the expected names.
        ASSERT_TRUE(mesk->Read(PathOf(dir.write("in.mesk5", DataFile("", c.pages, c.version))),
                               &document, c.flags));
        EXPECT_EQ(PageNames(document), c.names);
        // Stops the case before the index below could go past the end of the list.
        ASSERT_LT(c.current, document.pages.size());
        EXPECT_EQ(document.currentPage, document.pages[c.current].get());
        // Page ids stay unique within the document, and new pages go on past them.
        std::set<std::int32_t> ids;
        for (const auto& page : document.pages) {
            // The set reports whether the id was new, so a duplicate is found at the page that
            // repeats it.
            EXPECT_TRUE(ids.insert(page->id).second) << "page id " << page->id << " twice";
            EXPECT_LT(page->id, document.nextPageId);
        }
    }
}

TEST(MeskV456Pages, ImportedLayersGoIntoAFolderFromVersionFive) {
    for (int version : {4, 5}) {
        SCOPED_TRACE(version);
        TempDir dir;
        // The file page has no layers (object elements are not read here): the
        // folder is made all the same, and is the one trace of the merge.
        const std::string file = DataFile("", "<pages><page name=\"S\"/></pages>", version);
        PROJECT_DOCUMENT document;
        // Document, page and file page have different names, so the check of the folder's name
        // below shows which of them it takes: the document's.
        document.name.Assign(u"Target");
        PAGE_DATA* current = AddPage(document, u"T");
        auto mesk = MakeVersion(version);
        ASSERT_TRUE(mesk->Read(PathOf(dir.write("in.mesk", file)), &document, MESK_READ_IMPORT));
        // The one page of the file is merged into the current page in both versions, so the count
        // stays at 1. Only version 5 puts a folder around what it brings.
        ASSERT_EQ(document.pages.size(), 1u);
        ASSERT_EQ(current->root->children.size(), version >= 5 ? 1u : 0u);
        if (version >= 5) {
            EXPECT_EQ(current->root->children[0]->name.ToWString(), u"Target");
        }
    }
}

TEST(MeskV456Pages, GuidesRoundTripFromVersionFive) {
    for (int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        TempDir dir;
        PROJECT_DOCUMENT document;
        PAGE_DATA* page = AddPage(document, u"G");
        auto across = std::make_unique<CQZ_MivoGuideline>();
        // The direction is left unset, and the guide comes back in the horizontal list, so
        // horizontal is what a new guide starts with.
        across->y = 2.5;
        // The quotes have to be escaped, since the name is stored in an attribute.
        across->name.Assign(u"fold \"A\"");
        // A pure magenta in CMYK. It is compared by its magenta part after the read, so the colour
        // has to come back with its CMYK values and not just as a similar RGB colour.
        across->colour.SetCmyk(0.0, 1.0, 0.0, 0.0);
        across->locked = true;
        page->guidelines->Add(across);
        auto down = std::make_unique<CQZ_MivoGuideline>();
        down->direction = GUIDELINE_VERTICAL;
        down->x = 1.25;
        down->visible = false;
        page->guidelines->Add(down);
        auto writer = MakeVersion(version);
        ASSERT_TRUE(writer->Write(PathOf(dir / "g.mesk"), &document,
                                  MESK_WRITE_NO_PREVIEW | MESK_WRITE_NO_NOTES));
        EXPECT_EQ(dir.read("g.mesk").find("<guides>") != std::string::npos, version >= 5);

        PROJECT_DOCUMENT read;
        auto reader = MakeVersion(version);
        ASSERT_TRUE(reader->Read(PathOf(dir / "g.mesk"), &read, MESK_READ_NONE));
        const GUIDELINE_LIST& lists = *read.pages[0]->guidelines;
        if (version == 4) {
            EXPECT_TRUE(lists.horizontal.empty());
            EXPECT_TRUE(lists.vertical.empty());
            continue;
        }
        ASSERT_EQ(lists.horizontal.size(), 1u);
        ASSERT_EQ(lists.vertical.size(), 1u);
        EXPECT_EQ(lists.horizontal[0]->y, 2.5);
        EXPECT_EQ(lists.horizontal[0]->name.ToWString(), u"fold \"A\"");
        EXPECT_EQ(lists.horizontal[0]->colour.magenta, 1.0);
        EXPECT_TRUE(lists.horizontal[0]->locked);
        EXPECT_EQ(lists.vertical[0]->x, 1.25);
        EXPECT_FALSE(lists.vertical[0]->visible);
    }
}

// Five children give three guides. The second repeats the first in direction and place and is
// dropped, an unknown direction counts as vertical, a missing one as horizontal, and an element
// with another name is skipped even though it has a direction.
TEST(MeskV456Pages, GuidesAsRead) {
    TempDir dir;
    PROJECT_DOCUMENT document;
    const std::string pages =
        "<pages><page><guides><guide d=\"v\" x=\"1\" y=\"2\"/><guide d=\"v\" x=\"1\" "
        "y=\"2\"/><guide d=\"x\" x=\"3\"/><guide x=\"4\"/><other d=\"h\"/></guides>"
        "</page></pages>";
    CQZ_MivoMeskV5 mesk;
    ASSERT_TRUE(
        mesk.Read(PathOf(dir.write("g.mesk5", DataFile("", pages))), &document, MESK_READ_NONE));
    const GUIDELINE_LIST& lists = *document.pages[0]->guidelines;
    ASSERT_EQ(lists.vertical.size(), 2u);
    // The guide at 3 moves up to index 1 because the duplicate before it was dropped.
    EXPECT_EQ(lists.vertical[1]->x, 3.0);
    ASSERT_EQ(lists.horizontal.size(), 1u);
    EXPECT_EQ(lists.horizontal[0]->x, 4.0);
}

// Version 4 registers a page's saved selection in every mode; versions 5
// and 6 ignore it in an import.
TEST(MeskV456Pages, SavedSelectionOfAnImport) {
    struct Case {
        int version;
        MESK_READ_FLAGS flags;
        std::vector<std::uint32_t> ids;
    };
    const Case cases[] = {
        {4, MESK_READ_IMPORT, {3, 8}},
        {5, MESK_READ_IMPORT, {}},
        {6, MESK_READ_IMPORT, {}},
        {5, MESK_READ_NONE, {3, 8}},
    };
    // The objects list is empty, so the ids 3 and 8 can match nothing and remain in unresolvedIds,
    // where the test can see that they were registered. The id 5 belongs to another element and
    // must not appear.
    const std::string pages =
        "<pages><page><selection><select id=\"3\"/><other id=\"5\"/><select id=\"8\"/>"
        "</selection><objects/></page></pages>";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.flags);
        TempDir dir;
        PROJECT_DOCUMENT document;
        AddPage(document, u"Old");
        auto mesk = MakeVersion(c.version);
        ASSERT_TRUE(mesk->Read(PathOf(dir.write("s.mesk", DataFile("", pages, c.version))),
                               &document, c.flags));
        EXPECT_EQ(mesk->context.unresolvedIds, c.ids);
        // The pending list has to be empty in all modes, also when the ids were ignored, so that
        // nothing is carried over from this page.
        EXPECT_TRUE(mesk->context.pendingSelection.empty());
    }
}

// In these files an undo marker stands before the data element. With a page attribute and a
// replace by id, the page counter becomes the marker's page_index, 6. Without that attribute the
// document is cleared to a fresh page and the counter is 2.
TEST(MeskV456Pages, LegacySinglePageState) {
    struct Case {
        const char* name;
        std::string file;
        MESK_READ_FLAGS flags;
        bool result;
        std::size_t pages;
        std::int32_t pageCounter;
    };
    const std::string undoWithPage = "<mivo_undo page=\"1\" page_index=\"6\"/>";
    const std::string undoWithoutPage = "<mivo_undo page_index=\"6\"/>";
    const Case cases[] = {
        {"replace with a page index", undoWithPage + "<mivo2_data/>", MESK_READ_REPLACE_BY_ID, true,
         1, 6},
        {"a state without its page clears the document to one fresh page",
         undoWithoutPage + "<mivo2_data/>", MESK_READ_NONE, true, 1, 2},
        {"no data after the marker", undoWithPage, MESK_READ_NONE, false, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PROJECT_DOCUMENT document;
        AddPage(document, u"Old");
        // Taken after the page is added and before the read, because the last row expects the
        // counter unchanged and marks this with -1.
        const std::int32_t counterBefore = document.nextPageNumber;
        CQZ_MivoMeskV5 mesk;
        // The result is compared and not required to be true: a marker with no data element after
        // it makes the read fail, and the checks below then confirm that the document still has
        // its page and counter.
        EXPECT_EQ(mesk.Read(PathOf(dir.write("u.mesk5", "<xml>" + c.file + "</xml>")), &document,
                            c.flags),
                  c.result);
        EXPECT_EQ(document.pages.size(), c.pages);
        EXPECT_EQ(document.nextPageNumber, c.pageCounter < 0 ? counterBefore : c.pageCounter);
    }
}

}  // namespace
