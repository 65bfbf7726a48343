#pragma once
// A "SCROLLBAR" control that turns scroll requests into clamped position
// changes and tells its listeners the new position.
#include "foundation/system/multicast_event.h"
#include "ui/controls/control.h"
#include "ui/controls/scroll_message_target.h"

// Orientation flags of CQZ_ControlScrollBar::CreateWithTextId.
constexpr std::uint32_t kScrollBarHorizontal = 0x1;
constexpr std::uint32_t kScrollBarVertical = 0x2;

class CQZ_ControlScrollBar : public CQZ_Control, public CQZ_ScrollMessageTarget {
public:
    using CQZ_Control::GetPosition;
    using CQZ_Control::SetPosition;

    // A bar in a dialog; `orientation` takes the place of the string id:
    // vertical for kScrollBarVertical without kScrollBarHorizontal, else
    // horizontal. No text.
    bool CreateWithTextId(CQZ_Dialog* parentDialog, std::uint32_t id, const platform::RECT& rect,
                          std::uint32_t orientation) override;
    // A vertical bar directly under a window (not a dialog); owns its window.
    // On failure the window system's error is kept in lastError.
    bool CreateVertical(platform::HWND parentWindow, std::uint32_t id, const platform::RECT& rect);
    // Stores the object in GWLP_USERDATA.
    bool OnAttached() override;

    // Range 0..max, redrawn.
    bool SetMaximum(int maximum);
    // 0 when it cannot be read.
    int GetPosition();
    // False for a position outside the range (an unreadable range is 0..0).
    bool SetPosition(int position);
    bool SetPositionRedraw(int position, bool redraw);
    // Moves by delta, clamped into the range; answers how far it moved.
    int ScrollBy(int delta);
    // A WM_HSCROLL or WM_VSCROLL request whose sender is this bar's window:
    // moves the bar and fires positionEvent when it moved. False for another
    // sender or an unknown request.
    bool HandleScroll(unsigned int request, platform::HWND sender);
    // The dialog procedure's hand-over of a WM_HSCROLL or WM_VSCROLL.
    void OnScrollMessage(platform::UINT message, platform::WPARAM wParam,
                         platform::LPARAM lParam) override;

    TQZ_Event<long> positionEvent;
    int lineStep = 1;
    int pageValue = 10;  // kept for owners; the bar does not use it
    int pageDivisor = 1;

private:
    void ReadRange(int& minimum, int& maximum);
};

// The same bar under a second name, for owners that keep two kinds apart.
class CQZ_ControlScrollBar2 : public CQZ_ControlScrollBar {};
