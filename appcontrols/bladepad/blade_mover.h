#pragma once
// CQZ_MivoControlBladeMover: the generic part of a jog pad. It owns the
// pad's window class ("WNDCLASS_BLADE_MOVER") and window procedure, a
// surface of the client's size, the enabled flag and the owner's three
// callbacks: the head position after a jog, the direction pressed in mode 3
// (instead of a jog) and a filter asked before every press. Pads of a
// particular device derive from it and give the presses, keys and drawing
// a meaning; here they do nothing.
#include <cstdint>
#include <functional>

#include "platform/winsys/winsys.h"
#include "ui/controls/control.h"
#include "ui/draw/draw_surface.h"

// The pad's window class name; the templates name it for their pad item.
inline constexpr char16_t kBladeMoverClassName[] = u"WNDCLASS_BLADE_MOVER";

// The position report's direction bits.
enum : std::int32_t {
    JOG_REPORT_CENTRE = 1,
    JOG_REPORT_LEFT = 2,
    JOG_REPORT_RIGHT = 4,
    JOG_REPORT_UP = 8,
    JOG_REPORT_DOWN = 16,
};

// The directions the mode-3 callback receives.
enum : std::int32_t {
    JOG_DIRECTION_LEFT = 1,
    JOG_DIRECTION_UP = 2,
    JOG_DIRECTION_RIGHT = 3,
    JOG_DIRECTION_DOWN = 4,
};

// The modifier flags an owner passes with a key.
enum : std::int32_t {
    JOG_MODIFIER_SHIFT = 4,
    JOG_MODIFIER_CTRL = 8,
};

class CQZ_MivoControlBladeMover : public CQZ_Control {
public:
    // (x, y, direction bit): the device's head position after a jog.
    using PositionCallback = std::function<void(std::int32_t x, std::int32_t y, std::int32_t bits)>;
    // (direction, 1): an arrow pressed in mode 3.
    using DirectionCallback = std::function<void(std::int32_t direction, std::int32_t pressed)>;
    // False ignores the press.
    using PressFilter = std::function<bool()>;

    CQZ_MivoControlBladeMover();
    ~CQZ_MivoControlBladeMover() override;
    CQZ_MivoControlBladeMover(const CQZ_MivoControlBladeMover&) = delete;
    CQZ_MivoControlBladeMover& operator=(const CQZ_MivoControlBladeMover&) = delete;

    // Registers the window class once (before a template that holds a pad
    // is made).
    static void RegisterWindowClass();

    // Binds the window to this pad, takes its client size, sets up the
    // white surface of that size and runs Setup.
    bool OnAttached() override;
    platform::HWND GetHwnd() const { return window; }

    void SetPositionCallback(PositionCallback callback) { onPosition = std::move(callback); }
    void SetDirectionCallback(DirectionCallback callback) { onDirection = std::move(callback); }
    void SetPressFilter(PressFilter filter) { pressFilter = std::move(filter); }

    // Copies the surface to the window.
    virtual void Paint(platform::HDC dc);
    // Stores the flag and enables or disables the window.
    virtual void SetEnabled(bool enable);
    bool IsPadEnabled() const { return enabled; }
    // Client coordinates; true when the press was taken.
    virtual bool OnLButtonDown(std::int32_t x, std::int32_t y);
    virtual bool OnLButtonDblClk() { return false; }
    virtual bool OnLButtonUp(std::int32_t x, std::int32_t y);
    // A key the owner forwards with JOG_MODIFIER_* flags; true when handled.
    virtual bool OnKey(std::uint32_t key, std::int32_t flags);
    // The press in progress ends without a release (a key let go, the
    // capture lost).
    virtual void OnCancelPress() {}
    // The modifiers of the mouse message being handled: the state that came
    // with the event, not a later reading of the keyboard.
    virtual bool IsCtrlDown();
    virtual bool IsShiftDown();
    virtual void Repaint() {}
    // Invalidates the window.
    virtual void Setup();
    virtual bool LoadPictures() { return false; }

    // The window procedure's entry for the pad's messages.
    platform::LRESULT HandleMessage(platform::UINT message, platform::WPARAM wParam,
                                    platform::LPARAM lParam);

protected:
    PositionCallback onPosition;
    DirectionCallback onDirection;
    PressFilter pressFilter;
    DRAW_SURFACE surface;
    std::int32_t clientWidth = 0;
    std::int32_t clientHeight = 0;
    bool enabled = true;
    // MK_SHIFT and MK_CONTROL of the mouse message being handled.
    std::uint32_t eventKeys = 0;
};
