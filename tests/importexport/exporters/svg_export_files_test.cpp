// Exported pages as other programs see them: well-formed and valid against
// the SVG 1.1 DTD, drawn by an outside renderer like the objects draw
// themselves, read back by our own importer to the same outlines, and a
// full file system that leaves the previous file as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cairo.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "importexport/framework/import_flags.h"
#include "importexport/svg/svg_importer.h"
#include "model/group/group.h"
#include "model/kinds/image.h"
#include "model/kinds/pattern.h"
#include "model/kinds/picture.h"
#include "model/object/dash_pattern.h"
#include "model/object/object_types.h"
#include "model/object/path_list_flags.h"
#include "model/render/gradient.h"
#include "model/render/render_flags.h"
#include "support/run_command.h"
#include "support/xml_lint.h"
#include "tests/importexport/exporters/svg_export_page.h"
#include "tests/model/services/pattern_fill_fake.h"
#include "tests/ui/draw/draw_canvas.h"

namespace {

namespace fs = std::filesystem;
using svg_export_test::ExportPage;
using svg_export_test::Options;
using svg_export_test::Polygon;
using testing_support::runCommand;
using testing_support::shellQuote;

// A 3 x 2 inch mat: 288 x 192 pixels at 96 dpi.
constexpr int kMatWidth = 3000;
constexpr int kMatHeight = 2000;
// A mat unit is a thousandth of an inch, so 3000 / 1000 * 96 gives 288 and 2000 / 1000 * 96 gives
// 192. The canvas and the size checks use these numbers, so they must change together with the
// mat.
constexpr int kPixelsWide = 288;
constexpr int kPixelsHigh = 192;

// Filled designs of every element kind the renderer can compare: straight
// edges, cubics, a group, a clip group, a gradient, a name to escape.
// The box's name needs escaping; unless `validName`, it is no XML name either.
void AddDesigns(ExportPage& page, bool validName = false) {
    auto* box = page.Add(Polygon({{10, 10}, {120, 10}, {120, 90}, {10, 90}}, 0x1A1AE6));
    // The valid name still mixes characters of two, three and four UTF-8 bytes; the other one adds
    // spaces, markup characters, quotes and a line break.
    box->name.Assign(validName ? u"caf\u00e9-\u20ac-\U0001F600"
                               : u"box <1> & \"caf\u00e9\" \U0001F600\n");
    auto circle = std::make_unique<CQZ_MivoObjectShape>();
    circle->outline.AddEllipse(BOX_2D{80, 40, 200, 160});
    circle->ApplyIdentityPathTransform(TRANSFORM_NONE);
    circle->SetFillColor(ColorFromColorRef(0xE6331A));
    circle->strokeType = 0;
    page.Add(std::move(circle));
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    group->name.Assign(u"pair");
    group->AddChild(Polygon({{20, 170}, {100, 100}, {170, 175}}, 0x33B31A).release());
    group->AddChild(Polygon({{200, 20}, {270, 20}, {235, 80}}, 0x1AB3E6).release());
    page.Add(std::move(group));
    // A clip group: the square shows only inside the triangle after it.
    auto clipped = std::make_unique<CQZ_MivoObjectGroup>();
    // The order of the two children matters, since the last one serves as the clip outline. Its
    // black fill must not show; what remains visible is the lower left half of the square.
    clipped->AddChild(
        Polygon({{200, 100}, {280, 100}, {280, 180}, {200, 180}}, 0x800080).release());
    clipped->AddChild(Polygon({{200, 100}, {280, 180}, {200, 180}}, 0x000000).release());
    clipped->clipMode = CLIP_MODE_PATH;
    page.Add(std::move(clipped));
    auto* graded = page.Add(Polygon({{130, 120}, {190, 120}, {190, 185}, {130, 185}}, 0));
    graded->fillType = 3;
    graded->EditRare().gradient = std::make_unique<CQZ_MivoGradient>();
    // The end points are in inches, while the outline is in units of 1/96 inch: 130 / 96 is about
    // 1.354 and 190 / 96 about 1.979, the left and right edges of the square. Equal y values make
    // the gradient run level.
    graded->Rare().gradient->SetEndPoints(130 / 96.0, 0, 190 / 96.0, 0);
}

// A stroked, dashed outline and a picture: markup the renderer check leaves out.
void AddOtherElements(ExportPage& page) {
    auto* stroked = page.Add(Polygon({{20, 20}, {60, 20}, {60, 60}}, 0));
    stroked->fillType = 0;
    stroked->strokeType = 1;
    stroked->strokeWidth = 2;
    // The object is given only the address of the pattern, so the pattern is static and stays
    // valid for as long as a page may use it.
    static DASH_PATTERN pattern = [] {
        DASH_PATTERN p;
        p.count = 2;
        p.lengths[0] = 6;
        p.lengths[1] = 3;
        return p;
    }();
    stroked->EditRare().customStroke = &pattern;
    CQZ_Image picture;
    picture.width = 4;
    picture.height = 3;
    picture.bitsPerPixel = 32;
    // At 32 bits per pixel the buffer needs width * height * 4 bytes, here 48.
    picture.pixels.assign(4 * 3 * 4, 0x80);
    auto image = std::make_unique<CQZ_MivoObjectImage>();
    ASSERT_TRUE(image->SetPicture(picture, SET_PICTURE_DISPLAY | SET_PICTURE_SIZE));
    page.Add(std::move(image));
}

struct Export {
    const char* name;
    // 0 stands for pixels, 1 for inches, 2 for centimetres and 3 for millimetres, as kExports
    // pairs them with the file names. Only pixel files are expected to change their drawn size
    // with the resolution.
    int unitsMode;
    double resolution;
    bool compatible;
};

const Export kExports[] = {
    {"px96.svg", 0, 96, false}, {"px72.svg", 0, 72, false}, {"mm.svg", 3, 72, false},
    {"in.svg", 1, 300, false},  {"cm.svg", 2, 72, false},   {"compatible.svg", 0, 300, true},
};

EXPORTER_OPTIONS OptionsOf(const Export& e) {
    EXPORTER_OPTIONS options = Options(e.resolution, e.unitsMode);
    options.design_space_compatible = e.compatible ? 1 : 0;
    return options;
}

const char* kSvg11Dtd = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd";

TEST(SvgExportFiles, WellFormedAndValidAgainstTheSvg11Dtd) {
    // Checked first, so that a machine without the DTD gets this message and not a list of
    // validation errors.
    ASSERT_TRUE(fs::exists(kSvg11Dtd)) << "the SVG 1.1 DTD (w3c-sgml-lib) is missing";
    {
        // Any name stays well-formed.
        ExportPage odd(kMatWidth, kMatHeight);
        // The box's name is not a valid id here, so this page is checked for well-formedness only
        // and not against the DTD.
        AddDesigns(odd);
        odd.Export(Options(72, 0), "odd.svg");
        ASSERT_TRUE(odd.exported);
        EXPECT_TRUE(testing_support::XmlLintAccepts(odd.dir / "odd.svg"));
    }
    ExportPage page(kMatWidth, kMatHeight);
    AddDesigns(page, true);
    AddOtherElements(page);
    // One page serves all the exports, so each round after the first runs on the objects as the
    // earlier exports left them.
    for (const Export& e : kExports) {
        SCOPED_TRACE(e.name);
        page.Export(OptionsOf(e), e.name);
        ASSERT_TRUE(page.exported);
        const fs::path file = page.dir / e.name;
        EXPECT_TRUE(testing_support::XmlLintAccepts(file));
        // The DTD knows neither the program's own root attributes nor empty
        // ids; anything else it reports is a fault of the markup.
        const auto run = runCommand("xmllint --noout --nonet --dtdvalid " + shellQuote(kSvg11Dtd) +
                                    " " + shellQuote(file.string()) + " 2>&1");
        // The exit code is not checked, because the tolerated complaints also make xmllint report
        // failure. Its messages go to stderr, which the command merges into the output, and are
        // sorted line by line here.
        std::string unexpected;
        std::size_t start = 0;
        while (start < run.output.size()) {
            std::size_t end = run.output.find('\n', start);
            // A last line without a line break runs to the end of the output; start then lands
            // past the end and the loop stops.
            if (end == std::string::npos) end = run.output.size();
            const std::string line = run.output.substr(start, end - start);
            start = end + 1;
            // The last condition is a starts-with test: rfind with position 0 can match only at
            // the start of the line. It lets the closing summary through, which names the document
            // and not a fault.
            const bool known =
                line.find("No declaration for attribute xmlns:mivo of element svg") !=
                    std::string::npos ||
                line.find("No declaration for attribute dpi of element svg") != std::string::npos ||
                line.find("Syntax of value for attribute id of g is not valid") !=
                    std::string::npos ||
                line.rfind("Document ", 0) == 0;
            if (!known && !line.empty()) unexpected += line + "\n";
        }
        EXPECT_EQ(unexpected, "") << run.output;
    }
}

// The PNG rsvg-convert draws of the file at 96 dpi, or an empty path.
fs::path Rendered(const fs::path& svg) {
    // The extension is appended, not replaced: px96.svg becomes px96.svg.png in the same folder.
    const fs::path png = svg.string() + ".png";
    const auto run =
        runCommand("rsvg-convert --dpi-x 96 --dpi-y 96 --background-color white -o " +
                   shellQuote(png.string()) + " " + shellQuote(svg.string()) + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << "rsvg-convert (librsvg2-bin): " << run.output;
    // EXPECT_EQ does not leave the function, so the empty path tells the caller to stop.
    return run.exitCode == 0 ? png : fs::path();
}

// Pixels that differ by more than the fuzz (ImageMagick's compare).
long DifferingPixels(const fs::path& a, const fs::path& b) {
    // compare prints the count on stderr, hence the redirection, and "null:" discards the
    // difference image. Its exit code is not checked, because it is also non-zero when the
    // pictures merely differ.
    const auto run = runCommand("compare -metric AE -fuzz 25% " + shellQuote(a.string()) + " " +
                                shellQuote(b.string()) + " null: 2>&1");
    char* end = nullptr;
    const long count = std::strtol(run.output.c_str(), &end, 10);
    EXPECT_NE(end, run.output.c_str()) << "compare (imagemagick): " << run.output;
    // -1 means that no number was printed. Callers test for at least 0 first, because -1 would
    // otherwise pass as fewer differences than the limit.
    return end == run.output.c_str() ? -1 : count;
}

std::pair<int, int> PngSize(const fs::path& png) {
    // For a file it cannot read, cairo returns an error surface and not null, so the calls below
    // still work and the wrong size then fails the caller's check.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    const std::pair<int, int> size{cairo_image_surface_get_width(surface),
                                   cairo_image_surface_get_height(surface)};
    cairo_surface_destroy(surface);
    return size;
}

// A layer as output drawing shows it: a clip group's content inside the
// outline of its last child, which itself is not drawn.
void DrawLayer(CQZ_MivoObject* layer, DRAW_SURFACE* surface) {
    constexpr RENDER_FLAGS kFlags = RENDER_FILL | RENDER_CHILDREN;
    // Only the layer itself is looked at; groups nested inside it are left to Render. The check
    // for children also protects back() below.
    if (layer->clipMode != CLIP_MODE_PATH || layer->children.empty()) {
        layer->Render(surface, kFlags, nullptr, nullptr);
        return;
    }
    cairo_t* cr = surface->context;
    // Rendering with RENDER_PATH_ONLY leaves the outline as cairo's current path, which cairo_save
    // does not clear and cairo_clip then uses. The save has to come before the clip, because a
    // cairo clip can only shrink until a restore brings the old one back.
    layer->children.back()->Render(surface, kFlags | RENDER_PATH_ONLY, nullptr, nullptr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    // Stops before the last child, which has already served as the clip. With a single child
    // nothing is drawn.
    for (std::size_t i = 0; i + 1 < layer->children.size(); ++i) {
        layer->children[i]->Render(surface, kFlags, nullptr, nullptr);
    }
    cairo_restore(cr);
}

// Output drawing shows fills opaque, not at the mat's display opacity.
struct OpaqueFills {
    // The display opacity is global state. The old value is stored by the initialiser, before the
    // body overwrites it, and the destructor puts it back however the scope is left.
    OpaqueFills() : kept(GetDisplayOpacity()) { SetDisplayOpacity(1.0); }
    ~OpaqueFills() { SetDisplayOpacity(kept); }
    double kept;
};

// A picture of two colours, left and right, moved onto the free corner.
void AddPicture(ExportPage& page) {
    CQZ_Image picture;
    picture.width = 40;
    picture.height = 30;
    picture.bitsPerPixel = 32;
    picture.pixels.resize(40 * 30 * 4);
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        // i / 4 is the pixel number and its remainder by 40 the column. Byte 80 is pixel 20,
        // column 20, so it is the first one of the right half.
        const bool left = (i / 4) % 40 < 20;
        // The halves differ strongly in red and blue, so a picture written with these channels
        // swapped or mirrored left to right would fail the pixel comparison.
        picture.pixels[i] = left ? 0x20 : 0xF0;      // blue
        picture.pixels[i + 1] = left ? 0x80 : 0x10;  // green
        picture.pixels[i + 2] = left ? 0xE0 : 0x30;  // red
        picture.pixels[i + 3] = 0xFF;
    }
    auto image = std::make_unique<CQZ_MivoObjectImage>();
    ASSERT_TRUE(image->SetPicture(picture, SET_PICTURE_DISPLAY | SET_PICTURE_SIZE));
    image->Translate(0.1, 1.3, TRANSFORM_COMMIT);
    page.Add(std::move(image));
}

TEST(SvgExportFiles, OutsideRendererDrawsWhatTheObjectsDraw) {
    ExportPage page(kMatWidth, kMatHeight);
    AddDesigns(page);
    AddPicture(page);
    draw_test::DrawCanvas canvas(kPixelsWide, kPixelsHigh);
    // White matches the background colour that Rendered passes to rsvg-convert; another colour
    // here would make the whole empty area differ.
    FillDrawSurface(&canvas.surface, 0xFFFFFF);
    {
        // The inner scope ends before the exports, so they run with the normal display opacity
        // again.
        OpaqueFills opaque;
        for (CQZ_MivoObject* layer : page.page->root->children) DrawLayer(layer, &canvas.surface);
    }
    const fs::path ours = page.dir / "ours.png";
    ASSERT_EQ(cairo_surface_write_to_png(canvas.surface.surface, ours.c_str()),
              CAIRO_STATUS_SUCCESS);

    for (const Export& e : {Export{"px96.svg", 0, 96, false}, Export{"px72.svg", 0, 72, false},
                            Export{"mm.svg", 3, 72, false}, Export{"in.svg", 1, 150, false}}) {
        SCOPED_TRACE(e.name);
        page.Export(OptionsOf(e), e.name);
        ASSERT_TRUE(page.exported);
        const fs::path theirs = Rendered(page.dir / e.name);
        ASSERT_FALSE(theirs.empty());
        // At 96 dpi every unit mode draws the mat at its own size.
        const std::pair<int, int> size = PngSize(theirs);
        if (e.unitsMode == 0 && e.resolution != 96) {
            // At 72 dpi the expected width is 288 * 72 / 96 = 216; adding 0.5 before the cast
            // rounds to the nearest pixel.
            EXPECT_EQ(size.first, static_cast<int>(kPixelsWide * e.resolution / 96 + 0.5));
            continue;  // pixels of another resolution draw at another size
        }
        EXPECT_EQ(size.first, kPixelsWide);
        EXPECT_EQ(size.second, kPixelsHigh);
        const long differing = DifferingPixels(ours, theirs);
        // Rejects the -1 of a failed comparison, which the upper limit would let through. That
        // limit is 288 * 192 / 100, or 552 pixels.
        EXPECT_GE(differing, 0);
        // Antialiased edges may differ a little; a missing or misplaced
        // shape differs by thousands.
        EXPECT_LT(differing, kPixelsWide * kPixelsHigh / 100);
    }
}

TEST(SvgExportFiles, PatternFillIsDrawnLikeTheObjectDrawsIt) {
    ExportPage page(2000, 1000);  // 192 x 96 pixels
    auto* shape = page.Add(Polygon({{10, 10}, {170, 10}, {120, 85}, {20, 80}}, 0));
    int references = 0;
    service_fakes::FakePatternFill fill(0.25, 0.25, &references, {0.9, 0.1, 0.1}, {0.9, 0.8, 0.1});
    ASSERT_TRUE(shape->SetPatternFill(&fill));
    ASSERT_NE(shape->Rare().patternObject, nullptr);
    // Polygon has set the fill type to 1, so it is switched here to make the shape use its
    // pattern.
    shape->fillType = 2;
    // Its own stroke over the tiles.
    shape->strokeType = 1;
    shape->StoreStrokeColor(ColorFromColorRef(0x804000));
    shape->strokeWidth = 8;
    draw_test::DrawCanvas canvas(192, 96);
    FillDrawSurface(&canvas.surface, 0xFFFFFF);
    // Unlike DrawLayer, this draws the stroke as well and asks for output drawing through a flag,
    // without OpaqueFills.
    shape->Render(&canvas.surface, RENDER_FILL | RENDER_STROKE | RENDER_FOR_OUTPUT, nullptr,
                  nullptr);
    const fs::path ours = page.dir / "ours.png";
    ASSERT_EQ(cairo_surface_write_to_png(canvas.surface.surface, ours.c_str()),
              CAIRO_STATUS_SUCCESS);
    const std::string file = page.Export(Options(96, 0), "pattern.svg");
    ASSERT_TRUE(page.exported);
    // The picture of the tiles, clipped to the outline.
    EXPECT_NE(file.find("<clipPath id=\"CLIP"), std::string::npos);
    // The id is matched only up to its fixed beginning, so the test does not depend on what
    // follows CLIP.
    EXPECT_NE(file.find("<image clip-path=\"url(#CLIP"), std::string::npos);
    EXPECT_TRUE(testing_support::XmlLintAccepts(page.dir / "pattern.svg"));
    const fs::path theirs = Rendered(page.dir / "pattern.svg");
    ASSERT_FALSE(theirs.empty());
    const long differing = DifferingPixels(ours, theirs);
    EXPECT_GE(differing, 0);
    // The limit is 192 * 96 / 50, or 368 pixels: two percent, where the comparison of the plain
    // designs allows one.
    EXPECT_LT(differing, 192 * 96 / 50);
    // Locals are destroyed in reverse order, so the fill and its counter go before the page. The
    // shape has to drop its pattern while both still exist.
    shape->EditRare().patternObject.reset();
}

// Every leaf's anchor and handle positions, in order.
void CollectNodes(CQZ_MivoObject* object, std::vector<std::vector<POINT_2D>>& leaves) {
    // Groups add nothing themselves; the recursion goes down to the leaves in child order, which
    // lets two trees with different grouping be compared.
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children) CollectNodes(child, leaves);
        return;
    }
    std::vector<POINT_2D> nodes;
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_OWN);
    if (list != nullptr) {
        for (const BEZIER_PATH* path : list->paths) {
            for (const PATH_NODE* node : path->nodes) nodes.push_back(node->Position());
        }
    }
    // A leaf without a path list still adds an empty entry, so the positions in both lists keep
    // matching.
    leaves.push_back(nodes);
}

TEST(SvgExportFiles, ImporterReadsTheSameOutlinesBack) {
    ExportPage page(kMatWidth, kMatHeight);
    AddDesigns(page);
    std::vector<std::vector<POINT_2D>> expected;
    for (CQZ_MivoObject* layer : page.page->root->children) {
        if (layer->clipMode != CLIP_MODE_NONE) continue;  // read back as a clip group
        CollectNodes(layer, expected);
    }
    const struct {
        Export exported;
        // Pixel files need the flag that fits their resolution: 72 file units are one inch in
        // px72.svg, 96 in px96.svg.
        std::uint32_t importFlags;
    } cases[] = {
        {{"px96.svg", 0, 96, false}, IMPORT_SVG_UNIT_96},
        {{"px72.svg", 0, 72, false}, IMPORT_SVG_UNIT_72},
        {{"mm.svg", 3, 72, false}, IMPORT_SVG_UNIT_96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exported.name);
        // Only the layers without clipping: the importer's clip groups differ
        // in structure, not in outline.
        ExportPage plain(kMatWidth, kMatHeight);
        AddDesigns(plain);
        for (CQZ_MivoObject* layer : std::vector<CQZ_MivoObject*>(
                 plain.page->root->children.begin(), plain.page->root->children.end())) {
            // Hiding keeps these layers out of the exported file. The expected list skips the same
            // ones, so the leaf counts can agree.
            if (layer->clipMode != CLIP_MODE_NONE) layer->visible = false;
        }
        plain.Export(OptionsOf(c.exported), c.exported.name);
        ASSERT_TRUE(plain.exported);
        CQZ_MivoObjectImporterSvg importer;
        // The imported tree belongs to the caller, so it is held in a unique_ptr.
        // IMPORT_KEEP_POSITION is needed because the nodes are compared by absolute position.
        std::unique_ptr<CQZ_MivoObject> imported(
            importer.ImportFile(testing_support::PathOf(plain.dir / c.exported.name),
                                c.importFlags | IMPORT_KEEP_POSITION));
        ASSERT_NE(imported, nullptr);
        std::vector<std::vector<POINT_2D>> read;
        CollectNodes(imported.get(), read);
        ASSERT_EQ(read.size(), expected.size());
        // Six significant digits of coordinates below 1000 units.
        const double tolerance = 1000 * 96.0 / c.exported.resolution * 1e-5;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            // Has to be fatal, because the loop below indexes both lists with the same n.
            ASSERT_EQ(read[i].size(), expected[i].size());
            for (std::size_t n = 0; n < expected[i].size(); ++n) {
                EXPECT_NEAR(read[i][n].x, expected[i][n].x, tolerance);
                EXPECT_NEAR(read[i][n].y, expected[i][n].y, tolerance);
            }
        }
    }
}

// Stands in for a full disk: while it lives, writing a file beyond the given size fails. The limit
// covers the whole process, so its scope should hold nothing but the export.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process when a write crosses the limit. Ignored, it lets the
        // write fail with an error that the exporter can handle, so this comes before the limit is
        // set.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the signal handler returns, so no write can meet the limit
        // with the default handler in place.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(SvgExportFiles, FullFileSystemLeavesThePreviousFile) {
    ExportPage page(kMatWidth, kMatHeight);
    // Enough repeats to push the file past the largest limit of 100 KiB; the size check at the end
    // of the test confirms it.
    for (int i = 0; i < 400; ++i) AddDesigns(page);
    const std::string previous = "<svg>an earlier export, byte for byte\n\x01\xfe</svg>";
    page.dir.write("full.svg", previous);
    // The limits make the export fail at the first byte, early in the file and after much of it
    // has been written.
    for (const rlim_t limit : {rlim_t(0), rlim_t(1000), rlim_t(100 * 1024)}) {
        SCOPED_TRACE(limit);
        std::string text;
        {
            FileSizeLimit full(limit);
            // Export returns whatever the file holds afterwards, even on failure, so the text can
            // be compared with the earlier content.
            text = page.Export(Options(72, 0), "full.svg");
        }
        EXPECT_FALSE(page.exported);
        EXPECT_EQ(text, previous);
        // A single directory entry means that the failed export left no partial or temporary file
        // beside full.svg.
        EXPECT_EQ(std::distance(fs::directory_iterator(page.dir.path()), fs::directory_iterator()),
                  1);
    }
    // The same page now exports without the limit, which shows that the failures above came from
    // the limit and not from the designs.
    const std::string written = page.Export(Options(72, 0), "full.svg");
    EXPECT_TRUE(page.exported);
    EXPECT_GT(written.size(), 100u * 1024u);
    EXPECT_TRUE(testing_support::XmlLintAccepts(page.dir / "full.svg"));
}

}  // namespace
