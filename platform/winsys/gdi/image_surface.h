#pragma once
// Picture surfaces for the window layer and the drawing code.
#include <cairo.h>

namespace platform::winsys {

// cairo_image_surface_create, with large surfaces on zeroed pages of their
// own that start on a huge page (platform::MapZeroedPages): a window-sized
// surface is filled right after it is made, and one fault per 2 MiB instead
// of one per 4 KiB is most of what making it costs. Released with the
// surface; a surface in an error state if it cannot be made.
cairo_surface_t* CreateImageSurface(cairo_format_t format, int width, int height);

}  // namespace platform::winsys
