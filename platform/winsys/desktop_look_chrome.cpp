/*
 * Fits greys made for a light desktop to a dark one in two ways. Fill colours are scaled by the
 * button face, so they keep their order of shade, while line art in icons and raw pixels is
 * inverted when it is nearly grey. The scaling checks the current system colours on each call; the
 * inversion does not, so its callers decide when it applies.
 */
#include "platform/winsys/desktop_look_chrome.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

// The weights add up to 10000, so white gives 255; pure green gives 7152 * 255 / 10000 = 182.
int Lightness(COLORREF c) {
    return (2126 * GetRValue(c) + 7152 * GetGValue(c) + 722 * GetBValue(c)) / 10000;
}

// A pixel whose channels differ little is a grey of the line art.
std::uint32_t TurnGreyOver(std::uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    // A spread above 24 counts as a colour and stays; 0x202830 spreads 16 and becomes 0xDFD7CF.
    if (std::max({r, g, b}) - std::min({r, g, b}) > 24) return argb;
    return (argb & 0xFF000000u) | ((255u - r) << 16) | ((255u - g) << 8) | (255u - b);
}

// White yields the face itself: 240 on a face of 45 gives 42.35, rounded to 42.
int Share(int channel, int of) {
    return static_cast<int>(std::lround(channel * of / 255.0));
}

}  // namespace

bool DesktopLookIsDark() {
    return Lightness(GetSysColor(COLOR_BTNFACE)) < 128;
}

COLORREF ChromeShade(COLORREF lightLook) {
    if (!DesktopLookIsDark()) return lightLook;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return RGB(Share(GetRValue(lightLook), GetRValue(face)),
               Share(GetGValue(lightLook), GetGValue(face)),
               Share(GetBValue(lightLook), GetBValue(face)));
}

void KeepChromeBrush(HBRUSH& brush, COLORREF lightLook) {
    const COLORREF wanted = ChromeShade(lightLook);
    if (brush != nullptr) {
        LOGBRUSH made{};
        // Reading the colour back from the brush avoids storing it beside the handle.
        if (GetObjectW(brush, sizeof made, &made) == sizeof made && made.lbStyle == BS_SOLID &&
            made.lbColor == wanted)
            return;
        // The old handle dies here, so the caller must not keep copies of it across calls.
        DeleteObject(brush);
    }
    brush = CreateSolidBrush(wanted);
}

HICON MakeIconForDarkChrome(HICON icon) {
    ICONINFO info;
    if (icon == nullptr || !GetIconInfo(icon, &info)) return nullptr;
    HICON made = nullptr;
    BITMAP bitmap;
    // Rows are read straight from memory below, which needs reachable bits and 32-bit pixels.
    if (info.hbmColor != nullptr && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) != 0 &&
        bitmap.bmBits != nullptr && bitmap.bmBitsPixel == 32 && bitmap.bmWidth > 0 &&
        bitmap.bmHeight != 0) {
        const int width = bitmap.bmWidth;
        // The height may be negative, which marks the row order, so only its size counts.
        const int height = bitmap.bmHeight < 0 ? -bitmap.bmHeight : bitmap.bmHeight;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(bitmap.bmBits) + y * bitmap.bmWidthBytes);
            for (int x = 0; x < width; ++x)
                pixels[static_cast<std::size_t>(y) * width + x] = TurnGreyOver(row[x]);
        }
        made = CreateIconFromPixels(width, height, pixels.data(), info.fIcon, 0, 0);
    }
    // GetIconInfo hands over bitmaps of its own, which must be deleted even when no icon was made.
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    return made;
}

// Channel order is irrelevant because the test and the inversion treat all three alike; a fourth
// byte is never written.
void TurnGreysOverForDarkChrome(std::uint8_t* pixels, std::size_t count, int bytesPerPixel) {
    if (pixels == nullptr || bytesPerPixel < 3) return;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* p = pixels + i * static_cast<std::size_t>(bytesPerPixel);
        const std::uint32_t turned = TurnGreyOver((std::uint32_t{p[0]} << 16) |
                                                  (std::uint32_t{p[1]} << 8) | p[2]);
        p[0] = static_cast<std::uint8_t>(turned >> 16);
        p[1] = static_cast<std::uint8_t>(turned >> 8);
        p[2] = static_cast<std::uint8_t>(turned);
    }
}

}  // namespace platform
