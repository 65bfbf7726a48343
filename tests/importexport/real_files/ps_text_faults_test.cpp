// Text of real PostScript files, each way of showing it in the smallest
// drawing that shows it, drawn as Ghostscript draws it: the standard fonts
// by name (groff re-encodes them under names of its own), the spacings of
// the show operators, labels centred by their width, text placed by its
// path's bounds, text after a figure the document includes and beside one
// placed as dvips places it, symbols in hexadecimal strings and in the
// symbol font's own encoding, and a Type 1 program carried in the file as
// dvips carries its fonts (its text was left out).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/importexport/real_files/real_file_measure.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace real_file_tables;

class PsTextFaults : public RealFileTableTest {};

void ExpectLikeGhostscript(const testing_support::TempDir& temp, const std::string& name,
                           const std::string& body, double allowed = 0.02) {
    SCOPED_TRACE(name);
    const auto file = temp.write(
        "text.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 300 120\n%%EndComments\n" + body +
                        "\nshowpage\n");
    std::string error;
    const double share = MeasurePsFile(file.string(), temp.path().string(), error);
    ASSERT_GE(share, 0) << error;
    std::printf("  %.4f  %s\n", share, name.c_str());
    EXPECT_LE(share, allowed);
}

TEST_F(PsTextFaults, TextInTheStandardFontsByName) {
    struct Row {
        const char* name;
        const char* body;
        double allowed = 0.02;
    } rows[] = {
        {"a standard font by name",
         "/Times-Roman findfont 28 scalefont setfont 10 70 moveto (Hamburgefonts) show "
         "/Helvetica-Bold findfont 20 scalefont setfont 10 30 moveto (Bold sans, 42!) show"},
        {"a font re-encoded under a name of its own",
         "/RE { findfont dup length dict begin { 1 index /FID ne { def } { pop pop } ifelse } "
         "forall /Encoding ISOLatin1Encoding def dup /FontName exch def currentdict end "
         "definefont pop } def /Times-Italic@0 /Times-Italic RE "
         "/Times-Italic@0 findfont 30 scalefont setfont 10 50 moveto (Italic words) show",
         // The same face: the slanted edges fall a part of a pixel apart.
         0.03},
        {"the spacings of the show operators",
         "/Courier findfont 18 scalefont setfont 10 90 moveto 4 0 (spaced out) ashow "
         "10 60 moveto 12 0 32 (wide word gaps) widthshow "
         "10 30 moveto (xshow) [20 20 20 20 20] xshow"},
        {"a label centred by its width",
         "/Helvetica findfont 24 scalefont setfont 150 50 moveto (Centred label) dup "
         "stringwidth pop 2 div neg 0 rmoveto show"},
        {"text hung from its capitals' height and framed by its path's bounds",
         "/Times-Bold findfont 30 scalefont setfont /capheight { gsave newpath 0 0 moveto (M) "
         "true charpath pathbbox exch pop sub neg exch pop grestore } def "
         "20 110 capheight sub moveto (Hung) show newpath 120 30 moveto (Framed) true charpath "
         "pathbbox newpath 4 add /t exch def 4 add /r exch def 4 sub /b exch def 4 sub /l exch "
         "def l b moveto r b lineto r t lineto l t lineto closepath 2 setlinewidth stroke "
         "120 30 moveto (Framed) show"},
        {"text after a figure the document includes, as dvips includes one",
         "save /showpage {} def 20 20 translate\n%%BeginDocument: figure.eps\n"
         "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 80 80\n%%Pages: 1\n%%EndComments\n"
         "%%Page: 1 1\n2 setlinewidth newpath 0 0 moveto 80 0 lineto 80 80 lineto stroke\n"
         "showpage\n%%Trailer\n%%EOF\n%%EndDocument\nrestore\n"
         "/Times-Roman findfont 44 scalefont setfont 115 40 moveto (After it) show"},
        {"symbols in hexadecimal strings, as groff writes them",
         "/Symbol findfont 40 scalefont setfont 10 50 moveto <f2>show 50 50 moveto <d6 61 62 67>"
         "show 10 10 moveto <a5 b3>show"},
        {"a symbol font in its own encoding: a radical's bar built of its extension glyph",
         "/Symbol findfont 30 scalefont setfont 10 50 moveto 15 0 32 -6 0 (\\326` `) awidthshow "
         "(ab) show 10 90 moveto (x'y) show"},
        {"a label beside a figure placed as dvips places one",
         "0.12 -0.12 scale 0 -1000 translate /Times-Roman findfont [200 0 0 -200 0 0] makefont "
         "setfont 200 800 moveto gsave 8.333 -8.333 scale currentpoint translate newpath 0 0 "
         "moveto 80 0 lineto 80 60 lineto 0 60 lineto closepath fill grestore 1000 500 "
         "moveto (Label) show"},
        {"text under a turned and scaled matrix",
         "/Times-Roman findfont [20 0 6 24 0 0] makefont setfont 40 20 translate 15 rotate "
         "0 0 moveto (Slanted) show"},
    };
    for (const Row& row : rows) ExpectLikeGhostscript(temp, row.name, row.body, row.allowed);
}

// A PFB font file as the text form a PostScript file carries: its text
// segments as they are, its binary segments as lines of hexadecimal digits.
std::string PfaOfPfb(const std::vector<unsigned char>& pfb) {
    std::string out;
    std::size_t at = 0;
    while (at + 6 <= pfb.size() && pfb[at] == 0x80 && (pfb[at + 1] == 1 || pfb[at + 1] == 2)) {
        const int type = pfb[at + 1];
        const std::size_t length = pfb[at + 2] | pfb[at + 3] << 8 | pfb[at + 4] << 16 |
                                   std::size_t(pfb[at + 5]) << 24;
        at += 6;
        if (at + length > pfb.size()) break;
        if (type == 1) {
            for (std::size_t i = 0; i < length; ++i) out += pfb[at + i] == '\r' ? '\n' : char(pfb[at + i]);
        } else {
            static const char kDigits[] = "0123456789abcdef";
            for (std::size_t i = 0; i < length; ++i) {
                out += kDigits[pfb[at + i] >> 4];
                out += kDigits[pfb[at + i] & 15];
                if (i % 32 == 31) out += '\n';
            }
            out += '\n';
        }
        at += length;
    }
    return out;
}

TEST_F(PsTextFaults, TextInAType1ProgramTheFileCarries) {
    const std::string pfb =
        "/usr/share/texlive/texmf-dist/fonts/type1/public/amsfonts/cm/cmr10.pfb";
    std::ifstream in(pfb, std::ios::binary);
    if (!in) GTEST_SKIP() << pfb << " is not installed (texlive-fonts-recommended)";
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    const std::string program = PfaOfPfb(bytes);
    ASSERT_NE(program.find("eexec"), std::string::npos);
    // As dvips writes it: the program in a resource section, its own
    // encoding used as the font defines it.
    ExpectLikeGhostscript(temp, "a Type 1 program after eexec",
                          "%%BeginResource: font CMR10\n" + program +
                              "%%EndResource\n/CMR10 findfont 30 scalefont setfont 10 50 moveto "
                              "(Carried letters) show");
}

}  // namespace
