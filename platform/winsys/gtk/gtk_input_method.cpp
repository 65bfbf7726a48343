#include "platform/winsys/gtk/gtk_input_method.h"

#include <string>

#include "platform/text/utf.h"
#include "platform/winsys/backend/display_input.h"

namespace platform::gtk {

namespace {

constexpr const char* kInputMethodKey = "zv-input-method";

struct InputMethod {
    GtkWidget* area = nullptr;
    GtkIMContext* context = nullptr;  // made at the window's first focus or key
    bool inKey = false;       // filtering a key event now
    std::string committed;    // what the method committed during that event
};

void Deliver(const std::string& utf8) {
    for (const char16_t unit : Utf8ToUtf16(utf8)) winsys::DeliverCharacter(unit);
}

void OnCommit(GtkIMContext*, const gchar* text, gpointer data) {
    auto* method = static_cast<InputMethod*>(data);
    if (method->inKey) {
        method->committed += text;
    } else {
        Deliver(text);  // an input method that commits on its own time
    }
}

// Setting a context up loads the desktop's input method module: windows
// that never take the keyboard (the splash, tooltips) never pay for it.
GtkIMContext* ContextOf(InputMethod* method) {
    if (method->context == nullptr) {
        method->context = gtk_im_multicontext_new();
        gtk_im_context_set_client_window(method->context, gtk_widget_get_window(method->area));
        g_signal_connect(method->context, "commit", G_CALLBACK(OnCommit), method);
    }
    return method->context;
}

gboolean OnFocusIn(GtkWidget*, GdkEvent*, gpointer data) {
    gtk_im_context_focus_in(ContextOf(static_cast<InputMethod*>(data)));
    return FALSE;
}

gboolean OnFocusOut(GtkWidget*, GdkEvent*, gpointer data) {
    // A sequence half typed in one window does not finish in another.
    InputMethod* method = static_cast<InputMethod*>(data);
    if (method->context == nullptr) return FALSE;
    gtk_im_context_focus_out(method->context);
    gtk_im_context_reset(method->context);
    return FALSE;
}

void Destroy(gpointer data) {
    auto* method = static_cast<InputMethod*>(data);
    if (method->context != nullptr) {
        gtk_im_context_set_client_window(method->context, nullptr);
        g_object_unref(method->context);
    }
    delete method;
}

}  // namespace

void AttachInputMethod(GtkWidget* window, GtkWidget* area) {
    auto* method = new InputMethod;
    method->area = area;
    gtk_widget_add_events(window, GDK_FOCUS_CHANGE_MASK);
    g_signal_connect(window, "focus-in-event", G_CALLBACK(OnFocusIn), method);
    g_signal_connect(window, "focus-out-event", G_CALLBACK(OnFocusOut), method);
    g_object_set_data_full(G_OBJECT(window), kInputMethodKey, method, Destroy);
}

bool InputMethodTakesKey(GtkWidget* window, GdkEventKey* event) {
    auto* method = static_cast<InputMethod*>(g_object_get_data(G_OBJECT(window), kInputMethodKey));
    if (method == nullptr) return false;
    method->committed.clear();
    method->inKey = true;
    const bool filtered = gtk_im_context_filter_keypress(ContextOf(method), event) != FALSE;
    method->inKey = false;
    // The layer keeps its own key state: it sees every release.
    if (event->type != GDK_KEY_PRESS || !filtered) return false;
    const gunichar own = gdk_keyval_to_unicode(event->keyval);
    gchar ownUtf8[8] = {};
    if (own != 0) g_unichar_to_utf8(own, ownUtf8);
    if (own != 0 && method->committed == ownUtf8) return false;  // a plain key
    Deliver(method->committed);  // composed text, or nothing while a sequence goes on
    return true;
}

}  // namespace platform::gtk
