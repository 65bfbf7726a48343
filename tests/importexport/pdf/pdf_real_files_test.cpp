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
#include "tests/model/kinds/image_test_support.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"
#include "ui/draw/draw_surface.h"

namespace {

using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

constexpr int kDpi = 72;

struct PICTURE {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // over white
    const std::uint8_t* At(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
};

bool ReadPng(const std::string& path, PICTURE& picture) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    picture.rgb.resize(std::size_t(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = alpha ? p >> 24 : 255;
            for (int c = 0; c < 3; ++c) {
                // Premultiplied over white.
                const unsigned v = (p >> (16 - 8 * c)) & 0xff;
                picture.rgb[(std::size_t(y) * picture.width + x) * 3 + c] =
                    static_cast<std::uint8_t>(std::min(255u, v + (255 - a)));
            }
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

bool IsInk(const std::uint8_t* p) {
    return p[0] < 235 || p[1] < 235 || p[2] < 235;
}

struct INK_BOX {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};

INK_BOX InkBox(const PICTURE& picture) {
    INK_BOX box{picture.width, picture.height, -1, -1};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (IsInk(picture.At(x, y))) {
                box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
            }
    return box;
}

bool Near(const std::uint8_t* a, const std::uint8_t* b) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > 64) return false;
    return true;
}

// The share of the ink box's pixels where neither picture has a pixel of
// the other's colour within one pixel, the two aligned at their ink.
double Difference(const PICTURE& ours, const PICTURE& theirs) {
    const INK_BOX a = InkBox(ours), b = InkBox(theirs);
    if (a.x1 < 0 || b.x1 < 0) return a.x1 < 0 && b.x1 < 0 ? 0.0 : 1.0;
    const int width = std::max(a.Width(), b.Width()), height = std::max(a.Height(), b.Height());
    static const std::uint8_t kWhite[3] = {255, 255, 255};
    const auto pixel = [](const PICTURE& p, const INK_BOX& box, int x, int y) {
        x += box.x0, y += box.y0;
        return x >= 0 && y >= 0 && x < p.width && y < p.height ? p.At(x, y) : kWhite;
    };
    const auto matched = [&](const PICTURE& p, const INK_BOX& pb, const PICTURE& q,
                             const INK_BOX& qb, int x, int y) {
        const std::uint8_t* want = pixel(p, pb, x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Near(want, pixel(q, qb, x + dx, y + dy))) return true;
        return false;
    };
    std::size_t differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!matched(ours, a, theirs, b, x, y) || !matched(theirs, b, ours, a, x, y))
                ++differing;
    return double(differing) / (double(width) * height);
}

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

// The imported page drawn as the raster export draws objects, the content
// at true size. (The export itself still leaves pictures out of what it
// collects: its object tree drawing is used directly.)
bool RenderImport(CQZ_MivoObject* root, const std::string& png) {
    double width = 0, height = 0;
    root->GetSize(width, height);
    PROJECT_DOCUMENT document;
    document.orientation = MAT_VERTICAL;
    const double side = std::ceil(std::max(width, height) * 1000.0) + 1000.0;
    document.matWidth = document.matHeight = static_cast<std::int32_t>(side);
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    PAGE_DATA* page = document.pages.back().get();
    document.currentPage = page;
    root->SetPosition(0, 0);
    if (!page->AddObject(root, ADD_OBJECT_NONE, nullptr)) return false;
    CQZ_ScopedOutputValues outputValues(1.0, kDpi, kDpi);
    BITMAP_RENDERER renderer;
    InitExportImageOptions(&renderer.options);
    renderer.document = &document;
    renderer.page = page;
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    if (!SetupDrawSurface(&surface, static_cast<std::int32_t>(std::ceil(width * kDpi)),
                          static_cast<std::int32_t>(std::ceil(height * kDpi)), DRAW_SURFACE_IMAGE))
        return false;
    cairo_t* cr = surface.context;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const double scale = kDpi / 96.0;
    cairo_scale(cr, scale, scale);
    surface.scale = scale;
    RenderObjectTree(&renderer, root, &surface,
                     RENDER_FOR_OUTPUT | RENDER_DISPLAY_OPACITY | RENDER_FILL | RENDER_STROKE, false);
    const bool saved = SaveDrawSurfaceImage(&surface, png);
    FreeDrawSurface(&surface);
    return saved;
}

// Pictures keep their pixels in the assets folder: a folder of the test's own.
class PdfRealFiles : public image_test::AssetFolderTest {
protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        ASSERT_TRUE(EnumerateSystemFonts(fonts_.allFonts));
        savedFonts_ = g_currentFontCache;
        g_currentFontCache = &fonts_;
    }
    void TearDown() override {
        g_currentFontCache = savedFonts_;
        AssetFolderTest::TearDown();
    }
    FONT_CACHE fonts_;
    FONT_CACHE* savedFonts_ = nullptr;
};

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
            // The page alone, then without its text.
            const std::string page = stem + "-page.pdf";
            reference = stem + "-notext.pdf";
            ASSERT_EQ(runCommand("qpdf " + shellQuote(row.file) + " --pages . " +
                                 std::to_string(row.page) + " -- " + shellQuote(page))
                          .exitCode,
                      0);
            ASSERT_EQ(runCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -dFILTERTEXT "
                                 "-sOutputFile=" + shellQuote(reference) + " " + shellQuote(page) +
                                 " 2>/dev/null")
                          .exitCode,
                      0);
        }
        const int referencePage = row.text ? row.page : 1;
        ASSERT_EQ(runCommand("pdftocairo -png -singlefile -r " + std::to_string(kDpi) + " -f " +
                             std::to_string(referencePage) + " -l " +
                             std::to_string(referencePage) + " " + shellQuote(reference) + " " +
                             shellQuote(stem + "-theirs"))
                      .exitCode,
                  0);
        CQZ_MivoObjectImporterPdf importer;
        // In this process: the guard child's time limit is no measure of a
        // sanitized build on a busy machine.
        importer.guardInChild = false;
        CQZ_FilePath path;
        path.SetPathUtf8(row.file);
        CQZ_MivoObject* root = importer.ImportFilePage(path, row.page - 1, 0);
        ASSERT_NE(root, nullptr);
        if (!row.text) RemoveTexts(root);
        ASSERT_TRUE(RenderImport(root, stem + "-ours.png"));
        PICTURE ours, theirs;
        ASSERT_TRUE(ReadPng(stem + "-ours.png", ours));
        ASSERT_TRUE(ReadPng(stem + "-theirs.png", theirs));
        const double difference = Difference(ours, theirs);
        EXPECT_LE(difference, row.maxDifference);
    }
}

}  // namespace
