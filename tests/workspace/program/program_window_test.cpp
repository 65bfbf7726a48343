// The real program under an X server: it opens its main window with the menu
// bar and the mat, and ends with status 0 when the window manager's close
// message arrives.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/run_command.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"

namespace {

using testing_support::runCommand;

// Waits (at most `seconds`) until `done` holds, asking every 50 ms.
bool WaitUntil(const std::function<bool()>& done, int seconds) {
    return testing_support::WaitUntil(done, std::chrono::seconds(seconds),
                                      std::chrono::milliseconds(50));
}

// A picture of a window's content, as 0xRRGGBB values.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<unsigned long> pixels;
    unsigned long At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    static int Brightness(unsigned long p) {
        return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
    }
};

Screenshot Capture(Display* display, Window window) {
    Screenshot shot;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return shot;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes,
                              ZPixmap);
    if (image == nullptr) return shot;
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            shot.pixels[static_cast<std::size_t>(y) * shot.width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    XDestroyImage(image);
    return shot;
}

// The menu bar: a light strip at the top with dark text in its left part.
bool ShowsMenuBar(const Screenshot& shot) {
    if (shot.width < 200 || shot.height < 100) return false;
    int dark = 0, light = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 200; ++x) {
            const int b = Screenshot::Brightness(shot.At(x, y));
            if (b < 100) ++dark;
            if (b > 180) ++light;
        }
    return dark > 30 && light > 2000;
}

// The mat: in the middle of the window, the blue of the mat's band and
// grid around the white of its cutting area (a view that draws nothing
// stays one colour).
bool ShowsMat(const Screenshot& shot) {
    if (shot.width < 200 || shot.height < 200) return false;
    int blue = 0, white = 0;
    for (int y = shot.height / 4; y < shot.height * 3 / 4; ++y)
        for (int x = shot.width / 8; x < shot.width * 5 / 8; ++x) {
            const unsigned long p = shot.At(x, y);
            const int r = static_cast<int>((p >> 16) & 0xFF), b = static_cast<int>(p & 0xFF);
            if (b > r + 25) ++blue;
            if (Screenshot::Brightness(p) >= 250) ++white;
        }
    return blue > 1000 && white > 5000;
}

// The running processes whose command line holds `text`.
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

class ProgramWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        display_ = std::getenv("DISPLAY") != nullptr ? XOpenDisplay(nullptr) : nullptr;
        if (display_ == nullptr) {
            if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "no X display";
            GTEST_SKIP() << "no X display";
        }
        if (runCommand("command -v xdotool >/dev/null").exitCode != 0) FAIL() << "xdotool missing";
    }
    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (display_ != nullptr) XCloseDisplay(display_);
    }

    // Starts the program with a home of its own; `argument` is its one argument.
    void Start(const std::filesystem::path& home, const std::string& argument) {
        std::filesystem::create_directories(home / "Desktop");
        std::filesystem::create_directories(home / "config");
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
            setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
            setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
            execl(ZV_PROGRAM_FILE, ZV_PROGRAM_FILE, argument.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // The main window's id, found by its title within the time-out (all the
    // conditions: the splash is also a window of the program's).
    // Asks again until the window shows: a search walks every window of the
    // display and fails outright when another test's window goes away under
    // it, so one failed search proves nothing.
    Window WaitForMainWindow() {
        Window window = 0;
        WaitUntil(
            [&] {
                const auto found =
                    runCommand("xdotool search --all --onlyvisible --pid " + std::to_string(pid_) +
                               " --name '^Lumeza Pro: ' 2>/dev/null | head -n1");
                window = std::strtoul(found.output.c_str(), nullptr, 10);
                return window != 0;
            },
            30);
        return window;
    }

    void SendCloseMessage(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

    // Waits for the program to end; its exit status, or -1 when it did not.
    int WaitForExit(int seconds) {
        int status = 0;
        const bool ended = WaitUntil(
            [&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, seconds);
        if (!ended) return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    Display* display_ = nullptr;
    pid_t pid_ = -1;
};

TEST_F(ProgramWindowTest, OpensMenuBarAndMatAndEndsCleanlyOnClose) {
    testing_support::TempDir temp;
    // A project path that does not exist: ignored by start-up, and a mark by
    // which the program's processes can be found afterwards.
    const std::string marker = (temp.path() / "no-such-project.mesk5").string();
    Start(temp.path() / "home", marker);
    const Window window = WaitForMainWindow();
    ASSERT_NE(window, 0u) << "no main window appeared";

    Screenshot shot;
    const bool drawn = WaitUntil(
        [&] {
            shot = Capture(display_, window);
            return ShowsMenuBar(shot) && ShowsMat(shot);
        },
        20);
    if (const char* dump = std::getenv("ZV_PROGRAM_SCREENSHOT")) {
        FILE* out = std::fopen(dump, "wb");
        if (out != nullptr) {
            std::fprintf(out, "P6\n%d %d\n255\n", shot.width, shot.height);
            for (unsigned long p : shot.pixels) {
                const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                              static_cast<unsigned char>(p >> 8),
                                              static_cast<unsigned char>(p)};
                std::fwrite(rgb, 1, 3, out);
            }
            std::fclose(out);
        }
    }
    EXPECT_TRUE(ShowsMenuBar(shot)) << "menu bar not seen";
    EXPECT_TRUE(ShowsMat(shot)) << "mat not seen";
    EXPECT_TRUE(drawn);

    SendCloseMessage(window);
    EXPECT_EQ(WaitForExit(30), 0);
    EXPECT_EQ(ProcessesNaming(marker), 0) << "a process of the program is still running";
}

}  // namespace
