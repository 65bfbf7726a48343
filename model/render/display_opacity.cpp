// The process-wide opacity of filled objects on the mat.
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
