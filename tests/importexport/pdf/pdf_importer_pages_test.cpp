// Several pages of one file imported together: one guard child for the
// document, each page as its own import gives it, and pages that cannot be
// read fail alone with their own status.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "importexport/importers/pdf_importer.h"
#include "importexport/pdf/pdf_guarded_run.h"
#include "importexport/pdf_module/pdf_module_entries.h"
#include "model/object/object.h"
#include "tests/importexport/pdf/pdf_test_files.h"
#include "tests/support/temp_dir.h"

namespace {

// Imports several pages of one PDF in a single call and holds each result against the same page
// imported alone. Results and pageStatuses follow the order of the requested page list, so entry i
// belongs to pages[i], whether that page could be read or not. PdfGuardChildrenStarted is a
// running count, so the tests take the difference around a call. PathOf turns a test file's path
// into the importer's type, and Own takes over the returned objects.
CQZ_FilePath PathOf(const std::filesystem::path& file) {
    CQZ_FilePath path;
    path.SetPathUtf8(file.string());
    return path;
}

// Takes ownership of the raw pointers, keeping their order and any null among them. Call it once
// for a result, as a second call would free the same objects twice.
std::vector<std::unique_ptr<CQZ_MivoObject>> Own(const std::vector<CQZ_MivoObject*>& objects) {
    std::vector<std::unique_ptr<CQZ_MivoObject>> owned;
    for (CQZ_MivoObject* object : objects) owned.emplace_back(object);
    return owned;
}

TEST(PdfImporterPages, OneGuardChildForTheDocument) {
    testing_support::TempDir dir;
    const CQZ_FilePath path = PathOf(dir.write("four.pdf", pdf_test::ManyPagePdf(4)));
    // Out of order on purpose, with page 7 of a four-page file in the middle. The pages after it
    // must still be read, and index 2 must hold its failure.
    const std::vector<int> pages = {0, 2, 7, 3, 1};
    CQZ_MivoObjectImporterPdf importer;
    const std::size_t before = PdfGuardChildrenStarted();
    const auto results = Own(importer.ImportFilePages(path, pages, 0));
    EXPECT_EQ(PdfGuardChildrenStarted() - before, 1u);
    ASSERT_EQ(results.size(), pages.size());
    ASSERT_EQ(importer.pageStatuses.size(), pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i]);
        ASSERT_NE(results[i], nullptr);
        CQZ_MivoObjectImporterPdf single;
        const std::size_t singleBefore = PdfGuardChildrenStarted();
        // The lone import is the yardstick for status, child count, bounds and name. It also runs
        // for page 7, where both ways must fail alike.
        const std::unique_ptr<CQZ_MivoObject> alone(single.ImportFilePage(path, pages[i], 0));
        // A page alone: one child loads and tries it.
        EXPECT_EQ(PdfGuardChildrenStarted() - singleBefore, 1u);
        EXPECT_EQ(importer.pageStatuses[i], single.status);
        EXPECT_EQ(results[i]->children.size(), alone->children.size());
        const BOX_2D a = results[i]->GetBounds(), b = alone->GetBounds();
        // Exact equality is asked for, as both imports work from the same bytes and should do the
        // same arithmetic.
        EXPECT_DOUBLE_EQ(a.x0, b.x0);
        EXPECT_DOUBLE_EQ(a.y0, b.y0);
        EXPECT_DOUBLE_EQ(a.x1, b.x1);
        EXPECT_DOUBLE_EQ(a.y1, b.y1);
        EXPECT_EQ(results[i]->name.ToWString(), alone->name.ToWString());
    }
    EXPECT_EQ(importer.pageStatuses[2], static_cast<std::int32_t>(PdfReadStatus::PageOutOfRange));
    EXPECT_TRUE(results[2]->children.empty());
    EXPECT_EQ(importer.pageStatuses[0], static_cast<std::int32_t>(PdfReadStatus::Ok));
    EXPECT_FALSE(results[0]->children.empty());
}

// A document that cannot be loaded gives every page an empty group and the
// load's status; a page whose drawing breaks fails alone.
TEST(PdfImporterPages, UnreadableDocumentsAndPagesFailCleanly) {
    testing_support::TempDir dir;
    const std::string whole = pdf_test::ManyPagePdf(3);
    struct FileCase {
        const char* name;
        std::string bytes;
        // A status of -1 stands for "some failure, whichever": such a case is checked to be other
        // than Ok and to agree between the two ways of importing.
        std::int32_t status;
    } cases[] = {
        {"truncated", whole.substr(0, whole.size() / 3), -1},
        {"not a PDF", "not a PDF at all", static_cast<std::int32_t>(PdfReadStatus::NotPdf)},
        {"empty", "", -1},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one file name, so both imports of a case must be done before the next
        // case writes its bytes.
        const CQZ_FilePath path = PathOf(dir.write("bad.pdf", c.bytes));
        CQZ_MivoObjectImporterPdf single;
        const std::unique_ptr<CQZ_MivoObject> alone(single.ImportFilePage(path, 1, 0));
        CQZ_MivoObjectImporterPdf importer;
        const auto results = Own(importer.ImportFilePages(path, {0, 1, 2}, 0));
        ASSERT_EQ(results.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_NE(results[i], nullptr);
            EXPECT_TRUE(results[i]->children.empty());
            // One lone import of page 1 serves as the reference for all three pages, since the
            // failure lies in the document and not in a page.
            EXPECT_EQ(importer.pageStatuses[i], single.status);
        }
        EXPECT_NE(single.status, static_cast<std::int32_t>(PdfReadStatus::Ok));
        if (c.status >= 0) {
            EXPECT_EQ(single.status, c.status);
        }
    }

    pdf_test::PdfPageDescription broken;
    // Fills a square and then opens a string that has no closing bracket, so the content ends in
    // the middle of a token.
    broken.content = "0 0 10 10 re f 1 0 0 1 0 0 cm (never closed";
    const CQZ_FilePath brokenPath = PathOf(dir.write("broken.pdf", pdf_test::OnePagePdf(broken)));
    CQZ_MivoObjectImporterPdf single;
    const std::unique_ptr<CQZ_MivoObject> alone(single.ImportFilePage(brokenPath, 0, 0));
    CQZ_MivoObjectImporterPdf importer;
    const auto results = Own(importer.ImportFilePages(brokenPath, {0, 1}, 0));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(importer.pageStatuses[0], single.status);
    // Compared with the lone import and not with a fixed number, so the test holds however much of
    // the broken page is kept.
    EXPECT_EQ(results[0]->children.size(), alone->children.size());
    EXPECT_EQ(importer.pageStatuses[1], static_cast<std::int32_t>(PdfReadStatus::PageOutOfRange));
}

}  // namespace
