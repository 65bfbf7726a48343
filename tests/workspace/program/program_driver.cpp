#include "program_driver.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "support/run_command.h"
#include "support/wait_until.h"
#include "window_query.h"

namespace program_driver {

using testing_support::runCommand;
using testing_support::shellQuote;

namespace {

// xdotool's words for a motion of the pointer from (fromX, fromY) to (x, y)
// that returns once the pointer is there. Its wait for the pointer to move
// would run out its fifteen seconds when the pointer is there already.
std::string MoveWords(int fromX, int fromY, int x, int y) {
    const std::string to = std::to_string(x) + " " + std::to_string(y);
    return fromX == x && fromY == y ? "mousemove " + to : "mousemove --sync " + to;
}

// The shared memory segment each private server writes the pictures of its
// screen into. A full screen is some 5 MB, which a plain image request
// copies through the socket and the client library's buffers: that took
// several times the processor time of the copy itself, and the waits for
// a still screen take a picture every 50 ms.
struct SHARED_PICTURE {
    XShmSegmentInfo segment{};
    std::size_t bytes = 0;
};

std::map<Display*, SHARED_PICTURE>& SharedPictures() {
    static std::map<Display*, SHARED_PICTURE> pictures;
    return pictures;
}

bool attachFailed = false;

int NoteAttachFailure(Display*, XErrorEvent*) {
    attachFailed = true;
    return 0;
}

// Gives the server a segment of `bytes`; false when it has no shared
// memory or could not attach it (the pictures then come over the socket).
bool AttachSharedPicture(Display* display, std::size_t bytes) {
    if (!XShmQueryExtension(display)) return false;
    SHARED_PICTURE picture;
    picture.bytes = bytes;
    picture.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (picture.segment.shmid < 0) return false;
    void* address = shmat(picture.segment.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(picture.segment.shmid, IPC_RMID, nullptr);
        return false;
    }
    picture.segment.shmaddr = static_cast<char*>(address);
    picture.segment.readOnly = False;
    attachFailed = false;
    const auto previous = XSetErrorHandler(NoteAttachFailure);
    const bool attached = XShmAttach(display, &picture.segment) && XSync(display, False) &&
                          !attachFailed;
    XSetErrorHandler(previous);
    // Removed now: it goes away with the last of the two attachments, even
    // when the test ends abruptly.
    shmctl(picture.segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(address);
        return false;
    }
    SharedPictures()[display] = picture;
    return true;
}

void DetachSharedPicture(Display* display) {
    const auto found = SharedPictures().find(display);
    if (found == SharedPictures().end()) return;
    XShmDetach(display, &found->second.segment);
    XSync(display, False);
    shmdt(found->second.segment.shmaddr);
    SharedPictures().erase(found);
}

// The window's picture through the display's segment; nullptr when it has
// none, the picture does not fit it or the server refused.
XImage* SharedImage(Display* display, Window window, const XWindowAttributes& attributes) {
    const auto found = SharedPictures().find(display);
    if (found == SharedPictures().end()) return nullptr;
    SHARED_PICTURE& picture = found->second;
    XImage* image = XShmCreateImage(display, attributes.visual, attributes.depth, ZPixmap,
                                    picture.segment.shmaddr, &picture.segment, attributes.width,
                                    attributes.height);
    if (image == nullptr) return nullptr;
    const std::size_t needed = static_cast<std::size_t>(image->bytes_per_line) * image->height;
    if (needed > picture.bytes || !XShmGetImage(display, window, image, 0, 0, AllPlanes)) {
        XDestroyImage(image);
        return nullptr;
    }
    return image;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done, int seconds) {
    return testing_support::WaitUntil(done, std::chrono::seconds(seconds),
                                      std::chrono::milliseconds(50));
}

bool Screenshot::WritePpm(const std::filesystem::path& file) const {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return false;
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    for (unsigned long p : pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                      static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, out);
    }
    return std::fclose(out) == 0;
}

Screenshot Capture(Display* display, Window window) {
    Screenshot shot;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return shot;
    XImage* image = SharedImage(display, window, attributes);
    if (image == nullptr)
        image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes,
                          ZPixmap);
    if (image == nullptr) return shot;
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
    // The screen's usual layout, a 32-bit word per pixel in this machine's
    // byte order, is read as it stands: a call per pixel made the waits for
    // a drawn picture slower than the drawing.
    const std::uint32_t one = 1;
    const bool littleEndian = *reinterpret_cast<const unsigned char*>(&one) == 1;
    const bool words = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                       image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                       (image->byte_order == LSBFirst) == littleEndian;
    for (int y = 0; y < shot.height; ++y) {
        unsigned long* row = &shot.pixels[static_cast<std::size_t>(y) * shot.width];
        if (words) {
            const char* line = image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
            for (int x = 0; x < shot.width; ++x) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, line + 4 * x, 4);
                row[x] = pixel & 0xFFFFFF;
            }
        } else {
            for (int x = 0; x < shot.width; ++x) row[x] = XGetPixel(image, x, y) & 0xFFFFFF;
        }
    }
    XDestroyImage(image);
    return shot;
}

void DumpScreenshot(const Screenshot& shot, const std::string& suffix) {
    const char* dump = std::getenv("ZV_PROGRAM_SCREENSHOT");
    if (dump == nullptr) return;
    std::filesystem::path file = dump;
    if (!suffix.empty())
        file.replace_filename(file.stem().string() + suffix + file.extension().string());
    shot.WritePpm(file);
}

void SendCloseMessage(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

int ProcessesNaming(const std::string& text) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream file(entry.path() / "cmdline", std::ios::binary);
        const std::string commandLine((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        if (commandLine.find(text) != std::string::npos) ++count;
    }
    return count;
}

PrivateXServer::~PrivateXServer() {
    if (display_ != nullptr) {
        DetachSharedPicture(display_);
        XCloseDisplay(display_);
    }
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        if (!WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, 10)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
}

bool PrivateXServer::Start(int seconds) {
    return Start(seconds, 1280, 1024);
}

bool PrivateXServer::Start(int seconds, int width, int height) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        close(pipeEnds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        const std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (poll(&readable, 1, 100) <= 0) continue;
        char buffer[16];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        number.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    if (number.find('\n') == std::string::npos) return false;
    name_ = ":" + number.substr(0, number.find('\n'));
    display_ = XOpenDisplay(name_.c_str());
    if (display_ == nullptr) return false;
    // No window that can be pictured is larger than the screen.
    AttachSharedPicture(display_, static_cast<std::size_t>(width) * height * 4);
    return true;
}

ProgramProcess::~ProgramProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool ProgramProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& home,
                           const std::filesystem::path& workFolder,
                           const std::string& displayName) {
    std::filesystem::create_directories(home / "Desktop");
    std::filesystem::create_directories(home / "config");
    // A runtime folder of its own: no other instance of the program shares
    // its temporary files, locks or sockets.
    std::filesystem::create_directories(home / "runtime");
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
    std::filesystem::create_directories(workFolder);
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // Split before the fork: the child only sets them.
    std::vector<std::pair<std::string, std::string>> extra;
    for (const std::string& variable : environment_) {
        const std::size_t equals = variable.find('=');
        if (equals != std::string::npos)
            extra.emplace_back(variable.substr(0, equals), variable.substr(equals + 1));
    }
    status_ = -1;
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        if (chdir(workFolder.c_str()) != 0) _exit(126);
        setenv("DISPLAY", displayName.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("GDK_BACKEND", "x11", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
        for (const auto& [name, value] : extra) setenv(name.c_str(), value.c_str(), 1);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return true;
}

bool ProgramProcess::Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid_ = -1;
    return false;
}

int ProgramProcess::WaitForExit(int seconds) {
    if (!WaitUntil([&] { return !Running(); }, seconds)) return -1;
    return status_;
}

bool Input::Run(const std::string& arguments, std::string* output) const {
    const auto result =
        // A UTF-8 locale of its own: under LC_ALL=C xdotool cannot decode
        // the text it is to type past its first non-ASCII character.
        runCommand("DISPLAY=" + shellQuote(display_) + " LC_ALL=C.UTF-8 xdotool " + arguments +
                   " 2>/dev/null");
    if (output != nullptr) *output = result.output;
    return result.exitCode == 0;
}

Display* Input::Connection() const {
    if (connection_ == nullptr) {
        if (Display* display = OpenLenientDisplay(display_))
            connection_.reset(display, XCloseDisplay);
    }
    return connection_.get();
}

std::vector<Window> Input::Windows(pid_t pid, const std::string& name) const {
    return FindWindows(Connection(), pid, name);
}

Window Input::WaitForWindow(pid_t pid, const std::string& name, int seconds) const {
    Window window = 0;
    WaitUntil(
        [&] {
            const std::vector<Window> windows = Windows(pid, name);
            window = windows.empty() ? 0 : windows.back();
            return window != 0;
        },
        seconds);
    return window;
}

Window Input::WaitForNewWindow(pid_t pid, const std::vector<Window>& before, int seconds) const {
    Window shown = 0;
    WaitUntil(
        [&] {
            for (Window w : Windows(pid, "."))
                if (std::find(before.begin(), before.end(), w) == before.end()) shown = w;
            return shown != 0;
        },
        seconds);
    return shown;
}

bool Input::WaitForNoWindow(pid_t pid, const std::string& name, int seconds) const {
    // One empty answer may be a search that failed: it must hold twice.
    int empty = 0;
    return WaitUntil(
        [&] {
            empty = Windows(pid, name).empty() ? empty + 1 : 0;
            return empty >= 2;
        },
        seconds);
}

Window Input::ChooseMenuItem(pid_t pid, const std::vector<std::string>& keys,
                             const std::string& title, int seconds) const {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Menu pop-ups have no title; each key but the last opens one more.
        const std::size_t before = Windows(pid, "^$").size();
        if (!Key(keys[i])) return 0;
        if (i + 1 < keys.size() &&
            !WaitUntil([&] { return Windows(pid, "^$").size() > before; }, seconds))
            return 0;
    }
    return WaitForWindow(pid, title, seconds);
}

bool Input::ChooseFromMenuBar(pid_t pid, Window main, const std::string& alt,
                              const std::vector<std::string>& keys, int seconds) const {
    Focus(main);
    const std::size_t before = Windows(pid, "^$").size();
    Key(alt);
    if (!WaitUntil([&] { return Windows(pid, "^$").size() > before; }, seconds)) return false;
    for (const std::string& key : keys) Key(key);
    Key("Return");
    return WaitForNoWindow(pid, "^$", seconds);
}

bool Input::Focus(Window window) const {
    // Through xdotool still: keys typed right after a focus change reach
    // the program at the pace its tests were written for (a value typed
    // into a box commits after the box has lost the focus).
    return Run("windowfocus --sync " + std::to_string(window));
}

std::string Input::MoveFromPointer(int x, int y) const {
    int atX = -1, atY = -1;
    PointerPlace(Connection(), atX, atY);
    return MoveWords(atX, atY, x, y);
}

bool Input::MoveTo(int x, int y) const {
    return Run(MoveFromPointer(x, y));
}

bool Input::Click(int x, int y) const {
    return MoveTo(x, y) && Run("click 1");
}

bool Input::Drag(int fromX, int fromY, int toX, int toY, int steps) const {
    if (!MoveTo(fromX, fromY) || !Run("mousedown 1")) return false;
    // Each motion an xdotool of its own: the program sees the motions one
    // by one, as a hand makes them, where motions sent at once would reach
    // it together with the release.
    bool moved = true;
    int atX = fromX, atY = fromY;
    for (int i = 1; i <= steps; ++i) {
        const int x = fromX + (toX - fromX) * i / steps, y = fromY + (toY - fromY) * i / steps;
        moved = moved && Run(MoveWords(atX, atY, x, y));
        atX = x;
        atY = y;
    }
    return Run("mouseup 1") && moved;
}

bool Input::Key(const std::string& keys) const {
    return Run("key --clearmodifiers " + shellQuote(keys));
}

bool Input::Type(const std::string& text) const {
    return Run("type --delay 30 " + shellQuote(text));
}

WINDOW_BOX Input::Geometry(Window window) const {
    return WindowBox(Connection(), window);
}

}  // namespace program_driver
