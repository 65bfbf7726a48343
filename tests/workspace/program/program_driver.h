#pragma once
// Driving the real program from a test: a private X server, the program's
// process, its windows found over the test's own connection, input through
// xdotool and pictures of the screen. Every wait has a time-out; nothing sleeps a fixed time.
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace program_driver {

// Waits (at most `seconds`) until `done` holds, asking every 50 ms.
bool WaitUntil(const std::function<bool()>& done, int seconds);

// A picture of a window or of the whole screen, as 0xRRGGBB values.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<unsigned long> pixels;
    unsigned long At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    static int Red(unsigned long p) { return static_cast<int>((p >> 16) & 0xFF); }
    static int Green(unsigned long p) { return static_cast<int>((p >> 8) & 0xFF); }
    static int Blue(unsigned long p) { return static_cast<int>(p & 0xFF); }
    static int Brightness(unsigned long p) { return (Red(p) + Green(p) + Blue(p)) / 3; }
    // Writes the picture as a binary PPM file (for looking at a failure).
    bool WritePpm(const std::filesystem::path& file) const;
};

// The window's content as the server shows it; empty when it is gone.
Screenshot Capture(Display* display, Window window);
// Writes `shot` to the file named by ZV_PROGRAM_SCREENSHOT, when set, with
// `suffix` before its extension ("" for the name as it stands).
void DumpScreenshot(const Screenshot& shot, const std::string& suffix);

// Asks the window to close, as a window manager's close button does.
void SendCloseMessage(Display* display, Window window);

// The running processes whose command line holds `text`.
int ProcessesNaming(const std::string& text);

// An Xvfb server of the test's own: other tests' synthetic input on the
// shared display cannot move its pointer or take its focus.
class PrivateXServer {
public:
    PrivateXServer() = default;
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    ~PrivateXServer();
    // Starts the server (1280 x 1024, 24 bits) and connects to it; false
    // when Xvfb is missing or did not answer within the time-out.
    bool Start(int seconds);
    // The same at another screen size.
    bool Start(int seconds, int width, int height);
    const std::string& Name() const { return name_; }  // ":N"
    Display* display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

// The program's process, started with a home of its own on a display.
class ProgramProcess {
public:
    ProgramProcess() = default;
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;
    ~ProgramProcess();
    // Starts `program` with `arguments` in the folder `workFolder`, its
    // home, configuration, data, cache and runtime folders under `home`.
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& home, const std::filesystem::path& workFolder,
               const std::string& displayName);
    // Variables ("NAME=value") the next Start sets in the program's
    // environment on top of its own (GDK_SCALE=2, GTK_THEME=...).
    void SetEnvironment(std::vector<std::string> variables) { environment_ = std::move(variables); }
    pid_t pid() const { return pid_; }
    // Whether the process has not ended (reaps it when it has).
    bool Running();
    // Waits for the process to end; its exit status, 128 + the signal when
    // a signal ended it, or -1 when it did not end within the time-out.
    int WaitForExit(int seconds);

private:
    pid_t pid_ = -1;
    int status_ = -1;
    std::vector<std::string> environment_;
};

// A window's place and size on the screen, in pixels.
struct WINDOW_BOX {
    int x = 0, y = 0, width = 0, height = 0;
};

// Input through xdotool on one display; the questions about windows go
// over a connection of the test's own (window_query.h).
class Input {
public:
    explicit Input(std::string displayName) : display_(std::move(displayName)) {}
    // Runs xdotool with the arguments (already quoted for the shell); its
    // standard output, and whether it succeeded.
    bool Run(const std::string& arguments, std::string* output = nullptr) const;
    // The visible windows of the process whose title matches the regular
    // expression `name` ("." for any title), the topmost last.
    std::vector<Window> Windows(pid_t pid, const std::string& name) const;
    // Waits until such a window shows; 0 when none did within the time-out.
    // Asks again until one shows: a search walks every window of the display
    // and fails outright when a window goes away under it.
    Window WaitForWindow(pid_t pid, const std::string& name, int seconds) const;
    // Waits until a visible window of the process that is not among
    // `before` shows (the topmost such); 0 when none did within the time-out.
    Window WaitForNewWindow(pid_t pid, const std::vector<Window>& before, int seconds) const;
    // Waits until no visible window of the process matches `name`.
    bool WaitForNoWindow(pid_t pid, const std::string& name, int seconds) const;
    // Chooses a menu item with keys ({"alt+o", "Return", "Return"}: a menu,
    // a sub-menu, an item), each key after the menu the one before opened,
    // and waits for the window titled `title` that the item opens; 0 when no
    // such window showed.
    Window ChooseMenuItem(pid_t pid, const std::vector<std::string>& keys, const std::string& title,
                          int seconds) const;
    // Opens the menu of the main window's menu bar with `alt`, its first
    // item lit, and chooses an item with the keys (Up wraps round to the
    // last); false when no menu opened or it stayed open.
    bool ChooseFromMenuBar(pid_t pid, Window main, const std::string& alt,
                           const std::vector<std::string>& keys, int seconds) const;
    // Gives the window the keyboard focus (there is no window manager).
    bool Focus(Window window) const;
    bool MoveTo(int x, int y) const;
    bool Click(int x, int y) const;
    // Presses the left button at `from`, moves to `to` in `steps` motions and
    // releases it there.
    bool Drag(int fromX, int fromY, int toX, int toY, int steps = 8) const;
    // Key combinations in xdotool's words ("ctrl+s", "Return").
    bool Key(const std::string& keys) const;
    bool Type(const std::string& text) const;
    // The window's place and size; all 0 when xdotool could not tell.
    WINDOW_BOX Geometry(Window window) const;

private:
    // xdotool's words for a motion from where the pointer is to (x, y).
    std::string MoveFromPointer(int x, int y) const;
    // The connection the questions go through, opened at the first one;
    // nullptr when the server does not answer.
    Display* Connection() const;

    std::string display_;
    mutable std::shared_ptr<Display> connection_;
};

}  // namespace program_driver
