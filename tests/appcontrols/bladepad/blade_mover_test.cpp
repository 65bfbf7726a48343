// The HPGL jog pad on the headless display, its window made from the pad's
// own class: presses by their place and the modifiers that came with them,
// the centre, mode 3, the press filter, the disabled pad, releases and
// cancelled presses, and the keys its owner forwards.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "appcontrols/bladepad/blade_mover_hpgl.h"
#include "cutter/models/brantle.h"
#include "device/devices/mivo_device.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/input.h"
#include "platform/winsys/virtual_keys.h"

namespace blade_mover_test {

using namespace platform;

constexpr std::int32_t kSize = 160;
constexpr std::uint32_t kPadItem = 1461;

// Points on the pad's parts at 160 x 160.
constexpr POINT kLeft{32, 80}, kUp{80, 32}, kRight{128, 80}, kDown{80, 128}, kCentre{80, 80},
    kCorner{2, 2}, kFace{40, 40};

// A device that records its jogs and releases and answers a fixed head
// position; one direction may be blocked.
class JogRecorder : public CQZ_MivoDevice {
public:
    using CQZ_MivoDevice::CQZ_MivoDevice;
    void JogPlusY(std::int32_t step) override { jogs.emplace_back('L', step); }
    void JogMinusY(std::int32_t step) override { jogs.emplace_back('R', step); }
    void JogPlusX(std::int32_t step) override { jogs.emplace_back('U', step); }
    void JogMinusX(std::int32_t step) override { jogs.emplace_back('D', step); }
    bool IsJogBlockedPlusX() override { return upBlocked; }
    void OnJogReleased() override { ++releases; }
    std::int32_t GetHeadPosition(std::int32_t* x, std::int32_t* y) override {
        *x = 1016;
        *y = -508;
        return 0;
    }
    std::vector<std::pair<char, std::int32_t>> jogs;
    bool upBlocked = false;
    int releases = 0;
};

struct REPORT {
    std::int32_t x, y, bits;
    bool operator==(const REPORT&) const = default;
};

class BladeMoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        CQZ_MivoControlBladeMover::RegisterWindowClass();
        parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        // Smaller than the pad: attaching sizes it.
        HWND item = CreateWindowExW(0, kBladeMoverClassName, u"", WS_CHILD | WS_VISIBLE, 10, 10,
                                    40, 40, parent, reinterpret_cast<HMENU>(kPadItem), nullptr,
                                    nullptr);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(pad.AttachToDlgItem(kPadItem, parent, 0));
        pad.SetMode(2);
        pad.SetPositionCallback([this](std::int32_t x, std::int32_t y, std::int32_t bits) {
            reports.push_back({x, y, bits});
        });
        pad.SetDirectionCallback([this](std::int32_t direction, std::int32_t pressed) {
            directions.emplace_back(direction, pressed);
        });
    }
    void TearDown() override { DestroyWindow(parent); }

    // A press and its release as the window receives them, with the
    // modifiers (MK_SHIFT, MK_CONTROL) that came with the event.
    void Press(POINT at, WPARAM keys = 0) {
        SendMessageW(pad.GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(at.x, at.y));
    }
    void Release(POINT at) {
        SendMessageW(pad.GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    void Click(POINT at, WPARAM keys = 0) {
        Press(at, keys);
        Release(at);
    }

    CQZ_MivoCutter_Brantle cutter;
    JogRecorder device{&cutter};
    CQZ_MivoControlBladeMoverHpgl pad{nullptr, &device, kSize};
    HWND parent = nullptr;
    std::vector<REPORT> reports;
    std::vector<std::pair<std::int32_t, std::int32_t>> directions;
};

TEST_F(BladeMoverTest, AttachingSizesThePadAndDrawsItsPictures) {
    RECT client{};
    GetClientRect(pad.GetHwnd(), &client);
    EXPECT_EQ(client.right, kSize);
    EXPECT_EQ(client.bottom, kSize);
    EXPECT_EQ(pad.Pictures().Size(), kSize);
    EXPECT_EQ(pad.GetPressedPart(), BLADE_PAD_NONE);
}

TEST_F(BladeMoverTest, AnArrowPressJogsOnceWithTheStepOfTheEventsModifiers) {
    struct CASE {
        POINT at;
        WPARAM keys;
        std::pair<char, std::int32_t> jog;
        std::int32_t bit;
    };
    const CASE cases[] = {
        {kLeft, 0, {'L', 2}, JOG_REPORT_LEFT},
        {kUp, MK_SHIFT, {'U', 3}, JOG_REPORT_UP},
        {kRight, MK_CONTROL, {'R', 1}, JOG_REPORT_RIGHT},
        {kDown, MK_CONTROL | MK_SHIFT, {'D', 0}, JOG_REPORT_DOWN},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.jog.first);
        device.jogs.clear();
        reports.clear();
        Press(c.at, c.keys);
        EXPECT_NE(pad.GetPressedPart(), BLADE_PAD_NONE);
        Release(c.at);
        ASSERT_EQ(device.jogs.size(), 1u);
        EXPECT_EQ(device.jogs[0], c.jog);
        EXPECT_EQ(reports, (std::vector<REPORT>{{1016, -508, c.bit}}));
        EXPECT_EQ(pad.GetPressedPart(), BLADE_PAD_NONE);
    }
    EXPECT_EQ(device.releases, 4) << "each arrow's release reaches the device";
}

TEST_F(BladeMoverTest, PressesThatJogNothing) {
    struct CASE {
        const char* name;
        std::int32_t mode;
        POINT at;
        std::function<void()> before;
        std::size_t reportsExpected;
    };
    const CASE cases[] = {
        {"a transparent corner", 2, kCorner, [] {}, 0},
        {"the face between the arrows", 2, kFace, [] {}, 0},
        {"the centre in mode 0", 0, kCentre, [] {}, 0},
        {"the centre in mode 2 reports the head", 2, kCentre, [] {}, 1},
        {"the centre in mode 1 reports the head", 1, kCentre, [] {}, 1},
        {"a press the filter refuses", 2, kLeft, [this] { pad.SetPressFilter([] { return false; }); }, 0},
        {"a disabled pad", 2, kLeft, [this] { pad.SetEnabled(false); }, 0},
        {"a blocked direction", 2, kUp, [this] { device.upBlocked = true; }, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        pad.SetPressFilter(nullptr);
        pad.SetEnabled(true);
        device.upBlocked = false;
        reports.clear();
        pad.SetMode(c.mode);
        c.before();
        Click(c.at);
        EXPECT_TRUE(device.jogs.empty());
        EXPECT_TRUE(directions.empty());
        ASSERT_EQ(reports.size(), c.reportsExpected);
        if (c.reportsExpected == 1) {
            EXPECT_EQ(reports[0], (REPORT{1016, -508, JOG_REPORT_CENTRE}));
        }
    }
    EXPECT_EQ(device.releases, 1) << "only the blocked arrow was pressed and let go";
}

TEST_F(BladeMoverTest, ModeThreeNamesTheDirectionInsteadOfJogging) {
    pad.SetMode(3);
    for (POINT at : {kLeft, kUp, kRight, kDown}) Click(at);
    for (std::uint32_t key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) EXPECT_TRUE(pad.OnKey(key, 0));
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {JOG_DIRECTION_LEFT, 1}, {JOG_DIRECTION_UP, 1}, {JOG_DIRECTION_RIGHT, 1},
        {JOG_DIRECTION_DOWN, 1}};
    std::vector<std::pair<std::int32_t, std::int32_t>> twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    EXPECT_EQ(directions, twice);
    EXPECT_TRUE(device.jogs.empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(BladeMoverTest, KeysJogWithTheOwnersFlagsAndNeverWhileDisabled) {
    struct CASE {
        std::uint32_t key;
        std::int32_t flags;
        std::pair<char, std::int32_t> jog;
        std::int32_t part;
    };
    const CASE cases[] = {
        {VK_LEFT, 0, {'L', 2}, BLADE_PAD_LEFT},
        {VK_UP, JOG_MODIFIER_SHIFT, {'U', 3}, BLADE_PAD_UP},
        {VK_RIGHT, JOG_MODIFIER_CTRL, {'R', 1}, BLADE_PAD_RIGHT},
        {VK_DOWN, JOG_MODIFIER_CTRL | JOG_MODIFIER_SHIFT, {'D', 0}, BLADE_PAD_DOWN},
    };
    // Keys are not asked whether the way is blocked.
    device.upBlocked = true;
    for (const CASE& c : cases) {
        device.jogs.clear();
        EXPECT_TRUE(pad.OnKey(c.key, c.flags));
        ASSERT_EQ(device.jogs.size(), 1u) << c.key;
        EXPECT_EQ(device.jogs[0], c.jog);
        EXPECT_EQ(pad.GetPressedPart(), c.part);
        // Letting the key go ends the press without a release of the device.
        pad.OnCancelPress();
        EXPECT_EQ(pad.GetPressedPart(), BLADE_PAD_NONE);
    }
    EXPECT_EQ(device.releases, 0);
    EXPECT_FALSE(pad.OnKey('A', 0)) << "another key is not the pad's";
    device.jogs.clear();
    pad.SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(pad.GetHwnd()));
    EXPECT_TRUE(pad.OnKey(VK_LEFT, 0));
    EXPECT_TRUE(device.jogs.empty());
}

TEST_F(BladeMoverTest, ACancelledPressClearsAnArrowButNotTheCentre) {
    Press(kCentre);
    EXPECT_EQ(pad.GetPressedPart(), BLADE_PAD_CENTRE);
    pad.OnCancelPress();
    EXPECT_EQ(pad.GetPressedPart(), BLADE_PAD_CENTRE);
    Release(kCentre);
    EXPECT_EQ(device.releases, 0) << "the centre's release is not a jog's";
    Press(kRight);
    EXPECT_EQ(pad.GetPressedPart(), BLADE_PAD_RIGHT);
    EXPECT_EQ(pad.GetPreviousPart(), BLADE_PAD_RIGHT);
    pad.OnCancelPress();
    EXPECT_EQ(pad.GetPressedPart(), BLADE_PAD_NONE);
}

}  // namespace blade_mover_test
