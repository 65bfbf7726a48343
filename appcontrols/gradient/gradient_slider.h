#pragma once
// CQZ_MivoControlFillGradientSlider: the stop slider under a gradient strip.
// One triangular marker per stop; a press on a marker selects its stop and
// starts a drag (more than 2 pixels moves the stop, pulling it below the
// slider and letting go removes it), a press on empty track adds a stop.
#include "appcontrols/gradient/gradient_control_base.h"

class CQZ_MivoControlFillGradient;
class CQZ_MivoGradient;
struct GRADIENT_STOP;

inline constexpr char16_t kGradientSliderClass[] = u"WNDCLASS_CONTROLMIVOGRADIENTSLIDER";

// The track of a slider `width` pixels wide: 4 pixels in from each side.
struct GRADIENT_TRACK {
    int left = 0;
    int right = 0;

    static GRADIENT_TRACK OfWidth(int width) { return {4, width - 4}; }
    // Where the marker of a stop at `offset` stands.
    int MarkerX(float offset) const;
    // The offset a pointer at x stands for, 0 to 1.
    float OffsetAt(int x) const;
};

// The first stop whose marker the point hits (x within 4 pixels of the
// marker, 0 <= y <= height - 5), or null.
GRADIENT_STOP* HitGradientStop(const CQZ_MivoGradient& gradient, const GRADIENT_TRACK& track,
                               int height, int x, int y);

class CQZ_MivoControlFillGradientSlider : public CQZ_Control, public CQZ_MivoGradientSurface {
public:
    explicit CQZ_MivoControlFillGradientSlider(CQZ_MivoControlFillGradient* strip);
    ~CQZ_MivoControlFillGradientSlider() override;
    bool OnAttached() override;

    bool OnMouseMessage(platform::UINT message, int x, int y, platform::LRESULT& result) override;
    void Render() override;
    // Re-renders and invalidates.
    void Redraw() override;

    // The press, drag and release rules (client coordinates).
    bool Press(int x, int y);
    void Drag(int x, int y);
    void Release();

    CQZ_MivoControlFillGradient* strip;
    int pressX = 0;
    int pressY = 0;
    bool pressed = false;
    bool dragging = false;
    bool pulledOff = false;  // the held stop is below the slider
};
