#pragma once
// A label drawn as a blue underlined link with a hand cursor. A press opens
// its address in the desktop's browser or mail program (http, https and
// mailto addresses only), or fires the click event when it has none.
#include <string>

#include "foundation/system/multicast_event.h"
#include "ui/controls/static_text.h"

class CQZ_ControlStaticLink : public CQZ_ControlStaticText {
public:
    ~CQZ_ControlStaticLink() override;
    bool CreateWithTextId(CQZ_Dialog* parentDialog, std::uint32_t id, const platform::RECT& rect,
                          std::uint32_t stringId) override;
    bool Create(CQZ_Dialog* parentDialog, std::uint32_t id, const platform::RECT& rect,
                const char16_t* text) override;
    bool DestroyWindow() override;
    // Loads the hand cursor, stores the object and subclasses the window.
    bool OnAttached() override;
    // False for a null text.
    bool SetAddress(const char16_t* text);

    TQZ_Event<CQZ_ControlStaticLink*> clickEvent;
    platform::WNDPROC previousProc = nullptr;
    std::u16string address;
    bool flags[2] = {false, false};
    platform::HCURSOR handCursor = nullptr;

private:
    friend platform::LRESULT StaticLinkProc(platform::HWND, platform::UINT, platform::WPARAM,
                                            platform::LPARAM);
    void Paint(platform::HDC dc);
    void OnPress();
};

// Whether an address may be opened from a link: http, https or mailto, with
// no blank or control character in it.
bool IsOpenableLinkAddress(const std::u16string& address);
