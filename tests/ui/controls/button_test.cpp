/*
 * Creates the button controls on a dialog built in memory and drives them with headless clicks and
 * keys. Presses go through the window system to the control, and what the control reports ends up
 * in Host::commands, in FakePicker or in a MenuListener, where the tests read it. Host is declared
 * before the controls, so it outlives them. The picker service and the modal handler are set
 * globally and have to be cleared again before the local objects they refer to go away.
 */
#include "ui/controls/button.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/resource_file.h"
#include "platform/winsys/controls/control_test_support.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/menu.h"
#include "ui/controls/color_picker_service.h"
#include "ui/dialogs/dialog.h"

using namespace platform;

namespace {

// The drawing callback does nothing, so only the size of 16 matters; the icon test reads it back.
std::string Png16() {
    return winsys_test::PngOf(16, [](cairo_t*) {});
}

// A host dialog made in memory; records the commands it receives.
class Host : public CQZ_Dialog {
public:
    Host() {
        DialogTemplate empty;
        empty.style = WS_POPUP | WS_VISIBLE;
        empty.width = 200;
        empty.height = 100;
        // The object's address travels as the creation parameter and reaches DialogProc with
        // WM_INITDIALOG, which lets the procedure find this object.
        CreateDialogIndirectParamW(nullptr, &empty, nullptr, DialogProc,
                                   reinterpret_cast<LPARAM>(this));
    }
    bool OnCommand(std::uint32_t id, DIALOG_MESSAGE& message) override {
        // For a command sent by a control, lParam is that control's window, so both the id and the
        // sender can be checked.
        commands.emplace_back(id, reinterpret_cast<HWND>(message.lParam));
        return true;
    }
    std::vector<std::pair<std::uint32_t, HWND>> commands;
};

// Plays the user of the picker: answer 1 means OK and changes the colour, any other answer leaves
// it as offered.
struct FakePicker : CQZ_ColorPickerService {
    int answer = 0;
    int runs = 0;
    CQZ_Color offered{};
    int PickColor(HWND, CQZ_Color* color) override {
        ++runs;
        // Copied before the change below, so it keeps the colour the picker was started with.
        offered = *color;
        if (answer == 1) color->SetRgb(0, 0.5, 1);
        return answer;
    }
};

const RECT kRect{10, 10, 90, 33};

// Clicks just inside the window and pumps, so the commands have arrived when it returns.
void Press(HWND window) {
    headless::Click(window, 5, 5);
    headless::PumpMessages();
}

}  // namespace

TEST(Buttons, FamiliesMakeTheirKindsAndAnswerTheirSizes) {
    Host host;
    CQZ_ControlButton push;
    CQZ_ControlButtonSticky sticky;
    CQZ_ControlCheckBox check;
    CQZ_ControlRadioButton radio;
    CQZ_ControlGroupBox group;
    CQZ_ControlSegmentedView segmented;
    struct Case {
        CQZ_Control* control;
        DWORD kind;
        int preferred;
        int controlKind;
    };
    // Radio buttons are BS_RADIOBUTTON, not the automatic kind, so the system does not move the
    // check mark by itself. The check box is automatic, and is the only one here with a control
    // kind other than 0.
    const Case cases[] = {
        {&push, BS_PUSHBUTTON, 23, 0},    {&sticky, BS_PUSHBUTTON, 23, 0},
        {&check, BS_AUTOCHECKBOX, 16, 2}, {&radio, BS_RADIOBUTTON, 16, 0},
        {&group, BS_GROUPBOX, 16, 0},
    };
    std::uint32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(c.control->Create(&host, id, kRect, u"Text"));
        EXPECT_FALSE(c.control->Create(&host, id, kRect, u"Again"));  // one window only
        // The mask leaves just the button type, whatever other style bits Create adds.
        EXPECT_EQ(GetWindowLongW(c.control->window, GWL_STYLE) & BS_TYPEMASK, c.kind);
        EXPECT_EQ(GetDlgItem(host.GetHwnd(), static_cast<int>(id)), c.control->window);
        EXPECT_EQ(c.control->GetPreferredHeight(), c.preferred);
        EXPECT_EQ(c.control->GetControlKind(), c.controlKind);
        ++id;
    }
    // Never created, so the height must be available without a window.
    EXPECT_EQ(segmented.GetPreferredHeight(), 16);
    // Texts by string id; a missing string gives an empty text.
    ProgramModule().AddString(64980, u"Apply");
    CQZ_ControlButton fromId;
    ASSERT_TRUE(fromId.CreateWithTextId(&host, 120, kRect, 64980));
    char16_t text[16] = {};
    GetWindowTextW(fromId.window, text, 16);
    EXPECT_EQ(std::u16string(text), u"Apply");
    // No string was added under this id. The call still succeeds and replaces "Apply" with an
    // empty text.
    EXPECT_TRUE(fromId.SetTextFromResource(64979));
    EXPECT_EQ(GetWindowTextLengthW(fromId.window), 0);
}

TEST(Buttons, IconsLoadOnceAndMissingOnesFail) {
    std::string error;
    const std::string png = Png16();
    const std::string xml =
        "<?xml version='1.0'?><resources><icon id='64970' file='b.png'/></resources>";
    ASSERT_TRUE(LoadResourceData(xml.data(), xml.size(), ProgramModule(), &error,
                                 [&png](const std::string&, std::vector<std::uint8_t>& bytes) {
                                     // The loader gets its file contents from this callback, so
                                     // b.png need not exist on disk.
                                     bytes.assign(png.begin(), png.end());
                                     return true;
                                 }))
        << error;
    Host host;
    CQZ_ControlButton button;
    ASSERT_TRUE(button.Create(&host, 1, kRect, u""));
    ASSERT_TRUE(button.SetIconById(64970));
    const HICON first = button.icon;
    EXPECT_TRUE(button.SetIconById(64970));
    EXPECT_EQ(button.icon, first);  // not loaded again
    // The window must hold the same handle as the object, not an icon of its own.
    EXPECT_EQ(SendMessageW(button.window, BM_GETIMAGE, IMAGE_ICON, 0),
              reinterpret_cast<LRESULT>(first));
    EXPECT_FALSE(button.SetIconById(64971));
    // A failed load clears the icon of this button; the radio button below keeps its earlier one.
    EXPECT_EQ(button.icon, nullptr);
    CQZ_ControlRadioButton radio;
    ASSERT_TRUE(radio.Create(&host, 2, kRect, u"R"));
    EXPECT_TRUE(radio.SetIcon(64970));
    EXPECT_FALSE(radio.SetIcon(64971));
    SIZE size;
    GetIconSize(radio.icon, &size);  // the earlier icon stays on a failure
    EXPECT_EQ(size.cx, 16);
}

TEST(Buttons, ColourSwatchIsOneRunOfTriplesOverTheWholeImage) {
    Host host;
    // Width 5 needs padding, 15 bytes in a row of 16, and width 8 needs none. In the padded case
    // the run of triples does not restart with the row: row 1 begins at byte 16, and 16 % 3 = 1,
    // so its first byte is the green one.
    for (const int width : {5, 8}) {  // 15 and 24 bytes of colour per row
        SCOPED_TRACE(width);
        CQZ_ControlColorButton button(&host);
        ASSERT_TRUE(button.Create(&host, 7, RECT{0, 0, width, 3}, u""));
        CQZ_Color orange{};
        orange.SetRgb(1.0, 0.5, 0.0);
        orange.alpha = 1;
        orange.model = 1;
        button.SetColor(orange, true);
        ASSERT_NE(button.swatch, nullptr);
        // Rows are rounded up to a multiple of four: (15 + 3) & ~3 = 16 and (24 + 3) & ~3 = 24.
        const DWORD rowSize = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
        EXPECT_EQ(button.swatchHeader.biSizeImage, rowSize * 3);
        DIBSECTION section;
        ASSERT_NE(GetObjectW(button.swatch, sizeof section, &section), 0);
        const auto* bytes = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
        const std::uint32_t ref = orange.ToColorRef();
        // Bitmap memory holds blue, green, red, while a COLORREF has red in its lowest byte, hence
        // the shifts from high to low.
        const std::uint8_t triple[3] = {static_cast<std::uint8_t>(ref >> 16),
                                        static_cast<std::uint8_t>(ref >> 8),
                                        static_cast<std::uint8_t>(ref)};
        // Counts whole triples only. With three rows nothing is left over: 48 and 72 bytes.
        const DWORD filled = button.swatchHeader.biSizeImage / 3 * 3;
        for (DWORD i = 0; i < filled; ++i) ASSERT_EQ(bytes[i], triple[i % 3]) << i;
        EXPECT_EQ(SendMessageW(button.window, BM_GETIMAGE, IMAGE_BITMAP, 0),
                  reinterpret_cast<LRESULT>(button.swatch));
        EXPECT_FALSE(button.mixed);
    }
}

TEST(Buttons, ColourButtonPressRunsThePickerAndAlwaysReportsAClick) {
    Host host;
    FakePicker picker;
    SetColorPickerService(&picker);
    CQZ_ControlColorButton button(&host);
    ASSERT_TRUE(button.Create(&host, 7, kRect, u""));
    CQZ_Color red{};
    red.SetRgb(1, 0, 0);
    red.alpha = 1;
    red.model = 1;
    button.SetColor(red, false);
    struct Step {
        const char* what;
        bool locked;
        int answer;
        int runs;
        double blue;  // of the button's colour afterwards
        std::size_t clicks;
    };
    // The steps build on one another: runs and clicks are running totals, and the button keeps its
    // colour from step to step. A cancelled pick still reports a click, whereas a locked button
    // neither runs the picker nor reports anything.
    const Step steps[] = {
        {"cancel keeps the colour", false, 2, 1, 0.0, 1},
        {"OK takes the picked colour", false, 1, 2, 1.0, 2},
        {"locked ignores presses", true, 1, 2, 1.0, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        button.locked = step.locked;
        picker.answer = step.answer;
        Press(button.window);
        EXPECT_EQ(picker.runs, step.runs);
        // Blue tells the two colours apart: 0 in the red set at the start, 1 in the colour picked
        // by the fake.
        EXPECT_DOUBLE_EQ(button.color.blue, step.blue);
        EXPECT_EQ(host.commands.size(), step.clicks);
    }
    // This was recorded in the second run, so it also shows that the cancelled first run left the
    // red in place.
    EXPECT_DOUBLE_EQ(picker.offered.red, 1.0);  // the picker started from the button's colour
    EXPECT_EQ(host.commands.back(), std::make_pair(std::uint32_t{7}, button.window));
    EXPECT_EQ(button.workingColor, nullptr);
    // The picker is a local object, so the service must not keep pointing at it.
    SetColorPickerService(nullptr);
}

struct MenuListener {
    void Opening(CQZ_ControlButtonMenu*) { ++openings; }
    void Command(unsigned long id) { commands.push_back(id); }
    int openings = 0;
    std::vector<unsigned long> commands;
};

TEST(Buttons, MenuButtonDropsItsMenuAndReportsTheChoiceNotAClick) {
    Host host;
    CQZ_ControlButtonMenu button;
    ASSERT_TRUE(button.Create(&host, 41, kRect, u"More"));
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 501, u"&First");
    AppendMenuW(popup, MF_STRING, 502, u"&Second");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), u"Sub");

    MenuListener listener;
    button.menuOpeningEvent.AddHandler(&listener, &MenuListener::Opening);
    button.commandEvent.AddHandler(&listener, &MenuListener::Command);

    struct Case {
        bool firstSubmenu;
        HMENU menu;
        std::vector<UINT> keys;
        unsigned long expected;
    };
    // The menu is either the popup itself or a bar whose first submenu is dropped. Down, Down,
    // Return reaches the second item, 502; Escape chooses nothing and is reported as 0.
    const Case cases[] = {
        {false, popup, {VK_DOWN, VK_DOWN, VK_RETURN}, 502},
        {true, bar, {VK_DOWN, VK_RETURN}, 501},
        {false, popup, {VK_ESCAPE}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        button.menu = c.menu;
        button.useFirstSubmenu = c.firstSubmenu;
        listener.commands.clear();
        // The press does not return while the menu is open, so the keys have to come from this
        // handler, which is called during the menu's own loop. It unregisters itself first and so
        // runs once for each case.
        headless::SetModalHandler([&](HWND) {
            headless::SetModalHandler(nullptr);
            for (UINT key : c.keys) headless::PressKey(key);
        });
        Press(button.window);
        // Exactly one report for each press, also when the menu is dismissed.
        ASSERT_EQ(listener.commands.size(), 1u);
        EXPECT_EQ(listener.commands[0], c.expected);
    }
    // Unlike the commands, this count is not cleared between cases: three presses, three openings.
    EXPECT_EQ(listener.openings, 3);
    EXPECT_TRUE(host.commands.empty());  // the press belongs to the menu
    headless::SetModalHandler(nullptr);
    // Takes the popup with it, since the popup is attached to the bar as a submenu.
    DestroyMenu(bar);
}
