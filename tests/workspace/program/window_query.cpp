#include "window_query.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <regex.h>

namespace program_driver {

namespace {

// A failed request (a window gone during the walk) answers with its
// failure status; the test program goes on.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The process id the window's owner wrote on it under `pidAtom` (each
// server numbers its atoms); 0 when it wrote none.
long WindowPid(Display* display, Window window, Atom pidAtom) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1)
        pid = *reinterpret_cast<const long*>(data);
    if (data != nullptr) XFree(data);
    return pid;
}

// Whether the window's title matches; an untitled window's title is empty.
bool TitleMatches(Display* display, Window window, const regex_t& pattern) {
    XTextProperty title{};
    if (XGetWMName(display, window, &title) == 0 || title.nitems == 0) {
        if (title.value != nullptr) XFree(title.value);
        return regexec(&pattern, "", 0, nullptr, 0) == 0;
    }
    char** lines = nullptr;
    int count = 0;
    bool matches = false;
    if (Xutf8TextPropertyToTextList(display, &title, &lines, &count) >= Success &&
        lines != nullptr) {
        for (int i = 0; i < count && !matches; ++i)
            matches = regexec(&pattern, lines[i], 0, nullptr, 0) == 0;
        XFreeStringList(lines);
    }
    XFree(title.value);
    return matches;
}

// Adds the matching children of `parent`, then those further down; an
// unmapped window's children are never viewable, so the walk skips them.
void WalkWindowTree(Display* display, Window parent, pid_t pid, Atom pidAtom,
                    const regex_t& pattern, std::vector<Window>& found) {
    Window root = 0, above = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &above, &children, &count) == 0) return;
    std::vector<Window> viewable;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable)
            continue;
        viewable.push_back(children[i]);
        if (WindowPid(display, children[i], pidAtom) == pid &&
            TitleMatches(display, children[i], pattern))
            found.push_back(children[i]);
    }
    if (children != nullptr) XFree(children);
    for (Window child : viewable) WalkWindowTree(display, child, pid, pidAtom, pattern, found);
}

}  // namespace

Display* OpenLenientDisplay(const std::string& displayName) {
    XSetErrorHandler(IgnoreXError);
    return XOpenDisplay(displayName.c_str());
}

std::vector<Window> FindWindows(Display* display, pid_t pid, const std::string& name) {
    std::vector<Window> found;
    regex_t pattern;
    if (display == nullptr ||
        regcomp(&pattern, name.c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB) != 0)
        return found;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    for (int screen = 0; screen < ScreenCount(display); ++screen)
        WalkWindowTree(display, RootWindow(display, screen), pid, pidAtom, pattern, found);
    regfree(&pattern);
    return found;
}

WINDOW_BOX WindowBox(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (display == nullptr || XGetWindowAttributes(display, window, &attributes) == 0) return {};
    // The attributes' place is in the parent's coordinates.
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child)) return {};
    return {x, y, attributes.width, attributes.height};
}

bool PointerPlace(Display* display, int& x, int& y) {
    if (display == nullptr) return false;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY,
                       &windowX, &windowY, &buttons))
        return false;
    x = rootX;
    y = rootY;
    return true;
}

}  // namespace program_driver
