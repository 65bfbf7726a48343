// The clipboard between the program and the desktop on X: what the program
// copies other programs can paste (text and pictures), and what they copy
// the program can paste.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>

#include "platform/winsys/clipboard.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "x_input.h"

namespace {

using namespace platform;

class GtkClipboardTest : public ::testing::Test {
protected:
    // Without a display the tests are skipped, unless ZV_REQUIRE_DISPLAY is set, which turns the
    // missing display into a failure.
    void SetUp() override {
        if (!x_input::StartDisplay()) {
            if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "no X display";
            GTEST_SKIP() << "no display";
        }
    }

    // Puts one block on the clipboard as the program would, then pumps messages so that the offer
    // can reach the desktop before a test asks for it.
    static void Copy(UINT format, const void* bytes, size_t size) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(GlobalLock(block), bytes, size);
        GlobalUnlock(block);
        // The clipboard owns the block from here on, so it is not freed.
        SetClipboardData(format, block);
        CloseClipboard();
        headless::PumpMessages();
    }

    // Gives "(busy)" when the clipboard cannot be opened and an empty string when it holds no
    // text, so a caller that polls simply sees a mismatch and tries again.
    static std::u16string PastedText() {
        if (!OpenClipboard(nullptr)) return u"(busy)";
        std::u16string text;
        if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
            text = static_cast<const char16_t*>(GlobalLock(block));
            GlobalUnlock(block);
        }
        CloseClipboard();
        return text;
    }
};

TEST_F(GtkClipboardTest, OtherProgramsPasteTheProgramsText) {
    const std::u16string text = u"Cut \u00E9 line";
    // The size counts the terminating zero, in bytes: 10 characters and the zero make 22.
    Copy(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * 2);
    const DWORD sequence = GetClipboardSequenceNumber();
    gchar* pasted = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    ASSERT_NE(pasted, nullptr);
    EXPECT_STREQ(pasted, "Cut \xC3\xA9 line");
    g_free(pasted);
    // The desktop reporting our own offer changes nothing here.
    headless::PumpUntil([] { return false; }, 100);
    EXPECT_EQ(GetClipboardSequenceNumber(), sequence);
}

TEST_F(GtkClipboardTest, OtherProgramsPasteTheProgramsPicture) {
    // A 2 x 1 bottom-up 24-bit DIB: red, then blue.
    std::uint8_t dib[40 + 8] = {40};
    // The header fields are little-endian and the array starts zeroed, so setting the low byte is
    // enough for these small values.
    dib[4] = 2;   // width
    dib[8] = 1;   // height
    dib[12] = 1;  // planes
    dib[14] = 24;
    // Two pixels take 6 bytes, and the row is padded to 8.
    const std::uint8_t pixels[8] = {0, 0, 255, 255, 0, 0, 0, 0};  // BGR BGR, padded
    std::memcpy(dib + 40, pixels, sizeof pixels);
    Copy(CF_DIB, dib, sizeof dib);
    GdkPixbuf* picture = gtk_clipboard_wait_for_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(gdk_pixbuf_get_width(picture), 2);
    ASSERT_EQ(gdk_pixbuf_get_height(picture), 1);
    const guchar* p = gdk_pixbuf_get_pixels(picture);
    // The picture may come back with or without alpha, so the second pixel starts at p[n], not at
    // a fixed p[3].
    const int n = gdk_pixbuf_get_n_channels(picture);
    EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ((std::array<int, 3>{p[n], p[n + 1], p[n + 2]}), (std::array<int, 3>{0, 0, 255}));
    g_object_unref(picture);
}

TEST_F(GtkClipboardTest, TheProgramPastesWhatOthersCopied) {
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
                           "from elsewhere \xE2\x82\xAC", -1);
    // The new owner is noticed only as messages are handled, hence the polling.
    EXPECT_TRUE(headless::PumpUntil([] { return PastedText() == u"from elsewhere \u20AC"; }))
        << "pasted: " << std::string(PastedText().begin(), PastedText().end());
}

}  // namespace
