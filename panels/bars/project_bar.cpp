/*
 * Draws one tab for each open project and a tab for a new one, and turns presses on them into
 * requests to the workspace. Redraw renders into the main bitmap and invalidates the window; Paint
 * then mostly just copies, rendering again only when the bitmap no longer fits the window. Render
 * also records the tab edges and the add tab's width, which OnLButtonDown uses for hit testing.
 * The list of projects belongs to the workspace and is fetched anew for each render.
 */
#include "panels/bars/project_bar.h"

#include "foundation/text/wide_string.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Clicks here do nothing, even on a tab that reaches this far.
constexpr int kDeadZone = 50;
constexpr LRESULT kWantsAllKeys = 4;

// Gives null until OnAttached has stored the pointer, so the messages sent while the window is
// being created go to DefWindowProcW.
CQZ_MivoControlProjectBar* BarOf(HWND hwnd) {
    auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto* bar = dynamic_cast<CQZ_MivoControlProjectBar*>(control);
    return bar != nullptr && bar->window == hwnd ? bar : nullptr;
}

LRESULT ProjectBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoControlProjectBar* bar = BarOf(hwnd);
    if (bar == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        bar->Paint();
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return kWantsAllKeys;
    case WM_MOUSEMOVE:
    // This bar has no dragging, so moves and releases are swallowed.
    case WM_LBUTTONUP: return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        bar->OnLButtonDown(static_cast<short>(lParam & 0xFFFF),
                           static_cast<short>((lParam >> 16) & 0xFFFF),
                           static_cast<std::uint32_t>(wParam));
        return 0;
    // The second press of a double click arrives as this message, not as WM_LBUTTONDOWN, and only
    // sets the focus. A double click on a close icon therefore asks to close one project, not two.
    case WM_LBUTTONDBLCLK: SetFocus(hwnd); break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterProjectBarClass() {
    // Set only when registration succeeds, so after a failure the next bar's constructor tries
    // again.
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &ProjectBarProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.lpszClassName = kProjectBarClass;
    registered = RegisterClassExW(&wc) != 0;
}

CQZ_MivoControlProjectBar::CQZ_MivoControlProjectBar(CQZ_MivoWorkspaceUI* owner)
    : workspace(owner) {
    RegisterProjectBarClass();
}

CQZ_MivoControlProjectBar::~CQZ_MivoControlProjectBar() {
    DestroyWindow();
}

bool CQZ_MivoControlProjectBar::CreateIn(HWND parentWindow, int id, const RECT& rect) {
    if (!CreateControlWindow(parentWindow, static_cast<std::uint32_t>(id), rect, kProjectBarClass,
                             u"", 0) ||
        !FinishCreate(parentWindow, static_cast<std::uint32_t>(id)))
        return false;
    // Attaching needs the window handle, so it runs only after both creation steps have succeeded.
    return OnAttached();
}

bool CQZ_MivoControlProjectBar::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
    // Adds to the existing class style instead of replacing it; this is what makes Windows send
    // double clicks to the bar.
    SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DBLCLKS));
    icons.Load();
    fonts.Init();
    RECT client{};
    GetClientRect(client);
    barHeight = client.bottom - client.top;
    SetUpSurfaces(client.right - client.left, barHeight);
    return true;
}

// Discards the old contents of both bitmaps, which always share size, format and scale. After
// OnAttached they are still undrawn; Render fills the main one.
void CQZ_MivoControlProjectBar::SetUpSurfaces(int width, int height) {
    // At the window's display scale, so that the tabs' names stay sharp on a
    // scaled screen (a scaled bitmap has 32 bits).
    const int scale = window != nullptr ? GetWindowPixelScale(window) : 1;
    const int format = scale > 1 ? 32 : 24;
    mainBitmap.Create(width, height, format, scale);
    overlayBitmap.Create(width, height, format, scale);
}

CQZ_MivoDataList* CQZ_MivoControlProjectBar::Documents() {
    return workspace != nullptr ? workspace->documents : nullptr;
}

void CQZ_MivoControlProjectBar::RequestSelectDocument(int index) {
    if (workspace != nullptr) workspace->ActivateDocumentAt(index);
}

void CQZ_MivoControlProjectBar::RequestCloseCurrentProject() {
    if (workspace != nullptr) workspace->CloseProject();
}

void CQZ_MivoControlProjectBar::RequestNewProject() {
    if (workspace != nullptr) workspace->NewProject();
}

bool CQZ_MivoControlProjectBar::OnLButtonDown(int x, int y, std::uint32_t) {
    RECT client{};
    GetClientRect(client);
    // Tested before the tabs and reported as handled. With a client 1000 wide, x from 951 to 999
    // is ignored, and x = 950 still reaches the tab test.
    if (x > client.right - kDeadZone && x < client.right && y > client.top && y < client.bottom)
        return true;
    const int tab = TabAtX(tabRightEdges, x);
    if (tab >= 0) {
        const int right = tabRightEdges[static_cast<std::size_t>(tab)];
        RequestSelectDocument(tab);
        // Closing works on the current project, so the selection has to come first. The edge was
        // read before it, since a render in between would rebuild the list.
        if (x > right - kTabCloseZone) RequestCloseCurrentProject();
        return true;
    }
    const int last = tabRightEdges.empty() ? 0 : tabRightEdges.back();
    // The add tab begins at the last edge, or at 0 without tabs. With a last edge of 190 and a
    // width of 98, x = 200 asks for a new project and x = 300 does nothing. The result is false in
    // both cases.
    if (x < last + addTabWidth) RequestNewProject();
    return false;
}

bool CQZ_MivoControlProjectBar::ClickAt(int x, int y, std::uint32_t keys) {
    OnLButtonDown(x, y, keys);
    return true;
}

bool CQZ_MivoControlProjectBar::FindInsertPosition(int x, int& index, int& lineX) {
    return FindTabInsertPosition(tabRightEdges, x, index, lineX);
}

void CQZ_MivoControlProjectBar::Render() {
    CQZ_MivoDataList* list = Documents();
    // Without a list the earlier picture and its tab edges are both kept, so they still match each
    // other.
    if (list == nullptr) return;
    tabRightEdges.clear();
    RECT client{};
    GetClientRect(client);
    const int width = client.right - client.left;
    const int h = client.bottom - client.top;
    // Any change in size or scale makes new bitmaps before drawing, so the picture fits the window
    // exactly.
    if (width != mainBitmap.width || h != mainBitmap.height ||
        mainBitmap.scale != GetWindowPixelScale(window))
        SetUpSurfaces(width, h);
    fonts.Init();
    FillBarBackground(mainBitmap, width, h);
    int x = 0;
    for (const auto& document : list->documents) {
        if (document == nullptr) continue;
        const char16_t* name = document->name.c_str() != nullptr ? document->name.c_str() : u"";
        const int tw = fonts.TextWidth(name, false);
        // The 28 extra pixels hold the margins and the close icon. A name 60 wide at x = 0 gives
        // text from 4 to 64, the icon at 68, a separator from 87 to 88 and the edge at 88, where
        // the next tab starts.
        const int r = x + tw + 28;
        const bool current = document.get() == list->currentDocument;
        if (current) {
            // Only the current project gets the two-tone fill; the other tabs show the bar's
            // background.
            FillBarRect(mainBitmap, x, 0, r, h / 2, kTabCurrentTop);
            FillBarRect(mainBitmap, x, h / 2, r, h, kTabCurrentBottom);
        }
        FrameBarRect(mainBitmap, x + 1, 1, x + tw + 27, h - 1, current ? kWhite : kTabFrame);
        FillBarRect(mainBitmap, x + tw + 27, 0, r, h, kTabSeparator);
        DrawBarText(mainBitmap, fonts.measure.font, name, RECT{x + 4, 0, x + tw + 4, 16});
        DrawBarIcon(mainBitmap, icons.close, x + tw + 8, h / 2 - 8);
        tabRightEdges.push_back(r);
        x = r;
    }
    CQZ_String caption;
    caption.LoadResource(res::IDS_PROJECT_BAR_NEW_PROJECT);
    const char16_t* text = caption.c_str() != nullptr ? caption.c_str() : u"";
    const int tw = fonts.TextWidth(text, true);
    // Recomputed on each render because the caption comes from the resources and its width depends
    // on the text and font.
    addTabWidth = tw + 28;
    FillBarRect(mainBitmap, x, 0, x + tw + 32, h, kAddTabFill);
    FrameBarRect(mainBitmap, x + 1, 1, x + 1 + tw + 30, h - 1, kWhite);
    DrawBarIcon(mainBitmap, icons.add, x + 5, h / 2 - 8);
    DrawBarText(mainBitmap, fonts.italic, text, RECT{x + 25, 0, x + tw + 29, 16});
    FrameBarRect(mainBitmap, 0, 0, width, h, kTabSeparator);
}

void CQZ_MivoControlProjectBar::Paint() {
    if (window == nullptr || !IsVisible()) return;
    RECT client{};
    GetClientRect(client);
    // A change in the projects alone does not cause a render here; it shows only after Redraw.
    if (client.right - client.left != mainBitmap.width ||
        mainBitmap.scale != GetWindowPixelScale(window))
        Render();
    if (presentMode == 1) {
        overlayBitmap.BlitToWindow(nullptr, window, nullptr);
    } else {
        mainBitmap.BlitToWindow(&client, window, nullptr);
    }
}

void CQZ_MivoControlProjectBar::SetPresentMode(int mode) {
    presentMode = mode;
    Paint();
}

void CQZ_MivoControlProjectBar::Redraw() {
    // Rendering must happen here because Paint would otherwise copy the old picture. It also runs
    // while the bar is hidden, so the tab edges are current when it is shown.
    Render();
    presentMode = 0;
    if (window != nullptr) InvalidateRect(window, nullptr, 0);
}
