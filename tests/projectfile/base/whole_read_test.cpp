// What every version's whole-file read leaves behind: no object made
// afterwards takes an id the file used, and the document has a page even
// when the file holds none.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "projectfile/v1/mesk_v1.h"
#include "projectfile/v23/mesk_v23.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

using testing_support::PathOf;
using testing_support::TempDir;

using MeskMaker = std::function<std::unique_ptr<CQZ_MivoMesk>()>;

// Gives the case tables a way to make a reader of a given class on demand, so each read can start
// with a fresh object instead of one that carries state from an earlier file.
template <typename Mesk>
MeskMaker Maker() {
    return [] { return std::make_unique<Mesk>(); };
}

// Walks depth first, a parent before its children, so the ids come out in the order of the tree.
// The object passed in is not listed itself, which keeps a page's root out of the result.
void CollectIds(const CQZ_MivoObject* object, std::vector<std::uint32_t>& ids) {
    for (const CQZ_MivoObject* child : object->children) {
        ids.push_back(child->id);
        CollectIds(child, ids);
    }
}

std::vector<std::uint32_t> IdsOf(const PROJECT_DOCUMENT& document) {
    std::vector<std::uint32_t> ids;
    for (const auto& page : document.pages) CollectIds(page->root.get(), ids);
    return ids;
}

std::string Wrapped(const std::string& data) {
    return "<xml><vandrel version_major=\"1\" version_minor=\"31\">" + data + "</vandrel></xml>";
}

// Three shapes with the ids given, in the page layout of each version.
std::string ObjectPages(const char* dataName, const std::string& shapes) {
    // Shapes sit directly in the page's "objects" here, while LayeredPages puts a "layers" and a
    // "layer" element in between. The data element's name is a parameter because it differs
    // between versions even where the layout is the same.
    return Wrapped(std::string("<") + dataName +
                   " mat_wu=\"12000\" mat_hu=\"12000\"><pages current=\"0\">" +
                   "<page id=\"1\" name=\"P\"><objects>" + shapes + "</objects></page></pages></" +
                   dataName + ">");
}

std::string LayeredPages(const char* dataName, const std::string& shapes) {
    return Wrapped(std::string("<") + dataName +
                   "><pages current=\"0\"><page id=\"1\" name=\"P\">" +
                   "<layers current=\"0\"><layer name=\"L\"><objects>" + shapes +
                   "</objects></layer></layers></page></pages></" + dataName + ">");
}

// Takes no shapes from the caller since this format has no ids to place. Three copies of one shape
// are enough, as the test looks at the ids they are given and not at their geometry.
std::string LegacyShapes() {
    std::string shape =
        "<shape x=\"0\" y=\"0\" w=\"1\" h=\"1\"><outlines emw=\"72\" emh=\"72\"><path>"
        "<pt x=\"0\" y=\"0\" t=\"l\"/><pt x=\"72\" y=\"0\" t=\"l\"/><pt x=\"72\" y=\"72\" t=\"l\"/>"
        "</path></outlines></shape>";
    return Wrapped(
        "<cricut_data mat_size_x=\"12\" mat_size_y=\"12\"><group_data x=\"0\" y=\"0\" "
        "w=\"2\" h=\"2\">" +
        shape + shape + shape + "</group_data></cricut_data>");
}

TEST(MeskWholeRead, NewObjectsTakeIdsAboveEveryIdRead) {
    struct Case {
        const char* name;
        const char* file;
        MeskMaker make;
        std::function<std::string(const std::string& shapes)> text;
        bool keepsIds;  // version 1 files carry no ids
    };
    // Version 2 appears twice because its files come with two data element names, and version 6 is
    // fed the same data element as version 5.
    const Case cases[] = {
        {"version 1", "t.mesk", Maker<CQZ_MivoMeskV1>(),
         [](const std::string&) { return LegacyShapes(); }, false},
        {"version 2, layered pages", "t.mesk2", Maker<CQZ_MivoMeskV2>(),
         [](const std::string& s) { return LayeredPages("mivo_data", s); }, true},
        {"version 2, simple pages", "t.mesk2", Maker<CQZ_MivoMeskV2>(),
         [](const std::string& s) { return LayeredPages("mivo2_data", s); }, true},
        {"version 3", "t.mesk3", Maker<CQZ_MivoMeskV3>(),
         [](const std::string& s) { return ObjectPages("mivo3_data", s); }, true},
        {"version 4", "t.mesk4", Maker<CQZ_MivoMeskV4>(),
         [](const std::string& s) { return ObjectPages("mivo4_data", s); }, true},
        {"version 5", "t.mesk5", Maker<CQZ_MivoMeskV5>(),
         [](const std::string& s) { return ObjectPages("mivo5_data", s); }, true},
        {"version 6", "t.mesk6", Maker<CQZ_MivoMeskV6>(),
         [](const std::string& s) { return ObjectPages("mivo5_data", s); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids well above any this run has handed out, the largest in the middle.
        const std::uint32_t base = PeekNextObjectId() + 1000;
        // The order catches a counter that follows the last id instead of the largest. With base
        // 2000 the ids are 2005, 2900 and 2041: a counter set from the last would hand out 2042
        // and reach 2900 again later.
        const std::string shapes = "<shape id=\"" + std::to_string(base + 5) + "\"/><shape id=\"" +
                                   std::to_string(base + 900) + "\"/><shape id=\"" +
                                   std::to_string(base + 41) + "\"/>";
        TempDir dir;
        PROJECT_DOCUMENT document;
        std::unique_ptr<CQZ_MivoMesk> mesk = c.make();
        ASSERT_TRUE(
            mesk->Read(PathOf(dir.write(c.file, c.text(shapes))), &document, MESK_READ_NONE));
        const std::vector<std::uint32_t> ids = IdsOf(document);
        // A lower bound that fits every version, and a guard: with an empty list the loop below
        // would pass without checking anything. The exact list is compared just for files that
        // carry ids.
        ASSERT_GE(ids.size(), 3u);
        if (c.keepsIds) {
            EXPECT_EQ(ids, (std::vector<std::uint32_t>{base + 5, base + 900, base + 41}));
        }
        // Made after the read, so its id is the next one the counter gives; it must lie above all
        // ids now in the document, kept or newly given.
        CQZ_MivoObject drawn;
        for (const std::uint32_t id : ids) EXPECT_GT(drawn.id, id);
    }
}

TEST(MeskWholeRead, AnIdThatCannotBeOneKeepsTheFreshId) {
    // A negative id would put the counter at the top of its range, where it
    // wraps to ids in use; the object keeps the id it was made with.
    TempDir dir;
    PROJECT_DOCUMENT document;
    CQZ_MivoMeskV5 mesk;
    ASSERT_TRUE(
        mesk.Read(PathOf(dir.write("t.mesk5", ObjectPages("mivo5_data", "<shape id=\"-7\"/>"))),
                  &document, MESK_READ_NONE));
    const std::vector<std::uint32_t> ids = IdsOf(document);
    ASSERT_EQ(ids.size(), 1u);
    // As an unsigned 32-bit value -7 is 4294967289, just six below the top of the range.
    EXPECT_NE(ids[0], static_cast<std::uint32_t>(-7));
    CQZ_MivoObject drawn;
    EXPECT_GT(drawn.id, ids[0]);
    // The upper bound shows that the counter was not dragged along by the bad id: the next
    // object's number still lies in the lower half of the range, below 2147483648.
    EXPECT_LT(drawn.id, 1u << 31);
}

TEST(MeskWholeRead, EveryVersionLeavesAPage) {
    struct Case {
        const char* name;
        const char* file;
        MeskMaker make;
        std::string text;
    };
    const std::string bare = "<xml><vandrel></vandrel></xml>";
    // Data may be missing at several depths: no data element at all, an empty one, or one whose
    // "pages" is empty. Every case must read successfully and end with the same single page.
    const Case cases[] = {
        {"version 1 without data", "t.mesk", Maker<CQZ_MivoMeskV1>(), bare},
        {"version 2 without data", "t.mesk2", Maker<CQZ_MivoMeskV2>(), bare},
        {"version 3 without data", "t.mesk3", Maker<CQZ_MivoMeskV3>(), bare},
        {"version 3 with data but no pages", "t.mesk3", Maker<CQZ_MivoMeskV3>(),
         Wrapped("<mivo3_data><pages/></mivo3_data>")},
        {"version 4 without data", "t.mesk4", Maker<CQZ_MivoMeskV4>(), bare},
        {"version 5 without data", "t.mesk5", Maker<CQZ_MivoMeskV5>(), bare},
        {"version 5 with an empty data element", "t.mesk5", Maker<CQZ_MivoMeskV5>(),
         Wrapped("<mivo5_data/>")},
        {"version 6 without data", "t.mesk6", Maker<CQZ_MivoMeskV6>(), bare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PROJECT_DOCUMENT document;
        std::unique_ptr<CQZ_MivoMesk> mesk = c.make();
        // The document starts without pages, so the one counted below can only have come from the
        // read.
        ASSERT_TRUE(mesk->Read(PathOf(dir.write(c.file, c.text)), &document, MESK_READ_NONE));
        ASSERT_EQ(document.pages.size(), 1u);
        // currentPage is a plain pointer into the page list, so it has to be set along with the
        // added page; the page also needs a root object, though one without children.
        EXPECT_EQ(document.currentPage, document.pages[0].get());
        ASSERT_NE(document.pages[0]->root, nullptr);
        EXPECT_TRUE(document.pages[0]->root->children.empty());

        // Read into a document with pages, nothing is added.
        PROJECT_DOCUMENT open;
        // The page list and currentPage are filled by hand, as for a document already open. The
        // file written above is then imported by a second, fresh reader. The import's return value
        // is left unchecked; what counts is that the page total stays at one.
        open.pages.push_back(std::make_unique<PAGE_DATA>(&open));
        open.currentPage = open.pages[0].get();
        std::unique_ptr<CQZ_MivoMesk> importer = c.make();
        importer->Read(PathOf(dir / c.file), &open, MESK_READ_IMPORT);
        EXPECT_EQ(open.pages.size(), 1u);
    }
}

}  // namespace
