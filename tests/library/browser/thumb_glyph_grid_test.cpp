// The fonts kind of the grid: the glyphs of one font in frames, and a press
// that places a copy of the glyph.
#include <gtest/gtest.h>

#include <memory>

#include "fake_thumb_host.h"
#include "library/browser/thumb_grid.h"
#include "library/fonts/font_glyph_set.h"
#include "support/file_path_of.h"
#include "support/image_compare.h"
#include "tests/model/services/scoped_model_services.h"

namespace {

using thumb_test::FakeHost;

constexpr char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::uint32_t PixelAt(DRAW_SURFACE* surface, int x, int y) {
    cairo_surface_flush(surface->surface);
    const unsigned char* data = cairo_image_surface_get_data(surface->surface);
    const int stride = cairo_image_surface_get_stride(surface->surface);
    const auto argb = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}

// Grey pixels (the glyph's colour, blended at the edges) in a cell's box.
int GreyPixels(DRAW_SURFACE* surface, int left, int top, int size) {
    int grey = 0;
    for (int y = top; y < top + size; ++y)
        for (int x = left; x < left + size; ++x) {
            const std::uint32_t c = PixelAt(surface, x, y);
            const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
            if (r == g && g == b && r < 200) ++grey;
        }
    return grey;
}

TEST(ThumbGlyphGrid, GlyphsShowInFramesAndAPressPlacesACopy) {
    ScopedModelServices services;
    InstallFontPreviewService();
    FONT_INFO font;
    if (!font.LoadFromFile(testing_support::PathOf(kDejaVuSans))) GTEST_SKIP() << "no DejaVu Sans";
    CQZ_MivoFileEntryFolderFont folder;
    ASSERT_TRUE(folder.SetFont(&font, 0));
    FakeHost host;
    CQZ_MivoControlMyLibraryThumbnailsUI grid(&host, THUMB_KIND_FONTS);
    grid.Initialize();
    grid.SetClientSize(450, 300);
    grid.SetFolder(&folder);
    ASSERT_NE(font.previewSet, nullptr);
    const int glyphs = static_cast<int>(font.previewSet->preview.size());
    ASSERT_GT(glyphs, 8);
    EXPECT_EQ(grid.TotalRows(), (glyphs + 3) / 4);

    // Each of the first cells shows grey glyph pixels inside its 76 x 76 box.
    DRAW_SURFACE* screen = grid.ScreenSurface();
    for (int cell : {0, 1, 5})
        EXPECT_GT(GreyPixels(screen, 2 + (cell % 4) * 100 + 12, 2 + (cell / 4) * 100 + 12, 76),
                  20)
            << cell;

    EXPECT_TRUE(testing_support::MatchesExpectedImage(screen->surface,
                                                      "expected/library/thumb_grid_fonts.png"));

    // A press places a copy; the set keeps its own glyph. Release and
    // double click do nothing.
    EXPECT_FALSE(grid.OnMouseDown(150, 50, 0));
    ASSERT_EQ(host.placed.size(), 1u);
    EXPECT_NE(host.placed[0].get(), font.previewSet->preview[1]);
    EXPECT_FALSE(grid.OnMouseUp(150, 50, 0));
    EXPECT_FALSE(grid.OnDoubleClick(150, 50, 0));
    EXPECT_TRUE(host.activated.empty());
    // Beside the cells nothing is placed.
    grid.OnMouseDown(102, 50, 0);
    EXPECT_EQ(host.placed.size(), 1u);
    // The hover lifts a glyph too.
    EXPECT_TRUE(grid.OnMouseMove(250, 50, 0));
    EXPECT_EQ(grid.HoverIndex(), 2);
    grid.SetFolder(nullptr);
    font.DropPreview();
}

}  // namespace
