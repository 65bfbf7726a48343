/*
 * Runs openbox as a child process on a test's X server and finds the outermost window around a
 * given one. Start forks the child and polls the root window until a manager has announced itself
 * there; the pid it leaves behind is what the destructor uses to end the child. FrameOf needs no
 * such process, since it only asks the X server.
 */
#include "window_manager.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace program_driver {

namespace {

// The window a window manager names on the root window to say it runs.
bool ManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
    // A property that does not exist also answers Success, with a count of 0, so the status alone
    // would not show a manager.
    const bool runs = status == Success && data != nullptr && count == 1;
    if (data != nullptr) XFree(data);
    return runs;
}

}  // namespace

WindowManager::~WindowManager() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // waitpid both tests for the end and reaps the child; after 10 seconds SIGKILL, which cannot
    // be caught, lets the blocking wait below return.
    if (!WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, 10)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
}

bool WindowManager::Start(const PrivateXServer& server, int seconds) {
    if (server.display() == nullptr) return false;
    const std::string display = server.Name();
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        setenv("DISPLAY", display.c_str(), 1);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        // Reached only when execlp fails; _exit keeps this copy of the test process from running
        // its exit handlers and flushing its buffered output twice.
        _exit(127);
    }
    return WaitUntil(
               [&] {
                   // The reaped pid may be reused, so it is forgotten before the destructor could
                   // signal it; true merely stops the polling, and the pid_ test below makes the
                   // result false. After a timeout pid_ stays set for the destructor.
                   if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                       pid_ = -1;
                       return true;  // ended: not installed, or no screen to take
                   }
                   return ManagerRuns(server.display());
               },
               seconds) &&
           pid_ > 0;
}

WINDOW_BOX FrameOf(Display* display, Window window) {
    // The frame is the managed window's ancestor just below the root.
    Window frame = window;
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, frame, &root, &parent, &children, &count)) break;
        if (children != nullptr) XFree(children);
        if (parent == 0 || parent == root) break;
        frame = parent;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, frame, &attributes)) return {};
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, frame, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return WINDOW_BOX{x, y, attributes.width + 2 * attributes.border_width,
                      attributes.height + 2 * attributes.border_width};
}

void StartWindowManagerForTest(WindowManager& manager, const PrivateXServer& server) {
    if (manager.Start(server, 30)) return;
    // Only the variable's presence counts: even an empty value makes this a failure.
    if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr)
        FAIL() << "no window manager (openbox is needed)";
    GTEST_SKIP() << "no openbox";
}

}  // namespace program_driver
