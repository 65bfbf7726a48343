/*
 * Settings are applied in a fixed order: old angle off, proportions, size, position, new angle,
 * then fill.
 */
#include "model/group/canvas_group.h"

#include "model/object/appearance_types.h"

bool CQZ_MivoObjectCanvas::ApplyCanvasSettings(const CANVAS_SETTINGS& settings) {
    CopyCanvasSettings(canvasSettings, settings);
    // Size and position are set on the unturned group: going from 30 to 45 degrees turns by -30,
    // then by 45.
    if (appliedAngle != 0.0) {
        SetRotation(-appliedAngle);
        appliedAngle = 0.0;
    }
    SetKeepAspectRatio(settings.keepProportions);
    SetSize(settings.width, settings.height);
    SetPosition(settings.x, settings.y);
    if (settings.angle != 0.0) {
        SetRotation(settings.angle);
        appliedAngle = settings.angle;
    }
    if (settings.useFillColor) {
        SetFillType(FILL_TYPE_COLOR);
        SetFillColor(settings.fillColor);
    } else {
        SetFillType(FILL_TYPE_NONE);
    }
    return true;
}
