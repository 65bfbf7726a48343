// The Set Origin dialog on the headless display against a fake cutter on a
// pty: arrow keys jog the head (held and Ctrl-held), Enter and Esc end the
// dialog, OK resets the head and closes the line a second later, and the
// arrows belong to the main window again once the dialog is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cutter/models/brantle.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/origin/hpgl_set_origin_dialog.h"
#include "device/devices/brantle_device.h"
#include "model/document/project_document.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/input.h"
#include "platform/winsys/virtual_keys.h"
#include "tests/cutui/cut_ui_fixture.h"
#include "support/wait_until.h"
#include "tests/dialogs/support/dialog_harness.h"

namespace set_origin_dialog_test {

using namespace platform;
using Clock = std::chrono::steady_clock;
using dialog_harness::DialogDriver;
using dialog_harness::PumpDialog;

constexpr std::int32_t kCom = 13;

// The Brantle device with its calls recorded; Connect may be made to fail.
class RecordingDevice : public CQZ_MivoDeviceBrantle {
public:
    using CQZ_MivoDeviceBrantle::CQZ_MivoDeviceBrantle;
    bool Connect(PROJECT_DOCUMENT* doc, CQZ_MivoProgress* progress) override {
        return !failConnect && CQZ_MivoDeviceBrantle::Connect(doc, progress);
    }
    void JogPlusY(std::int32_t step) override {
        jogs.emplace_back('L', step);
        CQZ_MivoDeviceBrantle::JogPlusY(step);
    }
    void JogMinusY(std::int32_t step) override {
        jogs.emplace_back('R', step);
        CQZ_MivoDeviceBrantle::JogMinusY(step);
    }
    void JogPlusX(std::int32_t step) override {
        jogs.emplace_back('U', step);
        CQZ_MivoDeviceBrantle::JogPlusX(step);
    }
    void JogMinusX(std::int32_t step) override {
        jogs.emplace_back('D', step);
        CQZ_MivoDeviceBrantle::JogMinusX(step);
    }
    void ResetHead(std::int32_t flags) override {
        CQZ_MivoDeviceBrantle::ResetHead(flags);
        resets.push_back(flags);
        resetAt = Clock::now();
    }
    bool Close() override {
        ++closes;
        closedAt = Clock::now();
        return CQZ_MivoDeviceBrantle::Close();
    }

    bool failConnect = false;
    std::vector<std::pair<char, std::int32_t>> jogs;
    std::vector<std::int32_t> resets;
    int closes = 0;
    Clock::time_point resetAt{}, closedAt{};

};

// A main window that counts the arrow keys it receives.
int mainWindowArrows = 0;
LRESULT MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_LEFT) ++mainWindowArrows;
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeMainWindow() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.lpfnWndProc = &MainProc;
        windowClass.lpszClassName = u"SetOriginTestMain";
        windowClass.hInstance = GetModuleHandleW(nullptr);
        return RegisterClassExW(&windowClass) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowExW(0, u"SetOriginTestMain", u"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                           0, 300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

class SetOriginDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        CQZ_MivoCutterSettings& settings = *cutter.GetSettings();
        settings.connectionKind = CONNECTION_SERIAL;
        DEVICE_PORT& port = settings.PortRecord(PORT_RECORD_SERIAL);
        port.kind = DEVICE_PORT_SERIAL;
        port.number = kCom;
        settings.portSettings.flags = PORT_FLAG_XON_XOFF;
        settings.portSettings.baudRate = 9600;
        cutter.kind = 82;
        document.displayUnits = UNITS_MILLIMETRES;
        context.document = &document;
        context.showCutterNotFound = [this](HWND) { ++notFoundShown; };
        mainWindow = MakeMainWindow();
        mainWindowArrows = 0;
    }
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        DestroyWindow(mainWindow);
    }

    // Runs the dialog with the script; answers its result.
    INT_PTR Run(const std::function<void(DialogDriver&)>& script) {
        INT_PTR result = 0;
        {
            CQZ_MivoHpglSetOriginDialog dialog(context, &device);
            headless::SetModalHandler([&](HWND shown) {
                DialogDriver driver(shown);
                script(driver);
                if (IsWindow(shown) && IsWindowVisible(shown)) driver.Click(IDCANCEL);
            });
            result = dialog.Run(mainWindow);
            headless::SetModalHandler(nullptr);
        }
        EXPECT_EQ(CQZ_MivoHpglControllerDialogBase::Current(), nullptr);
        return result;
    }

    // An arrow held down for `repeats` auto-repeated presses, then released.
    static void HoldKey(HWND dialog, UINT key, int repeats) {
        for (int i = 0; i < repeats; ++i) {
            headless::KeyDown(key);
            PumpDialog(dialog);
        }
        headless::KeyUp(key);
        PumpDialog(dialog);
    }

    CQZ_MivoCutter_Brantle cutter;
    RecordingDevice device{&cutter};
    PROJECT_DOCUMENT document;
    HPGL_CONTROLLER_CONTEXT context;
    HWND mainWindow = nullptr;
    int notFoundShown = 0;
};

TEST_F(SetOriginDialogTest, ArrowsJogHeldRepeatsCtrlJogsOnceAndEnterResetsTheHead) {
    device_test::PtyCutter pty(kCom);
    ASSERT_TRUE(pty.ok);
    cut_ui_test::PtyReader reader(pty.master);
    const INT_PTR result = Run([&](DialogDriver& driver) {
        ASSERT_TRUE(IsWindowEnabled(driver.Item(IDOK)));
        // Plain Left held for three presses jogs three times (step mode 2).
        HoldKey(driver.window, VK_LEFT, 3);
        ASSERT_EQ(device.jogs.size(), 3u);
        EXPECT_EQ(device.jogs[2], std::make_pair('L', 2));
        EXPECT_FALSE(CQZ_MivoHpglControllerDialogBase::IsKeyHeld()) << "released";
        // Ctrl+Left held jogs once until released (step mode 1), then again.
        headless::KeyDown(VK_CONTROL);
        HoldKey(driver.window, VK_LEFT, 3);
        EXPECT_EQ(device.jogs.size(), 4u);
        HoldKey(driver.window, VK_LEFT, 2);
        headless::KeyUp(VK_CONTROL);
        PumpDialog(driver.window);
        ASSERT_EQ(device.jogs.size(), 5u);
        EXPECT_EQ(device.jogs[4], std::make_pair('L', 1));
        // Shift+Up and Down.
        headless::KeyDown(VK_SHIFT);
        HoldKey(driver.window, VK_UP, 1);
        headless::KeyUp(VK_SHIFT);
        HoldKey(driver.window, VK_DOWN, 1);
        ASSERT_EQ(device.jogs.size(), 7u);
        EXPECT_EQ(device.jogs[5], std::make_pair('U', 3));
        EXPECT_EQ(device.jogs[6], std::make_pair('D', 2));
        // A head at 1,016 device units is 25.40 mm away.
        auto* dialog = CQZ_MivoHpglControllerDialogBase::Current();
        ASSERT_NE(dialog, nullptr);
        dialog->OnHeadPositionChanged(1016, 508, 0);
        EXPECT_EQ(driver.Text(IDC_HPGL_ORIGIN_X), u"25.40 mm");
        EXPECT_EQ(driver.Text(IDC_HPGL_ORIGIN_Y), u"12.70 mm");
        EXPECT_EQ(driver.Text(IDC_HPGL_POSITION), u"N/A");
        // The jogs reached the cutter as head moves.
        EXPECT_TRUE(testing_support::WaitUntil(
            [&] { return reader.Received().find("PU") != std::string::npos; },
            std::chrono::seconds(5)))
            << reader.Received();
        headless::PressKey(VK_RETURN);
        PumpDialog(driver.window);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(device.resets, std::vector<std::int32_t>{512});
    EXPECT_EQ(device.closes, 1);
    EXPECT_GE(device.closedAt - device.resetAt, std::chrono::milliseconds(1000));
    EXPECT_EQ(notFoundShown, 0);

    // The arrows belong to the main window again: every chord is free.
    for (UINT modifiers : {0u, UINT{MOD_SHIFT}, UINT{MOD_CONTROL}, UINT{MOD_SHIFT | MOD_CONTROL}}) {
        EXPECT_TRUE(RegisterHotKey(mainWindow, 100, modifiers, VK_LEFT)) << modifiers;
        UnregisterHotKey(mainWindow, 100);
    }
    SetForegroundWindow(mainWindow);
    SetFocus(mainWindow);
    headless::PressKey(VK_LEFT);
    headless::PumpMessages();
    EXPECT_EQ(mainWindowArrows, 1);
    EXPECT_EQ(device.jogs.size(), 7u);
}

// The pad under the mouse: each arrow's shape jogs once with the step mode
// of the modifiers held; the pad's face, a corner and the centre in mode 0
// jog nothing; an inactive pad sends nothing.
TEST_F(SetOriginDialogTest, PressesOnThePadJogWithTheModifiersStepMode) {
    device_test::PtyCutter pty(kCom);
    ASSERT_TRUE(pty.ok);
    cut_ui_test::PtyReader reader(pty.master);
    Run([&](DialogDriver& driver) {
        auto* dialog = CQZ_MivoHpglControllerDialogBase::Current();
        ASSERT_NE(dialog, nullptr);
        CQZ_MivoControlBladeMoverHpgl* pad = dialog->GetJogPad();
        ASSERT_NE(pad, nullptr);
        ASSERT_TRUE(pad->IsPadEnabled());
        const HWND padWindow = pad->GetHwnd();
        RECT client{};
        GetClientRect(padWindow, &client);
        ASSERT_EQ(client.right, 160);
        auto press = [&](int x, int y) {
            headless::Click(padWindow, x, y);
            PumpDialog(driver.window);
        };
        struct CASE {
            UINT modifier1, modifier2;
            int x, y;
            std::pair<char, std::int32_t> jog;
        };
        const CASE cases[] = {
            {0, 0, 32, 80, {'L', 2}},
            {VK_SHIFT, 0, 80, 32, {'U', 3}},
            {VK_CONTROL, 0, 128, 80, {'R', 1}},
            {VK_CONTROL, VK_SHIFT, 80, 128, {'D', 0}},
            {VK_CONTROL, VK_SHIFT, 80, 32, {'U', 0}},
        };
        for (const CASE& c : cases) {
            const std::size_t before = device.jogs.size();
            for (UINT key : {c.modifier1, c.modifier2})
                if (key != 0) headless::KeyDown(key);
            press(c.x, c.y);
            for (UINT key : {c.modifier2, c.modifier1})
                if (key != 0) headless::KeyUp(key);
            PumpDialog(driver.window);
            ASSERT_EQ(device.jogs.size(), before + 1) << c.x << "," << c.y;
            EXPECT_EQ(device.jogs.back(), c.jog);
            EXPECT_EQ(pad->GetPressedPart(), 0) << "released";
        }
        const std::size_t jogged = device.jogs.size();
        // A transparent corner, the pad's face between the arrows, the centre
        // in mode 0.
        pad->SetMode(0);
        for (POINT nothing : {POINT{2, 2}, POINT{40, 40}, POINT{80, 80}}) press(nothing.x, nothing.y);
        EXPECT_EQ(device.jogs.size(), jogged);
        // An inactive pad: neither presses nor keys reach the device.
        pad->SetMode(2);
        pad->SetEnabled(false);
        press(32, 80);
        EXPECT_TRUE(pad->OnKey(VK_LEFT, 0));
        EXPECT_EQ(device.jogs.size(), jogged);
        pad->SetEnabled(true);
        // The jogs reached the cutter as head moves.
        EXPECT_TRUE(testing_support::WaitUntil(
            [&] { return reader.Received().find("PU") != std::string::npos; },
            std::chrono::seconds(5)))
            << reader.Received();
    });
}

TEST_F(SetOriginDialogTest, EscCancelsAndSendsTheHeadHome) {
    device_test::PtyCutter pty(kCom);
    ASSERT_TRUE(pty.ok);
    cut_ui_test::PtyReader reader(pty.master);
    const INT_PTR result = Run([&](DialogDriver& driver) {
        headless::PressKey(VK_ESCAPE);
        PumpDialog(driver.window);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(device.resets, std::vector<std::int32_t>{1});
    EXPECT_EQ(device.closes, 1);
}

// Model kinds 56 and 58 keep the head where it is without the origin flag.
TEST_F(SetOriginDialogTest, OkResetsWithoutFlagsForKinds56And58) {
    for (std::int32_t kind : {56, 58}) {
        SCOPED_TRACE(kind);
        device_test::PtyCutter pty(kCom);
        ASSERT_TRUE(pty.ok);
        cut_ui_test::PtyReader reader(pty.master);
        cutter.kind = kind;
        device.resets.clear();
        const INT_PTR result = Run([&](DialogDriver& driver) { driver.Click(IDOK); });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(device.resets, std::vector<std::int32_t>{0});
    }
}

TEST_F(SetOriginDialogTest, AFailedConnectLeavesThePadInactiveAndOkDisabled) {
    device.failConnect = true;
    const INT_PTR result = Run([&](DialogDriver& driver) {
        EXPECT_FALSE(IsWindowEnabled(driver.Item(IDOK)));
        auto* dialog = CQZ_MivoHpglControllerDialogBase::Current();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->GetJogPad()->IsPadEnabled());
        HoldKey(driver.window, VK_LEFT, 2);
        EXPECT_TRUE(device.jogs.empty());
        driver.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(notFoundShown, 1);
    EXPECT_TRUE(device.resets.empty()) << "commands never began";
    EXPECT_EQ(device.closes, 1);
}

}  // namespace set_origin_dialog_test
