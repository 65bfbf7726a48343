// The stop slider.
#include "appcontrols/gradient/gradient_slider.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "appcontrols/gradient/gradient_strip.h"
#include "model/render/gradient.h"
#include "platform/winsys/input.h"
#include "platform/winsys/painting.h"
#include "ui/controls/edit_box.h"

using namespace platform;

namespace {

// Draws one marker per stop and turns press, drag and release into selecting, adding, moving or
// removing stops. The gradient and the selected stop belong to the strip; the slider holds only
// the state of the current gesture. A press on a marker opens a gesture, Drag acts only while it
// is open, and Release closes it. Changes to the stops are followed by the strip's Refresh, which
// redraws the strip and its slider together.
constexpr int kMarkerHalfWidth = 4;
constexpr int kMarkerFoot = 5;  // the triangle ends this far above the bottom
constexpr int kDragThreshold = 2;

}  // namespace

int GRADIENT_TRACK::MarkerX(float offset) const {
    // For a width of 208 the track runs from 4 to 204, so offset 0.5 lands at 4 + 100 = 104.
    return left + static_cast<int>(std::trunc(static_cast<double>(offset) * (right - left)));
}

float GRADIENT_TRACK::OffsetAt(int x) const {
    const int span = right - left;
    // A slider 8 pixels wide or less has no track, and returning 0 avoids dividing by zero.
    if (span <= 0) return 0.0f;
    return static_cast<float>(std::clamp(static_cast<double>(x) / span, 0.0, 1.0));
}

GRADIENT_STOP* HitGradientStop(const CQZ_MivoGradient& gradient, const GRADIENT_TRACK& track,
                               int height, int x, int y) {
    if (y < 0 || y > height - kMarkerFoot) return nullptr;
    for (const auto& stop : gradient.stops) {
        // The stops are tried in stored order, so where markers overlap the earlier one wins,
        // although Render paints the later one over it.
        const int mx = track.MarkerX(stop->offset);
        if (mx - kMarkerHalfWidth <= x && x <= mx + kMarkerHalfWidth) return stop.get();
    }
    return nullptr;
}

CQZ_MivoControlFillGradientSlider::CQZ_MivoControlFillGradientSlider(
    CQZ_MivoControlFillGradient* strip)
    : strip(strip) {
    RegisterGradientControlClass(kGradientSliderClass);
}

CQZ_MivoControlFillGradientSlider::~CQZ_MivoControlFillGradientSlider() {
    DestroyWindow();
}

bool CQZ_MivoControlFillGradientSlider::OnAttached() {
    AttachWindow(this);
    Render();
    return true;
}

bool CQZ_MivoControlFillGradientSlider::OnMouseMessage(UINT message, int x, int y,
                                                       LRESULT& result) {
    switch (message) {
    case WM_LBUTTONDOWN: result = Press(x, y) ? 1 : 0; return true;
    case WM_MOUSEMOVE:
        // Moves without a held marker are still reported as handled, with result 0.
        if (pressed) Drag(x, y);
        return true;
    case WM_LBUTTONUP: Release(); return true;
    default: return false;
    }
}

void CQZ_MivoControlFillGradientSlider::Render() {
    FitSurface(window);
    cairo_t* cr = surface.context;
    if (cr == nullptr) return;
    FillDrawSurface(&surface, 0xFFFFFF);
    if (strip == nullptr || strip->gradient == nullptr) return;
    const GRADIENT_TRACK track = GRADIENT_TRACK::OfWidth(width);
    const int h = height;
    cairo_save(cr);
    cairo_set_line_width(cr, 1.0);
    for (const auto& stop : strip->gradient->stops) {
        const bool isSelected = stop.get() == strip->selected;
        // The stop is only hidden here; it stays in the gradient until Release, so moving back up
        // brings its marker back.
        if (isSelected && pulledOff) continue;
        const int x = track.MarkerX(stop->offset);
        cairo_move_to(cr, x - kMarkerHalfWidth, h - kMarkerFoot);
        cairo_line_to(cr, x, 0);
        cairo_line_to(cr, x + kMarkerHalfWidth, h - kMarkerFoot);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, stop->color.red, stop->color.green, stop->color.blue);
        // Keeps the triangle's path so that the stroke below can outline it.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 136 / 255.0, 136 / 255.0, 136 / 255.0);
        cairo_stroke(cr);
        if (isSelected) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_rectangle(cr, x - kMarkerHalfWidth, h - 3, 2 * kMarkerHalfWidth, 5);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void CQZ_MivoControlFillGradientSlider::Redraw() {
    Render();
    if (window != nullptr) InvalidateRect(window, nullptr, 0);
}

bool CQZ_MivoControlFillGradientSlider::Press(int x, int y) {
    pressX = x;
    pressY = y;
    // Cleared before any early return, so nothing from an earlier gesture carries over.
    pressed = dragging = pulledOff = false;
    if (strip == nullptr || strip->gradient == nullptr) return false;
    FitSurface(window);
    const GRADIENT_TRACK track = GRADIENT_TRACK::OfWidth(width);
    if (GRADIENT_STOP* hit = HitGradientStop(*strip->gradient, track, height, x, y)) {
        strip->SelectStop(hit);
        Redraw();
        // Capture keeps moves and the button release coming once the pointer leaves the window,
        // which pulling a stop off below depends on.
        SetCapture();
        pressed = true;
        return true;
    }
    // The new stop is selected, but pressed stays false, so moving on with the button down does
    // not drag it.
    strip->SelectStop(strip->gradient->InsertStopAt(track.OffsetAt(x)));
    strip->Refresh();
    return false;
}

void CQZ_MivoControlFillGradientSlider::Drag(int x, int y) {
    if (!pressed || strip == nullptr) return;
    FitSurface(window);
    // Checked before the drag threshold, so pulling straight down hides the marker without any
    // sideways movement.
    const bool below = y > height;
    if (below != pulledOff) {
        pulledOff = below;
        Redraw();
    }
    // Once passed, the threshold no longer applies: from a press at 50, 52 does nothing and 53
    // starts the drag, after which 51 moves the stop too.
    if (!dragging && std::abs(x - pressX) > kDragThreshold) dragging = true;
    if (!dragging || strip->selected == nullptr) return;
    // The stops are not re-sorted while one is dragged.
    strip->selected->offset = GRADIENT_TRACK::OfWidth(width).OffsetAt(x);
    if (strip->positionBox != nullptr)
        strip->positionBox->SetInt(GradientOffsetPercent(strip->selected->offset), true);
    strip->Refresh();
}

void CQZ_MivoControlFillGradientSlider::Release() {
    ReleaseCapture();
    if (pulledOff && strip != nullptr && strip->gradient != nullptr) {
        // Must be cleared before Refresh, because Render leaves out the selected stop while this
        // is set and would hide the newly selected one.
        pulledOff = false;
        // The selection is replaced by what RemoveStop returns, so the strip does not go on
        // pointing at the stop it passed in.
        strip->SelectStop(strip->gradient->RemoveStop(strip->selected));
        strip->Refresh();
    }
    pulledOff = false;
    pressed = false;
    dragging = false;
}
