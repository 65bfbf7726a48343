// What the options bar shows on the screen: every control of every section
// is drawn when its section comes into the bar, the first time and again
// after another section was shown.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/winsys/headless/headless.h"
#include "tests/tools/options/options_fixture.h"
#include "tools/options/footer.h"

namespace {

using namespace platform;

// The points of `area` (screen coordinates) in the picture of `window`
// whose colour is not `background`.
int PointsUnlike(cairo_surface_t* picture, HWND window, RECT area, unsigned background) {
    RECT origin{};
    GetWindowRect(window, &origin);
    cairo_surface_flush(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    int count = 0;
    for (int y = area.top - origin.top; y < area.bottom - origin.top; ++y) {
        for (int x = area.left - origin.left; x < area.right - origin.left; ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, data + y * stride + x * 4, 4);
            if ((pixel & 0xFFFFFF) != background) ++count;
        }
    }
    return count;
}

// The points of `area` in the picture of `window` darker than a button's
// face and frame shades: lines of an icon.
int DarkPoints(cairo_surface_t* picture, HWND window, RECT area) {
    RECT origin{};
    GetWindowRect(window, &origin);
    cairo_surface_flush(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    int count = 0;
    for (int y = area.top - origin.top; y < area.bottom - origin.top; ++y) {
        for (int x = area.left - origin.left; x < area.right - origin.left; ++x) {
            if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(picture) ||
                y >= cairo_image_surface_get_height(picture))
                continue;
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, data + y * stride + x * 4, 4);
            const int brightness =
                (((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
            if (brightness < 128) ++count;
        }
    }
    return count;
}

std::u16string ClassOf(HWND window) {
    char16_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

struct SectionsDrawnFixture : tools_test::OptionsBarFixture {
    // Fails for each shown control of the shown section that left only the
    // section's grey on the screen.
    void ExpectControlsDrawn() {
        headless::PumpMessages();
        HWND section = footer.shownSection->GetHwnd();
        cairo_surface_t* picture = headless::CaptureWindow(frame.GetHwnd());
        ASSERT_NE(picture, nullptr);
        int controls = 0;
        for (HWND child = GetWindow(section, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (!IsWindowVisible(child)) continue;
            // The ruler's read-outs are empty until it measures.
            if (ClassOf(child) == u"STATIC" && tools_test::TextOf(child).empty()) continue;
            RECT area{};
            GetWindowRect(child, &area);
            SCOPED_TRACE("control " + std::to_string(GetDlgCtrlID(child)));
            EXPECT_GT(PointsUnlike(picture, frame.GetHwnd(), area, 0xCCCCCC), 8);
            // A button without a text shows its icon inside its frame.
            if (ClassOf(child) == u"BUTTON" && tools_test::TextOf(child).empty()) {
                const RECT inside{area.left + 3, area.top + 3, area.right - 3, area.bottom - 3};
                EXPECT_GT(DarkPoints(picture, frame.GetHwnd(), inside), 4) << "no icon";
            }
            ++controls;
        }
        cairo_surface_destroy(picture);
        EXPECT_GT(controls, 0);
    }
};

TEST_F(SectionsDrawnFixture, EverySectionDrawsAllItsControls) {
    for (int pass = 0; pass < 2; ++pass) {
        for (std::int32_t id = 1; id < FOOTER_SECTION_COUNT; ++id) {
            CQZ_MivoFooterSectionUI* section = footer.SectionFor(id);
            if (section == footer.SectionFor(FOOTER_SECTION_NONE)) continue;  // the empty one
            SCOPED_TRACE("section " + std::to_string(id) + (pass > 0 ? ", shown again" : ""));
            footer.ShowSection(id);
            ASSERT_EQ(footer.shownSection, section);
            ExpectControlsDrawn();
        }
    }
}

}  // namespace
