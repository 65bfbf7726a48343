// The self-drawn chrome's colours in the desktop's look: its greys as they
// stand on a light desktop, shares of the face on a dark one, brushes that
// follow a change of look, and line-art icons turned light for dark chrome.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/winsys/desktop_look_chrome.h"
#include "window_test_support.h"

using namespace platform;

namespace {

// Sets the face colour for the test's span, then the standard look again.
class ChromeLook : public ::testing::Test {
protected:
    // System colours outlive a single test, and the fixture's TearDown runs even after a failed
    // ASSERT, so a dark face can't leak into the next test.
    void TearDown() override { winsys::ResetSystemColors(); }
    static void SetFace(COLORREF face) {
        const winsys::SystemColor colors[] = {{COLOR_BTNFACE, face}};
        winsys::SetSystemColors(colors);
    }
};

TEST_F(ChromeLook, GreysStayOnALightDesktopAndBecomeSharesOfADarkFace) {
    // The dark rows expect each channel as face * grey / 255, rounded: 53 * 153 / 255 = 31.8 gives
    // 32, and 53 * 204 / 255 = 42.4 gives 42. White therefore yields the face itself, and the
    // tinted face works channel by channel: 40, 44, 80 become 24, 26, 48.
    struct Case {
        const char* what;
        COLORREF face, lightLook, shown;
        bool dark;
    } const cases[] = {
        {"standard look, bar grey", RGB(240, 240, 240), 0x999999, 0x999999, false},
        {"light theme, palette grey", RGB(246, 245, 244), 0xCCCCCC, 0xCCCCCC, false},
        {"dark theme, bar grey", RGB(53, 53, 53), 0x999999, RGB(32, 32, 32), true},
        {"dark theme, palette grey", RGB(53, 53, 53), 0xCCCCCC, RGB(42, 42, 42), true},
        {"dark theme, white", RGB(53, 53, 53), 0xFFFFFF, RGB(53, 53, 53), true},
        // A tinted dark face keeps its tint.
        {"tinted dark theme", RGB(40, 44, 80), 0x999999, RGB(24, 26, 48), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFace(c.face);
        EXPECT_EQ(DesktopLookIsDark(), c.dark);
        EXPECT_EQ(ChromeShade(c.lightLook), c.shown);
    }
}

COLORREF BrushColour(HBRUSH brush) {
    LOGBRUSH described{};
    GetObjectW(brush, sizeof described, &described);
    return described.lbColor;
}

TEST_F(ChromeLook, BrushesAreMadeAnewWhenTheLookChanges) {
    HBRUSH brush = nullptr;
    KeepChromeBrush(brush, 0x999999);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(BrushColour(brush), 0x999999u);
    // The handle is compared only while the look is unchanged. After a change the tests compare
    // colours, since a new brush may be given any handle value.
    const HBRUSH first = brush;
    KeepChromeBrush(brush, 0x999999);
    EXPECT_EQ(brush, first) << "an unchanged look keeps its brush";
    SetFace(RGB(53, 53, 53));
    KeepChromeBrush(brush, 0x999999);
    EXPECT_EQ(BrushColour(brush), RGB(32, 32, 32));
    winsys::ResetSystemColors();
    KeepChromeBrush(brush, 0x999999);
    EXPECT_EQ(BrushColour(brush), 0x999999u);
    DeleteObject(brush);
}

// Reads the colour bitmap's memory directly, so it yields pixels only for a bitmap that exposes
// its bits. Any failure returns an empty vector, which the caller's size check catches before
// indexing.
std::vector<std::uint32_t> IconPixels(HICON icon, int width, int height) {
    std::vector<std::uint32_t> pixels;
    ICONINFO info;
    if (!GetIconInfo(icon, &info)) return pixels;
    BITMAP bitmap;
    if (GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) != 0 && bitmap.bmBits != nullptr) {
        for (int y = 0; y < height; ++y) {
            // Rows are stepped by bmWidthBytes, not by width, because a row may carry padding.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(bitmap.bmBits) + y * bitmap.bmWidthBytes);
            pixels.insert(pixels.end(), row, row + width);
        }
    }
    // GetIconInfo hands out bitmaps that the caller owns, so both are deleted here, whether or not
    // pixels were read.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return pixels;
}

TEST_F(ChromeLook, IconsForDarkChromeTurnTheirGreysOverAndKeepTheirColours) {
    const std::uint32_t source[] = {
        0xFF000000u,  // black line art
        0xFF333333u,  // dark grey
        0x00000000u,  // transparent
        0xFF2060C0u,  // blue
    };
    HICON icon = CreateIconFromPixels(2, 2, source, true, 0, 0);
    ASSERT_NE(icon, nullptr);
    HICON turned = MakeIconForDarkChrome(icon);
    ASSERT_NE(turned, nullptr);
    const std::vector<std::uint32_t> pixels = IconPixels(turned, 2, 2);
    ASSERT_EQ(pixels.size(), 4u);
    EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
    // Each grey channel is turned over: 0xFF - 0x33 = 0xCC, just as black becomes white above.
    EXPECT_EQ(pixels[1], 0xFFCCCCCCu);
    // Only the alpha is checked, as the colour under a fully transparent pixel doesn't show.
    EXPECT_EQ(pixels[2] >> 24, 0u);
    EXPECT_EQ(pixels[3], 0xFF2060C0u);
    DestroyIcon(turned);
    DestroyIcon(icon);
    EXPECT_EQ(MakeIconForDarkChrome(nullptr), nullptr);
}

}  // namespace
