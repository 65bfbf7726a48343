#pragma once
// A stand-in for the dialog a control belongs to: a visible top-level
// window, with the calls controls make on their dialog recorded.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/winsys/winsys.h"
#include "ui/controls/dialog_calls.h"

namespace controls_test {

class FakeDialog {
public:
    // With `reachable`, the window carries the dialog in GWLP_USERDATA as a
    // dialog's window does.
    explicit FakeDialog(bool reachable = true, int width = 320, int height = 160);
    ~FakeDialog();
    FakeDialog(const FakeDialog&) = delete;
    FakeDialog& operator=(const FakeDialog&) = delete;

    CQZ_Dialog* dialog() { return reinterpret_cast<CQZ_Dialog*>(this); }
    platform::HWND window = nullptr;
    std::vector<std::pair<std::uint32_t, platform::HWND>> notifications;
    std::vector<std::pair<std::uint32_t, int>> steps;
    bool stepAnswer = true;
    // Messages the window got that controls post to their dialog.
    std::vector<platform::MSG> posted;
};

}  // namespace controls_test
