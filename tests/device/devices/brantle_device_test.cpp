// The Brantle device cutting real jobs: what a cut to a file holds, the
// tool texts, copies, several jobs, and the failures that must fail the cut
// (an output file that cannot be opened, a folder that cannot be written).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "cutter/models/device_factory.h"
#include "device/devices/chunked_flush.h"
#include "device/devices/device_factory.h"
#include "device/devices/device_messages.h"
#include "device/transports/usb_base.h"
#include "tests/device/devices/brantle_device_fixture.h"
#include "tests/support/temp_dir.h"

namespace brantle_device_test_cases {

using brantle_test::BrantleCut;
using brantle_test::RECORDING;
using brantle_test::RecordingTransport;
using testing_support::readFile;
using testing_support::TempDir;

// The character list keeps the zero bytes. Texts() also uses the length of this string, 16, as the
// offset where the texts begin.
const std::string kHeader12 = {'\x1B', '\x2A', '\x12', '\x0C', '\x40', '\x04', '\xB0', '\x04',
                               '\xB0', '\x00', '\x00', '\x00', '\x00', '\x00', '\x00', '\x0B'};

CQZ_FilePath PathOf(const std::filesystem::path& path) {
    CQZ_FilePath file;
    file.SetPathUtf8(path.string());
    return file;
}

// The texts of a stream after its header, split at each ";".
std::vector<std::string> Texts(const std::string& stream) {
    std::vector<std::string> texts;
    std::string text;
    for (std::size_t i = kHeader12.size(); i < stream.size(); ++i) {
        text += stream[i];
        if (stream[i] == ';') {
            texts.push_back(text);
            text.clear();
        }
    }
    // A last text without its ";" is kept, so a stream that was cut short still shows its tail:
    // "IN;SP1;PU" gives "IN;", "SP1;" and "PU".
    if (!text.empty()) texts.push_back(text);
    return texts;
}

struct MOVE {
    bool down;
    std::int32_t x, y;
};

// Only texts with two coordinates after PU or PD count as moves; IN, SP, the speed texts and EX
// match neither pattern. The closing PU0,0 does match, so callers that want just the shape drop
// the last move.
std::vector<MOVE> Moves(const std::string& stream) {
    std::vector<MOVE> moves;
    for (const std::string& text : Texts(stream)) {
        int x = 0, y = 0;
        if (std::sscanf(text.c_str(), "PU%d,%d;", &x, &y) == 2) moves.push_back({false, x, y});
        if (std::sscanf(text.c_str(), "PD%d,%d;", &x, &y) == 2) moves.push_back({true, x, y});
    }
    return moves;
}

TEST(BrantleDeviceTest, AFileCutIsHeaderInitToolMovesAndExit) {
    TempDir dir;
    BrantleCut cut;
    CUT_JOB& job = cut.AddJob("A");
    // Corners are in inches: the square starts at 1,1 and is 2 wide, so at 1000 steps an inch it
    // spans 1000 to 3000 on both axes.
    cut.AddSquare(job, 1, 1, 2);
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    const CQZ_FilePath out = PathOf(dir / "out.plt");
    device.SetOutputFile(&out);
    ASSERT_TRUE(cut.Cut(device));
    EXPECT_EQ(device.GetErrorCode(), 0);

    const std::string stream = readFile(dir / "out.plt");
    ASSERT_GT(stream.size(), kHeader12.size());
    EXPECT_EQ(stream.substr(0, 16), kHeader12);
    const std::vector<std::string> texts = Texts(stream);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], "IN;");
    EXPECT_EQ(texts[1], "SP1;");
    // The last nine characters are exactly the six of "PU0,0;" and the three of "EX;".
    EXPECT_EQ(stream.substr(stream.size() - 9), "PU0,0;EX;");
    // The square's four corners, 1000 steps an inch, each cut once.
    std::vector<MOVE> moves = Moves(stream);
    moves.pop_back();  // the final PU0,0
    // One lift to the starting corner and four cuts, the last of which returns to the start.
    ASSERT_EQ(moves.size(), 5u);
    EXPECT_FALSE(moves[0].down);
    for (std::size_t i = 1; i < moves.size(); ++i) EXPECT_TRUE(moves[i].down);
    // The starting values lie outside the range of the expected coordinates, so the first move
    // replaces all four.
    std::int32_t minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    for (const MOVE& move : moves) {
        minX = std::min(minX, move.x);
        maxX = std::max(maxX, move.x);
        minY = std::min(minY, move.y);
        maxY = std::max(maxY, move.y);
    }
    EXPECT_EQ(minX, 1000);
    EXPECT_EQ(maxX, 3000);
    EXPECT_EQ(minY, 1000);
    EXPECT_EQ(maxY, 3000);
}

// The progress of a cut, as a dialog would show it.
class CountingProgress : public CQZ_MivoProgress {
public:
    // The parameter hides the field of the same name, hence `this->`. A new range leaves the
    // position as it is.
    void SetRange(int, int maximum) override { this->maximum = maximum; }
    void Advance(int delta) override {
        position += delta;
        // The flag is never cleared, so passing the maximum in the middle of a cut is caught even
        // if the position and maximum agree at the end.
        if (position > maximum) overran = true;
    }
    int maximum = 0, position = 0;
    bool overran = false;
};

// A file cut and a cut for a cutter both end their progress full, never
// beyond it, however the commands were counted.
TEST(BrantleDeviceTest, TheProgressOfACutEndsFull) {
    for (const bool toFile : {true, false}) {
        SCOPED_TRACE(toFile ? "into a file" : "through a connection");
        TempDir dir;
        BrantleCut cut;
        // A blade offset and an overcut are set so that the count is also tried on a job that is
        // more than plain corners.
        CUT_JOB& job = cut.AddJob("A", 28, 56);
        // The squares form three rows of four, 2 inches apart with sides of 1 inch; i = 5 lands at
        // 3,3.
        for (int i = 0; i < 12; ++i) cut.AddSquare(job, 1 + (i % 4) * 2, 1 + (i / 4) * 2, 1);
        CQZ_MivoDeviceBrantle device(&cut.cutter);
        const CQZ_FilePath out = PathOf(dir / "out.plt");
        RECORDING record;
        if (toFile) {
            device.SetOutputFile(&out);
        } else {
            // Without an output file the cut goes to the connection, so a recording transport is
            // put in place of a real one. The device side takes ownership of it, while the record
            // stays with the test.
            device.GetConnection()->KeepTransport(PLACE_SERIAL,
                                                  std::make_unique<RecordingTransport>(record));
        }
        CountingProgress progress;
        // The device is called directly because the fixture's Cut() would pass its own progress
        // object. The job index is still 0 from the fixture's constructor.
        ASSERT_TRUE(device.Cut(&cut.Settings(), &progress));
        EXPECT_GE(progress.maximum, 12);
        EXPECT_EQ(progress.position, progress.maximum);
        EXPECT_FALSE(progress.overran);
    }
}

TEST(BrantleDeviceTest, SoftSpeedsAddTheSpeedAndForceTexts) {
    for (const bool soft : {false, true}) {
        SCOPED_TRACE(soft ? "use_softsp on" : "use_softsp off");
        TempDir dir;
        BrantleCut cut;
        cut.Settings().useSoftwareSpeedForce = soft;
        CUT_JOB& job = cut.AddJob("A");
        cut.AddSquare(job, 1, 1, 1);
        CQZ_MivoDeviceBrantle device(&cut.cutter);
        const CQZ_FilePath out = PathOf(dir / "out.plt");
        device.SetOutputFile(&out);
        ASSERT_TRUE(cut.Cut(device));
        const std::string stream = readFile(dir / "out.plt");
        // The numbers are the fixture's tool data: upSpeed 30, cutSpeed 12 and pressure 90.
        const bool hasSpeeds = stream.find("US30;VS12;!FS90;") != std::string::npos;
        EXPECT_EQ(hasSpeeds, soft);
        // With the setting off, no VS may appear anywhere, which also rules out a speed text in
        // another order or with other values.
        EXPECT_EQ(stream.find("VS") != std::string::npos, soft);
    }
}

TEST(BrantleDeviceTest, CopiesAreCutBackAndForthAlongY) {
    TempDir dir;
    BrantleCut cut;
    CUT_JOB& job = cut.AddJob("A");
    cut.AddSquare(job, 1, 1, 1);
    cut.jobList.copiesEnabled = true;
    cut.jobList.copiesAcross = 3;
    cut.jobList.copiesDown = 2;
    cut.jobList.columnSpacing = 0.5;  // pads the step along y
    cut.jobList.rowSpacing = 0.25;    // pads the step along x
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    const CQZ_FilePath out = PathOf(dir / "out.plt");
    device.SetOutputFile(&out);
    ASSERT_TRUE(cut.Cut(device));

    // Each copy is a single square and so has one pen-up move, which makes the pen-up moves the
    // starting points of the copies in cutting order.
    std::vector<MOVE> starts;
    for (const MOVE& move : Moves(readFile(dir / "out.plt")))
        if (!move.down) starts.push_back(move);
    starts.pop_back();  // the final PU0,0
    ASSERT_EQ(starts.size(), 6u);
    // A step is the 1 inch side plus its spacing: 1250 along x and 1500 along y.
    const std::int32_t sx = 1000 + 250, sy = 1000 + 500;
    // The three copies across run along y, and the second row runs back: copy 2 is at 0,3000, copy
    // 3 moves over to 1250,3000 and copy 5 ends at 1250,0. Starting the second row at y = 0 would
    // fail here.
    const std::pair<std::int32_t, std::int32_t> offsets[] = {{0, 0},       {0, sy},  {0, 2 * sy},
                                                             {sx, 2 * sy}, {sx, sy}, {sx, 0}};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("copy " + std::to_string(i));
        EXPECT_EQ(starts[i].x - starts[0].x, offsets[i].first);
        EXPECT_EQ(starts[i].y - starts[0].y, offsets[i].second);
    }
}

TEST(BrantleDeviceTest, EachJobOfAFileCutWritesItsOwnFile) {
    TempDir dir;
    BrantleCut cut;
    cut.AddSquare(cut.AddJob("A"), 1, 1, 1);
    cut.AddSquare(cut.AddJob("B"), 4, 4, 1);
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    const CQZ_FilePath out = PathOf(dir / "out");
    device.SetOutputFile(&out);
    // The jobs are cut in list order with one device. The output path has to survive the first cut
    // and be dropped after the last.
    ASSERT_TRUE(cut.Cut(device, 0));
    ASSERT_TRUE(cut.Cut(device, 1)) << "the second job keeps the output path";
    EXPECT_EQ(device.GetOutputFile(), nullptr) << "the last job leaves no path behind";
    const std::string a = readFile(dir / "out_A.plt");
    const std::string b = readFile(dir / "out_B.plt");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    // The closing cut of each square returns to its starting corner, so PD1000,1000 marks job A
    // and PD4000,4000 marks job B.
    EXPECT_NE(a.find("PD1000,1000;"), std::string::npos) << a.substr(16);
    EXPECT_NE(b.find("PD4000,4000;"), std::string::npos) << b.substr(16);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.plt"));

    // A single job keeps the plain name.
    BrantleCut single;
    single.AddSquare(single.AddJob("A"), 1, 1, 1);
    // The path has to be set again, since the last job of the previous list cleared it.
    device.SetOutputFile(&out);
    ASSERT_TRUE(single.Cut(device));
    EXPECT_FALSE(readFile(dir / "out.plt").empty());
}

// A job continued by the next one is cut together with it.
TEST(BrantleDeviceTest, AContinuedJobIsCutWithTheJobThatContinuesIt) {
    TempDir dir;
    BrantleCut cut;
    CUT_JOB& first = cut.AddJob("A");
    CUT_JOB& second = cut.AddJob("B");
    CUT_JOB& third = cut.AddJob("C");
    // A and B carry the flag and C does not. Cutting index 0 therefore takes both A and B into
    // out_A.plt, and the next index to cut is 2, not 1.
    first.flags |= CUT_JOB_CONTINUED;
    second.flags |= CUT_JOB_CONTINUED;
    cut.AddSquare(first, 1, 1, 1);
    cut.AddSquare(second, 4, 4, 1);
    cut.AddSquare(third, 7, 7, 1);
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    const CQZ_FilePath out = PathOf(dir / "out");
    device.SetOutputFile(&out);
    ASSERT_TRUE(cut.Cut(device, 0));
    ASSERT_TRUE(cut.Cut(device, 2));
    const std::string a = readFile(dir / "out_A.plt");
    const std::string c = readFile(dir / "out_C.plt");
    EXPECT_NE(a.find("PD1000,1000;"), std::string::npos);
    EXPECT_NE(a.find("PD4000,4000;"), std::string::npos);
    // Each file is also checked for the squares it must not hold, so a job cut twice or put in the
    // wrong group is noticed.
    EXPECT_EQ(a.find("PD7000,7000;"), std::string::npos);
    EXPECT_NE(c.find("PD7000,7000;"), std::string::npos);
    EXPECT_EQ(c.find("PD4000,4000;"), std::string::npos);
}

TEST(BrantleDeviceTest, AJobNameCannotLeadOutOfTheFolder) {
    TempDir dir;
    std::filesystem::create_directories(dir / "cuts");
    BrantleCut cut;
    cut.AddSquare(cut.AddJob("../escape"), 1, 1, 1);
    // The second job is needed although it is never cut: a list with a single job keeps the plain
    // file name, and the job name would not be used at all.
    cut.AddSquare(cut.AddJob("B"), 2, 2, 1);
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    const CQZ_FilePath out = PathOf(dir / "cuts" / "out");
    device.SetOutputFile(&out);
    ASSERT_TRUE(cut.Cut(device, 0));
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.plt"));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "cuts")) {
        (void)entry;
        ++files;
    }
    // Exactly one entry shows that the cut did write its file inside the folder; the name it gets
    // is left open.
    EXPECT_EQ(files, 1u);
}

TEST(BrantleDeviceTest, AnOutputFileThatCannotBeOpenedFailsTheCut) {
    TempDir dir;
    BrantleCut cut;
    cut.AddSquare(cut.AddJob("A"), 1, 1, 1);
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    const CQZ_FilePath out = PathOf(dir / "no such folder" / "out.plt");
    device.SetOutputFile(&out);
    EXPECT_FALSE(cut.Cut(device));
    EXPECT_EQ(device.GetErrorCode(), DEVICE_ERROR_OUTPUT_FILE);
    // A failed open must not look like a cancel, because both make Cut() return false.
    EXPECT_FALSE(device.WasCancelled());
    EXPECT_FALSE(DeviceErrorMessage(device.GetErrorCode()).empty());
}

// Root writes into any folder, so the cut runs as nobody in a child process.
TEST(BrantleDeviceTest, AFileCutIntoAReadOnlyFolderFails) {
    // The process id in the name keeps test runs at the same time from sharing a folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zv_readonly_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0555);
    const auto RunCut = [&folder] {
        // The group is changed first, since a process that has given up root may no longer change
        // it. Exit code 3 sets a failed switch of user apart from a failed check, which gives 1.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
        BrantleCut cut;
        cut.AddSquare(cut.AddJob("A"), 1, 1, 1);
        CQZ_MivoDeviceBrantle device(&cut.cutter);
        const CQZ_FilePath out = PathOf(folder / "out.plt");
        device.SetOutputFile(&out);
        const bool cutDone = cut.Cut(device);
        const bool fileThere = std::filesystem::exists(folder / "out.plt");
        // Code 0 needs all three: the cut failed, the error names the output file, and no file was
        // left. _Exit ends the child at once, without destructors or exit handlers.
        std::_Exit(!cutDone && device.GetErrorCode() == DEVICE_ERROR_OUTPUT_FILE && !fileThere ? 0
                                                                                               : 1);
    };
    // In this style the child starts the test program afresh and runs this test up to the
    // EXPECT_EXIT, so the folder setup above runs there too, under the child's own process id.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunCut(), ::testing::ExitedWithCode(0), "");
    ::chmod(folder.c_str(), 0755);
    std::filesystem::remove_all(folder);
}

TEST(BrantleDeviceTest, TheCutterModelMakesABrantleDevice) {
    InstallDeviceFactory();
    CQZ_MivoCutter_Brantle cutter;
    // CreateDevice() returns a raw pointer that the caller has to delete, so the test wraps it at
    // once.
    std::unique_ptr<CQZ_MivoDevice> device(cutter.CreateDevice());
    ASSERT_NE(device, nullptr);
    EXPECT_NE(dynamic_cast<CQZ_MivoDeviceBrantle*>(device.get()), nullptr);
    EXPECT_EQ(device->GetCutter(), &cutter);
    // The factory is shared by all cutters, so the test takes it out again. Without one,
    // CreateDevice() returns null, and callers must expect that.
    SetCutterDeviceFactory(nullptr);
    EXPECT_EQ(cutter.CreateDevice(), nullptr);
}

TEST(BrantleDeviceTest, ACutWithoutAJobFailsBeforeAnyConnection) {
    BrantleCut cut;
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    // The fixture starts with an empty job list, so index 0 names no job. The cut has to stop
    // there, with the connection still closed.
    EXPECT_FALSE(cut.Cut(device));
    EXPECT_EQ(device.GetErrorCode(), DEVICE_ERROR_NO_JOB);
    EXPECT_FALSE(device.GetConnection()->IsOpen());
}

TEST(BrantleDeviceTest, TheNewFailuresHaveTheirOwnMessages) {
    const std::u16string lost = DeviceErrorMessage(DEVICE_ERROR_CONNECTION_LOST);
    const std::u16string file = DeviceErrorMessage(DEVICE_ERROR_OUTPUT_FILE);
    EXPECT_FALSE(lost.empty());
    EXPECT_FALSE(file.empty());
    // The texts are compared with each other, not with fixed wording, so they can be reworded as
    // long as each failure stays distinct.
    EXPECT_NE(lost, file);
    EXPECT_NE(lost, DeviceErrorMessage(DEVICE_ERROR_NO_JOB));
    EXPECT_EQ(DeviceErrorMessage(DEVICE_ERROR_NOT_READY), u"Failed to start cut");
}

}  // namespace brantle_device_test_cases
