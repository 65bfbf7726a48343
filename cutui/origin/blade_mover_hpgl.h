#pragma once
// CQZ_MivoControlBladeMoverHpgl: the jog pad of the controller dialogs. This
// is its key and jog logic: an arrow key with its modifiers moves the head
// through the device's jog operations and reports the head's position to
// the owner; Enter and Esc go to the owner as OK and Cancel. The pad's
// window (class "WNDCLASS_BLADE_MOVER") shows the pad's pictures
// (appcontrols/bladepad) with the pressed part over them; a press on an
// arrow's shape jogs like its key, the modifiers coming with the press.
#include <cstdint>
#include <functional>

#include "appcontrols/bladepad/blade_pad_pictures.h"
#include "platform/winsys/winsys.h"
#include "ui/draw/draw_surface.h"

class CQZ_Dialog;
class CQZ_MivoDevice;

// The pad's window class name; the templates name it for item 1461.
inline constexpr char16_t kBladeMoverClassName[] = u"WNDCLASS_BLADE_MOVER";

// The position report's direction bits.
enum : std::int32_t {
    JOG_REPORT_CENTRE = 1,
    JOG_REPORT_LEFT = 2,
    JOG_REPORT_RIGHT = 4,
    JOG_REPORT_UP = 8,
    JOG_REPORT_DOWN = 16,
};

// The modifier flags the owner passes with a key.
enum : std::int32_t {
    JOG_MODIFIER_SHIFT = 4,
    JOG_MODIFIER_CTRL = 8,
};

class CQZ_MivoControlBladeMoverHpgl {
public:
    using PositionCallback = std::function<void(std::int32_t x, std::int32_t y, std::int32_t bits)>;

    CQZ_MivoControlBladeMoverHpgl(CQZ_Dialog* owner, CQZ_MivoDevice* device, std::int32_t size);
    ~CQZ_MivoControlBladeMoverHpgl();
    CQZ_MivoControlBladeMoverHpgl(const CQZ_MivoControlBladeMoverHpgl&) = delete;
    CQZ_MivoControlBladeMoverHpgl& operator=(const CQZ_MivoControlBladeMoverHpgl&) = delete;

    // Registers the window class once (before a template that holds a pad
    // is made).
    static void RegisterWindowClass();

    bool AttachToDlgItem(std::uint32_t itemId, platform::HWND parentWindow);
    platform::HWND GetHwnd() const { return window; }
    void SetPositionCallback(PositionCallback callback) { onPosition = std::move(callback); }
    // Stores the flag and enables or disables the window.
    void SetActive(bool active);
    bool IsActive() const { return active; }
    void Enable(bool enable);
    void SetMode(std::int32_t value) { mode = value; }
    std::int32_t GetMode() const { return mode; }
    void Redraw();

    // A key from the owner (37 to 40, 13, 43 or 27) with the modifier flags;
    // true when handled. Nothing happens while the pad is inactive.
    bool OnJogKey(std::uint32_t key, std::int32_t modifiers);
    // The arrow was released: the highlighted direction ends.
    void OnJogKeyUp();
    // 0 none, 1 up, 2 down, 3 right, 4 left, 5 centre.
    std::int32_t GetPressedPart() const { return pressedPart; }
    // A press of the left button at the client point with the message's key
    // state (MK_SHIFT, MK_CONTROL): the centre (modes 1 and 2) reports the
    // head's position with JOG_REPORT_CENTRE; an arrow not blocked jogs.
    // Nothing while inactive; a transparent point presses nothing.
    void OnPress(std::int32_t x, std::int32_t y, std::uint32_t keys);
    void OnRelease();
    // Draws the pad of the mode with the pressed part into the device context.
    void Paint(platform::HDC dc);
    const CQZ_BladePadPictures& Pictures() const { return pictures; }

    // The device's step mode for the modifier flags: none 2, Shift 3,
    // Ctrl 1, Ctrl+Shift 0.
    static std::int32_t StepModeFor(std::int32_t modifiers);

private:
    // Jogs towards an arrow part and reports the head's position.
    void Jog(std::int32_t part, std::int32_t step);

    CQZ_Dialog* owner;
    CQZ_MivoDevice* device;
    std::int32_t size;
    platform::HWND window = nullptr;
    PositionCallback onPosition;
    bool active = false;
    std::int32_t mode = 0;
    std::int32_t pressedPart = 0;
    std::int32_t previousPart = 0;
    CQZ_BladePadPictures pictures;
    DRAW_SURFACE surface;
};
