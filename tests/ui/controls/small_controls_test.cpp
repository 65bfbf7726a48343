/*
 * Tests the smaller controls one after another: labels, links, text views, progress bars, split
 * bars, tooltips and cursors. Most call the control and then ask the window system for the result;
 * links and split bars also get mouse input, which is pumped before anything is checked. An
 * environment registered before the tests run makes sure that labels have a window class. The last
 * test compares a picture of a dialog with a stored one.
 */
#include <gtest/gtest.h>

#include "fake_dialog.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/controls/progress_messages.h"
#include "platform/winsys/controls/tooltip_messages.h"
#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"
#include "ui/controls/control_text.h"
#include "ui/controls/cursors.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/split_bar.h"
#include "ui/controls/static_link.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_view_box.h"
#include "ui/controls/tooltips.h"

using namespace platform;
using controls_test::FakeDialog;

namespace {

// No string table entry has this id.
constexpr std::uint32_t kMissingString = 0xFFFF0;

// Labels need the "STATIC" class; where the window system has none yet, a
// plain stand-in keeps the text.
class StaticClassEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        WNDCLASSEXW known;
        if (GetClassInfoExW(nullptr, u"STATIC", &known)) return;
        WNDCLASSEXW standIn{};
        standIn.lpfnWndProc = &DefWindowProcW;
        standIn.lpszClassName = u"STATIC";
        RegisterClassExW(&standIn);
    }
};
// The variable exists only so that the call runs during static initialisation, before the tests
// start. The test framework takes ownership of the environment and deletes it.
const auto* const kStaticClass = ::testing::AddGlobalTestEnvironment(new StaticClassEnvironment);

TEST(StaticTextTest, TextsFromNumbersAndMissingStrings) {
    FakeDialog dialog;
    CQZ_ControlStaticText label;
    // A missing string isn't an error at creation: the label is made and stays empty.
    ASSERT_TRUE(label.CreateWithTextId(dialog.dialog(), 5, RECT{10, 10, 150, 30}, kMissingString));
    EXPECT_EQ(ReadWholeWindowText(label.window), u"");
    EXPECT_EQ(label.GetPreferredHeight(), 20);
    // Holds the call itself, so that setters with different arguments share the same two checks:
    // that they report success and what the window then shows.
    struct Case {
        const char* name;
        std::function<bool()> set;
        const char16_t* text;
    };
    const Case cases[] = {
        {"number", [&] { return label.SetNumber(-12); }, u"-12"},
        {"real with three places", [&] { return label.SetReal(2.0); }, u"2.000"},
        {"real rounds", [&] { return label.SetReal(1.23456); }, u"1.235"},
        {"formatted", [&] { return SetFormattedText(label.window, true, u"%s: %d", u"Copies", 3); },
         u"Copies: 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.set());
        EXPECT_EQ(ReadWholeWindowText(label.window), c.text);
    }
    // A long formatted text is kept whole.
    const std::u16string long_(1000, u'x');
    EXPECT_TRUE(SetFormattedText(label.window, false, u"%s", long_.c_str()));
    EXPECT_EQ(ReadWholeWindowText(label.window), long_);
    // Never created, so it has no window and its setters must report failure.
    CQZ_ControlStaticText unmade;
    EXPECT_FALSE(unmade.SetNumber(1));
    EXPECT_FALSE(unmade.SetTextFromResource(kMissingString));
    // With an all-zero rectangle the answer is true although no window results, so a caller can't
    // take true as proof of a window.
    EXPECT_TRUE(unmade.CreateEx(dialog.dialog(), 6, RECT{}, u"x"));
    EXPECT_EQ(unmade.window, nullptr);
}

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(link.Create(dialog.dialog(), 9, RECT{10, 10, 150, 30}, u"Visit the store"));
        // The list of opened addresses is shared by all tests of the run, so the fixture remembers
        // its length and Opened returns only what came later.
        openedBefore = headless::OpenedAddresses().size();
    }
    std::vector<std::string> Opened() const {
        const std::vector<std::string> all = headless::OpenedAddresses();
        return std::vector<std::string>(all.begin() + static_cast<long>(openedBefore), all.end());
    }
    FakeDialog dialog;
    CQZ_ControlStaticLink link;
    std::size_t openedBefore = 0;
};

TEST_F(LinkTest, WithoutAnAddressAPressFiresTheClickEvent) {
    // Static because the handler is a plain function pointer without captures, and reset on the
    // next line because it keeps its value if the test runs again.
    static int clicks = 0;
    clicks = 0;
    link.clickEvent.AddHandler(+[](CQZ_ControlStaticLink*) { ++clicks; });
    headless::Click(link.window, 5, 5);
    headless::PumpMessages();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Opened().empty());
    ASSERT_TRUE(link.SetAddress(u"https://example.com/help"));
    // A null address is refused and must leave the earlier one in place: the click below still
    // opens it.
    EXPECT_FALSE(link.SetAddress(nullptr));
    headless::Click(link.window, 5, 5, headless::Button::Left, 10000);
    headless::PumpMessages();
    // Once there is an address the press opens it and no longer fires the event, so the count
    // stays at 1.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://example.com/help"}));
}

TEST_F(LinkTest, OpensOnlyWebAndMailAddresses) {
    struct Case {
        const char16_t* address;
        bool opened;
    };
    // The scheme may be in capitals but has to be there, so "example.com" alone isn't opened. A
    // space or a line break anywhere refuses the whole address, even behind a good start.
    const Case cases[] = {
        {u"http://example.com", true},
        {u"HTTPS://example.com/a?b=c", true},
        {u"mailto:help@example.com", true},
        {u"file:///etc/passwd", false},
        {u"javascript:alert(1)", false},
        {u"/usr/bin/xterm", false},
        {u"example.com", false},
        {u"https://example.com/ -e rm", false},
        {u"https://example.com/\nX", false},
        {u"ftp://example.com", false},
    };
    DWORD time = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(NarrowFromWide(c.address));
        const std::size_t before = Opened().size();
        link.SetAddress(c.address);
        // Each click is stamped 5000 after the one before, the first with 25000, so the clicks
        // stay far apart in time.
        headless::Click(link.window, 5, 5, headless::Button::Left, time += 5000);
        headless::PumpMessages();
        EXPECT_EQ(Opened().size() - before, c.opened ? 1u : 0u);
        // The check function has to agree with what a real click does.
        EXPECT_EQ(IsOpenableLinkAddress(c.address), c.opened);
    }
}

TEST_F(LinkTest, ShowsAHandAndTakesTheMouse) {
    // A plain static window answers HTTRANSPARENT, which would send the mouse to the dialog behind
    // it. The link has to claim the point to be clicked at all.
    EXPECT_EQ(SendMessageW(link.window, WM_NCHITTEST, 0, 0), HTCLIENT);
    // An answer of 1 says the cursor is settled and stops further handling, which could replace
    // the hand.
    EXPECT_EQ(SendMessageW(link.window, WM_SETCURSOR, reinterpret_cast<WPARAM>(link.window), 0), 1);
    EXPECT_EQ(GetCursor(), link.handCursor);
    // Without this the comparison above could pass with two null handles.
    EXPECT_NE(link.handCursor, nullptr);
}

TEST(TextViewBoxTest, AnswersTrueAndReadsItsText) {
    FakeDialog dialog;
    // For a child window the menu argument carries the control id, here 3, by which the view finds
    // it below.
    CreateWindowExW(0, u"EDIT", u"Notes of the project",
                    WS_CHILD | WS_VISIBLE | DWORD{ES_MULTILINE | ES_READONLY}, 10, 10, 150, 60,
                    dialog.window, reinterpret_cast<HMENU>(std::uintptr_t{3}), nullptr, nullptr);
    CQZ_ControlTextViewBox view;
    ASSERT_TRUE(view.AttachToDlgItem(3, dialog.window, 1));
    // The attached window has to point back to its object.
    EXPECT_EQ(GetWindowLongPtrW(view.window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&view));
    EXPECT_TRUE(view.Enable(false));
    EXPECT_FALSE(IsWindowEnabled(view.window));
    EXPECT_TRUE(view.Show(false));
    EXPECT_FALSE(IsWindowVisible(view.window));
    CQZ_String text;
    EXPECT_TRUE(view.GetText(text));
    EXPECT_EQ(text.view(), u"Notes of the project");
}

// The style bit must go on and off again on a bar that already exists.
TEST(ProgressBarTest, MarqueeStyleComesAndGoes) {
    FakeDialog dialog;
    CQZ_ControlProgressBar bar;
    ASSERT_TRUE(bar.Create(dialog.dialog(), 4, RECT{10, 10, 200, 28}, nullptr));
    EXPECT_TRUE(bar.SetMarquee(true));
    EXPECT_TRUE(GetWindowLongW(bar.window, GWL_STYLE) & PBS_MARQUEE);
    EXPECT_TRUE(bar.SetMarquee(false));
    EXPECT_FALSE(GetWindowLongW(bar.window, GWL_STYLE) & PBS_MARQUEE);
}

// Records the drags the base bar hands on.
class RecordingBar : public CQZ_ControlSplitBar {
public:
    using CQZ_ControlSplitBar::CQZ_ControlSplitBar;
    // Keeps the position in the bar's own coordinates and ignores the third argument.
    void OnDrag(int x, int y, std::uint32_t) override { drags.push_back(POINT{x, y}); }
    std::vector<POINT> drags;
};

TEST(SplitBarTest, DragsOnlyAfterAPress) {
    FakeDialog dialog;
    RecordingBar bar(2);
    ASSERT_TRUE(bar.CreateBar(RECT{10, 60, 300, 68}, dialog.window));
    EXPECT_EQ(bar.host, dialog.window);
    EXPECT_TRUE(bar.ownsWindow);
    RecordingBar second(1);
    ASSERT_TRUE(second.CreateBar(RECT{150, 0, 158, 50}, dialog.window));
    // Bars made one after the other get consecutive control ids, so two bars on one dialog can be
    // told apart.
    EXPECT_EQ(GetDlgCtrlID(second.window), GetDlgCtrlID(bar.window) + 1);
    POINT at{20, 4};
    // The mouse functions take screen coordinates, so the point inside the bar is converted first.
    ClientToScreen(bar.window, &at);
    headless::MouseMove(at);
    headless::PumpMessages();
    // Moving over the bar without a press only changes the cursor.
    EXPECT_TRUE(bar.drags.empty());
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZENS)));
    headless::MouseButton(headless::Button::Left, true, at);
    headless::MouseMove(POINT{at.x + 5, at.y + 30});
    headless::MouseButton(headless::Button::Left, false, POINT{at.x + 5, at.y + 30});
    // This move comes after the release and must not be recorded, which is why one drag is
    // expected and not two.
    headless::MouseMove(POINT{at.x + 9, at.y + 9});
    headless::PumpMessages();
    ASSERT_EQ(bar.drags.size(), 1u);
    // The press was at 20, 4 in the bar and the move adds 5 and 30, giving 25 and 34. The bar is
    // only 8 high, so it must keep getting the mouse outside its own area while the button is
    // down.
    EXPECT_EQ(bar.drags[0].x, 25);
    EXPECT_EQ(bar.drags[0].y, 34);
    EXPECT_FALSE(bar.dragging);
    EXPECT_EQ(GetFocus(), bar.window);
    POINT side{2, 10};
    ClientToScreen(second.window, &side);
    headless::MouseMove(side);
    headless::PumpMessages();
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZEWE)));
}

TEST(TooltipsTest, OneWindowWithToolsPerControl) {
    FakeDialog dialog;
    HWND control = CreateWindowExW(0, u"msctls_progress32", u"", WS_CHILD | WS_VISIBLE, 10, 10, 80,
                                   20, dialog.window, nullptr, nullptr, nullptr);
    // Passed by reference: creating fills it in and destroying sets it back to null.
    HWND holder = nullptr;
    ASSERT_TRUE(CreateTooltipWindow(holder, dialog.window));
    EXPECT_EQ(GetWindow(holder, GW_OWNER), dialog.window);
    EXPECT_TRUE(GetWindowLongW(holder, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // A missing string still adds the tool, with an empty text.
    EXPECT_TRUE(AddTooltipById(holder, control, kMissingString));
    // Starts with a character, so the empty result below shows that the text was really fetched.
    char16_t buffer[40] = {u'x'};
    TOOLINFOW info;
    info.hwnd = dialog.window;
    // A tool is identified by its control's handle together with the window that holds the
    // control.
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = buffer;
    SendMessageW(holder, TTM_GETTEXTW, 40, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(std::u16string(buffer), u"");
    // The control already has a tool, and a second one for it is refused.
    EXPECT_FALSE(AddTooltip(holder, control, u"again"));
    DestroyTooltipWindow(holder);
    EXPECT_EQ(holder, nullptr);
    DestroyTooltipWindow(holder);  // nothing left to destroy
}

TEST(CursorsTest, AppliesTheIdOrTheHandle) {
    const HCURSOR cross = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_CROSS));
    const HCURSOR arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    SetCursor(arrow);
    CURSOR_SPEC spec;
    // A spec that is still empty must leave the current cursor alone and not hide it.
    ApplyCursor(spec);  // nothing set: nothing changes
    EXPECT_EQ(GetCursor(), arrow);
    spec.cursor = cross;
    ApplyCursor(spec);
    EXPECT_EQ(GetCursor(), cross);
    spec.cursorId = 0xFFF0;  // no such resource: the cursor stays
    ApplyCursor(spec);
    EXPECT_EQ(GetCursor(), cross);
    ClearCursorId(spec);
    EXPECT_EQ(spec.cursorId, 0u);
    // Restoring uses only the handle saved in the spec, so the test can put one there by hand.
    spec.savedCursor = arrow;
    RestoreCursor(spec);
    EXPECT_EQ(GetCursor(), arrow);
}

TEST(SmallControlsLook, LinkAndSplitBars) {
    FakeDialog dialog(true, 240, 120);
    CQZ_ControlStaticLink link;
    link.Create(dialog.dialog(), 2, RECT{10, 36, 160, 54}, u"Open the online help");
    CQZ_ControlSplitBar across(2);
    across.CreateBar(RECT{0, 64, 240, 72}, dialog.window);
    CQZ_ControlSplitBar upright(1);
    upright.CreateBar(RECT{200, 0, 208, 64}, dialog.window);
    // The controls have to be painted before the picture is taken.
    headless::PumpMessages();
    // The caller owns the picture and has to free it after the comparison.
    cairo_surface_t* picture = headless::CaptureWindow(dialog.window);
    EXPECT_TRUE(
        testing_support::MatchesExpectedImage(picture, "expected/controls/small_controls.png"));
    cairo_surface_destroy(picture);
}

}  // namespace
