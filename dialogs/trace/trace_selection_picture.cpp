// Rendering an image object into a picture file for the Trace Image dialog.
#include "dialogs/trace/trace_selection_picture.h"

#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/files/file_path.h"
#include "foundation/files/program_folders.h"
#include "geometry/units.h"
#include "model/kinds/image.h"
#include "model/kinds/picture.h"
#include "model/render/render_flags.h"
#include "raster/png/image_png.h"
#include "ui/draw/draw_surface.h"

namespace {

// The picture is drawn whole into memory: larger objects are refused.
constexpr double kMaxRenderedSide = 30000.0;
constexpr double kMaxRenderedPixels = 100000000.0;
// Filled and stroked for output, as the print path draws it.
constexpr RENDER_FLAGS kSelectionRenderFlags = RENDER_FLAGS(0x80803);

// The surface's premultiplied B, G, R, A words as an opaque 32-bit picture
// (the surface was painted white first, so nothing is transparent).
bool PictureOfSurface(DRAW_SURFACE& surface, CQZ_Image& picture) {
    cairo_surface_t* store = surface.surface;
    if (store == nullptr || cairo_image_surface_get_format(store) != CAIRO_FORMAT_ARGB32)
        return false;
    cairo_surface_flush(store);
    const int width = cairo_image_surface_get_width(store);
    const int height = cairo_image_surface_get_height(store);
    const int stride = cairo_image_surface_get_stride(store);
    const unsigned char* data = cairo_image_surface_get_data(store);
    if (data == nullptr || width <= 0 || height <= 0) return false;
    picture.width = uint32_t(width);
    picture.height = uint32_t(height);
    picture.bitsPerPixel = 32;
    picture.pixels.resize(picture.ExpectedBytes());
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + std::ptrdiff_t(y) * stride);
        uint8_t* out = picture.pixels.data() + std::size_t(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = row[x];
            out[4 * x] = uint8_t(argb >> 16);
            out[4 * x + 1] = uint8_t(argb >> 8);
            out[4 * x + 2] = uint8_t(argb);
            out[4 * x + 3] = 255;
        }
    }
    return true;
}

// Creates "trace_selection_XXXXXX.png" beside where the program keeps its
// temporary files, refusing any file that already exists, and writes the
// bytes; the path on success, no file on failure.
bool WriteUniqueFile(const uint8_t* bytes, std::size_t size, CQZ_FilePath& file) {
    CQZ_FilePath named;
    if (!MakeTempFilePath(named, u"trace_selection.png", true)) return false;
    CQZ_FilePath folder;
    if (!named.GetFolderPath(folder)) return false;
    std::string pattern = folder.GetPathUtf8();
    if (pattern.empty()) return false;
    if (pattern.back() != '/') pattern += '/';
    pattern += "trace_selection_XXXXXX.png";
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n <= 0) break;
        written += std::size_t(n);
    }
    const bool closed = ::close(fd) == 0;
    if (written != size || !closed) {
        ::unlink(pattern.c_str());
        return false;
    }
    file.SetPathUtf8(pattern);
    return true;
}

}  // namespace

bool RenderSelectionPicture(CQZ_MivoObjectImage& object, CQZ_FilePath& file) {
    double width = 0.0, height = 0.0, left = 0.0, top = 0.0;
    object.GetSize(width, height);
    object.GetPosition(left, top);
    const int rx = object.resolutionX > 0 ? object.resolutionX : 72;
    const int ry = object.resolutionY > 0 ? object.resolutionY : 72;
    const double columns = std::floor(rx * width);
    const double rows = std::floor(ry * height);
    if (!std::isfinite(columns) || !std::isfinite(rows) || columns < 1.0 || rows < 1.0 ||
        columns > kMaxRenderedSide || rows > kMaxRenderedSide ||
        columns * rows > kMaxRenderedPixels) {
        return false;
    }
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    if (!SetupDrawSurface(&surface, int32_t(columns), int32_t(rows), DRAW_SURFACE_IMAGE)) {
        FreeDrawSurface(&surface);
        return false;
    }
    cairo_t* context = surface.context;
    cairo_save(context);
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
    cairo_paint(context);
    cairo_restore(context);
    cairo_save(context);
    cairo_scale(context, rx / INTERNAL_UNITS_PER_INCH, ry / INTERNAL_UNITS_PER_INCH);
    cairo_translate(context, -left * INTERNAL_UNITS_PER_INCH, -top * INTERNAL_UNITS_PER_INCH);
    object.Render(&surface, kSelectionRenderFlags, nullptr, nullptr);
    cairo_restore(context);

    CQZ_Image picture;
    const bool drawn = PictureOfSurface(surface, picture);
    FreeDrawSurface(&surface);
    if (!drawn) return false;
    // The file records the object's own resolution: traced at it, the
    // outlines come out at the object's size.
    picture.resolutionX = rx;
    picture.resolutionY = ry;
    int size = 0;
    std::unique_ptr<uint8_t[]> png = EncodeImageAsPng(picture, &size);
    if (png == nullptr || size <= 0) return false;
    return WriteUniqueFile(png.get(), std::size_t(size), file);
}
