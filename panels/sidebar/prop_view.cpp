/*
 * Draws the group headers of one column and turns clicks on them into floating or docking the
 * section shown there. The window procedure finds its view through the window's user data, which
 * OnAttached stores; until it matches, messages get default handling. Painting and hit testing
 * both take a header's place from the group's y and the shared header height, so the two agree
 * only while the column's layout is current. A click that passes the hit test ends in the side
 * bar's RefreshAll.
 */
#include "panels/sidebar/prop_view.h"

#include "foundation/text/wide_string.h"
#include "panels/sidebar/prop_groups.h"
#include "panels/sidebar/prop_side_bar.h"
#include "resources/resource_ids.h"
#include "ui/controls/control_scroll_bar.h"

using namespace platform;

namespace {

// A COLORREF keeps blue in its high byte, so this is red D2, green E9 and blue FB, a pale blue.
constexpr COLORREF kHeaderUpper = 0xFBE9D2;
constexpr COLORREF kHeaderLower = 0xFBCAB2;
constexpr int kCaptionLeft = 8;
constexpr int kIconInset = 24;  // the header icon's left, from the right edge
constexpr int kIconRightInset = 8;
constexpr int kIconTop = 3;
constexpr int kIconSize = 16;
constexpr int kCaptionFontSize = 11;

// The caption's string by entry type 2 to 8.
std::uint32_t CaptionId(int type) {
    switch (type) {
    case PROP_ENTRY_DOCUMENT: return res::IDS_PROP_DOCUMENT;
    case PROP_ENTRY_POSITION: return res::IDS_PROP_POSITION_SIZE;
    case PROP_ENTRY_APPEARANCE: return res::IDS_PROP_FILL_STROKE;
    case PROP_ENTRY_STYLE: return res::IDS_PROP_STYLE;
    case PROP_ENTRY_TEXT: return res::IDS_PROP_TEXT;
    case PROP_ENTRY_LAYERS: return res::IDS_PROP_LAYERS;
    case PROP_ENTRY_HINTS: return res::IDS_PROP_HINTS;
    default: return 0;
    }
}

CQZ_MivoPropertiesParentView* ViewOf(HWND hwnd) {
    auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // The pointer counts only if the control names this very window as its own, which keeps
    // messages away from a view that is not attached to it.
    if (control == nullptr || control->window != hwnd) return nullptr;
    return static_cast<CQZ_MivoPropertiesParentView*>(control);
}

HICON LoadHeaderIcon(std::uint32_t id) {
    // Loaded without LR_SHARED, so the view owns the icon and its destructor has to destroy it.
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                         IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
}

}  // namespace

LRESULT PropertiesParentViewWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoPropertiesParentView* view = ViewOf(hwnd);
    if (view == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        view->Paint(dc);
        EndPaint(hwnd, &ps);
        break;
    }
    // Paint fills the whole client area, so reporting the erase as done avoids a flash of the
    // class's black brush.
    case WM_ERASEBKGND: return 1;
    case WM_VSCROLL: {
        // The groups' scroll bars report here.
        HWND bar = reinterpret_cast<HWND>(lParam);
        // A null lParam means the window's own scroll bar and not a control, so there is nothing
        // to forward to.
        if (bar == nullptr) break;
        auto* control = reinterpret_cast<CQZ_ControlScrollBar*>(GetWindowLongPtrW(bar, GWLP_USERDATA));
        if (control == nullptr) break;
        control->OnScrollMessage(message, wParam, lParam);
        return 1;
    }
    case WM_LBUTTONDOWN:
        // The coordinates are signed 16-bit values: without the cast to short, a position of -1
        // would arrive as 65535.
        view->OnHeaderIconClick(static_cast<short>(LOWORD(lParam)),
                                static_cast<short>(HIWORD(lParam)));
        break;
    case WM_LBUTTONDBLCLK: view->OnHeaderDoubleClick(static_cast<short>(HIWORD(lParam))); break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

CQZ_MivoPropertiesParentView::CQZ_MivoPropertiesParentView(CQZ_MivoWorkspaceUI* owner,
                                                           PROP_GROUP_COLUMN* shown)
    : column(shown), workspace(owner) {
    // The static initializer registers the class once, with the first view constructed, and so
    // before CreateIn needs the class name.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and a double click on a
        // header would do nothing special.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = PropertiesParentViewWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = kPropViewClassName;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}

CQZ_MivoPropertiesParentView::~CQZ_MivoPropertiesParentView() {
    // The window goes first, because Paint draws with the brushes, icons and font given up below.
    DestroyWindow();
    if (upperBrush != nullptr) DeleteObject(upperBrush);
    if (lowerBrush != nullptr) DeleteObject(lowerBrush);
    if (floatingIcon != nullptr) DestroyIcon(floatingIcon);
    if (dockedIcon != nullptr) DestroyIcon(dockedIcon);
    // The font is borrowed from measure, so the pointer is only cleared here and not passed to
    // DeleteObject.
    captionFont = nullptr;
    measure.Release();
}

bool CQZ_MivoPropertiesParentView::CreateIn(HWND parentWindow, std::uint32_t id, const RECT& rect) {
    if (!CreateControlWindow(parentWindow, id, rect, kPropViewClassName, u"", 0)) return false;
    parent = parentWindow;
    itemId = id;
    ownsWindow = true;
    return OnAttached();
}

bool CQZ_MivoPropertiesParentView::OnAttached() {
    // Each resource is made only if it is missing, so attaching again neither leaks nor replaces
    // the earlier ones.
    if (floatingIcon == nullptr) floatingIcon = LoadHeaderIcon(res::IDI_PROP_HEADER_FLOATING);
    if (dockedIcon == nullptr) dockedIcon = LoadHeaderIcon(res::IDI_PROP_HEADER_DOCKED);
    if (upperBrush == nullptr) upperBrush = CreateSolidBrush(kHeaderUpper);
    if (lowerBrush == nullptr) lowerBrush = CreateSolidBrush(kHeaderLower);
    // Clipping the children keeps Paint's full background fill from drawing over the groups'
    // containers and scroll bars.
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_CLIPCHILDREN);
    // Stored as a CQZ_Control pointer because ViewOf reads it back as one; both casts have to name
    // the same type.
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    if (captionFont == nullptr && measure.Init() && measure.SetFontSize(kCaptionFontSize))
        captionFont = measure.font;
    return true;
}

void CQZ_MivoPropertiesParentView::SetBounds(const RECT& rect) {
    if (window == nullptr) return;
    MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, true);
    InvalidateRect(window, nullptr, true);
    if (column == nullptr) return;
    // A floating column is fitted itself, while the docked view goes through the side bar's own
    // docked column.
    if (column->floating)
        column->FitWidth(rect);
    else if (column->sideBar != nullptr)
        column->sideBar->dockedColumn.FitWidth(rect);
}

void CQZ_MivoPropertiesParentView::Paint(HDC dc) {
    RECT client{};
    platform::GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    if (column == nullptr) return;
    const int width = client.right - client.left;
    HGDIOBJ previous = captionFont != nullptr ? SelectObject(dc, captionFont) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    for (const std::unique_ptr<PROP_GROUP>& group : column->groups) {
        // An odd height gives its spare pixel to the lower half: 21 would split into 10 and 11.
        const int half = kPropHeaderHeight / 2;
        const RECT upper{0, group->y, width, group->y + half};
        const RECT lower{0, group->y + half, width, group->y + kPropHeaderHeight};
        FillRect(dc, &upper, upperBrush);
        FillRect(dc, &lower, lowerBrush);
        // A group with no current entry keeps its coloured bands but has neither a caption nor an
        // icon.
        if (group->current == nullptr) continue;
        CQZ_String caption;
        caption.LoadResource(CaptionId(group->current->type));
        RECT text{kCaptionLeft, group->y, width, group->y + kPropHeaderHeight};
        DrawTextW(dc, caption.c_str(), -1, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        HICON icon = group->current->state == PROP_ENTRY_FLOATING ? floatingIcon : dockedIcon;
        if (icon != nullptr)
            DrawIconEx(dc, width - kIconInset, group->y + kIconTop, icon, kIconSize, kIconSize, 0,
                       nullptr, DI_NORMAL);
    }
    // The font belongs to measure and must not stay selected in a device context that outlives
    // this call.
    if (previous != nullptr) SelectObject(dc, previous);
}

bool CQZ_MivoPropertiesParentView::ToggleHeaderAt(int x, int y, bool iconOnly) {
    if (column == nullptr || window == nullptr) return false;
    RECT client{};
    platform::GetClientRect(window, &client);
    const int width = client.right - client.left;
    // In a view 200 pixels wide the icon answers to x from 176 to 192, both ends included.
    if (iconOnly && (x < width - kIconInset || x > width - kIconRightInset)) return false;
    PROP_GROUP* group = column->GroupAt(y);
    if (group == nullptr || y >= group->y + kPropHeaderHeight || group->current == nullptr)
        return false;
    CQZ_MivoPropSideBarUI_Entry* entry = group->current;
    // In the docked column only a docked entry reacts, and it starts to float. In a floating
    // column any entry that is not docked goes back: it is taken out of this group if it was
    // floating, then selected in its docked group if it has one.
    if (!column->floating) {
        if (entry->state == PROP_ENTRY_DOCKED) entry->SetState(PROP_ENTRY_FLOATING);
    } else if (entry->state != PROP_ENTRY_DOCKED) {
        // Read before the next line overwrites the state, since only a floating entry has to be
        // deselected here.
        const bool wasFloating = entry->state == PROP_ENTRY_FLOATING;
        entry->state = PROP_ENTRY_DOCKED;
        if (wasFloating) group->Select(nullptr, PROP_SELECT_TRANSITION);
        if (entry->dockedGroup != nullptr)
            entry->dockedGroup->Select(entry, PROP_SELECT_TRANSITION);
    }
    if (column->sideBar != nullptr) column->sideBar->RefreshAll();
    return false;
}

bool CQZ_MivoPropertiesParentView::OnHeaderIconClick(int x, int y) {
    return ToggleHeaderAt(x, y, true);
}

bool CQZ_MivoPropertiesParentView::OnHeaderDoubleClick(int y) {
    // The x of 0 is a filler: without iconOnly the horizontal position is not tested.
    return ToggleHeaderAt(0, y, false);
}
