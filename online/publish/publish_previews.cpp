/*
 * Renders a publishing item to a 240 x 240 PNG in memory and then writes it to the given path. A
 * single item goes down the font path or the object path, while a collection has the batch's other
 * items drawn into the cells of a square grid. Fonts and designs are drawn on a white surface that
 * is encoded to PNG; where an image object is needed, those bytes are decoded again. A failed
 * surface, encoding or write comes back as false or null, but an item that cannot be drawn in a
 * collection just leaves its cell white.
 */
#include "online/publish/publish_previews.h"

#include <cmath>
#include <string_view>

#include "foundation/files/safe_file_write.h"
#include "library/container/content_pictures.h"
#include "model/kinds/picture_codec.h"
#include "model/object/object.h"
#include "model/text/font_info.h"
#include "model/text/glyph.h"
#include "model/text/glyph_loading.h"
#include "online/publish/publish_batch.h"
#include "raster/image/image_resize.h"
#include "ui/draw/draw_surface.h"

namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;
// The design's margin inside its thumbnail.
constexpr int kThumbnailMargin = 8;
constexpr RENDER_FLAGS kThumbnailRendering =
    RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN | RENDER_HAIRLINE;

// A white 240 x 240 image surface, freed with the scope.
class PreviewSurface {
public:
    // Ready() must be tested before drawing: when the setup fails the fill is skipped, and the
    // destructor still frees the initialised structure.
    PreviewSurface() {
        InitDrawSurface(&surface_);
        ready_ = SetupDrawSurface(&surface_, kPublishPreviewSide, kPublishPreviewSide,
                                  DRAW_SURFACE_IMAGE);
        if (ready_) FillDrawSurface(&surface_, kWhite);
    }
    ~PreviewSurface() { FreeDrawSurface(&surface_); }
    PreviewSurface(const PreviewSurface&) = delete;
    PreviewSurface& operator=(const PreviewSurface&) = delete;

    bool Ready() const { return ready_; }
    DRAW_SURFACE* Get() { return &surface_; }
    bool EncodePng(std::vector<std::uint8_t>& png) {
        // Cairo may hold drawing back, so it is flushed before the pixels are read for the PNG.
        if (surface_.context != nullptr) cairo_surface_flush(surface_.surface);
        return digi::EncodeSurfacePng(surface_.surface, png);
    }

private:
    DRAW_SURFACE surface_;
    bool ready_ = false;
};

// An empty path or an empty buffer counts as failure, so no empty preview is ever written. A
// failed Begin or Write discards the writer, and the result of Commit decides the rest.
bool WriteBytes(const CQZ_FilePath& path, const std::vector<std::uint8_t>& bytes) {
    if (path.IsEmpty() || bytes.empty()) return false;
    CQZ_SafeFileWrite writer;
    if (!writer.Begin(path, true) || !writer.Write(bytes.data(), bytes.size())) {
        writer.Discard();
        return false;
    }
    return writer.Commit();
}

// The picture must hold at least ExpectedBytes() of pixels, as the copy reads exactly that many;
// DrawPictureInCell tests HasPixels first.
DRAW_IMAGE ToDrawImage(const CQZ_Image& picture) {
    DRAW_IMAGE image;
    image.width = static_cast<std::int32_t>(picture.width);
    image.height = static_cast<std::int32_t>(picture.height);
    image.bitsPerPixel = picture.bitsPerPixel;
    image.pixels.assign(picture.pixels.begin(),
                        picture.pixels.begin() + static_cast<std::ptrdiff_t>(picture.ExpectedBytes()));
    return image;
}

// The picture resized to fit the cell (aspect kept) and centred in it.
void DrawPictureInCell(DRAW_SURFACE* surface, const platform::RECT& cell, CQZ_Image picture) {
    // The picture is taken by value, so the resize below changes only this copy. A 200 x 100
    // picture in a 120 x 120 cell becomes 120 x 60 and is drawn 30 pixels below the cell's top.
    if (!picture.HasPixels()) return;
    const int width = cell.right - cell.left, height = cell.bottom - cell.top;
    if (width <= 0 || height <= 0) return;
    ResizeImage(picture, width, height, true);
    const int x = cell.left + (width - static_cast<int>(picture.width)) / 2;
    const int y = cell.top + (height - static_cast<int>(picture.height)) / 2;
    CopyImageToDrawSurface(surface, ToDrawImage(picture), x, y, false);
}

// PNG bytes of a picture of 24 or 32 bits.
bool EncodePicturePng(const CQZ_Image& picture, std::vector<std::uint8_t>& png) {
    // Only 24-bit pictures are widened to 32 bits, with alpha 255 so that they stay opaque; other
    // depths and empty pictures go to EncodePng as they are. The loop treats the pixels as one run
    // without padding between rows.
    if (picture.bitsPerPixel != 24 || !picture.HasPixels()) return EncodePng(picture, png);
    CQZ_Image opaque;
    opaque.width = picture.width;
    opaque.height = picture.height;
    opaque.resolutionX = picture.resolutionX;
    opaque.resolutionY = picture.resolutionY;
    opaque.bitsPerPixel = 32;
    opaque.pixels.resize(opaque.ExpectedBytes());
    const std::size_t count = std::size_t(picture.width) * picture.height;
    for (std::size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c) opaque.pixels[i * 4 + c] = picture.pixels[i * 3 + c];
        opaque.pixels[i * 4 + 3] = 255;
    }
    return EncodePng(opaque, png);
}

// The whole-pixel edges of a grid: each the previous one plus the cell size,
// truncated.
int GridEdge(double cell, int steps) {
    // Truncating at every step keeps neighbouring cells on a shared edge, with no gap or overlap.
    // For 7 columns the cell is 34.28 pixels and the edges are 34, 68, 102 and so on to 238, which
    // leaves 2 white pixels at the end.
    int edge = 0;
    for (int i = 0; i < steps; ++i) edge = static_cast<int>(edge + cell);
    return edge;
}

// The order of the tests matters: a picture or pattern is read from its source file and never
// falls through to the design, even when the read fails. A font item without a loaded font does
// fall through, and is drawn only if it has a design.
void DrawCollectionCell(DRAW_SURFACE* surface, const platform::RECT& cell, PUBLISH_ITEM& item) {
    if (item.sourceKind == PUBLISH_SOURCE_PICTURE || item.contentKind == PUBLISH_CONTENT_PATTERN) {
        CQZ_Image picture;
        if (digi::ReadPictureFile(item.sourceFile, 24, picture))
            DrawPictureInCell(surface, cell, std::move(picture));
        return;
    }
    if ((item.sourceKind == PUBLISH_SOURCE_FONT || item.contentKind == PUBLISH_CONTENT_FONT) &&
        item.font != nullptr) {
        // The font's own sample, made in memory and fitted like a picture.
        std::vector<std::uint8_t> png;
        CQZ_Image sample;
        if (RenderFontSamplePng(item.font.get(), png) && DecodePng(png, sample))
            DrawPictureInCell(surface, cell, std::move(sample));
        return;
    }
    if (item.design != nullptr)
        item.design->RenderThumbnail(surface, cell, kThumbnailRendering, nullptr, nullptr);
}

// FreeType returns index 0 for a character the face does not map. Without a face nothing can be
// tested, so the glyph is kept.
bool FontHasCharacter(CQZ_MivoObjectGlyph& glyph, char16_t code) {
    const FT_Face face = glyph.font.GetFace(nullptr);
    return face == nullptr || FT_Get_Char_Index(face, code) != 0;
}

}  // namespace

platform::RECT PublishGridCell(int count, int index) {
    // A count of zero or less gives one cell, which avoids a division by zero. With 5 items n is 3
    // and the cell 80 pixels, so index 4 falls in column 1, row 1: (80, 80)-(160, 160).
    const int n = count > 0 ? static_cast<int>(std::ceil(std::sqrt(double(count)))) : 1;
    const double cell = double(kPublishPreviewSide) / n;
    const int column = index % n, row = index / n;
    return platform::RECT{GridEdge(cell, column), GridEdge(cell, row), GridEdge(cell, column + 1),
                          GridEdge(cell, row + 1)};
}

// A null design gives a plain white picture, not a failure; null is returned only when the
// surface, the encoding or the decoding fails.
std::unique_ptr<CQZ_Image> RenderObjectThumbnail(CQZ_MivoObject* design) {
    PreviewSurface surface;
    if (!surface.Ready()) return nullptr;
    if (design != nullptr) {
        const platform::RECT inside{kThumbnailMargin, kThumbnailMargin,
                                    kPublishPreviewSide - kThumbnailMargin,
                                    kPublishPreviewSide - kThumbnailMargin};
        design->RenderThumbnail(surface.Get(), inside, kThumbnailRendering, nullptr, nullptr);
    }
    std::vector<std::uint8_t> png;
    auto image = std::make_unique<CQZ_Image>();
    if (!surface.EncodePng(png) || !DecodePng(png, *image)) return nullptr;
    return image;
}

bool RenderFontSamplePng(const FONT_INFO* font, std::vector<std::uint8_t>& png) {
    PreviewSurface surface;
    if (!surface.Ready()) return false;
    // The glyphs are gathered before any is drawn because their number sets the grid: all 16
    // sample characters give 4 x 4 cells of 60 pixels, 9 usable ones give 3 x 3 cells of 80.
    std::vector<std::unique_ptr<CQZ_MivoObjectGlyph>> glyphs;
    if (font != nullptr) {
        for (const char16_t code : std::u16string_view(kFontSampleCharacters)) {
            GLYPH_LOAD_REQUEST request;
            request.code = code;
            request.font = font;
            request.size = 1.0;
            auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
            // A character the font lacks would show its missing-glyph box:
            // it takes no cell.
            if (LoadGlyphOutline(*glyph, request) && !glyph->outline.paths.empty() &&
                FontHasCharacter(*glyph, code))
                glyphs.push_back(std::move(glyph));
        }
    }
    const CQZ_Color black{};
    const int count = static_cast<int>(glyphs.size());
    for (int i = 0; i < count; ++i) {
        glyphs[i]->RenderThumbnail(surface.Get(), PublishGridCell(count, i),
                                   kThumbnailRendering | RENDER_FILL_COLOR_ARG, &black, &black);
    }
    return surface.EncodePng(png);
}

bool PUBLISH_ITEM::RenderPreview(const CQZ_FilePath& path) {
    if (itemMode == 1) {
        if (font != nullptr) return RenderFontPreview(font.get(), path);
        return RenderObjectPreview(design.get(), path);
    }
    PreviewSurface surface;
    if (!surface.Ready()) return false;
    // Item 0 of the batch is left out, so cell i shows item i + 1: a batch of 5 items gives four
    // cells of 120 pixels. A missing batch, or one with a single item, is written as a white
    // picture.
    if (batch != nullptr && batch->items.size() > 1) {
        const int count = static_cast<int>(batch->items.size()) - 1;
        for (int i = 0; i < count; ++i)
            DrawCollectionCell(surface.Get(), PublishGridCell(count, i), *batch->items[i + 1]);
    }
    std::vector<std::uint8_t> png;
    return surface.EncodePng(png) && WriteBytes(path, png);
}

bool PUBLISH_ITEM::RenderFontPreview(const FONT_INFO* sampleFont, const CQZ_FilePath& path) {
    std::vector<std::uint8_t> png;
    return RenderFontSamplePng(sampleFont, png) && WriteBytes(path, png);
}

bool PUBLISH_ITEM::RenderObjectPreview(CQZ_MivoObject* object, const CQZ_FilePath& path) {
    std::vector<std::uint8_t> png;
    if (object != nullptr) {
        // The transform is applied to a copy, so the caller's design stays unchanged by making its
        // preview.
        std::unique_ptr<CQZ_MivoObject> copy(object->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
        if (copy == nullptr) return false;
        copy->ApplyIdentityTransform(TRANSFORM_NONE);
        std::unique_ptr<CQZ_Image> thumbnail = RenderObjectThumbnail(copy.get());
        return thumbnail != nullptr && EncodePng(*thumbnail, png) && WriteBytes(path, png);
    }
    // Without an object only a picture source has a preview: its file is read at 24 bits and
    // written at its own size, without the grid or the margin.
    if (sourceKind != PUBLISH_SOURCE_PICTURE) return false;
    CQZ_Image picture;
    return digi::ReadPictureFile(sourceFile, 24, picture) && EncodePicturePng(picture, png) &&
           WriteBytes(path, png);
}
