// Real PostScript and EPS files that nobody here wrote (made by gnuplot,
// groff, fig2dev, pnmtops and tex with dvips in the test, and the examples
// pstoedit ships)
// import, render as the program's raster export draws them and look as
// Ghostscript draws them at the same size, text and all.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/files/file_path.h"
#include "importexport/importers/ps_importer.h"
#include "model/object/object.h"
#include "tests/importexport/real_file_pictures.h"
#include "tests/model/kinds/image_test_support.h"
#include "tests/support/reference_cache.h"
#include "tests/support/run_command.h"

namespace {

using real_file_pictures::ExpectDrawnLikeTheirs;
using real_file_pictures::kDpi;
using testing_support::runCommand;
using testing_support::shellQuote;

constexpr const char* kPstoeditExamples = "/usr/share/doc/pstoedit/examples/";

// Imports `file` and compares it, drawn as the raster export draws it, with
// Ghostscript's picture of it at the same size; `stem` names the pictures in
// the test's folder.
void ExpectLooksAsGhostscriptDrawsIt(const std::string& file, const std::string& stem,
                                     double maxDifference) {
    // The reference cropped to what it draws, its edges smoothed as the
    // raster export smooths them.
    // Kept between runs.
    ASSERT_TRUE(testing_support::MakeReference(
        {testing_support::kGhostscriptVersion,
         {file},
         "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=pdfwrite -sOutputFile=@OUT@.pdf @IN@ "
         "2>/dev/null && gs -q -dSAFER -dBATCH -dNOPAUSE -dFirstPage=1 -dLastPage=1 "
         "-dTextAlphaBits=4 -dGraphicsAlphaBits=4 -sDEVICE=png16m -r" +
             std::to_string(kDpi) +
             " -sOutputFile=@OUT@ @OUT@.pdf 2>/dev/null; made=$?; rm -f @OUT@.pdf; exit $made",
         {}},
        stem + "-theirs.png"));
    CQZ_MivoObjectImporterPs importer;
    CQZ_FilePath path;
    path.SetPathUtf8(file);
    CQZ_MivoObject* root = importer.ImportFile(path, 0);
    ASSERT_NE(root, nullptr) << std::string(importer.message.begin(), importer.message.end());
    EXPECT_TRUE(importer.message.empty())
        << std::string(importer.message.begin(), importer.message.end());
    ExpectDrawnLikeTheirs(root, stem, maxDifference);
}

class PsRealFiles : public image_test::AssetFolderTest {};

TEST_F(PsRealFiles, FilesLookAsGhostscriptDrawsThem) {
    struct Row {
        const char* name;
        // Makes `name` in the test's folder; empty for a pstoedit example.
        std::string command;
        double maxDifference;
    };
    // What differs: the edges' anti-aliasing, lines drawn one pixel wide
    // (the import's strokes keep no width) and, for pictures, the sampling
    // of their pixels.
    const Row rows[] = {
        // Filled curves, their paths left open.
        {"gnuplot.eps",
         "gnuplot -e \"set terminal postscript eps color; set output 'gnuplot.eps'; unset border; "
         "unset tics; unset key; set style fill solid; plot [0:6] sin(x) with filledcurves y1=0 "
         "lc rgb 'blue'\"",
         0.05},
        // Boxes and the filled heads of arrows.
        {"groff.ps",
         "printf '.PS\\nbox fill 0.5 wid 1 ht 0.5; arrow; box wid 0.5 ht 1 fill 0.2\\n.PE\\n' | "
         "groff -p -Tps > groff.ps",
         0.08},
        // A filled polygon, and a line whose arrow head clippath cuts out.
        {"fig.eps",
         "printf '#FIG 3.2\\nLandscape\\nCenter\\nInches\\nLetter\\n100.00\\nSingle\\n-2\\n1200 "
         "2\\n"
         "2 3 0 1 0 4 50 -1 20 0.000 0 0 -1 0 0 5\\n\\t 600 600 2400 600 2400 1800 600 1800 600 "
         "600\\n2 1 0 2 0 7 40 -1 -1 0.000 0 0 -1 1 0 2\\n\\t1 1 2.00 120.00 240.00\\n\\t 600 2400 "
         "3000 2400\\n' > in.fig && fig2dev -L eps in.fig fig.eps",
         0.07},
        // A picture whose samples a procedure reads with readhexstring, one
        // point a pixel (the export smooths pictures it enlarges).
        {"pnmtops.ps",
         "awk 'BEGIN { print \"P3\"; print 48, 32; print 255; for (y = 0; y < 32; ++y) "
         "for (x = 0; x < 48; ++x) print x * 5, y * 8, (x < 24) ? 255 : 40 }' > in.ppm && "
         "pnmtops -nocenter -noturn -scale 1 in.ppm > pnmtops.ps 2>/dev/null",
         0.05},
        // Fills of open paths, even-odd ones among them; no magic line.
        {"pathtest.ps", "", 0.07},
        {"closepathtest.ps", "", 0.05},
        {"eofill.ps", "", 0.05},
        // Clips, clippath and fills of the clip.
        {"cliptst2.ps", "", 0.08},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = row.command.empty() ? std::string(kPstoeditExamples) + row.name
                                                     : (temp / row.name).string();
        if (!row.command.empty()) {
            ASSERT_EQ(runCommand("cd " + shellQuote(temp.path().string()) + " && " + row.command)
                          .exitCode,
                      0)
                << "the test packages are not installed";
        }
        ASSERT_TRUE(std::filesystem::exists(file)) << "the test packages are not installed";
        ExpectLooksAsGhostscriptDrawsIt(file, (temp / row.name).string(), row.maxDifference);
    }
}

// A page of plain TeX through dvips: its text in the Type 1 fonts it
// carries, and its rules, which dvips paints as image masks of one sample.
// Only a machine without dvips skips it; with dvips installed, a page that
// cannot be made fails.
TEST_F(PsRealFiles, DvipsPageLooksAsGhostscriptDrawsIt) {
    if (runCommand("command -v dvips >/dev/null 2>&1").exitCode != 0) {
        GTEST_SKIP() << "dvips is not installed (texlive-binaries)";
    }
    temp.write("page.tex",
               "\\nopagenumbers\\hsize=3in\\vsize=2in\n"
               "A few words set by tex.\\par\n"
               "\\hrule height 2pt\n"
               "$$\\sum_{i=1}^n i^2 = {n(n+1)(2n+1)\\over 6}$$\n"
               "\\noindent\\vrule width 1in height 0.5in\n"
               "\\bye\n");
    // The caches and the font maps' state in the test's folder, never in the
    // user's home; -M: fonts are the shipped Type 1 ones, none is generated.
    const std::string folder = shellQuote(temp.path().string());
    ASSERT_EQ(runCommand("cd " + folder + " && export TEXMFVAR=" + folder +
                         "/texmf-var TEXMFCACHE=" + folder + "/texmf-cache TEXMFHOME=" + folder +
                         "/texmf && tex -interaction=batchmode page.tex >/dev/null 2>&1 && "
                         "dvips -q -M -o dvips.ps page.dvi 2>/dev/null")
                  .exitCode,
              0)
        << "tex or dvips could not make the page (texlive-base is needed)";
    const std::string file = (temp / "dvips.ps").string();
    ASSERT_TRUE(std::filesystem::exists(file));
    // What differs: the edges' anti-aliasing of the rules and the bar.
    ExpectLooksAsGhostscriptDrawsIt(file, (temp / "dvips").string(), 0.05);
}

}  // namespace
