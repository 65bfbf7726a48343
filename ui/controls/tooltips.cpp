#include "ui/controls/tooltips.h"

#include "foundation/text/wide_string.h"
#include "platform/winsys/controls/tooltip_messages.h"
#include "platform/winsys/winsys.h"

using namespace platform;

bool CreateTooltipWindow(HWND& holder, HWND parent) {
    holder = CreateWindowExW(WS_EX_TOPMOST, u"tooltips_class32", nullptr,
                             WS_POPUP | DWORD{TTS_NOPREFIX | TTS_ALWAYSTIP}, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (holder == nullptr) return false;
    SendMessageW(holder, TTM_ACTIVATE, true, 0);
    return true;
}

bool AddTooltip(HWND& holder, HWND control, const char16_t* text) {
    TOOLINFOW info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = GetParent(control);
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.hinst = GetModuleHandleW(nullptr);
    info.lpszText = const_cast<char16_t*>(text != nullptr ? text : u"");
    return SendMessageW(holder, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

bool AddTooltipById(HWND& holder, HWND control, std::uint32_t stringId) {
    CQZ_String text;
    if (!text.LoadResource(stringId)) text.Assign(u"");
    return AddTooltip(holder, control, text.c_str());
}

void DestroyTooltipWindow(HWND& holder) {
    if (holder == nullptr) return;
    SendMessageW(holder, TTM_ACTIVATE, false, 0);
    DestroyWindow(holder);
    holder = nullptr;
}
