#include "ui/controls/control_layout.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class ControlLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"LayoutTestClass";
        RegisterClassExW(&wc);
    }
    void SetUp() override {
        frame = CreateWindowExW(0, u"LayoutTestClass", u"", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700,
                                nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override { DestroyWindow(frame); }

    // A borrowed child at the rectangle, with a border when asked.
    CQZ_Control* Child(const RECT& r, DWORD style = 0) {
        HWND child = CreateWindowExW(0, u"LayoutTestClass", u"", WS_CHILD | WS_VISIBLE | style,
                                     r.left, r.top, r.right - r.left, r.bottom - r.top, frame,
                                     nullptr, nullptr, nullptr);
        auto control = std::make_unique<CQZ_ControlPlaceholder>();
        control->window = child;
        controls.push_back(std::move(control));
        return controls.back().get();
    }
    static RECT Bounds(CQZ_Control* c) {
        RECT r;
        c->GetBoundsInParent(r);
        return r;
    }

    HWND frame = nullptr;
    std::vector<std::unique_ptr<CQZ_Control>> controls;
};

void ExpectRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST_F(ControlLayoutTest, PlainEntriesFollowTheTotalGrowth) {
    struct Case {
        bool right, bottom, width, height;
        int dw, dh;
        RECT expected;
    };
    const Case cases[] = {
        {true, false, false, true, 100, 50, {600, 10, 680, 360}},
        {false, true, true, false, 30, 20, {500, 30, 610, 330}},
        {true, true, true, true, 10, 10, {510, 20, 600, 330}},
        // No growth puts the control back at its recorded rectangle.
        {true, true, true, true, 0, 0, {500, 10, 580, 310}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << c.bottom << c.width << c.height);
        CONTROL_LAYOUT layout;
        CQZ_Control* control = Child({500, 10, 580, 310});
        AddControlLayoutEntry(layout, control, c.right, c.bottom, c.width, c.height);
        control->SetBounds({1, 1, 2, 2});  // forgotten: the recorded rectangle counts
        ApplyControlLayout(layout, c.dw, c.dh);
        ExpectRect(Bounds(control), c.expected);
    }
}

TEST_F(ControlLayoutTest, ProportionalPanesShareTheGrowthTruncated) {
    CONTROL_LAYOUT layout;
    CQZ_Control* left = Child({0, 0, 200, 100});
    CQZ_Control* right = Child({200, 0, 400, 100});
    AddControlLayoutEntryEx(layout, left, false, true, true, 0.5, 0.5);
    AddControlLayoutEntryEx(layout, right, true, true, true, 0.5, 0.5);
    ApplyControlLayout(layout, 101, 11);
    ExpectRect(Bounds(left), {0, 0, 250, 105});
    ExpectRect(Bounds(right), {250, 0, 500, 105});
    EXPECT_FALSE(layout.entries[1]->followsBottom);
}

TEST_F(ControlLayoutTest, BorderedControlsRecordTheirClientSizeOrTheirWindowSize) {
    CONTROL_LAYOUT layout;
    CQZ_Control* control = Child({10, 10, 110, 60}, WS_BORDER);
    LAYOUT_ENTRY* plain = AddControlLayoutEntry(layout, control, false, false, false, false);
    LAYOUT_ENTRY* scaled = AddControlLayoutEntryEx(layout, control, false, false, false, 1, 1);
    EXPECT_EQ(plain->width, 98);
    EXPECT_EQ(plain->height, 48);
    EXPECT_EQ(scaled->width, 100);
    EXPECT_EQ(scaled->height, 50);
}

TEST_F(ControlLayoutTest, DeltaMovesByTheChangeSinceLastTime) {
    CONTROL_LAYOUT layout;
    layout.lastWidth = 900;
    layout.lastHeight = 700;
    CQZ_Control* control = Child({500, 10, 580, 310});
    AddControlLayoutEntryEx(layout, control, true, false, true, 0.25, 0.25);
    ApplyControlLayoutDelta(layout, 950, 720);
    // Proportions are not used by the incremental form.
    ExpectRect(Bounds(control), {550, 10, 630, 330});
    ApplyControlLayoutDelta(layout, 950, 720);
    ExpectRect(Bounds(control), {550, 10, 630, 330});
    CONTROL_LAYOUT empty;
    ApplyControlLayoutDelta(empty, 40, 30);
    EXPECT_EQ(empty.lastWidth, 40);
    EXPECT_EQ(empty.lastHeight, 30);
}

TEST_F(ControlLayoutTest, ClearingDeletesOnlyThePlaceholdersItMade) {
    CQZ_Control* plain = Child({0, 0, 10, 10});
    HWND wrapped = CreateWindowExW(0, u"LayoutTestClass", u"", WS_CHILD | WS_VISIBLE, 20, 30, 40,
                                   50, frame, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(wrapped, GWLP_USERDATA, 1234);
    {
        CONTROL_LAYOUT layout;
        AddControlLayoutEntry(layout, plain, true, false, false, false);
        CreateControlPlaceholder(layout, wrapped, true, false, true);
        const LAYOUT_ENTRY& entry = *layout.entries[1];
        EXPECT_TRUE(entry.ownsControl);
        EXPECT_FALSE(entry.followsRight);
        EXPECT_TRUE(entry.followsBottom);
        ApplyControlLayout(layout, 5, 5);
        ExpectRect(Bounds(entry.control), {20, 35, 60, 90});
        DestroyControlLayout(layout);
        EXPECT_TRUE(layout.entries.empty());
    }
    // The plain entry's control and both windows are still there, the
    // wrapped window with its own user data.
    EXPECT_EQ(plain->window != nullptr, true);
    EXPECT_TRUE(IsWindow(wrapped));
    EXPECT_EQ(GetWindowLongPtrW(wrapped, GWLP_USERDATA), 1234);
}

}  // namespace
