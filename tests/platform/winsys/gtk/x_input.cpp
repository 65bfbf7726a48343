#include "x_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

#include <cstdlib>

#include "platform/winsys/gtk/gtk_display.h"

namespace x_input {

namespace {

Display* XDisplay() {
    return gdk_x11_display_get_xdisplay(gdk_display_get_default());
}

}  // namespace

int Scale() {
    return gdk_window_get_scale_factor(gdk_get_default_root_window());
}

bool StartDisplay() {
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    return platform::gtk::StartGtkDisplay();
}

void MovePointer(int x, int y) {
    XTestFakeMotionEvent(XDisplay(), -1, x * Scale(), y * Scale(), CurrentTime);
    XFlush(XDisplay());
}

void Button(int button, bool down) {
    XTestFakeButtonEvent(XDisplay(), button, down, CurrentTime);
    XFlush(XDisplay());
}

void Key(const std::string& keysym, bool down) {
    const KeyCode code = XKeysymToKeycode(XDisplay(), XStringToKeysym(keysym.c_str()));
    XTestFakeKeyEvent(XDisplay(), code, down, CurrentTime);
    XFlush(XDisplay());
}

void SendDeleteRequest(void* gdkWindow) {
    Display* x = XDisplay();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gdk_x11_window_get_xid(static_cast<GdkWindow*>(gdkWindow));
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, event.xclient.window, False, NoEventMask, &event);
    XFlush(x);
}

GdkPixbuf* Screenshot(int x, int y, int width, int height) {
    return gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, width, height);
}

void Sync() {
    XSync(XDisplay(), False);
}

}  // namespace x_input
