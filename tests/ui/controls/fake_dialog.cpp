/*
 * Gives a dialog a real window and records what controls send to it. Posted messages are caught by
 * the window procedure, which finds the object through a window property, while direct calls land
 * in the lists of the overridden methods. The link in GWLP_USERDATA is separate, so a dialog that
 * controls can't reach still records posts.
 */
#include "fake_dialog.h"

#include "platform/winsys/headless/headless.h"
#include "ui/controls/control.h"

using namespace platform;

namespace controls_test {

namespace {

LRESULT FakeDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* owner = reinterpret_cast<FakeDialog*>(GetPropW(hwnd, u"fake.dialog"));
    // There is no owner while the window is being created, because the property is set only
    // afterwards.
    if (owner != nullptr && (message == WM_NEXTDLGCTL || message == WM_CONTROL_NOTIFY)) {
        MSG seen;
        seen.hwnd = hwnd;
        seen.message = message;
        seen.wParam = wParam;
        seen.lParam = lParam;
        owner->posted.push_back(seen);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

FakeDialog::FakeDialog(bool reachable, int width, int height) {
    // Registered once per process, as a class name can't be registered twice.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.lpfnWndProc = &FakeDialogProc;
        windowClass.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
        windowClass.lpszClassName = u"FakeDialogTest";
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    window = CreateWindowExW(0, u"FakeDialogTest", u"", WS_POPUP | WS_VISIBLE, 100, 100, width,
                             height, nullptr, nullptr, nullptr, nullptr);
    SetPropW(window, u"fake.dialog", this);
    if (reachable) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    headless::PumpMessages();
}

FakeDialog::~FakeDialog() {
    // Removed first, so messages sent during the destruction no longer reach this object.
    RemovePropW(window, u"fake.dialog");
    DestroyWindow(window);
    window = nullptr;
}

bool FakeDialog::OnControlNotify(WPARAM code, LPARAM control) {
    notifications.emplace_back(static_cast<std::uint32_t>(code), reinterpret_cast<HWND>(control));
    return true;
}

bool FakeDialog::OnValueStep(std::uint32_t controlId, double value) {
    // The cast drops the fraction: 1.5 is recorded as 1.
    steps.emplace_back(controlId, static_cast<int>(value));
    return stepAnswer;
}

}  // namespace controls_test
