// Every file of librsvg's crash, render-crash and SVG 1.1 reference fixtures
// (package librsvg2-tests) reads to its end: no crash, no sanitizer report,
// and the reader's answer agrees with what it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_status.h"
#include "support/temp_dir.h"
#include "svg_trace.h"

namespace {

namespace fs = std::filesystem;

const char* const kFixtureFolders[] = {
    "/usr/libexec/installed-tests/RSVG/fixtures/crash",
    "/usr/libexec/installed-tests/RSVG/fixtures/render-crash",
    "/usr/libexec/installed-tests/RSVG/fixtures/reftests/svg1.1",
};

std::vector<fs::path> FixtureFiles() {
    std::vector<fs::path> files;
    for (const char* folder : kFixtureFolders) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file()) files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Every element the trace opens is closed again, and every group too, but
// for the groups patterns open (the client finds those by the pattern's id).
bool Balanced(const std::string& trace, int patterns) {
    int groups = 0;
    int elements = 0;
    std::size_t at = 0;
    while (at < trace.size()) {
        const std::size_t end = trace.find('\n', at);
        const std::string line = trace.substr(at, end - at);
        if (line.starts_with("BeginGroup")) ++groups;
        if (line.starts_with("EndGroup")) --groups;
        if (line.starts_with("BeginElement")) ++elements;
        if (line.starts_with("EndElement")) --elements;
        if (groups < 0 || elements < 0) return false;
        at = end == std::string::npos ? trace.size() : end + 1;
    }
    return groups >= 0 && groups <= patterns && elements == 0;
}

// Pattern elements in the file, or a great many for a compressed one.
int PatternCount(const fs::path& file) {
    if (file.extension() != ".svg") return 1 << 30;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int count = 0;
    for (std::size_t at = text.find("<pattern"); at != std::string::npos;
         at = text.find("<pattern", at + 1)) {
        ++count;
    }
    return count;
}

TEST(SvgFixtureFiles, EveryFixtureReadsToItsEnd) {
    const std::vector<fs::path> files = FixtureFiles();
    if (files.empty()) GTEST_SKIP() << "librsvg2-tests is not installed";
    int suiteDocuments = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        svg_trace::TracingParser tracing;
        ASSERT_TRUE(tracing.ParseFile(file.string()));
        const int status = tracing.parser.ReadStatus();
        EXPECT_TRUE(status == SVG_OK || status == SVG_PARSE_ERROR || status == SVG_LIMIT_REACHED)
            << status;
        EXPECT_TRUE(Balanced(tracing.trace, PatternCount(file)));
        // A document whose root is svg renders as one group around the rest.
        if (tracing.parser.Context()->root) {
            EXPECT_TRUE(tracing.trace.starts_with("BeginGroup"));
        }
        // The documents of the SVG 1.1 suite are well-formed, each with an svg root.
        if (file.extension() == ".svg" && file.string().find("/svg1.1/") != std::string::npos) {
            EXPECT_EQ(status, SVG_OK);
            EXPECT_TRUE(tracing.parser.Context()->root != nullptr);
            ++suiteDocuments;
        }
    }
    EXPECT_GT(suiteDocuments, 0);
}

// The fuzzer's seeds read to their end too; the one of inline pictures shows
// each kind of data URI decoded (PNG, JPEG, GIF) and the others refused.
TEST(SvgFixtureFiles, FuzzSeedsReadToTheirEnd) {
    const fs::path seeds = testing_support::dataFile("../../fuzz/seeds/svg");
    int count = 0;
    std::error_code error;
    for (fs::directory_iterator it(seeds, error), end; !error && it != end; it.increment(error)) {
        SCOPED_TRACE(it->path().string());
        svg_trace::TracingParser tracing;
        ASSERT_TRUE(tracing.ParseFile(it->path().string()));
        EXPECT_TRUE(Balanced(tracing.trace, PatternCount(it->path())));
        ++count;
        if (it->path().filename() == "inline-pictures.svg") {
            EXPECT_NE(tracing.trace.find("RenderImage 2x2 at 0px 0px size 2px 2px\n"),
                      std::string::npos)
                << tracing.trace;
            EXPECT_NE(tracing.trace.find("RenderImage 2x2 at 3px 0px size 4px 4px\n"),
                      std::string::npos);
            std::size_t images = 0;
            for (std::size_t at = tracing.trace.find("RenderImage"); at != std::string::npos;
                 at = tracing.trace.find("RenderImage", at + 1)) {
                ++images;
            }
            EXPECT_EQ(images, 3u);
        }
    }
    EXPECT_GT(count, 3);
}

}  // namespace
