// The SVG exporter's text: the unit table, resolutions, styles of strokes,
// fills, gradients and dashes, blackout outlines, control-only paths, clip
// groups and the compatible mode.
#include <gtest/gtest.h>

#include <string>

#include "model/group/group.h"
#include "model/kinds/pattern.h"
#include "model/object/dash_pattern.h"
#include "model/object/object_types.h"
#include "model/render/gradient.h"
#include "tests/importexport/exporters/svg_export_page.h"

namespace {

using svg_export_test::Body;
using svg_export_test::ExportPage;
using svg_export_test::Options;
using svg_export_test::Polygon;
using svg_export_test::Root;

// Root() returns the whole opening tag, so this holds the part shared by the exports checked here.
// It ends in a space so that a case's attributes can be appended directly.
const std::string kRootStart =
    "<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
    "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns:mivo=\"urn:vandrel:mivo\" ";

// A triangle of (96, 96), (192, 96), (192, 48) internal units in red.
ExportPage& WithTriangle(ExportPage& page) {
    // The colour has red in its low byte, so 0x0000FF is written as #FF0000. Polygon closes its
    // path unless a third argument of false is given.
    page.Add(Polygon({{96, 96}, {192, 96}, {192, 48}}, 0x0000FF));
    return page;
}

// Internal units are 96 to the inch. The pixel mode multiplies a coordinate by resolution / 96, so
// at 90 the x of 192 becomes 180 and the y of 48 becomes 45. The length modes ignore the
// resolution for coordinates and write thousandths of their unit: 192 is 2 inches, hence 2000,
// 5080 for centimetres or 50800 for millimetres. The viewBox uses the same scale, 12 * 25400 =
// 304800 in the last case.
TEST(SvgExporter, UnitTableOfA12InchMat) {
    const struct {
        const char* name;
        int mode;
        double resolution;
        const char* attributes;
        // The last point repeats the first before the z, so a closed triangle has three L
        // commands.
        const char* path;
    } cases[] = {
        {"pixels at 72", 0, 72,
         "mivo:dpi=\"72\" x=\"0px\" y=\"0px\" width=\"864px\" height=\"864px\" "
         "viewBox=\"0 0 864 864\"",
         "d=\"M 72 72 L 144 72 L 144 36 L 72 72 z\""},
        {"pixels at 90", 0, 90,
         "mivo:dpi=\"90\" x=\"0px\" y=\"0px\" width=\"1080px\" height=\"1080px\" "
         "viewBox=\"0 0 1080 1080\"",
         "d=\"M 90 90 L 180 90 L 180 45 L 90 90 z\""},
        {"an unknown mode is pixels", 7, 96,
         "mivo:dpi=\"96\" x=\"0px\" y=\"0px\" width=\"1152px\" height=\"1152px\" "
         "viewBox=\"0 0 1152 1152\"",
         "d=\"M 96 96 L 192 96 L 192 48 L 96 96 z\""},
        {"inches", 1, 72,
         "mivo:dpi=\"72\" x=\"0in\" y=\"0in\" width=\"12in\" height=\"12in\" "
         "viewBox=\"0 0 12000 12000\"",
         "d=\"M 1000 1000 L 2000 1000 L 2000 500 L 1000 1000 z\""},
        {"centimetres", 2, 72,
         "mivo:dpi=\"72\" x=\"0cm\" y=\"0cm\" width=\"30.48cm\" height=\"30.48cm\" "
         "viewBox=\"0 0 30480 30480\"",
         "d=\"M 2540 2540 L 5080 2540 L 5080 1270 L 2540 2540 z\""},
        {"millimetres", 3, 72,
         "mivo:dpi=\"72\" x=\"0mm\" y=\"0mm\" width=\"304.8mm\" height=\"304.8mm\" "
         "viewBox=\"0 0 304800 304800\"",
         "d=\"M 25400 25400 L 50800 25400 L 50800 12700 L 25400 25400 z\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh page, so the body holds one path and the exporter carries nothing
        // over from the case before.
        ExportPage page;
        // WithTriangle returns the page it was given, so the triangle is added and the export runs
        // on the same object, whose flag is read next.
        const std::string file = WithTriangle(page).Export(Options(c.resolution, c.mode));
        ASSERT_TRUE(page.exported);
        // The tag is compared whole, so the order and spacing of the attributes are part of the
        // expectation.
        EXPECT_EQ(Root(file), kRootStart + c.attributes + " xml:space=\"preserve\">");
        EXPECT_EQ(Body(file), "<path style=\"fill-rule:evenodd;fill:#FF0000;stroke:none;\" " +
                                  std::string(c.path) + "/>\n");
        // The reported page width stays in inches whatever unit the file was written in.
        EXPECT_EQ(page.exporter.ExportedOptions().page_width, 12.0);
    }
}

// The page takes its size in thousandths of an inch. Stored as 11 x 8.5 and turned vertical, it
// comes out 8.5 wide and 11 high: 8.5 * 72 = 612 and 11 * 72 = 792 pixels.
TEST(SvgExporter, PrologAndMatOrientation) {
    ExportPage page(11000, 8500);
    page.document.orientation = MAT_VERTICAL;
    const std::string file = page.Export(Options(72, 0));
    // Everything before the root element is compared, so any extra line or blank in the prolog
    // fails the test.
    EXPECT_EQ(file.substr(0, file.find("<svg ")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<!-- Vandrel -->\n"
              "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
              "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n");
    // A vertical mat exchanges the stored width and height.
    EXPECT_NE(Root(file).find(" width=\"612px\" height=\"792px\" viewBox=\"0 0 612 792\""),
              std::string::npos);
    // The reported options carry the exchanged size as well, not the stored one.
    EXPECT_EQ(page.exporter.ExportedOptions().page_width, 8.5);
    EXPECT_EQ(page.exporter.ExportedOptions().page_height, 11.0);
    // Seven characters are the line break and the closing tag; the file ends there without another
    // line break.
    EXPECT_EQ(file.substr(file.size() - 7), "\n</svg>");
}

// A width of 4 internal units is scaled by the factor used for points: 4 * 72 / 96 = 3 and 4 * 300
// / 96 = 12.5 in pixels, 4 * 25400 / 96 = 1058.33 in thousandths of a millimetre. Numbers show six
// significant digits, as 41.6667 does.
TEST(SvgExporter, StrokeWidthFollowsTheCoordinateFactor) {
    const struct {
        const char* name;
        int mode;
        double resolution;
        const char* width;
    } cases[] = {
        {"pixels at 72: three quarters of the width", 0, 72, "stroke-width:3;"},
        {"pixels at 96", 0, 96, "stroke-width:4;"},
        {"pixels at 300", 0, 300, "stroke-width:12.5;"},
        {"millimetres: micrometres", 3, 72, "stroke-width:1058.33;"},
        {"inches: thousandths", 1, 72, "stroke-width:41.6667;"},
    };
    // The design's miter limit is 10, SVG's 4.
    const std::string limit = "stroke-miterlimit:10;";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportPage page;
        auto* shape = page.Add(Polygon({{0, 0}, {96, 0}, {96, 96}}, 0xFFFFFF));
        // Type 0 means no fill, so the white given to Polygon must not reach the style, which says
        // fill:none.
        shape->fillType = 0;
        shape->strokeType = 1;
        // The three channels differ, so a swapped byte order would show: low byte F0 is red, A0
        // green and 30 blue, giving #F0A030.
        shape->StoreStrokeColor(ColorFromColorRef(0x30A0F0));
        shape->strokeWidth = 4;
        const std::string body = Body(page.Export(Options(c.resolution, c.mode)));
        // The text runs from the opening of the style to the d attribute, so nothing may stand
        // between the miter limit and the closing quote, such as a dash array for this solid
        // stroke.
        EXPECT_NE(body.find("style=\"fill-rule:evenodd;fill:none;stroke:#F0A030;" +
                            std::string(c.width) + limit + "\" d="),
                  std::string::npos)
            << body;
    }
}

// Three triangles share one export, each with one feature: a name that needs escaping, a gradient
// fill and a dashed stroke. At 72 pixels per inch the coordinates are multiplied by 0.75.
TEST(SvgExporter, IdsGradientsAndDashes) {
    ExportPage page;
    auto* named = page.Add(Polygon({{0, 0}, {96, 0}, {96, 96}}, 0x00FF00));
    // The name becomes the id attribute. The ampersand and angle brackets turn into entities and
    // the accented letter into a hexadecimal character reference.
    named->name.Assign(u"Leaf & <stem> \u00e9");
    auto* graded = page.Add(Polygon({{0, 0}, {96, 0}, {96, 96}}, 0x00FF00));
    // Type 3 selects the gradient, which lives in the object's rare data and has to be created
    // there. It is left with its initial stops, black at 0 and white at 1, as the expected text
    // shows.
    graded->fillType = 3;
    graded->EditRare().gradient = std::make_unique<CQZ_MivoGradient>();
    // The end points are in inches while the outline is in internal units, so an x of 1 becomes 72
    // here, the same place as the outline's 96.
    graded->Rare().gradient->SetEndPoints(0, 0, 1, 0);  // inches
    auto* dashed = page.Add(Polygon({{0, 0}, {96, 0}, {96, 96}}, 0x00FF00));
    DASH_PATTERN pattern;
    pattern.count = 2;
    pattern.lengths[0] = 8;
    pattern.lengths[1] = 4;
    // The object is given the address of a local. The pattern is declared after the page and so
    // destroyed before it, which is why the pointer is cleared once the export is done.
    dashed->EditRare().customStroke = &pattern;
    dashed->strokeType = 1;
    dashed->StoreStrokeColor(ColorFromColorRef(0));
    dashed->strokeWidth = 1;
    const std::string body = Body(page.Export(Options(72, 0)));
    dashed->EditRare().customStroke = nullptr;
    // Lengths 8 and 4 become 6 and 3, and the width of 1 becomes 0.75. The gradient and its path
    // form one string, so nothing may come between them.
    const char* expected[] = {
        "<path id=\"Leaf &amp; &lt;stem&gt; &#xe9;\" "
        "style=\"fill-rule:evenodd;fill:#00FF00;stroke:none;\" d=\"M 0 0 L 72 0 L 72 72 L 0 0 "
        "z\"/>",
        // The gradient goes before the path that uses it, numbered from 1.
        "<linearGradient id=\"grad1\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" "
        "x2=\"72\" y2=\"0\"><stop offset=\"0\" style=\"stop-color:rgb(0,0,0);stop-opacity:1\" />"
        "<stop offset=\"1\" style=\"stop-color:rgb(255,255,255);stop-opacity:1\" />"
        "</linearGradient><path style=\"fill-rule:evenodd;fill:url(#grad1);"
        "stroke:none;\" d=",
        // A dashed object gets no fill colour; the lengths scale as coordinates.
        ("<path style=\"fill-rule:evenodd;fill:none;stroke:#000000;stroke-width:0.75;"
         "stroke-miterlimit:10;stroke-dasharray:6,3;\" d="),
    };
    // Each text is looked for on its own, so the order of the three objects in the body is not
    // checked.
    for (const char* text : expected) {
        SCOPED_TRACE(text);
        EXPECT_NE(body.find(text), std::string::npos) << body;
    }
}

TEST(SvgExporter, BlackoutWritesTheOuterPathsOnly) {
    ExportPage page;
    auto* ring = page.Add(Polygon({{0, 0}, {96, 0}, {96, 96}, {0, 96}}, 0x000000));
    // The inner triangle winds the same way as the square, so direction does not tell the two
    // paths apart; its position inside the square does.
    ring->outline.MoveTo(24, 24, END_PATH_NONE);
    ring->outline.LineTo(72, 24);
    ring->outline.LineTo(72, 72);
    ring->outline.EndCurrentPath(END_PATH_CLOSE);
    ring->ApplyIdentityPathTransform(TRANSFORM_NONE);
    // Holes are classified after both paths are complete, since the blackout styles below leave
    // out the path found to be inside.
    ring->outline.ClassifyHoles();
    const std::string both = Body(page.Export(Options(96, 0)));
    // In the ordinary style both paths share one d attribute, where the even-odd rule leaves the
    // inner one empty. The second M follows the z without a space.
    EXPECT_NE(both.find("L 0 0 zM 24 24 L 72 24 L 72 72 L 24 24 z"), std::string::npos) << both;
    for (int style : {2, 3}) {
        SCOPED_TRACE(style);
        ring->style = style;
        // The style number is assigned directly, so a style object left from the previous export
        // is dropped before the next one.
        ring->EditRare().styleObject.reset();
        const std::string outer = Body(page.Export(Options(96, 0)));
        EXPECT_NE(outer.find("d=\"M 0 0 L 96 0 L 96 96 L 0 96 L 0 0 z\""), std::string::npos)
            << outer;
        // The missing start of the inner path shows that it was left out altogether, not moved to
        // an element of its own.
        EXPECT_EQ(outer.find("M 24 24"), std::string::npos);
    }
}

// Handles are written only as part of a complete curve of two handles and an end anchor. Each
// node's x is unique, so the numbers in the output tell which nodes were used: 1 to 3 and 6 to 8
// must be missing.
TEST(SvgExporter, ControlNodesOutsideACurveWriteNothing) {
    ExportPage page;
    // The third argument leaves this path open, so it gives M 0 0 L 96 0 with no z.
    auto* shape = page.Add(Polygon({{0, 0}, {96, 0}}, 0x0000FF, false));
    // Stroked, not filled: a filled object's open paths are not drawn.
    shape->fillType = 0;
    shape->strokeType = 1;
    CQZ_MivoPathList& outline = shape->outline;
    const auto addPath = [&](std::initializer_list<std::pair<double, int>> nodes) {
        auto* path = new BEZIER_PATH();
        for (const auto& [x, kind] : nodes) path->nodes.push_back(new PATH_NODE(x, 10, kind));
        outline.AddPath(path);
    };
    // With no anchor there is no point to move to, so the path adds nothing, not even an M.
    addPath({{1, NODE_CONTROL}, {2, NODE_CONTROL}});                   // only handles
    // The handle at 3 has no anchor before it to curve from. The path therefore starts at the
    // anchor 4 and draws a line to 5.
    addPath({{3, NODE_CONTROL}, {4, NODE_ANCHOR}, {5, NODE_ANCHOR}});  // a leading handle
    // A cut-off curve: its move is replaced by the next path's.
    addPath({{6, NODE_ANCHOR}, {7, NODE_CONTROL}, {8, NODE_CONTROL}});
    // A complete curve directly after the cut-off one shows that the pending handles 7 and 8 are
    // not carried into it: its C command has just 10, 11 and 12.
    addPath({{9, NODE_ANCHOR}, {10, NODE_CONTROL}, {11, NODE_CONTROL}, {12, NODE_ANCHOR}});
    const std::string body = Body(page.Export(Options(96, 0)));
    // The open subpaths keep a trailing space before the quote because no z follows them.
    EXPECT_NE(body.find("d=\"M 0 0 L 96 0 M 4 10 L 5 10 M 9 10 C 10 10 11 10 12 10 \""),
              std::string::npos)
        << body;
}

// The group's first child serves as the clip. With no other child, the definition is still written
// and the group that refers to it is empty. The clip shape keeps its own fill colour inside the
// definition.
TEST(SvgExporter, ClipGroupHoldingOnlyItsClip) {
    const struct {
        int mode;
        const char* element;
        const char* reference;
        const char* region;  // a mask's covers the viewport; a clip's rule is even-odd
    } cases[] = {
        {CLIP_MODE_PATH, "clipPath", "clip-path", "\" clip-rule=\"evenodd"},
        {CLIP_MODE_MASK, "mask", "mask",
         "\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"100%\" height=\"100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        ExportPage page;
        auto group = std::make_unique<CQZ_MivoObjectGroup>();
        // AddChild takes a raw pointer, so release() gives up the polygon here and leaves it to
        // the group.
        group->AddChild(Polygon({{0, 0}, {96, 0}, {96, 96}}, 0x0000FF).release());
        group->clipMode = c.mode;
        page.Add(std::move(group));
        const std::string body = Body(page.Export(Options(96, 0)));
        const std::string open = "<" + std::string(c.element) + " id=\"";
        const std::size_t clip = body.find(open);
        ASSERT_NE(clip, std::string::npos) << body;
        // The id is not known beforehand. It is cut out of the body up to the next quote and then
        // used to build the expected text, which ties the url() reference to the same id.
        const std::size_t start = clip + open.size();
        const std::string id = body.substr(start, body.find('"', start) - start);
        EXPECT_EQ(id.substr(0, 4), c.mode == CLIP_MODE_PATH ? "CLIP" : "MASK");
        // The region string begins with the quote that closes the id and stops before its own last
        // quote, which the text after it supplies. That lets one expression serve both modes.
        EXPECT_EQ(body, "<g id=\"\">\n<defs>\n" + open + id + c.region +
                            "\">\n<path style=\"fill-rule:evenodd;fill:#FF0000;stroke:none;\" "
                            "d=\"M 0 0 L 96 0 L 96 96 L 0 0 z\"/>\n</" +
                            c.element + ">\n</defs>\n<g id=\"\" " + c.reference + "=\"url(#" + id +
                            ")\">\n</g>\n</g>\n");
    }
}

// This mode drops what the other tests look for: ids, gradients, the stroke width, dash arrays and
// clipping. The resolution is forced to 72, so 50 units become 37.5 although 300 was asked for.
TEST(SvgExporter, CompatibleModeWritesPlainOutlines) {
    ExportPage page;
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    group->name.Assign(u"clipped");
    auto inside = Polygon({{0, 0}, {96, 0}, {96, 96}}, 0x00FF00);
    inside->fillType = 3;
    inside->EditRare().gradient = std::make_unique<CQZ_MivoGradient>();
    // The initial black and white stops are removed first; otherwise black could be taken as the
    // fill instead of the first stop added here.
    inside->Rare().gradient->ClearStops();
    // The first stop becomes the flat fill: 0x123456 has 56 in its low byte, the red one, and is
    // written as #563412.
    inside->Rare().gradient->AddStop(0, ColorFromColorRef(0x123456), 1);
    inside->Rare().gradient->AddStop(1, ColorFromColorRef(0xFFFFFF), 1);
    inside->strokeType = 1;
    inside->strokeWidth = 3;
    inside->StoreStrokeColor(ColorFromColorRef(0x0000FF));
    inside->name.Assign(u"named");
    // As the first child this would be the clip. Here it is drawn as an ordinary path ahead of the
    // second child.
    group->AddChild(inside.release());
    group->AddChild(Polygon({{0, 0}, {50, 0}, {50, 50}}, 0xFF0000).release());
    group->clipMode = CLIP_MODE_PATH;
    page.Add(std::move(group));
    EXPORTER_OPTIONS options = Options(300, 0);
    options.design_space_compatible = 1;
    {
        // Dashes become separate outlines and a pattern fill black.
        ExportPage other;
        // The open line of 96 units is 72 pixels long. Dashes and gaps of 8 units are 6 pixels
        // each, so the dashes run from 0 to 6, 12 to 18, 24 to 30 and so on, each as its own M and
        // L.
        auto* dashed = other.Add(Polygon({{0, 0}, {96, 0}}, 0x00FF00, false));
        DASH_PATTERN pattern;
        pattern.count = 2;
        pattern.lengths[0] = 8;
        pattern.lengths[1] = 8;
        dashed->EditRare().customStroke = &pattern;
        dashed->strokeType = 1;
        auto* patterned = other.Add(Polygon({{0, 0}, {96, 0}, {96, 96}}, 0x00FF00));
        // Type 2 is the pattern fill. The green given to Polygon must give way to black, and no
        // image element may be written.
        patterned->fillType = 2;
        patterned->EditRare().patternObject = std::make_unique<CQZ_MivoObjectPattern>();
        const std::string body = Body(other.Export(options));
        // The pattern goes out of scope before the page it is used on, so the pointer is cleared
        // first.
        dashed->EditRare().customStroke = nullptr;
        EXPECT_EQ(body.find("stroke-dasharray"), std::string::npos) << body;
        EXPECT_NE(body.find("d=\"M 0 0 L 6 0 M 12 0 L 18 0 M 24 0 L 30 0 "), std::string::npos)
            << body;
        EXPECT_NE(body.find("<path style=\"fill-rule:evenodd;fill:#000000;stroke:none;\" "
                            "d=\"M 0 0 L 72 0 L 72 72 L 0 0 z\"/>"),
                  std::string::npos)
            << body;
        EXPECT_EQ(body.find("<image"), std::string::npos);
    }
    const std::string file = page.Export(options);
    // The root has no x, y, width or height in this mode, and the viewBox alone gives the size: 12
    // * 72 = 864.
    EXPECT_EQ(Root(file), kRootStart +
                              "mivo:dpi=\"72\" viewBox=\"0 0 864 864\" "
                              "xml:space=\"preserve\">");
    // The options read back hold the resolution really used, not the 300 requested.
    EXPECT_EQ(page.exporter.ExportedOptions().resolution, 72.0);
    // Both children stand side by side in a plain group. Its id is empty although it has a name,
    // and neither a defs element nor a clip reference appears.
    EXPECT_EQ(Body(file),
              "<g id=\"\">\n"
              "<path style=\"fill-rule:evenodd;fill:#563412;stroke:#FF0000;\" "
              "d=\"M 0 0 L 72 0 L 72 72 L 0 0 z\"/>\n"
              "<path style=\"fill-rule:evenodd;fill:#0000FF;stroke:none;\" "
              "d=\"M 0 0 L 37.5 0 L 37.5 37.5 L 0 0 z\"/>\n</g>\n");
}

// Two reasons for leaving an object out are covered together: one is invisible, one is not
// selected while selected_only is on. The three sizes and colours differ, so the exact body shows
// which object was written.
TEST(SvgExporter, HiddenAndUnselectedObjectsLeaveNoTrace) {
    ExportPage page;
    auto* hidden = page.Add(Polygon({{0, 0}, {96, 0}, {96, 96}}, 0x0000FF));
    hidden->visible = false;
    auto* chosen = page.Add(Polygon({{0, 0}, {48, 0}, {48, 48}}, 0x00FF00));
    auto* other = page.Add(Polygon({{0, 0}, {24, 0}, {24, 24}}, 0xFF0000));
    chosen->selected = true;
    other->selected = false;
    EXPORTER_OPTIONS options = Options(96, 0);
    options.selected_only = 1;
    EXPECT_EQ(Body(page.Export(options)),
              "<path style=\"fill-rule:evenodd;fill:#00FF00;stroke:none;\" "
              "d=\"M 0 0 L 48 0 L 48 48 L 0 0 z\"/>\n");
}

// The three entry points are each denied what they need: a page, an object list and a tile list.
// They must return false before creating anything; as they share one path, a single check for the
// file covers them all.
TEST(SvgExporter, NothingToExportFails) {
    ExportPage page;
    CQZ_MivoObjectExporterSvg exporter;
    const CQZ_FilePath path = testing_support::PathOf(page.dir / "x.svg");
    EXPECT_FALSE(exporter.Export(&page.document, nullptr, path, Options(72, 0)));
    EXPECT_FALSE(exporter.ExportObjects(&page.document, page.page, nullptr, path, Options(72, 0)));
    EXPECT_FALSE(exporter.ExportTile(0, &page.document, page.page, path, Options(72, 0)));
    EXPECT_FALSE(std::filesystem::exists(page.dir / "x.svg"));
}

// The list replaces the page's own objects, so the red triangle on the page must not appear.
TEST(SvgExporter, ObjectListInsteadOfTheLayers) {
    ExportPage page;
    page.Add(Polygon({{0, 0}, {96, 0}, {96, 96}}, 0x0000FF));
    auto loose = Polygon({{0, 0}, {10, 0}, {10, 10}}, 0x00FF00);
    // The list holds plain pointers and the test keeps the ownership of the shape. The null entry
    // must be skipped without failing the export.
    const std::vector<CQZ_MivoObject*> objects{loose.get(), nullptr};
    CQZ_MivoObjectExporterSvg exporter;
    ASSERT_TRUE(exporter.ExportObjects(&page.document, page.page, &objects,
                                       testing_support::PathOf(page.dir / "list.svg"),
                                       Options(96, 0)));
    EXPECT_EQ(Body(page.dir.read("list.svg")),
              "<path style=\"fill-rule:evenodd;fill:#00FF00;stroke:none;\" "
              "d=\"M 0 0 L 10 0 L 10 10 L 0 0 z\"/>\n");
}

}  // namespace
