// PES and PEC files, and the compressed HUS and VIP files, built from their
// layouts: record decoding, colours and the ways they end.
#include <gtest/gtest.h>

#include "built_files.h"
#include "importexport/embroidery/pes_reader.h"
#include "importexport/embroidery/stitch_readers.h"

using namespace embroidery_test;

namespace {

std::string ReadPes(const std::string& bytes, bool* ok = nullptr) {
    return ReadBytes<PES_READER>(bytes, ReadPesFile, ok).Joined();
}

TEST(PesReader, PecStitchesAndCommands) {
    // 8F FF is -1; 9F FF a jump of -1; 40 is -64; 3F is 63.
    const std::string one = Bytes({0x0A, 0x14, 0x8F, 0xFF, 0x40, 0x9F, 0xFF, 0x3F, 0xFF, 0x00});
    EXPECT_EQ(ReadPes(PecFile(PecSection(0, {5}, one))), "B C1F17ED M0,0 L9,-44 M8,19 M0,0 E");
    // FE with any byte but B0 is a coordinate: a 12-bit value with both flags (a jump wins).
    const std::string fe = Bytes({0xFE, 0x01, 0x02, 0x01, 0x01, 0xFF, 0x00});
    EXPECT_EQ(ReadPes(PecFile(PecSection(1, {0}, fe))), "B C000000 M0,0 L-510,3 M0,0 E");
}

TEST(PesReader, ColourChangesAndTheObjectSection) {
    const std::string stitches =
        Bytes({0x01, 0x01, 0x01, 0x01, 0xFE, 0xB0, 0x00, 0x02, 0x02, 0x02, 0x02, 0xFE, 0xB0,
               0x00, 0x03, 0x03, 0x03, 0x03, 0xFF, 0x00});
    // Three colours but a count byte of 2: the third has no index and is black.
    const std::string section = PecSection(2, {1, 2}, stitches);
    const char* expected =
        "B C7C1F0E M0,0 L2,2 M0,0 E B CA3550A M2,2 L6,6 M0,0 E B C000000 M6,6 L12,12 M0,0 E";
    EXPECT_EQ(ReadPes(PecFile(section)), expected);
    // The object section never changes the design, found directly or by the search.
    testing_support::TempDir dir;
    for (const bool direct : {true, false}) {
        SCOPED_TRACE(direct);
        PES_READER reader;
        Trace trace;
        Bind(reader, trace);
        ASSERT_TRUE(ReadPesFile(reader, testing_support::PathOf(dir.write("a.pes", PesFile(section, direct)))));
        EXPECT_EQ(trace.Joined(), expected);
        ASSERT_TRUE(reader.embOne);
        EXPECT_EQ(reader.embOne->values[3], 3);
        EXPECT_DOUBLE_EQ(reader.embOne->group.transform[5], 1.0);
        EXPECT_TRUE(reader.sewSeg);
        EXPECT_EQ(reader.version, "0001");
    }
}

TEST(PesReader, FailuresAndShortData) {
    bool ok = true;
    EXPECT_EQ(ReadPes("#PEX0001" + PecSection(0, {5}, Bytes({1, 1, 2, 2})), &ok), "");
    EXPECT_FALSE(ok);
    // No FF FF within 500 tries.
    std::string lost = "#PES0001" + std::string(14, '\0') + std::string(2000, '\x01');
    EXPECT_EQ(ReadPes(lost, &ok), "");
    EXPECT_FALSE(ok);
    // A section without "LA:" is an empty design.
    std::string section = PecSection(0, {5}, Bytes({1, 1, 2, 2, 0xFF, 0x00}));
    section[0] = 'X';
    EXPECT_EQ(ReadPes(PecFile(section), &ok), "");
    EXPECT_TRUE(ok);
    // Data that ends before FF 00 keeps what was decoded; a record cut short is dropped.
    EXPECT_EQ(ReadPes(PecFile(PecSection(0, {5}, Bytes({1, 1, 2, 2, 3, 3, 0x84}))), &ok),
              "B C1F17ED M0,0 L3,3 L6,6 M0,0 E");
    EXPECT_TRUE(ok);
}

TEST(HusAndVipReaders, AttributesMovesAndColours) {
    const HusStreams streams = EncodeStitches({0x80, 0x80, 0x84, 0x80, 0x81, 0x90, 0x80},
                                              {1, 2, 3, 4, 5, 6, 7}, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0});
    bool ok = false;
    // Codes 3 ("Red") and 1 ("Blue").
    EXPECT_EQ(ReadBytes<EMBROIDERY_READER>(HusFile({3, 1}, streams, 7), ReadHusFile, &ok).Joined(),
              "B C0000FF M0,0 L3,-2 M0,0 E B CFF0000 M3,-2 L10,-4 M15,-4 M21,-4 L28,-4 L28,-4 E");
    EXPECT_TRUE(ok);
    // A code past the table leaves the block black.
    EXPECT_EQ(ReadBytes<EMBROIDERY_READER>(HusFile({29, 1}, streams, 2), ReadHusFile).Joined(),
              "B C000000 M0,0 L3,-2 L3,-2 E");
    // VIP: stored zeros descramble to the table itself.
    EXPECT_EQ(ReadBytes<EMBROIDERY_READER>(VipFile(2, streams, 4), ReadVipFile).Joined(),
              "B CE4822E M0,0 L3,-2 M0,0 E B CDCA938 M3,-2 L10,-4 L10,-4 E");
}

TEST(HusAndVipReaders, CountsFromTheHeaderAreBounded) {
    const HusStreams streams = EncodeStitches({0x80, 0x80, 0x80}, {1, 1, 1}, {1, 1, 1});
    bool ok = false;
    // No stitches: an empty design.
    EXPECT_EQ(ReadBytes<EMBROIDERY_READER>(HusFile({3}, streams, 0), ReadHusFile, &ok).Joined(), "");
    EXPECT_TRUE(ok);
    // More stitches than the streams hold: the rest are zero moves.
    EXPECT_EQ(ReadBytes<EMBROIDERY_READER>(HusFile({3}, streams, 5), ReadHusFile).Joined(),
              "B C0000FF M0,0 L2,2 L3,3 L3,3 L3,3 L3,3 E");
    // Streams longer than the count stay within their buffers.
    const HusStreams longer = EncodeStitches(std::vector<std::uint8_t>(5000, 0x80),
                                             std::vector<std::uint8_t>(5000, 1),
                                             std::vector<std::uint8_t>(5000, 1));
    EXPECT_EQ(ReadBytes<EMBROIDERY_READER>(HusFile({3}, longer, 2), ReadHusFile).Joined(),
              "B C0000FF M0,0 L2,2 L2,2 E");
    // A VIP file claiming 150 colours reads the 100 its table covers.
    EMBROIDERY_READER reader;
    Trace trace;
    Bind(reader, trace);
    testing_support::TempDir dir;
    ASSERT_TRUE(ReadVipFile(reader, testing_support::PathOf(dir.write("a.vip", VipFile(150, streams, 3)))));
    EXPECT_EQ(reader.pattern->threadTable.threads.size(), 100u);
    EXPECT_EQ(trace.Joined(), "B CE4822E M0,0 L2,2 L3,3 L3,3 E");
}

TEST(HusAndVipReaders, AnEmptyStreamFails) {
    HusStreams streams = EncodeStitches({0x80}, {1}, {1});
    streams.xs.clear();
    bool ok = true;
    EXPECT_EQ(ReadBytes<EMBROIDERY_READER>(HusFile({3}, streams, 1), ReadHusFile, &ok).Joined(), "");
    EXPECT_FALSE(ok);
}

}  // namespace
