// The watch for a window shown whole (PostMessageWhenDrawn). The layer's
// loop falls idle once its windows have painted their backing stores, but
// the display draws a store only at its frame clock's next frame: work
// begun at that idle would hold the screen at an earlier frame, painted
// halfway. A frame's after-paint comes once the frame has drawn everything
// presented before it; the window is shown whole at the first one after the
// display mapped it that drew it while none of its windows waits for
// WM_PAINT.
#include "platform/winsys/gtk/gtk_backend.h"

namespace platform::gtk {

using namespace winsys;

gboolean GtkBackend::OnMapEvent(GtkWidget*, GdkEvent*, gpointer data) {
    const auto* link = static_cast<const WindowLink*>(data);
    link->backend->NoteMapped(link->hwnd, true);
    return FALSE;
}

void GtkBackend::OnUnmap(GtkWidget*, gpointer data) {
    const auto* link = static_cast<const WindowLink*>(data);
    link->backend->NoteMapped(link->hwnd, false);
}

void GtkBackend::OnAfterPaint(GdkFrameClock*, gpointer data) {
    const auto* link = static_cast<const WindowLink*>(data);
    link->backend->CheckDrawn(link->hwnd);
}

void GtkBackend::NoteMapped(HWND window, bool mapped) {
    auto found = windows_.find(window);
    if (found == windows_.end()) return;
    // What was drawn before the map is not on the screen (X drops it).
    found->second.mapped = mapped;
    found->second.drawnSinceMap = false;
}

void GtkBackend::NoteDrawn(HWND window) {
    auto found = windows_.find(window);
    if (found != windows_.end() && found->second.mapped) found->second.drawnSinceMap = true;
}

void GtkBackend::WatchDrawn(HWND window) {
    OnDisplayThread([this, window] {
        auto found = windows_.find(window);
        GdkFrameClock* clock =
            found != windows_.end() ? gtk_widget_get_frame_clock(found->second.window) : nullptr;
        if (clock == nullptr) {
            // A top-level window not shown yet gets its GTK window, and its
            // frames, when it first shows: the watch starts then.
            if (FactsOfTopLevel(window)) {
                drawnWatchPending_.insert(window);
                return;
            }
            // Nothing of it shows on the display: nothing to wait for.
            TopLevelDrawn(window);
            return;
        }
        StartWatchingDrawn(window, found->second, clock);
    });
}

void GtkBackend::StartWatchingDrawn(HWND window, Shown& shown, GdkFrameClock* clock) {
    if (shown.afterPaint == 0) {
        shown.clock = clock;
        shown.afterPaint =
            g_signal_connect_data(clock, "after-paint", G_CALLBACK(OnAfterPaint),
                                  new WindowLink{this, window}, FreeLink, GConnectFlags{});
    }
    // A window drawn already may have no frame to come; one not mapped yet
    // gets its frames from its map.
    if (shown.drawnSinceMap)
        gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
}

void GtkBackend::WatchDrawnOnceShown(HWND window) {
    if (drawnWatchPending_.count(window) == 0) return;
    auto found = windows_.find(window);
    if (found == windows_.end()) return;
    GdkFrameClock* clock = gtk_widget_get_frame_clock(found->second.window);
    if (clock == nullptr) return;
    drawnWatchPending_.erase(window);
    StartWatchingDrawn(window, found->second, clock);
}

void GtkBackend::CheckDrawn(HWND window) {
    auto found = windows_.find(window);
    if (found == windows_.end() || found->second.afterPaint == 0) return;
    Shown& shown = found->second;
    // Not drawn on the screen yet: the map's expose brings the frame that is.
    if (!shown.drawnSinceMap) return;
    // The layer has paints to do: a later frame draws what they present
    // (asked for here too, as a paint may present nothing).
    if (WaitsForPaint(window)) {
        gdk_frame_clock_request_phase(shown.clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
        return;
    }
    StopWatchingDrawn(shown);
    // The frame's requests can still wait in the connection's buffer, and
    // the work the layer starts now would keep them from the screen.
    gdk_display_flush(gtk_widget_get_display(shown.window));
    TopLevelDrawn(window);
    SetDeferredIconLater();
}

bool GtkBackend::WatchesDrawn() const {
    if (!drawnWatchPending_.empty()) return true;
    for (const auto& [window, shown] : windows_)
        if (shown.afterPaint != 0) return true;
    return false;
}

void GtkBackend::StopWatchingDrawn(Shown& shown) {
    if (shown.afterPaint != 0) g_signal_handler_disconnect(shown.clock, shown.afterPaint);
    shown.afterPaint = 0;
    shown.clock = nullptr;
}

}  // namespace platform::gtk
