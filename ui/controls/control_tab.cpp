#include "ui/controls/control_tab.h"

#include "foundation/text/wide_string.h"
#include "ui/controls/active_dialog.h"
#include "ui/controls/dialog_calls.h"

using namespace platform;

namespace {

HWND PageOf(HWND tab, int index) {
    TCITEMW item;
    item.mask = TCIF_PARAM;
    if (!SendMessageW(tab, TCM_GETITEMW, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&item)))
        return nullptr;
    return reinterpret_cast<HWND>(item.lParam);
}

}  // namespace

CQZ_ControlTab::CQZ_ControlTab() {
    INITCOMMONCONTROLSEX init;
    init.dwICC = ICC_TAB_CLASSES;
    InitCommonControlsEx(&init);
}

int CQZ_ControlTab::AddPage(HWND page, const char16_t* caption) {
    if (window == nullptr) return -1;
    TCITEMW item;
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char16_t*>(caption != nullptr ? caption : u"");
    item.lParam = reinterpret_cast<LPARAM>(page);
    const int count = static_cast<int>(SendMessageW(window, TCM_GETITEMCOUNT, 0, 0));
    const int index = static_cast<int>(SendMessageW(
        window, TCM_INSERTITEMW, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&item)));
    if (index < 0) return -1;
    SetParent(page, window);
    RECT first{};
    SendMessageW(window, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    SetWindowPos(page, nullptr, first.left, first.bottom + 1, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowPage(0);
    return index;
}

int CQZ_ControlTab::AddPageById(CQZ_Dialog* page, std::uint32_t stringId) {
    return AddPageWindowById(DialogHwnd(page), stringId);
}

int CQZ_ControlTab::AddPageWindowById(HWND page, std::uint32_t stringId) {
    CQZ_String caption;
    if (!caption.LoadResource(stringId)) return -1;
    return AddPage(page, caption.c_str());
}

bool CQZ_ControlTab::ShowPage(int index) {
    if (window == nullptr) return false;
    const int count = static_cast<int>(SendMessageW(window, TCM_GETITEMCOUNT, 0, 0));
    HWND shown = nullptr;
    for (int i = 0; i < count; ++i) {
        HWND page = PageOf(window, i);
        if (page == nullptr) continue;
        ShowWindow(page, i == index ? SW_SHOW : SW_HIDE);
        if (i == index) shown = page;
    }
    ActiveDialog().window = shown;
    ActiveDialog().parent = shown != nullptr ? GetParent(shown) : nullptr;
    if (SendMessageW(window, TCM_GETCURSEL, 0, 0) != index)
        SendMessageW(window, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    pageEvent.Dispatch(*this);
    return true;
}
