#pragma once
// The display back end on GTK 3 (internal to the GTK display). Every GTK call
// runs on the display thread: calls from other threads are carried there.
#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/gtk/gtk_clipboard.h"

namespace platform::gtk {

class GtkBackend : public winsys::DisplayBackend {
public:
    GtkBackend();

    void TopLevelCreated(HWND window) override;
    void TopLevelDestroyed(HWND window) override;
    void TopLevelChanged(HWND window, const RECT& rect, bool visible) override;
    void TopLevelTextChanged(HWND window) override;
    void BeginMoveOrResize(HWND window, LONG_PTR hit, POINT screen) override;
    void Present(HWND window, const RECT& dirty) override;
    void WatchDrawn(HWND window) override;
    void CursorChanged(HCURSOR cursor) override;
    void ModalLoopIdle(HWND window) override;
    void Flush() override;
    void Beep(UINT kind) override;
    std::optional<FILE_CHOOSER_RESULT> RunFileChooser(const FILE_CHOOSER_REQUEST& request) override;
    void ClipboardPublished(const std::vector<winsys::ClipboardItem>& items) override;
    bool OpenAddress(const std::string& utf8Address) override;

    bool RunsEventsOnThisThread() override;
    void DispatchPendingEvents() override;
    void WaitForEvents(std::optional<std::chrono::steady_clock::time_point> until) override;
    void Wake() override;

    // The GTK window that shows a top-level window, or null.
    GtkWindow* WindowOf(HWND window) const;
    // Reads GTK's monitors into the layer.
    void UpdateMonitors();

private:
    struct Shown {
        GtkWidget* window = nullptr;
        GtkWidget* area = nullptr;
        // Menus, drop-downs and tool tips: placed by the layer alone.
        bool popup = false;
        // The display has mapped the window (its map event came) and drawn
        // its backing store on it since.
        bool mapped = false;
        bool drawnSinceMap = false;
        // While the layer waits for the window shown whole: the after-paint
        // handler on the window's frame clock.
        GdkFrameClock* clock = nullptr;
        gulong afterPaint = 0;
    };

    // What a window's signal handlers need: the back end and the layer's
    // window; FreeLink deletes one with its handler.
    struct WindowLink {
        GtkBackend* backend;
        HWND hwnd;
    };
    static void FreeLink(gpointer data, GClosure* closure);

    void OnDisplayThread(std::function<void()> work);
    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data);
    static gboolean OnMapEvent(GtkWidget* widget, GdkEvent* event, gpointer data);
    static void OnUnmap(GtkWidget* widget, gpointer data);
    static void OnAfterPaint(GdkFrameClock* clock, gpointer data);
    // What the drawn watch learns of a window: its map, its unmap, a frame
    // that drew its backing store.
    void NoteMapped(HWND window, bool mapped);
    void NoteDrawn(HWND window);
    // After a frame of a watched window: the layer hears that the window is
    // shown whole, or the watch waits for a later frame.
    void CheckDrawn(HWND window);
    void StopWatchingDrawn(Shown& shown);
    void StartWatchingDrawn(HWND window, Shown& shown, GdkFrameClock* clock);
    // A window watched before it showed: the watch starts once it shows.
    void WatchDrawnOnceShown(HWND window);
    // Whether a window the layer waits for is not shown whole yet.
    bool WatchesDrawn() const;
    // Sets the desktop's icon of the program's windows, at an idle moment
    // when no window waits to be shown whole.
    static gboolean SetProgramIconWhenIdle(gpointer backend);
    // The icon put off for a window being shown, asked for again once no
    // window waits any more.
    void SetDeferredIconLater();
    static gboolean OnPointerBack(GtkWidget* widget, GdkEvent* event, gpointer data);
    static gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer data);
    // The display moved or sized a window (the user's drag, a window manager,
    // another program's request): the layer follows, within the window's
    // smallest tracking size.
    void FollowDisplayPlacement(HWND window, GtkWidget* shown, const GdkEventConfigure& event);
    // Tells the display the smallest size of a sizable window, so that its
    // own sizing (a drag, a window manager) stops there.
    static void SetSmallestSize(HWND window, GtkWidget* shown);
    // Makes the GTK window of a top-level window (and of its owner, without
    // showing that), showing it when asked.
    void Create(HWND window, bool show);
    void Connect(HWND window, const Shown& shown);

    std::thread::id thread_;
    std::map<HWND, Shown> windows_;  // display thread only
    // Windows waiting to be shown whole that have not shown yet.
    std::set<HWND> drawnWatchPending_;  // display thread only
    // Windows the user moves or sizes through the display, until the pointer
    // comes back to them; and whether the layer is taking such a placement
    // now (it is not to be sent back to the display).
    std::set<HWND> following_;  // display thread only
    bool takingDisplayPlacement_ = false;
    GdkCursor* cursor_ = nullptr;
    bool waitedForInput_ = false;  // display thread only: the program has waited for input
    bool iconScheduled_ = false;                     // the program's icon is set at the next idle
    bool iconAfterDrawn_ = false;  // display thread only: the icon waits for a window shown whole
    std::unique_ptr<GtkClipboardBridge> clipboard_;  // display thread only
};

}  // namespace platform::gtk
