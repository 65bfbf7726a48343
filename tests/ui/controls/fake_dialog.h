#pragma once
// A stand-in for the dialog a control belongs to: a visible top-level
// window, with the calls controls make on their dialog recorded.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/winsys/winsys.h"
#include "ui/dialogs/dialog.h"

namespace controls_test {

class FakeDialog : public CQZ_Dialog {
public:
    // With `reachable`, the window carries the dialog in GWLP_USERDATA as a
    // dialog's window does.
    explicit FakeDialog(bool reachable = true, int width = 320, int height = 160);
    ~FakeDialog() override;
    FakeDialog(const FakeDialog&) = delete;
    FakeDialog& operator=(const FakeDialog&) = delete;

    CQZ_Dialog* dialog() { return this; }
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnValueStep(std::uint32_t controlId, double value) override;
    std::vector<std::pair<std::uint32_t, platform::HWND>> notifications;
    std::vector<std::pair<std::uint32_t, int>> steps;
    bool stepAnswer = true;
    // Messages the window got that controls post to their dialog.
    std::vector<platform::MSG> posted;
};

}  // namespace controls_test
