// Colours reported for hand-written pages in each colour space against the
// colour pdftoppm paints at the centre of the filled shape.

#include <gtest/gtest.h>

#include <lcms2.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/importexport/pdf/pdf_test_files.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"
#include "support/thread_c_locale.h"

namespace {

using pdf_test::PdfFileWriter;
using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

std::string SrgbProfileStream() {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<unsigned char> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    std::string hex;
    char pair[3];
    for (unsigned char byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", byte);
        hex += pair;
    }
    return PdfFileWriter::Stream("/N 3 /Filter /ASCIIHexDecode", hex + ">");
}

// The centre pixel of the page as pdftoppm paints it, 0..1.
bool PaintedCentre(const std::string& pdf, double rgb[3]) {
    TempDir dir;
    const auto file = dir.write("page.pdf", pdf);
    if (runCommand("pdftoppm -r 72 -singlefile " + shellQuote(file.string()) + " " +
                   shellQuote((dir / "page").string()))
            .exitCode != 0)
        return false;
    const std::string bytes = dir.read("page.ppm");
    int width = 0, height = 0, maxValue = 0, consumed = 0;
    if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &width, &height, &maxValue, &consumed) != 3 ||
        maxValue != 255)
        return false;
    const std::size_t at =
        std::size_t(consumed) + 1 + (std::size_t(height / 2) * width + width / 2) * 3;
    if (bytes.size() < at + 3) return false;
    for (int i = 0; i < 3; ++i) rgb[i] = static_cast<unsigned char>(bytes[at + i]) / 255.0;
    return true;
}

TEST(PdfColorRender, ReportedColoursMatchThePaintedOnes) {
    // The test writes and reads its number texts the C way.
    testing_support::ThreadCLocale cNumbers;
    // The painter writes 8-bit channels (half a step, 0.002, off at most) and
    // rounds its own intermediate values to 8 or 16 bits; the Lab case goes
    // through constants given to four to six digits on our side and through
    // the painter's own Lab code, which agree to about 1/100. So 0.012 per
    // channel holds every case with room and still tells each colour of the
    // table from its neighbours. CMYK spaces are left out: the program's
    // CMYK conversion is its own printing-like one, not the painter's.
    struct Case {
        const char* name;
        std::string operators;
        std::vector<std::string> objects;  // object 5 is /CS0
    } cases[] = {
        {"DeviceGray", "/DeviceGray cs 0.3 sc", {}},
        {"DeviceRGB", "/DeviceRGB cs 0.2 0.4 0.8 sc", {}},
        {"device operator", "0.9 0.5 0.1 rg", {}},
        {"Indexed over RGB", "/CS0 cs 1 sc", {"[/Indexed /DeviceRGB 1 <FF0000 33CC66>]"}},
        {"Indexed over gray", "/CS0 cs 0 sc", {"[/Indexed /DeviceGray 0 <80>]"}},
        {"ICC-based sRGB", "/CS0 cs 0.1 0.6 0.3 scn", {"[/ICCBased 6 0 R]", SrgbProfileStream()}},
        {"Separation with a Lab alternate at full tint",
         "/CS0 cs 1 scn",
         {"[/Separation /Spot [/Lab << /WhitePoint [0.9505 1 1.089] /Range [-128 127 -128 127] >>] "
          "6 0 R]",
          "<< /FunctionType 2 /Domain [0 1] /C0 [100 0 0] /C1 [60 20 -30] /N 1 >>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pdf_test::PdfPageDescription described;
        described.mediaBox = "[0 0 100 100]";
        described.content = c.operators + " 10 10 80 80 re f";
        described.resources = "<< /ColorSpace << /CS0 5 0 R >> >>";
        described.objects = c.objects;
        const std::string pdf = pdf_test::OnePagePdf(described);
        const pdf_test::PdfTraceResult trace = pdf_test::TracePdf(pdf);
        double reported[3] = {-1, -1, -1};
        for (const std::string& line : trace.lines)
            std::sscanf(line.c_str(), "SetFillColor %lf %lf %lf", &reported[0], &reported[1],
                        &reported[2]);
        double painted[3];
        ASSERT_TRUE(PaintedCentre(pdf, painted));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(reported[i], painted[i], 0.012) << i;
    }
}

}  // namespace
