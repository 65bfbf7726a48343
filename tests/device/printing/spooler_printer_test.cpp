// The raw printer transport against a print server of the test's own: the
// bytes of a cut reach the printer untouched, in the jobs the settings ask
// for; refusals of the spooler end what was started.
#include "device/printing/spooler_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutter/models/brantle.h"
#include "cutter/settings/cutter_settings.h"
#include "device/transports/usb_brantle.h"
#include "private_print_server.h"
#include "support/wait_until.h"

namespace {

using namespace std::chrono_literals;
using printing_test::LoopbackPrinter;
using printing_test::PrivatePrintServer;

// The printer is declared before the server, so it is destroyed after it: cupsd has ended before
// its device goes away.
class SpoolerTransportTest : public ::testing::Test {
protected:
    // The order follows the dependencies: the queue needs a running server and the port that goes
    // into its URI. A failed assertion here keeps the test body from running. The queue gets no
    // PPD, so no driver stands between the job and the device.
    void SetUp() override {
        ASSERT_TRUE(server.Started()) << "cupsd did not start";
        ASSERT_NE(printer.Port(), 0);
        ASSERT_TRUE(server.AddQueue("cutter", printer.Uri()));
    }

    // cupsd can report a job as completed before the listener thread has stored its bytes, so
    // tests that read Received() wait for this as well.
    bool WaitForConnections(std::size_t count) {
        return testing_support::WaitUntil([&] { return printer.Received().size() >= count; }, 60s,
                                          20ms);
    }

    // The name is that of the CUPS queue, not a device path; the transport finds the printer by
    // it.
    static DEVICE_PORT PrinterPort(const char* name) {
        DEVICE_PORT port;
        port.kind = DEVICE_PORT_PRINTER;
        port.name = CQZ_String::FromUtf8(name);
        return port;
    }

    LoopbackPrinter printer;
    PrivatePrintServer server;
};

// Every byte value, CR and LF among them, so that any filtering shows.
std::string BinaryChunk(int seed) {
    std::string bytes;
    // As 7 is odd, the 256 steps reach each byte value once, whatever the seed. With seed 0 they
    // run 0, 7, 14 and so on, and i = 37 gives 259, which wraps to 3. With the nine characters
    // added below, a chunk has 265 bytes.
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>((i * 7 + seed) & 0xFF));
    return bytes + "\r\nPU0,0;\n";
}

TEST_F(SpoolerTransportTest, OneOpenJobCarriesEveryWriteByteForByte) {
    CQZ_MivoDevice_GenericPrinterRaw transport(nullptr);
    const DEVICE_PORT port = PrinterPort("cutter");
    transport.SetDevicePort(&port);
    PORT_SETTINGS settings;
    settings.oneDocumentPerWrite = false;
    ASSERT_TRUE(transport.Open(settings));
    // Without a document per write, Open itself starts the job and its page, before any data.
    EXPECT_NE(transport.GetJobId(), 0);
    EXPECT_TRUE(transport.IsPageOpen());

    std::string expected;
    for (int chunk = 0; chunk < 3; ++chunk) {
        const std::string bytes = BinaryChunk(chunk);
        std::uint32_t written = 0;
        ASSERT_TRUE(transport.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), written));
        EXPECT_EQ(written, bytes.size());
        expected += bytes;
    }
    // The start value 7 shows that the failed read really sets the count to 0.
    std::uint32_t read = 7;
    char buffer[4];
    EXPECT_FALSE(transport.Read(buffer, sizeof buffer, read));
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(transport.Close());
    EXPECT_FALSE(transport.IsPrinterOpen());

    ASSERT_TRUE(server.WaitForCompleted("cutter", 1));
    ASSERT_TRUE(WaitForConnections(1));
    // Asking for all jobs, not just completed ones, also catches an extra job that is still
    // waiting.
    const auto jobs = server.Jobs("cutter", CUPS_WHICHJOBS_ALL);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "MIVO");
    const auto received = printer.Received();
    ASSERT_EQ(received.size(), 1u);
    // Both strings carry their length, so the NUL bytes in the chunks are compared too.
    EXPECT_EQ(received[0], expected);
}

TEST_F(SpoolerTransportTest, OneDocumentPerWriteMakesAJobOfEachWrite) {
    CQZ_MivoDevice_GenericPrinterRaw transport(nullptr);
    const DEVICE_PORT port = PrinterPort("cutter");
    transport.SetDevicePort(&port);
    PORT_SETTINGS settings;
    settings.oneDocumentPerWrite = true;
    ASSERT_TRUE(transport.Open(settings));
    EXPECT_EQ(transport.GetJobId(), 0) << "no job before the first write";

    std::vector<std::string> sent;
    for (int chunk = 0; chunk < 3; ++chunk) {
        // The seeds 0, 31 and 62 make the three chunks differ, so a swapped or repeated job shows
        // in the last comparison.
        sent.push_back(BinaryChunk(chunk * 31));
        std::uint32_t written = 0;
        ASSERT_TRUE(transport.Write(sent.back().data(),
                                    static_cast<std::uint32_t>(sent.back().size()), written));
        EXPECT_EQ(written, sent.back().size());
    }
    EXPECT_TRUE(transport.Close());

    ASSERT_TRUE(server.WaitForCompleted("cutter", 3));
    ASSERT_TRUE(WaitForConnections(3));
    const auto jobs = server.Jobs("cutter", CUPS_WHICHJOBS_ALL);
    ASSERT_EQ(jobs.size(), 3u);
    for (const auto& job : jobs) EXPECT_EQ(job.title, "MIVO");
    // This checks the order as well: the first write must be the first connection.
    EXPECT_EQ(printer.Received(), sent);
}

TEST_F(SpoolerTransportTest, ClearingOneDocumentPerWriteStartsTheJobThen) {
    CQZ_MivoDevice_GenericPrinterRaw transport(nullptr);
    const DEVICE_PORT port = PrinterPort("cutter");
    transport.SetDevicePort(&port);
    PORT_SETTINGS settings;
    settings.oneDocumentPerWrite = true;
    ASSERT_TRUE(transport.Open(settings));
    EXPECT_EQ(transport.GetJobId(), 0);

    settings.oneDocumentPerWrite = false;
    // The change is made on an open transport that has no job yet. It must start job and page at
    // once, not at the next write.
    EXPECT_TRUE(transport.SetPortSettings(settings));
    EXPECT_NE(transport.GetJobId(), 0);
    EXPECT_TRUE(transport.IsPageOpen());
    const std::string bytes = BinaryChunk(5);
    std::uint32_t written = 0;
    ASSERT_TRUE(transport.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), written));
    EXPECT_TRUE(transport.Close());
    // Only the bytes matter here, so there is no wait for cupsd to mark the job as completed.
    ASSERT_TRUE(WaitForConnections(1));
    EXPECT_EQ(printer.Received(), std::vector<std::string>{bytes});
}

// A cutter whose connection is a printer: the dispatcher makes the raw
// transport for the port's name and the cut arrives as one job.
TEST_F(SpoolerTransportTest, CutThroughAPrinterPortArrivesInOneJob) {
    CQZ_MivoCutter_Brantle cutter;
    CQZ_MivoCutterSettings& cutterSettings = *cutter.GetSettings();
    cutterSettings.connectionKind = CONNECTION_PRINTER;
    // The queue name goes into the cutter's own settings; the dispatcher gets no port directly and
    // has to take it from there.
    cutterSettings.PortRecord(PORT_RECORD_PRINTER).name = CQZ_String::FromUtf8("cutter");
    CQZ_MivoUsb_Brantle dispatcher;
    ASSERT_TRUE(dispatcher.OpenFromSettings(&cutter));
    // The cast checks the type of the transport made, which must hold before anything is sent.
    ASSERT_NE(dynamic_cast<CQZ_MivoDevice_GenericPrinterRaw*>(dispatcher.GetTransport(PLACE_SPOOLER)),
              nullptr);
    ASSERT_TRUE(dispatcher.OpenTransport(PORT_SETTINGS{}));
    // The length is given because the second byte is NUL: built from the bare literal, the string
    // would end after one byte.
    const std::string header = std::string("\x1b\x00\x10\r\xff", 5);
    const std::string text = "IN;\nPU0,0;\r\nPD100,100;\n";
    std::uint32_t written = 0;
    ASSERT_TRUE(dispatcher.Write(header.data(), 5, written));
    ASSERT_TRUE(dispatcher.Write(text.data(), static_cast<std::uint32_t>(text.size()), written));
    EXPECT_TRUE(dispatcher.CloseAll());

    ASSERT_TRUE(server.WaitForCompleted("cutter", 1));
    ASSERT_TRUE(WaitForConnections(1));
    const auto jobs = server.Jobs("cutter", CUPS_WHICHJOBS_ALL);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "MIVO");
    // The two writes must arrive joined, with nothing between header and text.
    EXPECT_EQ(printer.Received(), std::vector<std::string>{header + text});
}

TEST_F(SpoolerTransportTest, UnknownPrinterDoesNotOpen) {
    // An unknown name, an empty one and an existing queue name with a suffix must all be refused.
    // The last two would show a fallback to a default queue or to "cutter".
    for (const char* name : {"no-such-queue", "", "cutter/x"}) {
        SCOPED_TRACE(name);
        CQZ_MivoDevice_GenericPrinterRaw transport(nullptr);
        const DEVICE_PORT port = PrinterPort(name);
        transport.SetDevicePort(&port);
        EXPECT_FALSE(transport.Open(PORT_SETTINGS{}));
        EXPECT_FALSE(transport.IsPrinterOpen());
        std::uint32_t written = 9;
        EXPECT_FALSE(transport.Write("x", 1, written));
        EXPECT_EQ(written, 0u);
        // Close succeeds although nothing was opened, so callers can call it after a failed Open.
        EXPECT_TRUE(transport.Close());
    }
    EXPECT_TRUE(server.Jobs("cutter", CUPS_WHICHJOBS_ALL).empty());
}

// A spooler that records the calls and refuses what the test asks it to.
class RecordingSpooler : public CQZ_Spooler {
public:
    // The list belongs to the test, because the spooler itself is handed over to the transport. It
    // must outlive the spooler.
    explicit RecordingSpooler(std::vector<std::string>& calls) : calls(calls) {}
    bool refusePage = false;
    bool refuseWrite = false;

    bool OpenPrinter(const std::string& name) override {
        calls.push_back("open " + name);
        return true;
    }
    void ClosePrinter() override { calls.push_back("close"); }
    std::int32_t StartDocument(const std::string& name) override {
        calls.push_back("document " + name);
        // Numbers start at 1, as the transport reports 0 for no job.
        return ++lastJob;
    }
    bool StartPage(const char*) override {
        calls.push_back("page");
        return !refusePage;
    }
    bool WritePage(const void*, std::uint32_t length) override {
        calls.push_back("write " + std::to_string(length));
        return !refuseWrite;
    }
    bool EndPage() override {
        calls.push_back("end page");
        return true;
    }
    bool EndDocument(std::int32_t job, bool pageSent) override {
        // The flag tells whether a page was begun, and the word added here makes it visible in the
        // expected lists.
        calls.push_back("end document " + std::to_string(job) + (pageSent ? " sent" : " withdrawn"));
        return true;
    }
    // The wait returns at once and is not recorded, so the lists say nothing about it.
    SPOOLER_JOB_STATE WaitForJob(std::int32_t, std::chrono::milliseconds) override {
        return SPOOLER_JOB_COMPLETED;
    }
    int LastError() const override { return 1234; }

private:
    std::vector<std::string>& calls;
    std::int32_t lastJob = 0;
};

TEST(SpoolerTransportRefusals, EndsWhatWasStarted) {
    struct Case {
        const char* name;
        bool perWrite;
        bool refusePage;
        bool refuseWrite;
        bool opens;
        bool writes;
        std::vector<std::string> calls;
    };
    // A refused page has no "end page" and its document is withdrawn. After a refused write the
    // page is still ended and the document counts as sent. Per write, Open succeeds even in the
    // refusing cases, because document and page come only with the first write.
    const std::vector<Case> cases = {
        {"page refused at open", false, true, false, false, false,
         {"open q", "document MIVO", "page", "end document 1 withdrawn", "close"}},
        {"write refused in the open job", false, false, true, true, false,
         {"open q", "document MIVO", "page", "write 3", "end page", "end document 1 sent",
          "close"}},
        {"page refused per write", true, true, false, true, false,
         {"open q", "document MIVO", "page", "end document 1 withdrawn", "close"}},
        {"write refused per write", true, false, true, true, false,
         {"open q", "document MIVO", "page", "write 3", "end page", "end document 1 sent",
          "close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        // The flags are set through this pointer before the move, after which the transport owns
        // the spooler.
        auto spooler = std::make_unique<RecordingSpooler>(calls);
        spooler->refusePage = c.refusePage;
        spooler->refuseWrite = c.refuseWrite;
        CQZ_MivoDevice_GenericPrinterRaw transport(nullptr, std::move(spooler));
        DEVICE_PORT port;
        port.kind = DEVICE_PORT_PRINTER;
        port.name = CQZ_String::FromUtf8("q");
        transport.SetDevicePort(&port);
        PORT_SETTINGS settings;
        settings.oneDocumentPerWrite = c.perWrite;
        EXPECT_EQ(transport.Open(settings), c.opens);
        EXPECT_TRUE(transport.IsPrinterOpen()) << "the printer stays open until Close";
        std::uint32_t written = 5;
        // When Open was refused there is no write, so the first case's list goes from the
        // withdrawn document straight to the close.
        if (c.opens) {
            EXPECT_EQ(transport.Write("abc", 3, written), c.writes);
            EXPECT_EQ(written, c.writes ? 3u : 0u);
        }
        EXPECT_TRUE(transport.Close());
        EXPECT_FALSE(transport.IsPrinterOpen());
        // The lists are compared after Close, since its "close" is their last entry. They check
        // the order of the calls, not which transport method made them.
        EXPECT_EQ(calls, c.calls);
    }
}

}  // namespace
