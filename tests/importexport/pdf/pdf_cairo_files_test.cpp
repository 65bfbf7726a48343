// PDF files written by cairo's PDF surface: gradient stops are cairo's,
// pictures and their soft masks equal what pdfimages extracts, and pattern
// tiles fall where pdftoppm paints them.

#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "importexport/pdf/pdf_image_xobject.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "importexport/pdf/pdf_shading.h"
#include "importexport/pdf/pdf_tiling_pattern.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

// Draws small pages with cairo into a string, reads them back with the page reader and compares
// what its callbacks record with the values given to cairo or with the output of pdfimages and
// pdftoppm. AppendCairoBytes collects the file for CairoPdf, whose result goes to
// CairoFileClient::Read and, where a tool is the reference, also to a file in a temporary folder.
// The client's callbacks share its state: a fill with a pattern set draws the tiles through the
// same callbacks, and inTiles tells the two uses apart.
cairo_status_t AppendCairoBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A one-page PDF of `size` points square drawn by `draw`.
template <class Draw>
std::string CairoPdf(double size, Draw draw) {
    std::string bytes;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(AppendCairoBytes, &bytes, size, size);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    // Finishing makes cairo write out the rest of the document through the callback, so bytes
    // holds a whole PDF only after this call. The context drawing on the surface is released
    // first.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

// What the page reader handed over.
struct CairoFileClient {
    struct Stop {
        double offset;
        uint32_t color;
    };
    // One entry for each PaintShading call, with the stops in the order the reader gives them.
    std::vector<std::vector<Stop>> shadings;
    std::vector<PDF_PICTURE> images;
    // Tile rectangles in the fill's user space (x, y, width, height).
    std::vector<std::array<double, 4>> tiles;

    // Owned here. It stays the current pattern until SetFillPattern hands over another or Read
    // ends.
    std::unique_ptr<PDF_TILING_PATTERN> pattern;
    // Left, top, right and bottom of the last rectangle drawn outside the tiles, which is the area
    // a pattern fill has to cover.
    double box[4] = {0, 0, 0, 0};
    // True only while RenderPatternTiles runs. It switches Rectangle from noting the fill's box to
    // recording tiles, and lets ConcatMatrix store matrices.
    bool inTiles = false;
    // The last matrix given while tiles are drawn. Each new one replaces it and is not multiplied
    // in, so it is taken as the tile's whole placement.
    double tileMatrix[6] = {1, 0, 0, 1, 0, 0};

    bool Read(const std::string& pdf) {
        PDF_PAGE_READER reader;
        InitPdfPageReader(&reader);
        reader.GuardInChild = false;
        // The callbacks capture nothing; they reach this client through the pointer that comes
        // back as their last argument.
        reader.UserData = this;
        reader.Callbacks.PaintShading = [](CQZ_PDFParser_Gradient* shading, void* user) {
            auto& stops = static_cast<CairoFileClient*>(user)->shadings.emplace_back();
            for (const auto& stop : shading->stops) stops.push_back({stop->offset, stop->color});
        };
        reader.Callbacks.DrawImage = [](PDF_IMAGE_XOBJECT* image, void* user) {
            static_cast<CairoFileClient*>(user)->images.push_back(*image->image);
        };
        reader.Callbacks.SetFillPattern = [](PDF_TILING_PATTERN* pattern, void* user) {
            // Takes ownership of the pattern and deletes the one held before.
            static_cast<CairoFileClient*>(user)->pattern.reset(pattern);
        };
        reader.Callbacks.Rectangle = [](double x, double y, double w, double h, void* user) {
            auto* self = static_cast<CairoFileClient*>(user);
            if (!self->inTiles) {
                // Turns a size into corners, the form RenderPatternTiles is given: 23, 27 with 41
                // by 30 becomes 23, 27, 64, 57.
                self->box[0] = x, self->box[1] = y, self->box[2] = x + w, self->box[3] = y + h;
                return;
            }
            // Tiles here are only moved, never turned or scaled.
            EXPECT_EQ(self->tileMatrix[0], 1);
            EXPECT_EQ(self->tileMatrix[3], 1);
            // With no turn or scale, the offset alone places the tile: a 5 x 5 square at 0, 0
            // under an offset of 20, 30 is kept as 20, 30, 5, 5.
            self->tiles.push_back({x + self->tileMatrix[4], y + self->tileMatrix[5], w, h});
        };
        reader.Callbacks.ConcatMatrix = [](double a, double b, double c, double d, double e,
                                           double f, void* user) {
            auto* self = static_cast<CairoFileClient*>(user);
            // Matrices of the page itself are ignored, so box stays in the coordinates the
            // rectangle was given in.
            if (!self->inTiles) return;
            const double m[6] = {a, b, c, d, e, f};
            std::copy(m, m + 6, self->tileMatrix);
        };
        reader.Callbacks.Fill = [](bool, void* user) {
            auto* self = static_cast<CairoFileClient*>(user);
            // The cell's own content ends in a fill too. Without the inTiles test that fill would
            // start the tiles again from within, without end. Fills with no pattern set have
            // nothing to record.
            if (self->inTiles || !self->pattern) return;
            self->inTiles = true;
            EXPECT_TRUE(RenderPatternTiles(self->pattern.get(), self->box));
            self->inTiles = false;
        };
        const bool read =
            OpenPdfDocumentFromBytes(&reader, std::vector<uint8_t>(pdf.begin(), pdf.end())) > 0 &&
            RenderLoadedPdfPage(&reader, 0);
        // The pattern goes while the reader that handed it over still exists. The shadings, images
        // and tiles stay for the test to look at.
        pattern.reset();
        FreePdfPageReader(&reader);
        return read;
    }
};

// Packs a colour with red in the lowest byte and blue in the third, the order the reader's stops
// use: 0, 1, 1 gives 0xFFFF00.
uint32_t ColorRef(double r, double g, double b) {
    return uint32_t(std::lround(r * 255)) | uint32_t(std::lround(g * 255)) << 8 |
           uint32_t(std::lround(b * 255)) << 16;
}

TEST(PdfCairoFiles, GradientStopsAreCairos) {
    struct Stop {
        double offset, r, g, b;
    };
    struct Case {
        const char* name;
        bool radial;
        std::vector<Stop> stops;
    } cases[] = {
        {"linear, three stops", false, {{0, 1, 0, 0}, {0.5, 0, 1, 0}, {1, 0, 0, 1}}},
        {"linear, four stops",
         false,
         {{0, 1, 1, 0}, {0.25, 0, 1, 1}, {0.75, 1, 0, 1}, {1, 0, 0, 0}}},
        {"radial, three stops", true, {{0, 1, 1, 1}, {0.4, 1, 0, 0}, {1, 0, 0, 1}}},
        {"radial, five stops",
         true,
         {{0, 0, 0, 0}, {0.2, 1, 0, 0}, {0.4, 0, 1, 0}, {0.6, 0, 0, 1}, {1, 1, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = CairoPdf(100, [&](cairo_t* cr) {
            cairo_pattern_t* gradient = c.radial
                                            ? cairo_pattern_create_radial(50, 50, 0, 50, 50, 40)
                                            : cairo_pattern_create_linear(10, 0, 90, 0);
            for (const Stop& stop : c.stops)
                cairo_pattern_add_color_stop_rgb(gradient, stop.offset, stop.r, stop.g, stop.b);
            cairo_set_source(cr, gradient);
            cairo_rectangle(cr, 10, 10, 80, 80);
            cairo_fill(cr);
            cairo_pattern_destroy(gradient);
        });
        CairoFileClient client;
        ASSERT_TRUE(client.Read(pdf));
        ASSERT_EQ(client.shadings.size(), 1u);
        const auto& stops = client.shadings[0];
        // Equal counts mean that an inner stop, where two colour ramps meet, comes back once and
        // that no extra stop is added at the ends.
        ASSERT_EQ(stops.size(), c.stops.size());
        for (std::size_t i = 0; i < stops.size(); ++i) {
            // Offsets pass through decimal text in the PDF, hence the tolerance. The colour
            // components here are all 0 or 1, so colours must match exactly.
            EXPECT_NEAR(stops[i].offset, c.stops[i].offset, 1e-6) << i;
            EXPECT_EQ(stops[i].color, ColorRef(c.stops[i].r, c.stops[i].g, c.stops[i].b)) << i;
        }
    }
}

// A binary PNM file (P5 or P6) of pdfimages or pdftoppm.
struct Pnm {
    // All zero when the file could not be read, so callers check the channels before they index
    // pixels.
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> pixels;
};

Pnm ReadPnm(const std::string& bytes) {
    Pnm pnm;
    int maxValue = 0;
    char magic[3] = {0};
    int consumed = 0;
    // %n stores the length of the header but is not counted in the result, so four conversions are
    // a full match. For "P6\n3 2\n255\n" consumed is 10; a single whitespace byte follows, and the
    // pixels start at 11.
    if (std::sscanf(bytes.c_str(), "%2s %d %d %d%n", magic, &pnm.width, &pnm.height, &maxValue,
                    &consumed) != 4 ||
        maxValue != 255)
        return {};
    pnm.channels = std::string(magic) == "P6" ? 3 : 1;
    const std::size_t size = std::size_t(pnm.width) * pnm.height * pnm.channels;
    // Guards the copy below: a 3 x 2 colour picture needs 10 + 1 + 18 bytes.
    if (bytes.size() < std::size_t(consumed) + 1 + size) return {};
    pnm.pixels.assign(bytes.begin() + consumed + 1, bytes.begin() + consumed + 1 + size);
    return pnm;
}

TEST(PdfCairoFiles, PicturesAndSoftMasksEqualPdfimages) {
    // 3 x 2 pixels of several colours and opacities.
    const uint8_t argb[6][4] = {{255, 255, 0, 0},  {128, 0, 128, 0}, {0, 0, 0, 0},
                                {255, 10, 20, 30}, {64, 64, 0, 64},  {200, 200, 200, 200}};
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
    // cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards,
    // so that it sees the change.
    cairo_surface_flush(picture);
    unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    for (int i = 0; i < 6; ++i) {
        // Premultiplied, native-endian 32-bit words.
        const uint32_t word = uint32_t(argb[i][0]) << 24 | uint32_t(argb[i][1]) << 16 |
                              uint32_t(argb[i][2]) << 8 | argb[i][3];
        std::memcpy(data + (i / 3) * stride + (i % 3) * 4, &word, 4);
    }
    cairo_surface_mark_dirty(picture);
    const std::string pdf = CairoPdf(100, [&](cairo_t* cr) {
        cairo_set_source_surface(cr, picture, 10, 10);
        cairo_paint(cr);
    });
    // The drawing callback uses the picture by reference, so it may go only once CairoPdf has
    // returned.
    cairo_surface_destroy(picture);

    CairoFileClient client;
    ASSERT_TRUE(client.Read(pdf));
    ASSERT_EQ(client.images.size(), 1u);
    const PDF_PICTURE& image = client.images[0];
    // The soft mask has been joined to the colours as a fourth byte per pixel, which the
    // comparison below relies on.
    ASSERT_EQ(image.bitsPerPixel, 32);

    TempDir dir;
    const auto file = dir.write("picture.pdf", pdf);
    const auto result = runCommand("pdfimages " + shellQuote(file.string()) + " " +
                                   shellQuote((dir / "out").string()));
    ASSERT_EQ(result.exitCode, 0);
    // pdfimages numbers its files in the order it finds the pictures: the colours come first, then
    // their mask.
    const Pnm colour = ReadPnm(dir.read("out-000.ppm"));
    // pdfimages writes the grey soft mask as a colour file too.
    const Pnm mask = ReadPnm(dir.read("out-001.ppm"));
    ASSERT_EQ(colour.channels, 3);
    ASSERT_GT(mask.channels, 0);
    ASSERT_EQ(uint32_t(colour.width), image.width);
    ASSERT_EQ(uint32_t(colour.height), image.height);
    ASSERT_EQ(mask.width, colour.width);
    for (std::size_t i = 0; i < std::size_t(colour.width) * colour.height; ++i) {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(image.pixels[i * 4 + c], colour.pixels[i * 3 + c]) << i << " " << c;
        // Stepping by the mask's channel count takes the first channel, which holds the grey value
        // whether there are one or three.
        EXPECT_EQ(image.pixels[i * 4 + 3], mask.pixels[i * mask.channels]) << i;
    }
}

TEST(PdfCairoFiles, TilesFallWherePdftoppmPaintsThem) {
    // A 10 x 10 cell with a red 5 x 5 square in its corner, repeated over a
    // box that starts off the lattice of the cell.
    const std::string pdf = CairoPdf(100, [](cairo_t* cr) {
        cairo_rectangle_t extents = {0, 0, 10, 10};
        cairo_surface_t* cell = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
        cairo_t* cellCr = cairo_create(cell);
        cairo_set_source_rgb(cellCr, 1, 0, 0);
        cairo_rectangle(cellCr, 0, 0, 5, 5);
        cairo_fill(cellCr);
        cairo_destroy(cellCr);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(cell);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_set_source(cr, pattern);
        // The box covers x 23 to 64 and y 27 to 57 while the cells start at multiples of 10, so
        // the tiles at its edges are cut.
        cairo_rectangle(cr, 23, 27, 41, 30);
        cairo_fill(cr);
        cairo_pattern_destroy(pattern);
        cairo_surface_destroy(cell);
    });
    CairoFileClient client;
    ASSERT_TRUE(client.Read(pdf));
    ASSERT_FALSE(client.tiles.empty());

    TempDir dir;
    const auto file = dir.write("tiles.pdf", pdf);
    // At 72 dpi one point is one pixel, giving a 100 x 100 picture. Without antialiasing a pixel
    // is either red or not.
    ASSERT_EQ(runCommand("pdftoppm -r 72 -aa no -aaVector no " + shellQuote(file.string()) + " " +
                         shellQuote((dir / "page").string()))
                  .exitCode,
              0);
    const Pnm page = ReadPnm(dir.read("page-1.ppm"));
    ASSERT_EQ(page.width, 100);
    ASSERT_EQ(page.channels, 3);
    // cairo's user space runs down from the top like the picture's rows, and
    // the fill's user space is the tiles' space here (the pattern matrix
    // equals the page matrix), so a pixel centre is red when a tile covers it.
    // Pixels on the box edge are left out: they depend on the painter's rule
    // for partly covered pixels.
    int checked = 0;
    // The loops stay one pixel inside the box, whose own pixels run from 27 to 56 down and from 23
    // to 63 across.
    for (int y = 28; y < 56; ++y) {
        for (int x = 24; x < 63; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            bool covered = false;
            for (const auto& t : client.tiles)
                covered =
                    covered || (cx > t[0] && cx < t[0] + t[2] && cy > t[1] && cy < t[1] + t[3]);
            const uint8_t* p = &page.pixels[(std::size_t(y) * page.width + x) * 3];
            const bool red = p[0] > 200 && p[1] < 60 && p[2] < 60;
            EXPECT_EQ(covered, red) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
