// The import job: the filter pattern picks the importer and the call, the
// page index and the flag word travel apart, and EPS and AI files the
// PostScript importer turns down are read again as PDF.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "importexport/framework/import_flags.h"
#include "importexport/framework/import_job.h"
#include "importexport/framework/importer.h"
#include "model/group/group.h"

namespace {

// What the fake importers were asked, in order.
std::vector<std::string>& Calls() {
    // The job makes its importers itself and the tests never hold one, so the log is shared
    // through this static. It lasts from test to test and has to be cleared.
    static std::vector<std::string> calls;
    return calls;
}

// Status the fake PostScript importer will report; set before the job runs, as the importer
// doesn't exist yet.
int& PostScriptStatus() {
    static int status = 0;
    return status;
}

bool& PostScriptSucceeds() {
    static bool succeeds = false;
    return succeeds;
}

class RecordingImporter : public CQZ_MivoObjectImporter {
public:
    explicit RecordingImporter(std::string name) : name(std::move(name)) {}
    CQZ_MivoObject* ImportFile(const CQZ_FilePath& path, std::uint32_t importFlags) override {
        // Logged before Answer, so a call that ends in a null result is recorded as well. The path
        // and flags are part of the text, which lets one string comparison check all the
        // arguments.
        Calls().push_back(name + " file " + path.GetPathUtf8() + " flags " +
                          std::to_string(importFlags));
        return Answer();
    }
    CQZ_MivoObject* ImportFilePage(const CQZ_FilePath& path, int page,
                                   std::uint32_t importFlags) override {
        Calls().push_back(name + " page " + std::to_string(page) + " of " + path.GetPathUtf8() +
                          " flags " + std::to_string(importFlags));
        return Answer();
    }

protected:
    // A new group that the caller owns; overridden where an importer has to fail.
    virtual CQZ_MivoObject* Answer() { return new CQZ_MivoObjectGroup; }
    std::string name;
};

class FakePostScript : public RecordingImporter {
public:
    FakePostScript() : RecordingImporter("ps") {}

protected:
    CQZ_MivoObject* Answer() override {
        // The status is set on success as well, so the tests can show that it counts only when no
        // object came back.
        status = PostScriptStatus();
        return PostScriptSucceeds() ? new CQZ_MivoObjectGroup : nullptr;
    }
};

class ImportJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        PostScriptStatus() = 0;
        PostScriptSucceeds() = false;
        // SetImporterMaker hands back the maker it replaces. The makers are shared by the whole
        // program, so the old ones are kept here for TearDown, whose indices must follow this same
        // order.
        saved = std::array<IMPORTER_MAKER, 5>{
            SetImporterMaker(IMPORTER_PDF,
                             [] {
                                 return std::unique_ptr<CQZ_MivoObjectImporter>(
                                     new RecordingImporter("pdf"));
                             }),
            SetImporterMaker(IMPORTER_SVG,
                             [] {
                                 return std::unique_ptr<CQZ_MivoObjectImporter>(
                                     new RecordingImporter("svg"));
                             }),
            SetImporterMaker(
                IMPORTER_POSTSCRIPT,
                [] { return std::unique_ptr<CQZ_MivoObjectImporter>(new FakePostScript); }),
            SetImporterMaker(IMPORTER_MTC,
                             [] {
                                 return std::unique_ptr<CQZ_MivoObjectImporter>(
                                     new RecordingImporter("mtc"));
                             }),
            SetImporterMaker(IMPORTER_PLT, [] {
                return std::unique_ptr<CQZ_MivoObjectImporter>(new RecordingImporter("plt"));
            })};
    }
    void TearDown() override {
        SetImporterMaker(IMPORTER_PDF, saved[0]);
        SetImporterMaker(IMPORTER_SVG, saved[1]);
        SetImporterMaker(IMPORTER_POSTSCRIPT, saved[2]);
        SetImporterMaker(IMPORTER_MTC, saved[3]);
        SetImporterMaker(IMPORTER_PLT, saved[4]);
    }

    // The calls the job made; the object it returned is deleted.
    std::vector<std::string> Run(const std::string& pattern, std::uint32_t flags, int page,
                                 bool* gotObject = nullptr) {
        IMPORT_JOB job;
        job.path.SetPathUtf8("/f");
        job.filterPattern = pattern;
        job.flags = flags;
        job.page = page;
        CQZ_MivoObject* object = RunImportJob(job);
        // Noted before the delete. Deleting a null result is harmless, so failed jobs need no
        // branch.
        if (gotObject != nullptr) *gotObject = object != nullptr;
        delete object;
        // A copy of the whole log, not just this run's part: a test that calls Run twice has to
        // clear the log in between.
        return Calls();
    }

    std::array<IMPORTER_MAKER, 5> saved{};
};

TEST_F(ImportJobTest, PdfFlagsNeverChooseThePage) {
    bool got = false;
    // The flag word is 8 while the page stays 0; if the two were mixed up, page 8 would be asked
    // for. The next call has flags 256 and page 4 for the same reason.
    EXPECT_EQ(Run("*.pdf", IMPORT_KEEP_POSITION, 0, &got),
              std::vector<std::string>{"pdf page 0 of /f flags 8"});
    EXPECT_TRUE(got);
    Calls().clear();
    EXPECT_EQ(Run("*.pdf", IMPORT_PAGE_OPTION, 4),
              std::vector<std::string>{"pdf page 4 of /f flags 256"});
    Calls().clear();
    // MTC goes through the page call as well, unlike SVG and PLT below.
    EXPECT_EQ(Run("*.mtc", 0, 2), std::vector<std::string>{"mtc page 2 of /f flags 0"});
}

TEST_F(ImportJobTest, PatternsMatchWholeAndExactly) {
    struct Case {
        const char* pattern;
        std::vector<std::string> calls;
    };
    // A shorter, a longer and an upper-case pattern all miss, so there is no prefix match and no
    // case folding. PLT gets flags 0 although the job carries 0x48, which SVG receives unchanged
    // as 72.
    const Case cases[] = {
        {"*.svg", {"svg file /f flags 72"}}, {"*.sv", {}},  {"*.svgz", {}}, {"*.SVG", {}}, {"", {}},
        {"*.plt", {"plt file /f flags 0"}},  {"*.dxf", {}},  // no DXF importer installed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        Calls().clear();
        // Starts as true, so a false below must have been written by Run.
        bool got = true;
        EXPECT_EQ(Run(c.pattern, 0x48, 0, &got), c.calls);
        // An object comes back exactly when an importer was called.
        EXPECT_EQ(got, !c.calls.empty());
    }
}

TEST_F(ImportJobTest, PostScriptFallsBackToPdf) {
    struct Case {
        const char* name;
        const char* pattern;
        bool succeeds;
        int status;
        std::vector<std::string> calls;
    };
    // AI falls back to PDF whenever no object was read, whatever the status; EPS does so only with
    // status 12. An EPS that was read stays with PostScript even at status 12.
    const Case cases[] = {
        {"ai turned down", "*.ai", false, 0, {"ps file /f flags 8", "pdf page 0 of /f flags 8"}},
        {"ai read", "*.ai", true, 0, {"ps file /f flags 8"}},
        {"eps with status 12",
         "*.eps",
         false,
         12,
         {"ps file /f flags 8", "pdf page 0 of /f flags 8"}},
        {"eps with another status", "*.eps", false, 3, {"ps file /f flags 8"}},
        {"eps read", "*.eps", true, 12, {"ps file /f flags 8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls().clear();
        PostScriptSucceeds() = c.succeeds;
        PostScriptStatus() = c.status;
        // The job asks for page 5, yet the PDF fallback is expected to open page 0 with the flags
        // kept.
        EXPECT_EQ(Run(c.pattern, IMPORT_KEEP_POSITION, 5), c.calls);
    }
}

TEST(ImportFlags, InsertFlagsFollowTheKeepPositionBit) {
    // With the keep-position bit the result is 16; without it 64 is added, giving 80. The page
    // option has no part in this.
    EXPECT_EQ(ImportInsertFlags(IMPORT_KEEP_POSITION), 16);
    EXPECT_EQ(ImportInsertFlags(IMPORT_PAGE_OPTION), 80);
    // One past the last format has no maker, and the answer is null.
    EXPECT_EQ(MakeImporter(IMPORTER_FORMAT_COUNT), nullptr);
}

}  // namespace
