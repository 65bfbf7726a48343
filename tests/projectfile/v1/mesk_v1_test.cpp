// The version-1 file road: a fixture project opens as one page of groups in
// current units, the error codes, the read flags, the parts of a file that
// are read and those that are not, the read-only Write and the factory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/object_types.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v1/cricut_document.h"
#include "projectfile/v1/mesk_v1.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/projectfile/v1/legacy_fixtures.h"

namespace {

using legacy_test::Element;
using legacy_test::File;
using legacy_test::Outlines;
using legacy_test::Path;
using legacy_test::Square;
using testing_support::PathOf;
using testing_support::TempDir;

// A glyph of one square outline (0, 0)-(512, 1024) at x, y in inches.
std::string Glyph(double x, double y, const std::string& more = "") {
    return Element("glyph",
                   "id=\"65\" x=\"" + legacy_test::Number(x) + "\" y=\"" + legacy_test::Number(y) +
                       "\" w=\"0.5\" h=\"1\" advance_width=\"512\"" + more,
                   "<font name=\"Arial\" bold=\"false\" italic=\"false\" >\n</font>\n" +
                       Outlines(Path(Square(0, 0, 512, 1024))));
}

std::string Group(const std::string& attributes, const std::string& children) {
    return Element("group_data", attributes, children);
}

std::string CricutData(const std::string& groups, const std::string& attributes = "") {
    return Element("cricut_data", attributes, groups);
}

struct ReadResult {
    bool ok = false;
    std::int32_t error = -1;
    std::int32_t versionMajor = -1;
    std::int32_t versionMinor = -1;
};

ReadResult ReadText(const std::string& text, PROJECT_DOCUMENT& document,
                    MESK_READ_FLAGS flags = MESK_READ_NONE, const char* name = "in.mesk") {
    TempDir dir;
    const std::filesystem::path file = dir.write(name, text);
    CQZ_MivoMeskV1 reader;
    ReadResult result;
    result.ok = reader.Read(PathOf(file), &document, flags);
    result.error = reader.errorCode;
    result.versionMajor = reader.context.fileVersionMajor;
    result.versionMinor = reader.context.fileVersionMinor;
    return result;
}

TEST(MeskV1Read, FixtureOpensAsOnePageOfScaledGroups) {
    const std::string text =
        File(CricutData(Group("x=\"2\" y=\"3\" w=\"1\" h=\"1\"", Glyph(1, 0.5) + Glyph(1.5, 0.5)) +
                        Group("x=\"0\" y=\"0\" w=\"0.5\" h=\"1\"", Glyph(0, 0))));
    PROJECT_DOCUMENT document;
    const ReadResult result = ReadText(text, document);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.error, MESK_ERROR_NONE);
    EXPECT_EQ(result.versionMajor, 1);
    EXPECT_EQ(result.versionMinor, 0);
    ASSERT_EQ(document.pages.size(), 1u);
    PAGE_DATA* page = document.pages.front().get();
    EXPECT_EQ(document.currentPage, page);

    // The groups are the root's own children, without a layer between.
    ASSERT_EQ(page->root->children.size(), 2u);
    CQZ_MivoObject* first = page->root->children[0];
    ASSERT_EQ(first->type, OBJECT_TYPE_GROUP);
    ASSERT_EQ(first->children.size(), 2u);
    EXPECT_EQ(page->root->children[1]->children.size(), 1u);
    for (CQZ_MivoObject* shape : first->children) {
        EXPECT_EQ(shape->type, OBJECT_TYPE_SHAPE);
        ASSERT_EQ(legacy_test::PathsOf(shape).size(), 1u);
        EXPECT_TRUE(legacy_test::PathsOf(shape).front()->closed);
    }

    // The glyph at 1, 0.5 in the group at 2, 3: its outline point (0, 0)
    // lies at (168, 196) in 1/56 inch, at (288.1647, 336.1921) on the page.
    const auto anchors = legacy_test::Anchors(*legacy_test::PathsOf(first->children[0]).front());
    ASSERT_FALSE(anchors.empty());
    const PATH_NODE* start = legacy_test::PathsOf(first->children[0]).front()->nodes.front();
    const auto [pageX, pageY] = legacy_test::PagePoint(first->children[0], *start);
    EXPECT_NEAR(pageX, 168.0 * kMeskV1PageScale, 1e-6);
    EXPECT_NEAR(pageY, 196.0 * kMeskV1PageScale, 1e-6);
    EXPECT_NEAR(pageX, 288.1647, 5e-5);
    EXPECT_NEAR(pageY, 336.1921, 5e-5);
}

TEST(MeskV1Read, FailuresAndTheirCodes) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        std::int32_t error;
    };
    const Case cases[] = {
        {"not xml", "this is not a project", false, MESK_ERROR_PARSE},
        {"empty file", "", false, MESK_ERROR_PARSE},
        {"cut short", File(CricutData(Group("", Glyph(0, 0)))).substr(0, 120), false,
         MESK_ERROR_PARSE},
        {"root without children", "<xml></xml>", false, MESK_ERROR_NONE},
        {"no vandrel", "<xml><mivo2_data/></xml>", false, MESK_ERROR_NONE},
        {"vandrel without data", File(""), true, MESK_ERROR_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_DOCUMENT document;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        const ReadResult result = ReadText(c.text, document);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.error, c.error);
        // Nothing was read: the document keeps its page.
        EXPECT_EQ(document.pages.size(), 1u);
    }
}

TEST(MeskV1Read, ImportAppendsThePageOtherReadsReplaceThePages) {
    const std::string text = File(CricutData(Group("", Glyph(0, 0))));
    struct Case {
        MESK_READ_FLAGS flags;
        std::size_t pages;
    };
    const Case cases[] = {{MESK_READ_NONE, 1},
                          {MESK_READ_IMPORT, 3},
                          {MESK_READ_APPEND, 1},
                          {MESK_READ_REPLACE_PAGES, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        PROJECT_DOCUMENT document;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        ASSERT_TRUE(ReadText(text, document, c.flags, "Cards.mesk").ok);
        ASSERT_EQ(document.pages.size(), c.pages);
        EXPECT_EQ(document.currentPage, document.pages.back().get());
        EXPECT_EQ(document.currentPage->root->children.size(), 1u);
        if ((c.flags & MESK_READ_IMPORT) != 0) {
            EXPECT_EQ(document.importedPageSuffix.ToWString(), u" (Cards)");
        }
    }
}

TEST(MeskV1Read, OnlyTheFirstDataElementAndOnlyGroupsWithChildrenAreRead) {
    const std::string text = File(
        CricutData(Group("", Glyph(0, 0)) + Group("", "<font name=\"Arial\" />\n<unknown />\n") +
                   "<text_data />\n" + Group("", Glyph(0, 0) + Glyph(1, 0))) +
        CricutData(Group("", Glyph(0, 0))));
    PROJECT_DOCUMENT document;
    ASSERT_TRUE(ReadText(text, document).ok);
    ASSERT_EQ(document.pages.size(), 1u);
    const auto& groups = document.pages.front()->root->children;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->children.size(), 1u);
    EXPECT_EQ(groups[1]->children.size(), 2u);
}

TEST(MeskV1Read, MatSizeNeverReachesTheDocument) {
    for (const char* attributes :
         {"mat_size_x=\"24\" mat_size_y=\"12\"", "mat_size_x=\"18\" mat_size_y=\"12\""}) {
        SCOPED_TRACE(attributes);
        PROJECT_DOCUMENT document;
        const std::int32_t width = document.matWidth;
        const std::int32_t height = document.matHeight;
        ASSERT_TRUE(ReadText(File(CricutData(Group("", Glyph(0, 0)), attributes)), document).ok);
        EXPECT_EQ(document.matWidth, width);
        EXPECT_EQ(document.matHeight, height);
    }
}

TEST(MeskV1Document, SetMatSizeAcceptsOnlyTheThreeMats) {
    struct Case {
        std::int32_t width, height;
        bool accepted;
    };
    const Case cases[] = {{12, 12, true},  {24, 12, true},  {12, 6, false},
                          {18, 12, false}, {12, 24, false}, {-12, -6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        CRICUT_DOCUMENT legacy;
        legacy.Reset();
        EXPECT_EQ(legacy.SetMatSize(c.width, c.height), c.accepted);
        EXPECT_EQ(legacy.matWidth, c.accepted ? c.width : 12);
        EXPECT_EQ(legacy.matHeight, c.accepted ? c.height : 6);
    }
}

TEST(MeskV1Write, WritesNothingAndSucceeds) {
    TempDir dir;
    PROJECT_DOCUMENT document;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    CQZ_MivoMeskV1 writer;
    writer.errorCode = MESK_ERROR_WRITE_FAILED;
    EXPECT_TRUE(writer.Write(PathOf(dir / "out.mesk"), &document, MESK_WRITE_NONE));
    EXPECT_EQ(writer.errorCode, MESK_ERROR_NONE);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.mesk"));
}

// A factory that makes bare objects of version 3 and records what it was asked.
class OlderFactory : public CQZ_MeskVersionFactory {
public:
    std::unique_ptr<CQZ_MivoMesk> Create(MESK_VERSION version) override {
        asked.push_back(version);
        return version == MESK_VERSION::V3 ? std::make_unique<CQZ_MivoMesk>() : nullptr;
    }
    std::vector<MESK_VERSION> asked;
};

TEST(MeskV1Factory, MakesVersionOneAndChainsTheOthers) {
    CQZ_MeskVersionFactory* before = GetMeskVersionFactory();
    OlderFactory older;
    SetMeskVersionFactory(&older);
    InstallMeskV1Factory();
    std::unique_ptr<CQZ_MivoMesk> v1 = SelectMeskReader(PathOf("a.MESK"));
    EXPECT_NE(dynamic_cast<CQZ_MivoMeskV1*>(v1.get()), nullptr);
    std::unique_ptr<CQZ_MivoMesk> v3 = SelectMeskReader(PathOf("a.mesk3"));
    EXPECT_EQ(dynamic_cast<CQZ_MivoMeskV1*>(v3.get()), nullptr);
    EXPECT_EQ(older.asked, std::vector<MESK_VERSION>{MESK_VERSION::V3});
    // No writer for ".mesk".
    EXPECT_EQ(SelectMeskWriter(PathOf("a.mesk")), nullptr);
    SetMeskVersionFactory(before);
}

}  // namespace
