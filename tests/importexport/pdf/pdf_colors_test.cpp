// Colours in every PDF colour space reach the callbacks as RGB; shadings
// become stops, image XObjects pictures, patterns tiles.

#include <gtest/gtest.h>

#include <lcms2.h>
#include <podofo/podofo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/system/color.h"
#include "importexport/pdf/pdf_color_space.h"
#include "importexport/pdf/pdf_form_run.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "importexport/pdf/pdf_tiling_pattern.h"
#include "tests/importexport/pdf/pdf_test_files.h"
#include "support/thread_c_locale.h"

namespace {

using Lines = std::vector<std::string>;
using pdf_test::PdfFileWriter;
using pdf_test::TraceContent;

// Adds the hex filter to the stream's entries and the ">" that ends hex data, so callers pass bare
// digits. The filter skips blanks, which lets the image tables write "FF0000 00FF00" for two RGB
// pixels. The entries must not name a filter of their own.
std::string HexStream(const std::string& entries, const std::string& hex) {
    return PdfFileWriter::Stream(entries + " /Filter /ASCIIHexDecode", hex + ">");
}

// The trace line of a colour callback, as the trace client writes it.
std::string ColorLine(const char* name, double r, double g, double b) {
    // The reader only holds the callback table that Attach fills; no page is read. Calling the
    // recorded callback directly formats the expected numbers exactly as the tested ones, so no
    // rounding of the text has to be copied into the tables. A name other than "SetFillColor"
    // takes the stroke callback.
    PDF_PAGE_READER reader;
    pdf_test::PdfTrace trace;
    trace.Attach(reader);
    (std::string(name) == "SetFillColor" ? reader.Callbacks.SetFillColor
                                         : reader.Callbacks.SetStrokeColor)(r, g, b, &trace);
    // at() throws when the callback recorded nothing, so an unattached callback fails the test
    // instead of giving an empty expectation.
    return trace.lines.at(0);
}

// Expected line for an ink colour, computed with the program's own conversion. The cases that use
// it check that the right four components reach the conversion and the right callback; they do not
// pin the conversion's formula, because a change there moves both sides alike.
std::string CmykLine(const char* name, double c, double m, double y, double k) {
    double r, g, b;
    ConvertCmykToRgb(c, m, y, k, r, g, b);
    return ColorLine(name, r, g, b);
}

// An sRGB profile, as hexadecimal stream data.
std::string SrgbProfileHex() {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    // With a null buffer lcms only reports the size it needs; the second call then writes the
    // profile into a buffer of that size.
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<unsigned char> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    // The serialised bytes no longer depend on the profile handle, so it can be closed before they
    // are turned into text.
    cmsCloseProfile(profile);
    std::string hex;
    // Two digits and the terminating null, which snprintf needs room for.
    char pair[3];
    for (unsigned char byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", byte);
        hex += pair;
    }
    // The end mark ">" is left off here because HexStream appends it; a second one would be
    // surplus.
    return hex;
}

// A CMYK colour as the shading trace writes it.
std::string CmykHex(double c, double m, double y, double k) {
    // The model is fixed as CMYK from the start and SetCmyk then supplies the inks, so ToColorRef
    // goes through the same colour class as the program's stops.
    CQZ_Color color{0, 0, 0, 0, 0, 0, 0, 1, COLOR_MODEL_CMYK};
    color.SetCmyk(c, m, y, k);
    // The reference holds red in its lowest byte, so the bytes are printed from low to high: a
    // reference of 0x0000FF becomes "#ff0000".
    const uint32_t ref = color.ToColorRef();
    char text[9];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned(ref & 0xFF),
                  unsigned((ref >> 8) & 0xFF), unsigned((ref >> 16) & 0xFF));
    return text;
}

// One row of the tables for colours, shadings, images and patterns. The entries of objects become
// objects 5, 6, 7 and so on in order, which is why rows refer to their second entry as "6 0 R". In
// the tables other than the colour one, object 5 is the shading, image or pattern under test.
struct ColorCase {
    const char* name;
    std::string content;
    std::vector<std::string> objects;  // object 5 is /CS0
    // The complete trace in order, so an extra or missing callback fails as well as a wrong one.
    // An empty list means that nothing may be drawn or reported.
    Lines expected;
};

// Used for rows without objects too. There the reference to object 5 leads nowhere, which does no
// harm because those rows name a device space or /Missing and never /CS0.
const char* const kSpaceResources = "<< /ColorSpace << /CS0 5 0 R >> >>";

// Choosing a space with cs or CS leaves no line in the trace; a colour is reported when sc, scn or
// a device operator sets it. Spaces that cannot be read still report a colour, black, instead of
// keeping the one before.
TEST(PdfColorSpace, ColoursBecomeRgb) {
    // Several rows pick operands that tell the right space from a wrong one. After q and Q, four
    // zeros give white only if DeviceCMYK is back, since zeros in DeviceRGB would be black. In the
    // short lookup, indices 0 and 1 need six bytes and only three are given, so index 1 has no
    // bytes of its own. The space that names itself as its base must end in black rather than
    // recurse without limit.
    const ColorCase cases[] = {
        {"DeviceRGB", "/DeviceRGB cs 0.2 0.4 0.6 sc", {}, {"SetFillColor 0.2 0.4 0.6"}},
        {"DeviceGray stroke", "/DeviceGray CS 0.5 SC", {}, {"SetStrokeColor 0.5 0.5 0.5"}},
        {"DeviceCMYK full black",
         "/DeviceCMYK CS 0 0 0 1 SC",
         {},
         {CmykLine("SetStrokeColor", 0, 0, 0, 1)}},
        {"DeviceCMYK white", "/DeviceCMYK cs 0 0 0 0 scn", {}, {"SetFillColor 1 1 1"}},
        {"rg then sc reads in DeviceRGB",
         "1 0 0 rg 0 0 1 sc",
         {},
         {"SetFillColor 1 0 0", "SetFillColor 0 0 1"}},
        {"q and Q restore the space",
         "/DeviceCMYK cs q /DeviceRGB cs Q 0 0 0 0 sc",
         {},
         {"SaveState", "RestoreState", "SetFillColor 1 1 1"}},
        {"Indexed over RGB",
         "/CS0 cs 1 sc 0 sc",
         {"[/Indexed /DeviceRGB 1 <FF0000 00FF00>]"},
         {"SetFillColor 0 1 0", "SetFillColor 1 0 0"}},
        {"Indexed index past the palette takes the last entry",
         "/CS0 cs 7 sc",
         {"[/Indexed /DeviceRGB 1 <FF0000 00FF00>]"},
         {"SetFillColor 0 1 0"}},
        {"Indexed over gray",
         "/CS0 cs 0 sc",
         {"[/Indexed /DeviceGray 0 <FF>]"},
         {"SetFillColor 1 1 1"}},
        {"Indexed with a short lookup leaves entries black",
         "/CS0 cs 1 sc",
         {"[/Indexed /DeviceRGB 1 <FF0000>]"},
         {"SetFillColor 0 0 0"}},
        {"Indexed lookup in a stream",
         "/CS0 cs 0 sc",
         {"[/Indexed /DeviceCMYK 0 6 0 R]", HexStream("", "00000000")},
         {"SetFillColor 1 1 1"}},
        {"Separation with a CMYK alternate and an exponential tint",
         "/CS0 cs 1 scn",
         {"[/Separation /Spot /DeviceCMYK 6 0 R]",
          "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 1 0 0] /N 1 >>"},
         {CmykLine("SetFillColor", 0, 1, 0, 0)}},
        {"Separation with a calculator tint",
         "/CS0 cs 1 scn",
         {"[/Separation /Spot /DeviceCMYK 6 0 R]",
          PdfFileWriter::Stream("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1]",
                                "{ pop 0 0 0 1 }")},
         {CmykLine("SetFillColor", 0, 0, 0, 1)}},
        {"Separation with a flooding calculator stays black",
         "/CS0 cs 1 scn",
         {"[/Separation /Spot /DeviceCMYK 6 0 R]",
          PdfFileWriter::Stream("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1]",
                                "{ dup dup dup dup dup dup dup dup dup dup dup dup dup dup dup "
                                "dup dup dup dup dup dup dup dup dup dup dup dup dup dup dup "
                                "dup dup dup dup dup dup dup dup dup dup dup dup dup dup dup "
                                "dup dup dup dup dup dup dup dup dup dup dup dup dup dup dup "
                                "dup dup dup dup dup dup dup dup dup dup dup dup dup dup dup "
                                "dup dup dup dup dup dup dup dup dup dup dup dup dup dup dup "
                                "dup dup dup dup dup dup dup dup dup dup }")},
         {"SetFillColor 0 0 0"}},
        {"ICC-based with too few operands turns green",
         "/CS0 cs 0.5 scn",
         {"[/ICCBased 6 0 R]", PdfFileWriter::Stream("/N 4", "not a profile")},
         {"SetFillColor 0 1 0"}},
        {"ICC-based CMYK without a profile converts as CMYK",
         "/CS0 cs 0 0 0 0 scn",
         {"[/ICCBased 6 0 R]", PdfFileWriter::Stream("/N 4", "not a profile")},
         {"SetFillColor 1 1 1"}},
        {"ICC-based RGB without a profile passes through",
         "/CS0 cs 1 0 0 scn",
         {"[/ICCBased 6 0 R]", PdfFileWriter::Stream("/N 3", "not a profile")},
         {"SetFillColor 1 0 0"}},
        // An sRGB profile maps the primaries onto themselves exactly.
        {"ICC-based with an sRGB profile",
         "/CS0 cs 1 0 0 scn 0 0 1 sc",
         {"[/ICCBased 6 0 R]", HexStream("/N 3", SrgbProfileHex())},
         {"SetFillColor 1 0 0", "SetFillColor 0 0 1"}},
        {"ICC-based without a usable profile reads in its Alternate",
         "/CS0 cs 0 0 0 1 scn",
         {"[/ICCBased 6 0 R]", PdfFileWriter::Stream("/N 3 /Alternate /DeviceCMYK", "nothing")},
         {CmykLine("SetFillColor", 0, 0, 0, 1)}},
        {"a space that is not there reports black",
         "/Missing cs 1 0 0 sc",
         {},
         {"SetFillColor 0 0 0"}},
        {"Lab on its own is not read",
         "/CS0 cs 50 0 0 sc",
         {"[/Lab << /WhitePoint [0.9505 1 1.089] >>]"},
         {"SetFillColor 0 0 0"}},
        {"an Indexed space over itself ends",
         "/CS0 cs 0 sc",
         {"[/Indexed 5 0 R 0 <00>]"},
         {"SetFillColor 0 0 0"}},
    };
    for (const ColorCase& c : cases) {
        // Names the row in a failure message; the rows share one assertion, so its position alone
        // would not tell them apart.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceContent(c.content, kSpaceResources, c.objects), c.expected);
    }
}

// Lab is refused as a space of its own in the table above but accepted as the alternate of a
// Separation. A tint of 1 makes the exponential function return C1, here L* 50 with no colour,
// which must then pass through the Lab conversion.
TEST(PdfColorSpace, SeparationWithLabAlternate) {
    // The test writes and reads its number texts the C way.
    testing_support::ThreadCLocale cNumbers;
    // L* 50, a* = b* = 0 under D65 is the middle grey of CIE: Y = 0.1842,
    // which the sRGB curve puts at 0.4663 (119 of 255). The matrix and curve
    // constants are given to four to six digits, so the result is checked to
    // within 0.002.
    const Lines lines =
        TraceContent("/CS0 cs 1 scn", kSpaceResources,
                     {"[/Separation /Spot [/Lab << /WhitePoint [0.9505 1 1.089] >>] 6 0 R]",
                      "<< /FunctionType 2 /Domain [0 1] /C0 [100 0 0] /C1 [50 0 0] /N 1 >>"});
    // Checked with ASSERT because the next check reads lines[0], which must not happen on an empty
    // trace.
    ASSERT_EQ(lines.size(), 1u);
    double r, g, b;
    // Stops the test unless three numbers were read, since r, g and b have no value before that.
    ASSERT_EQ(std::sscanf(lines[0].c_str(), "SetFillColor %lf %lf %lf", &r, &g, &b), 3);
    // A neutral Lab colour must come out equal in the three channels, so each is held against the
    // same number; a white point applied wrongly would show as a tint.
    for (double v : {r, g, b}) EXPECT_NEAR(v, 0.4663, 0.002);
}

// Looks at the loaded space itself instead of a trace, because the kinds and names of the
// colorants do not appear in the callbacks. In a PDF name "#20" is a blank, so the fourth colorant
// reads "C=0 M=100 Y=0 K=0".
TEST(PdfColorSpace, DeviceNColorantsAndNames) {
    pdf_test::PdfPageDescription described;
    described.objects = {
        "[/DeviceN [/Cyan /Orange /Black /C=0#20M=100#20Y=0#20K=0] /DeviceCMYK 6 0 R]",
        "<< /FunctionType 2 /N 1 >>"};
    const std::string bytes = pdf_test::OnePagePdf(described);
    PoDoFo::PdfMemDocument document;
    document.LoadFromBuffer(bytes.data(), static_cast<long>(bytes.size()));
    PDF_COLOR_SPACE space;
    // No reader is given: the test only loads the space and sets components, and reports no colour
    // through callbacks.
    InitColorSpace(&space, nullptr, PDF_SIDE_FILL);
    ASSERT_TRUE(LoadColorSpace(&space, document.GetObjects().GetObject(PoDoFo::PdfReference(5, 0)),
                               &document));
    EXPECT_EQ(space.kind, PDF_KIND_DEVICEN);
    // One kind per colorant, in the order of the names: Cyan is ink 0, Black is ink 3, and 4 marks
    // a colorant that is not a process ink. Both Orange and the name spelling out its inks get 4.
    EXPECT_EQ(space.colorantKinds, (std::vector<int32_t>{0, 4, 3, 4}));
    // Only the two colorants of kind 4 have an entry, and the key is the position among all names,
    // hence 1 and 3 rather than 0 and 1.
    ASSERT_EQ(space.colorants.size(), 2u);
    EXPECT_EQ(space.colorants.at(1).name, "Orange");
    // The ink amount comes from the name itself: M=100 is a percentage and is stored as 1.0.
    EXPECT_EQ(space.colorants.at(3).color.magenta, 1.0);
    // Components of process colourants set their ink; others none.
    SetColorComponent(&space, 1.0, 2);
    // Component 1 is Orange, which has no ink of its own, so this call must leave the inks alone.
    // The call before it set component 2, Black. Cyan stays 0 because component 0 is never set.
    SetColorComponent(&space, 1.0, 1);
    EXPECT_EQ(space.color.black, 1.0);
    EXPECT_EQ(space.color.cyan, 0.0);
}

// Names that spell out their amounts are read as percentages. Lower-case letters and doubled
// blanks are accepted, and an ink that is not named counts as 0: "c=50  k=100" gives cyan 0.5 and
// black 1 with no magenta or yellow. A plain word such as "Orange" gives zeros.
TEST(PdfColorSpace, ColorantNames) {
    struct Case {
        const char* name;
        double expected[7];  // r g b c m y k
    } cases[] = {
        {"C=0 M=100 Y=0 K=0", {1, 0, 1, 0, 1, 0, 0}},
        {"R=100 G=0 B=50", {1, 0, 0.5, 0, 0, 0, 0}},
        {"c=50  k=100", {0, 0, 0, 0.5, 0, 0, 1}},
        {"Orange", {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PDF_COLORANT colorant;
        ParseColorantName(colorant, c.name);
        const CQZ_Color& k = colorant.color;
        // A copy, because the RGB part is overwritten below for ink names and the row itself is
        // const.
        double expected[7];
        std::copy(c.expected, c.expected + 7, expected);
        // CMYK names give the RGB of their inks; RGB names their own RGB.
        const bool cmyk = c.expected[3] + c.expected[4] + c.expected[5] + c.expected[6] > 0;
        // The RGB numbers written in an ink row are replaced by the converted inks. For "C=0 M=100
        // Y=0 K=0" the 1 0 1 of the table is therefore not what is compared.
        if (cmyk)
            ConvertCmykToRgb(expected[3], expected[4], expected[5], expected[6], expected[0],
                             expected[1], expected[2]);
        const double actual[7] = {k.red, k.green, k.blue, k.cyan, k.magenta, k.yellow, k.black};
        // For RGB names and plain words only the first three values are compared; their ink fields
        // are left unchecked.
        for (int i = 0; i < (cmyk ? 7 : 3); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
    }
}

// A shading that can be read arrives as its type followed by pairs of offset and colour. One that
// cannot be read gives no callback at all, while a mesh shading still gives one, with an empty
// list of stops.
TEST(PdfShading, StopsComeFromTheFunctions) {
    const std::string redToGreen =
        "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 0] /N 1 >>";
    const std::string greenToBlue =
        "<< /FunctionType 2 /Domain [0 1] /C0 [0 1 0] /C1 [0 0 1] /N 1 >>";
    // Refers to objects 6 and 7, so rows using it must list their two part functions in those
    // places and this one as object 8. Encode maps each half of the domain onto the whole of its
    // part: 0.5 is the end of the first and the start of the second, both green, which gives the
    // single middle stop.
    const std::string stitching =
        "<< /FunctionType 3 /Domain [0 1] /Functions [6 0 R 7 0 R] /Bounds [0.5] "
        "/Encode [0 1 0 1] >>";
    const char* resources = "<< /Shading << /Sh0 5 0 R >> >>";
    // The CMYK row's functions return two values for four inks, and the missing ones count as 0.
    // The curved row squares its input and is sampled in sixteenths, 17 stops in all: at 0.5 the
    // grey is 0.25, and 0.25 * 255 = 63.75 rounds to 64, or #40. The linear row needs no samples
    // between its ends.
    const ColorCase cases[] = {
        {"axial, three stops",
         "/Sh0 sh",
         {"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function 8 0 R >>",
          redToGreen, greenToBlue, stitching},
         {"PaintShading 2 : 0 #ff0000 0.5 #00ff00 1 #0000ff"}},
        {"radial",
         "/Sh0 sh",
         {"<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [0 0 0 0 0 50] /Function 8 0 R >>",
          redToGreen, greenToBlue, stitching},
         {"PaintShading 3 : 0 #ff0000 0.5 #00ff00 1 #0000ff"}},
        {"CMYK stops start from no ink",
         "/Sh0 sh",
         {"<< /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 1 0] /Function 8 0 R >>",
          "<< /FunctionType 2 /Domain [0 1] /C0 [0 0] /C1 [0 1] /N 1 >>",
          "<< /FunctionType 2 /Domain [0 1] /C0 [0 1] /C1 [1 1] /N 1 >>", stitching},
         {"PaintShading 2 : 0 #ffffff 0.5 " + CmykHex(0, 1, 0, 0) + " 1 " + CmykHex(1, 1, 0, 0)}},
        {"a linear exponential function gives its two ends",
         "/Sh0 sh",
         {"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Function 6 0 R >>",
          redToGreen},
         {"PaintShading 2 : 0 #ff0000 1 #00ff00"}},
        {"a curved function is sampled across the shading's domain",
         "/Sh0 sh",
         {"<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 0] /Function 6 0 R >>",
          "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 2 >>"},
         {"PaintShading 2 : 0 #000000 0.0625 #010101 0.125 #040404 0.1875 #090909 "
          "0.25 #101010 0.3125 #191919 0.375 #242424 0.4375 #313131 0.5 #404040 "
          "0.5625 #515151 0.625 #646464 0.6875 #797979 0.75 #8f8f8f 0.8125 #a8a8a8 "
          "0.875 #c3c3c3 0.9375 #e0e0e0 1 #ffffff"}},
        {"a mesh shading has no stops",
         "/Sh0 sh",
         {"<< /ShadingType 4 /ColorSpace /DeviceRGB >>"},
         {"PaintShading 4 :"}},
        {"radial coords of four fail",
         "/Sh0 sh",
         {"<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Function 6 0 R >>",
          redToGreen},
         {}},
        {"no function fails",
         "/Sh0 sh",
         {"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] >>"},
         {}},
        {"no type fails", "/Sh0 sh", {"<< /ColorSpace /DeviceRGB >>"}, {}},
        {"a bad colour space fails",
         "/Sh0 sh",
         {"<< /ShadingType 2 /ColorSpace /Nothing /Coords [0 0 1 0] /Function 6 0 R >>",
          redToGreen},
         {}},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceContent(c.content, resources, c.objects), c.expected);
    }
}

// The trace gives width, height and bits per pixel, then the bytes in the order red, green, blue
// and, at 32 bits, alpha. Images that cannot be read must leave no line, not an empty or partly
// filled picture.
TEST(PdfImage, SamplesBecomePictures) {
    const char* resources = "<< /XObject << /Im0 5 0 R >> >>";
    // Takes the size, space and depth from the caller, so the damaged rows can leave one out or
    // give a bad value.
    const auto image = [](const std::string& entries, const std::string& hex) {
        return HexStream("/Type /XObject /Subtype /Image " + entries, hex);
    };
    // Rows of samples start on a byte boundary: at 1 bit and width 3, A0 is 101 and 40 is 010, and
    // the other five bits of each byte are padding. At 2 bits, 40 holds the indices 1 and 0, green
    // then red. The short stream has 6 of the 12 bytes it needs. The size 60000 x 60000 asks for
    // 3,600,000,000 bytes, more than a signed 32-bit number holds, so it must be refused without
    // the product wrapping to a small one.
    const ColorCase cases[] = {
        {"2 x 1 RGB",
         "/Im0 Do",
         {image("/Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8", "FF0000 00FF00")},
         {"DrawImage 2x1x24 : ff 00 00 00 ff 00"}},
        {"with a grey soft mask",
         "/Im0 Do",
         {image("/Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 /SMask 6 0 R",
                "FF0000 00FF00"),
          image("/Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "80 FF")},
         {"DrawImage 2x1x32 : ff 00 00 80 00 ff 00 ff"}},
        {"a soft mask of another size is scaled",
         "/Im0 Do",
         {image("/Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 /SMask 6 0 R",
                "FF0000 00FF00"),
          image("/Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "40")},
         {"DrawImage 2x1x32 : ff 00 00 40 00 ff 00 40"}},
        {"CMYK white",
         "/Im0 Do",
         {image("/Width 1 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 8", "00000000")},
         {"DrawImage 1x1x24 : ff ff ff"}},
        {"grey",
         "/Im0 Do",
         {image("/Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "00 80")},
         {"DrawImage 2x1x24 : 00 00 00 80 80 80"}},
        {"1-bit grey",
         "/Im0 Do",
         {image("/Width 3 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 1", "A0 40")},
         {"DrawImage 3x2x24 : ff ff ff 00 00 00 ff ff ff 00 00 00 ff ff ff 00 00 00"}},
        {"4-bit grey",
         "/Im0 Do",
         {image("/Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 4", "F0")},
         {"DrawImage 2x1x24 : ff ff ff 00 00 00"}},
        {"16-bit RGB",
         "/Im0 Do",
         {image("/Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 16",
                "FFFF 8000 0000")},
         {"DrawImage 1x1x24 : ff 80 00"}},
        {"Indexed, an index past the palette takes the last entry",
         "/Im0 Do",
         {image("/Width 2 /Height 1 /ColorSpace [/Indexed /DeviceRGB 1 <FF0000 00FF00>] "
                "/BitsPerComponent 8",
                "00 09")},
         {"DrawImage 2x1x24 : ff 00 00 00 ff 00"}},
        {"Indexed, 2 bits",
         "/Im0 Do",
         {image("/Width 2 /Height 1 /ColorSpace [/Indexed /DeviceRGB 1 <FF0000 00FF00>] "
                "/BitsPerComponent 2",
                "40")},
         {"DrawImage 2x1x24 : 00 ff 00 ff 00 00"}},
        {"Separation",
         "/Im0 Do",
         {image("/Width 2 /Height 1 /ColorSpace [/Separation /Spot /DeviceCMYK 6 0 R] "
                "/BitsPerComponent 8",
                "00 FF"),
          "<< /FunctionType 2 /C0 [0 0 0 0] /C1 [0 0 0 1] /N 1 >>"},
         {"DrawImage 2x1x32 : 00 00 00 00 ff ff ff ff"}},
        {"an image mask draws nothing",
         "/Im0 Do",
         {image("/Width 1 /Height 1 /ImageMask true /BitsPerComponent 1", "80")},
         {}},
        {"no colour space draws nothing",
         "/Im0 Do",
         {image("/Width 1 /Height 1 /BitsPerComponent 8", "80")},
         {}},
        {"a short stream draws nothing",
         "/Im0 Do",
         {image("/Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8", "FF0000 00FF00")},
         {}},
        {"a 1 x 1 stream claiming 60000 x 60000 draws nothing",
         "/Im0 Do",
         {image("/Width 60000 /Height 60000 /ColorSpace /DeviceGray /BitsPerComponent 8", "00")},
         {}},
        {"3 bits per component draw nothing",
         "/Im0 Do",
         {image("/Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 3", "00")},
         {}},
        {"a negative size draws nothing",
         "/Im0 Do",
         {image("/Width -1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "00")},
         {}},
        {"a soft mask that is the image itself is not read",
         "/Im0 Do",
         {image("/Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 /SMask 5 0 R",
                "80")},
         {"DrawImage 1x1x24 : 80 80 80"}},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceContent(c.content, resources, c.objects), c.expected);
    }
}

// A loaded pattern is announced with its steps, and the colour callback still follows it with
// black. A refused or missing pattern therefore shows as the colour line alone. For the stroke
// side that colour is the only thing reported, even when the pattern itself is good.
TEST(PdfPattern, PatternColoursLoadTilingPatterns) {
    const char* resources = "<< /Pattern << /P0 5 0 R >> >>";
    // Holds what the tiling rows have in common and leaves the two steps to the caller, as they
    // are what the rows vary.
    const auto pattern = [](const std::string& entries) {
        return PdfFileWriter::Stream(
            "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 "
            "/BBox [0 0 5 5] /Resources << >> " +
                entries,
            "0 0 2 2 re f");
    };
    const ColorCase cases[] = {
        {"a tiling pattern",
         "/Pattern cs /P0 scn",
         {pattern("/XStep 5 /YStep 6")},
         {"SetFillPattern 5 6", "SetFillColor 0 0 0"}},
        {"a zero step is refused",
         "/Pattern cs /P0 scn",
         {pattern("/XStep 0 /YStep 6")},
         {"SetFillColor 0 0 0"}},
        {"a negative step is refused",
         "/Pattern cs /P0 scn",
         {pattern("/XStep 5 /YStep -1")},
         {"SetFillColor 0 0 0"}},
        {"a shading pattern is not loaded",
         "/Pattern cs /P0 scn",
         {"<< /PatternType 2 /Shading << >> >>"},
         {"SetFillColor 0 0 0"}},
        {"a missing pattern",
         "/Pattern cs /P9 scn",
         {pattern("/XStep 5 /YStep 5")},
         {"SetFillColor 0 0 0"}},
        {"stroke side patterns are not handed over",
         "/Pattern CS /P0 SCN",
         {pattern("/XStep 5 /YStep 5")},
         {"SetStrokeColor 0 0 0"}},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceContent(c.content, resources, c.objects), c.expected);
    }
}

// Origins are multiples of the steps, from the one at or below the box's low edge up to and
// including its high edge, with x running fastest. For step 4 and the range -5 to -1 the first is
// floor(-5 / 4) * 4 = -8; rounding towards zero would start at -4 and leave a gap. An empty list
// answers steps that are not positive, an empty box and too many tiles: 100 / 1e-9 is 1e11 tiles
// along one side alone.
TEST(PdfPattern, TileOrigins) {
    struct Case {
        const char* name;
        double step[2];
        double box[4];
        std::vector<std::pair<double, double>> expected;
    } cases[] = {
        {"box 10 with steps 5",
         {5, 5},
         {0, 0, 10, 10},
         {{0, 0}, {5, 0}, {10, 0}, {0, 5}, {5, 5}, {10, 5}, {0, 10}, {5, 10}, {10, 10}}},
        {"box smaller than a step", {5, 5}, {0, 0, 4, 4}, {{0, 0}}},
        {"tiles lie on the lattice of the steps", {4, 10}, {1, 2, 9, 3}, {{0, 0}, {4, 0}, {8, 0}}},
        {"negative coordinates", {4, 4}, {-5, -1, -1, 1}, {{-8, -4}, {-4, -4}, {-8, 0}, {-4, 0}}},
        {"step 0", {0, 5}, {0, 0, 10, 10}, {}},
        {"step below 0", {5, -5}, {0, 0, 10, 10}, {}},
        {"a tiny step makes too many tiles", {1e-9, 1e-9}, {0, 0, 100, 100}, {}},
        {"an empty box", {5, 5}, {10, 10, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each row, so nothing carries over; the steps are the only members the test sets.
        PDF_TILING_PATTERN pattern;
        pattern.xStep = c.step[0];
        pattern.yStep = c.step[1];
        EXPECT_EQ(PdfPatternTileOrigins(pattern, c.box), c.expected);
    }
}

TEST(PdfPattern, TilesReplayTheCellThroughTheMatrix) {
    PDF_PAGE_READER reader;
    InitPdfPageReader(&reader);
    pdf_test::PdfTrace trace;
    trace.Attach(reader);
    // No page is being read here, so the budget for nested runs has to be filled by hand before
    // the cell is replayed.
    reader.NestedRunsLeft = kMaxPdfNestedRuns;
    PDF_TILING_PATTERN pattern;
    // The pattern is set up as a colour space tied to this reader, whose callbacks then receive
    // the drawing of the tiles.
    InitColorSpace(&pattern, &reader, PDF_SIDE_FILL);
    pattern.xStep = pattern.yStep = 5;
    const std::string cell = "0 0 2 2 re f";
    pattern.content.assign(cell.begin(), cell.end());
    // The box (10, 10)-(20, 15) is (0, 0)-(5, 2.5) in the pattern space of a
    // matrix that doubles and moves by 10: two tiles, at 0 and 5.
    pattern.hasMatrix = true;
    const double matrix[6] = {2, 0, 0, 2, 10, 10};
    std::copy(matrix, matrix + 6, pattern.matrix);
    const double box[4] = {10, 10, 20, 15};
    ASSERT_TRUE(RenderPatternTiles(&pattern, box));
    // The tile's origin goes through the matrix into its last two numbers: 0 * 2 + 10 = 10 and 5 *
    // 2 + 10 = 20. The cell's own rectangle stays at 0 0. Each tile has its own save and restore
    // because matrices accumulate; without them the second would be applied on top of the first.
    EXPECT_EQ(trace.lines,
              (Lines{"SaveState", "ConcatMatrix 2 0 0 2 10 10", "Rectangle 0 0 2 2", "Fill 0",
                     "RestoreState", "SaveState", "ConcatMatrix 2 0 0 2 20 10", "Rectangle 0 0 2 2",
                     "Fill 0", "RestoreState"}));

    // Emptied so that the last check sees only what the second call draws.
    trace.lines.clear();
    // One tiny step is enough: the box is 5 wide in pattern space, which makes 5e9 tiles. The call
    // must fail before the first callback, leaving no half-drawn area.
    pattern.xStep = 1e-9;
    EXPECT_FALSE(RenderPatternTiles(&pattern, box));
    EXPECT_TRUE(trace.lines.empty());
    // Comes last because the pattern was set up with this reader and both renderings call through
    // it.
    FreePdfPageReader(&reader);
}

}  // namespace
