// The Brantle device cutting through its connection: a fake cutter on a
// pseudo-terminal registered as a COM port receives the same bytes as a cut
// to a file; cancel stops the text; a hung-up line fails the cut; the text
// of a received job leaves in paced 64-byte writes.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "device/devices/chunked_flush.h"
#include "device/localnet/received_cut_job.h"
#include "device/transports/usb_base.h"
#include "tests/device/devices/brantle_device_fixture.h"
#include "tests/device/transports/pty_cutter.h"
#include "tests/support/temp_dir.h"

namespace brantle_connection_test_cases {

using brantle_test::BrantleCut;
using brantle_test::RECORDING;
using brantle_test::RecordingTransport;
using device_test::PtyCutter;

constexpr std::int32_t kCom = 9;

// The cutter settings reach the fake cutter on COM 9.
void UseCom(BrantleCut& cut) {
    CQZ_MivoCutterSettings& settings = cut.Settings();
    settings.connectionKind = CONNECTION_SERIAL;
    DEVICE_PORT& port = settings.PortRecord(PORT_RECORD_SERIAL);
    port.kind = DEVICE_PORT_SERIAL;
    port.number = kCom;
    settings.portSettings.flags = PORT_FLAG_XON_XOFF;
    settings.portSettings.baudRate = 9600;
}

// Rows of small squares: a job whose text is far longer than the line holds.
void AddManySquares(BrantleCut& cut, int count) {
    CUT_JOB& job = cut.AddJob("A");
    for (int i = 0; i < count; ++i)
        cut.AddSquare(job, 0.5 + (i % 40) * 0.25, 0.5 + (i / 40) * 0.25, 0.1);
}

// The one file a cut wrote, whatever its job's name made of it.
std::string CutToFile(BrantleCut& cut) {
    testing_support::TempDir dir;
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    CQZ_FilePath out;
    out.SetPathUtf8((dir / "out.plt").string());
    device.SetOutputFile(&out);
    EXPECT_TRUE(cut.Cut(device));
    std::vector<std::filesystem::path> written;
    for (const auto& file : std::filesystem::directory_iterator(dir.path()))
        written.push_back(file.path());
    EXPECT_EQ(written.size(), 1u);
    return written.empty() ? std::string() : testing_support::readFile(written.front());
}

// Reads what arrives until the line stays quiet for `quietMs`.
std::string Drain(int master, int quietMs) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        pollfd watch{master, POLLIN, 0};
        if (::poll(&watch, 1, quietMs) <= 0) break;
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

TEST(BrantleConnectionTest, TheFakeCutterReceivesTheBytesOfAFileCut) {
    BrantleCut fileCut;
    AddManySquares(fileCut, 30);
    const std::string expected = CutToFile(fileCut);
    ASSERT_GT(expected.size(), 64u * 4);

    PtyCutter pty(kCom);
    ASSERT_TRUE(pty.ok);
    BrantleCut cut;
    AddManySquares(cut, 30);
    UseCom(cut);
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    std::string received;
    std::thread reader([&] { received = pty.Receive(expected.size()); });
    const bool sent = cut.Cut(device);
    reader.join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(device.GetErrorCode(), 0);
    EXPECT_TRUE(received == expected)
        << "received " << received.size() << " of " << expected.size() << " bytes";
}

TEST(BrantleConnectionTest, CancelStopsTheTextWhereTheLineLeftIt) {
    BrantleCut fileCut;
    AddManySquares(fileCut, 1600);
    const std::string whole = CutToFile(fileCut);

    PtyCutter pty(kCom);
    ASSERT_TRUE(pty.ok);
    BrantleCut cut;
    AddManySquares(cut, 1600);
    UseCom(cut);
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    std::string received;
    std::thread reader([&] {
        received = pty.Receive(512);
        cut.progress.cancelled = true;
        received += Drain(pty.master, 1000);
    });
    const bool sent = cut.Cut(device);
    reader.join();
    EXPECT_FALSE(sent);
    EXPECT_TRUE(device.WasCancelled());
    EXPECT_EQ(device.GetErrorCode(), 0) << "a cancel is no failure";
    ASSERT_GE(received.size(), 512u);
    EXPECT_LT(received.size(), whole.size());
    EXPECT_TRUE(whole.compare(0, received.size(), received) == 0)
        << "what arrived is the start of the cut, nothing else";
    EXPECT_EQ(received.find("EX;"), std::string::npos);
}

// A user who presses Cancel as soon as it is offered.
class CancelAtOnce : public CQZ_MivoProgress {
public:
    void SetCancelEnabled(bool value) override {
        CQZ_MivoProgress::SetCancelEnabled(value);
        if (value) cancelled = true;
    }
};

// The cutter holds the line (XOFF) before the cut begins: not even the
// header leaves, yet Cancel is offered and ends the cut without a failure.
TEST(BrantleConnectionTest, ALineHeldBeforeTheHeaderCanBeCancelled) {
    PtyCutter pty(kCom);
    ASSERT_TRUE(pty.ok);
    pty.Send(0x13);
    // Polling the line lets the kernel finish its pending input work, so the
    // XOFF has stopped the line's output before the cut opens it (on a busy
    // machine that work could otherwise still be queued).
    pollfd settle{pty.slave, POLLIN, 0};
    ::poll(&settle, 1, 0);
    BrantleCut cut;
    AddManySquares(cut, 30);
    UseCom(cut);
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    CancelAtOnce progress;
    const auto start = std::chrono::steady_clock::now();
    const bool sent = device.Cut(&cut.Settings(), &progress);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(sent);
    EXPECT_TRUE(device.WasCancelled());
    EXPECT_EQ(device.GetErrorCode(), 0) << "a cancel is no failure";
    // The write gave up on the cancel, not on the line's stall limit.
    EXPECT_LT(took, std::chrono::seconds(3));
    pty.Send(0x11);
    EXPECT_EQ(Drain(pty.master, 300), "") << "bytes of the cancelled cut went out";
}

TEST(BrantleConnectionTest, AHangUpInTheMiddleFailsTheCut) {
    PtyCutter pty(kCom);
    ASSERT_TRUE(pty.ok);
    BrantleCut cut;
    AddManySquares(cut, 1600);
    UseCom(cut);
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    std::thread reader([&] {
        pty.Receive(512);
        pty.CloseMaster();
    });
    const bool sent = cut.Cut(device);
    reader.join();
    EXPECT_FALSE(sent);
    EXPECT_EQ(device.GetErrorCode(), DEVICE_ERROR_CONNECTION_LOST);
    EXPECT_FALSE(device.WasCancelled());
}

TEST(BrantleConnectionTest, TheCutterThatIsNotThereIsNotFound) {
    BrantleCut cut;
    cut.AddSquare(cut.AddJob("A"), 1, 1, 1);
    UseCom(cut);
    cut.Settings().PortRecord(PORT_RECORD_SERIAL).number = 97;  // no such port
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    EXPECT_FALSE(cut.Cut(device));
    EXPECT_EQ(device.GetErrorCode(), DEVICE_ERROR_NO_CONNECTION);
}

// A received job's text blocks go out in 64-byte writes with at least the
// chunk pause between them.
TEST(BrantleConnectionTest, LongTextLeavesInPaced64ByteWrites) {
    BrantleCut cut;
    cut.AddJob("A");
    CUT_RECEIVED_COMMAND command;
    command.cutter = &cut.cutter;
    std::string block = "IN;SP1;";
    while (block.size() < 300) block += "PD" + std::to_string(block.size()) + ",1000;";
    command.dataBlocks = {block, "PU0,0;EX;"};
    cut.Settings().cutExtra = &command;

    CQZ_MivoDeviceBrantle device(&cut.cutter);
    RECORDING record;
    device.GetConnection()->KeepTransport(PLACE_SERIAL,
                                          std::make_unique<RecordingTransport>(record));
    ASSERT_TRUE(device.CutReceivedJob(&cut.Settings(), &cut.progress));
    EXPECT_TRUE(record.opened);
    EXPECT_EQ(record.Received(), block + "PU0,0;EX;");
    // The first block: whole chunks, then the rest.
    const std::size_t chunks = block.size() / 64;
    ASSERT_GT(record.writes.size(), chunks);
    for (std::size_t i = 0; i < chunks; ++i) {
        SCOPED_TRACE("write " + std::to_string(i));
        EXPECT_EQ(record.writes[i].bytes.size(), 64u);
        if (i == 0) continue;
        const auto gap = record.writes[i].when - record.writes[i - 1].when;
        EXPECT_GE(std::chrono::duration_cast<std::chrono::microseconds>(gap).count(), 10000);
    }
    EXPECT_EQ(record.writes[chunks].bytes.size(), block.size() % 64);
}

// What a cut of the squares sends through a connection kept in `place`.
RECORDING CutThrough(TRANSPORT_PLACE place, int squares) {
    BrantleCut cut;
    AddManySquares(cut, squares);
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    RECORDING record;
    device.GetConnection()->KeepTransport(place, std::make_unique<RecordingTransport>(record));
    EXPECT_TRUE(cut.Cut(device));
    EXPECT_EQ(device.GetErrorCode(), 0);
    return record;
}

// The cutter's line takes the text in pieces of at most 64 bytes; the file
// kind of connection and a cut to a file get the same bytes in a few writes.
TEST(BrantleConnectionTest, AFileTakesTheLinesBytesInFewWrites) {
    constexpr int kSquares = 800;
    BrantleCut fileCut;
    AddManySquares(fileCut, kSquares);
    const std::string fileBytes = CutToFile(fileCut);
    const RECORDING line = CutThrough(PLACE_SERIAL, kSquares);
    const RECORDING file = CutThrough(PLACE_FILE, kSquares);
    const std::string lineBytes = line.Received();
    ASSERT_GT(lineBytes.size(), CQZ_DeviceCutOutput::kFileBlock);
    EXPECT_TRUE(lineBytes == fileBytes);
    EXPECT_TRUE(file.Received() == lineBytes);
    ASSERT_GT(line.writes.size(), lineBytes.size() / 64);
    for (const RECORDING::WRITE& write : line.writes) ASSERT_LE(write.bytes.size(), 64u);
    EXPECT_LE(file.writes.size(), lineBytes.size() / CQZ_DeviceCutOutput::kFileBlock + 2);
}

// A closed ring of four quarter cubics about (cx, cy), in inches.
void AddRing(BrantleCut& cut, CUT_JOB& job, double cx, double cy, double radius) {
    constexpr double kHandle = 0.5523;  // a quarter circle's handle length
    const double x = cx * brantle_test::kPerInch, y = cy * brantle_test::kPerInch;
    const double r = radius * brantle_test::kPerInch, h = kHandle * r;
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    auto* path = new BEZIER_PATH;
    path->MoveTo(x + r, y);
    path->CurveTo(x + r, y + h, x + h, y + r, x, y + r);
    path->CurveTo(x - h, y + r, x - r, y + h, x - r, y);
    path->CurveTo(x - r, y - h, x - h, y - r, x, y - r);
    path->CurveTo(x + h, y - r, x + r, y - h, x + r, y);
    path->Close();
    shape->outline.AddPath(path);
    job.objects.push_back(shape.get());
    cut.objects.push_back(std::move(shape));
}

// Squares inside squares, rings among them and one apart.
void AddNestedShapes(BrantleCut& cut, CUT_JOB& job) {
    for (int i = 0; i < 2; ++i) {
        const double x = 1 + 3 * i;
        cut.AddSquare(job, x, 1, 2);
        cut.AddSquare(job, x + 0.5, 1.5, 1);
        AddRing(cut, job, x + 1, 2, 0.25);
    }
    AddRing(cut, job, 5, 6, 1.5);
}

// A cut into a file is written while its commands are built; a connection
// (here the file kind, which takes the line's bytes without its pauses) gets
// the list built first. Whatever the job and the settings ask for, both carry the
// same bytes.
TEST(BrantleConnectionTest, AFileWrittenWhileItsCommandsAreBuiltHasTheLinesBytes) {
    struct CASE {
        const char* name;
        std::function<void(BrantleCut&)> setUp;
    };
    const CASE cases[] = {
        {"blade offset and overcut: lead-ins between the paths",
         [](BrantleCut& cut) { AddNestedShapes(cut, cut.AddJob("A", 28, 56)); }},
        {"inner paths first, compound paths kept together",
         [](BrantleCut& cut) {
             cut.document.cutOrder.innerPathsFirst = true;
             cut.document.cutOrder.keepCompoundPaths = true;
             AddNestedShapes(cut, cut.AddJob("A", 28, 0));
         }},
        {"mirrored about the job's centre",
         [](BrantleCut& cut) {
             cut.jobList.mirrorHorizontally = true;
             AddNestedShapes(cut, cut.AddJob("A"));
         }},
        {"two copies",
         [](BrantleCut& cut) {
             cut.jobList.copiesEnabled = true;
             cut.jobList.copiesAcross = 2;
             cut.jobList.copiesDown = 1;
             AddNestedShapes(cut, cut.AddJob("A", 28, 56));
         }},
        {"a job continued by the next one",
         [](BrantleCut& cut) {
             CUT_JOB& first = cut.AddJob("A", 28, 0);
             first.flags |= CUT_JOB_CONTINUED;
             AddNestedShapes(cut, first);
             AddRing(cut, cut.AddJob("B", 0, 56), 9, 9, 1);
         }},
        {"at the origin by the job's own box",
         [](BrantleCut& cut) {
             cut.Settings().cutMode = CQZ_MivoCutterSettings::CUTMODE_ORIGIN;
             AddNestedShapes(cut, cut.AddJob("A", 28, 56));
             for (const auto& object : cut.objects) {
                 object->UpdatePathBounds();
                 object->SetBoundsFrom(&object->outline);
             }
         }},
        {"centred on the origin, soft speeds, back to the last cut",
         [](BrantleCut& cut) {
             cut.Settings().cutMode = CQZ_MivoCutterSettings::CUTMODE_CENTER;
             cut.Settings().useSoftwareSpeedForce = true;
             cut.Settings().afterCut = 2;
             AddNestedShapes(cut, cut.AddJob("A", 28, 56));
         }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        BrantleCut fileCut;
        c.setUp(fileCut);
        const std::string fileBytes = CutToFile(fileCut);
        BrantleCut lineCut;
        c.setUp(lineCut);
        CQZ_MivoDeviceBrantle device(&lineCut.cutter);
        RECORDING record;
        device.GetConnection()->KeepTransport(PLACE_FILE,
                                              std::make_unique<RecordingTransport>(record));
        EXPECT_TRUE(lineCut.Cut(device));
        ASSERT_GT(fileBytes.size(), 16u + 200u);
        EXPECT_TRUE(record.Received() == fileBytes);
    }
}

// The paced writer, when chosen, leaves in its own smaller pieces.
TEST(BrantleConnectionTest, ThePacedWriterSendsTwentyBytePieces) {
    BrantleCut cut;
    cut.AddJob("A");
    CUT_RECEIVED_COMMAND command;
    command.cutter = &cut.cutter;
    command.dataBlocks = {"IN;SP1;PU100,100;PD2000,100;PD2000,2000;PU0,0;EX;"};
    cut.Settings().cutExtra = &command;
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    device.SetTimedFlush(true);
    RECORDING record;
    device.GetConnection()->KeepTransport(PLACE_SERIAL,
                                          std::make_unique<RecordingTransport>(record));
    ASSERT_TRUE(device.CutReceivedJob(&cut.Settings(), &cut.progress));
    EXPECT_EQ(record.Received(), command.dataBlocks[0]);
    ASSERT_EQ(record.writes.size(), 3u);
    EXPECT_EQ(record.writes[0].bytes.size(), 20u);
    EXPECT_EQ(record.writes[1].bytes.size(), 20u);
    EXPECT_EQ(record.writes[2].bytes.size(), command.dataBlocks[0].size() - 40);
}

}  // namespace brantle_connection_test_cases
