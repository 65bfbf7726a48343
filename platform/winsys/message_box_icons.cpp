// The system's message-box icons, drawn once with cairo: a red disc with a
// cross (error), a yellow triangle with '!' (warning), blue discs with 'i'
// (information) and '?' (question), and a plain window (application).
#include <cairo.h>

#include <cmath>
#include <map>
#include <mutex>

#include "platform/core/library_allocations.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/message_box.h"

namespace platform {

namespace {

constexpr int kSize = 32;

void Disc(cairo_t* cr, double red, double green, double blue) {
    cairo_arc(cr, 16, 16, 14.5, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_fill(cr);
}

void Glyph(cairo_t* cr, const char* text, double size, double red, double green, double blue) {
    {
        // cairo loses the pattern behind each toy face it makes.
        const UNCHECKED_LIBRARY_ALLOCATIONS cairosOwn;
        cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    cairo_move_to(cr, 16 - extents.width / 2 - extents.x_bearing,
                  16 - extents.height / 2 - extents.y_bearing);
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_show_text(cr, text);
}

void Draw(cairo_t* cr, int id) {
    switch (id) {
    case IDI_ERROR:
        Disc(cr, 0.85, 0.15, 0.12);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 3.5);
        cairo_move_to(cr, 10, 10);
        cairo_line_to(cr, 22, 22);
        cairo_move_to(cr, 22, 10);
        cairo_line_to(cr, 10, 22);
        cairo_stroke(cr);
        break;
    case IDI_WARNING:
        cairo_move_to(cr, 16, 2);
        cairo_line_to(cr, 30.5, 29);
        cairo_line_to(cr, 1.5, 29);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.98, 0.80, 0.10);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.55, 0.42, 0.0);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_translate(cr, 0, 3);
        Glyph(cr, "!", 18, 0, 0, 0);
        break;
    case IDI_INFORMATION:
        Disc(cr, 0.12, 0.40, 0.85);
        Glyph(cr, "i", 20, 1, 1, 1);
        break;
    case IDI_QUESTION:
        Disc(cr, 0.12, 0.40, 0.85);
        Glyph(cr, "?", 20, 1, 1, 1);
        break;
    default:  // IDI_APPLICATION
        cairo_rectangle(cr, 3.5, 5.5, 25, 21);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_rectangle(cr, 4, 6, 24, 5);
        cairo_set_source_rgb(cr, 0.12, 0.40, 0.85);
        cairo_fill(cr);
        break;
    }
}

HICON MakeIcon(int id) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    Draw(cr, id);
    cairo_destroy(cr);
    HICON icon = CreateIconFromSurface(surface, true, 0, 0);
    cairo_surface_destroy(surface);
    return icon;
}

}  // namespace

HICON SystemIcon(int id) {
    if (id < IDI_APPLICATION || id > IDI_INFORMATION) return nullptr;
    static std::mutex lock;
    static std::map<int, HICON> icons;
    std::lock_guard<std::mutex> guard(lock);
    HICON& icon = icons[id];
    if (icon == nullptr) icon = MakeIcon(id);
    return icon;
}

}  // namespace platform
