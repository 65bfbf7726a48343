// The colour picker dialog (template 932 with its "General" and "Palettes"
// pages) in a headless window: what each model's rows show, how typed
// numbers, the hex field, the sliders, the swatches, the map and the custom
// colours change the new colour, and what OK and Cancel leave behind.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "picker_test_window.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/controls/tab_control_messages.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "support/image_compare.h"
#include "ui/color/color_picker_dialog.h"
#include "ui/color/color_picker_dialog_service.h"
#include "ui/color/color_picker_models_pane.h"
#include "ui/controls/color_picker_service.h"

namespace {

using namespace platform;

// Edit boxes of rows 0 to 3, top to bottom; RowText indexes this by row. The fourth is visible in
// the CMYK model alone.
constexpr std::array<int, 4> kBoxIds = {1599, 1600, 1601, 1602};

using picker_test::Rgb;

// Reads at most 63 characters, as the buffer also holds the ending zero; longer text is cut.
std::u16string Text(HWND window) {
    char16_t buffer[64] = {};
    GetWindowTextW(window, buffer, 64);
    return buffer;
}

// An item of one of the tab's pages.
HWND PageItem(HWND dialog, int id) {
    // GetDlgItem looks at direct children only, and the pages' items are children of the pages,
    // not of the dialog. So the walk goes over the tab control's child windows and asks each page
    // in turn.
    for (HWND page = GetWindow(GetDlgItem(dialog, 2236), GW_CHILD); page != nullptr;
         page = GetWindow(page, GW_HWNDNEXT)) {
        if (HWND item = GetDlgItem(page, id)) return item;
    }
    return nullptr;
}

// Rounds a component from 0 to 1 to the nearest byte: 0.5 gives 127.5 + 0.5, so 128. Comparing
// bytes keeps small floating-point differences out of the checks.
int Byte(double component) {
    return static_cast<int>(component * 255 + 0.5);
}

// Holds one picker value and one dialog editing it. The custom colour slots are global and outlive
// a dialog, so they are emptied before and after each test to keep one test's colours out of the
// next.
class ColorPickerDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (CQZ_Color& slot : CUSTOM_COLOR_SLOTS) slot = CQZ_Color{};
        value_ = MakeWhitePickerValue();
    }
    void TearDown() override {
        // The handler is global as well; one left behind would run for the next test's modal
        // dialog.
        headless::SetModalHandler(nullptr);
        for (CQZ_Color& slot : CUSTOM_COLOR_SLOTS) slot = CQZ_Color{};
    }

    // A modeless picker on the colour in the model.
    void Open(const CQZ_Color& color, int model) {
        value_.color = color;
        value_.model = model;
        // The value is filled in and attached before the window is created, because the dialog
        // takes its first colour and model from it.
        dialog_.editedValue = &value_;
        ASSERT_TRUE(dialog_.CreateModeless(MAKEINTRESOURCEW(kColorPickerTemplate), nullptr, 1));
        ShowWindow(dialog_.GetHwnd(), SW_SHOW);
        headless::PumpMessages();
    }

    HWND Item(int id) { return GetDlgItem(dialog_.GetHwnd(), id); }
    std::u16string RowText(int row) { return Text(Item(kBoxIds[row])); }
    std::array<std::u16string, 4> Rows() {
        return {RowText(0), RowText(1), RowText(2), RowText(3)};
    }
    // IsWindowVisible also needs the parent windows to be visible, which is why Open shows the
    // dialog before anything is checked.
    bool Shown(int id) { return IsWindowVisible(Item(id)); }

    // Types into an edit box and moves the focus on, as the user does.
    void TypeInto(int id, const std::u16string& text) {
        // The typed text is taken when the box loses the focus. The box must therefore hold the
        // focus first, and moving on to OK is what applies the number.
        SetFocus(Item(id));
        SetWindowTextW(Item(id), text.c_str());
        SetFocus(Item(IDOK));
        headless::PumpMessages();
    }

    // Red, green and blue are compared whatever model the colour is in, as they stay filled in for
    // HSV and CMYK colours too.
    void ExpectNewColor(int r, int g, int b) {
        EXPECT_EQ(Byte(dialog_.newColor.red), r);
        EXPECT_EQ(Byte(dialog_.newColor.green), g);
        EXPECT_EQ(Byte(dialog_.newColor.blue), b);
    }

    // Declared before the dialog, which points to it, so it is destroyed after the dialog.
    COLOR_PICKER_VALUE value_{};
    CQZ_ColorPickerDialog dialog_;
};

TEST_F(ColorPickerDialogTest, EachModelShowsItsRows) {
    struct Case {
        int model;
        CQZ_Color color;
        std::array<std::u16string, 3> rows;
        std::u16string fourth;  // CMYK only
        bool hex;
        std::array<std::u16string, 3> labels;
    };
    // Black and white have no hue of their own and show 0. Orange checks the hex field: 255, 128,
    // 0 is FF8000, as 128 is 0x80.
    const Case cases[] = {
        {PICKER_MODEL_CMYK,
         Rgb(255, 0, 0),
         {u"0", u"100", u"100"},
         u"0",
         false,
         {u"C:", u"M:", u"Y:"}},
        {PICKER_MODEL_HSV, Rgb(0, 0, 0), {u"0", u"0", u"0"}, u"", false, {u"H:", u"S:", u"V:"}},
        {PICKER_MODEL_HSV,
         Rgb(255, 255, 255),
         {u"0", u"0", u"100"},
         u"",
         false,
         {u"H:", u"S:", u"V:"}},
        {PICKER_MODEL_RGB,
         Rgb(255, 128, 0),
         {u"255", u"128", u"0"},
         u"",
         true,
         {u"R:", u"G:", u"B:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Open(c.color, c.model);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(RowText(row), c.rows[row]);
            EXPECT_EQ(Text(Item(2253 + row)), c.labels[row]);
        }
        EXPECT_EQ(Shown(1602), c.model == PICKER_MODEL_CMYK);
        if (c.model == PICKER_MODEL_CMYK) {
            EXPECT_EQ(RowText(3), c.fourth);
            EXPECT_EQ(Text(Item(2256)), u"K:");
        }
        EXPECT_EQ(Shown(2017), c.hex);
        EXPECT_EQ(Shown(2431), c.hex);
        if (c.hex) {
            EXPECT_EQ(Text(Item(2017)), u"FF8000");
        }
        // The model list shows the model; the slider ranges follow it.
        EXPECT_EQ(SendMessageW(Item(1807), CB_GETCURSEL, 0, 0), c.model);
        // RGB rows count bytes, the first HSV row counts degrees, and CMYK rows count percent.
        const LRESULT top = c.model == PICKER_MODEL_RGB   ? 255
                            : c.model == PICKER_MODEL_HSV ? 360
                                                          : 100;
        EXPECT_EQ(SendMessageW(Item(1805), TBM_GETRANGEMAX, 0, 0), top);
        DestroyWindow(dialog_.GetHwnd());
        // The fixture's one dialog object is opened again for the next case, so it must not keep
        // the handle of the destroyed window.
        dialog_.window = nullptr;
    }
}

TEST_F(ColorPickerDialogTest, TypedNumbersAndTheHexFieldBuildTheNewColour) {
    Open(Rgb(255, 255, 255), PICKER_MODEL_RGB);
    TypeInto(2017, u"FF8000");
    EXPECT_EQ(Rows(), (std::array<std::u16string, 4>{u"255", u"128", u"0", u""}));
    ExpectNewColor(255, 128, 0);
    // The map markers follow: hue 30 degrees, full saturation and value.
    EXPECT_NEAR(dialog_.positions.hue, 1 - 30.1 / 360, 0.002);
    // The marker positions run against the values: full saturation is 0 here, and hue 30 lies near
    // the far end at about 0.916.
    EXPECT_NEAR(dialog_.positions.saturation, 0, 1e-9);

    // Not a number: black. Digits stop at the first other character.
    TypeInto(2017, u"zz");
    ExpectNewColor(0, 0, 0);
    TypeInto(2017, u"12G456");
    // Reading stops at "G" and leaves hex 12, which fills the lowest byte, blue; the digits after
    // the "G" are ignored.
    ExpectNewColor(0, 0, 0x12);

    // A typed row number; too large a number is shown as the slider's limit.
    TypeInto(1600, u"64");
    // Only green changes; the blue 0x12 from the hex field stays. In hex, 64 is 40, hence "004012"
    // below.
    ExpectNewColor(0, 64, 0x12);
    EXPECT_EQ(Text(Item(2017)), u"004012");
    TypeInto(1599, u"999");
    EXPECT_EQ(RowText(0), u"255");
    ExpectNewColor(255, 64, 0x12);
    // The box that previews the new colour has to follow it.
    EXPECT_EQ(Byte(dialog_.newColorBox.color.green), 64);
}

TEST_F(ColorPickerDialogTest, ReturnTakesATypedNumber) {
    Open(Rgb(0, 0, 0), PICKER_MODEL_RGB);
    SetFocus(Item(1600));
    // Selects the old "0" so that the typed digits replace it.
    SendMessageW(Item(1600), EM_SETSEL, 0, -1);
    headless::TypeText(u"200");
    headless::PressKey(VK_RETURN);
    headless::PumpMessages();
    ExpectNewColor(0, 200, 0);
    // The dialog is still open after Return: in a row's box the key takes the number (200 is C8)
    // and does not press OK.
    EXPECT_EQ(Text(Item(2017)), u"00C800");
    EXPECT_NE(GetFocus(), Item(1600));  // moved on to the next field
}

TEST_F(ColorPickerDialogTest, SlidersAndTheModelListWorkInEveryModel) {
    Open(Rgb(0, 0, 255), PICKER_MODEL_HSV);
    EXPECT_EQ(Rows(), (std::array<std::u16string, 4>{u"240", u"100", u"100", u""}));
    // The hue slider at 360 gives red: hue 360 is hue 0.
    SendMessageW(Item(1805), TBM_SETPOS, true, 360);
    // Setting a trackbar's position by message does not tell its parent, so the scroll message a
    // user's drag would cause is sent by hand.
    SendMessageW(dialog_.GetHwnd(), WM_HSCROLL, TB_THUMBPOSITION,
                 reinterpret_cast<LPARAM>(Item(1805)));
    EXPECT_EQ(RowText(0), u"0");
    ExpectNewColor(255, 0, 0);
    // The new colour takes on the model it was edited in, here HSV and further down CMYK.
    EXPECT_EQ(dialog_.newColor.model, COLOR_MODEL_HSV);

    // Switching to CMYK shows the same colour as inks, with a fourth row.
    SendMessageW(Item(1807), CB_SETCURSEL, PICKER_MODEL_CMYK, 0);
    // CB_SETCURSEL likewise sends no notice of its own, so the selection change is reported by
    // hand.
    SendMessageW(dialog_.GetHwnd(), WM_COMMAND, MAKEWPARAM(1807, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Item(1807)));
    EXPECT_EQ(Rows(), (std::array<std::u16string, 4>{u"0", u"100", u"100", u"0"}));
    EXPECT_TRUE(Shown(1602));
    SendMessageW(Item(1809), TBM_SETPOS, true, 50);  // black 50 %
    SendMessageW(dialog_.GetHwnd(), WM_HSCROLL, TB_THUMBPOSITION,
                 reinterpret_cast<LPARAM>(Item(1809)));
    EXPECT_EQ(dialog_.newColor.model, COLOR_MODEL_CMYK);
    // The sliders count percent while the ink is kept as a fraction: 50 becomes 0.5.
    EXPECT_DOUBLE_EQ(dialog_.newColor.black, 0.5);
    EXPECT_EQ(RowText(3), u"50");
}

TEST_F(ColorPickerDialogTest, SwatchesOldColourAndMapHandTheirColour) {
    Open(Rgb(10, 20, 30), PICKER_MODEL_RGB);
    CQZ_ColorPickerModelsPane& pane = *dialog_.modelsPane;
    // The second swatch is pure red.
    headless::Click(pane.swatches[1].window, 3, 3);
    headless::PumpMessages();
    ExpectNewColor(255, 0, 0);
    EXPECT_EQ(Text(Item(2017)), u"FF0000");
    // The old colour brings back the colour the dialog opened with.
    headless::Click(dialog_.oldColorBox.window, 3, 3);
    headless::PumpMessages();
    ExpectNewColor(10, 20, 30);
    // The map's top-right corner: full saturation and value at the bar's hue.
    dialog_.positions.hue = 0;  // red
    RECT map{};
    GetClientRect(pane.valueMap.window, &map);
    headless::Click(pane.valueMap.window, map.right - 1, 0);
    headless::PumpMessages();
    // The click lands on the last column, right - 1. Measured from the right edge, that is 1 /
    // right and not 0; in a map 200 pixels wide it would be 0.005.
    EXPECT_NEAR(dialog_.positions.saturation, 1.0 / map.right, 1e-9);
    EXPECT_GT(dialog_.newColor.red, 0.99);
    // One column short of full saturation leaves a trace of green, about 1 / right, so this allows
    // for a little rather than none.
    EXPECT_LT(dialog_.newColor.green, 0.01);
    EXPECT_EQ(RowText(0), u"255");
}

TEST_F(ColorPickerDialogTest, CustomColoursTakeTheNewColourInTheChosenSlot) {
    // Set before opening, since the custom boxes take their colours from the slots when the dialog
    // is created.
    CUSTOM_COLOR_SLOTS[3] = Rgb(0, 0, 255);
    Open(Rgb(0, 128, 0), PICKER_MODEL_RGB);
    EXPECT_EQ(Byte(dialog_.customBoxes[3].color.blue), 255);
    // Without a chosen box the first slot takes it.
    SendMessageW(dialog_.GetHwnd(), WM_COMMAND, 2283, reinterpret_cast<LPARAM>(Item(2283)));
    // The button fills both the global slot, which lasts beyond the dialog, and the box that shows
    // it.
    EXPECT_EQ(Byte(CUSTOM_COLOR_SLOTS[0].green), 128);
    EXPECT_EQ(Byte(dialog_.customBoxes[0].color.green), 128);
    // A clicked custom box hands its colour over and becomes the slot filled next.
    headless::Click(dialog_.customBoxes[3].window, 2, 2);
    headless::PumpMessages();
    ExpectNewColor(0, 0, 255);
    EXPECT_TRUE(dialog_.customBoxes[3].selected);
    headless::Click(dialog_.customBoxes[5].window, 2, 2);
    headless::PumpMessages();
    // Choosing another box clears the earlier choice, so one slot at a time is marked to be
    // filled.
    EXPECT_FALSE(dialog_.customBoxes[3].selected);
    // The click on box 5 also handed over that box's colour; typing puts a new one in its place
    // without changing the chosen slot.
    TypeInto(2017, u"808080");
    SendMessageW(dialog_.GetHwnd(), WM_COMMAND, 2283, reinterpret_cast<LPARAM>(Item(2283)));
    EXPECT_EQ(Byte(CUSTOM_COLOR_SLOTS[5].red), 128);
    EXPECT_EQ(Byte(CUSTOM_COLOR_SLOTS[3].blue), 255);  // untouched
}

TEST_F(ColorPickerDialogTest, ThePalettesPageDisablesTheRows) {
    Open(Rgb(0, 0, 0), PICKER_MODEL_RGB);
    HWND tabs = Item(2236);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_TRUE(IsWindowVisible(dialog_.modelsPane->GetHwnd()));
    // Switches the page as a click on its tab would: TCM_SETCURSEL alone sends no TCN_SELCHANGE,
    // so the notice follows by hand. Page 0 is "General" and page 1 "Palettes".
    const auto select = [&](int page) {
        SendMessageW(tabs, TCM_SETCURSEL, page, 0);
        NMHDR header{tabs, 2236, TCN_SELCHANGE};
        SendMessageW(dialog_.GetHwnd(), WM_NOTIFY, 2236, reinterpret_cast<LPARAM>(&header));
    };
    select(1);
    EXPECT_FALSE(IsWindowVisible(dialog_.modelsPane->GetHwnd()));
    // These are the first and last rows' boxes and sliders. In RGB the fourth row is hidden, yet
    // it is switched off and on with the rest.
    for (int id : {1599, 1602, 1805, 1809}) EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
    select(0);
    EXPECT_TRUE(IsWindowVisible(dialog_.modelsPane->GetHwnd()));
    for (int id : {1599, 1602, 1805, 1809}) EXPECT_TRUE(IsWindowEnabled(Item(id))) << id;
}

TEST_F(ColorPickerDialogTest, OkWritesTheValueAndCancelLeavesIt) {
    struct Case {
        UINT command;
        INT_PTR result;
        bool written;
    };
    // Command 0 stands for closing the window by WM_CLOSE, which must end like Cancel: the same
    // result and nothing written.
    const Case cases[] = {{IDOK, IDOK, true}, {IDCANCEL, IDCANCEL, false}, {0, IDCANCEL, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        COLOR_PICKER_VALUE value = MakeWhitePickerValue();
        value.color = Rgb(0, 0, 255);
        CQZ_ColorPickerDialog dialog;
        dialog.editedValue = &value;
        // Runs once the modal dialog is up and acts as the user. It removes itself first, so it
        // serves this one dialog.
        headless::SetModalHandler([&](HWND shown) {
            headless::SetModalHandler(nullptr);
            SetFocus(GetDlgItem(shown, 2017));
            SetWindowTextW(GetDlgItem(shown, 2017), u"FF8000");
            SetFocus(GetDlgItem(shown, 1807));  // the hex number is taken
            SendMessageW(GetDlgItem(shown, 1807), CB_SETCURSEL, PICKER_MODEL_CMYK, 0);
            SendMessageW(shown, WM_COMMAND, MAKEWPARAM(1807, CBN_SELCHANGE), 0);
            // Posted, not sent, so that the handler returns first and the dialog's own message
            // loop then handles the command.
            if (c.command != 0)
                PostMessageW(shown, WM_COMMAND, c.command, 0);
            else
                PostMessageW(shown, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(dialog.DoModal(MAKEINTRESOURCEW(kColorPickerTemplate), nullptr, 1, nullptr),
                  c.result);
        // The starting blue has no green and the typed FF8000 has 128, so green tells whether the
        // value was written. The model must go the same way: CMYK after OK, the starting RGB
        // otherwise.
        EXPECT_EQ(Byte(value.color.green), c.written ? 128 : 0);
        EXPECT_EQ(value.model, c.written ? PICKER_MODEL_CMYK : PICKER_MODEL_RGB);
    }
}

// Unlike in a row's box, Return here closes the dialog with OK, and the typed number has to be
// taken before the value is written.
TEST_F(ColorPickerDialogTest, ReturnInTheHexFieldAcceptsTheTypedColour) {
    CQZ_ColorPickerDialog dialog;
    dialog.editedValue = &value_;
    headless::SetModalHandler([](HWND shown) {
        headless::SetModalHandler(nullptr);
        SetFocus(GetDlgItem(shown, 2017));
        SendMessageW(GetDlgItem(shown, 2017), EM_SETSEL, 0, -1);
        headless::TypeText(u"FF8000");
        headless::PressKey(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(MAKEINTRESOURCEW(kColorPickerTemplate), nullptr, 1, nullptr), IDOK);
    EXPECT_EQ(Byte(value_.color.red), 255);
    EXPECT_EQ(Byte(value_.color.green), 128);
    EXPECT_EQ(Byte(value_.color.blue), 0);
}

TEST_F(ColorPickerDialogTest, ColourButtonsPickThroughTheInstalledPicker) {
    // Installs the picker for the whole program; the last line of the test takes it out again so
    // that later tests start without it.
    InstallColorPickerDialogService();
    CQZ_ColorPickerService* service = GetColorPickerService();
    ASSERT_NE(service, nullptr);
    CQZ_Color color = Rgb(0, 0, 255);
    // The user clicks the last swatch (black), then OK.
    headless::SetModalHandler([](HWND shown) {
        headless::SetModalHandler(nullptr);
        // The swatch sits on a tab page, so Item's way of asking the dialog itself would not find
        // it.
        HWND black = PageItem(shown, 1103);
        ASSERT_NE(black, nullptr);
        headless::Click(black, 2, 2);
        headless::PumpMessages();
        PostMessageW(shown, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(service->PickColor(nullptr, &color), IDOK);
    // Blue and black differ in this component alone, so it is enough to check.
    EXPECT_EQ(Byte(color.blue), 0);
    // Cancel leaves the caller's colour alone.
    headless::SetModalHandler([](HWND shown) {
        headless::SetModalHandler(nullptr);
        PostMessageW(shown, WM_COMMAND, IDCANCEL, 0);
    });
    // The first pick turned the colour black; it is set to blue again so that an unwanted change
    // would show.
    color = Rgb(0, 0, 255);
    EXPECT_EQ(service->PickColor(nullptr, &color), IDCANCEL);
    EXPECT_EQ(Byte(color.blue), 255);
    SetColorPickerService(nullptr);
}

TEST_F(ColorPickerDialogTest, LooksAsDrawn) {
    CUSTOM_COLOR_SLOTS[0] = Rgb(255, 0, 0);
    Open(Rgb(255, 128, 0), PICKER_MODEL_RGB);
    // Marks the third box as chosen and also makes its colour the new one, while the old colour
    // stays the orange the dialog opened with.
    headless::Click(dialog_.customBoxes[2].window, 2, 2);
    // Puts the focus in a fixed place, since the focused control can look different in the
    // picture.
    SetFocus(Item(IDOK));
    headless::PumpMessages();
    cairo_surface_t* picture = headless::CaptureWindow(dialog_.GetHwnd());
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "color_picker_dialog.png"));
    cairo_surface_destroy(picture);
}

}  // namespace
