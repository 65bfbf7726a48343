// A theme cursor read as its first picture: from a cursor theme of the test's
// own, whose animated "wait" cursor has two frames at each of two sizes.
#include <X11/Xcursor/Xcursor.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/winsys/gtk/gtk_cursors.h"

namespace {

constexpr XcursorPixel kFirstFrame = 0xFF102030;
constexpr XcursorPixel kSecondFrame = 0x80402010;

// Two frames of one size, each filled with its own colour.
void AddFrames(XcursorImages* images, int size, int width, int height, int hotX, int hotY) {
    for (XcursorPixel fill : {kFirstFrame, kSecondFrame}) {
        XcursorImage* frame = XcursorImageCreate(width, height);
        frame->size = static_cast<XcursorDim>(size);
        frame->xhot = static_cast<XcursorDim>(hotX);
        frame->yhot = static_cast<XcursorDim>(hotY);
        frame->delay = 50;
        for (int i = 0; i < width * height; ++i) frame->pixels[i] = fill;
        images->images[images->nimage++] = frame;
    }
}

// libXcursor keeps the folder list it first read from XCURSOR_PATH for the
// process's life, but finds "~" anew from HOME: the test's theme sits in a
// home of its own.
class ThemeCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("XCURSOR_PATH") != nullptr)
            GTEST_SKIP() << "XCURSOR_PATH sets the cursor themes' folders";
        folder_ = std::filesystem::temp_directory_path() /
                  ("zv_cursor_theme_" + std::to_string(::getpid()));
        const std::filesystem::path cursors = folder_ / ".icons" / "testtheme" / "cursors";
        std::filesystem::create_directories(cursors);
        XcursorImages* images = XcursorImagesCreate(4);
        AddFrames(images, 24, 20, 22, 7, 9);
        AddFrames(images, 48, 40, 44, 14, 18);
        const bool saved = XcursorFilenameSaveImages((cursors / "wait").c_str(), images);
        XcursorImagesDestroy(images);
        ASSERT_TRUE(saved);
        savedHome_ = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
        setenv("HOME", folder_.c_str(), 1);
    }

    void TearDown() override {
        if (folder_.empty()) return;
        setenv("HOME", savedHome_.c_str(), 1);
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    std::string savedHome_;
};

TEST_F(ThemeCursorTest, FirstPictureAtTheNearestSizeWithItsHotSpot) {
    struct Case {
        int askedSize, width, height, hotX, hotY;
    };
    for (const Case& c :
         {Case{24, 20, 22, 7, 9}, Case{20, 20, 22, 7, 9}, Case{40, 40, 44, 14, 18}}) {
        SCOPED_TRACE(c.askedSize);
        int hotX = -1;
        int hotY = -1;
        const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> made(
            platform::gtk::ThemeCursorFirstPicture("wait", "testtheme", c.askedSize, hotX, hotY),
            cairo_surface_destroy);
        cairo_surface_t* picture = made.get();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(picture), c.width);
        EXPECT_EQ(cairo_image_surface_get_height(picture), c.height);
        EXPECT_EQ(hotX, c.hotX);
        EXPECT_EQ(hotY, c.hotY);
        // Every pixel is the first frame's, the last row's last one too.
        cairo_surface_flush(picture);
        const unsigned char* rows = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        for (int row = 0; row < c.height; ++row) {
            for (int column = 0; column < c.width; ++column) {
                std::uint32_t pixel;
                std::memcpy(&pixel, rows + row * stride + column * 4, sizeof pixel);
                ASSERT_EQ(pixel, kFirstFrame) << "at " << column << "," << row;
            }
        }
    }
}

TEST_F(ThemeCursorTest, NoPictureForACursorTheThemeLacks) {
    int hotX = 0;
    int hotY = 0;
    EXPECT_EQ(platform::gtk::ThemeCursorFirstPicture("no-such-cursor", "testtheme", 24, hotX, hotY),
              nullptr);
}

}  // namespace
