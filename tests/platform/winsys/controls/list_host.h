#pragma once
// A top-level window that hosts the controls under test and records the
// notifications they send it (scroll requests, WM_COMMAND, WM_NOTIFY), and
// the comparison of a rendered window with its expected picture.
#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/winsys/winsys.h"

namespace lists_test {

using namespace platform;

struct Sent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT code;  // WM_NOTIFY: the notification code; WM_COMMAND: the high word
};

class ListHost {
public:
    explicit ListHost(int width = 320, int height = 240, DWORD style = 0);
    ~ListHost();
    ListHost(const ListHost&) = delete;
    ListHost& operator=(const ListHost&) = delete;

    HWND window() const { return window_; }
    HWND Add(const char16_t* className, DWORD style, const RECT& rect, int id = 1,
             DWORD exStyle = 0, const char16_t* text = u"");
    // The messages of one kind received so far.
    std::vector<Sent> Received(UINT message) const;
    void Clear() { sent_.clear(); }
    // Answers a message instead of recording it (WM_MEASUREITEM, NM_CUSTOMDRAW...).
    std::function<LRESULT(UINT, WPARAM, LPARAM, bool&)> handler;

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;
    std::vector<Sent> sent_;
};

// Pumps, then compares the host's picture with tests/data/<name>.
::testing::AssertionResult LooksLike(HWND window, const std::string& name);

// A screen point from client coordinates of a window.
POINT OnScreen(HWND window, int x, int y);

}  // namespace lists_test
