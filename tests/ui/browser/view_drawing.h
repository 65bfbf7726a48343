#pragma once
// What the page view's tests share: their fixture pages and the view drawn
// into a picture of its size.
#include <cairo.h>

#include <string>

#include "support/temp_dir.h"
#include "ui/browser/html_browser_view.h"

inline std::string Fixture(const std::string& name) {
    return testing_support::dataFile("browser/" + name).string();
}

// The view's pixels as an image of its size.
inline cairo_surface_t* DrawView(CQZ_HtmlBrowserView& view, int width, int height) {
    view.Resize(width, height);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(picture);
    view.Draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(picture);
    return picture;
}
