#pragma once
// CQZ_MivoControlRhinestoneStones: the stone picker of the rhinestone
// dialog. It shows the stones of the default rhinestone library (the stone
// library service's GetDefaultStones) as a grid of 40 x 40 pixel cells, left
// to right and top to bottom, and a click on a cell makes its stone the
// current one, which carries a blue frame. Without a service or stones the
// grid stays white.
#include <cstdint>
#include <vector>

#include "ui/controls/control_scroll_view.h"
#include "ui/draw/draw_surface.h"

class CQZ_Dialog;
class CQZ_MivoWorkspaceUI;
struct RHINESTONE_LIBRARY_ENTRY;

inline constexpr char16_t kRhinestoneStonesClassName[] = u"WNDCLASS_CONTROLMIVOSTONES";
// The side of a cell, pixels.
inline constexpr int kStoneCellSize = 40;

// The stones the picker shows, in library order (empty without a service).
std::vector<const RHINESTONE_LIBRARY_ENTRY*> DefaultStoneSet();

// Where the stone of a cell lies in the set: -1 right of the last column
// (x / 40 >= columns) or above the grid; the index is not checked against
// the set.
int StoneCellIndex(int x, int y, int columns);

class CQZ_MivoControlRhinestoneStones : public CQZ_ControlScrollViewContent {
public:
    CQZ_MivoControlRhinestoneStones(CQZ_MivoWorkspaceUI* workspace, CQZ_Dialog* dialog);
    ~CQZ_MivoControlRhinestoneStones() override;

    // The control in the window's user data, double clicks for the class,
    // the surface of the client size and the cells drawn.
    bool OnAttached() override;
    // The current width and a fixed 500 pixels.
    void GetContentSize(int& contentWidth, int& contentHeight) override;

    // The grid is drawn from its first row whatever the host's position:
    // scrolling changes nothing.
    virtual void OnScrolled(bool) {}
    virtual void OnViewChanged() {}
    virtual bool OnResize();
    virtual bool OnMouseDown(int x, int y);
    // At least 1 x 1; an unchanged size keeps the surface.
    virtual void ResizeSurface(int newWidth, int newHeight);
    // Copies the surface into the client area; false.
    virtual bool Present();

    // Null takes the first stone of the set (none when it is empty).
    void SetCurrentStone(const RHINESTONE_LIBRARY_ENTRY* stone);
    // The stone of the cell under the point becomes current; a point right of
    // the last column or past the last stone picks nothing. False.
    bool SelectStoneAt(int x, int y);
    void RenderCells();

    int columns = 0;
    DRAW_SURFACE surface{};
    int height = 0;
    int width = 400;
    int rowsHeight = 1;
    CQZ_MivoWorkspaceUI* workspace;
    CQZ_Dialog* dialog;
    const RHINESTONE_LIBRARY_ENTRY* currentStone = nullptr;  // not owned
};
