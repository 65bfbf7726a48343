// A small SVGZ file that inflates to nine million rectangles: the reader
// stops at its element budget and the importer keeps what came first.
//
// Bound: in the optimised build the import ends within 5 s and 1 GB of
// address space (guarded generously here: timing belongs to the benchmarks).
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <memory>
#include <string>

#include "foundation/files/file_path.h"
#include "importexport/svg/svg_importer.h"
#include "importexport/svg/svg_limits.h"
#include "model/object/object.h"
#include "support/bounded_child.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ChildOutcome;
using testing_support::MiB;
using testing_support::RunBoundedChild;

TEST(SvgBombFiles, NineMillionRectanglesStopAtTheElementBudget) {
    if (testing_support::kSanitizedBuild) GTEST_SKIP() << "measured in the optimised build";
    testing_support::TempDir temp;
    const std::string path = (temp / "rects.svgz").string();
    {
        gzFile file = gzopen(path.c_str(), "wb9");
        ASSERT_NE(file, nullptr);
        const std::string open = "<svg xmlns='http://www.w3.org/2000/svg'>";
        gzwrite(file, open.data(), unsigned(open.size()));
        std::string block;
        for (int i = 0; i < 10000; ++i) block += "<rect/>";
        for (int i = 0; i < 900; ++i) gzwrite(file, block.data(), unsigned(block.size()));
        gzwrite(file, "</svg>", 6);
        gzclose(file);
    }
    EXPECT_EQ(RunBoundedChild(
                  MiB(1024),
                  [&] {
                      CQZ_MivoObjectImporterSvg importer;
                      std::unique_ptr<CQZ_MivoObject> result(
                          importer.ImportFile(CQZ_FilePath(std::u16string(path.begin(), path.end())), 0));
                      return result != nullptr && !result->children.empty() &&
                             result->children.size() < kSvgMaxElements;
                  },
                  std::chrono::seconds(15)),
              ChildOutcome::Accepted);
}

}  // namespace
