#include "model/render/stroke_pixel_snap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Wider lines gain little from the snap and would move visibly.
constexpr double kWidestSnappedPixels = 2.0;
constexpr double kAxisSlack = 1e-6;

// Where a band `pixels` wide centred at `centre` has whole-pixel edges:
// rounded to the nearest whole number of pixels, at least one.
double SnappedCentre(double centre, double pixels) {
    const double whole = std::max(1.0, std::round(pixels));
    return std::floor(centre - whole / 2.0 + 0.5) + whole / 2.0;
}

}  // namespace

bool SnapRulesToPixels(cairo_t* context, double lineWidth) {
    if (cairo_surface_get_type(cairo_get_target(context)) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    double wx = lineWidth, wy = 0.0, hx = 0.0, hy = lineWidth;
    cairo_user_to_device_distance(context, &wx, &wy);
    cairo_user_to_device_distance(context, &hx, &hy);
    const double across = std::hypot(wx, wy), down = std::hypot(hx, hy);
    // A matrix that stretches one way more than the other draws the rule
    // wider in one direction: no single snap suits both.
    if (!(across > 0.0) || std::abs(across - down) > 1e-3 * across) return false;
    if (across > kWidestSnappedPixels) return false;

    cairo_path_t* path = cairo_copy_path(context);
    if (path->status != CAIRO_STATUS_SUCCESS) {
        cairo_path_destroy(path);
        return false;
    }
    struct POINT {
        double x, y;
        bool move;
    };
    std::vector<POINT> points;
    std::vector<bool> closes;  // after the point of the same index
    bool straight = true;
    for (int i = 0; i < path->num_data && straight; i += path->data[i].header.length) {
        const cairo_path_data_t& data = path->data[i];
        switch (data.header.type) {
        case CAIRO_PATH_MOVE_TO:
        case CAIRO_PATH_LINE_TO: {
            double x = path->data[i + 1].point.x;
            double y = path->data[i + 1].point.y;
            cairo_user_to_device(context, &x, &y);
            points.push_back({x, y, data.header.type == CAIRO_PATH_MOVE_TO});
            closes.push_back(false);
            break;
        }
        case CAIRO_PATH_CLOSE_PATH:
            if (!closes.empty()) closes.back() = true;
            break;
        case CAIRO_PATH_CURVE_TO: straight = false; break;
        }
    }
    cairo_path_destroy(path);
    if (!straight || points.empty()) return false;

    // Every run must lie along an axis; a point's x is snapped when a run
    // through it goes down the page, its y when one goes across.
    std::vector<bool> snapX(points.size(), false), snapY(points.size(), false);
    std::size_t start = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].move) start = i;
        const bool last = i + 1 == points.size() || points[i + 1].move;
        const std::size_t next = last ? (closes[i] ? start : i) : i + 1;
        if (next == i) continue;
        const POINT& a = points[i];
        const POINT& b = points[next];
        const double dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
        const double length = std::max(dx, dy);
        if (length == 0.0) continue;
        if (dy <= kAxisSlack * length) {
            snapY[i] = snapY[next] = true;
        } else if (dx <= kAxisSlack * length) {
            snapX[i] = snapX[next] = true;
        } else {
            return false;
        }
    }
    cairo_new_path(context);
    for (std::size_t i = 0; i < points.size(); ++i) {
        double x = snapX[i] ? SnappedCentre(points[i].x, across) : points[i].x;
        double y = snapY[i] ? SnappedCentre(points[i].y, across) : points[i].y;
        cairo_device_to_user(context, &x, &y);
        if (points[i].move) {
            cairo_move_to(context, x, y);
        } else {
            cairo_line_to(context, x, y);
        }
        const bool last = i + 1 == points.size() || points[i + 1].move;
        if (last && closes[i]) cairo_close_path(context);
    }
    return true;
}
