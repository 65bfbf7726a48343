#include "x_input.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

// The variables are set before GTK starts because they are read while it opens the display and
// sets up its settings.
bool StartDisplay() {
    // Synthetic input and screenshots go through X, also on a Wayland desktop.
    setenv("GDK_BACKEND", "x11", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    return platform::gtk::StartGtkDisplay();
}

bool ViewableToOtherClients(void* gdkWindow) {
    Display* other = XOpenDisplay(DisplayString(XDisplay()));
    if (other == nullptr) return false;
    XWindowAttributes attributes{};
    // IsViewable needs every ancestor mapped too, so a mapped window inside an unmapped frame
    // gives false.
    const bool viewable =
        XGetWindowAttributes(other, gdk_x11_window_get_xid(static_cast<GdkWindow*>(gdkWindow)),
                             &attributes) != 0 &&
        attributes.map_state == IsViewable;
    XCloseDisplay(other);
    return viewable;
}

std::string WindowClass(void* gdkWindow) {
    XClassHint hint{};
    // Zero means the property is not set, and the result is then empty. Otherwise the dot is
    // always there: "app" and "App" give "app.App", and a missing class gives "app.".
    if (XGetClassHint(XDisplay(), gdk_x11_window_get_xid(static_cast<GdkWindow*>(gdkWindow)),
                      &hint) == 0) {
        return {};
    }
    std::string name = hint.res_name != nullptr ? hint.res_name : "";
    name += ".";
    if (hint.res_class != nullptr) name += hint.res_class;
    if (hint.res_name != nullptr) XFree(hint.res_name);
    if (hint.res_class != nullptr) XFree(hint.res_class);
    return name;
}

unsigned long PutInFrame(void* gdkWindow) {
    Display* x = XDisplay();
    const ::Window window = gdk_x11_window_get_xid(static_cast<GdkWindow*>(gdkWindow));
    XWindowAttributes attributes{};
    // The size comes from the server in its own pixels, so the frame is made with it unscaled.
    XGetWindowAttributes(x, window, &attributes);
    const ::Window frame = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0,
                                               static_cast<unsigned>(attributes.width),
                                               static_cast<unsigned>(attributes.height), 0, 0, 0);
    // The server unmaps a mapped window, moves it and maps it again, so it becomes viewable once
    // the frame is mapped below.
    XReparentWindow(x, window, frame, 0, 0);
    XMapWindow(x, frame);
    XSync(x, False);
    return frame;
}

void MoveFrame(unsigned long frame, int x, int y) {
    // At scale 2, a frame asked for at (10, 20) goes to (20, 40) on the server.
    XMoveWindow(XDisplay(), frame, x * Scale(), y * Scale());
    XSync(XDisplay(), False);
}

void SizeInFrame(void* gdkWindow, int width, int height) {
    Display* x = XDisplay();
    const ::Window window = gdk_x11_window_get_xid(static_cast<GdkWindow*>(gdkWindow));
    XResizeWindow(x, window, static_cast<unsigned>(width * Scale()),
                  static_cast<unsigned>(height * Scale()));
    XSync(x, False);
}

void RemoveFrame(void* gdkWindow, unsigned long frame) {
    Display* x = XDisplay();
    const ::Window window = gdk_x11_window_get_xid(static_cast<GdkWindow*>(gdkWindow));
    XWindowAttributes attributes{};
    // The frame's parent is the root, so its x and y are the root position the window must take to
    // stay in place.
    XGetWindowAttributes(x, frame, &attributes);
    // The window has to leave before the frame is destroyed, because destroying a window destroys
    // its children with it.
    XReparentWindow(x, window, DefaultRootWindow(x), attributes.x, attributes.y);
    XDestroyWindow(x, frame);
    XSync(x, False);
}

void MovePointer(int x, int y) {
    // Screen -1 means the screen the pointer is on.
    XTestFakeMotionEvent(XDisplay(), -1, x * Scale(), y * Scale(), CurrentTime);
    XFlush(XDisplay());
}

void Button(int button, bool down) {
    XTestFakeButtonEvent(XDisplay(), button, down, CurrentTime);
    XFlush(XDisplay());
}

// A key code with no symbol on the server's keyboard; 0 when there is none.
KeyCode SpareCode() {
    Display* display = XDisplay();
    int low = 0, high = 0, perCode = 0;
    XDisplayKeycodes(display, &low, &high);
    // The table holds perCode symbols for each code, starting at low. With low 8 and perCode 7,
    // code 10 has entries 14 to 20, and it is spare only if all seven are NoSymbol.
    KeySym* map = XGetKeyboardMapping(display, low, high - low + 1, &perCode);
    KeyCode spare = 0;
    for (int code = high; code >= low && spare == 0; --code) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i) empty = empty && map[(code - low) * perCode + i] == NoSymbol;
        if (empty) spare = static_cast<KeyCode>(code);
    }
    XFree(map);
    return spare;
}

// The key code that types `sym`; a key symbol the server's keyboard lacks
// (a dead key on Xvfb's plain layout) is given a spare code, which keeps it.
KeyCode CodeFor(KeySym sym) {
    Display* display = XDisplay();
    if (const KeyCode code = XKeysymToKeycode(display, sym)) return code;
    const KeyCode spare = SpareCode();
    if (spare == 0) return 0;
    XChangeKeyboardMapping(display, spare, 1, &sym, 1);
    // The server must know the new binding before a key event is faked with this code.
    XSync(display, False);
    return spare;
}

void Key(const std::string& keysym, bool down) {
    const KeyCode code = CodeFor(XStringToKeysym(keysym.c_str()));
    XTestFakeKeyEvent(XDisplay(), code, down, CurrentTime);
    XFlush(XDisplay());
}

void PressBoundForAMoment(
    void* gdkWindow, const std::string& keysym,
    const std::function<void(unsigned code, unsigned long time)>& whileBound) {
    Display* display = XDisplay();
    KeySym sym = XStringToKeysym(keysym.c_str());
    // A code of its own, even for a symbol the layout has.
    const KeyCode spare = SpareCode();
    // With no spare code nothing is pressed and whileBound is not called.
    if (spare == 0) return;
    XChangeKeyboardMapping(display, spare, 1, &sym, 1);
    XSync(display, False);
    XTestFakeKeyEvent(display, spare, True, CurrentTime);
    // The press has to reach the server before its time is asked for, or that time could be
    // earlier than the press.
    XSync(display, False);
    // A time at or after the press's, read without handling any event.
    whileBound(spare, gdk_x11_get_server_time(static_cast<GdkWindow*>(gdkWindow)));
    KeySym none = NoSymbol;
    // The binding goes before the release is sent, so by then the code has no symbol. It also
    // makes the code spare again for a later call.
    XChangeKeyboardMapping(display, spare, 1, &none, 1);
    XSync(display, False);
    XTestFakeKeyEvent(display, spare, False, CurrentTime);
    XFlush(display);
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
    // With no event mask, the server sends the event to the client that created the window.
    XSendEvent(x, event.xclient.window, False, NoEventMask, &event);
    XFlush(x);
}

GdkPixbuf* Screenshot(int x, int y, int width, int height) {
    // The area is logical but the pixels are not: 100 x 50 at scale 2 gives an image of 200 x 100.
    // The result is null when the pixels can't be read.
    return gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, width, height);
}

void Sync() {
    // False keeps events that have already arrived in the queue, so GTK still gets them.
    XSync(XDisplay(), False);
}

}  // namespace x_input
