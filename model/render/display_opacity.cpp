// The process-wide drawing values: the opacity of filled objects on the mat
// and the view zoom that stones and pierce points size their lines by.
#include <cmath>

#include "model/render/render_flags.h"

namespace {

double g_displayOpacity = 0.8;

}  // namespace

double GetDisplayOpacity() {
    return g_displayOpacity;
}

void SetDisplayOpacity(double opacity) {
    if (std::isnan(opacity)) {
        return;
    }
    g_displayOpacity = opacity < 0.0 ? 0.0 : (opacity > 1.0 ? 1.0 : opacity);
}

namespace {

double g_viewZoom = 1.0;

}  // namespace

double GetViewZoom() {
    return g_viewZoom;
}

void SetViewZoom(double zoom) {
    if (zoom > 0.0 && std::isfinite(zoom)) {
        g_viewZoom = zoom;
    }
}
