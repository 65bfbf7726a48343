#pragma once
// The colour layers of the Trace Image dialog's Color layers mode: the
// palette of the prepared picture as a grid of 32-pixel swatches inside a
// scroll host that scrolls by whole rows. A click switches a colour layer on
// or off; switched-off colours are crossed out and left out of the trace.
#include "dialogs/trace/trace_controls_host.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/draw/draw_surface.h"

inline constexpr char16_t kTracePaletteClass[] = u"WNDCLASS_CONTROLMIVOAUTOTRACEPALETTE";

class CQZ_MivoControlAutotrace4Palette : public CQZ_ControlScrollViewContent {
public:
    explicit CQZ_MivoControlAutotrace4Palette(CQZ_TraceControlsHost* owner);
    ~CQZ_MivoControlAutotrace4Palette() override;

    // User data, double clicks for the class, rows of 32 pixels for the host,
    // the surface at the control's size.
    bool OnAttached() override;
    // The width in pixels and the rows of the palette.
    void GetContentSize(int& contentWidth, int& rows) override;
    void ScrollContentTo(int x, int y) override;
    void OnLayoutChanged(bool paint) override;
    void Redraw() override;

    using CQZ_Control::Update;
    virtual void Update(bool paint);
    virtual bool OnResize();
    // Toggles the colour under the point; answers false.
    virtual bool OnClick(int x, int y);
    // Remakes the surface unless it already has this size (at least 1 x 1).
    virtual void EnsureSurface(int newWidth, int newHeight);
    // Copies the surface to the visible part of the window.
    virtual void Paint();
    // Draws the swatches of the rows in view into the surface.
    void RedrawSwatches();
    // A new Color layers preparation: every colour layer on again, the
    // grid from its first row.
    void ShowNewQuantisation();

    int columns = 1;
    DRAW_SURFACE surface;
    int height = 0;
    int width = 400;
    int rowCount = 1;
    CQZ_TraceControlsHost* dialog;

private:
    int FirstVisibleRow();
    int EntryCount() const;
};
