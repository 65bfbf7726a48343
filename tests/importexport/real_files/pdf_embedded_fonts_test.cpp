// PDF text in the font programs the files carry: Type 1 (what TeX writes),
// CFF and TrueType, subsets and whole programs, each in a file the test
// makes, is drawn as pdftocairo draws it, and its letters are the file's own
// glyphs: their outlines have the extent FreeType gives the same glyphs of
// the font program the file was made from. A file whose font is named after
// an installed face of other shapes still shows its own.
#include <gtest/gtest.h>

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "importexport/importers/pdf_importer.h"
#include "model/object/object.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "tests/importexport/pdf/pdf_test_files.h"
#include "tests/importexport/real_file_pictures.h"
#include "tests/importexport/real_files/real_file_measure.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace real_file_tables;
using testing_support::readFile;
using testing_support::runCommand;
using testing_support::shellQuote;

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kNimbusRoman = "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.t1";
constexpr const char* kText = "Hamburgefonstiv 0123";

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A page of cairo's with the text in the font file's first face: cairo
// embeds a subset of it (TrueType as TrueType, CFF as CFF).
std::string CairoTextPdf(const std::string& fontFile) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string bytes;
    if (FT_Init_FreeType(&library) != 0) return {};
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) == 0) {
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        cairo_surface_t* surface =
            cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, 600, 100);
        cairo_t* cr = cairo_create(surface);
        cairo_set_font_face(cr, cairoFace);
        cairo_set_font_size(cr, 48);
        cairo_move_to(cr, 10, 70);
        cairo_show_text(cr, kText);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return bytes;
}

// A page whose simple font carries the whole TrueType program of `fontFile`
// under the PostScript name `baseName`; its widths from the program.
std::string WholeTrueTypePdf(const std::string& fontFile, const std::string& baseName) {
    const std::string program = readFile(fontFile);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string widths;
    if (FT_Init_FreeType(&library) != 0) return {};
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(program.data()),
                           FT_Long(program.size()), 0, &face) == 0) {
        for (int code = 32; code <= 126; ++code) {
            FT_Load_Char(face, FT_ULong(code), FT_LOAD_NO_SCALE);
            widths += std::to_string(std::lround(face->glyph->metrics.horiAdvance * 1000.0 /
                                                 face->units_per_EM)) +
                      " ";
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    const std::string content = std::string("BT /F1 48 Tf 10 30 Td (") + kText + ") Tj ET";
    pdf_test::PdfPageDescription page;
    page.content = content;
    page.mediaBox = "[0 0 600 100]";
    page.resources = "<< /Font << /F1 5 0 R >> >>";
    page.objects = {
        "<< /Type /Font /Subtype /TrueType /BaseFont /" + baseName +
            " /FirstChar 32 /LastChar 126 /Widths [" + widths +
            "] /Encoding /WinAnsiEncoding /FontDescriptor 6 0 R >>",
        "<< /Type /FontDescriptor /FontName /" + baseName +
            " /Flags 32 /FontBBox [-1021 -463 1793 1232] /ItalicAngle 0 /Ascent 928 "
            "/Descent -236 /CapHeight 729 /StemV 80 /FontFile2 7 0 R >>",
        pdf_test::PdfFileWriter::Stream("/Length1 " + std::to_string(program.size()), program)};
    return pdf_test::OnePagePdf(page);
}

void CollectGlyphs(CQZ_MivoObject* object, std::vector<const CQZ_MivoObjectGlyph*>& glyphs) {
    if (auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(object)) {
        for (int i = 0; i < text->GlyphCount(); ++i) glyphs.push_back(text->GlyphAt(i));
        return;
    }
    for (CQZ_MivoObject* child : object->children) CollectGlyphs(child, glyphs);
}

// Every imported glyph has the extent, in ems, that FreeType gives the glyph
// of its character in the font program `fontFile`.
void ExpectGlyphsOfProgram(CQZ_MivoObject* root, const std::string& fontFile) {
    std::vector<const CQZ_MivoObjectGlyph*> glyphs;
    CollectGlyphs(root, glyphs);
    ASSERT_GE(glyphs.size(), 15u);
    const std::string program = readFile(fontFile);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    ASSERT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(program.data()),
                                 FT_Long(program.size()), 0, &face),
              0);
    int compared = 0;
    for (const CQZ_MivoObjectGlyph* glyph : glyphs) {
        if (glyph->code == u' ') continue;
        SCOPED_TRACE(std::string("glyph of ") + char(glyph->code));
        const FT_UInt index = FT_Get_Char_Index(face, glyph->code);
        ASSERT_NE(index, 0u);
        ASSERT_EQ(FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE), 0);
        FT_BBox box;
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        const double em = face->units_per_EM;
        EXPECT_NEAR((glyph->emBox.xMax - glyph->emBox.xMin) / glyph->em, (box.xMax - box.xMin) / em,
                    0.01);
        EXPECT_NEAR((glyph->emBox.yMax - glyph->emBox.yMin) / glyph->em, (box.yMax - box.yMin) / em,
                    0.01);
        ++compared;
    }
    EXPECT_GE(compared, 15);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

class PdfEmbeddedFonts : public RealFileTableTest {};

TEST_F(PdfEmbeddedFonts, TextInTheFilesOwnProgramsLooksAsPdftocairoDrawsIt) {
    if (runCommand("command -v pdftex >/dev/null && command -v gs >/dev/null").exitCode != 0)
        GTEST_SKIP() << "pdftex or Ghostscript is not installed (texlive-binaries, ghostscript)";
    const std::string cmr10 = runCommand("kpsewhich cmr10.pfb").output;
    const std::string cmr10Path = cmr10.substr(0, cmr10.find('\n'));
    ASSERT_TRUE(std::filesystem::exists(cmr10Path)) << "texlive-base is not installed";
    const std::string folder = shellQuote(temp.path().string());
    const std::string tex =
        "cd " + folder + " && export TEXMFVAR=" + folder + " TEXMFCACHE=" + folder + " && ";
    const auto pdftex = [&](const std::string& name, const std::string& mapLine) {
        temp.write(name + ".tex",
                   "\\pdfoutput=1 \\pdfpagewidth=600bp \\pdfpageheight=100bp "
                   "\\hoffset=-1in \\voffset=-1in \\hsize=600bp \\parindent=0pt " +
                       mapLine +
                       "\\font\\big=cmr10 at 48pt \\nopagenumbers "
                       "\\vbox to 75bp{\\vfil\\hbox{\\kern10bp\\big " +
                       kText + "}}\\bye\n");
        return runCommand(tex + "pdftex -interaction=batchmode " + name + ".tex >/dev/null 2>&1")
                   .exitCode == 0;
    };
    // Ghostscript writes a Type 1 font as CFF.
    temp.write("times.ps", std::string("%!PS\n<< /PageSize [600 100] >> setpagedevice\n"
                                       "/NimbusRoman-Regular findfont 48 scalefont setfont\n"
                                       "10 30 moveto (") +
                               kText + ") show showpage\n");
    const auto ghostscript = [&](const std::string& name, const std::string& options) {
        return runCommand(tex + "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite " + options +
                          " -sOutputFile=" + name + ".pdf times.ps >/dev/null 2>&1")
                   .exitCode == 0;
    };
    ASSERT_TRUE(pdftex("type1-subset", ""));
    ASSERT_TRUE(pdftex("type1-whole", "\\pdfmapline{=cmr10 CMR10 <<cmr10.pfb}"));
    ASSERT_TRUE(ghostscript("cff-subset", ""));
    ASSERT_TRUE(ghostscript("cff-whole", "-dSubsetFonts=false"));
    temp.write("truetype-subset.pdf", CairoTextPdf(kDejaVu));
    temp.write(
        "cff-cairo-subset.pdf",
        CairoTextPdf("/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf"));
    // Named after an installed face of other shapes.
    temp.write("truetype-whole.pdf", WholeTrueTypePdf(kDejaVu, "NimbusSans-Regular"));

    struct Row {
        const char* file;
        std::string program;  // the font program the file was made from
        const char* kind;     // what pdffonts calls it
        double maxDifference;
    } rows[] = {
        {"type1-subset", cmr10Path, "Type 1", 0.02},
        {"type1-whole", cmr10Path, "Type 1", 0.02},
        // The glyphs match; the end of Ghostscript's line falls a pixel
        // apart from pdftocairo's, which its thin serifs show.
        {"cff-subset", kNimbusRoman, "Type 1C", 0.03},
        {"cff-whole", kNimbusRoman, "Type 1C", 0.03},
        {"cff-cairo-subset",
         "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf", "Type 1C",
         0.02},
        {"truetype-subset", kDejaVu, "TrueType", 0.02},
        {"truetype-whole", kDejaVu, "TrueType", 0.02},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string pdf = (temp / (std::string(row.file) + ".pdf")).string();
        const std::string fonts = runCommand("pdffonts " + shellQuote(pdf)).output;
        ASSERT_NE(fonts.find(row.kind), std::string::npos) << fonts;
        CQZ_MivoObjectImporterPdf importer;
        importer.guardInChild = false;
        CQZ_FilePath path;
        path.SetPathUtf8(pdf);
        const std::unique_ptr<CQZ_MivoObject> root(importer.ImportFilePage(path, 0, 0));
        ASSERT_NE(root, nullptr);
        ExpectGlyphsOfProgram(root.get(), row.program);
        std::string error;
        const double share = MeasurePdfFile(pdf, temp.path().string(), error);
        ASSERT_GE(share, 0) << error;
        std::printf("  %.4f  %s\n", share, row.file);
        EXPECT_LE(share, row.maxDifference);
    }
}

}  // namespace

// TeX's fonts carry no encoding in the file: a ligature, a dash or a quote
// has a code of the font's own, whose glyph only the program's encoding
// names. Those codes show the program's glyphs, as the characters they are.
TEST_F(PdfEmbeddedFonts, CodesOfAFontWithoutEncodingShowTheGlyphsItsProgramNames) {
    if (runCommand("command -v pdftex >/dev/null").exitCode != 0)
        GTEST_SKIP() << "pdftex is not installed (texlive-binaries)";
    const std::string folder = shellQuote(temp.path().string());
    temp.write("ligatures.tex",
               "\\pdfoutput=1 \\pdfpagewidth=600bp \\pdfpageheight=100bp "
               "\\hoffset=-1in \\voffset=-1in \\hsize=600bp \\parindent=0pt "
               "\\font\\big=cmr10 at 40pt \\nopagenumbers "
               "\\vbox to 75bp{\\vfil\\hbox{\\kern10bp\\big ``fine''---fluffy}}\\bye\n");
    ASSERT_EQ(runCommand("cd " + folder + " && export TEXMFVAR=" + folder + " TEXMFCACHE=" +
                         folder + " && pdftex -interaction=batchmode ligatures.tex >/dev/null 2>&1")
                  .exitCode,
              0);
    const std::string pdf = (temp / "ligatures.pdf").string();
    CQZ_MivoObjectImporterPdf importer;
    importer.guardInChild = false;
    CQZ_FilePath path;
    path.SetPathUtf8(pdf);
    const std::unique_ptr<CQZ_MivoObject> root(importer.ImportFilePage(path, 0, 0));
    ASSERT_NE(root, nullptr);
    std::vector<const CQZ_MivoObjectGlyph*> glyphs;
    CollectGlyphs(root.get(), glyphs);
    std::u16string shown;
    for (const CQZ_MivoObjectGlyph* glyph : glyphs) shown += glyph->code;
    EXPECT_EQ(shown, u"\u201C\uFB01ne\u201D\u2014\uFB02u\uFB00y");
    std::string error;
    const double share = MeasurePdfFile(pdf, temp.path().string(), error);
    ASSERT_GE(share, 0) << error;
    EXPECT_LE(share, 0.02);
}

// A CID-keyed CFF program (what LuaTeX and XeTeX embed) has no character
// map: its glyphs are found by the codes' CIDs. A page of a TeX package's
// manual set in such programs of faces that are not installed.
TEST_F(PdfEmbeddedFonts, TextInACidKeyedProgramIsSetInTheProgramsGlyphs) {
    const std::string pdf = "/usr/share/doc/texlive-doc/plain/pitex/pitex-doc.pdf";
    if (!std::filesystem::exists(pdf))
        GTEST_SKIP() << "texlive-base's documentation is not installed";
    ASSERT_NE(runCommand("pdffonts -f 9 -l 9 " + shellQuote(pdf)).output.find("CID Type 0C"),
              std::string::npos);
    CQZ_MivoObjectImporterPdf importer;
    importer.guardInChild = false;
    CQZ_FilePath path;
    path.SetPathUtf8(pdf);
    const std::unique_ptr<CQZ_MivoObject> root(importer.ImportFilePage(path, 8, 0));
    ASSERT_NE(root, nullptr);
    std::vector<const CQZ_MivoObjectGlyph*> glyphs;
    CollectGlyphs(root.get(), glyphs);
    ASSERT_GE(glyphs.size(), 500u);
    int fromFile = 0;
    for (const CQZ_MivoObjectGlyph* glyph : glyphs)
        if (glyph->font.kind == FONT_KIND_FILE) ++fromFile;
    // The file's own programs, not an installed stand-in.
    EXPECT_EQ(fromFile, int(glyphs.size()));
}
