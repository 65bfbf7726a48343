#pragma once
// Test windows whose procedure records every message and can be given a
// handler per message; each test class registers its own window class.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/winsys/winsys.h"

namespace winsys_test {

using namespace platform;

struct Recorded {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// One recorder per test; windows made through it log into it.
class Recorder {
public:
    explicit Recorder(UINT classStyle = CS_DBLCLKS, HBRUSH background = nullptr);
    ~Recorder();

    HWND Create(DWORD style, int x, int y, int width, int height, HWND parent = nullptr, int id = 0,
                DWORD exStyle = 0, const char16_t* title = u"");
    // A handler for one message of one window (null window: every window);
    // its answer replaces the default procedure's.
    void On(HWND hwnd, UINT message, std::function<LRESULT(HWND, WPARAM, LPARAM)> handler);

    // The messages recorded since the last Clear, as "window:name" texts for
    // the windows named, filtered to the messages of interest.
    std::vector<std::string> Trace(const std::vector<UINT>& interesting) const;
    std::vector<Recorded> Messages() const;
    int Count(HWND hwnd, UINT message) const;
    void Clear();
    void Name(HWND hwnd, const std::string& name);
    const char16_t* ClassName() const { return className_.c_str(); }

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    std::u16string className_;
    mutable std::mutex lock_;
    std::vector<Recorded> messages_;
    std::map<std::pair<HWND, UINT>, std::function<LRESULT(HWND, WPARAM, LPARAM)>> handlers_;
    std::map<HWND, std::string> names_;
};

std::string MessageName(UINT message);

// The colour of one pixel of a captured window.
COLORREF PixelOf(cairo_surface_t* surface, int x, int y);

}  // namespace winsys_test
