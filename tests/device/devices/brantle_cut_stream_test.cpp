// One Brantle cut written into a file and through a recording connection:
// the same bytes either way, and every failure fails the cut.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "device/devices/brantle_cut_stream.h"
#include "support/temp_dir.h"

namespace {

// The path ends on its starting corner, so closing the square is up to the points themselves. One
// path of five points becomes one PU and four PD texts in kText.
const std::vector<BRANTLE_CUT_PATH> kSquare{
    {{0, 5, 20, 90}, {{100, 100}, {1100, 100}, {1100, 1100}, {100, 1100}, {100, 100}}}};

// The length of 16 is passed because the header holds zero bytes; a string built from the literal
// alone would stop at the first of them.
const std::string kHeader12x12("\x1B\x2A\x12\x0C\x40\x04\xB0\x04\xB0\0\0\0\0\0\0\x0B", 16);
const std::string kText = "IN;SP1;PU100,100;PD1100,100;PD1100,1100;PD100,1100;PD100,100;PU0,0;EX;";

// The port's callbacks hold a pointer to this object, so a Recorder has to outlive the output that
// uses its port. The tests declare it first, which destroys it last.
struct Recorder {
    std::string received;
    int writes = 0;
    int failAt = -1;
    bool cancel = false;

    CHUNKED_FLUSH_PORT Port() {
        CHUNKED_FLUSH_PORT port;
        port.write = [this](const void* bytes, std::uint32_t length, std::uint32_t& written) {
            // Refused writes are counted too, so `writes` is the number of attempts, not of
            // successes.
            const int index = writes++;
            // A failure is lasting: with failAt 3, writes 0, 1 and 2 are accepted and each later
            // one is refused. The default of -1 turns this off.
            if (failAt >= 0 && index >= failAt) {
                written = 0;
                return false;
            }
            received.append(static_cast<const char*>(bytes), length);
            written = length;
            return true;
        };
        port.cancelled = [this] { return cancel; };
        return port;
    }
};

TEST(BrantleCutStreamTest, AFileCutOnATwelveInchMat) {
    testing_support::TempDir dir;
    CQZ_DeviceCutOutput output;
    ASSERT_TRUE(output.OpenFile((dir / "out.plt").string()));
    EXPECT_TRUE(WriteBrantleCut(output, BuildBrantleHeader(12000, 12000), kSquare, false, false));
    // The file is read back only after the close, because the output may still hold its last bytes
    // until then.
    EXPECT_TRUE(output.Close());
    EXPECT_EQ(output.ErrorCode(), DEVICE_ERROR_NONE);
    EXPECT_EQ(dir.read("out.plt"), kHeader12x12 + kText);
}

TEST(BrantleCutStreamTest, TheConnectionGetsTheSameBytes) {
    Recorder recorder;
    CQZ_DeviceCutOutput output;
    output.UseConnection(recorder.Port(), 64, 0);
    EXPECT_TRUE(WriteBrantleCut(output, BuildBrantleHeader(12000, 12000), kSquare, false, false));
    // Nothing closes the output before this check: on a line, unlike in a file, all the bytes have
    // to be out once WriteBrantleCut returns.
    EXPECT_EQ(recorder.received, kHeader12x12 + kText);
}

TEST(BrantleCutStreamTest, ToolChangesLiftAtTheLastCutAndSelectTheNextPen) {
    // The first field picks the pen, counted from 0, so 0 gives SP1 and 1 gives SP2. The second
    // path keeps the pen of the first and must bring no new tool texts. The other three fields
    // come out in order as US, VS and !FS, here 5, 20, 90 and then 3, 10, 40.
    const std::vector<BRANTLE_CUT_PATH> paths{
        {{0, 5, 20, 90}, {{10, 10}, {20, 10}}},
        {{0, 5, 20, 90}, {{30, 30}, {40, 30}}},
        {{1, 3, 10, 40}, {{50, 50}, {60, 60}}},
    };
    Recorder recorder;
    CQZ_DeviceCutOutput output;
    output.UseConnection(recorder.Port(), 64, 0);
    // The last argument turns on the US, VS and !FS texts; the other tests pass false, and kText
    // has none of them.
    EXPECT_TRUE(WriteBrantleCut(output, BuildBrantleHeader(12000, 12000), paths, false, true));
    EXPECT_EQ(recorder.received.substr(16),
              "IN;SP1;US5;VS20;!FS90;PU10,10;PD20,10;PU30,30;PD40,30;"
              "U40,30;SP2;US3;VS10;!FS40;PU50,50;PD60,60;PU0,0;EX;");
}

// Enough paths for a text several file blocks long.
std::vector<BRANTLE_CUT_PATH> ManyPaths(int count) {
    std::vector<BRANTLE_CUT_PATH> paths;
    for (int i = 0; i < count; ++i) {
        BRANTLE_CUT_PATH path{{0, 5, 20, 90}, {}};
        // Twelve points a path make one lift and eleven cuts. For i = 1 and k = 2 the point is
        // 1069,2004.
        for (int k = 0; k < 12; ++k) path.points.push_back({1000 + i * 7 + k * 31, 2000 + k * k});
        paths.push_back(path);
    }
    return paths;
}

// A file needs no pieces: it gets the bytes the cutter's line gets, joined
// into a few large writes, whether it is opened by the output or is the
// connection's transport.
TEST(BrantleCutStreamTest, AFileGetsTheLinesBytesInFewWrites) {
    const std::vector<BRANTLE_CUT_PATH> paths = ManyPaths(2000);
    Recorder line;
    {
        CQZ_DeviceCutOutput output;
        output.UseConnection(line.Port(), 64, 0);
        ASSERT_TRUE(WriteBrantleCut(output, BuildBrantleHeader(12000, 12000), paths, false, false));
        EXPECT_TRUE(output.Close());
    }
    // The division rounds down to the number of full blocks; a remainder is covered by the extra
    // write allowed in mostWrites.
    const std::size_t blocks = line.received.size() / CQZ_DeviceCutOutput::kFileBlock;
    // These two checks keep the comparison meaningful: the text must span several blocks, and the
    // line must have received it in thousands of small writes.
    ASSERT_GE(blocks, 2u);
    ASSERT_GT(line.writes, 10000);
    // The header, each full block and the rest.
    const std::uint64_t mostWrites = blocks + 2;
    {
        SCOPED_TRACE("an output file");
        testing_support::TempDir dir;
        CQZ_DeviceCutOutput output;
        ASSERT_TRUE(output.OpenFile((dir / "out.plt").string()));
        EXPECT_TRUE(WriteBrantleCut(output, BuildBrantleHeader(12000, 12000), paths, false, false));
        EXPECT_TRUE(output.Close());
        EXPECT_LE(output.FileWrites(), mostWrites);
        // Comparing inside EXPECT_TRUE keeps a failure from printing two streams of several blocks
        // each.
        EXPECT_TRUE(dir.read("out.plt") == line.received);
    }
    {
        SCOPED_TRACE("a connection into a file");
        Recorder file;
        CQZ_DeviceCutOutput output;
        output.UseFileConnection(file.Port());
        EXPECT_TRUE(output.ToFile());
        EXPECT_TRUE(WriteBrantleCut(output, BuildBrantleHeader(12000, 12000), paths, false, false));
        // The last bytes wait for the close.
        EXPECT_LT(file.received.size(), line.received.size());
        EXPECT_TRUE(output.Close());
        EXPECT_LE(static_cast<std::uint64_t>(file.writes), mostWrites);
        EXPECT_EQ(output.FileWrites(), static_cast<std::uint64_t>(file.writes));
        EXPECT_TRUE(file.received == line.received);
    }
}

// A connection into a file that stops taking bytes fails the cut, at the
// block it refused or at the close.
TEST(BrantleCutStreamTest, AFileConnectionThatFailsFailsTheCut) {
    for (const int failAt : {0, 1, 2}) {
        SCOPED_TRACE("fails at write " + std::to_string(failAt));
        Recorder file;
        file.failAt = failAt;
        CQZ_DeviceCutOutput output;
        output.UseFileConnection(file.Port());
        const bool written = WriteBrantleCut(output, BuildBrantleHeader(12000, 12000),
                                             ManyPaths(2000), false, false);
        const bool closed = output.Close();
        // Bytes can wait in the output until the close, so the failure may show in either result.
        // A caller has to check both before calling the cut done.
        EXPECT_FALSE(written && closed);
        EXPECT_EQ(output.ErrorCode(), DEVICE_ERROR_CONNECTION_LOST);
        EXPECT_EQ(file.received.find("EX;"), std::string::npos);
    }
}

// These used to end in "Cutting data was sent" or "File has been saved".
TEST(BrantleCutStreamTest, BytesThatDoNotLeaveFailTheCut) {
    struct CASE {
        const char* name;
        int failAt;  // -1: the connection works
        bool cancel;
        std::int32_t code;
        bool cancelled;
    };
    const CASE cases[] = {
        {"header write fails", 0, false, DEVICE_ERROR_CONNECTION_LOST, false},
        {"line lost mid-cut", 3, false, DEVICE_ERROR_CONNECTION_LOST, false},
        {"cancelled", -1, true, DEVICE_ERROR_NONE, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        recorder.failAt = c.failAt;
        recorder.cancel = c.cancel;
        CQZ_DeviceCutOutput output;
        output.UseConnection(recorder.Port(), 64, 0);
        EXPECT_FALSE(
            WriteBrantleCut(output, BuildBrantleHeader(12000, 12000), kSquare, false, false));
        // A cancelled cut returns false like a lost line but leaves DEVICE_ERROR_NONE, so only
        // Cancelled() tells the two apart.
        EXPECT_EQ(output.ErrorCode(), c.code);
        EXPECT_EQ(output.Cancelled(), c.cancelled);
        // EX; ends a complete stream, so its absence shows that the output did not go on to finish
        // the job after the failure.
        EXPECT_EQ(recorder.received.find("EX;"), std::string::npos);
    }
}

TEST(BrantleCutStreamTest, AFileThatCannotBeOpenedOrWrittenFailsTheCut) {
    testing_support::TempDir dir;
    {
        SCOPED_TRACE("missing folder");
        CQZ_DeviceCutOutput output;
        EXPECT_FALSE(output.OpenFile((dir / "no such folder" / "out.plt").string()));
        EXPECT_EQ(output.ErrorCode(), DEVICE_ERROR_OUTPUT_FILE);
        // Nothing falls through to a connection that was never opened.
        EXPECT_FALSE(
            WriteBrantleCut(output, BuildBrantleHeader(12000, 12000), kSquare, false, false));
        EXPECT_EQ(output.ErrorCode(), DEVICE_ERROR_OUTPUT_FILE);
    }
    {
        SCOPED_TRACE("a folder");
        CQZ_DeviceCutOutput output;
        EXPECT_FALSE(output.OpenFile(dir.path().string()));
        EXPECT_EQ(output.ErrorCode(), DEVICE_ERROR_OUTPUT_FILE);
    }
    {
        SCOPED_TRACE("a full disk");
        // Opening for writing creates a plain file where the device is missing.
        struct stat full {};
        // /dev/full opens normally and then refuses each write for lack of space, which lets the
        // open succeed and the cut fail.
        ASSERT_TRUE(::stat("/dev/full", &full) == 0 && S_ISCHR(full.st_mode))
            << "/dev/full is not the full device";
        CQZ_DeviceCutOutput output;
        ASSERT_TRUE(output.OpenFile("/dev/full"));
        EXPECT_FALSE(
            WriteBrantleCut(output, BuildBrantleHeader(12000, 12000), kSquare, false, false));
        // Even this short cut has to fail in the write itself, and the close must report the
        // failure again instead of hiding it.
        EXPECT_FALSE(output.Close());
        EXPECT_EQ(output.ErrorCode(), DEVICE_ERROR_OUTPUT_FILE);
    }
}

}  // namespace
