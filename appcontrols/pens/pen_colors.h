#pragma once
// CQZ_MivoControlPenColors: the scrolling list of the pen colour dialog, one
// 24-pixel row per pen of the set shown (a colour swatch and the pen's
// name), the current pen on a light blue band. A click picks a pen. Its
// scroll view scrolls it by whole rows.
#include <cstdint>

#include "ui/controls/control_scroll_view.h"
#include "ui/draw/draw_surface.h"

class CQZ_Dialog;
class CQZ_PenRecord;
class CQZ_PenSetRecord;

inline constexpr char16_t kPenColorsClassName[] = u"WNDCLASS_CONTROLMIVOPENS";
inline constexpr int kPenRowHeight = 24;

// The row under y in a list scrolled by `firstRow` rows; -1 above it.
int PenRowAt(int y, int firstRow);

class CQZ_MivoControlPenColors : public CQZ_ControlScrollViewContent {
public:
    explicit CQZ_MivoControlPenColors(CQZ_Dialog* dialog);
    ~CQZ_MivoControlPenColors() override;

    // The control in its window, double clicks for the class, the host's row
    // height, the surface of the client size, and the rows drawn.
    bool OnAttached() override;
    // The width at the last render; the height in rows: one per pen.
    void GetContentSize(int& width, int& height) override;
    // The host's position, then a redraw.
    void ScrollContentTo(int x, int row) override;
    virtual void OnScrolled(bool redraw);
    virtual void OnViewChanged() {}

    // White, then the rows from the host's first visible row.
    void RenderRows();
    // The rows rendered and copied into the client area.
    void Redraw() override;
    // The pen of the row under y becomes the selected pen; a click below the
    // last pen keeps the one there is.
    bool OnMouseDown(int y);
    // The host's first visible row (0 without a host).
    int FirstRow();

    DRAW_SURFACE surface{};
    int contentWidth = 1;
    CQZ_Dialog* dialog = nullptr;
    CQZ_PenSetRecord* penSet = nullptr;        // not owned
    const CQZ_PenRecord* selectedPen = nullptr;  // not owned
};
