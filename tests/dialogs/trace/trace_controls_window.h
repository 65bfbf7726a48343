#pragma once
// What the trace controls' tests share: a plain top-level window to hold a
// control, the way a dialog binds a control to a child window of it, and a
// stand-in dialog that records colour picks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "dialogs/trace/trace_controls_host.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "ui/controls/control.h"

namespace trace_test {

class RecordingHost : public CQZ_TraceControlsHost {
public:
    RecordingHost() {
        InitTraceParams(record);
        params = &record;
    }
    void ShowHoverColor(uint32_t colorref) override { hovered.push_back(colorref); }
    void CommitPickedColor(uint32_t colorref) override { picked.push_back(colorref); }

    TRACE_PARAMS record{};
    std::vector<uint32_t> hovered;
    std::vector<uint32_t> picked;
};

inline platform::LRESULT ParentProc(platform::HWND hwnd, platform::UINT message,
                                    platform::WPARAM wParam, platform::LPARAM lParam) {
    return platform::DefWindowProcW(hwnd, message, wParam, lParam);
}

// A visible pop-up of the class (registered on first use) at 100, 100.
inline platform::HWND CreateParent(const char16_t* className, int width, int height) {
    using namespace platform;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = CreateSolidBrush(RGB(240, 240, 240));
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
    return CreateWindowExW(0, className, u"", WS_POPUP | WS_VISIBLE, 100, 100, width, height,
                           nullptr, nullptr, nullptr, nullptr);
}

inline void Attach(CQZ_Control& control, platform::HWND parent, const char16_t* className, int id,
                   platform::RECT r) {
    using namespace platform;
    CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE, r.left, r.top, RectWidth(r),
                    RectHeight(r), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                    nullptr, nullptr);
    ASSERT_TRUE(control.AttachToDlgItem(id, parent, 1));
}

}  // namespace trace_test
