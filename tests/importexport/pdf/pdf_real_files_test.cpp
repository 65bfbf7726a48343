// Real PDF pages that nobody here wrote (manuals and test pages of Debian
// packages) import, render as the program's raster export draws them and
// look as pdftocairo draws them at the same size. Where the import draws no text of
// a file's fonts (Type 1 programs of TeX documents, which it does not read),
// the text is left out of both sides: Ghostscript filters it from the
// reference file.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "importexport/image_export/bitmap_renderer.h"
#include "importexport/image_export/export_image_options.h"
#include "importexport/importers/pdf_importer.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/render/render_flags.h"
#include "model/text/font_cache.h"
#include "model/text/group_text.h"
#include "tests/importexport/real_file_pictures.h"
#include "tests/importexport/installed_fonts_test.h"
#include "tests/support/reference_cache.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"
#include "ui/draw/draw_surface.h"

namespace {

using testing_support::TempDir;

using real_file_pictures::ExpectDrawnLikeTheirs;
using real_file_pictures::kDpi;

void RemoveTexts(CQZ_MivoObject* object) {
    auto& children = object->children;
    for (std::size_t i = 0; i < children.size();) {
        if (dynamic_cast<CQZ_MivoObjectGroupText*>(children[i]) != nullptr) {
            delete children[i];
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        RemoveTexts(children[i]);
        ++i;
    }
}

// Pictures keep their pixels in the assets folder: a folder of the test's own.
class PdfRealFiles : public image_test::InstalledFontsTest {};

TEST_F(PdfRealFiles, PagesLookAsPdftocairoDrawsThem) {
    struct Row {
        const char* file;
        int page;  // from 1
        bool text;
        double maxDifference;
    };
    // Pages with drawings, pictures and colour ramps; the first three with
    // their text (TrueType fonts, embedded subsets among them).
    // What differs: the edges' anti-aliasing, glyph shapes where the
    // installed font stands in for a file's own, and the letters' exact
    // positions along their lines.
    const Row rows[] = {
        {"/usr/share/cups/data/form_english.pdf", 1, true, 0.06},
        {"/usr/share/cups/data/default-testpage.pdf", 1, true, 0.02},
        {"/usr/share/cups/data/classified.pdf", 1, true, 0.04},
        {"/usr/share/doc/asymptote/asymptote.pdf", 135, false, 0.025},
        {"/usr/share/doc/asymptote/CAD.pdf", 6, false, 0.05},
        {"/usr/share/doc/ghostscript/GS9_Color_Management.pdf", 19, false, 0.01},
    };
    const TempDir& dir = temp;
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " page " + std::to_string(row.page));
        ASSERT_TRUE(std::filesystem::exists(row.file)) << "the test packages are not installed";
        const std::string stem = (dir / ("row" + std::to_string(++index))).string();
        std::string reference = row.file;
        if (!row.text) {
            // The page alone, then without its text: kept between runs (the
            // dates Ghostscript writes into it too) by the programs'
            // versions.
            reference = stem + "-notext.pdf";
            ASSERT_TRUE(testing_support::MakeReference(
                {testing_support::kInstalledPackagesVersion,
                 {row.file},
                 "qpdf @IN@ --pages . " + std::to_string(row.page) +
                     " -- @OUT@.page.pdf && gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite "
                     "-dFILTERTEXT -sOutputFile=@OUT@ @OUT@.page.pdf 2>/dev/null; made=$?; "
                     "rm -f @OUT@.page.pdf; exit $made",
                 {}},
                reference));
        }
        const int referencePage = row.text ? row.page : 1;
        ASSERT_TRUE(testing_support::MakeReference(
            {testing_support::kPdftocairoVersion,
             {reference},
             "pdftocairo -png -singlefile -r " + std::to_string(kDpi) + " -f " +
                 std::to_string(referencePage) + " -l " + std::to_string(referencePage) +
                 " @IN@ - > @OUT@",
             {}},
            stem + "-theirs.png"));
        CQZ_MivoObjectImporterPdf importer;
        // In this process: the guard child's time limit is no measure of a
        // sanitized build on a busy machine.
        importer.guardInChild = false;
        CQZ_FilePath path;
        path.SetPathUtf8(row.file);
        CQZ_MivoObject* root = importer.ImportFilePage(path, row.page - 1, 0);
        ASSERT_NE(root, nullptr);
        if (!row.text) RemoveTexts(root);
        ExpectDrawnLikeTheirs(root, stem, row.maxDifference);
    }
}

}  // namespace
