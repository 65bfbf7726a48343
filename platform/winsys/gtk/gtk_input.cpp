#include "platform/winsys/gtk/gtk_input.h"

#include <cmath>
#include <map>

#include "platform/winsys/backend/display_input.h"
#include "platform/winsys/gtk/gtk_input_method.h"
#include "platform/winsys/gtk/gtk_keymap_history.h"
#include "platform/winsys/gtk/gtk_keys.h"
#include "platform/winsys/gtk/gtk_modifiers.h"
#include "platform/winsys/gtk/gtk_uri_list.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window_position.h"

namespace platform::gtk {

namespace {

using winsys::MouseButton;

HWND Handle(gpointer data) {
    return static_cast<HWND>(data);
}

// The layer's screen point of a point of the shown window: from the layer's
// own placement, so a window manager's idea of the position cannot skew it.
POINT ScreenPoint(HWND hwnd, double x, double y) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return POINT{rect.left + static_cast<LONG>(std::floor(x)),
                 rect.top + static_cast<LONG>(std::floor(y))};
}

// The modifiers the layer holds, for every window of the display (GTK's
// thread only).
ModifierTracker& Modifiers() {
    static ModifierTracker tracker;
    return tracker;
}

// Hands the layer the modifier changes it missed before an event with
// `state`; `eventKey` is the event's own key (0 for a button).
void SyncModifiers(guint state, UINT eventKey) {
    for (const auto& change : Modifiers().Reconcile(state, eventKey))
        winsys::DeliverKey(change.first, change.second);
}

bool ToButton(guint button, MouseButton& out) {
    switch (button) {
    case 1: out = MouseButton::Left; return true;
    case 2: out = MouseButton::Middle; return true;
    case 3: out = MouseButton::Right; return true;
    default: return false;
    }
}

gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer data) {
    // The layer finds double clicks itself from the single presses.
    if (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE) return TRUE;
    MouseButton button;
    if (!ToButton(event->button, button)) return FALSE;
    SyncModifiers(event->state, 0);
    // The window the display shows at the point takes it, whatever the
    // layer's own stacking says.
    const HWND shown = Handle(data);
    const POINT p = ScreenPoint(shown, event->x, event->y);
    winsys::DeliverMouseMove(p, 0, shown);
    winsys::DeliverMouseButton(button, event->type == GDK_BUTTON_PRESS, p, 0, shown);
    return TRUE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
    const HWND shown = Handle(data);
    winsys::DeliverMouseMove(ScreenPoint(shown, event->x, event->y), 0, shown);
    return TRUE;
}

// The wheel up and down, and sideways (tilted, buttons 6 and 7 under X11,
// or a touchpad's sideways swipe), each notch a delta of 120.
gboolean OnScroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
    int vertical = 0, horizontal = 0;
    switch (event->direction) {
    case GDK_SCROLL_UP: vertical = 120; break;
    case GDK_SCROLL_DOWN: vertical = -120; break;
    case GDK_SCROLL_LEFT: horizontal = -120; break;
    case GDK_SCROLL_RIGHT: horizontal = 120; break;
    case GDK_SCROLL_SMOOTH:
        vertical = static_cast<int>(std::lround(-event->delta_y * 120));
        horizontal = static_cast<int>(std::lround(event->delta_x * 120));
        break;
    default: return FALSE;
    }
    // The wheel's meaning depends on the modifiers held with it.
    SyncModifiers(event->state, 0);
    const HWND shown = Handle(data);
    const POINT p = ScreenPoint(shown, event->x, event->y);
    if (vertical != 0) winsys::DeliverMouseWheel(vertical, p, 0, shown);
    if (horizontal != 0) winsys::DeliverMouseHWheel(horizontal, p, 0, shown);
    return TRUE;
}

// A key a typing tool bound to its code for the moment of the press: the
// symbol it had then, from the keymap's history. GDK looks the code up when
// it reads the press, which a busy program may do after the binding was
// undone (no symbol) or replaced by the next one (a wrong symbol). Every
// press is told to the history, so each binding goes to the press it was
// made for.
void RecoverKeySymbol(GdkEventKey* event) {
    if (event->type != GDK_KEY_PRESS) return;
    const guint symbol = KeymapHistory().TakeSymbolAt(event->hardware_keycode, event->time,
                                                      (event->state & GDK_SHIFT_MASK) != 0);
    if (symbol != 0) event->keyval = symbol;
}

// The keys pressed under a symbol recovered from the history, by key code:
// their releases come when the code has none any more.
std::map<guint16, UINT>& RecoveredKeysDown() {
    static std::map<guint16, UINT> down;
    return down;
}

// X11 reports a held key as repeated presses without releases (GDK asks for
// detectable auto-repeat), which the layer marks as repeats itself.
gboolean OnKey(GtkWidget* window, GdkEventKey* event, gpointer) {
    const guint reported = event->keyval;
    RecoverKeySymbol(event);
    if (InputMethodTakesKey(window, event)) return TRUE;
    const bool down = event->type == GDK_KEY_PRESS;
    KEY_TRANSLATION key = TranslateGdkKey(event->keyval, event->state & GDK_SHIFT_MASK);
    auto& held = RecoveredKeysDown();
    if (down && reported != event->keyval && key.virtualKey != 0 && key.virtualKey != VK_PACKET)
        held[event->hardware_keycode] = key.virtualKey;
    if (!down) {
        const auto found = held.find(event->hardware_keycode);
        if (found != held.end()) {
            if (key.virtualKey == 0) key.virtualKey = found->second;
            held.erase(found);
        }
    }
    if (key.virtualKey == VK_PACKET) {
        if (down) winsys::DeliverCharacter(key.character);
        return TRUE;
    }
    if (key.virtualKey == 0) return FALSE;
    SyncModifiers(event->state, key.virtualKey);
    winsys::DeliverKey(key.virtualKey, down);
    Modifiers().Delivered(key.virtualKey, down);
    return TRUE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    PostMessageW(Handle(data), WM_CLOSE, 0, 0);
    return TRUE;  // the layer decides whether the window goes
}

void OnDrop(GtkWidget*, GdkDragContext*, gint x, gint y, GtkSelectionData* selection, guint, guint,
            gpointer data) {
    const guchar* bytes = gtk_selection_data_get_data(selection);
    const gint length = gtk_selection_data_get_length(selection);
    if (bytes == nullptr || length <= 0) return;
    const auto paths =
        LocalPathsFromUriList(std::string_view(reinterpret_cast<const char*>(bytes), length));
    if (!paths.empty()) winsys::DeliverFileDrop(ScreenPoint(Handle(data), x, y), paths);
}

}  // namespace

void ConnectInput(HWND hwnd, GtkWidget* window, GtkWidget* area) {
    gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                    GDK_POINTER_MOTION_MASK | GDK_SCROLL_MASK |
                                    GDK_SMOOTH_SCROLL_MASK);
    gtk_widget_add_events(window, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK);
    gpointer data = hwnd;
    g_signal_connect(area, "button-press-event", G_CALLBACK(OnButton), data);
    g_signal_connect(area, "button-release-event", G_CALLBACK(OnButton), data);
    g_signal_connect(area, "motion-notify-event", G_CALLBACK(OnMotion), data);
    g_signal_connect(area, "scroll-event", G_CALLBACK(OnScroll), data);
    g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), data);
    g_signal_connect(window, "key-release-event", G_CALLBACK(OnKey), data);
    g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), data);
    static GtkTargetEntry uriList{const_cast<gchar*>("text/uri-list"), 0, 0};
    gtk_drag_dest_set(area, GTK_DEST_DEFAULT_ALL, &uriList, 1, GDK_ACTION_COPY);
    g_signal_connect(area, "drag-data-received", G_CALLBACK(OnDrop), data);
}

}  // namespace platform::gtk
