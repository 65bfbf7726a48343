// The welcome screen over a still picture of the main window: the panels
// hidden, the overlay with the captured picture, the welcome page on it; and
// everything back when it goes.
#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "editing/selection/selection_set.h"
#include "foundation/text/log_file.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_styles.h"
#include "resources/resource_ids.h"
#include "workspace/bars/quick_bar.h"
#include "workspace/bars/status_bar.h"
#include "workspace/window/child_windows.h"
#include "workspace/window/welcome_page.h"
#include "workspace/window/workspace_dialog.h"
#include "workspace/window/workspace_ui.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"

using namespace platform;

namespace {

// The attribute lets the compiler check the arguments against the format string, as it does for
// printf.
void WelcomeStep(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes one line to the start-up log: elapsed time, message, line end. Without an active log
// nothing is written, so callers need no check of their own.
void WelcomeStep(const char* format, ...) {
    CQZ_LogFile* log = ActiveInitLog();
    if (log == nullptr) return;
    log->LogElapsed(true);
    va_list args;
    va_start(args, format);
    log->VPrintf(format, args);
    va_end(args);
    log->Printf("\n");
}

// Narrows a handle to the unsigned value that %x expects; in a 64-bit build the upper half of the
// pointer is dropped, so the result is fit for the log only.
unsigned HandleValue(const void* handle) {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(handle));
}

// The working panels of the window, as the welcome screen hides and shows
// them, with their log names.
struct PANEL {
    const char* name;
    // Unused places hold 0, which the loops over the table skip.
    int ids[3];
};
constexpr PANEL kPanels[] = {
    {"toolbar", {res::IDC_WORKSPACE_QUICKBAR, res::IDC_WORKSPACE_MENU_BUTTON, 0}},
    {"project bar", {res::IDC_WORKSPACE_PROJECT_BAR, 0, 0}},
    {"mat", {res::IDC_WORKSPACE_MAT, res::IDC_WORKSPACE_HSCROLL, res::IDC_WORKSPACE_VSCROLL}},
    {"page bar", {res::IDC_WORKSPACE_PAGE_BAR, 0, 0}},
    {"tools", {res::IDC_WORKSPACE_TOOLS, 0, 0}},
    {"footer", {res::IDC_WORKSPACE_FOOTER, 0, 0}},
    {"statusbar", {res::IDC_WORKSPACE_STATUS_BAR, 0, 0}},
    {"prop", {res::IDC_WORKSPACE_PROP_VIEW, 0, 0}},
    {"prop bar", {res::IDC_WORKSPACE_PROP_SIDE_BAR, 0, 0}},
    {"props", {res::IDC_WORKSPACE_PROP_SPLIT_BAR, 0, 0}},
};

// A 24-bit bottom-up DIB section of the client size with the window painted
// into it; null when it cannot be made.
HBITMAP CaptureClient(HWND window, int width, int height) {
    // Gives the bitmap to the caller, who must delete it. The memory device context is only needed
    // for the drawing and is deleted here whether or not the bitmap could be made.
    HDC memory = CreateCompatibleDC(nullptr);
    if (memory == nullptr) return nullptr;
    WelcomeStep("bmp %d,%d", width, height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // Each row of a DIB is padded to a multiple of four bytes. A width of 101 needs 303 bytes and
    // gives 2423 / 32 = 75, then 75 * 4 + 4 = 304; a width of 100 gives 74 * 4 + 4 = 300, which
    // needs no padding.
    info.bmiHeader.biSizeImage = static_cast<DWORD>(((width * 24 - 1) / 32 * 4 + 4) * height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    WelcomeStep("dib %x", HandleValue(bitmap));
    if (bitmap != nullptr) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        WelcomeStep("select");
        // WM_PRINT asks the window to draw itself into the given device context. It is sent, not
        // posted, so the drawing is done before the bitmap is taken out again.
        SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(memory), 0x34);
        WelcomeStep("capture");
        // The bitmap must be out of the device context before it is handed on: GDI does not delete
        // a bitmap that is still selected.
        SelectObject(memory, previous);
        WelcomeStep("select");
    }
    WelcomeStep("delete %x", HandleValue(memory));
    DeleteDC(memory);
    return bitmap;
}

}  // namespace

// Without a window the area is an empty rectangle at 0,0.
RECT CQZ_MivoWorkspaceUI::WelcomeArea() {
    RECT client{};
    if (window != nullptr) GetClientRect(window, &client);
    return client;
}

// Narrows the base class's client area to the strip between the visible bars. In a client 800
// high, with the upper bar ending at 40 and the lower one starting at 780, the area runs from 40
// to 780; left and right stay as they are.
RECT CQZ_MivoWorkspaceDialog::WelcomeArea() {
    RECT area = CQZ_MivoWorkspaceUI::WelcomeArea();
    // The bars' own flags: the window itself may not be shown yet.
    auto shown = [](HWND bar) {
        return bar != nullptr && (GetWindowLongPtrW(bar, GWL_STYLE) & WS_VISIBLE) != 0;
    };
    HWND top = quickBar ? quickBar->GetHwnd() : nullptr;
    if (shown(top)) area.top = std::max(area.top, ChildRectIn(window, top).bottom);
    HWND bottom = statusBar ? statusBar->GetHwnd() : nullptr;
    if (shown(bottom)) area.bottom = std::min(area.bottom, ChildRectIn(window, bottom).top);
    // In a very low window the bars can overlap: an upper bar ending at 40 and a lower one
    // starting at 30 would give a height of -10. The bottom is raised to 40, so the height is 0.
    if (area.bottom < area.top) area.bottom = area.top;
    return area;
}

// Does nothing while there is no overlay, and sizes the overlay alone while there is no page yet.
void CQZ_MivoWorkspaceUI::LayoutWelcomeScreen() {
    HWND overlay = welcomeBackground != nullptr ? welcomeBackground->GetHwnd() : nullptr;
    if (overlay == nullptr) return;
    const RECT area = WelcomeArea();
    MoveWindow(overlay, area.left, area.top, area.right - area.left, area.bottom - area.top, 1);
    // The page fills the overlay.
    if (HWND page = welcomeWindow != nullptr ? welcomeWindow->GetHwnd() : nullptr) {
        // Read after the overlay has moved, so the page gets the new size. The page is a child of
        // the overlay, hence its position 0,0.
        RECT inside{};
        GetClientRect(overlay, &inside);
        MoveWindow(page, 0, 0, inside.right, inside.bottom, 1);
    }
}

// The menus are set first, in both directions. Showing then hides the panels and builds the
// overlay with the page on it; hiding deletes both and puts the panels back. Both windows are kept
// between repeated shows, and their pointers are null while the screen is down.
bool CQZ_MivoWorkspaceUI::ShowWelcomeScreen(bool show) {
    const bool enabled = !show;
    WelcomeStep("File menu");
    AdjustFileMenu(enabled);
    WelcomeStep("Edit menu");
    AdjustEditMenu(enabled);
    WelcomeStep("data");
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    // Stays null without a document or current page, or when the page's selection is of another
    // type; the object menus are adjusted with that null.
    auto* selection = document != nullptr && document->currentPage != nullptr
                          ? dynamic_cast<SELECTION_SET*>(document->currentPage->selection.get())
                          : nullptr;
    WelcomeStep("page menu");
    EnablePageMenu(enabled);
    WelcomeStep("path menu");
    AdjustPathMenuItems(pathMenu);
    WelcomeStep("text menu");
    EnableTextMenu(enabled);
    WelcomeStep("view menu");
    EnableViewMenu(enabled);
    WelcomeStep("cutter menu");
    EnableCutterMenu(enabled);
    WelcomeStep("window menu");
    EnableWindowMenu(enabled);
    WelcomeStep("object menu");
    AdjustObjectMenus(enabled, selection);
    WelcomeStep("undo menu");
    UpdateUndoMenu();

    // The menus above are adjusted even before the window exists; everything below needs it.
    if (window == nullptr) return true;
    if (show) {
        RECT client{};
        GetClientRect(window, &client);
        const int width = client.right, height = client.bottom;
        // The panels as they are now, before the first hiding; a second show
        // keeps what the first remembered.
        const bool firstShow = welcomeWindow == nullptr && welcomeBackground == nullptr;
        if (firstShow) savedPanelVisibility.clear();
        // A window not shown yet has no picture to keep: at start-up the
        // welcome screen goes again before the window first shows.
        HBITMAP picture = IsWindowVisible(window) ? CaptureClient(window, width, height) : nullptr;
        // Hiding starts only after the capture, because the picture has to show the panels still
        // in place.
        for (const PANEL& panel : kPanels) {
            for (int id : panel.ids) {
                HWND item = id != 0 ? GetDlgItem(window, id) : nullptr;
                if (item == nullptr) continue;
                // The panel's own flag: the window itself may not be shown yet.
                if (firstShow)
                    savedPanelVisibility.emplace_back(
                        item, (GetWindowLongPtrW(item, GWL_STYLE) & WS_VISIBLE) != 0);
                ShowWindow(item, SW_HIDE);
            }
            WelcomeStep("%s", panel.name);
        }
        if (welcomeBackground == nullptr) {
            WelcomeStep("transbg");
            welcomeBackground = new CQZ_MivoTransparentBgUI(this);
            welcomeBackground->CreateModeless(MAKEINTRESOURCEW(res::IDD_WELCOME_BACKGROUND), window,
                                              0);
            WelcomeStep("set image");
        }
        if (picture != nullptr) welcomeBackground->image.SetBitmap(picture);
        WelcomeStep("delete 2 %x", HandleValue(picture));
        // CaptureClient left the bitmap to this function, so it is deleted here. It is null when
        // the window was not visible or the capture failed, and then SetBitmap is skipped too.
        if (picture != nullptr) DeleteObject(picture);
        // This area only goes to the log; LayoutWelcomeScreen works it out again when it places
        // the windows.
        const RECT area = WelcomeArea();
        WelcomeStep("bounds %d,%d, %d, %d", static_cast<int>(area.left), static_cast<int>(area.top),
                    static_cast<int>(area.right - area.left),
                    static_cast<int>(area.bottom - area.top));
        HWND overlay = welcomeBackground->GetHwnd();
        if (overlay != nullptr) {
            WelcomeStep("transshow");
            ShowWindow(overlay, SW_SHOW);
            // The two flags make Windows ignore the zero position and size, so only the stacking
            // order changes.
            SetWindowPos(overlay, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
        if (welcomeWindow == nullptr) {
            WelcomeStep("create welcome");
            welcomeWindow = new CQZ_MivoWelcomeUI(this);
            WelcomeStep("load");
            // The page is created inside the overlay's window, which is why the overlay has to be
            // made first.
            welcomeWindow->CreateModeless(MAKEINTRESOURCEW(res::IDD_WELCOME_PAGE), overlay, 2235);
        }
        WelcomeStep("show");
        if (HWND page = welcomeWindow->GetHwnd()) {
            ShowWindow(page, SW_SHOW);
            SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
        // The layout waits until overlay and page both exist, so that one call sizes the two.
        LayoutWelcomeScreen();
        WelcomeStep("save");
        WelcomeStep("recover");
        if (recoveredCount > 0) {
            WelcomeStep("recover show");
            // Cleared before the dialog opens: it runs modally, and showing the welcome screen
            // again meanwhile would otherwise open it a second time.
            recoveredCount = 0;
            welcomeWindow->ShowRecoveredProjects();
        }
    } else {
        // Noted before the pointer is cleared, since the saved visibility further down is applied
        // only if a page was really up.
        const bool pageClosed = welcomeWindow != nullptr;
        if (welcomeWindow != nullptr) {
            if (HWND first = welcomeWindow->newProjectButton.window) EnableWindow(first, 0);
            // The page goes before the overlay: its window is a child of the overlay's and would
            // otherwise be destroyed along with it while the page object still existed.
            delete welcomeWindow;
            welcomeWindow = nullptr;
        }
        if (welcomeBackground != nullptr) {
            delete welcomeBackground;
            welcomeBackground = nullptr;
        }
        // First every panel but the page bar is shown. If no welcome page was up, that is the
        // final state; otherwise the saved flags then correct it panel by panel.
        for (const PANEL& panel : kPanels)
            for (int id : panel.ids) {
                // The page bar keeps its own visibility: shown without the
                // room made for it, it would cover the mat's scroll bar.
                if (id == 0 || id == res::IDC_WORKSPACE_PAGE_BAR) continue;
                if (HWND item = GetDlgItem(window, id)) ShowWindow(item, SW_SHOW);
            }
        if (pageClosed) {
            // A panel hidden before the welcome screen came is hidden again here, and the page bar
            // gets its own former state back. Handles whose windows have been destroyed since are
            // passed over.
            for (const auto& [item, visible] : savedPanelVisibility)
                if (IsWindow(item)) ShowWindow(item, visible ? SW_SHOW : SW_HIDE);
            savedPanelVisibility.clear();
        }
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // The focus goes to the mat last, once the panels have their final visibility.
        if (HWND mat = GetDlgItem(window, res::IDC_WORKSPACE_MAT)) SetFocus(mat);
    }
    WelcomeStep("welcome done");
    return true;
}
