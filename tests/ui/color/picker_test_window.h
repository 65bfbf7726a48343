#pragma once
// What the colour picker's control tests share: the dialog as the controls see it, a plain
// top-level window to hold them, the way a dialog binds a control to a child window of it, a
// palette of made-up entries and the comparison of a window with its expected picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "support/image_compare.h"
#include "ui/color/color_picker_host.h"
#include "ui/color/palettes.h"
#include "ui/controls/control.h"

namespace picker_test {

// An opaque RGB colour from its bytes.
inline CQZ_Color Rgb(int r, int g, int b) {
    CQZ_Color color{};
    color.alpha = 1;
    color.model = COLOR_MODEL_RGB;
    color.SetRgb(r / 255.0, g / 255.0, b / 255.0);
    return color;
}

// The dialog as the controls see it: records what they hand over.
class RecordingHost : public COLOR_PICKER_HOST {
public:
    void SetNewColor(const CQZ_Color& color) override {
        chosen = color;
        ++colorsChosen;
    }
    MAP_POSITIONS& MapPositions() override { return positions; }
    void ColorFromMapPositions() override { ++rebuilds; }
    void RedrawMap() override { ++mapRedraws; }
    CQZ_ControlColorPickerColorBoxCustom* SelectedCustomBox() override { return selected; }
    void SetSelectedCustomBox(CQZ_ControlColorPickerColorBoxCustom* box) override {
        selected = box;
    }

    CQZ_Color chosen{};
    int colorsChosen = 0;
    MAP_POSITIONS positions{0.25, 0.5, 0.5};
    int rebuilds = 0;
    int mapRedraws = 0;
    CQZ_ControlColorPickerColorBoxCustom* selected = nullptr;
};

// Entries named "Colour 00", "Colour 01" ... in a spread of colours.
inline void FillPalette(PALETTE& palette, int count) {
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_unique<PALETTE_COLOR>();
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        entry->name.Assign(u"Colour " + std::u16string(number.begin(), number.end()));
        const int step = (i * 8) % 256;
        entry->color.SetRgb(step / 255.0, (255 - step) / 255.0, ((i * 37) % 256) / 255.0);
        AddPaletteColor(palette, std::move(entry));
    }
}

inline platform::LRESULT ParentProc(platform::HWND hwnd, platform::UINT message,
                                    platform::WPARAM wParam, platform::LPARAM lParam) {
    return platform::DefWindowProcW(hwnd, message, wParam, lParam);
}

// A visible pop-up of the class (registered on first use) at 100, 100.
inline platform::HWND CreateParent(const char16_t* className, int width, int height) {
    using namespace platform;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = CreateSolidBrush(RGB(240, 240, 240));
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
    return CreateWindowExW(0, className, u"", WS_POPUP | WS_VISIBLE, 100, 100, width, height,
                           nullptr, nullptr, nullptr, nullptr);
}

inline void Attach(CQZ_Control& control, platform::HWND parent, const char16_t* className, int id,
                   platform::RECT r) {
    using namespace platform;
    CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE, r.left, r.top, RectWidth(r),
                    RectHeight(r), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                    nullptr, nullptr);
    ASSERT_TRUE(control.AttachToDlgItem(id, parent, 1));
}

// The window as shown, after the pending messages, against the expected picture.
inline ::testing::AssertionResult WindowLooksLike(platform::HWND window, const std::string& name) {
    platform::headless::PumpMessages();
    cairo_surface_t* picture = platform::headless::CaptureWindow(window);
    if (picture == nullptr) return ::testing::AssertionFailure() << "no picture of the window";
    ::testing::AssertionResult result = testing_support::MatchesExpectedImage(picture, name);
    cairo_surface_destroy(picture);
    return result;
}

}  // namespace picker_test
