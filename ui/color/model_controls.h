#pragma once
// The hue bar and the saturation/value map of the colour picker: the user
// drags their markers (holding the mouse capture from press to release) and
// the dialog rebuilds its colour from the marker positions.
#include "ui/color/color_control_class.h"

inline constexpr char16_t kModelBarClass[] = u"WNDCLASS_CONTROLCOLORPICKERCOLORBAR";
inline constexpr char16_t kModelMapClass[] = u"WNDCLASS_CONTROLCOLORPICKERCOLORMAP";

// What the bar and the map share: the surface, the drag and the window.
class CQZ_ControlColorPickerModelControl : public CQZ_ControlColorPickerSurface {
public:
    using CQZ_ControlColorPickerSurface::CQZ_ControlColorPickerSurface;

    // Takes the capture and starts dragging, then as OnMouseMove.
    virtual bool OnMouseDown(int x, int y);
    virtual bool OnMouseUp();
    virtual bool OnMouseMove(int x, int y) = 0;
    // Invalidates without erasing.
    virtual void Invalidate();
    virtual void Render() = 0;

    bool dragging = false;

protected:
    // The surface sized to the client area; false without one.
    bool FitToClient();
};

class CQZ_ControlColorPickerModelBar : public CQZ_ControlColorPickerModelControl {
public:
    explicit CQZ_ControlColorPickerModelBar(COLOR_PICKER_HOST* host);
    // While dragging: the hue position follows y (clamped to 0..1).
    bool OnMouseMove(int x, int y) override;
    void Render() override;
};

class CQZ_ControlColorPickerModelMap : public CQZ_ControlColorPickerModelControl {
public:
    explicit CQZ_ControlColorPickerModelMap(COLOR_PICKER_HOST* host);
    // While dragging: saturation from the right edge, value from the top.
    bool OnMouseMove(int x, int y) override;
    void Render() override;
};
