/*
 * Puts text, a private marker and pictures on the clipboard, reads them back, and checks the
 * messages a listening window gets. Contents arrive either through the setters of CQZ_Clipboard or
 * through OtherProgramPuts, which replaces what is there as a foreign program would. The tests
 * share one clipboard and leave their contents behind, so each begins by putting its own there.
 * Where the exact stored bytes matter, ClipboardBytes reads them with the plain window-system
 * calls, past the class under test.
 */
#include "foundation/system/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/files/program_folders.h"
#include "foundation/system/clipboard_picture.h"
#include "platform/winsys/winsys.h"
#include "support/little_endian.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

using testing_support::Put32;

// A 32-bit DIB whose pixel i (in memory order) holds bytes i*4 .. i*4+3.
std::vector<std::uint8_t> Dib32(std::uint32_t headerSize, std::int32_t width, std::int32_t height) {
    // A negative height marks rows stored from the top down, so the size needs its absolute value.
    // Pixels of 4 bytes fill each row to a multiple of 4, so no padding is added.
    const std::size_t pixels = static_cast<std::size_t>(width) * std::abs(height) * 4;
    std::vector<std::uint8_t> dib(headerSize + pixels, 0);
    Put32(dib, 0, headerSize);
    Put32(dib, 4, static_cast<std::uint32_t>(width));
    Put32(dib, 8, static_cast<std::uint32_t>(height));
    // Low bytes of two 16-bit fields, the planes (1) and the bits per pixel (32); their high bytes
    // stay 0.
    dib[12] = 1;
    dib[14] = 32;
    // Each byte holds its own offset, so a value in the result tells where it came from. The
    // largest picture here has 4 x 4 x 4 = 64 bytes, so no value repeats.
    for (std::size_t i = 0; i < pixels; ++i) dib[headerSize + i] = static_cast<std::uint8_t>(i);
    return dib;
}

// What another program would have put there.
void OtherProgramPuts(UINT format, const std::vector<std::uint8_t>& bytes) {
    winsys::DesktopClipboardChanged({{format, u"", bytes}});
}

// Returns no bytes when the clipboard cannot be opened or lacks the format. The block stays the
// property of the clipboard, so its bytes are copied before it is unlocked and it is not freed
// here.
std::vector<std::uint8_t> ClipboardBytes(UINT format) {
    std::vector<std::uint8_t> bytes;
    if (!OpenClipboard(nullptr)) return bytes;
    if (HANDLE block = GetClipboardData(format)) {
        const auto* data = static_cast<const std::uint8_t*>(GlobalLock(block));
        bytes.assign(data, data + GlobalSize(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return bytes;
}

// Keeps what GetBitmap delivers, so a test can look at the size and the converted pixels.
struct RecordedPicture : CQZ_ClipboardPicture {
    void Clear() override {
        ++clears;
        pixels.clear();
    }
    void SetPixels(std::int32_t w, std::int32_t h, std::uint16_t bits,
                   std::vector<std::uint8_t> p) override {
        width = w;
        height = h;
        bitsPerPixel = bits;
        pixels = std::move(p);
    }
    int clears = 0;
    std::int32_t width = 0, height = 0;
    std::uint16_t bitsPerPixel = 0;
    std::vector<std::uint8_t> pixels;
};

TEST(ClipboardObjects, MarkerNeedsTheRegisteredFormat) {
    CQZ_Clipboard clipboard;
    ASSERT_TRUE(clipboard.SetTextW(u"before", nullptr));
    const std::uint32_t marker = 1234;
    // The refusal has to come before the clipboard is emptied, or the text set above would be
    // lost.
    EXPECT_FALSE(clipboard.SetObjectData(&marker, nullptr));
    EXPECT_TRUE(clipboard.IsAvailable(CLIPBOARD_TEXT));  // left untouched

    ASSERT_TRUE(clipboard.RegisterFormat(kClipboardObjectFormatName, 0));
    ASSERT_TRUE(clipboard.SetObjectData(&marker, nullptr));
    UINT format = 0;
    EXPECT_EQ(clipboard.QueryFormats(CLIPBOARD_WANT_PRIVATE, format, nullptr), CLIPBOARD_PRIVATE);
    EXPECT_EQ(format, clipboard.FormatId(kClipboardObjectFormatName));
    EXPECT_EQ(clipboard.QueryFormats(CLIPBOARD_WANT_TEXT, format, nullptr), CLIPBOARD_NONE);
    EXPECT_FALSE(clipboard.IsAvailable(CLIPBOARD_TEXT));  // the marker emptied it
    // Works only because the text query above, which found nothing, left the marker's id in
    // format.
    const std::vector<std::uint8_t> bytes = ClipboardBytes(format);
    ASSERT_EQ(bytes.size(), 4u);
    std::uint32_t stored;
    // Copied out because a byte buffer should not be read through a pointer to a 32-bit type.
    std::memcpy(&stored, bytes.data(), 4);
    EXPECT_EQ(stored, 1234u);

    // Another instance registers the same name and recognises the marker.
    CQZ_Clipboard other;
    other.RegisterFormat(kClipboardObjectFormatName, 0);
    EXPECT_EQ(other.QueryFormats(CLIPBOARD_WANT_PRIVATE | CLIPBOARD_WANT_TEXT, format, nullptr),
              CLIPBOARD_PRIVATE);
}

TEST(ClipboardText, RoundTripsAndReadsWhatOthersPut) {
    CQZ_Clipboard clipboard;
    CQZ_String text;
    ASSERT_TRUE(clipboard.SetTextW(u"", nullptr));
    // Empty text still stores its terminator, one 16-bit zero, so the block has 2 bytes and not
    // none.
    EXPECT_EQ(ClipboardBytes(CF_UNICODETEXT), std::vector<std::uint8_t>(2, 0));

    ASSERT_TRUE(clipboard.SetText(CQZ_String(u"Schnitt \u00e4\u20ac"), nullptr));
    ASSERT_TRUE(clipboard.GetText(text, nullptr));
    EXPECT_EQ(std::u16string(text.text), u"Schnitt \u00e4\u20ac");

    // Only 8-bit text is on offer here; it counts as text and is widened when read.
    OtherProgramPuts(CF_TEXT, {'a', 'n', 's', 'i', 0});
    EXPECT_TRUE(clipboard.IsAvailable(CLIPBOARD_TEXT));
    ASSERT_TRUE(clipboard.GetText(text, nullptr));
    EXPECT_EQ(std::u16string(text.text), u"ansi");

    // No terminator: the text ends with the block, nothing past it is read.
    OtherProgramPuts(CF_UNICODETEXT, {'h', 0, 'i', 0});
    ASSERT_TRUE(clipboard.GetText(text, nullptr));
    EXPECT_EQ(std::u16string(text.text), u"hi");

    OtherProgramPuts(CF_DIB, Dib32(40, 1, 1));
    EXPECT_FALSE(clipboard.GetText(text, nullptr));
    EXPECT_TRUE(clipboard.TouchText());
}

TEST(ClipboardText, FirstFormatInClipboardOrderWins) {
    CQZ_Clipboard clipboard;
    clipboard.RegisterFormat(kClipboardObjectFormatName, 0);
    const UINT marker = clipboard.FormatId(kClipboardObjectFormatName);
    // The marker goes in with id 0 and a name, and is later found under the id that RegisterFormat
    // obtained for the same name.
    winsys::DesktopClipboardChanged(
        {{CF_UNICODETEXT, u"", {'x', 0, 0, 0}}, {0, kClipboardObjectFormatName, {1, 2, 3, 4}}});
    UINT format = 0;
    // Both kinds are present and wanted, so their order on the clipboard decides. The marker, in
    // second place, is found once text is no longer asked for.
    EXPECT_EQ(clipboard.QueryFormats(CLIPBOARD_WANT_TEXT | CLIPBOARD_WANT_PRIVATE, format, nullptr),
              CLIPBOARD_TEXT);
    EXPECT_EQ(format, static_cast<UINT>(CF_UNICODETEXT));
    EXPECT_EQ(clipboard.QueryFormats(CLIPBOARD_WANT_PRIVATE, format, nullptr), CLIPBOARD_PRIVATE);
    EXPECT_EQ(format, marker);
    EXPECT_EQ(clipboard.QueryFormats(CLIPBOARD_WANT_BITMAP, format, nullptr), CLIPBOARD_NONE);
    EXPECT_TRUE(clipboard.Clear());
    EXPECT_EQ(CountClipboardFormats(), 0);
}

TEST(ClipboardPictures, PixelsComeTopDownWithBytesReversed) {
    CQZ_Clipboard clipboard;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> dib;
        // Memory index of the DIB pixel that becomes the first row's first pixel.
        std::size_t firstPixel;
    };
    // Memory pixels 0 and 1 form the first stored row, 2 and 3 the second. Bottom-up pictures
    // store the lowest row first, so the top left pixel is number 2; with height -2 it is number
    // 0. The 124-byte header moves the pixels, so a reader that assumed 40 bytes would return
    // header bytes.
    const Case cases[] = {
        {"bottom-up", Dib32(40, 2, 2), 2},
        {"top-down", Dib32(40, 2, -2), 0},
        {"larger header", Dib32(124, 2, 2), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OtherProgramPuts(CF_DIB, c.dib);
        EXPECT_TRUE(clipboard.IsAvailable(CLIPBOARD_BITMAP));
        RecordedPicture picture;
        ASSERT_TRUE(clipboard.GetBitmap(picture, nullptr));
        EXPECT_EQ(picture.width, 2);
        // The height comes out positive even when the DIB says -2.
        EXPECT_EQ(picture.height, 2);
        EXPECT_EQ(picture.bitsPerPixel, 32);
        ASSERT_EQ(picture.pixels.size(), 16u);
        const std::size_t b = c.firstPixel * 4;
        // For pixel 2, b is 8, and the bytes 8, 9, 10, 11 must arrive as 11, 10, 9, 8.
        EXPECT_EQ(picture.pixels[0], b + 3);
        EXPECT_EQ(picture.pixels[1], b + 2);
        EXPECT_EQ(picture.pixels[2], b + 1);
        EXPECT_EQ(picture.pixels[3], b + 0);
    }
}

TEST(ClipboardPictures, DamagedOrOtherPicturesAreRefused) {
    CQZ_Clipboard clipboard;
    std::vector<std::uint8_t> truncated = Dib32(40, 4, 4);
    // The header promises 64 bytes of pixels and 63 are left.
    truncated.resize(truncated.size() - 1);
    std::vector<std::uint8_t> rgb = Dib32(40, 2, 2);
    rgb[14] = 24;  // 3 bytes a pixel: not read as 4
    std::vector<std::uint8_t> lyingHeader = Dib32(40, 1, 1);
    // The block has 40 + 4 = 44 bytes, so a header of 4000 would place the pixels far beyond its
    // end.
    Put32(lyingHeader, 0, 4000);
    const std::vector<std::uint8_t> cases[] = {truncated, rgb, lyingHeader, {1, 2, 3}};
    for (const auto& dib : cases) {
        OtherProgramPuts(CF_DIB, dib);
        RecordedPicture picture;
        EXPECT_FALSE(clipboard.GetBitmap(picture, nullptr));
        EXPECT_TRUE(picture.pixels.empty());
    }
    OtherProgramPuts(CF_UNICODETEXT, {'x', 0, 0, 0});
    RecordedPicture none;
    EXPECT_FALSE(clipboard.GetBitmap(none, nullptr));
    CQZ_FilePath file;
    EXPECT_FALSE(clipboard.GetImageFile(file, nullptr));
}

TEST(ClipboardPictures, ImageFilesAreNumberedInTheTemporaryFolder) {
    testing_support::TempDir dir;
    ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    // A runtime folder is meant to be open to its owner alone, so the mode is set explicitly.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    CQZ_Clipboard clipboard;
    OtherProgramPuts(CF_DIBV5, Dib32(124, 1, 1));
    CQZ_FilePath first, second;
    ASSERT_TRUE(clipboard.GetImageFile(first, nullptr));
    // The clipboard has not changed, yet a second call gives a new file with the next number.
    ASSERT_TRUE(clipboard.GetImageFile(second, nullptr));
    const std::string firstName = first.GetPathUtf8(), secondName = second.GetPathUtf8();
    ASSERT_EQ(firstName.rfind(".bmp"), firstName.size() - 4);
    // Skips the 3 characters of /cb and leaves off the 4 of .bmp, so a path ending in /cb12.bmp
    // gives 12.
    const auto number = [](const std::string& path) {
        const std::size_t start = path.rfind("/cb") + 3;
        return std::stoi(path.substr(start, path.size() - 4 - start));
    };
    EXPECT_EQ(number(secondName), number(firstName) + 1);
    EXPECT_EQ(std::filesystem::path(firstName).parent_path(), dir.path());
    const std::string bmp = testing_support::readFile(firstName);
    // A file header of 14 bytes, the DIB header of 124 and one pixel of 4 make 142.
    ASSERT_EQ(bmp.size(), 14u + 124u + 4u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    ::unsetenv("XDG_RUNTIME_DIR");
}

// Takes the waiting messages off the queue while counting, so the next call sees only changes made
// since.
int CountUpdates(HWND window) {
    int count = 0;
    MSG message;
    while (PeekMessageW(&message, window, WM_CLIPBOARDUPDATE, WM_CLIPBOARDUPDATE, PM_REMOVE))
        ++count;
    return count;
}

TEST(ClipboardListening, TheWindowIsToldOfChangesWhileListening) {
    WNDCLASSEXW windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = u"ClipboardListenerTest";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, u"ClipboardListenerTest", u"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    CQZ_Clipboard clipboard;
    EXPECT_TRUE(clipboard.StartListening(window));
    clipboard.SetTextW(u"one", window);
    // One SetTextW must give one message, however many clipboard calls it makes.
    EXPECT_EQ(CountUpdates(window), 1);
    CQZ_String text;
    clipboard.GetText(text, window);  // reading is no change
    EXPECT_EQ(CountUpdates(window), 0);
    EXPECT_TRUE(clipboard.StopListening(window));
    // The clipboard does change here, so a count of 0 shows that the window was really taken off
    // the list.
    clipboard.SetTextW(u"two", window);
    EXPECT_EQ(CountUpdates(window), 0);
    DestroyWindow(window);
}

}  // namespace
