/*
 * Builds device-independent bitmaps in memory, sound and damaged, and checks how they are measured
 * and saved. Dib() writes the header fields and leaves room for masks, palette and pixels;
 * WithHeaderSize() then makes a header claim a size that its bytes don't have. The first test
 * compares the layout from ParseDib with offsets worked out by hand. The second saves through
 * SaveDibToBmpFile and reads the file back byte by byte, so the header in front and the bitmap
 * behind it are both checked.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/codecs/dib_file.h"
#include "foundation/files/file_path.h"
#include "support/little_endian.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Put32;

// A header of `headerSize` bytes, then `extra` bytes (masks, palette, pixels).
std::vector<std::uint8_t> Dib(std::uint32_t headerSize, std::int32_t width, std::int32_t height,
                              std::uint16_t bits, std::uint32_t compression, std::size_t extra) {
    // Whatever is not set below stays zero. That includes the colour count at offset 32, where
    // zero means a full palette of 256 entries for an 8-bit image.
    std::vector<std::uint8_t> dib(headerSize + extra, 0);
    Put32(dib, 0, headerSize);
    // The casts keep the bit pattern, so a height of -2 is stored as 0xFFFFFFFE, the mark of rows
    // that run from the top down.
    Put32(dib, 4, static_cast<std::uint32_t>(width));
    Put32(dib, 8, static_cast<std::uint32_t>(height));
    dib[12] = 1;
    // Only the low byte of the 16-bit field is written, which is enough for the bit counts used
    // here, 32 at most.
    dib[14] = static_cast<std::uint8_t>(bits);
    Put32(dib, 16, compression);
    Put32(dib, 20, 0x7FFFFFFF);  // an image size nobody should believe
    return dib;
}

std::vector<std::uint8_t> WithHeaderSize(std::vector<std::uint8_t> dib, std::uint32_t size) {
    Put32(dib, 0, size);
    return dib;
}

TEST(DibLayout, AcceptsWhatFitsAndRefusesTheRest) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> dib;
        bool ok;
        std::size_t pixelOffset, rowBytes;
        bool topDown;
    };
    // Rows are padded to 4 bytes: 3 pixels of 24 bits take 9 bytes, so a row takes 12. With
    // compression 3 a 40-byte header is followed by three 4-byte masks, so pixels start at 52; the
    // 124-byte header holds the masks itself, so they start at 124. A full palette takes 256 * 4
    // bytes, hence 40 + 1024 = 1064. The case cut short has 15 of the 16 pixel bytes it needs.
    const Case cases[] = {
        {"32-bit bottom-up", Dib(40, 2, 2, 32, 0, 16), true, 40, 8, false},
        {"32-bit top-down", Dib(40, 2, -2, 32, 0, 16), true, 40, 8, true},
        {"24-bit rows padded", Dib(40, 3, 2, 24, 0, 24), true, 40, 12, false},
        {"bit fields after a plain header", Dib(40, 1, 1, 32, 3, 12 + 4), true, 52, 4, false},
        {"larger header version", Dib(124, 1, 1, 32, 3, 4), true, 124, 4, false},
        {"8-bit with a full palette", Dib(40, 4, 1, 8, 0, 1024 + 4), true, 1064, 4, false},
        {"pixels cut short", Dib(40, 2, 2, 32, 0, 15), false, 0, 0, false},
        {"palette cut short", Dib(40, 4, 1, 8, 0, 100), false, 0, 0, false},
        {"header size beyond the bytes", WithHeaderSize(Dib(40, 1, 1, 32, 0, 4), 400), false, 0, 0,
         false},
        {"zero width", Dib(40, 0, 1, 32, 0, 4), false, 0, 0, false},
        {"huge side", Dib(40, kMaxDibSide + 1, 1, 32, 0, 0), false, 0, 0, false},
        {"compressed", Dib(40, 1, 1, 8, 1, 1024 + 4), false, 0, 0, false},
        {"odd bit count", Dib(40, 1, 1, 12, 0, 4), false, 0, 0, false},
        {"too short for a header", std::vector<std::uint8_t>(39, 0), false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t>& dib = c.dib;
        DIB_LAYOUT layout;
        ASSERT_EQ(ParseDib(dib.data(), dib.size(), layout), c.ok);
        // The layout is not looked at after a refusal; the zeros in those cases are only
        // placeholders.
        if (!c.ok) continue;
        EXPECT_EQ(layout.pixelOffset, c.pixelOffset);
        EXPECT_EQ(layout.rowBytes, c.rowBytes);
        EXPECT_EQ(layout.topDown, c.topDown);
        // An accepted layout has to end within the bytes given, or reading its rows would run past
        // the buffer.
        EXPECT_LE(layout.TotalBytes(), dib.size());
    }
}

TEST(DibLayout, BmpFileHeaderPointsAtThePixels) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> dib;
        std::uint32_t offset;
    };
    // The offset counts from the start of the file, so the 14 bytes of the BMP file header are
    // added: 14 + 40 = 54.
    const Case cases[] = {
        {"plain header", Dib(40, 2, 1, 32, 0, 8), 54},
        {"larger header", Dib(124, 2, 1, 32, 3, 8), 14 + 124},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> dib = c.dib;
        // A mark in the last pixel byte shows whether the file reaches the true end of the pixels.
        // After the next line dib is one byte longer than the image, which is why the checks below
        // subtract 1.
        dib.back() = 0xAB;
        dib.push_back(0xEE);  // trailing bytes beyond the pixels are not written
        const auto path = dir / "out.bmp";
        ASSERT_TRUE(SaveDibToBmpFile(dib.data(), dib.size(), CQZ_FilePath(path.u16string())));
        const std::string file = testing_support::readFile(path);
        ASSERT_EQ(file.size(), 14 + dib.size() - 1);
        EXPECT_EQ(file.substr(0, 2), "BM");
        std::uint32_t size, reserved, offset;
        // The fields sit at offsets 2, 6 and 10, not aligned for 32-bit reads, so they are copied
        // out.
        std::memcpy(&size, file.data() + 2, 4);
        std::memcpy(&reserved, file.data() + 6, 4);
        std::memcpy(&offset, file.data() + 10, 4);
        EXPECT_EQ(size, file.size());
        EXPECT_EQ(reserved, 0u);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(std::memcmp(file.data() + 14, dib.data(), dib.size() - 1), 0);
    }
    // Two rows of 8 bytes need 16 and only 3 are there. The refusal must also leave no file
    // behind.
    const std::vector<std::uint8_t> truncated = Dib(40, 2, 2, 32, 0, 3);
    EXPECT_FALSE(SaveDibToBmpFile(truncated.data(), truncated.size(),
                                  CQZ_FilePath((dir / "bad.bmp").u16string())));
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.bmp"));
}

}  // namespace
