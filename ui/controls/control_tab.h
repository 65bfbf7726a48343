#pragma once
// A tab control whose pages are child dialogs or windows: one page shows at
// a time, under the tabs.
#include "foundation/system/multicast_event.h"
#include "ui/controls/control.h"

class CQZ_ControlTab : public CQZ_Control {
public:
    CQZ_ControlTab();

    // A tab at the end holding the page; the page moves under the tabs and
    // the first page shows. The new index, -1 on failure.
    int AddPage(platform::HWND page, const char16_t* caption);
    // The dialog's window as the page; -1 when the caption's string is missing.
    int AddPageById(CQZ_Dialog* page, std::uint32_t stringId);
    // -1 when the caption's string is missing.
    int AddPageWindowById(platform::HWND page, std::uint32_t stringId);
    // Shows the page of the tab, hides the others, selects the tab and fires
    // pageEvent; false without a window.
    bool ShowPage(int index);

    TQZ_Event<CQZ_ControlTab&> pageEvent;
};
