// The fill and stroke swatch buttons on a host window of the test's own,
// with a colour picker and section editors that record what they are asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "appcontrols/swatch/swatch_buttons.h"
#include "model/render/gradient.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/input.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_styles.h"
#include "ui/controls/color_picker_service.h"

namespace {

using namespace platform;

// The ids must be consecutive: SetUp turns the difference from kFillId into the row, which puts
// the buttons at y 10 and 40.
constexpr std::uint32_t kFillId = 21, kStrokeId = 22;
constexpr int kButtonWidth = 40, kButtonHeight = 20;

CQZ_Color Rgb(double r, double g, double b) {
    CQZ_Color c{};
    c.SetRgb(r, g, b);
    c.alpha = 1.0;
    c.model = COLOR_MODEL_RGB;
    return c;
}

// Answers every pick with `answer`, giving `chosen` on OK.
class FakePicker : public CQZ_ColorPickerService {
public:
    // Returns 1 for OK and 2 for cancel. The colour is written only on OK, so after a cancel the
    // caller's colour is as it was. Cancelled picks count in runs too.
    int PickColor(HWND, CQZ_Color* color) override {
        ++runs;
        if (answer == 1) *color = chosen;
        return answer;
    }
    int answer = 2;
    int runs = 0;
    CQZ_Color chosen = Rgb(0, 1, 0);
};

// The section's editors, recording each request.
class FakeEditors : public SWATCH_EDITORS {
public:
    void ChoosePattern(CQZ_MivoControlFillButton4&) override { asked.push_back("pattern"); }
    void EditGradient(CQZ_MivoControlFillButton4&) override { asked.push_back("gradient"); }
    void ChoosePenColor(CQZ_MivoControlStrokeButton4&) override { asked.push_back("pen"); }
    std::vector<std::string> asked;
};

// Each test drives two real BUTTON children of a host window. A press is sent and handled at once,
// whereas the resulting command is posted to the host and waits in the queue until Drain takes it
// out. Picker and editors are fakes owned by the fixture.
class SwatchButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"SwatchButtonsHost";
        // Every test registers the same name again, so the result is not checked here; the check
        // on host_ below tells whether the class can be used.
        RegisterClassExW(&wc);
        host_ = CreateWindowExW(0, u"SwatchButtonsHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(host_, nullptr);
        for (std::uint32_t id : {kFillId, kStrokeId})
            CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | DWORD{BS_PUSHBUTTON | BS_BITMAP},
                            10, 10 + 30 * static_cast<int>(id - kFillId), kButtonWidth,
                            kButtonHeight, host_, reinterpret_cast<HMENU>(std::uintptr_t{id}),
                            nullptr, nullptr);
        fill_ = std::make_unique<CQZ_MivoControlFillButton4>(&editors_);
        stroke_ = std::make_unique<CQZ_MivoControlStrokeButton4>(&editors_);
        // Attaching looks the child up by its id, so the BUTTON windows have to exist by now.
        ASSERT_TRUE(fill_->AttachToDlgItem(kFillId, host_, 1));
        ASSERT_TRUE(stroke_->AttachToDlgItem(kStrokeId, host_, 1));
        SetColorPickerService(&picker_);
        // Throws away commands left from the setup, so that tests count only their own.
        Drain();
    }
    void TearDown() override {
        // The service is global and would otherwise keep pointing at picker_ after the fixture is
        // gone. The swatch buttons then go while their windows still exist.
        SetColorPickerService(nullptr);
        fill_.reset();
        stroke_.reset();
        DestroyWindow(host_);
    }
    // The WM_COMMANDs posted to the host since the last call.
    std::vector<MSG> Drain() {
        std::vector<MSG> commands;
        MSG message{};
        // Only WM_COMMAND for the host is removed; other messages stay queued.
        while (PeekMessageW(&message, host_, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            commands.push_back(message);
        return commands;
    }
    void Press(CQZ_MivoSwatchButton& button) {
        // SendMessageW returns after the button has handled the press, so any picker or editor
        // call has already been recorded.
        SendMessageW(button.window, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    }
    // The face pixel at x, y from the top, as 0xRRGGBB.
    static std::uint32_t Pixel(const CQZ_MivoSwatchButton& button, int x, int y) {
        const int width = button.bitmapHeader.biWidth, height = button.bitmapHeader.biHeight;
        // Rows of 24-bit pixels are padded to a multiple of 4 bytes and stored bottom row first.
        // At 40 pixels a row takes 120 bytes, and pixel 3, 3 starts at 120 * 16 + 9 = 1929.
        const int rowSize = (width * 3 + 3) & ~3;
        const std::uint8_t* p = button.faceBits + rowSize * (height - 1 - y) + 3 * x;
        // The bytes lie in the order blue, green, red, so the first one becomes the lowest byte.
        return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
    }
    // White everywhere but a grey line across the middle.
    static void ExpectMixedFace(const CQZ_MivoSwatchButton& button) {
        // These assertions keep Pixel from reading through a null pointer. They leave only this
        // helper, not the test that called it.
        ASSERT_NE(button.swatchBitmap, nullptr);
        ASSERT_NE(button.faceBits, nullptr);
        // For a height of 20 this is row 10, the single row expected in grey. The columns tried
        // are 0, 20 and 39.
        const int middle = kButtonHeight / 2;
        for (int y = 0; y < kButtonHeight; ++y) {
            for (int x : {0, kButtonWidth / 2, kButtonWidth - 1}) {
                EXPECT_EQ(Pixel(button, x, y), y == middle ? 0x888888u : 0xFFFFFFu)
                    << x << "," << y;
            }
        }
    }
    HBITMAP Face(const CQZ_MivoSwatchButton& button) {
        return reinterpret_cast<HBITMAP>(SendMessageW(button.window, BM_GETIMAGE, IMAGE_BITMAP, 0));
    }

    HWND host_ = nullptr;
    FakePicker picker_;
    FakeEditors editors_;
    std::unique_ptr<CQZ_MivoControlFillButton4> fill_;
    std::unique_ptr<CQZ_MivoControlStrokeButton4> stroke_;
};

TEST_F(SwatchButtonsTest, APressOpensTheEditorOfTheKindAndNoneIgnoresIt) {
    fill_->kind = FILL_SWATCH_NONE;
    Press(*fill_);
    fill_->kind = FILL_SWATCH_PATTERN;
    Press(*fill_);
    fill_->kind = FILL_SWATCH_GRADIENT;
    Press(*fill_);
    stroke_->kind = STROKE_SWATCH_NONE;
    Press(*stroke_);
    stroke_->kind = STROKE_SWATCH_PEN_COLOR;
    Press(*stroke_);
    // Five presses give three requests, as the two buttons of kind none ask for nothing. The
    // editor kinds neither run the picker nor post a command themselves.
    EXPECT_EQ(editors_.asked, (std::vector<std::string>{"pattern", "gradient", "pen"}));
    EXPECT_EQ(picker_.runs, 0);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(SwatchButtonsTest, ThePickerPostsItsCommandWhetherCancelledOrNot) {
    fill_->SetColor(Rgb(1, 0, 0), false);
    // The cancel comes first, while the face is still red; the OK then turns it green.
    for (int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        picker_.answer = answer;
        Press(*fill_);
        const std::vector<MSG> commands = Drain();
        ASSERT_EQ(commands.size(), 1u);
        // Comparing the whole wParam also checks that the notification code in its high word is 0,
        // which is BN_CLICKED.
        EXPECT_EQ(commands[0].wParam, kFillId);
        EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(fill_->window));
        EXPECT_EQ(Pixel(*fill_, 3, 3), answer == 2 ? 0xFF0000u : 0x00FF00u);
    }
    EXPECT_DOUBLE_EQ(fill_->color.green, 1.0);
    // The stroke button's colour kind works alike.
    picker_.answer = 2;
    Press(*stroke_);
    EXPECT_EQ(Drain().size(), 1u);
    // Two picks from the fill button and one from the stroke button.
    EXPECT_EQ(picker_.runs, 3);
}

TEST_F(SwatchButtonsTest, EveryKindShowsTheMixedFace) {
    CQZ_MivoGradient gradient;
    fill_->SetColor(Rgb(0, 0, 1), true);
    ExpectMixedFace(*fill_);
    fill_->SetGradient(&gradient, true);
    ExpectMixedFace(*fill_);
    CQZ_Image picture;
    picture.width = picture.height = 4;
    picture.bitsPerPixel = 24;
    // The pixels are all black, so a pattern drawn in place of the mixed face would fail the check
    // for white.
    picture.pixels.resize(picture.ExpectedBytes(), 0);
    fill_->kind = FILL_SWATCH_PATTERN;
    // SetPattern and RenderNoneSwatch take no mixed argument, so the flag is set on the button
    // beforehand and serves both calls.
    fill_->mixed = true;
    fill_->SetPattern(picture);
    ExpectMixedFace(*fill_);
    fill_->RenderNoneSwatch();
    ExpectMixedFace(*fill_);
    const CQZ_Color pen = Rgb(1, 1, 0);
    stroke_->SetStrokeColor(&pen, true);
    ExpectMixedFace(*stroke_);
    stroke_->mixed = true;
    stroke_->RenderNoneSwatch();
    ExpectMixedFace(*stroke_);
}

TEST_F(SwatchButtonsTest, ChangingTheFaceLeavesOneBitmapAlive) {
    CQZ_MivoGradient gradient;
    gradient.type = GRADIENT_RADIAL;
    fill_->SetGradient(&gradient, false);
    // The handle is kept to find out later whether the bitmap was deleted when another face
    // replaced it.
    const HBITMAP first = fill_->swatchBitmap;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fill_->gradient->type, GRADIENT_RADIAL);
    fill_->SetColor(Rgb(1, 0, 0), false);
    const HBITMAP second = fill_->swatchBitmap;
    fill_->SetGradient(nullptr, false);
    // GetObjectType gives 0 for a handle that no longer names an object, so both replaced bitmaps
    // must be gone while the current one is alive and is the one the BUTTON shows.
    EXPECT_EQ(GetObjectType(first), 0u);
    EXPECT_EQ(GetObjectType(second), 0u);
    EXPECT_NE(GetObjectType(fill_->swatchBitmap), 0u);
    EXPECT_EQ(Face(*fill_), fill_->swatchBitmap);
    // The gradient kept its kind: nothing was given the second time.
    EXPECT_EQ(fill_->gradient->type, GRADIENT_RADIAL);
    // Black in the middle to white at the sides.
    EXPECT_LT(Pixel(*fill_, kButtonWidth / 2, kButtonHeight / 2) & 0xFF, 0x40u);
    // The mask picks the blue byte, which is enough on a ramp from black to white, where the three
    // channels are equal.
    EXPECT_GT(Pixel(*fill_, 0, kButtonHeight / 2) & 0xFF, 0xC0u);
    // Releasing must also clear the image held by the BUTTON, or it would go on showing a deleted
    // bitmap.
    fill_->ReleaseSwatch();
    EXPECT_EQ(fill_->swatchBitmap, nullptr);
    EXPECT_EQ(Face(*fill_), nullptr);
}

TEST_F(SwatchButtonsTest, APatternIsFittedKeepingItsAspectAndAnEmptyOneShowsThePlainFace) {
    struct CASE {
        int w, h;
        SWATCH_FIT fit;
    };
    const CASE cases[] = {
        {80, 40, {40, 20}},   // wide: the full width
        {10, 40, {5, 20}},    // tall: the full height
        {40, 20, {40, 20}},   // the button's own size
        {0, 40, {0, 0}},      // empty
        {40, 0, {0, 0}},
    };
    for (const CASE& c : cases) {
        // The smaller of the two ratios decides. For 10 x 40 they are 40 / 10 = 4 and 20 / 40 =
        // 0.5, which gives 5 x 20. A zero side must give 0 x 0.
        const SWATCH_FIT fit = FitPatternToButton(c.w, c.h, kButtonWidth, kButtonHeight);
        EXPECT_EQ(fit.width, c.fit.width) << c.w << "x" << c.h;
        EXPECT_EQ(fit.height, c.fit.height) << c.w << "x" << c.h;
    }
    CQZ_Image tall;
    tall.width = 10;
    tall.height = 40;
    tall.bitsPerPixel = 24;
    tall.pixels.resize(tall.ExpectedBytes(), 0);  // black
    fill_->kind = FILL_SWATCH_PATTERN;
    fill_->SetPattern(tall);
    // The button keeps the pattern at its fitted size, not at the 10 x 40 it was given.
    EXPECT_EQ(fill_->pattern.width, 5u);
    EXPECT_EQ(fill_->pattern.height, 20u);
    ASSERT_NE(fill_->swatchBitmap, nullptr);
    // Column 2 lies inside the 5 pixel wide picture, which therefore starts at the left of the
    // face and is not centred; column 30 is well past it.
    EXPECT_EQ(Pixel(*fill_, 2, 10), 0u);         // the picture
    EXPECT_EQ(Pixel(*fill_, 30, 10), 0xFFFFFFu);  // beside it
    CQZ_Image empty;
    empty.bitsPerPixel = 24;
    empty.height = 40;
    // A face is already showing at this point, so the empty pattern has to remove the old bitmap
    // from the button as well as draw none.
    fill_->SetPattern(empty);
    EXPECT_EQ(fill_->swatchBitmap, nullptr);
    EXPECT_EQ(Face(*fill_), nullptr);
}

}  // namespace
