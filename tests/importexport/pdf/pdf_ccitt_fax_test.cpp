// Bilevel pictures in the fax codings scanners write, made by libtiff's own
// encoder here, decode to their samples (0 black, unless BlackIs1).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "importexport/pdf/pdf_ccitt_fax.h"
#include "model/kinds/tiff_library.h"
#include "tests/support/temp_dir.h"

namespace {

// Draws a small bilevel picture, has libtiff code it as fax data in a temporary TIFF file, cuts
// the raw strip out of that file and gives it to DecodePdfCcittFax. Picture is both the source of
// the coding and the reference for the result. The first test compares every sample for each
// coding; the second passes cut, empty and meaningless data and checks that the result is either
// refused or of the full size.
constexpr std::uint32_t kWidth = 61, kHeight = 23;
// 61 pixels need 8 bytes, which leaves three unused bits at the end of each row.
constexpr std::size_t kRowBytes = (kWidth + 7) / 8;

// Black where 1: a frame, a diagonal and a block.
std::vector<std::uint8_t> Picture() {
    std::vector<std::uint8_t> rows(kRowBytes * kHeight, 0);
    for (std::uint32_t y = 0; y < kHeight; ++y)
        for (std::uint32_t x = 0; x < kWidth; ++x) {
            // The diagonal moves two pixels per row, reaching x = 44 in the last one. The block
            // covers x 41 to 51 and y 6 to 14.
            const bool black = y == 0 || y == kHeight - 1 || x == 0 || x == kWidth - 1 ||
                               x == y * 2 || (x > 40 && x < 52 && y > 5 && y < 15);
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte.
            if (black) rows[y * kRowBytes + x / 8] |= std::uint8_t(0x80 >> (x % 8));
        }
    return rows;
}

// The picture's one strip of fax data, coded by libtiff.
std::vector<char> Encoded(const std::string& path, std::uint16_t compression,
                          std::uint32_t options) {
    const TIFF_LIBRARY* library = GetTiffLibrary();
    if (!library) return {};
    TIFF* tiff = library->open(path.c_str(), "w");
    if (!tiff) return {};
    library->setField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
    library->setField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
    library->setField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    library->setField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    library->setField(tiff, TIFFTAG_COMPRESSION, compression);
    // Makes 0 white for libtiff, so the set bits of Picture are its black pixels.
    library->setField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    // Puts all rows in a single strip, so that strip 0 below is the whole coded picture.
    library->setField(tiff, TIFFTAG_ROWSPERSTRIP, kHeight);
    if (compression == COMPRESSION_CCITTFAX3)
        library->setField(tiff, TIFFTAG_GROUP3OPTIONS, options);
    std::vector<std::uint8_t> rows = Picture();
    for (std::uint32_t y = 0; y < kHeight; ++y)
        library->writeScanline(tiff, rows.data() + y * kRowBytes, y, 0);
    // Closing writes out the strip and the directory. The file is then opened again to ask where
    // the strip lies.
    library->close(tiff);
    tiff = library->open(path.c_str(), "r");
    if (!tiff) return {};
    const std::uint64_t offset = library->getStrileOffset(tiff, 0);
    const std::uint64_t count = library->getStrileByteCount(tiff, 0);
    library->close(tiff);
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    if (offset + count > file.size()) return {};
    return std::vector<char>(file.begin() + std::ptrdiff_t(offset),
                             file.begin() + std::ptrdiff_t(offset + count));
}

TEST(PdfCcittFax, CodedPicturesDecodeToTheirSamples) {
    testing_support::TempDir temp;
    struct Row {
        const char* name;
        std::uint16_t compression;
        std::uint32_t options;
        // The PDF parameter K has to agree with the coding: negative for Group 4, zero for
        // one-dimensional Group 3, positive for mixed rows.
        std::int32_t k;
        bool blackIs1;
    } rows[] = {
        {"Group 4", COMPRESSION_CCITTFAX4, 0, -1, false},
        {"Group 4, black as 1", COMPRESSION_CCITTFAX4, 0, -1, true},
        {"Group 3, one-dimensional", COMPRESSION_CCITTFAX3, 0, 0, false},
        {"Group 3, two-dimensional", COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING, 4, false},
    };
    const std::vector<std::uint8_t> picture = Picture();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<char> encoded =
            Encoded((temp.path() / "fax.tif").string(), row.compression, row.options);
        ASSERT_FALSE(encoded.empty());
        PDF_CCITT_PARAMS params;
        params.k = row.k;
        params.columns = kWidth;
        params.rows = kHeight;
        params.blackIs1 = row.blackIs1;
        std::vector<char> samples;
        ASSERT_TRUE(DecodePdfCcittFax(encoded, params, samples));
        ASSERT_EQ(samples.size(), picture.size());
        // Counting gives one failure per coding instead of up to 61 * 23 = 1403.
        int wrong = 0;
        for (std::uint32_t y = 0; y < kHeight; ++y)
            for (std::uint32_t x = 0; x < kWidth; ++x) {
                const bool black = (picture[y * kRowBytes + x / 8] >> (7 - x % 8)) & 1;
                const bool one = (std::uint8_t(samples[y * kRowBytes + x / 8]) >> (7 - x % 8)) & 1;
                // The sample expected is 1 for black when blackIs1 is set and 1 for white
                // otherwise. The unused bits at the row ends are not compared.
                if (one != (black == row.blackIs1)) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Cut data keeps the rows it decoded, white after; data of no rows and
// nonsense sizes decode to nothing.
TEST(PdfCcittFax, CutAndHostileDataStaysBounded) {
    testing_support::TempDir temp;
    std::vector<char> encoded =
        Encoded((temp.path() / "fax.tif").string(), COMPRESSION_CCITTFAX4, 0);
    ASSERT_GT(encoded.size(), 8u);
    PDF_CCITT_PARAMS params;
    params.k = -1;
    params.columns = kWidth;
    params.rows = kHeight;
    std::vector<char> samples;
    encoded.resize(encoded.size() / 2);
    // Refusing the cut data is allowed too, but a success must still deliver every row.
    if (DecodePdfCcittFax(encoded, params, samples)) {
        ASSERT_EQ(samples.size(), kRowBytes * kHeight);
        // The picture's own last row is solid black, so white here shows that the row was filled
        // in and not decoded.
        EXPECT_EQ(std::uint8_t(samples.back()), 0xFF);  // the last row white
    }
    params.columns = 0;
    EXPECT_FALSE(DecodePdfCcittFax(encoded, params, samples));
    // Restored so that the empty data is the only reason left for the next call to fail.
    params.columns = kWidth;
    EXPECT_FALSE(DecodePdfCcittFax({}, params, samples));
    const std::vector<char> noise(64, '\xAA');
    // A million rows claimed for 64 bytes: the decoder may refuse, or else return all 8,000,000
    // bytes.
    params.rows = 1000000;
    if (DecodePdfCcittFax(noise, params, samples)) EXPECT_EQ(samples.size(), kRowBytes * 1000000);
}

}  // namespace
