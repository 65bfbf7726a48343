#pragma once
// The base of every control: one window, owned (created by the control) or
// borrowed (a dialog item it was attached to), reachable from the window
// through GWLP_USERDATA where a family stores it. The sizes it reports are
// client sizes; the sizes it sets are window sizes.
#include <cstdint>

#include "platform/winsys/winsys.h"

class CQZ_Dialog;

// The control notification message: a control posts it to its parent with a
// code of its own and its window.
constexpr platform::UINT WM_CONTROL_NOTIFY = platform::WM_USER + 1;

class CQZ_Control {
public:
    CQZ_Control() = default;
    CQZ_Control(const CQZ_Control&) = delete;
    CQZ_Control& operator=(const CQZ_Control&) = delete;
    virtual ~CQZ_Control();

    // 0; a check box answers 2.
    virtual int GetControlKind();
    // Families load the string (an empty text when missing) and Create.
    virtual bool CreateWithTextId(CQZ_Dialog* parent, std::uint32_t itemId,
                                  const platform::RECT& rect, std::uint32_t stringId);
    // The base answers true when no window exists yet and does nothing else;
    // families create their window and finish with FinishCreate.
    virtual bool Create(CQZ_Dialog* parent, std::uint32_t itemId, const platform::RECT& rect,
                        const char16_t* text);
    virtual bool CreateEx(CQZ_Dialog* parent, std::uint32_t itemId, const platform::RECT& rect,
                          const char16_t* text);
    virtual void OnUpdate();
    // Binds to an existing dialog item (borrowed): false when the parent
    // lacks it.
    virtual bool AttachToDlgItem(std::uint32_t itemId, platform::HWND parentWindow,
                                 std::uint32_t dialogNumber);
    // Clears GWLP_USERDATA, destroys an owned window, forgets the window.
    virtual bool DestroyWindow();
    // Families subclass the window or store the object here.
    virtual bool OnAttached();
    virtual bool OnKeyDown(platform::UINT key);
    virtual bool OnKeyUp(platform::UINT key);
    virtual void SetCapture();
    virtual void ReleaseCapture();
    // The window rectangle in screen coordinates.
    virtual bool GetWindowBounds(platform::RECT& rect);
    virtual bool GetWindowRect(platform::RECT& rect);
    // The normal position from the window placement (parent client coordinates).
    virtual void GetPosition(int& x, int& y);
    virtual bool SetPosition(int x, int y);
    virtual int GetX();
    virtual bool SetX(int x);
    virtual int GetY();
    virtual bool SetY(int y);
    virtual bool GetSize(int& width, int& height);
    virtual bool SetSize(int width, int height);
    virtual int GetWidth();
    // Keeps the current client height, so a border is lost in that dimension.
    virtual bool SetWidth(int width);
    virtual int GetHeight();
    virtual bool SetHeight(int height);
    virtual bool Update();
    // Answers false (the text view box answers true).
    virtual bool Enable(bool enable);
    virtual bool IsEnabled();
    virtual bool Show(bool show);
    // Visible with its parents.
    virtual bool IsVisible();
    // The visible bit of the window's own style.
    virtual bool HasVisibleStyle();
    virtual bool GetClientRect(platform::RECT& rect);
    virtual bool GetClientBounds(platform::RECT& rect);
    virtual bool GetScreenBounds(platform::RECT& rect);
    virtual bool GetScreenRect(platform::RECT& rect);
    // In the parent's client coordinates; all zero without a window.
    virtual bool GetBoundsInParent(platform::RECT& rect);
    // Moves and sizes, then invalidates everything; nothing without a window.
    virtual void SetBounds(const platform::RECT& rect);
    virtual void GetCursorPosF(double& x, double& y);
    virtual void GetCursorPosI(int& x, int& y);
    virtual platform::POINT GetCursorPos();
    virtual void GetContentSize(int& width, int& height);
    virtual void ScrollContentTo(int x, int y);
    virtual bool SelectAllText();
    // Posts WM_CONTROL_NOTIFY (code, window) to the parent; answers false.
    virtual bool NotifyParent(std::uint32_t code);
    virtual int GetPreferredHeight();
    virtual int GetSpacingX();
    virtual int GetSpacingY();
    virtual bool IsMouseOver();
    // Invalidates the whole client area with erasing.
    virtual void Redraw();

    std::uint32_t lastError = 0;
    std::uint32_t itemId = 0;
    std::uint32_t dialogNumber = 0;
    platform::HWND window = nullptr;
    platform::HWND parent = nullptr;
    platform::HWND host = nullptr;
    bool ownsWindow = false;

protected:
    // A child window of the family's class at the rectangle, WS_CHILD and
    // WS_VISIBLE added, the item id as control id, `createParam` as the
    // creation parameter; false (the error in lastError) when it cannot be
    // made, or when a window exists already.
    bool CreateControlWindow(platform::HWND parentWindow, std::uint32_t id,
                             const platform::RECT& rect, const char16_t* className,
                             const char16_t* text, platform::DWORD style,
                             platform::DWORD exStyle = 0, void* createParam = nullptr);
    // The common attach step after a creation: records the parent and the id,
    // gives the window the default GUI font and marks it owned.
    bool FinishCreate(platform::HWND parentWindow, std::uint32_t id);
};

// A control that binds a dialog item so it can take part in a layout.
class CQZ_ControlPlaceholder : public CQZ_Control {};
class CQZ_ControlToolbar : public CQZ_Control {};
