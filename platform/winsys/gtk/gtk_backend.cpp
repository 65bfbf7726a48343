#include "platform/winsys/gtk/gtk_backend.h"

#include <algorithm>

#include "platform/winsys/gtk/gtk_addresses.h"
#include "platform/winsys/gtk/gtk_cursors.h"
#include "platform/winsys/gtk/gtk_file_chooser.h"
#include "platform/winsys/gtk/gtk_input.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_styles.h"

namespace platform::gtk {

using namespace winsys;

namespace {

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    return PaintBackingStore(static_cast<HWND>(data), cr) ? TRUE : FALSE;
}

// The display shows the window at a new density (moved to another monitor,
// or the desktop's scale changed): the backing store follows.
void OnScaleFactor(GObject* area, GParamSpec*, gpointer data) {
    SetTopLevelScale(static_cast<HWND>(data), gtk_widget_get_scale_factor(GTK_WIDGET(area)));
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

void PlaceShown(GtkWidget* window, GtkWidget* area, const RECT& rect) {
    const int width = std::max<int>(RectWidth(rect), 1);
    const int height = std::max<int>(RectHeight(rect), 1);
    gtk_widget_set_size_request(area, width, height);
    gtk_window_resize(GTK_WINDOW(window), width, height);
    gtk_window_move(GTK_WINDOW(window), rect.left, rect.top);
}

}  // namespace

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
    OnDisplayThread([this, window] { Create(window); });
}

void GtkBackend::Create(HWND hwnd) {
    const std::optional<TopLevelFacts> found = FactsOfTopLevel(hwnd);
    if (!found || windows_.count(hwnd) != 0) return;
    const TopLevelFacts& facts = *found;
    // Menus, drop-downs and tool tips are placed exactly and take no focus
    // from their owner; everything else is an ordinary window.
    const bool popup = (facts.style & WS_POPUP) && (facts.style & WS_CAPTION) != WS_CAPTION;
    Shown shown;
    shown.window = gtk_window_new(popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
    // The layer draws the frame itself, so the window looks as it does in
    // the headless rendering.
    gtk_window_set_decorated(GTK_WINDOW(shown.window), FALSE);
    gtk_widget_set_app_paintable(shown.window, TRUE);
    shown.area = gtk_drawing_area_new();
    gtk_container_add(GTK_CONTAINER(shown.window), shown.area);
    if (facts.owner != nullptr) {
        if (GtkWindow* owner = WindowOf(facts.owner)) {
            gtk_window_set_transient_for(GTK_WINDOW(shown.window), owner);
            if (!popup)
                gtk_window_set_type_hint(GTK_WINDOW(shown.window), GDK_WINDOW_TYPE_HINT_DIALOG);
        }
    }
    Connect(hwnd, shown);
    PlaceShown(shown.window, shown.area, facts.rect);
    windows_[hwnd] = shown;
    if (facts.style & WS_VISIBLE) gtk_widget_show_all(shown.window);
}

void GtkBackend::Connect(HWND hwnd, const Shown& shown) {
    g_signal_connect(shown.area, "draw", G_CALLBACK(OnDraw), hwnd);
    ConnectInput(hwnd, shown.window, shown.area);
    g_signal_connect(shown.area, "notify::scale-factor", G_CALLBACK(OnScaleFactor), hwnd);
    gtk_widget_realize(shown.area);
    SetTopLevelScale(hwnd, gtk_widget_get_scale_factor(shown.area));
    if (cursor_ != nullptr) gdk_window_set_cursor(gtk_widget_get_window(shown.area), cursor_);
}

void GtkBackend::TopLevelDestroyed(HWND window) {
    OnDisplayThread([this, window] {
        auto found = windows_.find(window);
        if (found == windows_.end()) return;
        gtk_widget_destroy(found->second.window);
        windows_.erase(found);
    });
}

void GtkBackend::TopLevelChanged(HWND window, const RECT& rect, bool visible) {
    OnDisplayThread([this, window, rect, visible] {
        auto found = windows_.find(window);
        if (found == windows_.end()) return;
        const Shown& shown = found->second;
        PlaceShown(shown.window, shown.area, rect);
        if (visible && !gtk_widget_get_visible(shown.window)) gtk_widget_show_all(shown.window);
        if (!visible && gtk_widget_get_visible(shown.window)) gtk_widget_hide(shown.window);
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
        cursor_ = MakeGdkCursor(gdk_display_get_default(), cursor);
        for (const auto& [hwnd, shown] : windows_) {
            if (GdkWindow* gdkWindow = gtk_widget_get_window(shown.area))
                gdk_window_set_cursor(gdkWindow, cursor_);
        }
    });
}

void GtkBackend::ModalLoopIdle(HWND window) {
    OnDisplayThread([this, window] {
        if (GtkWindow* shown = WindowOf(window)) gtk_window_set_modal(shown, TRUE);
    });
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
            RECT{work.x, work.y, work.x + work.width, work.y + work.height}};
        if (monitor == primary) {
            records.insert(records.begin(), record);
        } else {
            records.push_back(record);
        }
    }
    SetDisplayMonitors(std::move(records));
}

}  // namespace platform::gtk
