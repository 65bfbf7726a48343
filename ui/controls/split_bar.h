#pragma once
// The toolkit's draggable split bar between two panes, window class
// "WNDCLASS_CONTROLSPLITBAR". The base bar tracks the press and the cursor;
// owners that resize panes override OnDrag.
#include <cstdint>

#include "ui/controls/control.h"

enum class SPLIT_ORIENTATION : int {
    Vertical = 1,  // between left and right panes, dragged sideways
    Horizontal = 2,
};

class CQZ_ControlSplitBar : public CQZ_Control {
public:
    // 1: a vertical bar between left and right panes; any other value: a
    // horizontal bar between top and bottom panes.
    explicit CQZ_ControlSplitBar(int orientation);

    virtual bool CreateBar(const platform::RECT& rect, platform::HWND parentWindow);
    virtual bool ReservedBarHook();
    virtual bool OnMouseDown(int x, int y);
    virtual bool OnMouseMove(int x, int y, std::uint32_t keyFlags);
    virtual bool OnMouseLeave();
    virtual bool OnMouseUp();
    virtual void ReservedHook1();
    virtual void ReservedHook2();
    virtual void OnDrag(int x, int y, std::uint32_t keyFlags);
    virtual void ReservedHook3();
    virtual bool Paint(platform::HDC dc);

    bool OnAttached() override;

    int thickness = 8;
    bool dragging = false;
    int orientation;
    std::int64_t reserved[2] = {0, 0};
    platform::POINT pressPoint{};
};
