// PDF files drawn by cairo's PDF surface import to the outlines and the text
// that mutool and pdftotext read from the same files.

#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "importexport/importers/pdf_importer.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/text/font_cache.h"
#include "model/text/group_text.h"
#include "platform/core/library_allocations.h"
#include "importexport/framework/exporter.h"
#include "importexport/pdf_export/pdf_exporter.h"
#include "model/kinds/image.h"
#include "tests/importexport/image_export/export_page.h"
#include "tests/support/file_path_of.h"
#include "tests/model/kinds/image_test_support.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/thread_c_locale.h"

namespace {

using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

// Makes small PDFs with cairo or the exporter, imports them and compares the objects with what
// mutool, pdftotext and pdftoppm report, or with the shapes that were exported. WriteCairoPdf
// finishes the file before it returns the path, ImportFile reads page 0 from that path, and
// PaintedShapes and Texts pick the objects to compare out of the imported tree. The tools measure
// in points, 72 to the inch, and the imported objects in units of 96 to the inch, so tool values
// are multiplied by k: 72 points are 96 units. Tests that depend on a tool skip themselves where
// it is not installed.
constexpr double k = 96.0 / 72.0;

// The shell looks the name up: command -v exits with 0 when it finds it. Its output is thrown
// away, as the exit code alone decides.
bool HaveTool(const char* tool) {
    return runCommand(std::string("command -v ") + tool + " >/dev/null 2>&1").exitCode == 0;
}

// The page of cairo's drawing, `size` points square.
template <class Draw>
std::string WriteCairoPdf(const TempDir& dir, Draw draw, double size = 200) {
    // The file name is fixed, so a second drawing made in the same folder replaces the first.
    const std::string path = (dir / "drawing.pdf").string();
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), size, size);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    // Finishing the surface writes the remainder of the PDF. A reader started before this point
    // would find an incomplete file.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return path;
}

// The importer hands back a raw pointer that the caller must free, so it goes straight into a
// unique_ptr. The page index is 0, the one page that WriteCairoPdf draws.
std::unique_ptr<CQZ_MivoObject> ImportFile(const std::string& path, std::uint32_t flags = 0) {
    CQZ_MivoObjectImporterPdf importer;
    CQZ_FilePath file;
    file.SetPathUtf8(path);
    return std::unique_ptr<CQZ_MivoObject>(importer.ImportFilePage(file, 0, flags));
}

// The bounds of each painted path of `mutool trace`, page space, y down.
std::vector<BOX_2D> TracedPaths(const std::string& pdf) {
    // std::stod follows the locale's decimal point. Where that is a comma, "1.5" would be read as
    // 1, so the parsing below needs the C locale.
    testing_support::ThreadCLocale cLocale;
    const std::string trace = runCommand("mutool trace " + shellQuote(pdf)).output;
    std::vector<BOX_2D> boxes;
    std::istringstream lines(trace);
    std::string line;
    bool inPath = false;
    // The transform of the path being read, in the order a b c d e f. It starts as the identity
    // and is overwritten at the start tag of a painted path.
    double m[6] = {1, 0, 0, 1, 0, 0};
    BOX_2D box{};
    const std::regex number("-?[0-9.]+");
    const auto numbers = [&](const std::string& text) {
        std::vector<double> out;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
             it != std::sregex_iterator(); ++it)
            out.push_back(std::stod(it->str()));
        return out;
    };
    while (std::getline(lines, line)) {
        if (line.find("<fill_path") != std::string::npos ||
            line.find("<stroke_path") != std::string::npos) {
            inPath = true;
            const std::size_t at = line.find("transform=\"");
            // The 11 skips the characters of transform=" itself, so the substring runs from the
            // first digit to the closing quote.
            const std::vector<double> t = numbers(line.substr(at + 11, line.find('"', at + 11) - at - 11));
            for (int i = 0; i < 6 && i < static_cast<int>(t.size()); ++i) m[i] = t[i];
            // The box starts inside out, so the first point sets both of its corners. The start
            // tag's own numbers, such as its colour, are no points, hence the jump to the next
            // line.
            box = BOX_2D{1e300, 1e300, -1e300, -1e300};
            continue;
        }
        if (inPath && (line.find("</fill_path") != std::string::npos ||
                       line.find("</stroke_path") != std::string::npos)) {
            boxes.push_back(box);
            inPath = false;
            continue;
        }
        if (!inPath) continue;
        // Lines inside the element are taken as x, y pairs. A line without numbers, such as a
        // closing of the path, leaves the box alone.
        const std::vector<double> v = numbers(line);
        for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
            // Applies the matrix to bring the point into page space. With the transform 1 0 0 -1 0
            // 200 the point (10, 150) lands on (10, 50). The box covers path points alone and
            // takes no account of line width.
            const double x = v[i] * m[0] + v[i + 1] * m[2] + m[4];
            const double y = v[i] * m[1] + v[i + 1] * m[3] + m[5];
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x);
            box.y1 = std::max(box.y1, y);
        }
    }
    return boxes;
}

// Shapes in drawing order, leaving out clip paths.
void PaintedShapes(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out) {
    // Stopping at a folder drops everything below it, which is where clip paths are kept.
    // Elsewhere a parent comes before its children and siblings keep their order, so the list can
    // be matched by index with the trace.
    if (object->type == OBJECT_TYPE_FOLDER) return;
    if (object->type == OBJECT_TYPE_SHAPE) out.push_back(object);
    for (CQZ_MivoObject* child : object->children) PaintedShapes(child, out);
}

// Appends to out, parents before children. The pointers are borrowed from the tree and die with
// it.
void Texts(CQZ_MivoObject* object, std::vector<CQZ_MivoObjectGroupText*>& out) {
    if (auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(object)) out.push_back(text);
    for (CQZ_MivoObject* child : object->children) Texts(child, out);
}

TEST(PdfImporterCairo, PathsImportToTheBoundsMutoolReads) {
    if (!HaveTool("mutool")) GTEST_SKIP() << "mupdf-tools is not installed";
    TempDir dir;
    const std::string pdf = WriteCairoPdf(dir, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 10, 20, 50, 30);
        cairo_fill(cr);
        cairo_move_to(cr, 100, 100);
        cairo_line_to(cr, 150, 120);
        cairo_line_to(cr, 120, 180);
        cairo_close_path(cr);
        cairo_set_line_width(cr, 4);
        // Dashes of 6 points with gaps of 3. They must not change the bounds, which are those of
        // the triangle's corners.
        const double dashes[2] = {6, 3};
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_stroke(cr);
        // A null array with a count of 0 turns dashing off again, so the last line of the drawing
        // is solid.
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_save(cr);
        cairo_rectangle(cr, 30, 100, 40, 40);
        cairo_clip(cr);
        // This rectangle reaches past the clip on all four sides: x runs from 0 to 100 against 30
        // to 70, y from 90 to 190 against 100 to 140.
        cairo_rectangle(cr, 0, 90, 100, 100);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, 160, 40);
        cairo_rotate(cr, 0.5);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, -20, -10, 30, 20);
        // The second rectangle lies inside the first, so the even-odd rule leaves a hole. Both go
        // into one fill and therefore count as one painted path.
        cairo_rectangle(cr, -10, -5, 10, 10);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_move_to(cr, 5, 195);
        cairo_line_to(cr, 195, 195);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    });
    const std::vector<BOX_2D> traced = TracedPaths(pdf);
    const auto result = ImportFile(pdf);
    std::vector<CQZ_MivoObject*> shapes;
    PaintedShapes(result.get(), shapes);
    // The loop below indexes both lists with one counter, so a difference in length has to end the
    // test here. The check for emptiness catches the case where neither side found a path.
    ASSERT_EQ(shapes.size(), traced.size());
    ASSERT_FALSE(shapes.empty());
    // The import sits at the origin: compare after the first shape's offset.
    const BOX_2D first = shapes[0]->GetOutlineBounds();
    // The first shape's top left corner fixes the offset, so for that shape the x1 and y1 checks
    // are the telling ones: they test its size. For the later shapes all four sides test position
    // as well.
    const double dx = first.x0 - traced[0].x0 * k, dy = first.y0 - traced[0].y0 * k;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        const BOX_2D b = shapes[i]->GetOutlineBounds();
        EXPECT_NEAR(b.x0, traced[i].x0 * k + dx, 0.01);
        EXPECT_NEAR(b.y0, traced[i].y0 * k + dy, 0.01);
        EXPECT_NEAR(b.x1, traced[i].x1 * k + dx, 0.01);
        EXPECT_NEAR(b.y1, traced[i].y1 * k + dy, 0.01);
    }
}

// Puts a cache of the installed fonts in place of the global one for the length of a test. The old
// pointer is restored in TearDown, before fonts_ is destroyed, so the global does not outlive what
// it points to.
class PdfImporterCairoText : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnumerateSystemFonts(fonts_.allFonts));
        saved_ = g_currentFontCache;
        g_currentFontCache = &fonts_;
    }
    void TearDown() override { g_currentFontCache = saved_; }
    FONT_CACHE fonts_;
    FONT_CACHE* saved_ = nullptr;
};

TEST_F(PdfImporterCairoText, EmbeddedSubsetTextReadsAsPdftotextReadsIt) {
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
    TempDir dir;
    const std::string pdf = WriteCairoPdf(dir, [](cairo_t* cr) {
        // A square of one point in the page's top left corner. It makes the content begin at (0,
        // 0), so that positions in the import can be compared with positions on the page.
        cairo_rectangle(cr, 0, 0, 1, 1);
        cairo_fill(cr);
        {
            // cairo loses the pattern behind each toy face it makes.
            const platform::UNCHECKED_LIBRARY_ALLOCATIONS cairosOwn;
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
        }
        cairo_set_font_size(cr, 20);
        cairo_move_to(cr, 20, 100);
        // The bytes C3 A9 are UTF-8 for e with an acute accent. A hex escape swallows all hex
        // digits that follow it, which works here because "t" is not one; a letter from a to f
        // would need the literal to be split.
        cairo_show_text(cr, "Hi \xC3\xA9t\xC3\xA9");
    });
    std::string expected = runCommand("pdftotext -raw " + shellQuote(pdf) + " -").output;
    // pdftotext ends its output with line ends and a form feed, which are not part of the text.
    while (!expected.empty() && (expected.back() == '\n' || expected.back() == '\f'))
        expected.pop_back();
    ASSERT_EQ(expected, "Hi \xC3\xA9t\xC3\xA9");
    const auto result = ImportFile(pdf);
    std::vector<CQZ_MivoObjectGroupText*> texts;
    Texts(result.get(), texts);
    ASSERT_FALSE(texts.empty());
    // The import may spread the string over several text objects, so their parts are joined in
    // tree order before the comparison.
    std::u16string shown;
    for (CQZ_MivoObjectGroupText* text : texts) {
        std::u16string part;
        text->GetText(part, 0, false);
        shown += part;
    }
    EXPECT_EQ(shown, u"Hi \u00e9t\u00e9");
    // The words start where pdftotext's boxes start and stand on the
    // baseline 100 points below the page's top (the square is at the top).
    const std::string boxes = runCommand("pdftotext -bbox " + shellQuote(pdf) + " -").output;
    const std::size_t at = boxes.find("<word xMin=\"");
    ASSERT_NE(at, std::string::npos);
    testing_support::ThreadCLocale cLocale;
    // The 12 skips the characters of <word xMin=" and stod stops at the closing quote.
    const double xMin = std::stod(boxes.substr(at + 12));
    const BOX_2D b = texts.front()->GetBounds();
    EXPECT_NEAR(b.x0, xMin * k, 3.0);
    // None of these letters descends below the baseline, so the bottom of the bounds is the
    // baseline: 100 points are 133.33 units. The horizontal tolerance is wider, since a glyph's
    // outline starts a little to the right of its pen position.
    EXPECT_NEAR(b.y1, 100 * k, 1.0);
}

TEST(PdfImporterRoundTrip, ExportedPagesImportBackToTheirOutlines) {
    TempDir dir;
    export_test::ExportPage page;
    // Inches: two rectangles and a triangle.
    std::vector<CQZ_MivoObject*> exportedShapes;
    exportedShapes.push_back(page.AddRect(1, 1, 2, 1.5, export_test::Rgb255(200, 20, 20)));
    exportedShapes.push_back(page.AddRect(3, 2, 3.5, 4, export_test::Rgb255(20, 20, 200)));
    auto triangle = std::make_unique<CQZ_MivoObjectShape>();
    // The corners are in units, 96 to the inch: (192, 288), (240, 432) and (144, 384).
    triangle->outline.MoveTo(96 * 2, 96 * 3, END_PATH_NONE);
    triangle->outline.LineTo(96 * 2.5, 96 * 4.5);
    triangle->outline.LineTo(96 * 1.5, 96 * 4);
    triangle->outline.currentPath->Close();
    triangle->outline.EndCurrentPath(END_PATH_NONE);
    triangle->strokeType = 0;
    triangle->ApplyIdentityPathTransform(TRANSFORM_NONE);
    exportedShapes.push_back(page.Add(std::move(triangle)));
    const std::filesystem::path pdf = dir / "page.pdf";
    EXPORTER_OPTIONS options;
    options.resolution = 96.0;
    CQZ_MivoObjectExporterPdf exporter;
    ASSERT_TRUE(exporter.Export(&page.document, page.page, testing_support::PathOf(pdf), options));
    const auto result = ImportFile(pdf.string());
    std::vector<CQZ_MivoObject*> shapes;
    PaintedShapes(result.get(), shapes);
    ASSERT_EQ(shapes.size(), exportedShapes.size());
    // The import moves the content to the origin while the exported shapes keep their place on the
    // page, so both sides are measured from their own first shape. Both are already in units and
    // need no k.
    const BOX_2D origin = exportedShapes[0]->GetOutlineBounds();
    const BOX_2D first = shapes[0]->GetOutlineBounds();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        const BOX_2D want = exportedShapes[i]->GetOutlineBounds();
        const BOX_2D got = shapes[i]->GetOutlineBounds();
        EXPECT_NEAR(got.x0 - first.x0, want.x0 - origin.x0, 0.01);
        EXPECT_NEAR(got.y0 - first.y0, want.y0 - origin.y0, 0.01);
        EXPECT_NEAR(got.x1 - first.x0, want.x1 - origin.x0, 0.01);
        EXPECT_NEAR(got.y1 - first.y0, want.y1 - origin.y0, 0.01);
    }
}

class PdfImporterCairoPage : public image_test::AssetFolderTest {};

TEST_F(PdfImporterCairoPage, RenderedPageMatchesPdftoppm) {
    if (!HaveTool("pdftoppm")) GTEST_SKIP() << "poppler-utils is not installed";
    const std::string pdf = WriteCairoPdf(
        temp,
        [](cairo_t* cr) {
            cairo_set_source_rgb(cr, 0.9, 0.9, 0.8);
            // Painting the whole page first gives it a background other than white, so that the
            // comparison also notices a background that was not drawn.
            cairo_paint(cr);
            cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
            cairo_rectangle(cr, 10, 10, 30, 20);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.1, 0.2, 0.9);
            cairo_move_to(cr, 40, 40);
            cairo_line_to(cr, 70, 50);
            cairo_line_to(cr, 45, 70);
            cairo_close_path(cr);
            cairo_fill(cr);
        },
        72);
    const std::string png = (temp / "page").string();
    // With -singlefile the tool adds no page number, so the output is page.png. A page of 72
    // points at 300 dots per inch is 300 pixels wide and high.
    ASSERT_EQ(runCommand("pdftoppm -r 300 -png -singlefile " + shellQuote(pdf) + " " +
                         shellQuote(png))
                  .exitCode,
              0);
    cairo_surface_t* expected = cairo_image_surface_create_from_png((png + ".png").c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS);
    const auto result = ImportFile(pdf, 0x100);
    ASSERT_EQ(result->type, OBJECT_TYPE_IMAGE);
    CQZ_Image picture;
    ASSERT_TRUE(static_cast<CQZ_MivoObjectImage*>(result.get())->LoadImage(picture));
    const int w = cairo_image_surface_get_width(expected);
    const int h = cairo_image_surface_get_height(expected);
    // The pixel loop uses one width and height for both pictures, so a difference in size must end
    // the test before it.
    ASSERT_EQ(static_cast<int>(picture.width), w);
    ASSERT_EQ(static_cast<int>(picture.height), h);
    cairo_surface_flush(expected);
    const unsigned char* data = cairo_image_surface_get_data(expected);
    const int stride = cairo_image_surface_get_stride(expected);
    std::size_t differing = 0;
    for (int y = 0; y < h; ++y) {
        // cairo's rows are stride bytes apart, which may be more than w * 4, while the imported
        // picture is indexed as tightly packed rows.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* ours = &picture.pixels[(std::size_t(y) * w + x) * 4];
            // cairo keeps a pixel as one 32-bit word with red above green above blue: 0xffcc1a1a
            // gives 204, 26, 26. The imported picture has red, green and blue as separate bytes in
            // that order. Alpha is not compared.
            const int theirs[3] = {int(row[x] >> 16 & 0xff), int(row[x] >> 8 & 0xff),
                                   int(row[x] & 0xff)};
            bool differs = false;
            for (int c = 0; c < 3; ++c) differs = differs || std::abs(ours[c] - theirs[c]) > 24;
            differing += differs ? 1 : 0;
        }
    }
    cairo_surface_destroy(expected);
    // Anti-aliased edges may differ; nothing else.
    EXPECT_LT(double(differing) / (double(w) * h), 0.01);
}

}  // namespace
