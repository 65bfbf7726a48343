/*
 * Reads a project's stored picture, converts it to a Cairo surface and paints it on a chooser's
 * side panel; a separate helper takes the extension of a path. DrawPictureInPanel ties the
 * painting together: it fills the grey, has PictureSurface convert the pixels, draws the result
 * scaled and destroys it. Without a usable picture the panel stays plain grey.
 */
#include "workspace/window/chooser_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/text/utf.h"
#include "projectfile/choice/mesk_choice.h"

namespace {

// Cairo's own limit on a surface side.
constexpr std::uint32_t kLargestSide = 32767;

}  // namespace

bool ReadProjectPicture(const CQZ_FilePath& path, CQZ_Image& picture) {
    CQZ_MivoMeskReader reader;
    return reader.ReadPreview(path, picture) && picture.HasPixels();
}

cairo_surface_t* PictureSurface(const CQZ_Image& picture) {
    // The size test comes before the casts to int and keeps Cairo from being asked for a surface
    // it would refuse.
    if (!picture.HasPixels() || picture.width > kLargestSide || picture.height > kLargestSide)
        return nullptr;
    const int width = static_cast<int>(picture.width), height = static_cast<int>(picture.height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Bytes per pixel: 8 bits give 1, 24 give 3 and 32 give 4, where the fourth byte is stepped
    // over unread.
    const std::size_t step = picture.bitsPerPixel / 8u;
    // Grey pictures repeat their one byte; colour ones are R, G, B(, A).
    const std::size_t green = step >= 3 ? 1 : 0, blue = step >= 3 ? 2 : 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = picture.pixels.data() + picture.RowBytes() * std::size_t(y);
        // Source rows are RowBytes apart and target rows a stride apart; Cairo may pad its rows,
        // so the two can differ.
        auto* to = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x, from += step)
            to[x] = (std::uint32_t{from[0]} << 16) | (std::uint32_t{from[green]} << 8) | from[blue];
    }
    // Tells Cairo that the pixels were written behind its back, so that it drops anything cached.
    cairo_surface_mark_dirty(surface);
    return surface;
}

void FillPanel(cairo_surface_t* target, double grey) {
    cairo_t* cr = cairo_create(target);
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
}

void DrawPictureInPanel(cairo_surface_t* target, const CQZ_Image* picture) {
    FillPanel(target, kChooserPanelGrey);
    if (picture == nullptr) return;
    cairo_surface_t* source = PictureSurface(*picture);
    if (source == nullptr) return;
    const double panelWidth = cairo_image_surface_get_width(target);
    const double panelHeight = cairo_image_surface_get_height(target);
    // The 1.0 prevents enlarging. A 400 by 100 picture in a 200 by 100 panel gets min(1, 0.5, 1) =
    // 0.5, so it is drawn 200 by 50 at (0, 25).
    const double scale = std::min({1.0, panelWidth / picture->width, panelHeight / picture->height});
    const double width = picture->width * scale, height = picture->height * scale;
    cairo_t* cr = cairo_create(target);
    cairo_translate(cr, std::floor((panelWidth - width) / 2), std::floor((panelHeight - height) / 2));
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(source);
}

std::u16string LowerExtensionOf(const std::u16string& path) {
    const size_t slash = path.rfind(u'/');
    const size_t start = slash == std::u16string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind(u'.');
    // A dot before the last slash belongs to a folder: "/a.b/file" has its dot at 2 and its name
    // at 5, so the result is empty.
    if (dot == std::u16string::npos || dot < start) return u"";
    std::u16string extension = path.substr(dot + 1);
    for (char16_t& c : extension) c = platform::WideToLower(c);
    return extension;
}
