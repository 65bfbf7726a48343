#pragma once
// CQZ_MivoControlFillGradient: the gradient strip. It paints the gradient it
// edits in a sunken frame and keeps the selected colour stop, which the
// colour button and the position box it is wired to show. A refresh
// reaches the linked strip (the dialog's large preview) and the slider.
#include "appcontrols/gradient/gradient_control_base.h"

class CQZ_ControlColorButton;
class CQZ_ControlEditBox;
class CQZ_MivoControlFillGradientSlider;
class CQZ_MivoGradient;
struct GRADIENT_STOP;

inline constexpr char16_t kGradientStripClass[] = u"WNDCLASS_CONTROLMIVOGRADIENT";

// The offset as the position box shows it: times 100, truncated.
int GradientOffsetPercent(float offset);

class CQZ_MivoControlFillGradient : public CQZ_Control, public CQZ_MivoGradientSurface {
public:
    // Nothing is owned; any but the gradient may be null.
    CQZ_MivoControlFillGradient(CQZ_MivoGradient* gradient,
                                CQZ_MivoControlFillGradientSlider* slider,
                                CQZ_ControlColorButton* colorButton,
                                CQZ_ControlEditBox* positionBox,
                                CQZ_MivoControlFillGradient* linked);
    ~CQZ_MivoControlFillGradient() override;

    // Clears the selection, disables the button and the box, renders.
    bool OnAttached() override;
    // Only takes the focus (done by the window procedure).
    bool OnMouseMessage(platform::UINT message, int x, int y, platform::LRESULT& result) override;
    // The stop (or none) becomes the selection; the button and the box show
    // it, or are disabled without one.
    void SelectStop(GRADIENT_STOP* stop);
    // The linked strip first, then this strip and the slider, re-rendered
    // and invalidated.
    void Refresh();
    // As Refresh without the linked strip.
    void Redraw() override;
    void Render() override;

    CQZ_MivoGradient* gradient;
    CQZ_MivoControlFillGradientSlider* slider;
    CQZ_ControlColorButton* colorButton;
    CQZ_ControlEditBox* positionBox;
    CQZ_MivoControlFillGradient* linked;
    GRADIENT_STOP* selected = nullptr;
    // Draws the gradient as linear whatever its kind (the settings strip).
    bool drawAsLinear = false;
};
