// The document writer's exact text: prolog, root attributes of each unit
// and flag set, and the markup of every element kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "importexport/svgwriter/svg_path.h"
#include "geometry/math/matrix.h"
#include "model/kinds/picture.h"
#include "tests/importexport/svgwriter/svg_written.h"

namespace {

using svg_written::Write;
using svg_written::WriteElement;

// Left without its closing bracket, since the expected attributes of each case are appended to it.
// They therefore begin with a space.
const char* const kRootStart =
    "<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
    "xmlns:xlink=\"http://www.w3.org/1999/xlink\"";

// The view box size is the size times `factor`: 304.8 mm with a factor of 1000 gives 304800.
svgtk::CQZ_SvgHeader Header(int unit, int flags, double width, double height, double factor,
                            double x = 0, double y = 0) {
    svgtk::CQZ_SvgHeader header;
    header.unit = unit;
    header.flags = flags;
    header.width = width;
    header.height = height;
    header.viewBoxFactor = factor;
    header.x = x;
    header.y = y;
    return header;
}

// The cases show the flag bits at work: 0x03 lets x and y through, 0x04 the width, 0x08 the
// height. The viewBox is written in all the cases, even with no flags, and a height of 0 loses its
// attribute but still appears in the viewBox.
TEST(SvgDocumentWriter, RootAttributesOfEachUnitAndFlagSet) {
    const struct {
        const char* name;
        svgtk::CQZ_SvgHeader header;
        const char* attributes;
    } cases[] = {
        {"height 0 is left out, the width as the viewBox's", Header(0, 0xFFFF, 864.4, 0, 1),
         " x=\"0px\" y=\"0px\" width=\"864.4px\" viewBox=\"0 0 864.4 0\""},
        {"viewBox alone", Header(0, 0x10, 864, 864, 1), " viewBox=\"0 0 864 864\""},
        {"millimetres", Header(3, 0xFFFF, 304.8, 304.8, 1000),
         " x=\"0mm\" y=\"0mm\" width=\"304.8mm\" height=\"304.8mm\" viewBox=\"0 0 304800 304800\""},
        {"inches", Header(1, 0xFFFF, 12, 24, 1000),
         " x=\"0in\" y=\"0in\" width=\"12in\" height=\"24in\" viewBox=\"0 0 12000 24000\""},
        {"centimetres", Header(2, 0x0C, 30.48, 2.54, 1000),
         " width=\"30.48cm\" height=\"2.54cm\" viewBox=\"0 0 30480 2540\""},
        {"pixels are not rounded", Header(0, 0x03, 10, 10, 1, 2.5, -2.7),
         " x=\"2.5px\" y=\"-2.7px\" viewBox=\"0 0 10 10\""},
        {"an unknown unit is pixels", Header(9, 0x04, 99.6, 5, 1),
         " width=\"99.6px\" viewBox=\"0 0 99.6 5\""},
        {"no flags", Header(0, 0, 10, 20, 1), " viewBox=\"0 0 10 20\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto written = Write(c.header);
        // Without an opened file there is no root to compare, so a failure here ends the whole
        // test and not just this case.
        ASSERT_TRUE(written.opened);
        EXPECT_TRUE(written.closed);
        EXPECT_EQ(written.root,
                  std::string(kRootStart) + c.attributes + " xml:space=\"preserve\">");
    }
}

TEST(SvgDocumentWriter, ViewBoxSizeIsStoredBackOnlyWhenAsked) {
    // Flag 0x10 is what makes WriteFile store the view box size in the caller's header: 304.8 *
    // 1000 = 304800 and 215.9 * 1000 = 215900. This is why WriteFile needs a header it can modify.
    svgtk::CQZ_SvgHeader stored = Header(3, 0x10, 304.8, 215.9, 1000);
    SVG_DOCUMENT_WRITER writer;
    testing_support::TempDir dir;
    ASSERT_TRUE(writer.WriteFile(testing_support::PathOf(dir / "a.svg"), stored));
    EXPECT_EQ(stored.viewBoxWidth, 304800);
    EXPECT_EQ(stored.viewBoxHeight, 215900);
    // 0x0F has the four position and size bits but not 0x10, so the stored size keeps its initial
    // 0. The same writer is used again while a.svg is unfinished, which drops that output.
    svgtk::CQZ_SvgHeader kept = Header(3, 0x0F, 304.8, 215.9, 1000);
    ASSERT_TRUE(writer.WriteFile(testing_support::PathOf(dir / "b.svg"), kept));
    EXPECT_EQ(kept.viewBoxWidth, 0);
    EXPECT_TRUE(writer.Close());
}

TEST(SvgDocumentWriter, PrologCommentExtraAttributesAndEnd) {
    testing_support::TempDir dir;
    {
        SVG_DOCUMENT_WRITER writer;
        writer.comment = u"Vandrel";
        // The two extra attributes go out as given, quotes included, between the xlink namespace
        // and the viewBox. The caller must supply well-formed text, and a namespace has to be
        // declared in the root for the second attribute's prefix to resolve.
        writer.firstAttribute = u"xmlns:mivo=\"urn:vandrel:mivo\"";
        writer.secondAttribute = u"mivo:dpi=\"72\"";
        svgtk::CQZ_SvgHeader header = Header(0, 0x10, 8, 4, 1);
        ASSERT_TRUE(writer.WriteFile(testing_support::PathOf(dir / "p.svg"), header));
        EXPECT_TRUE(writer.Destroy());
    }
    // An empty document has two newlines before the end tag: one ends the root's line, the other
    // belongs to the closing text.
    EXPECT_EQ(dir.read("p.svg"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
              "<!-- Vandrel -->\n"
              "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
              "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n" +
                  std::string(kRootStart) +
                  " xmlns:mivo=\"urn:vandrel:mivo\" mivo:dpi=\"72\" viewBox=\"0 0 8 4\" "
                  "xml:space=\"preserve\">\n\n</svg>");
}

// Sets the flags alone. A field whose flag is missing has no effect on the text, so callers may
// fill in more than they switch on.
std::unique_ptr<svgtk::CQZ_SvgStyle> Style(int flags) {
    auto style = std::make_unique<svgtk::CQZ_SvgStyle>();
    style->flags = flags;
    return style;
}

TEST(SvgDocumentWriter, StyleAttributeOfEachFlag) {
    svgtk::CQZ_SvgGradient gradient(svgtk::SVG_GRADIENT_LINEAR);
    // No document numbers this gradient, so its id is set by hand to make the expected url(#grad7)
    // predictable.
    gradient.id = 7;
    const struct {
        const char* name;
        int flags;
        const char* text;
    } cases[] = {
        {"defaults, no flags", 0, "style=\"fill-rule:evenodd;fill:none;stroke:none;\" "},
        {"fill and stroke colours", 0x03,
         "style=\"fill-rule:evenodd;fill:#12AB0F;stroke:#FF8000;\" "},
        {"gradient without the colour flag", 0x40,
         "style=\"fill-rule:evenodd;fill:url(#grad7);stroke:none;\" "},
        {"the colour flag wins over the gradient", 0x41,
         "style=\"fill-rule:evenodd;fill:#12AB0F;stroke:none;\" "},
        {"width, size, family, dashes in that order", 0x3C,
         "style=\"fill-rule:evenodd;fill:none;stroke:none;stroke-width:0.75;font-size:24;"
         "font-family:Caf\xC3\xA9 Sans;stroke-dasharray:7.5,2.25,1e-05;\" "},
    };
    for (const auto& c : cases) {
        // Each case fills in the same values, so any difference in the text comes from the flags.
        // 0x01 is the fill colour, 0x02 the stroke colour, 0x40 the gradient, and 0x3C combines
        // the four bits 0x04 to 0x20 for width, font size, family and dashes.
        SCOPED_TRACE(c.name);
        auto style = Style(c.flags);
        // A COLORREF keeps red in its low byte: 0x0FAB12 has red 0x12, green 0xAB and blue 0x0F,
        // hence #12AB0F.
        style->fill = svgtk::RgbOfColorRef(0x0FAB12);
        style->stroke = svgtk::SVG_RGB{0xFF, 0x80, 0x00};
        style->strokeWidth = 0.75;
        // The style holds a plain pointer, so the gradient has to outlive the writing of the
        // style.
        style->gradient = &gradient;
        style->fontFamily = u"Caf\u00e9 Sans";
        style->dashLengths = {7.5, 2.25, 0.00001};
        // The font size of 24 is not set here and comes from the style's default. The text ends in
        // a space because it is placed inside a start tag, before the next attribute.
        EXPECT_EQ(WriteElement(*style).body, c.text);
    }
}

TEST(SvgDocumentWriter, TriangleWithARedFill) {
    svgtk::CQZ_SvgPath path;
    auto style = Style(0x01);
    style->fill = svgtk::SVG_RGB{0xFF, 0, 0};
    path.SetStyle(std::move(style));
    path.AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandMoveTo>(0, 0));
    path.AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandLineTo>(10, 0));
    path.AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandLineTo>(10, 10));
    path.AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandClosePath>());
    // A path with an empty id writes no id attribute, unlike a group, which writes an empty one.
    EXPECT_EQ(WriteElement(path).body,
              "<path style=\"fill-rule:evenodd;fill:#FF0000;stroke:none;\" "
              "d=\"M 0 0 L 10 0 L 10 10 z\"/>\n");
}

TEST(SvgDocumentWriter, PathIdClipMaskAndRelativeCommands) {
    svgtk::CQZ_SvgPath path;
    svgtk::CQZ_SvgClipPath clip;
    svgtk::CQZ_SvgMask mask;
    // The id is escaped as attribute text, so the bracket and the accented letter come back as
    // references.
    path.id = u"a<b \u00e9";
    path.SetClipPath(&clip);
    path.SetMask(&mask);
    // The trailing false makes a command relative, which shows as a lower-case letter with the
    // coordinates unchanged. Closing is a lower-case z in both forms.
    path.AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandMoveTo>(1.5, 2, false));
    path.AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandCubicCurve>(1, 2, 3, 4, 5, 6, false));
    path.AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandLineTo>(-1, 0.25, false));
    path.AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandClosePath>(false));
    // Clip and mask ids depend on how many were made earlier in the process, so the expected text
    // is built from the objects. Copying them character by character works because they are plain
    // ASCII.
    EXPECT_EQ(WriteElement(path).body, "<path id=\"a&lt;b &#xe9;\" clip-path=\"url(#" +
                                           std::string(clip.id.begin(), clip.id.end()) +
                                           ")\" mask=\"url(#" +
                                           std::string(mask.id.begin(), mask.id.end()) +
                                           ")\" d=\"m 1.5 2 c 1 2 3 4 5 6 l -1 0.25 z\"/>\n");
}

// Cuts out the value of the d attribute: 3 characters of its opening and 4 of the tag's end make
// the 7. For a body of 14 characters with the attribute at 6, one character remains. Use it on
// paths without an id, since the search would match inside the id attribute first. A body without
// the attribute is returned whole, so a failed comparison shows it.
std::string PathData(const svgtk::CQZ_SvgPath& path) {
    const std::string body = WriteElement(path).body;
    const std::size_t start = body.find("d=\"");
    return start == std::string::npos ? body : body.substr(start + 3, body.size() - start - 7);
}

TEST(SvgDocumentWriter, CommandListRules) {
    using svgtk::CQZ_SvgPathCommandClosePath;
    using svgtk::CQZ_SvgPathCommandCubicCurve;
    using svgtk::CQZ_SvgPathCommandLineTo;
    using svgtk::CQZ_SvgPathCommandMoveTo;
    svgtk::CQZ_SvgPath path;
    path.AddCommand(std::make_unique<CQZ_SvgPathCommandMoveTo>(0, 0));
    path.AddCommand(std::make_unique<CQZ_SvgPathCommandMoveTo>(5, 5));  // replaces the first
    path.AddCommand(std::make_unique<CQZ_SvgPathCommandLineTo>(5, 5));  // repeats the move
    path.AddCommand(std::make_unique<CQZ_SvgPathCommandLineTo>(6, 5));
    // The curve ends at 6 5, the same point as the line added next, which sets up the check that a
    // repeat after a curve stays.
    path.AddCommand(std::make_unique<CQZ_SvgPathCommandCubicCurve>(7, 5, 8, 6, 6, 5));
    path.AddCommand(std::make_unique<CQZ_SvgPathCommandLineTo>(6, 5));  // after a curve: kept
    path.AddCommand(std::make_unique<CQZ_SvgPathCommandClosePath>());
    path.AddCommand(std::make_unique<CQZ_SvgPathCommandMoveTo>(9, 9));
    path.AddCommand(std::make_unique<CQZ_SvgPathCommandClosePath>());  // drops the move, itself
    EXPECT_EQ(PathData(path), "M 5 5 L 6 5 C 7 5 8 6 6 5 L 6 5 z");

    // A line that repeats the end of another line is kept; the dropping rule looks at a line that
    // repeats its move.
    svgtk::CQZ_SvgPath lineAfterLine;
    lineAfterLine.AddCommand(std::make_unique<CQZ_SvgPathCommandMoveTo>(1, 1));
    lineAfterLine.AddCommand(std::make_unique<CQZ_SvgPathCommandLineTo>(2, 2));
    lineAfterLine.AddCommand(std::make_unique<CQZ_SvgPathCommandLineTo>(2, 2));
    lineAfterLine.AddCommand(std::make_unique<CQZ_SvgPathCommandMoveTo>(3, 3));
    // 3.000001 needs seven significant digits and the writer prints six, so this line reads like
    // its move in the output and is still there.
    lineAfterLine.AddCommand(std::make_unique<CQZ_SvgPathCommandLineTo>(3, 3.000001));
    // Coordinates are followed by a space, even at the very end of the data, while z is not.
    EXPECT_EQ(PathData(lineAfterLine), "M 1 1 L 2 2 L 2 2 M 3 3 L 3 3 ");
    // A subpath of one point keeps its line: caps draw it as a dot.
    svgtk::CQZ_SvgPath dots;
    dots.AddCommand(std::make_unique<CQZ_SvgPathCommandMoveTo>(4, 4));
    dots.AddCommand(std::make_unique<CQZ_SvgPathCommandLineTo>(4, 4));
    dots.AddCommand(std::make_unique<CQZ_SvgPathCommandMoveTo>(7, 7));
    dots.AddCommand(std::make_unique<CQZ_SvgPathCommandLineTo>(7, 7));
    dots.AddCommand(std::make_unique<CQZ_SvgPathCommandLineTo>(7, 7));
    dots.AddCommand(std::make_unique<CQZ_SvgPathCommandClosePath>());
    dots.AddCommand(std::make_unique<CQZ_SvgPathCommandMoveTo>(8, 8));
    dots.AddCommand(std::make_unique<CQZ_SvgPathCommandLineTo>(8, 8));
    dots.AddCommand(std::make_unique<CQZ_SvgPathCommandCubicCurve>(9, 8, 9, 9, 8, 9));
    // A line equal to its move goes away once more drawing follows it. The subpath at 4 4 has
    // nothing further and keeps its line, the one at 7 7 keeps one of its two, and the one at 8 8
    // loses its line to the curve.
    EXPECT_EQ(PathData(dots), "M 4 4 L 4 4 M 7 7 L 7 7 zM 8 8 C 9 8 9 9 8 9 ");
}

TEST(SvgDocumentWriter, ContainersWriteTheirChildrenInOrder) {
    svgtk::CQZ_SvgGroup outer;
    auto defs = std::make_unique<svgtk::CQZ_SvgDefs>();
    auto clip = std::make_unique<svgtk::CQZ_SvgClipPath>();
    auto inner = std::make_unique<svgtk::CQZ_SvgGroup>();
    inner->SetName(u"in\"ner");
    // The group refers to the clip path by raw pointer. Moving the unique_ptr into defs below
    // changes the owner but not the address, so the pointer stays good while the outer group
    // lives.
    inner->SetClipPath(clip.get());
    auto clipped = std::make_unique<svgtk::CQZ_SvgPath>();
    clipped->AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandMoveTo>(1, 2));
    clip->AddChild(std::make_unique<svgtk::CQZ_SvgPath>());
    inner->AddChild(std::move(clipped));
    // Has to be read before the move on the next line, which leaves `clip` null.
    const std::string clipId(clip->id.begin(), clip->id.end());
    defs->AddChild(std::move(clip));
    outer.AddChild(std::move(defs));
    outer.AddChild(std::move(inner));
    // A null child is accepted and leaves no trace in the output.
    outer.AddChild(nullptr);
    // The empty path inside the clip path still writes an empty d attribute, and the group's name
    // is escaped like any other attribute text.
    EXPECT_EQ(WriteElement(outer).body, "<g id=\"\">\n<defs>\n<clipPath id=\"" + clipId +
                                            "\" clip-rule=\"evenodd\">\n<path "
                                            "d=\"\"/>\n</clipPath>\n</defs>\n<g id=\"in&quot;ner\" "
                                            "clip-path=\"url(#" +
                                            clipId + ")\">\n<path d=\"M 1 2 \"/>\n</g>\n</g>\n");

    svgtk::CQZ_SvgMask mask;
    svgtk::CQZ_SvgGroup masked;
    masked.SetMask(&mask);
    const std::string maskId(mask.id.begin(), mask.id.end());
    EXPECT_EQ(WriteElement(masked).body, "<g id=\"\" mask=\"url(#" + maskId + ")\">\n</g>\n");
    // Its region is the whole viewport, whatever box the masked content has.
    EXPECT_EQ(WriteElement(mask).body, "<mask id=\"" + maskId +
                                           "\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" "
                                           "width=\"100%\" height=\"100%\">\n</mask>\n");
}

// "CLIP<n>" and "MASK<n>": two counters for the whole process, never reset.
int IdNumber(const std::u16string& id, const char16_t* prefix) {
    EXPECT_EQ(id.substr(0, 4), prefix);
    // Skips the four prefix characters. std::stoi throws when no digits follow, which fails the
    // test.
    return std::stoi(std::string(id.begin() + 4, id.end()));
}

TEST(SvgDocumentWriter, ClipAndMaskIdsCountAcrossDocuments) {
    // Constructing the temporary is what takes a number, so each of these lines moves its counter
    // on by one.
    const int clip = IdNumber(svgtk::CQZ_SvgClipPath().id, u"CLIP");
    const int mask = IdNumber(svgtk::CQZ_SvgMask().id, u"MASK");
    EXPECT_GE(clip, 1);
    (void)Write(Header(0, 0x10, 10, 10, 1),
                [](SVG_DOCUMENT_WRITER& writer) { svgtk::CQZ_SvgClipPath().Write(writer); });
    // Two further clip paths since the first: the one written inside the document, then this
    // temporary. Starting a document does not reset the count.
    EXPECT_EQ(IdNumber(svgtk::CQZ_SvgClipPath().id, u"CLIP"), clip + 2);
    // The document made no mask, so one step here shows that the two counters are independent.
    EXPECT_EQ(IdNumber(svgtk::CQZ_SvgMask().id, u"MASK"), mask + 1);
}

TEST(SvgDocumentWriter, GradientsNumberFromOneInEachDocument) {
    // Each round uses a new writer, and both must give the same text: the numbering belongs to the
    // writer, not to the process.
    for (int document = 0; document < 2; ++document) {
        SCOPED_TRACE(document);
        const auto written = Write(Header(0, 0x10, 10, 10, 1), [](SVG_DOCUMENT_WRITER& writer) {
            auto linear = std::make_unique<svgtk::CQZ_SvgGradient>(svgtk::SVG_GRADIENT_LINEAR);
            linear->x1 = 1;
            linear->y1 = 2.5;
            linear->x2 = 30;
            linear->y2 = 0;
            linear->AddStop(0, 0x0000FF, 1);
            // The low byte is red: 0x804020 gives red 0x20 = 32, green 0x40 = 64 and blue 0x80 =
            // 128.
            linear->AddStop(0.5, 0x804020, 0.25);
            // AddGradient takes ownership and returns a pointer to the stored gradient. The
            // gradient is used through that pointer, as the local one is empty after the move.
            writer.AddGradient(std::move(linear))->Write(writer);
            auto radial = std::make_unique<svgtk::CQZ_SvgGradient>(svgtk::SVG_GRADIENT_RADIAL);
            radial->cx = 5;
            radial->cy = 6;
            radial->r = 1e-05;
            writer.AddGradient(std::move(radial))->Write(writer);
            auto focused = std::make_unique<svgtk::CQZ_SvgGradient>(svgtk::SVG_GRADIENT_RADIAL);
            focused->r = 9;
            // This switch brings in fx, fy and fr together: fy is left at 0 and is still written,
            // while the radial gradient before it shows none of the three.
            focused->focal = true;
            focused->fx = 3;
            focused->fr = 0.5;
            writer.AddGradient(std::move(focused))->Write(writer);
            // Type 5 is neither linear nor radial. Writing it adds no text, so the expected body
            // ends with grad3.
            auto other = std::make_unique<svgtk::CQZ_SvgGradient>(5);
            writer.AddGradient(std::move(other))->Write(writer);
        });
        EXPECT_EQ(written.body,
                  "<linearGradient id=\"grad1\" gradientUnits=\"userSpaceOnUse\" x1=\"1\" "
                  "y1=\"2.5\" x2=\"30\" y2=\"0\"><stop offset=\"0\" "
                  "style=\"stop-color:rgb(255,0,0);stop-opacity:1\" /><stop offset=\"0.5\" "
                  "style=\"stop-color:rgb(32,64,128);stop-opacity:0.25\" /></linearGradient>"
                  "<radialGradient id=\"grad2\" gradientUnits=\"userSpaceOnUse\" cx=\"5\" "
                  "cy=\"6\" r=\"1e-05\"></radialGradient>"
                  "<radialGradient id=\"grad3\" gradientUnits=\"userSpaceOnUse\" cx=\"0\" "
                  "cy=\"0\" r=\"9\" fx=\"3\" fy=\"0\" fr=\"0.5\"></radialGradient>");
    }
}

TEST(SvgDocumentWriter, ImagesInlineTheirPngOrWriteTheReference) {
    svgtk::CQZ_SvgImage reference;
    reference.reference = u"pic.png";
    // A new image is 100 by 100 at the origin. The doubled spaces are where the clip and mask and
    // then the transform would stand, and they are part of the exact text.
    EXPECT_EQ(WriteElement(reference).body,
              "<image  x=\"0\" y=\"0\" width=\"100\" height=\"100\" preserveAspectRatio=\"none\"  "
              "xlink:href=\"pic.png\"/>\n");

    CQZ_Image picture;
    picture.width = 2;
    picture.height = 1;
    picture.bitsPerPixel = 32;
    // 2 * 1 pixels at 32 bits need these 8 bytes.
    picture.pixels.assign({0, 0, 255, 255, 255, 0, 0, 128});
    svgtk::CQZ_SvgImage inlined;
    ASSERT_TRUE(inlined.SetImage(picture));
    // SetImage replaces the default size of 100 by 100 with the picture's own.
    EXPECT_EQ(inlined.width, 2);
    EXPECT_EQ(inlined.height, 1);
    ASSERT_FALSE(inlined.png.empty());
    // A PNG file starts with a byte that is not text, followed by these three letters, hence the
    // offset of 1.
    EXPECT_EQ(std::string(inlined.png.begin() + 1, inlined.png.begin() + 4), "PNG");
    // The translation sits in the third row, so m[2][0] and m[2][1] become the last two numbers of
    // the SVG matrix, 10 and -3.
    MATRIX_3X3 matrix = MATRIX_3X3::Identity();
    matrix.m[0][0] = 0.5;
    matrix.m[1][1] = 2;
    matrix.m[2][0] = 10;
    matrix.m[2][1] = -3;
    inlined.transform = std::make_unique<svgtk::CQZ_SvgTransform>(matrix);
    svgtk::CQZ_SvgClipPath clip;
    svgtk::CQZ_SvgMask mask;
    inlined.SetClipPath(&clip);
    inlined.SetMask(&mask);
    const std::string body = WriteElement(inlined).body;
    const std::string clipId(clip.id.begin(), clip.id.end());
    const std::string maskId(mask.id.begin(), mask.id.end());
    // Compares the text up to and including the 7 characters of the marker. The Base64 text after
    // it depends on how the PNG was compressed, so it is checked by its start and end instead.
    EXPECT_EQ(body.substr(0, body.find("base64,") + 7),
              "<image clip-path=\"url(#" + clipId + ")\" mask=\"url(#" + maskId +
                  ")\" x=\"0\" y=\"0\" width=\"2\" height=\"1\" preserveAspectRatio=\"none\" "
                  "transform=\"matrix(0.5,0,0,2,10,-3)\" xlink:href=\"data:image/png;base64,");
    EXPECT_EQ(body.substr(body.size() - 4), "\"/>\n");
    EXPECT_EQ(body.find('\n'), body.size() - 1);  // no line breaks in the Base64 text
    // Base64 of the PNG signature.
    EXPECT_NE(body.find("base64,iVBORw0KGgo"), std::string::npos);

    CQZ_Image broken;
    broken.width = 4;
    broken.height = 4;
    broken.bitsPerPixel = 32;  // no pixels
    // 4 * 4 pixels at 32 bits would need 64 bytes and the buffer is empty, so the call fails. It
    // also clears the PNG of the earlier picture, so a failed replacement cannot leave the old
    // image in the output.
    EXPECT_FALSE(inlined.SetImage(broken));
    EXPECT_TRUE(inlined.png.empty());
}

}  // namespace
