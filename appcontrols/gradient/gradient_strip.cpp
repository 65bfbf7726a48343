// The gradient strip.
#include "appcontrols/gradient/gradient_strip.h"

#include <cairo.h>

#include <cmath>

#include "appcontrols/gradient/gradient_slider.h"
#include "model/render/gradient.h"
#include "platform/winsys/painting.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_box.h"

using namespace platform;

namespace {

// Draws the gradient as a swatch inside a bevelled frame and holds what the slider edits: the
// gradient, the selected stop and the fields that show it. SelectStop keeps the colour button and
// position box in step with the selection, and null disables both. Refresh spreads a change to the
// linked strip before redrawing this one. Redraw renders at once, leaves the copy to the next
// paint, and then has the slider redraw from the same stops.
void Line(cairo_t* cr, double grey, std::initializer_list<std::pair<double, double>> points) {
    cairo_set_source_rgb(cr, grey / 255.0, grey / 255.0, grey / 255.0);
    bool first = true;
    for (const auto& [x, y] : points) {
        // Half-pixel centres keep one-pixel lines sharp.
        if (first) cairo_move_to(cr, x + 0.5, y + 0.5);
        else cairo_line_to(cr, x + 0.5, y + 0.5);
        first = false;
    }
    cairo_stroke(cr);
}

}  // namespace

int GradientOffsetPercent(float offset) {
    // The fraction is cut off, not rounded: 0.999 gives 99, and 100 appears only at the very end
    // of the track.
    return static_cast<int>(std::trunc(static_cast<double>(offset) * 100.0));
}

CQZ_MivoControlFillGradient::CQZ_MivoControlFillGradient(CQZ_MivoGradient* gradient,
                                                         CQZ_MivoControlFillGradientSlider* slider,
                                                         CQZ_ControlColorButton* colorButton,
                                                         CQZ_ControlEditBox* positionBox,
                                                         CQZ_MivoControlFillGradient* linked)
    : gradient(gradient),
      slider(slider),
      colorButton(colorButton),
      positionBox(positionBox),
      linked(linked) {
    RegisterGradientControlClass(kGradientStripClass);
}

CQZ_MivoControlFillGradient::~CQZ_MivoControlFillGradient() {
    DestroyWindow();
}

bool CQZ_MivoControlFillGradient::OnAttached() {
    AttachWindow(this);
    // Attaching starts with no stop selected, so both editing fields are disabled to match.
    selected = nullptr;
    if (colorButton != nullptr) colorButton->Enable(false);
    if (positionBox != nullptr) positionBox->Enable(false);
    Render();
    return true;
}

bool CQZ_MivoControlFillGradient::OnMouseMessage(UINT, int, int, LRESULT&) {
    return false;
}

void CQZ_MivoControlFillGradient::SelectStop(GRADIENT_STOP* stop) {
    selected = stop;
    if (stop == nullptr) {
        if (colorButton != nullptr) colorButton->Enable(false);
        if (positionBox != nullptr) positionBox->Enable(false);
        return;
    }
    // Either field may be absent. The stop's value is put in before the field is enabled, so it
    // never becomes usable showing the previous stop's value.
    if (colorButton != nullptr) {
        colorButton->SetColor(stop->color, true);
        colorButton->Enable(true);
    }
    if (positionBox != nullptr) {
        positionBox->SetInt(GradientOffsetPercent(stop->offset), true);
        positionBox->Enable(true);
    }
}

void CQZ_MivoControlFillGradient::Refresh() {
    // Links must form a chain that ends, since each strip refreshes the next; the test here stops
    // only a strip linked to itself.
    if (linked != nullptr && linked != this) linked->Refresh();
    Redraw();
}

void CQZ_MivoControlFillGradient::Redraw() {
    Render();
    if (window != nullptr) InvalidateRect(window, nullptr, 0);
    // The slider draws its markers from this strip's gradient and selection, so it has to follow
    // every redraw.
    if (slider != nullptr) slider->Redraw();
}

void CQZ_MivoControlFillGradient::Render() {
    FitSurface(window);
    cairo_t* cr = surface.context;
    if (cr == nullptr) return;
    const int w = width, h = height;
    // The swatch sits 2 pixels in from each side, leaving room for the frame: a 100 x 30 strip
    // gives 2, 2 to 98, 28.
    const int L = 2, T = 2, R = w - 2, B = h - 2;
    FillDrawSurface(&surface, 0xFFFFFF);
    cairo_save(cr);
    cairo_set_line_width(cr, 1.0);
    // Dark lines along the top and left, light ones along the bottom and right, make the swatch
    // look sunken.
    Line(cr, 130, {{R + 2, T - 2}, {L - 2, T - 2}, {L - 2, B + 2}});
    Line(cr, 0, {{R - 1, T - 1}, {L - 1, T - 1}, {L - 1, B - 1}});
    Line(cr, 255, {{L - 2, B + 1}, {R + 1, B + 1}, {R + 1, T - 2}});
    Line(cr, 195, {{L - 2, B + 2}, {R + 2, B + 2}, {R + 2, T - 2}});
    cairo_restore(cr);
    // At 4 pixels or less in either direction the frame leaves no room for a swatch.
    if (gradient == nullptr || R <= L || B <= T) return;
    const int32_t kind = gradient->type;
    // DrawSwatch reads the kind from the gradient itself, so it is switched for this one call and
    // put back afterwards. The gradient is shared with the slider and possibly other strips, so a
    // return added between the two assignments would leave it linear for all of them.
    if (drawAsLinear) gradient->type = GRADIENT_LINEAR;
    gradient->DrawSwatch(&surface, L, T, R, B);
    gradient->type = kind;
}
