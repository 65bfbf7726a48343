// The PDF exporter: page size, where points land, the paint operators, the
// file's soundness for outside readers, pictures (a JPEG passed through
// byte for byte, others compressed), a rendering that matches the raster
// export, tiles (names, sizes, failures reported) and failures that leave
// the old file.
#include "importexport/pdf_export/pdf_exporter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "../image_export/export_page.h"
#include "cutter/tiling/tiling_data.h"
#include "foundation/files/file_path.h"
#include "importexport/image_export/bitmap_export.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/image.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_pattern.h"
#include "model/object/object_types.h"
#include "model/render/gradient.h"
#include "model/kinds/image_test_support.h"
#include "raster/raster_tool_support.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "support/thread_c_locale.h"

namespace {

using namespace export_test;
using raster_test::ParseNetpbm;
using raster_test::Q;
using raster_test::RunTool;
using raster_test::TOOL_PICTURE;
using testing_support::PathOf;

// Builds small pages in memory, exports them to PDF in a temporary folder and judges the files
// with outside tools rather than with the exporter's own code. Most tests take one path: ExportPdf
// writes the file, PageContent has qpdf unpack it into plain text, and OperandsOf picks the
// numbers in front of a paint or path operator. The picture tests also look at embedded images
// with pdfimages, and two of them compare rendered pixels with the PNG export. Page geometry is in
// units of 96 to the inch measured down from the top, while PDF counts 72 points to the inch up
// from the bottom, so on a 12 inch page x becomes 0.75 x and y becomes 864 - 0.75 y.
EXPORTER_OPTIONS DefaultOptions() {
    EXPORTER_OPTIONS options;
    options.resolution = 96.0;
    return options;
}

bool ExportPdf(ExportPage& page, const std::filesystem::path& path,
               EXPORTER_OPTIONS options = DefaultOptions()) {
    CQZ_MivoObjectExporterPdf exporter;
    return exporter.Export(&page.document, page.page, PathOf(path), options);
}

// The page's content stream, uncompressed, through qpdf.
std::string PageContent(const std::filesystem::path& pdf) {
    // The QDF form puts the content stream into the file as readable text. The whole file is
    // returned, not the stream alone, so a search must use a pattern that the surrounding PDF
    // objects do not contain. If qpdf fails, the expectation is recorded and the caller goes on
    // with whatever text arrived.
    std::string text;
    EXPECT_TRUE(RunTool("qpdf --qdf --object-streams=disable " + Q(pdf) + " -", &text));
    return text;
}

std::string Tool(const std::string& command) {
    std::string output;
    EXPECT_TRUE(RunTool(command, &output)) << command;
    return output;
}

// The numbers before each occurrence of an operator, e.g. "m" -> {x, y}.
std::vector<std::vector<double>> OperandsOf(const std::string& content, const std::string& op) {
    std::vector<std::vector<double>> found;
    std::istringstream lines(content);
    std::string line;
    // Operands are gathered line by line, so numbers are never carried over a line break: an
    // operator is found with its operands only when both stand on the same line, as in "72 792 m".
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        std::string word;
        while (words >> word) tokens.push_back(word);
        std::vector<double> numbers;
        for (const std::string& token : tokens) {
            // Tokens are compared whole and by case, so "S" does not match inside "B*", and "rg"
            // (fill colour) stays apart from "RG" (stroke colour). An operator without operands,
            // such as "h", still adds an empty entry, which lets callers count occurrences by the
            // size of the result.
            if (token == op) {
                found.push_back(numbers);
                numbers.clear();
                continue;
            }
            char* end = nullptr;
            // PDF numbers are read the C way whatever the test's locale.
            const testing_support::ThreadCLocale cNumbers;
            const double value = std::strtod(token.c_str(), &end);
            // A token is a number only if strtod used up all of it. In "[6.0000 3.0000] 0 d" the
            // bracketed tokens fail this test, so "d" would be found with the single operand 0.
            if (end != token.c_str() && *end == 0) {
                numbers.push_back(value);
            } else {
                // Any other word ends the current run of operands, so numbers belonging to a
                // different operator are not credited to the one sought.
                numbers.clear();
            }
        }
    }
    return found;
}

TEST(PdfExporter, TheMediaBoxIsTheMatAtTrueSizeAndTheFileIsSound) {
    testing_support::TempDir dir;
    ExportPage page;
    page.AddRect(1, 1, 2, 2, Rgb255(255, 0, 0));
    ASSERT_TRUE(ExportPdf(page, dir / "mat.pdf"));
    const std::string info = Tool("pdfinfo " + Q(dir / "mat.pdf"));
    // The mat is 12 x 12 inches, and 12 x 72 gives 864 points a side.
    EXPECT_NE(info.find("Page size:       864 x 864 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    const std::string check = Tool("qpdf --check " + Q(dir / "mat.pdf"));
    EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;

    // A mat of another size and orientation: width and height as the
    // raster export lays them out.
    ExportPage wide(MAT_HORIZONTAL);
    // Mat sizes are in thousandths of an inch: 24000 is 24 inches, or 1728 points. Only the width
    // is changed, so the height must stay at 864.
    wide.document.matWidth = 24000;
    ASSERT_TRUE(ExportPdf(wide, dir / "wide.pdf"));
    EXPECT_NE(Tool("pdfinfo " + Q(dir / "wide.pdf")).find("Page size:       1728 x 864 pts"),
              std::string::npos);
}

TEST(PdfExporter, PointsLandAtTrueSizeFromTheTopAndPaintAsTheObjectAsks) {
    struct Case {
        const char* name;
        int strokeType;
        int fillType;
        const char* paint;
    };
    // Each case names the single paint operator it expects. The starred forms fill by the even-odd
    // rule, "B*" also strokes, and "S" strokes alone.
    const Case cases[] = {
        {"stroke and fill", 1, 1, "B*"},
        {"fill only", 0, 1, "f*"},
        {"stroke only", 1, 0, "S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        ExportPage page;
        CQZ_MivoObject* object = page.AddRect(1, 1, 2, 3, Rgb255(255, 0, 0));
        object->strokeType = c.strokeType;
        object->fillType = c.fillType;
        object->StoreStrokeColor(Rgb255(0, 0, 255));
        object->strokeWidth = 4.0;
        ASSERT_TRUE(ExportPdf(page, dir / "p.pdf"));
        const std::string content = PageContent(dir / "p.pdf");
        const auto moves = OperandsOf(content, "m");
        ASSERT_EQ(moves.size(), 1u) << content;
        ASSERT_EQ(moves[0].size(), 2u);
        // (96, 96) units on a 12 inch high page.
        EXPECT_NEAR(moves[0][0], 72.0, 1e-3);
        // One inch down from the top is 72 points, and the page is 864 high, so y is 864 - 72 =
        // 792.
        EXPECT_NEAR(moves[0][1], 792.0, 1e-3);
        const auto lines = OperandsOf(content, "l");
        // Three lines reach the other corners. A fourth one back to the start may be written too,
        // so the count is a lower bound; the closing itself is checked through "h" below.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_NEAR(lines[1][0], 144.0, 1e-3);  // (192, 288) units
        // 288 units are 3 inches or 216 points from the top, which leaves 864 - 216 = 648.
        EXPECT_NEAR(lines[1][1], 648.0, 1e-3);
        EXPECT_EQ(OperandsOf(content, "h").size(), 1u);
        for (const char* op : {"B*", "f*", "S"}) {
            // Counting all three operators, not just the expected one, also catches an object
            // painted twice, for example by a fill followed by a separate stroke.
            EXPECT_EQ(OperandsOf(content, op).size(), std::string(op) == c.paint ? 1u : 0u) << op;
        }
        if (c.strokeType != 0) {
            const auto width = OperandsOf(content, "w");
            ASSERT_EQ(width.size(), 1u);
            // The line width is scaled like the coordinates: 4 units x 0.75 = 3 points.
            EXPECT_NEAR(width[0][0], 3.0, 1e-6);
            const auto rg = OperandsOf(content, "RG");
            ASSERT_EQ(rg.size(), 1u);
            // Colours are written as fractions of 255, and 0 and 255 come out as exactly 0 and 1,
            // so the vectors can be compared without a tolerance.
            EXPECT_EQ(rg[0], (std::vector<double>{0, 0, 1}));
        }
        if (c.fillType != 0) {
            const auto rg = OperandsOf(content, "rg");
            ASSERT_EQ(rg.size(), 1u);
            EXPECT_EQ(rg[0], (std::vector<double>{1, 0, 0}));
        }
    }
}

// Caps, joins, the miter limit and dashes are written where they are not
// PDF's defaults; a dash the raster export would not apply draws solid.
TEST(PdfExporter, StrokesKeepTheirCapsJoinsAndDashes) {
    struct Case {
        const char* name;
        int cap, join;
        double miter;
        std::vector<double> dash;  // units
        std::vector<const char*> written, absent;
    };
    // The texts are matched with their line ends, so both the number format and the order of the
    // operators are fixed here. Dash lengths are scaled to points: 8 and 4 units become 6 and 3.
    // The last case shows that a limit under 1 still gets the cap and join lines but no "M", and
    // that a dash made of zeros writes no "d".
    const Case cases[] = {
        {"defaults", 0, 0, 10.0, {}, {}, {" J\n", " j\n", " M\n", " d\n"}},
        {"round, bevel, dashed",
         1,
         2,
         10,
         {8, 4},
         {"1 J\n2 j\n10.0000 M", "[6.0000 3.0000] 0 d"},
         {}},
        {"square cap, miter limit 4", 2, 0, 4.0, {}, {"2 J\n0 j\n4.0000 M\n"}, {" d\n"}},
        {"limit under 1, zero dash", 0, 0, 0.5, {0, 0}, {"0 J\n0 j\n"}, {" M\n", " d\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        ExportPage page;
        CQZ_MivoObject* object = page.AddRect(1, 1, 2, 3, Rgb255(255, 0, 0));
        object->strokeType = 1;
        object->strokeCap = c.cap;
        object->strokeJoin = c.join;
        object->strokeMiter = c.miter;
        DASH_PATTERN dash;
        dash.count = static_cast<int>(c.dash.size());
        for (std::size_t i = 0; i < c.dash.size(); ++i) dash.lengths[i] = c.dash[i];
        // The object is given the address of a local. An empty case leaves customStroke alone, so
        // it tests an object with no dash at all and not one with a count of zero.
        if (!c.dash.empty()) object->EditRare().customStroke = &dash;
        const bool exported = ExportPdf(page, dir / "p.pdf");
        // The pointer is taken back before any assertion can leave the function. The dash is
        // declared after the page and so is destroyed first, which would leave the object pointing
        // at a dead local.
        object->EditRare().customStroke = nullptr;
        ASSERT_TRUE(exported);
        const std::string content = PageContent(dir / "p.pdf");
        for (const char* text : c.written)
            EXPECT_NE(content.find(text), std::string::npos) << text << content;
        for (const char* text : c.absent)
            EXPECT_EQ(content.find(text), std::string::npos) << text << content;
    }
}

// With "fill_closed_only" (on by default) a filled object's open paths are
// only stroked, after the closed ones are filled.
TEST(PdfExporter, OpenPathsOfAFilledObjectAreOnlyStroked) {
    testing_support::TempDir dir;
    ExportPage page;
    CQZ_MivoObject* object = page.AddRect(1, 1, 2, 3, Rgb255(255, 0, 0));
    object->strokeType = 1;
    // This adds a second, open path to the rectangle's outline, so one object holds both kinds and
    // the exporter has to split it into two paint steps.
    object->outline.MoveTo(300, 300, END_PATH_NONE);
    object->outline.LineTo(400, 300);
    object->outline.LineTo(400, 400);
    object->outline.EndCurrentPath(END_PATH_NONE);
    object->ApplyIdentityPathTransform(TRANSFORM_NONE);
    ASSERT_TRUE(ExportPdf(page, dir / "p.pdf"));
    const std::string content = PageContent(dir / "p.pdf");
    EXPECT_EQ(OperandsOf(content, "B*").size(), 1u) << content;
    EXPECT_EQ(OperandsOf(content, "S").size(), 1u) << content;
    // The order matters as well as the count: the fill with its stroke must come first, so that
    // the stroke of the open path is painted over it and not hidden under it.
    EXPECT_LT(content.find("B*"), content.find("S\n")) << content;
    const auto moves = OperandsOf(content, "m");
    ASSERT_EQ(moves.size(), 2u) << content;
    EXPECT_NEAR(moves[1][0], 225.0, 1e-3);  // the open path's start, 300 units
}

TEST(PdfExporter, SelectionOnlyAndHiddenObjects) {
    testing_support::TempDir dir;
    ExportPage page;
    CQZ_MivoObject* chosen = page.AddRect(1, 1, 2, 2, Rgb255(255, 0, 0));
    page.AddRect(3, 1, 4, 2, Rgb255(0, 255, 0));
    CQZ_MivoObject* hidden = page.AddRect(5, 1, 6, 2, Rgb255(0, 0, 255));
    hidden->visible = false;
    ASSERT_TRUE(ExportPdf(page, dir / "all.pdf"));
    // Each rectangle starts with one "m", so two moves mean that the hidden third one left no path
    // in the file.
    EXPECT_EQ(OperandsOf(PageContent(dir / "all.pdf"), "m").size(), 2u);
    chosen->selected = true;
    EXPORTER_OPTIONS options = DefaultOptions();
    options.selected_only = 1;
    ASSERT_TRUE(ExportPdf(page, dir / "sel.pdf", options));
    const auto moves = OperandsOf(PageContent(dir / "sel.pdf"), "m");
    ASSERT_EQ(moves.size(), 1u);
    // The start at 72 points identifies the selected rectangle; the other visible one would start
    // at 3 inches, which is 216.
    EXPECT_NEAR(moves[0][0], 72.0, 1e-3);
}

class PdfPictureTest : public image_test::AssetFolderTest {};

// The page through the PNG export, read back.
bool ExportedPng(ExportPage& page, const std::filesystem::path& png, TOOL_PICTURE& picture) {
    BITMAP_RENDERER renderer;
    renderer.document = &page.document;
    renderer.page = page.page;
    // No resolution is set here, so the renderer's default applies. Callers require the same pixel
    // size as pdftoppm gives at 96 dots per inch, so a change of that default would break their
    // width and height assertions.
    renderer.options.image_export = 1;
    std::string raster;
    // The steps are chained, so the converter does not run on a PNG that failed to export, and the
    // picture is parsed only when the converter succeeded.
    return ExportBitmapAsPng(&renderer, PathOf(png)) && RunTool("pngtopnm " + Q(png), &raster) &&
           ParseNetpbm(raster, picture);
}

TEST_F(PdfPictureTest, AJpegPictureIsEmbeddedOnceAsItsOwnBytes) {
    ASSERT_TRUE(RunTool("ppmmake rgb:40/80/c0 40 30 | cjpeg -quality 90 > " + Q(temp / "pic.jpg")));
    ExportPage page;
    auto image = std::make_unique<CQZ_MivoObjectImage>();
    ASSERT_TRUE(image->LoadFromFile(PathOf(temp / "pic.jpg"), nullptr));
    // The bytes are taken from the path the loaded image refers to, not from the file made above,
    // and before the image is moved into the page, after which this pointer is null.
    const std::string source = testing_support::readFile(std::filesystem::path(
        std::string(image->picturePath.GetPath().begin(), image->picturePath.GetPath().end())));
    page.Add(std::move(image));
    ASSERT_TRUE(ExportPdf(page, temp / "jpeg.pdf"));
    const std::string list = Tool("pdfimages -list " + Q(temp / "jpeg.pdf"));
    // The columns are page, number, type, width, height, colour space, components, bits and
    // encoding. "jpeg" in the last one means the stream kept its JPEG coding.
    std::regex rows("\\n +1 +0 image +40 +30 +rgb +3 +8 +jpeg");
    EXPECT_TRUE(std::regex_search(list, rows)) << list;
    // A second embedded copy or a soft mask would add a row, so three line ends mean exactly one
    // image.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 3) << list;  // two header lines
    ASSERT_TRUE(RunTool("pdfimages -j " + Q(temp / "jpeg.pdf") + " " + Q(temp / "out")));
    // With -j pdfimages writes a JPEG stream out as it is stored, so equal files show that the
    // picture was not decoded and compressed again.
    EXPECT_EQ(testing_support::readFile(temp / "out-000.jpg"), source);
    EXPECT_EQ(OperandsOf(PageContent(temp / "jpeg.pdf"), "Do").size(), 1u);
}

TEST_F(PdfPictureTest, OtherPicturesAreCompressedWithTheirAlphaAsASoftMask) {
    // The PNG is built from a plain colour and a half grey alpha plane of the same 20 x 10 size,
    // so the picture has real partial transparency to carry over.
    ASSERT_TRUE(RunTool("ppmmake rgb:c0/20/20 20 10 > " + Q(temp / "c.ppm") +
                        " && pgmmake 0.5 20 10 > " + Q(temp / "a.pgm") + " && pnmtopng -alpha=" +
                        Q(temp / "a.pgm") + " " + Q(temp / "c.ppm") + " > " + Q(temp / "pic.png")));
    ExportPage page;
    auto image = std::make_unique<CQZ_MivoObjectImage>();
    ASSERT_TRUE(image->LoadFromFile(PathOf(temp / "pic.png"), nullptr));
    page.Add(std::move(image));
    ASSERT_TRUE(ExportPdf(page, temp / "png.pdf"));
    const std::string list = Tool("pdfimages -list " + Q(temp / "png.pdf"));
    // The encoding column reads "image" for streams that are not JPEG. The colours and the alpha
    // must appear as two rows of equal size, the second being a one-channel soft mask.
    EXPECT_TRUE(std::regex_search(list, std::regex("\\n +1 +0 image +20 +10 +rgb +3 +8 +image")))
        << list;
    EXPECT_TRUE(std::regex_search(list, std::regex("\\n +1 +1 smask +20 +10 +gray +1 +8 +image")))
        << list;
    EXPECT_NE(Tool("qpdf --check " + Q(temp / "png.pdf")).find("No syntax or stream encoding"),
              std::string::npos);
}

TEST_F(PdfPictureTest, DesignSpaceModeFillsEveryLeafAndLeavesPicturesOut) {
    ASSERT_TRUE(RunTool("ppmmake rgb:30/a0/40 8 8 | cjpeg > " + Q(temp / "pic.jpg")));
    ExportPage page;
    CQZ_MivoObject* outline = page.AddRect(1, 1, 2, 2, Rgb255(0, 128, 255));
    // With no fill and only a stroke, the plain export has nothing to fill. The same unchanged
    // object is exported twice, so the difference comes from the option alone.
    outline->fillType = 0;  // an outline only
    outline->strokeType = 1;
    auto image = std::make_unique<CQZ_MivoObjectImage>();
    ASSERT_TRUE(image->LoadFromFile(PathOf(temp / "pic.jpg"), nullptr));
    page.Add(std::move(image));
    EXPORTER_OPTIONS options = DefaultOptions();
    ASSERT_TRUE(ExportPdf(page, temp / "plain.pdf", options));
    std::string content = PageContent(temp / "plain.pdf");
    EXPECT_EQ(OperandsOf(content, "S").size(), 1u);
    EXPECT_EQ(OperandsOf(content, "Do").size(), 1u);

    options.design_space_compatible = 1;
    ASSERT_TRUE(ExportPdf(page, temp / "ds.pdf", options));
    content = PageContent(temp / "ds.pdf");
    // The stroke is kept and a fill is added, so the operator changes from "S" to "B*". The fill
    // takes the object's own colour although its fill type is 0: green is 128 / 255, about 0.502.
    EXPECT_EQ(OperandsOf(content, "B*").size(), 1u);
    const auto rg = OperandsOf(content, "rg");
    ASSERT_EQ(rg.size(), 1u);
    EXPECT_NEAR(rg[0][1], 128 / 255.0, 1e-3);
    EXPECT_EQ(OperandsOf(content, "Do").size(), 0u);
    const std::string list = Tool("pdfimages -list " + Q(temp / "ds.pdf"));
    // Two line ends are the two header lines alone. The picture data is left out of the file too,
    // not merely left undrawn.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 2) << list;  // no image
}

TEST_F(PdfPictureTest, OutsideRenderersDrawItAsTheRasterExportDoes) {
    ASSERT_TRUE(RunTool("ppmmake rgb:30/a0/40 48 24 | cjpeg -quality 95 > " + Q(temp / "pic.jpg")));
    ExportPage page;
    page.AddRect(0.5, 0.5, 2.0, 1.5, Rgb255(220, 40, 40));
    CQZ_MivoObject* disc = page.AddRect(2.5, 0.5, 3.5, 2.5, Rgb255(40, 40, 220));
    disc->strokeType = 1;
    disc->StoreStrokeColor(Rgb255(0, 0, 0));
    disc->strokeWidth = 3.0;
    auto image = std::make_unique<CQZ_MivoObjectImage>();
    ASSERT_TRUE(image->LoadFromFile(PathOf(temp / "pic.jpg"), nullptr));
    page.Add(std::move(image));
    ASSERT_TRUE(ExportPdf(page, temp / "page.pdf"));
    TOOL_PICTURE expected;
    ASSERT_TRUE(ExportedPng(page, temp / "page.png", expected));
    struct Renderer {
        const char* name;
        std::string command;
    };
    // Both tools render at 96 dots per inch, so one pixel is one unit and positions can be read
    // straight from the page geometry. Using two independent renderers keeps one tool's leniency
    // from hiding a bad file.
    const Renderer renderers[] = {
        {"pdftoppm", "pdftoppm -r 96 -singlefile " + Q(temp / "page.pdf")},
        {"gs", "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r96 -sOutputFile=- " +
                   Q(temp / "page.pdf") + " | ppmtoppm"},
    };
    for (const Renderer& r : renderers) {
        SCOPED_TRACE(r.name);
        std::string output;
        ASSERT_TRUE(RunTool(r.command, &output));
        TOOL_PICTURE picture;
        ASSERT_TRUE(ParseNetpbm(output, picture));
        // The sizes must agree before the samples are compared, because the loop below uses one
        // index for both pictures.
        ASSERT_EQ(picture.width, expected.width);
        ASSERT_EQ(picture.height, expected.height);
        // Edges differ by their anti-aliasing; everything else agrees.
        size_t differing = 0;
        for (size_t i = 0; i < expected.samples.size(); ++i) {
            differing += std::abs(picture.samples[i] - expected.samples[i]) > 24;
        }
        // The page is 1152 x 1152 pixels with 3 channels, about 3.98 million samples, so up to
        // about 7,960 of them may be off by more than 24. That leaves room for edges but not for a
        // missing or shifted shape.
        EXPECT_LT(differing, expected.samples.size() / 500) << differing;
        // The picture's middle and the shapes' middles have their colours.
        auto at = [&](const TOOL_PICTURE& p, int x, int y, int channel) {
            return p.samples[(static_cast<size_t>(y) * p.width + x) * 3 + channel];
        };
        // These pixels lie well inside the shapes: (120, 96) is 1.25 by 1 inch, the middle of the
        // first rectangle, and (288, 144) is 3 by 1.5 inches, the middle of the second.
        // Anti-aliasing does not reach them, so the tolerance can be tight.
        for (auto [x, y] : {std::pair{120, 96}, std::pair{288, 144}, std::pair{24, 12}}) {
            for (int ch = 0; ch < 3; ++ch) {
                EXPECT_NEAR(at(picture, x, y, ch), at(expected, x, y, ch), 6) << x << "," << y;
            }
        }
    }
}

// Gradient fills leave as shadings and clip (and mask) groups as clipping
// paths: an outside renderer draws the page as the raster export does,
// colours of the ramps and what the clips hide included.
TEST_F(PdfPictureTest, GradientsAndClipsRenderAsTheRasterExportDoes) {
    ExportPage page;
    const auto withGradient = [&](double x0, double y0, double x1, double y1, int type) {
        auto shape = InchRect(x0, y0, x1, y1, Rgb255(0, 0, 0));
        CQZ_MivoGradient gradient;
        gradient.type = type;
        gradient.ClearStops();
        gradient.AddStop(0.0f, Rgb255(230, 20, 20), 1.0f);
        gradient.AddStop(0.4f, Rgb255(20, 200, 40), 1.0f);
        gradient.AddStop(1.0f, Rgb255(30, 40, 220), 1.0f);
        // The gradient's box is the shape's own rectangle turned from inches into units, so the
        // stops run across the full shape. For the linear one that is 24 to 288 units.
        const BOX_2D box{x0 * 96, y0 * 96, x1 * 96, y1 * 96};
        shape->SetGradient(&gradient, &box);
        shape->fillType = FILL_TYPE_GRADIENT;
        return shape;
    };
    page.Add(withGradient(0.25, 0.25, 3.0, 1.25, GRADIENT_LINEAR));
    page.Add(withGradient(0.25, 1.5, 2.25, 3.5, GRADIENT_RADIAL));
    // A clip group: a wide orange bar seen only through a square, the clip
    // path in a folder as imports make them; a mask group likewise.
    for (const int mode : {CLIP_MODE_PATH, CLIP_MODE_MASK}) {
        const double top = mode == CLIP_MODE_PATH ? 0.25 : 1.75;
        auto group = std::make_unique<CQZ_MivoObjectGroup>();
        // The content is added first and the folder with the clip path last. Each release gives up
        // the local owner as the raw pointer goes to AddChild.
        group->AddChild(InchRect(3.25, top, 5.75, top + 1.0, Rgb255(250, 150, 0)).release());
        auto folder = std::make_unique<CQZ_MivoObjectGroupFolder>();
        // The window is 0.1 inch taller than the bar at top and bottom, so only its left and right
        // sides cut anything. Its white fill would show up at the middle spots if the clip path
        // were painted.
        folder->AddChild(InchRect(4.0, top - 0.1, 5.0, top + 1.1, Rgb255(255, 255, 255)).release());
        group->AddChild(folder.release());
        group->clipMode = mode;
        // The bounds are worked out from the children, so this has to follow the last AddChild.
        group->UpdateBoundsFromChildren(true);
        page.Add(std::move(group));
    }
    ASSERT_TRUE(ExportPdf(page, temp / "page.pdf"));
    TOOL_PICTURE expected, picture;
    ASSERT_TRUE(ExportedPng(page, temp / "page.png", expected));
    std::string raster;
    ASSERT_TRUE(RunTool("pdftoppm -r 96 -singlefile " + Q(temp / "page.pdf"), &raster));
    ASSERT_TRUE(ParseNetpbm(raster, picture));
    ASSERT_EQ(picture.width, expected.width);
    ASSERT_EQ(picture.height, expected.height);
    const auto at = [](const TOOL_PICTURE& p, int x, int y, int channel) {
        return p.samples[(static_cast<size_t>(y) * p.width + x) * 3 + channel];
    };
    struct Spot {
        const char* name;
        int x, y;
        int rgb[3];  // what both show there; -1: only that they agree
    };
    // The spots follow from the geometry in units. The 40 % stop of the linear ramp lies at 24 +
    // 0.4 x 264 = 129.6, hence x 130. The clipped bar spans 312 to 552 and its window 384 to 480,
    // so 432 is inside, while 340 and 530 are on the bar but outside the window.
    const Spot spots[] = {
        {"linear start", 25, 72, {230, 20, 20}},
        {"linear 40%", 130, 72, {20, 200, 40}},
        {"linear end", 285, 72, {30, 40, 220}},
        {"linear between", 150, 72, {-1, -1, -1}},
        {"radial centre", 120, 240, {230, 20, 20}},
        {"radial middle ring", 150, 240, {-1, -1, -1}},
        {"clip shows inside", 432, 72, {250, 150, 0}},
        {"clip hides left", 340, 72, {255, 255, 255}},
        {"clip hides right", 530, 72, {255, 255, 255}},
        {"mask shows inside", 432, 216, {250, 150, 0}},
        {"mask hides left", 340, 216, {255, 255, 255}},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name);
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_NEAR(at(picture, spot.x, spot.y, ch), at(expected, spot.x, spot.y, ch), 8);
            // Agreement alone would pass if both exports were wrong in the same way, so spots with
            // a known colour are also checked against it.
            if (spot.rgb[ch] >= 0) EXPECT_NEAR(at(picture, spot.x, spot.y, ch), spot.rgb[ch], 8);
        }
    }
    // Edges differ by their anti-aliasing; everything else agrees.
    size_t differing = 0;
    for (size_t i = 0; i < expected.samples.size(); ++i)
        differing += std::abs(picture.samples[i] - expected.samples[i]) > 24;
    EXPECT_LT(differing, expected.samples.size() / 500) << differing;
}

TEST(PdfExporter, TilesGoToFilesOfTheirOwnAtTrueSize) {
    testing_support::TempDir dir;
    ExportPage page;
    page.AddRect(0.5, 0.5, 5.5, 1.5, Rgb255(255, 0, 0));
    CQZ_MivoTilingData tiling;
    // The three tiles touch each other and the rectangle runs through all of them, so each file
    // must hold its own part, moved to that tile's corner.
    tiling.tiles.push_back(tiling.MakeTile(0, 0, 192, 192));    // 2 x 2 inches
    tiling.tiles.push_back(tiling.MakeTile(192, 0, 480, 96));   // 3 x 1 inches
    tiling.tiles.push_back(tiling.MakeTile(480, 0, 576, 192));  // 1 x 2 inches
    EXPORTER_OPTIONS options = DefaultOptions();
    options.export_tiles = 1;
    options.tile_list = &tiling;
    options.units_mode = 1;  // inches: tiles stay at true size all the same
    CQZ_MivoObjectExporterPdf exporter;
    ASSERT_TRUE(exporter.Export(&page.document, page.page, PathOf(dir / "design.pdf"), options));
    EXPECT_TRUE(exporter.failedTiles.empty());
    struct Expected {
        const char* file;
        const char* size;
        double x0, y0, x1, y1;  // the rectangle's part on the tile's page
    };
    // The first tile takes the requested name and later ones add a suffix counted from 02. For the
    // second tile the rectangle starts 48 units down on a page 96 high, so its part is the lower
    // half: 0 to 36 points of 72.
    const Expected expected[] = {
        {"design.pdf", "144 x 144 pts", 36, 36, 144, 108},
        {"design.pdf_T02.pdf", "216 x 72 pts", 0, 0, 216, 36},
        {"design.pdf_T03.pdf", "72 x 144 pts", 0, 36, 36, 108},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.file);
        ASSERT_TRUE(std::filesystem::exists(dir / e.file));
        EXPECT_NE(Tool("pdfinfo " + Q(dir / e.file)).find(e.size), std::string::npos);
        const std::string content = PageContent(dir / e.file);
        auto points = OperandsOf(content, "m");
        const auto lines = OperandsOf(content, "l");
        // Corners may be written as moves or as lines, so both are pooled and only their extent is
        // compared. That extent ends at the tile's edge, so the paths themselves must be cut there
        // and not just hidden by the page border.
        points.insert(points.end(), lines.begin(), lines.end());
        ASSERT_FALSE(points.empty());
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const auto& p : points) {
            x0 = std::min(x0, p[0]);
            y0 = std::min(y0, p[1]);
            x1 = std::max(x1, p[0]);
            y1 = std::max(y1, p[1]);
        }
        EXPECT_NEAR(x0, e.x0, 0.5);
        EXPECT_NEAR(y0, e.y0, 0.5);
        EXPECT_NEAR(x1, e.x1, 0.5);
        EXPECT_NEAR(y1, e.y1, 0.5);
    }

    // A tile that cannot be written is reported; the others are written.
    std::filesystem::remove(dir / "design.pdf_T02.pdf");
    // A folder under the tile's name makes that one write fail while its neighbours can still be
    // written.
    std::filesystem::create_directory(dir / "design.pdf_T02.pdf");
    EXPECT_FALSE(exporter.Export(&page.document, page.page, PathOf(dir / "design.pdf"), options));
    // Failed tiles are listed by index from zero, so 1 is the tile whose file ends in _T02. One
    // failed tile is enough to make Export return false.
    EXPECT_EQ(exporter.failedTiles, (std::vector<int>{1}));
    EXPECT_TRUE(std::filesystem::exists(dir / "design.pdf_T03.pdf"));
}

TEST(PdfExporter, FailuresWriteNothingAndKeepTheOldFile) {
    testing_support::TempDir dir;
    const auto target = dir.write("keep.pdf", "old contents");
    ExportPage page;
    page.AddRect(1, 1, 2, 2, Rgb255(0, 0, 0));
    CQZ_MivoObjectExporterPdf exporter;
    // Each call lacks one of the two required inputs and must fail before it touches the target,
    // whose contents are checked afterwards.
    EXPECT_FALSE(exporter.Export(&page.document, nullptr, PathOf(target), DefaultOptions()));
    EXPECT_FALSE(exporter.Export(nullptr, page.page, PathOf(target), DefaultOptions()));
    EXPECT_EQ(testing_support::readFile(target), "old contents");
    EXPECT_FALSE(ExportPdf(page, dir / "missing" / "a.pdf"));
    // A good export replaces the old file whole.
    ASSERT_TRUE(ExportPdf(page, target));
    EXPECT_EQ(testing_support::readFile(target).substr(0, 5), "%PDF-");
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    // One entry means that no temporary file stays behind after success or failure, and that the
    // failed export did not create the missing folder.
    EXPECT_EQ(files, 1u);
}

}  // namespace
