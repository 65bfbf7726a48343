// The About box and the splash screen: the version line, the pictures they
// show, the status band of the splash and a click that closes the About box.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "model/kinds/picture.h"
#include "model/kinds/picture_codec.h"
#include "platform/resources/resource_module.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "support/image_compare.h"
#include "workspace/window/about_splash.h"

using namespace platform;
using testing_support::PixelArea;

namespace {

TEST(AboutSplash, VersionLine) {
    struct Case {
        int major, minor;
        const char16_t* expected;
    };
    const Case cases[] = {
        {1, 31, u"Version 1.031"}, {2, 5, u"Version 2.005"}, {3, 123, u"Version 3.123"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minor);
        EXPECT_EQ(FormatVersionLine(c.major, c.minor), c.expected);
    }
}

// First in the file: the start-up helper's decode is only taken before any
// other load of the picture.
TEST(AboutSplash, SplashPictureDecodedAheadIsTakenOnceAndMatchesAPlainDecode) {
    const PictureResource* resource =
        ProgramModule().FindPicture(PictureKind::Picture, res::IDB_SPLASH_PICTURE);
    ASSERT_NE(resource, nullptr);
    CQZ_Image plain;
    ASSERT_TRUE(DecodePng(resource->png, plain));
    // The helper may still be decoding when the splash asks: it waits.
    std::thread helper(DecodeSplashPictureAhead);
    CQZ_Image first, second;
    ASSERT_TRUE(LoadProgramPicture(res::IDB_SPLASH_PICTURE, first));
    helper.join();
    // The About box later decodes its own copy.
    ASSERT_TRUE(LoadProgramPicture(res::IDB_SPLASH_PICTURE, second));
    for (const CQZ_Image* loaded : {&first, &second}) {
        EXPECT_EQ(loaded->width, plain.width);
        EXPECT_EQ(loaded->height, plain.height);
        EXPECT_TRUE(loaded->pixels == plain.pixels);
    }
}

// How many pixels of the area are dark (text drawn in black).
int DarkPixels(cairo_surface_t* picture, const PixelArea& area) {
    return testing_support::CountPixels(picture, area, [](std::uint32_t pixel) {
        const testing_support::Rgb rgb = testing_support::RgbOf(pixel);
        return rgb.red < 80 && rgb.green < 80 && rgb.blue < 80;
    });
}

TEST(AboutSplash, SplashShowsThePictureWithTheVersionAndTheStatusBand) {
    CQZ_XAppSplashScreen* splash = OpenSplashScreen(SPLASH_INFO{});
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->GetHwnd(), nullptr);
    EXPECT_EQ(ActiveSplashScreen(), splash);
    EXPECT_EQ(splash->bitmap.width, 300);
    EXPECT_EQ(splash->bitmap.height, 200);
    // The band at the picture's foot, from y 180 to 200.
    EXPECT_EQ(splash->statusBand.left, 0);
    EXPECT_EQ(splash->statusBand.right, 300);
    EXPECT_EQ(splash->statusBand.top, 180);
    EXPECT_EQ(splash->statusBand.bottom, 200);
    headless::PumpMessages();
    cairo_surface_t* picture = headless::CaptureWindow(splash->GetHwnd());
    ASSERT_NE(picture, nullptr);
    // Text shapes differ between machines: the lines are compared by where
    // they put ink, the rest of the picture exactly.
    const PixelArea versionLine{10, 10, 150, 14};
    EXPECT_GT(DarkPixels(picture, versionLine), 20);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "startup_splash.png",
                                                      {.channel = 40, .differing = 0.03}));
    // A status text is written in the band when the window paints, and
    // replaced by the next one.
    const PixelArea band{0, 180, 300, 20};
    const int clean = DarkPixels(picture, band);
    cairo_surface_destroy(picture);
    const auto inkInBand = [&] {
        headless::PumpMessages();
        cairo_surface_t* shown = headless::CaptureWindow(splash->GetHwnd());
        EXPECT_NE(shown, nullptr);
        if (shown == nullptr) return 0;
        const int ink = DarkPixels(shown, band);
        cairo_surface_destroy(shown);
        return ink;
    };
    splash->ShowStatusTextById(res::IDS_SPLASH_LOADING_FONTS);
    const int fonts = inkInBand();
    EXPECT_GT(fonts, clean + 20);
    splash->ShowStatusTextById(res::IDS_SPLASH_INIT_IMPORTERS);
    EXPECT_GT(inkInBand(), clean + 20);
    // Nothing of the texts before is left over.
    splash->ShowStatusTextById(res::IDS_SPLASH_LOADING_FONTS);
    EXPECT_EQ(inkInBand(), fonts);
    ShowSplashStatus(res::IDS_SPLASH_INIT_IMPORTERS);
    const HWND window = splash->GetHwnd();
    CloseSplashScreen();
    EXPECT_EQ(ActiveSplashScreen(), nullptr);
    EXPECT_FALSE(IsWindow(window));
    ShowSplashStatus(res::IDS_SPLASH_LOADING_FONTS);  // without a splash: nothing
}

TEST(AboutSplash, AboutBoxShowsThePictureAndClosesOnAClick) {
    cairo_surface_t* picture = nullptr;
    std::u16string title;
    headless::SetModalHandler([&](HWND shown) {
        headless::SetModalHandler(nullptr);
        char16_t text[128] = {};
        GetWindowTextW(shown, text, 128);
        title = text;
        headless::PumpMessages();
        picture = headless::CaptureWindow(shown);
        headless::Click(shown, 150, 60);
    });
    RunAboutBox(nullptr);
    headless::SetModalHandler(nullptr);
    EXPECT_EQ(title, u"About Lumeza Pro...");
    ASSERT_NE(picture, nullptr);
    const PixelArea versionLine{10, 10, 150, 14};
    EXPECT_GT(DarkPixels(picture, versionLine), 20);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "startup_about_box.png",
                                                      {.channel = 40, .differing = 0.03}));
    cairo_surface_destroy(picture);
}

}  // namespace
