#pragma once
// CQZ_MivoMenuButton: a small square owner-drawn button that drops down a
// pop-up menu under itself and reports the chosen command (0 when the menu
// was dismissed). Without a menu a press fires the clicked event instead; a
// prepare callback runs before every press and may take the press over. The
// owning dialog calls DrawButton from its owner-draw message.
#include <cstdint>

#include "foundation/system/multicast_event.h"
#include "ui/controls/button.h"
#include "ui/menus/menu.h"

// A 16 x 16 icon of the button.
struct MENU_BUTTON_ICON {
    platform::HICON icon = nullptr;
    int width = 0;
    int height = 0;
};

class CQZ_MivoMenuButton : public CQZ_ControlButton {
public:
    // Runs before every press with the button and `prepareUser`; answering
    // true ends the press there (the callback showed its own menu).
    using PrepareCallback = bool (*)(CQZ_MivoMenuButton* button, void* user);

    CQZ_MivoMenuButton() = default;
    ~CQZ_MivoMenuButton() override;

    // Subclasses the window, clears the flags and loads the two icons.
    bool OnAttached() override;
    // Paints the owner-draw request: two grey halves, then (unless inactive)
    // the frame, the arrow icon, while hovering the hover frame, and the
    // focus frame while it has the keyboard focus.
    void DrawButton(const platform::DRAWITEMSTRUCT& item);
    // The press: prepare callback, then the menu or the clicked event.
    void OnClick();
    void OnMouseMove();
    void OnMouseLeave();

    static platform::LRESULT ButtonProc(platform::HWND window, platform::UINT message,
                                        platform::WPARAM wParam, platform::LPARAM lParam);

    TQZ_Event<CQZ_MivoMenuButton*> clickedEvent;
    TQZ_Event<unsigned long> commandEvent;
    PrepareCallback prepareCallback = nullptr;
    void* prepareUser = nullptr;
    // The arrow face, the hover frame and two spare places.
    MENU_BUTTON_ICON icons[4];
    bool inactive = false;
    bool pressed = false;
    bool hover = false;
    // A menu object for users that wrap their pop-up in one.
    CQZ_Menu ownMenu;
    // The pop-up to show (not owned); with `firstSubmenu` its first sub-menu.
    platform::HMENU popupMenu = nullptr;
    bool firstSubmenu = false;
    platform::WNDPROC previousProc = nullptr;
};
