// How the HPGL-family devices render a command list and drive the head:
// pierce and blackout paths, the after-cut move, the head reset texts, jogs
// and the cross mark, each read back from what the cutter received.
#include <gtest/gtest.h>

#include <filesystem>

#include "device/commands/hpgl_commands.h"
#include "device/devices/chunked_flush.h"
#include "device/transports/usb_base.h"
#include "tests/device/devices/brantle_device_fixture.h"
#include "tests/support/temp_dir.h"

namespace device_rendering_test_cases {

using brantle_test::BrantleCut;
using brantle_test::RECORDING;
using brantle_test::RecordingTransport;
using testing_support::readFile;
using testing_support::TempDir;

// A command list given by the test instead of one built from the job.
using SCRIPT = std::function<void(CQZ_MivoHpglCommandList&)>;

// Runs a device's own rendering and sending over a command list the test fills: only BuildCommands
// is replaced, so Cut goes on from the script's list instead of one made from the document. It
// works for any device class that offers the HPGL command builder, here the Brantle and the plain
// HPGL one.
template <typename Device>
class Scripted : public Device {
public:
    Scripted(CQZ_MivoCutter* cutter, SCRIPT fill) : Device(cutter), script(std::move(fill)) {}

    void BuildCommands(PROJECT_DOCUMENT*, CQZ_MivoProgress*) override {
        if (!this->GetCommandBuilder()) this->CreateCommandBuilder();
        CQZ_MivoHpglDeviceCommandBuilder& builder = *this->GetCommandBuilder();
        // The builder is created once and then reused, so it is reset before each fill; otherwise
        // commands of an earlier build could still be in the list.
        builder.Reset();
        CQZ_MivoHpglCommandList& list = builder.GetCommandList();
        // With offset and overcut off, the points in the expected texts are exactly those the
        // script gave, with no knife compensation or extra cut at the end.
        list.offsetEnabled = false;
        list.overcutEnabled = false;
        script(list);
        this->ComputeOrigin();
    }

    SCRIPT script;
};

// Returns a new object that nothing here deletes; each caller hands it straight to the list's
// Append. The points are in device units, as they appear in the sent text: {100, 100} comes out as
// "100,100".
CQZ_MivoHpglCommandCutPath* Path(std::initializer_list<std::pair<double, double>> points) {
    auto* path = new CQZ_MivoHpglCommandCutPath;
    for (const auto& [x, y] : points) path->outputPoints.push_back(CUT_POINT{x, y, 0, 0});
    // Both point lists are filled, so that a reader of either one sees the same path.
    path->inputPoints = path->outputPoints;
    return path;
}

// The Brantle text of a scripted cut after the header and "IN;".
std::string CutText(BrantleCut& cut, const SCRIPT& script) {
    TempDir dir;
    Scripted<CQZ_MivoDeviceBrantle> device(&cut.cutter, script);
    CQZ_FilePath out;
    out.SetPathUtf8((dir / "out.plt").string());
    device.SetOutputFile(&out);
    EXPECT_TRUE(cut.Cut(device));
    const std::string stream = readFile(dir / "out.plt");
    // The 19 characters skipped are a 16-byte header and the three of "IN;". A stream of 19 or
    // fewer gives an empty text, so a cut that wrote too little fails the comparison in the test
    // instead of making substr throw.
    return stream.size() > 19 ? stream.substr(19) : std::string();
}

TEST(DeviceRenderingTest, PierceModeLiftsAndLowersAtEveryPoint) {
    BrantleCut cut;
    // Keeps speed and force commands out of the text, which is compared whole and has to start
    // with the first pen move.
    cut.Settings().useSoftwareSpeedForce = false;
    cut.AddJob("A");
    const std::string text = CutText(cut, [](CQZ_MivoHpglCommandList& list) {
        list.Append(new CQZ_MivoHpglCommandCutBeginPierce);
        list.Append(Path({{100, 100}, {200, 100}, {200, 200}, {100, 200}}));
        list.Append(new CQZ_MivoHpglCommandCutEndPierce);
        list.Append(Path({{500, 500}, {600, 500}}));
    });
    // Each of the four pierced points gives a pen-up move to it and a pen-down at the same place,
    // so the pen is never down between points. After the end command the second path is cut
    // normally: one PU to its start, then PD to its end. The path is not closed by the device, as
    // there is no move back to 100,100.
    EXPECT_EQ(text,
              "PU100,100;PD100,100;"
              "PU200,100;PD200,100;PU200,200;PD200,200;PU100,200;PD100,200;"
              "PU500,500;PD600,500;PU0,0;EX;");
}

TEST(DeviceRenderingTest, BlackoutPathsAreLeftOutOnlyInBlackoutMode) {
    // Three paths with the middle one between the blackout commands, so the test also sees that
    // output resumes after the end command.
    const SCRIPT script = [](CQZ_MivoHpglCommandList& list) {
        list.Append(Path({{10, 10}, {20, 10}}));
        list.Append(new CQZ_MivoHpglCommandCutBeginBlackout);
        list.Append(Path({{30, 30}, {40, 30}}));
        list.Append(new CQZ_MivoHpglCommandCutEndBlackout);
        list.Append(Path({{50, 50}, {60, 50}}));
    };
    for (const bool blackout : {false, true}) {
        SCOPED_TRACE(blackout ? "blackout mode" : "no blackout mode");
        BrantleCut cut;
        cut.Settings().useSoftwareSpeedForce = false;
        cut.AddJob("A");
        TempDir dir;
        Scripted<CQZ_MivoDeviceBrantle> device(&cut.cutter, script);
        device.SetBlackoutMode(blackout);
        CQZ_FilePath out;
        out.SetPathUtf8((dir / "out.plt").string());
        device.SetOutputFile(&out);
        ASSERT_TRUE(cut.Cut(device));
        const std::string text = readFile(dir / "out.plt");
        EXPECT_NE(text.find("PU10,10;PD20,10;"), std::string::npos);
        EXPECT_NE(text.find("PU50,50;PD60,50;"), std::string::npos);
        // The two sides must agree: with blackout off the middle path is found and has to be, with
        // blackout on it is not found and must not be.
        EXPECT_EQ(text.find("PU30,30;PD40,30;") != std::string::npos, !blackout);
    }
}

TEST(DeviceRenderingTest, NegativePointsAreSentOnlyWhereTheCutterAllowsThem) {
    for (const bool allow : {false, true}) {
        SCOPED_TRACE(allow ? "negatives allowed" : "negatives clamped");
        BrantleCut cut;
        cut.Settings().useSoftwareSpeedForce = false;
        cut.Settings().allowNegativeCoordinates = allow;
        cut.AddJob("A");
        const std::string text = CutText(cut, [](CQZ_MivoHpglCommandList& list) {
            list.Append(Path({{-5, 10}, {20, -7}}));
        });
        // Each coordinate is clamped by itself: -5,10 becomes 0,10 and 20,-7 becomes 20,0. The
        // other coordinate of the point stays as it was.
        EXPECT_EQ(text, allow ? "PU-5,10;PD20,-7;PU0,0;EX;" : "PU0,10;PD20,0;PU0,0;EX;");
    }
}

// The plain HPGL device's after-cut move "nothing" goes back to the last
// cut point; with none (nothing was cut), no move is sent at all rather than
// one to the "no point" marker.
TEST(DeviceRenderingTest, AfterCutNothingNeedsACutPoint) {
    const struct {
        const char* name;
        SCRIPT script;
        const char* expected;
    } cases[] = {
        {"after a cut",
         [](CQZ_MivoHpglCommandList& list) {
             list.Append(Path({{10, 10}, {30, 40}}));
         },
         "U10,10 D30,40 U30,40 !PG;"},
        {"nothing cut", [](CQZ_MivoHpglCommandList&) {}, "!PG;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BrantleCut cut;
        cut.Settings().afterCut = 2;
        // With negatives clamped, a move to the negative marker would read as 0 and the search for
        // its digits below would miss it. Allowing them lets such a move show in the text.
        cut.Settings().allowNegativeCoordinates = true;
        cut.AddJob("A");
        TempDir dir;
        Scripted<CQZ_MivoDeviceHpgl> device(&cut.cutter, c.script);
        CQZ_FilePath out;
        out.SetPathUtf8((dir / "out.plt").string());
        device.SetOutputFile(&out);
        ASSERT_TRUE(device.Cut(&cut.Settings(), &cut.progress));
        const std::string text = readFile(dir / "out.plt");
        EXPECT_EQ(text, std::string("IN;PA;PU;") + c.expected);
        EXPECT_EQ(text.find("999999"), std::string::npos);
    }
}

// A connected device for the controller dialogs, writing into a recording.
struct ConnectedBrantle {
    // Keeps the recording transport in the connection before Connect, so that connecting uses it
    // and needs no real port. The result is stored for the test to assert, since a constructor
    // cannot return it.
    explicit ConnectedBrantle(BrantleCut& cut) : device(&cut.cutter) {
        device.GetConnection()->KeepTransport(PLACE_SERIAL,
                                              std::make_unique<RecordingTransport>(record));
        connected = device.Connect(&cut.document, &cut.progress);
    }
    // Declared before the device, and so destroyed after it: the transport inside the device's
    // connection writes into this recording.
    RECORDING record;
    CQZ_MivoDeviceBrantle device;
    bool connected = false;
};

TEST(DeviceRenderingTest, ResetHeadTextsFollowTheFlagsAndTheCutterMode) {
    const struct {
        std::int32_t flags, mode;
        const char* text;
    } cases[] = {
        {0, 0, "!PG; "},
        {1, 0, "U0,0;!PG; "},
        {1, 1, "SP1;U0,0;!PG;"},
        {2, 1, "!PG; "},
    };
    // A new device for each row, so the recording holds that row's text alone. As the whole
    // recording is compared, the rows also show that connecting sends nothing by itself. Flag
    // value 1 adds the move to the origin and value 2 does not; "SP1;" and the missing space at
    // the end come only with value 1 in mode 1.
    for (const auto& c : cases) {
        SCOPED_TRACE("flags " + std::to_string(c.flags) + ", mode " + std::to_string(c.mode));
        BrantleCut cut;
        cut.cutter.mode = c.mode;
        ConnectedBrantle head(cut);
        ASSERT_TRUE(head.connected);
        head.device.ResetHead(c.flags);
        EXPECT_EQ(head.record.Received(), c.text);
    }
    // Without a connection nothing is sent and nothing fails.
    BrantleCut cut;
    CQZ_MivoDeviceBrantle unconnected(&cut.cutter);
    unconnected.ResetHead(1);
    EXPECT_EQ(unconnected.GetErrorCode(), 0);
}

TEST(DeviceRenderingTest, JogsMoveTheHeadByTheSettingsSteps) {
    BrantleCut cut;
    cut.Settings().allowNegativeCoordinates = false;
    // The argument of the jog calls is an index into these steps, so JogPlusY(2) moves by 50 and
    // JogPlusX(3) by 300.
    cut.Settings().jogSteps[2] = 50;
    cut.Settings().jogSteps[3] = 300;
    ConnectedBrantle head(cut);
    ASSERT_TRUE(head.connected);
    // The head starts at 0,0 and each jog adds to the last position: 0,50, then 300,50, 300,0 and
    // 250,0. The last one would reach 250 - 300 = -50 and is sent as 0. "IN;" goes out once,
    // before the first move.
    head.device.JogPlusY(2);
    head.device.JogPlusX(3);
    head.device.JogMinusY(2);
    head.device.JogMinusX(2);
    head.device.JogMinusX(3);  // beyond the origin: held at 0
    EXPECT_EQ(head.record.Received(), "IN;PU0,50;PU300,50;PU300,0;PU250,0;PU0,0;");
}

TEST(DeviceRenderingTest, TheCrossMarkIsCentredOnTheHead) {
    BrantleCut cut;
    ConnectedBrantle head(cut);
    ASSERT_TRUE(head.connected);
    head.device.MoveHeadTo(1000, 2000);
    ASSERT_TRUE(head.device.DrawCrossMark());
    // The arms reach 200 units to each side of the head: x from 800 to 1200 at y 2000, then y from
    // 1800 to 2200 at x 1000. The last move brings the head back to the centre with the pen up, so
    // the position is the same after the mark as before it.
    EXPECT_EQ(head.record.Received(),
              "IN;PU1000,2000;PU800,2000;PD1200,2000;PU1000,1800;PD1000,2200;PU1000,2000;");
}

TEST(DeviceRenderingTest, TheConnectionTestMovesTheHeadOutAndBack) {
    BrantleCut cut;
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    RECORDING record;
    device.GetConnection()->KeepTransport(PLACE_SERIAL,
                                          std::make_unique<RecordingTransport>(record));
    // No Connect call comes first: the test opens the connection itself with the kept transport,
    // and closes it again afterwards.
    ASSERT_TRUE(device.TestConnection(&cut.document));
    EXPECT_EQ(record.Received(), "IN;PU0,500;PU0,0;EX;");
    EXPECT_FALSE(device.GetConnection()->IsOpen()) << "the test closes the connection";

    // No transport and no port to find one by: the cutter is not found.
    cut.Settings().connectionKind = CONNECTION_SERIAL;
    cut.Settings().PortRecord(PORT_RECORD_SERIAL).number = 0;
    // A second device, because the first one was given a transport; this one can only go by the
    // port settings.
    CQZ_MivoDeviceBrantle alone(&cut.cutter);
    EXPECT_FALSE(alone.TestConnection(&cut.document));
    EXPECT_EQ(alone.GetErrorCode(), DEVICE_ERROR_NO_CONNECTION);
}

}  // namespace device_rendering_test_cases
