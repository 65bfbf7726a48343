// The process-wide drawing values: the opacity of filled objects on the mat
// and the view zoom that stones and pierce points size their lines by.
#include <cmath>

#include "model/render/render_flags.h"

namespace {

double g_displayOpacity = 0.8;

// The innermost live scope of this thread. Being per thread, an output running on one thread
// doesn't change the values another one reads.
thread_local const CQZ_ScopedOutputValues* t_outputValues = nullptr;

double ClampOpacity(double opacity) {
    // NaN fails both comparisons and would pass through, so the callers test for it first.
    return opacity < 0.0 ? 0.0 : (opacity > 1.0 ? 1.0 : opacity);
}

}  // namespace

CQZ_ScopedOutputValues::CQZ_ScopedOutputValues(double opacityValue, double x, double y)
    : outer_(t_outputValues) {
    const bool goodX = x > 0.0 && std::isfinite(x);
    const bool goodY = y > 0.0 && std::isfinite(y);
    // GetDisplayOpacity still sees the outer scope here, as this one is registered last; NaN
    // therefore inherits the surrounding opacity.
    opacity = std::isnan(opacityValue) ? GetDisplayOpacity() : ClampOpacity(opacityValue);
    resolutionX = goodX ? x : (outer_ != nullptr ? outer_->resolutionX : 96.0);
    resolutionY = goodY ? y : (outer_ != nullptr ? outer_->resolutionY : 96.0);
    t_outputValues = this;
}

CQZ_ScopedOutputValues::~CQZ_ScopedOutputValues() {
    // Scopes must end in the reverse order of their creation, or this would bring back the wrong
    // one.
    t_outputValues = outer_;
}

const CQZ_ScopedOutputValues* CQZ_ScopedOutputValues::Current() {
    return t_outputValues;
}

double GetDisplayOpacity() {
    return t_outputValues != nullptr ? t_outputValues->opacity : g_displayOpacity;
}

void SetDisplayOpacity(double opacity) {
    if (std::isnan(opacity)) {
        return;
    }
    g_displayOpacity = ClampOpacity(opacity);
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
