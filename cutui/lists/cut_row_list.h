#pragma once
// The row scheme the cut settings' tiles, colour and layer lists share: a
// self-drawn list of fixed-height rows inside a scroll host (one scroll unit
// is one row), each row with a bevelled grip column, a check icon that a
// click in the check area toggles, and drag-to-reorder: a press outside the
// check area arms a drag, a move of more than 5 pixels starts it, a black
// line shows where the row would land, and the drop moves the row by the
// rule of ReorderCutGroupObject. The lists differ only in their constants
// and in what a row holds, which the subclasses supply.
#include <cstdint>

#include "ui/controls/control_scroll_view.h"
#include "ui/draw/draw_surface.h"

class CQZ_MivoCutListOwner;

// The per-list constants, pixels.
struct CUT_ROW_LAYOUT {
    int rowHeight = 32;
    int listTop = 0;
    int gripWidth = 28;
    int listWidth = 400;
    int checkLeft = 4;     // the check area runs from here ...
    int checkRight = 20;   // ... to here, both included
    int checkIconTop = 8;  // the 16 x 16 icon at (checkLeft, row top + this)
    int gripMarkX = 12;    // the 3-pixel plus sign's centre
    int gripMarkTop = 16;  // ... at row top + this
};

// Drag states.
enum CUT_ROW_DRAG : int {
    CUT_ROW_IDLE = 0,
    CUT_ROW_PRESSED = 1,
    CUT_ROW_DRAGGING = 2,
};

// The list's light green class background (never seen: the list paints all).
inline constexpr std::uint32_t kCutListClassBrush = 0x97D5B3;
// The dark grey behind the rows.
inline constexpr std::uint32_t kCutListBackground = 0x323232;

class CQZ_MivoCutRowList : public CQZ_ControlScrollViewContent {
public:
    CQZ_MivoCutRowList(const CUT_ROW_LAYOUT& layout, CQZ_MivoCutListOwner* owner);
    ~CQZ_MivoCutRowList() override;

    // User data, double clicks, the check icon, the surfaces and the font.
    bool OnAttached() override;
    void GetContentSize(int& width, int& height) override;
    void ScrollContentTo(int x, int y) override;
    void OnLayoutChanged(bool present) override { OnScrollChanged(present); }
    virtual void OnScrollChanged(bool present);
    // Composes the rows and copies them to the window.
    virtual void Paint();

    // Mouse, in client coordinates. The press answers whether it was handled.
    virtual bool OnLButtonDown(int x, int y);
    virtual bool OnMouseMove(int x, int y);
    virtual void OnLButtonUp(int x, int y);

    // What the subclasses supply.
    // The rows shown, in order.
    virtual int RowCount() = 0;
    // Called before each composition, so that the rows follow their source.
    virtual void RebuildRows() {}
    virtual bool IsCurrentRow(int index) = 0;
    virtual bool IsRowChecked(int index) = 0;
    // The row becomes the current one (none for an index out of range);
    // false when there is no row at the index.
    virtual bool ChooseRow(int index) = 0;
    virtual void ToggleRow(int index) = 0;
    // Moves a row from one index to another (ReorderCutGroupObject's rule).
    virtual void MoveRow(int from, int to) = 0;
    // What follows a toggle, a press that armed a drag, and a drop.
    virtual void AfterToggle() = 0;
    virtual void AfterPress() {}
    virtual void AfterDrop() {}
    // Draws the row's own content (swatch, thumbnail, text) over its
    // background, grip and check mark.
    virtual void DrawRowContent(int index, const platform::RECT& row) = 0;

    // The composition of the visible rows into the list surface (no window
    // needed: tests read the surface).
    void ComposeRows();
    // The top row as the host has it.
    int TopRow();
    // The insertion line's row index for a point while dragging.
    int DropTargetAt(int y);
    // The client size (the surface's when there is no window).
    void ClientSize(int& width, int& height);
    // The pane's scroll bar ends where the last row is fully shown.
    void UpdateScrollMaximum();

    CUT_ROW_LAYOUT layout;
    DRAW_SURFACE listSurface{};
    DRAW_SURFACE dragSurface{};
    int allocatedHeight = 1000;
    platform::HICON checkIcon = nullptr;
    CQZ_MivoCutListOwner* owner = nullptr;
    int lastRowCount = 0;
    int dragSource = 0;
    int dragTarget = 0;
    int pressX = 0;
    int pressY = 0;
    int dragState = CUT_ROW_IDLE;
    // While 0 every click is ignored (the tiles list; the others keep 1).
    int enabled = 1;
    // The client size when there is no window (tests lay lists out off screen).
    int offscreenWidth = 0;
    int offscreenHeight = 0;

protected:
    // The background, bevel, grip mark and check mark of a row.
    void DrawRowFrame(int index, const platform::RECT& row);

private:
    void DrawInsertionLine();
};

// Registers a list window class once per name (the constructors do).
void RegisterCutRowListClass(const char16_t* className);
