#include "model/document/canvas_settings.h"

#include <cmath>

namespace {

// One rule for both axes: `changed` is the extent being set, `other` follows
// it when the proportions are kept.
void SetCanvasExtent(CANVAS_SETTINGS& settings, double& changed, double& other, double value) {
    if (value == changed) {
        return;
    }
    if (settings.keepProportions) {
        other = value * other / changed;
    }
    ++settings.changeCount;
    changed = value;
}

}  // namespace

CANVAS_SETTINGS::CANVAS_SETTINGS() {
    InitCanvasSettings(*this);
}

void InitCanvasSettings(CANVAS_SETTINGS& settings) {
    settings.variantName.Assign(u"");
    settings.sizeName.Assign(u"");
    settings.x = 0.0;
    settings.y = 0.0;
    settings.width = 1.0;
    settings.height = 1.0;
    settings.angle = 0.0;
    settings.id = 0;
    settings.kind = CANVAS_KIND_LINE;
    settings.keepProportions = false;
    settings.flipHorizontal = false;
    settings.flipVertical = false;
    settings.useFillColor = true;
    settings.fillColor = CQZ_Color{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_CMYK};
    settings.fillColor.SetRgb(0.9, 0.9, 0.9);
    settings.changeCount = 0;
}

bool SetCanvasWidth(CANVAS_SETTINGS& settings, double width) {
    SetCanvasExtent(settings, settings.width, settings.height, width);
    return true;
}

bool SetCanvasHeight(CANVAS_SETTINGS& settings, double height) {
    SetCanvasExtent(settings, settings.height, settings.width, height);
    return true;
}

double SetCanvasAngle(CANVAS_SETTINGS& settings, double angle) {
    const double previous = settings.angle;
    // Stepping by 360 would never end on an infinite or huge angle; the
    // remainder is the same wrap in one step. A NaN or an infinity has no
    // place on the circle and is ignored.
    if (!std::isfinite(angle)) {
        return previous;
    }
    angle = std::fmod(angle, 360.0);
    if (angle < 0.0) {
        angle += 360.0;
    }
    if (angle >= 360.0) {  // a tiny negative angle rounds up to 360
        angle = 0.0;
    }
    if (angle != settings.angle) {
        ++settings.changeCount;
        settings.angle = angle;
    }
    return previous;
}

CANVAS_SETTINGS& CopyCanvasSettings(CANVAS_SETTINGS& target, const CANVAS_SETTINGS& source) {
    target.variantName.AssignString(source.variantName);
    target.sizeName.AssignString(source.sizeName);
    target.x = source.x;
    target.y = source.y;
    target.width = source.width;
    target.height = source.height;
    target.angle = source.angle;
    target.id = source.id;
    target.kind = source.kind;
    target.flipHorizontal = source.flipHorizontal;
    target.flipVertical = source.flipVertical;
    target.useFillColor = source.useFillColor;
    target.fillColor = source.fillColor;
    ++target.changeCount;
    return target;
}
