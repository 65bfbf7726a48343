/*
 * Exercises global memory blocks and the clipboard that holds them: who may open it, how text is
 * converted between formats, the order of formats, change notices, and data arriving from the
 * desktop. Most tests fill the clipboard in one open-to-close round and reopen it to read. A block
 * accepted by SetClipboardData belongs to the clipboard, which frees it when it is replaced or
 * emptied; a refused block stays with the caller. Clipboard contents and registered formats are
 * shared state, so tests empty the clipboard or replace its contents before they rely on them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/clipboard.h"
#include "platform/winsys/headless/headless.h"
#include "window_test_support.h"

using namespace platform;
using namespace winsys_test;

namespace {

// The lock yields the address to copy to and is released before the block is handed on. The caller
// owns the result until the clipboard accepts it.
HGLOBAL BlockOf(const void* data, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    return block;
}

// Goes by the block's size, not by a terminator, so trailing zero bytes are part of the result and
// expected strings must spell them out.
std::string BytesOf(HANDLE block) {
    const auto* data = static_cast<const char*>(GlobalLock(block));
    std::string bytes(data, GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// Keeps the order the clipboard needs: open, empty, set, close. A failed ASSERT leaves this helper
// but not the calling test, which runs on.
void Put(UINT format, const std::string& bytes) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(format, BlockOf(bytes.data(), bytes.size())), nullptr);
    ASSERT_TRUE(CloseClipboard());
}

// Keeps the last published list and a count of publications, so a test can tell "published again"
// from "left alone" even when the contents are equal.
class RecordingBackend : public winsys::DisplayBackend {
public:
    void ClipboardPublished(const std::vector<winsys::ClipboardItem>& items) override {
        published = items;
        ++count;
    }
    std::vector<winsys::ClipboardItem> published;
    int count = 0;
};

TEST(GlobalMemory, BlocksAreZeroedSizedAndFreedOnce) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 5u);
    EXPECT_EQ(BytesOf(block), std::string(5, '\0'));
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    // GlobalFree answers null for success and the handle itself for failure, so the second call
    // reports that there was nothing left to free.
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, kMaxGlobalBlockSize + 1), nullptr);
}

TEST(Clipboard, NeedsOpeningAndOneThreadAtATime) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_DIB, block), nullptr);  // not open: the caller keeps it
    EXPECT_NE(GlobalLock(block), nullptr);
    GlobalUnlock(block);
    GlobalFree(block);

    ASSERT_TRUE(OpenClipboard(nullptr));
    // Starts true so that the check proves the other thread was refused. The join comes first, so
    // the result is read after that thread has written it.
    bool otherOpened = true;
    std::thread other([&] { otherOpened = OpenClipboard(nullptr); });
    other.join();
    EXPECT_FALSE(otherOpened);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    // Opens and closes on the same thread, so that no ended thread is left holding the clipboard.
    std::thread after([&] {
        otherOpened = OpenClipboard(nullptr);
        CloseClipboard();
    });
    after.join();
    EXPECT_TRUE(otherOpened);
}

TEST(Clipboard, TextIsOfferedInEveryTextFormat) {
    struct Case {
        const char* name;
        UINT putFormat;
        std::string putBytes;
        UINT getFormat;
        std::string expected;
    };
    const std::u16string wide = u"Gr\u00fc\u00dfe";
    // The terminator is part of the data: five units and one more, at two bytes each, make 12
    // bytes.
    const std::string wideBytes(reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * 2);
    const Case cases[] = {
        {"wide as wide", CF_UNICODETEXT, wideBytes, CF_UNICODETEXT, wideBytes},
        {"wide as narrow", CF_UNICODETEXT, wideBytes, CF_TEXT,
         "Gr\xc3\xbc\xc3\x9f"
         "e" +
             std::string(1, '\0')},
        {"narrow UTF-8 as wide", CF_TEXT,
         std::string("Gr\xc3\xbc\xc3\x9f"
                     "e",
                     7) +
             '\0',
         CF_UNICODETEXT, wideBytes},
        {"Windows-1252 as wide", CF_OEMTEXT,
         std::string("Gr\xfc\xdf"
                     "e") +
             '\0',
         CF_UNICODETEXT, wideBytes},
    };
    // Wide text read as CF_TEXT comes out as UTF-8: seven bytes and a terminator. Narrow text is
    // read as UTF-8 when well formed; the bytes 0xFC 0xDF are not, so that row goes through
    // Windows-1252.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(c.putFormat, c.putBytes);
        for (UINT format : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT})
            EXPECT_TRUE(IsClipboardFormatAvailable(format));
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
        ASSERT_TRUE(OpenClipboard(nullptr));
        EXPECT_EQ(EnumClipboardFormats(0), c.putFormat);  // what was put comes first
        HANDLE got = GetClipboardData(c.getFormat);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(BytesOf(got), c.expected);
        CloseClipboard();
    }
}

TEST(Clipboard, FormatsListInOrderAndEmptyingFreesThem) {
    const UINT marker = RegisterClipboardFormatW(u"org.example.test.marker");
    ASSERT_GE(marker, kFirstRegisteredClipboardFormat);
    // Names are matched without regard to case, so this yields the number given out before.
    EXPECT_EQ(RegisterClipboardFormatW(u"ORG.example.TEST.marker"), marker);
    EXPECT_NE(RegisterClipboardFormatW(u"org.example.test.other"), marker);
    EXPECT_EQ(RegisterClipboardFormatW(u""), 0u);
    char16_t name[8];
    // Room for eight units means seven characters and the terminator, so the name is cut short.
    EXPECT_EQ(GetClipboardFormatNameW(marker, name, 8), 7);
    EXPECT_EQ(std::u16string(name), u"org.exa");
    EXPECT_EQ(GetClipboardFormatNameW(CF_DIB, name, 8), 0);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const std::uint32_t value = 1234;
    HGLOBAL first = BlockOf(&value, 4);
    SetClipboardData(marker, first);
    SetClipboardData(CF_DIB, BlockOf("dib", 3));
    SetClipboardData(marker, BlockOf(&value, 4));  // replaces, frees the first block
    EXPECT_EQ(GlobalLock(first), nullptr);
    // Enumeration starts from 0, and each format leads to the next until 0 comes back. The marker
    // still stands first although its data was replaced after CF_DIB was added.
    EXPECT_EQ(EnumClipboardFormats(0), marker);
    EXPECT_EQ(EnumClipboardFormats(marker), static_cast<UINT>(CF_DIB));
    EXPECT_EQ(EnumClipboardFormats(CF_DIB), 0u);
    EXPECT_EQ(CountClipboardFormats(), 2);
    HANDLE dib = GetClipboardData(CF_DIB);
    EmptyClipboard();
    // A block returned by GetClipboardData still belongs to the clipboard, so emptying it made
    // this handle invalid.
    EXPECT_EQ(GlobalLock(dib), nullptr);
    EXPECT_EQ(CountClipboardFormats(), 0);
    CloseClipboard();
}

TEST(Clipboard, ListenersAreToldOfChangesAndBackEndGetsThem) {
    RecordingBackend backend;
    winsys::SetBackend(&backend);
    Recorder rec;
    HWND window = rec.Create(WS_POPUP, 0, 0, 10, 10);
    ASSERT_TRUE(AddClipboardFormatListener(window));
    const DWORD before = GetClipboardSequenceNumber();

    Put(CF_DIB, "pixels");
    headless::PumpMessages();
    // Emptying and filling in one round count as a single change for listeners.
    EXPECT_EQ(rec.Count(window, WM_CLIPBOARDUPDATE), 1);
    EXPECT_GT(GetClipboardSequenceNumber(), before);
    ASSERT_EQ(backend.published.size(), 1u);
    EXPECT_EQ(backend.published[0].format, static_cast<UINT>(CF_DIB));
    EXPECT_EQ(std::string(backend.published[0].bytes.begin(), backend.published[0].bytes.end()),
              "pixels");

    // Reading changes nothing.
    ASSERT_TRUE(OpenClipboard(window));
    GetClipboardData(CF_DIB);
    CloseClipboard();
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(window, WM_CLIPBOARDUPDATE), 1);
    EXPECT_EQ(backend.count, 1);

    EXPECT_TRUE(RemoveClipboardFormatListener(window));
    Put(CF_DIB, "again");
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(window, WM_CLIPBOARDUPDATE), 1);
    winsys::SetBackend(nullptr);
    DestroyWindow(window);
}

TEST(Clipboard, DesktopChangesWaitForTheClipboardToClose) {
    // The length 15 takes in the terminator after the 14 characters.
    const std::string text("from elsewhere", 15);
    const UINT marker = RegisterClipboardFormatW(u"org.example.test.marker");
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The second item carries format 0 and a name; the name, matched without regard to case, must
    // lead to the marker registered above.
    winsys::DesktopClipboardChanged({{CF_TEXT, u"", {text.begin(), text.end()}},
                                     {0, u"org.example.TEST.marker", {1, 2, 3, 4}}});
    EXPECT_FALSE(IsClipboardFormatAvailable(marker));  // held back while open
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(marker));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(BytesOf(GetClipboardData(CF_TEXT)), text);
    EXPECT_EQ(BytesOf(GetClipboardData(marker)), std::string("\x01\x02\x03\x04", 4));
    // No window put this data there, so the clipboard has no owner.
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    CloseClipboard();
}

// The desktop may offer a text format with no bytes at all: it reads as an
// empty text in every text format.
TEST(Clipboard, AnEmptyDesktopTextReadsAsAnEmptyText) {
    for (UINT offered : {CF_UNICODETEXT, CF_TEXT}) {
        SCOPED_TRACE(offered);
        winsys::DesktopClipboardChanged({{offered, u"", {}}});
        ASSERT_TRUE(OpenClipboard(nullptr));
        for (UINT format : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT}) {
            // The offered format itself has no bytes. The formats converted from it must hold a
            // terminator: two bytes for wide text, one for narrow.
            if (format == offered) continue;
            SCOPED_TRACE(format);
            HANDLE got = GetClipboardData(format);
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(BytesOf(got), std::string(format == CF_UNICODETEXT ? 2 : 1, '\0'));
        }
        CloseClipboard();
    }
}

}  // namespace
