#pragma once
// CQZ_MivoControlFxNestPreview: the Nest dialog's picture (window class
// "WNDCLASS_CONTROLMIVONEST"): the objects it is given (the page's objects,
// later the nesting layout) and the nest area, drawn at a zoom and scrolled
// by the dialog's two scroll bars.
#include <cstdint>
#include <vector>

#include "geometry/math/box_2d.h"
#include "platform/winsys/winsys.h"
#include "ui/controls/control.h"
#include "ui/draw/draw_surface.h"

class CQZ_MivoObject;

inline constexpr char16_t kNestPreviewClassName[] = u"WNDCLASS_CONTROLMIVONEST";

// Zoom modes: 3 adds the step, 4 subtracts it; others fit the objects.
enum NEST_PREVIEW_ZOOM : int {
    NEST_ZOOM_FIT = 0,
    NEST_ZOOM_IN = 3,
    NEST_ZOOM_OUT = 4,
};

class CQZ_MivoControlFxNestPreview : public CQZ_Control {
public:
    CQZ_MivoControlFxNestPreview();
    ~CQZ_MivoControlFxNestPreview() override;

    bool OnAttached() override;
    // The objects drawn (not owned); the view is laid out again.
    void SetObjects(const std::vector<CQZ_MivoObject*>& shown);
    // The nest area from the origin, inches.
    void SetArea(double widthInches, double heightInches);
    // Scroll ranges for the objects and the area at the zoom.
    void Layout();
    void Redraw() override;
    void Zoom(int mode, double step, bool redraw);
    // The largest zoom showing the objects inside the margins, scrolled to them.
    void FitObjects();
    // The zoom showing the whole area, scrolled to its origin.
    void FitArea();
    void ScrollTo(double x, double y);
    void PaintTo(platform::HDC dc);
    // The client area in pixels.
    void ClientSize(int& width, int& height);
    // Bounds of the shown objects, internal units; false without any.
    bool ObjectBounds(BOX_2D& out);

    std::vector<CQZ_MivoObject*> objects;
    BOX_2D area{0.0, 0.0, 96.0, 96.0};  // internal units
    double zoom = 1.0;                    // pixels per internal unit
    double margin = 10.0;                 // pixels
    double scrollX = 0.0, scrollY = 0.0;  // pixels
    platform::HWND verticalBar = nullptr;
    platform::HWND horizontalBar = nullptr;

private:
    void UpdateScrollBars();
    DRAW_SURFACE surface_;
    int surfaceWidth_ = -1, surfaceHeight_ = -1;
};

// Registers the window class once per process; a failure is tried again.
bool RegisterNestPreviewClass();
