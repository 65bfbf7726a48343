#pragma once
// A scroll view couples one scrollable content control with a horizontal and
// a vertical scroll bar: it computes the scroll range from the content's size
// and visible area and tells the content where to draw. Neither the content
// nor the bars are owned.
#include "ui/controls/control_scroll_bar.h"

class CQZ_ControlScrollViewContent;

class CQZ_ControlScrollView : public CQZ_Control {
public:
    virtual bool SetContent(CQZ_ControlScrollViewContent* newContent);
    virtual bool GetContentClientBounds(platform::RECT& rect);
    // How far each way the content can scroll: its size less the visible
    // area, never below 0; the vertical unit is a line unless pixel mode is on.
    virtual void GetScrollRange(int& maxX, int& maxY);
    // Clamps, remembers and shows a position without changing the ranges.
    virtual void SetScrollPosition(int x, int y);
    // The bars moved: the content scrolls to their positions.
    virtual void OnScrolled();
    virtual void ReservedViewHook();
    virtual void GetScrollPosition(int& x, int& y);
    virtual void ForwardContentNotify(long first, long second, long third);
    // New ranges from the content, the position clamped into them, and the
    // content told that its layout changed.
    virtual void UpdateScrollBars(int x, int y);

    // Shows or hides the content and the bars (the view has no window of its own to show).
    bool Show(bool show) override;
    void GetContentSize(int& width, int& height) override;
    void ScrollContentTo(int x, int y) override;

    CQZ_ControlScrollViewContent* content = nullptr;
    CQZ_ControlScrollBar* verticalBar = nullptr;
    CQZ_ControlScrollBar* horizontalBar = nullptr;
    int lineHeight = 1;  // 1: the vertical unit is the pixel
    int storedX = 0;
    int storedY = 0;
    // Set while the view places the bars itself: its own position counts.
    bool updating = false;
    bool pixelMode = false;

private:
    void StorePosition(int x, int y);
};

class CQZ_ControlScrollViewContent : public CQZ_Control {
public:
    // Remembers the host and becomes its content.
    virtual bool SetHost(CQZ_ControlScrollView* view);
    // 0, 0, width, height of the client area.
    virtual bool GetViewRect(platform::RECT& rect);
    // Where the host says the content is scrolled to; 0, 0 without a host.
    virtual void GetScrollOffset(int& x, int& y);
    // The host changed the ranges (the content re-lays itself out).
    virtual void OnLayoutChanged(bool changed);
    // What the host forwards from its own notifications.
    virtual void OnContentNotify(long first, long second, long third);

    CQZ_ControlScrollView* host = nullptr;
};
