// The FCM writer's bytes against a hand-worked layout, the reader on them and
// on short, foreign and hostile files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fcm_bytes.h"
#include "foundation/codecs/bit_stream.h"
#include "importexport/fcm/fcm_file.h"

using namespace fcm_test;

namespace {

const Bytes& TinyThumbnail() {
    static const Bytes bmp = Bytes().Text("BM").U32(0).U32(0x11223344);
    return bmp;
}

// Two pieces: a closed cut triangle-ish run, and a dot.
void AddTwoPieces(FCM_FILE& file) {
    // In hundredths the piece is 1000 x 2000 with its centre at (500, 1000). Path points are
    // relative to that centre, so the start (-500, -1000) is absolute (0, 0), and the run goes on
    // to (1000, 0) and (1000, 2000).
    FCM_PIECE& first = file.AddPiece();
    first.x1 = 10.0;
    first.y1 = 20.0;
    FCM_PATH& path = first.AddPath();
    path.flags = FCM_PATH_CUT;
    path.startX = -500;
    path.startY = -1000;
    FCM_RUN& run = path.RunOfKind(FCM_RUN_LINES);
    run.points = {{500, -1000}, {500, 1000}};
    FCM_PIECE& second = file.AddPiece();
    // This piece is 400 x 400 hundredths with its centre at (2200, 200). The dot gets no start
    // point, so it lies at relative (0, 0), the centre itself.
    second.x0 = 20.0;
    second.x1 = 24.0;
    second.y1 = 4.0;
    FCM_PATH& dot = second.AddPath();
    dot.flags = FCM_PATH_CUT | FCM_PATH_DOT;
    dot.radius = 200;
}

// Returns whatever bytes were produced even when WriteFcm fails, so a test can look at the partial
// output; pass `ok` to learn which it was.
std::vector<std::uint8_t> Written(FCM_FILE& file, bool* ok = nullptr) {
    CQZ_BitStreamLittleEndian out;
    const bool written = WriteFcm(file, out);
    if (ok) *ok = written;
    out.Flush();
    return out.Data();
}

// One piece's record up to its path count, 64 bytes: 20 of leading words, 24 of an identity matrix
// with the centre as its translation, 16 more of words, a byte of 1 and the three-letter id. The
// sizes asserted in the layout test build on this 64.
Bytes PieceHead(std::uint32_t w, std::uint32_t h, float cx, float cy, const char* id) {
    Bytes b;
    b.U32(0).U32(0).U32(w).U32(h).U32(1);
    b.F32(1).F32(0).F32(0).F32(1).F32(cx).F32(cy);
    b.U32(0).U32(0).U32(4).U32(4).U8(1).Text(id);
    return b;
}

}  // namespace

TEST(FcmFile, TwoPiecesWriteTheHandWorkedLayout) {
    FCM_FILE file;
    file.name.Assign(u"ab");
    file.thumbnail = TinyThumbnail().data;
    AddTwoPieces(file);
    bool ok = false;
    const std::vector<std::uint8_t> bytes = Written(file, &ok);
    ASSERT_TRUE(ok);

    Bytes path1;
    // The path's own words, four single bytes and the start take 28 bytes; the run below adds
    // kind, count and two points, 24 more, giving 52.
    path1.U32(4).U32(2).U32(1).U32(0).U8(0).U8(0).U8(0).U8(0x3F).I32(-500).I32(-1000);
    path1.U32(0).U32(2).I32(500).I32(-1000).I32(500).I32(1000);
    ASSERT_EQ(path1.data.size(), 52u);
    Bytes piece1 = PieceHead(1000, 2000, 500.0f, 1000.0f, "A01");
    // A path count and the path's byte length stand between head and path: 64 + 8 + 52 = 124.
    piece1.U32(1).U32(52).Append(path1);
    ASSERT_EQ(piece1.data.size(), 124u);
    Bytes piece2 = PieceHead(400, 400, 2200.0f, 200.0f, "A02");
    // A dot has no runs: the count of 1 is followed by the radius and then the centre, 28 bytes in
    // all. The piece is 64 + 8 + 28 = 100.
    piece2.U32(1).U32(28).U32(4).U32(0x12).U32(0).U32(1).U32(200).I32(0).I32(0);
    ASSERT_EQ(piece2.data.size(), 100u);

    Bytes expected;
    // The four single bytes are the little-endian form of 400000001, the word OnePieceFile writes
    // with one U32.
    expected.Text("#FCM0100").U8(0x01).U8(0x84).U8(0xD7).U8(0x17);
    // Bytes from the short name through the word after 1WEB. The 25 is 8 for the zero-padded short
    // name, 1 for the length byte, 4 for two UTF-16 units, 8 fixed bytes and 4 for the thumbnail
    // length; 10 is the thumbnail, 8 the tag and its word.
    expected.U32(25 + 10 + 8);
    expected.Text("ab").U32(0).U16(0).U8(2).U16('a').U16('b');
    expected.U8(0x01).U8(0x20).U8(0x00).U8(0x01).U8(0x20).U8(0x00).U8(0x03).U8(0x03).U32(10);
    // The second word was 0 in TinyThumbnail; the writer has to fill in the thumbnail's length,
    // 10.
    expected.Text("BM").U32(10).U32(0x11223344);
    expected.Text("1WEB").U32(200).U32(16).U32(0).U32(29667).U32(29880).U32(700).U32(2).U32(0);
    // Running ends of the pieces, not their sizes: 124, then 124 + 100 = 224. The piece count and
    // one 16-bit index per piece follow.
    expected.U32(124).U32(224).U32(2).U16(0).U16(1);
    expected.Append(piece1).Append(piece2);
    EXPECT_EQ(bytes, expected.data);

    // Reading back adds each piece's centre again, so the trace shows absolute hundredths: the
    // relative (500, 1000) comes out as (1000, 2000).
    Trace trace;
    EXPECT_TRUE(ReadFcmBytes(bytes, trace));
    const std::vector<std::string> want = {
        "begin", "move 0 0", "line 1000 0",         "line 1000 2000",
        "end",   "begin",    "circle 200 2200 200", "end"};
    EXPECT_EQ(trace.lines, want);
}

TEST(FcmFile, PieceIdsCountInLettersOfAHundred) {
    // The letter moves on with each full hundred and the remainder fills two digits, so 99 is A99
    // but 100 is B00, and each letter after A starts at 00.
    const struct {
        std::uint32_t number;
        const char* id;
    } cases[] = {{1, "A01"}, {9, "A09"}, {10, "A10"}, {99, "A99"}, {100, "B00"}, {120, "B20"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Three characters with no terminator, which is why the string below is built with an
        // explicit length.
        char id[3];
        FcmPieceId(c.number, id);
        EXPECT_EQ(std::string(id, 3), c.id);
    }
    FCM_FILE file;
    file.thumbnail = TinyThumbnail().data;
    // 120 pieces carry the ids past the change from A99 to B00.
    for (int i = 0; i < 120; ++i) file.AddPiece();
    const std::vector<std::uint8_t> bytes = Written(file);
    // Every id in order, each after the one before.
    auto at = bytes.begin();
    for (std::uint32_t n = 1; n <= 120; ++n) {
        char id[4] = {};
        FcmPieceId(n, id);
        // The byte of 1 that stands before each id in the piece head is part of the needle, which
        // makes a chance match elsewhere less likely.
        const std::string needle = std::string("\x01", 1) + id;
        // The search goes on from the last match. Consecutive ids differ, so the next hit has to
        // lie further on, and an id out of order would not be found.
        at = std::search(at, bytes.end(), needle.begin(), needle.end());
        ASSERT_NE(at, bytes.end()) << id;
    }
    Trace trace;
    EXPECT_TRUE(ReadFcmBytes(bytes, trace));
    EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "begin"), 120);
}

TEST(FcmFile, LongNamesAreCutSoTheFileStillReads) {
    // The length is one byte of UTF-16 units, so 255 is the most it can hold. The second name has
    // 256 units, the last two a surrogate pair; a cut at 255 would keep the first half only, so
    // 254 is expected.
    const struct {
        std::u16string name;
        std::uint8_t lengthByte;
    } cases[] = {
        {std::u16string(300, u'x'), 255},
        {std::u16string(254, u'x') + u"\U0001F600", 254},  // no half pair
        {u"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        FCM_FILE file;
        file.name.Assign(c.name.c_str());
        file.thumbnail = TinyThumbnail().data;
        AddTwoPieces(file);
        const std::vector<std::uint8_t> bytes = Written(file);
        ASSERT_GT(bytes.size(), 20u);
        // Offset 24 follows the 16 leading bytes and the 8-byte short name.
        EXPECT_EQ(bytes[24], c.lengthByte);
        Trace trace;
        EXPECT_TRUE(ReadFcmBytes(bytes, trace));
        // Both pieces lie behind the name, so a length byte that disagreed with the units written
        // would shift them and lose their ends.
        EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "end"), 2);
    }
}

TEST(FcmFile, MissingThumbnailWritesOnlyTheFirstTwelveBytes) {
    FCM_FILE file;
    AddTwoPieces(file);
    // Starts as true so that the false checked below can only have come from the writer.
    bool ok = true;
    const std::vector<std::uint8_t> bytes = Written(file, &ok);
    EXPECT_FALSE(ok);
    // The 8-byte magic and version text and the 4-byte word after it go out before the failure.
    EXPECT_EQ(bytes.size(), 12u);
}

namespace {

// A valid file of one piece whose single path record is `path`.
std::vector<std::uint8_t> OnePieceFile(const Bytes& path, std::uint32_t pathCount = 1) {
    // The header length and the piece end are left 0 here, and the good cases still read, so the
    // reader does not depend on them.
    Bytes b;
    b.Text("#FCM0100").U32(400000001u).U32(0).Text("n").U32(0).U16(0).U8(0).U8(0);
    b.U8(0x01).U8(0x20).U8(0x00).U8(0x01).U8(0x20).U8(0x00).U8(0x03).U8(0x03).U32(0);
    b.Text("1WEB").U32(200).U32(16).U32(0).U32(29667).U32(29880).U32(700).U32(1).U32(0);
    b.U32(0).U32(1).U16(0);
    // A centre of (0, 0) makes the traced coordinates equal to the numbers in the record.
    // `pathCount` is written as given and may claim more paths than follow.
    b.Append(PieceHead(0, 0, 0.0f, 0.0f, "A01")).U32(pathCount);
    b.U32(static_cast<std::uint32_t>(path.data.size())).Append(path);
    return b.data;
}

}  // namespace

TEST(FcmFile, ForeignShortAndMalformedFiles) {
    Bytes dot3;
    dot3.U32(4).U32(0x12).U32(0).U32(3).U32(50).I32(1).I32(2).I32(3).I32(4).I32(5).I32(6);
    Bytes cubic;
    cubic.U32(4).U32(3).U32(1).U32(0).U32(0).I32(0).I32(0).U32(1).U32(1);
    cubic.I32(1).I32(2).I32(3).I32(4).I32(5).I32(6);
    // Two runs: a good one to (7, 8), then one of kind 9. The good one is still reported, but no
    // "end" follows.
    Bytes badRun;
    badRun.U32(4).U32(2).U32(2).U32(0).U32(0).I32(0).I32(0).U32(0).U32(1).I32(7).I32(8);
    badRun.U32(9).U32(0);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool ok;
        std::vector<std::string> trace;
    } cases[] = {
        {"only the magic", Bytes().Text("#FCM").data, false, {}},
        {"other magic", Bytes().Text("#XCM0100").U32(0).data, false, {}},
        {"V form",
         [] {
             // Only the second magic byte changes, F to V, so the rest of the file is known to be
             // readable.
             auto b = OnePieceFile(Bytes().U32(4).U32(0x13).U32(0).U32(1).U32(9).I32(1).I32(1));
             b[1] = 'V';
             return b;
         }(),
         true,
         {"begin", "circle 9 1 1", "end"}},
        {"dot of three points",
         OnePieceFile(dot3),
         true,
         {"begin", "circle 50 1 2", "circle 50 3 4", "circle 50 5 6", "end"}},
        {"cubic run", OnePieceFile(cubic), true, {"begin", "move 0 0", "curve 1 2 3 4 5 6", "end"}},
        {"run of unknown kind", OnePieceFile(badRun), false, {"begin", "move 0 0", "line 7 8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Trace trace;
        EXPECT_EQ(ReadFcmBytes(c.bytes, trace), c.ok);
        // Checked for refused files too: what was reported before the damage stays reported.
        EXPECT_EQ(trace.lines, c.trace);
    }
}

TEST(FcmFile, HostileCountsEndTheReadAtOnce) {
    // At 8 bytes a point this count asks for about 34 GB, so a reader that looped or reserved by
    // it would show up as a hang or a failed allocation.
    const std::uint32_t kHuge = 0xFFFFFFF0u;
    Bytes manyPoints;
    manyPoints.U32(4).U32(2).U32(1).U32(0).U32(0).I32(0).I32(0).U32(0).U32(kHuge).I32(1).I32(1);
    Bytes manyCubics;
    manyCubics.U32(4).U32(2).U32(1).U32(0).U32(0).I32(0).I32(0).U32(1).U32(kHuge);
    Bytes manyRuns;
    manyRuns.U32(4).U32(2).U32(kHuge).U32(0).U32(0).I32(0).I32(0);
    Bytes manyDots;
    manyDots.U32(4).U32(0x12).U32(0).U32(kHuge).U32(5).I32(0).I32(0);
    std::vector<std::uint8_t> manyPieces = OnePieceFile(manyDots);
    // The piece count stands 56 bytes after the end of the empty thumbnail.
    const std::size_t countAt = 4 + 4 + 4 + 4 + 8 + 1 + 8 + 4 + 4 + 4 + 5 * 4;
    for (int i = 0; i < 4; ++i) manyPieces[countAt + i] = 0xFF;
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"points", OnePieceFile(manyPoints)},     {"cubics", OnePieceFile(manyCubics)},
        {"runs", OnePieceFile(manyRuns)},         {"dots", OnePieceFile(manyDots)},
        {"paths", OnePieceFile(manyDots, kHuge)}, {"pieces", manyPieces},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Trace trace;
        EXPECT_FALSE(ReadFcmBytes(c.bytes, trace));
        // Nothing past what the data holds was reported.
        EXPECT_LE(trace.lines.size(), 2u);
    }
}

TEST(FcmFile, TruncationsNeverReadPastTheData) {
    FCM_FILE file;
    file.thumbnail = TinyThumbnail().data;
    AddTwoPieces(file);
    const std::vector<std::uint8_t> bytes = Written(file);
    // Tries each proper prefix, the empty one included. The result is not checked, only that no
    // more than the 8 lines of the whole file are traced.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        Trace trace;
        // A copy of exactly `size` bytes, so reading beyond the cut would leave the buffer instead
        // of finding the rest of the file.
        ReadFcmBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + size), trace);
        EXPECT_LE(trace.lines.size(), 8u);
    }
}

TEST(FcmFile, ThumbnailIsAOneBitBmpWithRowsBottomUp) {
    // 9 x 2 pixels (B, G, R, A): the top row white where any colour byte
    // is above 179, the bottom row black.
    std::vector<std::uint8_t> pixels(9 * 4 * 2, 0);
    // 180 in a single channel is enough for white, while 179 in all three is not. The ninth pixel
    // spills into a second byte.
    const std::uint8_t top[9][3] = {{180, 0, 0},     {0, 180, 0},     {0, 0, 180},
                                    {179, 179, 179}, {255, 255, 255}, {0, 0, 0},
                                    {0, 0, 0},       {0, 0, 0},       {200, 0, 0}};
    for (int x = 0; x < 9; ++x)
        for (int c = 0; c < 3; ++c) pixels[4 * x + c] = top[x][c];
    const std::vector<std::uint8_t> bmp = MakeFcmThumbnailBmp(pixels.data(), 9, 2, 9 * 4);
    Bytes head;
    // Pixel data starts at 62: 14 bytes of file header, 40 of info header and 8 for the two
    // palette entries, black then white. The size word is 0 here and gets filled in by the writer.
    head.Text("BM").U32(0).U32(0).U32(62).U32(40).U32(9).U32(2).U16(1).U16(1);
    head.U32(0).U32(0).U32(0).U32(0).U32(2).U32(2).U32(0).U32(0xFFFFFFFFu);
    // Bottom row first, two bytes a row for 9 pixels. The top row's bits are 11101000 and 1, the
    // leftmost pixel in the highest bit, hence E8 80.
    head.U8(0).U8(0).U8(0xE8).U8(0x80);
    EXPECT_EQ(bmp, head.data);
}
