#include "ui/controls/static_link.h"

#include <algorithm>

#include "platform/winsys/desktop.h"
#include "ui/controls/control_text.h"
#include "ui/controls/subclass.h"

using namespace platform;

namespace {

constexpr int kHandCursorId = 367;
constexpr COLORREF kLinkBlue = 0x00FF0000;

bool StartsWithNoCase(const std::u16string& text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsOpenableLinkAddress(const std::u16string& address) {
    const bool schemeAllowed = StartsWithNoCase(address, u"http://") ||
                               StartsWithNoCase(address, u"https://") ||
                               StartsWithNoCase(address, u"mailto:");
    const bool clean = std::none_of(address.begin(), address.end(),
                                    [](char16_t c) { return c <= u' ' || c == 0x7F; });
    return schemeAllowed && clean;
}

LRESULT StaticLinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* link = reinterpret_cast<CQZ_ControlStaticLink*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (link == nullptr || link->previousProc == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = wParam != 0 ? reinterpret_cast<HDC>(wParam) : BeginPaint(window, &paint);
        link->Paint(dc);
        if (wParam == 0) EndPaint(window, &paint);
        return 0;
    }
    case WM_SETCURSOR: SetCursor(link->handCursor); return 1;
    case WM_NCHITTEST: return HTCLIENT;
    case WM_LBUTTONDOWN: link->OnPress(); return 0;
    default: return CallWindowProcW(link->previousProc, window, message, wParam, lParam);
    }
}

CQZ_ControlStaticLink::~CQZ_ControlStaticLink() {
    CQZ_ControlStaticLink::DestroyWindow();
}

bool CQZ_ControlStaticLink::CreateWithTextId(CQZ_Dialog* parentDialog, std::uint32_t id,
                                             const RECT& rect, std::uint32_t stringId) {
    CQZ_String label;
    if (!label.LoadResource(stringId)) label.Assign(u"");
    return Create(parentDialog, id, rect, label.c_str());
}

bool CQZ_ControlStaticLink::Create(CQZ_Dialog* parentDialog, std::uint32_t id, const RECT& rect,
                                   const char16_t* label) {
    return CreateLabel(parentDialog, id, rect, label, true);
}

bool CQZ_ControlStaticLink::DestroyWindow() {
    RestoreWindowProc(window, previousProc);
    return CQZ_Control::DestroyWindow();
}

bool CQZ_ControlStaticLink::OnAttached() {
    handCursor = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kHandCursorId));
    if (handCursor == nullptr) handCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_HAND));
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (previousProc == nullptr) previousProc = SubclassWindow(window, &StaticLinkProc);
    return true;
}

bool CQZ_ControlStaticLink::SetAddress(const char16_t* text) {
    if (text == nullptr) return false;
    address = text;
    return true;
}

void CQZ_ControlStaticLink::Paint(HDC dc) {
    RECT area{};
    platform::GetClientRect(window, &area);
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    if (GetFocus() == window) {
        DrawFocusRect(dc, &area);
        InflateRect(&area, -1, -1);
    }
    LOGFONTW description{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    description.lfUnderline = 1;
    HFONT underlined = CreateFontIndirectW(&description);
    HGDIOBJ old = SelectObject(dc, underlined);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kLinkBlue);
    const std::u16string label = ReadWindowText(window, 260);
    DrawTextW(dc, label.c_str(), -1, &area, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(underlined);
}

void CQZ_ControlStaticLink::OnPress() {
    if (address.empty()) {
        clickEvent.Dispatch(this);
        return;
    }
    // Only web and mail addresses, handed to the desktop directly: no
    // shell ever sees them.
    if (!IsOpenableLinkAddress(address)) return;
    OpenAddressOnDesktop(NarrowFromWide(address));
}
