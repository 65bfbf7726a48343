// The uncompressed formats (DST, EXP, JEF, SEW, XXX) on files built from
// their layouts: record decoding, block ends and colour rules.
#include <gtest/gtest.h>

#include "embroidery_trace.h"
#include "importexport/embroidery/stitch_readers.h"
#include "support/little_endian.h"

using namespace embroidery_test;
using testing_support::Put32;

namespace {

using ReadFunction = bool (*)(EMBROIDERY_READER&, const CQZ_FilePath&);

std::string Read(ReadFunction read, const std::string& bytes, bool* ok = nullptr) {
    return ReadBytes<EMBROIDERY_READER>(bytes, read, ok).Joined();
}

std::string DstHeader(const std::string& fields) {
    std::string header = fields;
    // Padding with spaces puts the first stitch record at offset 512, where the header ends;
    // resize would also cut fields longer than that.
    header.resize(512, ' ');
    return header;
}

TEST(StitchReaders, DstRecords) {
    // The header names the colour 0x0000FF, yet every block below is expected as C000000: the
    // reader keeps header colours as threads and does not apply them to the shapes.
    const std::string header = DstHeader("LA:rose\rTC:0x0000FF\r");
    struct Case {
        const char* name;
        std::string records;
        const char* expected;
    };
    // The bits of a three-byte record add signed steps. In the second case 07 adds 81 to x and 0B
    // takes it off again, so x goes 2, 83, 2. In the third case each bit has a partner of the
    // opposite sign, so one wrong weight would show as a point away from 0,0.
    const Case cases[] = {
        {"stitches, a jump and the end",
         Bytes({0x01, 0x00, 0x03, 0x80, 0x00, 0x03, 0x00, 0x00, 0x83, 0x00, 0x04, 0x03,
                0x00, 0x00, 0xF3, 0x01, 0x00, 0x03}),
         "B C000000 M0,0 L1,1 M1,1 L28,1 L28,1 E"},
        {"a colour change starts a new shape, black as every block",
         Bytes({0x01, 0x00, 0x03, 0x01, 0x00, 0x03, 0x00, 0x00, 0xC3, 0x00, 0x00, 0x07,
                0x00, 0x00, 0x0B}),
         "B C000000 M0,0 L2,0 M0,0 E B C000000 M2,0 L83,0 L2,0 L2,0 E"},
        {"every bit of each byte",
         Bytes({0xFF, 0x00, 0x03, 0x00, 0xFF, 0x03, 0x00, 0x00, 0x3C}),
         "B C000000 M0,0 L0,0 L0,0 L0,0 E"},
        {"fewer than three bytes left", Bytes({0x01, 0x00, 0x03, 0x01, 0x00}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        EXPECT_EQ(Read(ReadDstFile, header + c.records, &ok), c.expected);
        // Success is expected for the cut-off record too, although that file gives no shapes.
        EXPECT_TRUE(ok);
    }
}

TEST(StitchReaders, DstHeaderColoursAreKeptAsThreads) {
    testing_support::TempDir dir;
    // The second colour field has a lower-case tag, spaces around the value and no 0x prefix, and
    // still gives 0xFF00. Only padding follows TC:12, so it adds no third thread.
    const auto path = dir.write("rose.dst", DstHeader("LA:rose\rTC:0x0000FF\rtc: ff00 \rTC:12"));
    EMBROIDERY_READER reader;
    Trace trace;
    Bind(reader, trace);
    ASSERT_TRUE(ReadDstFile(reader, testing_support::PathOf(path)));
    // The field without a carriage return ends the scan.
    const auto& threads = reader.pattern->threadTable.threads;
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads[0].color, 0x0000FFu);
    EXPECT_EQ(threads[1].color, 0xFF00u);
    EXPECT_TRUE(threads[1].name.IsEmpty());
}

TEST(StitchReaders, ExpRecords) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;
    };
    // Steps are signed byte pairs that add up across block ends. In the first case x is 1+5+2 = 8
    // and y is 1+7+0 = 8, so the move of a colour change must count although it draws no line. In
    // the last case 80 is -128, and -128+1 gives -127.
    const Case cases[] = {
        {"a colour change with its move",
         Bytes({0x01, 0x01, 0x80, 0x01, 0x05, 0x07, 0x02, 0x00}),
         "B C000000 M0,0 M0,0 E B C000000 M1,1 L8,8 L8,8 E"},
        {"a move ends the block",
         Bytes({0x01, 0x01, 0x80, 0x04, 0x03, 0x03, 0x01, 0x01}),
         "B C000000 M0,0 M0,0 E B C000000 M1,1 L5,5 L5,5 E"},
        {"a move whose second byte is 2 stays a stitch",
         Bytes({0x01, 0x01, 0x80, 0x02, 0x03, 0x02, 0x01, 0x01}),
         "B C000000 M0,0 L4,3 L5,4 L5,4 E"},
        {"80 80 drops two bytes and moves nowhere",
         Bytes({0x01, 0x01, 0x80, 0x80, 0x09, 0x09, 0x01, 0x01}),
         "B C000000 M0,0 M0,0 E B C000000 M1,1 L2,2 L2,2 E"},
        {"other escapes are stitches of -128",
         Bytes({0x80, 0x08, 0x01, 0x01}), "B C000000 M0,0 L-127,9 L-127,9 E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(ReadExpFile, c.bytes), c.expected);
    }
}

std::string JefFile(const std::vector<std::uint32_t>& indexes, const std::string& records,
                    std::int32_t points = 0) {
    // 116 fixed bytes, then four for each colour index. The first field holds the offset of the
    // stitches, so one index puts them at 120 and three at 128.
    std::string bytes(116 + 4 * indexes.size(), '\0');
    Put32(bytes, 0, static_cast<std::uint32_t>(bytes.size()));
    Put32(bytes, 24, static_cast<std::uint32_t>(indexes.size()));
    Put32(bytes, 28, static_cast<std::uint32_t>(points));
    for (size_t i = 0; i < indexes.size(); ++i) Put32(bytes, 116 + 4 * i, indexes[i]);
    return bytes + records;
}

TEST(StitchReaders, JefRecordsAndColours) {
    const std::string records = Bytes({0x01, 0x02, 0x80, 0x01, 0x03, 0x04, 0x05, 0x06, 0x80, 0x03,
                                       0x01, 0x01, 0x80, 0x06, 0x02, 0x02, 0x01, 0x01, 0x80, 0x10});
    // 42 is "Red"; 79 is no colour; 120 is 41 after the modulus, "Peony Purple".
    EXPECT_EQ(Read(ReadJefFile, JefFile({42, 79, 120}, records)),
              "B C0000FF M0,0 M0,0 E B C000000 M1,2 L9,12 M0,0 E "
              "B C7E00C3 M9,12 M12,15 L13,16 L13,16 E");
    // The end mark is optional, but a file ending on a record loses it.
    EXPECT_EQ(Read(ReadJefFile, JefFile({42}, Bytes({0x01, 0x01, 0x02, 0x02, 0x03, 0x03}))),
              "B C0000FF M0,0 L3,3 L3,3 E");
    // A point count of -100 or less reads no record.
    EXPECT_EQ(Read(ReadJefFile, JefFile({42}, records, -100)), "");
    // A colour count far beyond the file reads what is there.
    std::string huge = JefFile({42}, Bytes({0x01, 0x01, 0x02, 0x02, 0x80, 0x10}));
    Put32(huge, 24, 0x7FFFFFFF);
    EXPECT_EQ(Read(ReadJefFile, huge), "B C0000FF M0,0 L3,3 L3,3 E");
}

TEST(StitchReaders, SewRecordsAndColours) {
    // The colour count is at offset 0, with two-byte indexes from offset 2; the stitches start at
    // 0x1D78.
    std::string bytes(0x1D78, '\0');
    bytes[0] = 2;
    bytes[2] = 42;  // "Red"
    bytes[4] = 0;   // no colour
    // x goes 1, 4, 9, 16, 17, 19. The pair 09 09 stands after the end mark 80 10; were it read,
    // the last point would be 28,32 and not 19,23.
    bytes += Bytes({0x01, 0x02, 0x7F, 0x00, 0x03, 0x04, 0x80, 0x01, 0x05, 0x06, 0x07, 0x08,
                    0x80, 0x02, 0x01, 0x01, 0x02, 0x02, 0x80, 0x10, 0x09, 0x09});
    // 7F 00 is dropped and makes the next record a move; so does a jump escape.
    EXPECT_EQ(Read(ReadSewFile, bytes),
              "B C0000FF M0,0 M4,6 M0,0 E B C000000 M4,6 L16,20 M17,21 M19,23 E");
}

TEST(StitchReaders, XxxRecordsAndColours) {
    // 7E is followed by two 16-bit little-endian steps: 34 12 is 0x1234, or 4660, which added to 1
    // gives 4661; 78 56 is 22136, which added to 2 gives 22138.
    const std::string records =
        Bytes({0x01, 0x02, 0x7E, 0x34, 0x12, 0x78, 0x56, 0x7F, 0x01, 0x03, 0x04, 0x05, 0x06,
               0x7F, 0x08, 0x09, 0x0A, 0x7F, 0x17, 0x01, 0x01});
    std::string bytes(0x100, '\0');
    bytes[0x27] = 2;
    Put32(bytes, 0xFC, static_cast<std::uint32_t>(0x100 + records.size()));
    bytes += records;
    // Six bytes come before the colours. An entry has four bytes, with red in the second and green
    // in the third, so 0 FF 0 0 becomes C0000FF. The count is 2, so the third block is black.
    bytes += std::string(6, '\0') + Bytes({0, 0xFF, 0, 0, 0, 0, 0xFF, 0});
    EXPECT_EQ(Read(ReadXxxFile, bytes),
              "B C0000FF M0,0 M4661,22138 M0,0 E B C00FF00 M4661,22138 L4669,22148 M0,0 E "
              "B C000000 M4669,22148 M4678,22158 L4679,22159 L4679,22159 E");
    // A table offset below 0x100 leaves no stitches.
    Put32(bytes, 0xFC, 0x80);
    EXPECT_EQ(Read(ReadXxxFile, bytes), "");
}

}  // namespace
