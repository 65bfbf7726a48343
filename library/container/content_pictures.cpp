/*
 * Turns picture files, designs and stored thumbnails into pixels or encoded bytes, with cairo
 * image surfaces as the meeting point between the picture codec and the encoders. Loading asks for
 * a media importer first and falls back to the codec, whose 24-bit path flattens through the same
 * PNG encoder that design thumbnails use. JPEG output goes through libjpeg, whose fatal errors
 * come back as a long jump. The encoders clear their output first, so a false result comes with an
 * empty vector.
 */
#include "library/container/content_pictures.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include "library/container/container_parameters.h"
#include "model/document/fitted_drawing.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/picture_surface.h"
#include "model/object/object.h"
#include "platform/files/outside_file.h"
#include "ui/draw/draw_surface.h"
#include "ui/file_dialog/media_importer.h"

namespace digi {

namespace {

// Source pictures are read whole; a larger file is no picture we package.
constexpr std::uint64_t kMaxSourcePictureBytes = 256u << 20;

// cairo delivers the PNG in pieces, so each call appends to the vector that EncodeSurfacePng
// passes as the closure.
cairo_status_t AppendPngBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The manager must stay the first member: libjpeg hands back a pointer to it alone, and
// JpegErrorExit casts that pointer to the whole trap to reach the jump buffer.
struct JPEG_ERROR_TRAP {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires this handler not to return, and its stock one ends the process; the jump lands
// at the setjmp in CompressArgbRows instead.
void JpegErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JPEG_ERROR_TRAP*>(info->err)->jump, 1);
}

}  // namespace

bool ReadPictureFile(const CQZ_FilePath& path, int bitsPerPixel, CQZ_Image& picture) {
    picture = CQZ_Image{};
    if (path.IsEmpty()) return false;
    // An importer found for the file has the last word: when it cannot open or read the picture,
    // the codec is not tried.
    if (std::unique_ptr<CQZ_MediaImporter> importer = FindMediaImporterForFile(path)) {
        return importer->Open(path) && importer->ReadPixels(0, picture, nullptr, bitsPerPixel) &&
               picture.HasPixels();
    }
    platform::OutsideFile file;
    std::vector<std::uint8_t> bytes;
    if (file.Open(path.GetPathUtf8(), kMaxSourcePictureBytes) != 0 || file.ReadAll(bytes) != 0)
        return false;
    if (!DecodePicture(bytes, picture) || !picture.HasPixels()) return false;
    if (bitsPerPixel == 24) {
        // Opaque over white, as an importer reading 24 bits gives it.
        cairo_surface_t* source = NewPictureSurface(picture);
        cairo_surface_t* flat = cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, static_cast<int>(picture.width), static_cast<int>(picture.height));
        cairo_t* cr = cairo_create(flat);
        // White goes down before the picture: with cairo's default OVER operator transparent
        // pixels then show white, while the other order would hide the picture.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_surface(cr, source, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(source);
        std::vector<std::uint8_t> png;
        // The round trip through PNG brings the flattened pixels back in the codec's own layout;
        // the picture is replaced once both steps succeed.
        const bool encoded = EncodeSurfacePng(flat, png);
        cairo_surface_destroy(flat);
        CQZ_Image opaque;
        if (encoded && DecodePng(png, opaque)) {
            opaque.resolutionX = picture.resolutionX;
            opaque.resolutionY = picture.resolutionY;
            picture = std::move(opaque);
        }
    }
    return true;
}

CQZ_Image FitPicture(const CQZ_Image& picture, std::uint32_t width, std::uint32_t height) {
    if (picture.width <= width && picture.height <= height) return picture;
    // The smaller ratio keeps both sides inside the box: 400 x 300 into 100 x 100 gives min(0.25,
    // 0.33) = 0.25, so 100 x 75. A very thin picture would round to 0 on one side, hence the
    // minimum of 1.
    const double scale = std::min(double(width) / picture.width, double(height) / picture.height);
    const auto w = std::max<std::uint32_t>(1, std::uint32_t(std::lround(picture.width * scale)));
    const auto h = std::max<std::uint32_t>(1, std::uint32_t(std::lround(picture.height * scale)));
    CQZ_Image fitted = ResamplePicture(picture, std::min(w, width), std::min(h, height));
    fitted.resolutionX = picture.resolutionX;
    fitted.resolutionY = picture.resolutionY;
    return fitted;
}

bool EncodeSurfacePng(cairo_surface_t* surface, std::vector<std::uint8_t>& out) {
    out.clear();
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_flush(surface);
    // Writing can fail after some pieces were appended, so the partial PNG is dropped.
    if (cairo_surface_write_to_png_stream(surface, AppendPngBytes, &out) != CAIRO_STATUS_SUCCESS) {
        out.clear();
        return false;
    }
    return !out.empty();
}

namespace {

// libjpeg over premultiplied ARGB32 rows, flattened onto white. Only plain
// values live across the error jump.
bool CompressArgbRows(const unsigned char* data, int stride, std::uint32_t width,
                      std::uint32_t height, int quality, JSAMPLE* row, unsigned char** buffer,
                      unsigned long* size) {
    jpeg_compress_struct info{};
    JPEG_ERROR_TRAP trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = JpegErrorExit;
    // Armed before jpeg_create_compress, since that call can already raise an error. The zeroed
    // struct lets jpeg_destroy_compress run even when nothing was allocated yet.
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const auto* words =
            reinterpret_cast<const std::uint32_t*>(data + std::size_t(info.next_scanline) * stride);
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t argb = words[x];
            // Premultiplied channels already carry their alpha, so adding the uncovered share of
            // white finishes the blend. Alpha 128 with red 64 gives white 127 and red 191; a
            // channel is at most its alpha, so the sum stays within 255.
            const unsigned white = 255 - (argb >> 24);
            row[x * 3 + 0] = JSAMPLE(((argb >> 16) & 0xFF) + white);
            row[x * 3 + 1] = JSAMPLE(((argb >> 8) & 0xFF) + white);
            row[x * 3 + 2] = JSAMPLE((argb & 0xFF) + white);
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool EncodePictureJpeg(const CQZ_Image& picture, int quality, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!picture.HasPixels()) return false;
    // Through a cairo surface, whose pixel words the codec fills.
    cairo_surface_t* surface = NewPictureSurface(picture);
    bool done = false;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        std::vector<JSAMPLE> row(std::size_t(picture.width) * 3);
        // Starting from null makes jpeg_mem_dest allocate the buffer with malloc; it is copied
        // into the vector and then freed here.
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        done = CompressArgbRows(cairo_image_surface_get_data(surface),
                                cairo_image_surface_get_stride(surface), picture.width,
                                picture.height, quality, row.data(), &buffer, &size);
        if (done && buffer != nullptr) out.assign(buffer, buffer + size);
        std::free(buffer);
    }
    cairo_surface_destroy(surface);
    return done && !out.empty();
}

std::unique_ptr<CQZ_Image> DecodeThumbnail(std::uint8_t format,
                                           const std::vector<std::uint8_t>& bytes) {
    auto image = std::make_unique<CQZ_Image>();
    bool decoded = false;
    if (format == kPicturePng)
        decoded = DecodePng(bytes, *image);
    else if (format == kPictureJpeg)
        decoded = DecodeJpeg(bytes, *image);
    if (!decoded || !image->HasPixels()) return nullptr;
    return image;
}

bool RenderDesignThumbnail(CQZ_MivoObject* design, std::vector<std::uint8_t>& png) {
    png.clear();
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    bool done = false;
    if (SetupDrawSurface(&surface, 100, 100, DRAW_SURFACE_IMAGE)) {
        FillDrawSurface(&surface, 0x00FFFFFF);
        // Without a design the thumbnail is still made, as a blank picture.
        if (design != nullptr) {
            const platform::RECT target{2, 2, 98, 98};
            DrawObjectsFitted({design}, &surface, target);
        }
        done = EncodeSurfacePng(surface.surface, png);
    }
    FreeDrawSurface(&surface);
    return done;
}

void AdjustPictureBrightness(CQZ_Image& picture, int brightness, int midpoint) {
    // floor rounds down for negative steps too: brightness -30 with midpoint 127 gives -38.1 and
    // so -39, where a plain cast would give -38. A channel of 200 becomes 161, and one of 20 is
    // clamped to 0.
    const int shift = static_cast<int>(std::floor(brightness * 0.01 * midpoint));
    // The colour channels are the first three bytes of each pixel in any
    // order the codec keeps them; the same step applies to each.
    for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            picture.pixels[i + c] =
                static_cast<std::uint8_t>(std::clamp(picture.pixels[i + c] + shift, 0, 255));
}

}  // namespace digi
