#include "platform/winsys/gtk/gtk_backend.h"

#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>

#include <algorithm>

#include "platform/text/utf.h"
#include "platform/winsys/backend/display_input.h"
#include "platform/winsys/gtk/gtk_addresses.h"
#include "platform/winsys/gtk/gtk_cursors.h"
#include "platform/winsys/gtk/gtk_display.h"
#include "platform/winsys/gtk/gtk_file_chooser.h"
#include "platform/winsys/gtk/gtk_input.h"
#include "platform/winsys/gtk/gtk_input_method.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "platform/winsys/window_styles.h"

namespace platform::gtk {

using namespace winsys;

namespace {

// The display shows the window at a new density (moved to another monitor,
// or the desktop's scale changed): the backing store follows.
void OnScaleFactor(GObject* area, GParamSpec*, gpointer data) {
    SetTopLevelScale(static_cast<HWND>(data), gtk_widget_get_scale_factor(GTK_WIDGET(area)));
}

// The desktop's icon of the program's windows. Looking it up by name loads
// the icon theme (a twentieth of start-up), so it waits until the program
// first falls idle after its first window showed and no window waits to be
// shown whole (GtkBackend::SetProgramIconWhenIdle); windows realized before
// then get it as well.
void SetProgramIcon() {
    gtk_window_set_default_icon_name(kDesktopProgramName);
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l != nullptr; l = l->next) {
        GtkWindow* window = GTK_WINDOW(l->data);
        if (gtk_window_get_window_type(window) == GTK_WINDOW_TOPLEVEL &&
            gtk_widget_get_realized(GTK_WIDGET(window)) &&
            gtk_window_get_icon_name(window) == nullptr && gtk_window_get_icon(window) == nullptr)
            gtk_window_set_icon_name(window, kDesktopProgramName);
    }
    g_list_free(all);
}

gboolean EndWait(gpointer) {
    return G_SOURCE_REMOVE;
}

void RunWork(gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
}

gboolean RunWorkOnce(gpointer data) {
    RunWork(data);
    return G_SOURCE_REMOVE;
}

void DeleteWork(gpointer data) {
    delete static_cast<std::function<void()>*>(data);
}

// Where GTK is to put a window of the layer's screen rectangle `rect`. A
// Wayland client never learns where its windows are: GTK counts a pop-up's
// position from its owner's corner, so a pop-up goes by its offset from the
// owner (the layer's own placement of both).
POINT DisplayPosition(HWND hwnd, const RECT& rect) {
    const POINT screen{rect.left, rect.top};
    if (!GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default())) return screen;
    const std::optional<TopLevelFacts> facts = FactsOfTopLevel(hwnd);
    if (!facts || facts->owner == nullptr) return screen;
    const std::optional<TopLevelFacts> owner = FactsOfTopLevel(facts->owner);
    if (!owner) return screen;
    return POINT{rect.left - owner->rect.left, rect.top - owner->rect.top};
}

void PlaceShown(HWND hwnd, GtkWidget* window, const RECT& rect) {
    const int width = std::max<int>(RectWidth(rect), 1);
    const int height = std::max<int>(RectHeight(rect), 1);
    gtk_window_resize(GTK_WINDOW(window), width, height);
    const POINT at = DisplayPosition(hwnd, rect);
    gtk_window_move(GTK_WINDOW(window), at.x, at.y);
}

}  // namespace

gboolean GtkBackend::SetProgramIconWhenIdle(gpointer data) {
    auto* backend = static_cast<GtkBackend*>(data);
    // The icon theme's loading would hold back the frames of a window
    // being shown: the icon comes once that window is shown whole.
    if (backend->WatchesDrawn()) {
        backend->iconAfterDrawn_ = true;
        return G_SOURCE_REMOVE;
    }
    SetProgramIcon();
    return G_SOURCE_REMOVE;
}

void GtkBackend::SetDeferredIconLater() {
    if (!iconAfterDrawn_ || WatchesDrawn()) return;
    iconAfterDrawn_ = false;
    g_idle_add_full(G_PRIORITY_LOW, SetProgramIconWhenIdle, this, nullptr);
}

void GtkBackend::FreeLink(gpointer data, GClosure*) {
    delete static_cast<WindowLink*>(data);
}

GtkBackend::GtkBackend()
    : thread_(std::this_thread::get_id()), clipboard_(std::make_unique<GtkClipboardBridge>()) {}

void GtkBackend::ClipboardPublished(const std::vector<winsys::ClipboardItem>& items) {
    OnDisplayThread([this, items] { clipboard_->Publish(items); });
}

bool GtkBackend::RunsEventsOnThisThread() {
    return std::this_thread::get_id() == thread_;
}

void GtkBackend::OnDisplayThread(std::function<void()> work) {
    if (RunsEventsOnThisThread()) {
        work();
        return;
    }
    g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, RunWorkOnce,
                               new std::function<void()>(std::move(work)), DeleteWork);
}

void GtkBackend::TopLevelCreated(HWND window) {
    // A hidden window gets its GTK window when it first shows: most made at
    // start-up (the library, the floating panels, tool tips) show later or
    // never, and each costs the display a realized window.
    OnDisplayThread([this, window] {
        const std::optional<TopLevelFacts> facts = FactsOfTopLevel(window);
        if (facts && (facts->style & WS_VISIBLE)) Create(window, true);
    });
}

void GtkBackend::Create(HWND hwnd, bool show) {
    const std::optional<TopLevelFacts> found = FactsOfTopLevel(hwnd);
    if (!found || windows_.count(hwnd) != 0) return;
    const TopLevelFacts& facts = *found;
    // The owner, hidden until now, gets its window too: this one stays on
    // top of it as before.
    if (facts.owner != nullptr && WindowOf(facts.owner) == nullptr) Create(facts.owner, false);
    // Menus, drop-downs and tool tips are placed exactly and take no focus
    // from their owner; everything else is an ordinary window.
    const bool popup = (facts.style & WS_POPUP) && (facts.style & WS_CAPTION) != WS_CAPTION;
    Shown shown;
    shown.window = gtk_window_new(popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
    // The layer draws the frame itself, so the window looks as it does in
    // the headless rendering.
    gtk_window_set_decorated(GTK_WINDOW(shown.window), FALSE);
    gtk_widget_set_app_paintable(shown.window, TRUE);
    gtk_window_set_title(GTK_WINDOW(shown.window), Utf16ToUtf8(facts.text).c_str());
    shown.area = gtk_drawing_area_new();
    gtk_container_add(GTK_CONTAINER(shown.window), shown.area);
    if (facts.owner != nullptr) {
        if (GtkWindow* owner = WindowOf(facts.owner)) {
            gtk_window_set_transient_for(GTK_WINDOW(shown.window), owner);
            if (!popup)
                gtk_window_set_type_hint(GTK_WINDOW(shown.window), GDK_WINDOW_TYPE_HINT_DIALOG);
        }
    }
    shown.popup = popup;
    Connect(hwnd, shown);
    if (!popup) SetSmallestSize(hwnd, shown.window);
    PlaceShown(hwnd, shown.window, facts.rect);
    windows_[hwnd] = shown;
    if (!show) return;
    gtk_widget_show_all(shown.window);
    WatchDrawnOnceShown(hwnd);
    if (!popup && !iconScheduled_) {
        iconScheduled_ = true;
        g_idle_add_full(G_PRIORITY_LOW, SetProgramIconWhenIdle, this, nullptr);
    }
}

namespace {

GdkWindowEdge EdgeOf(LONG_PTR hit) {
    switch (hit) {
    case HTLEFT: return GDK_WINDOW_EDGE_WEST;
    case HTRIGHT: return GDK_WINDOW_EDGE_EAST;
    case HTTOP: return GDK_WINDOW_EDGE_NORTH;
    case HTTOPLEFT: return GDK_WINDOW_EDGE_NORTH_WEST;
    case HTTOPRIGHT: return GDK_WINDOW_EDGE_NORTH_EAST;
    case HTBOTTOM: return GDK_WINDOW_EDGE_SOUTH;
    case HTBOTTOMLEFT: return GDK_WINDOW_EDGE_SOUTH_WEST;
    default: return GDK_WINDOW_EDGE_SOUTH_EAST;
    }
}

// Whether the display still holds the pointer's first button down.
bool PrimaryButtonDown(GtkWindow* window) {
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window)));
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(window));
    if (pointer == nullptr || shown == nullptr) return false;
    GdkModifierType state{};
    gdk_device_get_state(pointer, shown, nullptr, &state);
    return (state & GDK_BUTTON1_MASK) != 0;
}

// Whether a configure report tells where the window is on the screen. On
// X11 under a window manager, which holds the window in a frame of its own,
// only the manager's own reports do: the server's tell of the place inside
// the frame, and GTK's translation of one may come before the manager has
// put the frame in place (a dialog it places reports the screen's corner).
bool ReportsScreenPlace(GtkWidget* shown, const GdkEventConfigure& event) {
    GdkWindow* window = gtk_widget_get_window(shown);
    if (event.send_event || window == nullptr || !GDK_IS_X11_WINDOW(window)) return true;
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), &root, &parent,
                   &children, &count) == 0)
        return true;
    if (children != nullptr) XFree(children);
    return parent == root;
}

}  // namespace

gboolean GtkBackend::OnPointerBack(GtkWidget*, GdkEvent*, gpointer data) {
    const auto* link = static_cast<const WindowLink*>(data);
    link->backend->following_.erase(link->hwnd);
    return FALSE;
}

gboolean GtkBackend::OnConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer data) {
    const auto* link = static_cast<const WindowLink*>(data);
    link->backend->FollowDisplayPlacement(link->hwnd, widget, *event);
    return FALSE;
}

void GtkBackend::SetSmallestSize(HWND hwnd, GtkWidget* shown) {
    const SIZE smallest = SmallestTrackSize(hwnd);
    if (smallest.cx <= 0 && smallest.cy <= 0) return;
    GdkGeometry geometry{};
    geometry.min_width = std::max<int>(smallest.cx, 1);
    geometry.min_height = std::max<int>(smallest.cy, 1);
    gtk_window_set_geometry_hints(GTK_WINDOW(shown), nullptr, &geometry, GDK_HINT_MIN_SIZE);
}

void GtkBackend::FollowDisplayPlacement(HWND hwnd, GtkWidget* shown,
                                        const GdkEventConfigure& event) {
    // A pop-up goes where the layer puts it; any other window may be placed
    // by the desktop at any time, and what the display shows is its place.
    auto found = windows_.find(hwnd);
    if (found == windows_.end() || (found->second.popup && following_.count(hwnd) == 0)) return;
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    int x = rect.left, y = rect.top;
    // A Wayland client never learns its position: the layer keeps its own,
    // as it does for a report that does not tell the place on the screen.
    if (!GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default()) && ReportsScreenPlace(shown, event))
        gtk_window_get_position(GTK_WINDOW(shown), &x, &y);
    // Without a window manager the display takes any size a program asks
    // for, one pixel high included: the window keeps its smallest size, and
    // the display is sent that size back.
    const SIZE smallest = SmallestTrackSize(hwnd);
    const int width = std::max<int>(event.width, smallest.cx);
    const int height = std::max<int>(event.height, smallest.cy);
    const bool kept = width == event.width && height == event.height;
    if (x == rect.left && y == rect.top && width == RectWidth(rect) &&
        height == RectHeight(rect)) {
        if (!kept) PlaceShown(hwnd, shown, rect);
        return;
    }
    takingDisplayPlacement_ = kept;
    SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    takingDisplayPlacement_ = false;
}

void GtkBackend::BeginMoveOrResize(HWND window, LONG_PTR hit, POINT screen) {
    OnDisplayThread([this, window, hit, screen] {
        auto found = windows_.find(window);
        if (found == windows_.end()) return;
        GtkWindow* shown = GTK_WINDOW(found->second.window);
        // The button may be up already (a quick click): a drag begun now
        // would wait for a release that has passed, and without a window
        // manager the display's own move would hold the pointer until the
        // next click.
        if (!PrimaryButtonDown(shown)) return;
        following_.insert(window);
        const guint32 time = gtk_get_current_event_time();
        if (hit == HTCAPTION) {
            gtk_window_begin_move_drag(shown, 1, screen.x, screen.y, time);
        } else {
            gtk_window_begin_resize_drag(shown, EdgeOf(hit), 1, screen.x, screen.y, time);
        }
        // The display holds the pointer until the button comes up: the layer
        // sees the release now, so its button state does not stay down.
        winsys::DeliverMouseButton(winsys::MouseButton::Left, false, screen);
    });
}

gboolean GtkBackend::OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    const auto* link = static_cast<const WindowLink*>(data);
    if (!PaintBackingStore(link->hwnd, cr)) return FALSE;
    link->backend->NoteDrawn(link->hwnd);
    return TRUE;
}

void GtkBackend::Connect(HWND hwnd, const Shown& shown) {
    g_signal_connect_data(shown.area, "draw", G_CALLBACK(OnDraw), new WindowLink{this, hwnd},
                          FreeLink, GConnectFlags{});
    // The map event says the display shows the window: what is drawn after
    // it is on the screen.
    g_signal_connect_data(shown.window, "map-event", G_CALLBACK(OnMapEvent),
                          new WindowLink{this, hwnd}, FreeLink, GConnectFlags{});
    g_signal_connect_data(shown.window, "unmap", G_CALLBACK(OnUnmap), new WindowLink{this, hwnd},
                          FreeLink, GConnectFlags{});
    g_signal_connect_data(shown.window, "configure-event", G_CALLBACK(OnConfigure),
                          new WindowLink{this, hwnd}, FreeLink, GConnectFlags{});
    // The pointer back in the window: whatever drag the display ran is over.
    g_signal_connect_data(shown.area, "motion-notify-event", G_CALLBACK(OnPointerBack),
                          new WindowLink{this, hwnd}, FreeLink, GConnectFlags{});
    ConnectInput(hwnd, shown.window, shown.area);
    g_signal_connect(shown.area, "notify::scale-factor", G_CALLBACK(OnScaleFactor), hwnd);
    gtk_widget_realize(shown.area);
    AttachInputMethod(shown.window, shown.area);
    SetTopLevelScale(hwnd, gtk_widget_get_scale_factor(shown.area));
    if (cursor_ != nullptr) gdk_window_set_cursor(gtk_widget_get_window(shown.area), cursor_);
}

void GtkBackend::TopLevelDestroyed(HWND window) {
    OnDisplayThread([this, window] {
        drawnWatchPending_.erase(window);
        auto found = windows_.find(window);
        if (found == windows_.end()) return;
        StopWatchingDrawn(found->second);
        gtk_widget_destroy(found->second.window);
        windows_.erase(found);
        following_.erase(window);
        SetDeferredIconLater();
    });
}

void GtkBackend::TopLevelChanged(HWND window, const RECT& rect, bool visible) {
    OnDisplayThread([this, window, rect, visible] {
        auto found = windows_.find(window);
        if (found == windows_.end()) {
            // Shown for the first time: made where the layer has it now.
            if (visible) Create(window, true);
            return;
        }
        const Shown& shown = found->second;
        // What the display itself did is not sent back to it.
        if (!takingDisplayPlacement_) PlaceShown(window, shown.window, rect);
        if (visible && !gtk_widget_get_visible(shown.window)) {
            gtk_widget_show_all(shown.window);
            WatchDrawnOnceShown(window);
        }
        if (!visible && gtk_widget_get_visible(shown.window)) gtk_widget_hide(shown.window);
    });
}

void GtkBackend::TopLevelTextChanged(HWND window) {
    OnDisplayThread([this, window] {
        GtkWindow* shown = WindowOf(window);
        const std::optional<TopLevelFacts> facts = FactsOfTopLevel(window);
        if (shown != nullptr && facts)
            gtk_window_set_title(shown, Utf16ToUtf8(facts->text).c_str());
    });
}

void GtkBackend::Present(HWND window, const RECT& dirty) {
    OnDisplayThread([this, window, dirty] {
        auto found = windows_.find(window);
        if (found == windows_.end()) return;
        gtk_widget_queue_draw_area(found->second.area, dirty.left, dirty.top, RectWidth(dirty),
                                   RectHeight(dirty));
    });
}

void GtkBackend::CursorChanged(HCURSOR cursor) {
    OnDisplayThread([this, cursor] {
        if (cursor_ != nullptr) g_object_unref(cursor_);
        // Until the program first waits for input (its start, with the wait
        // cursor up) an animated cursor shows its first picture only.
        cursor_ = MakeGdkCursor(gdk_display_get_default(), cursor, !waitedForInput_);
        for (const auto& [hwnd, shown] : windows_) {
            if (GdkWindow* gdkWindow = gtk_widget_get_window(shown.area))
                gdk_window_set_cursor(gdkWindow, cursor_);
        }
    });
}

void GtkBackend::ModalLoopIdle(HWND window) {
    // Only the desktop is told: the layer keeps input to the loop itself
    // (owners disabled, a menu's tracker taking every message). GTK's modal
    // grab would hand the pointer of the program's other windows to this
    // one's frame, where nothing sees it: a menu's cascaded pop-ups and the
    // windows outside it would never get the mouse.
    OnDisplayThread([this, window] {
        auto found = windows_.find(window);
        if (found == windows_.end()) return;
        if (GdkWindow* shown = gtk_widget_get_window(found->second.window))
            gdk_window_set_modal_hint(shown, TRUE);
    });
}

void GtkBackend::Flush() {
    OnDisplayThread([] { gdk_display_flush(gdk_display_get_default()); });
}

void GtkBackend::Beep(UINT /*kind*/) {
    OnDisplayThread([] { gdk_display_beep(gdk_display_get_default()); });
}

bool GtkBackend::OpenAddress(const std::string& utf8Address) {
    return LaunchAddress(utf8Address);
}

std::optional<FILE_CHOOSER_RESULT> GtkBackend::RunFileChooser(const FILE_CHOOSER_REQUEST& request) {
    // GTK lives on the display thread only; other threads get no dialog.
    if (!RunsEventsOnThisThread()) return std::nullopt;
    GtkWindow* parent =
        request.owner != nullptr ? WindowOf(GetAncestor(request.owner, GA_ROOT)) : nullptr;
    return RunGtkFileChooser(parent, request);
}

void GtkBackend::DispatchPendingEvents() {
    // Bounded, so a source that is always ready cannot starve the queue.
    for (int i = 0; i < 64 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

void GtkBackend::WaitForEvents(std::optional<std::chrono::steady_clock::time_point> until) {
    waitedForInput_ = true;
    if (!until) {
        g_main_context_iteration(nullptr, TRUE);
        return;
    }
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*until - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
        DispatchPendingEvents();
        return;
    }
    GSource* timeout = g_timeout_source_new(static_cast<guint>(left.count()));
    g_source_set_callback(timeout, EndWait, nullptr, nullptr);
    g_source_attach(timeout, nullptr);
    g_main_context_iteration(nullptr, TRUE);
    g_source_destroy(timeout);
    g_source_unref(timeout);
}

void GtkBackend::Wake() {
    g_main_context_wakeup(nullptr);
}

GtkWindow* GtkBackend::WindowOf(HWND window) const {
    auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : GTK_WINDOW(found->second.window);
}

void GtkBackend::UpdateMonitors() {
    GdkDisplay* display = gdk_display_get_default();
    std::vector<DisplayMonitor> records;
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    const int count = gdk_display_get_n_monitors(display);
    for (int i = 0; i < count; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, i);
        GdkRectangle bounds, work;
        gdk_monitor_get_geometry(monitor, &bounds);
        gdk_monitor_get_workarea(monitor, &work);
        DisplayMonitor record{
            RECT{bounds.x, bounds.y, bounds.x + bounds.width, bounds.y + bounds.height},
            RECT{work.x, work.y, work.x + work.width, work.y + work.height},
            gdk_monitor_get_scale_factor(monitor)};
        if (monitor == primary) {
            records.insert(records.begin(), record);
        } else {
            records.push_back(record);
        }
    }
    SetDisplayMonitors(std::move(records));
}

}  // namespace platform::gtk
