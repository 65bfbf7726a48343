// The connection side of the General pane: the kinds the mask offers, the
// port lists behind each kind, "<Auto Detect>", the refresh button, the
// TCP/IP box, and the connection test against a fake cutter on a
// pseudo-terminal.
#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "device/localnet/dnssd_binding.h"
#include "foundation/prefs/preferences.h"
#include "tests/cutui/general/general_fixture.h"
#include "tests/device/transports/pty_cutter.h"

using namespace general_test;
using namespace platform;

namespace {

// Follows a connection from the chosen kind through its port list and stored port to the bytes
// that reach a cutter. The tests fill Settings() before Open(), then work the controls or call the
// pane's methods, and compare the stored settings with what is shown. The tests with a fake cutter
// register a pseudo-terminal under the number kCom, which is also its index in the port box
// because item 0 is "<Auto Detect>". Where bytes are expected, a second thread reads them while
// the test thread is busy inside the connection test.
constexpr std::int32_t kCom = 7;

TEST_F(GeneralPaneTest, EveryMaskBitGivesTheKindsInTableOrderWithUsbLast) {
    // 0x7FF sets the eleven lowest bits, one for each name expected below.
    Settings().connectionKinds = 0x7FF;
    Open();
    const char16_t* expected[] = {u"Air Print",     u"Bluetooth",        u"Bluetooth LE",
                                  u"File",          u"Local Network",    u"Parallel (LPT)",
                                  u"Printer",       u"Saga ARMS Server", u"Serial (COM)",
                                  u"TCP/IP",        u"USB"};
    ASSERT_EQ(Count(GENERAL_ITEM_CONNECTION), 11);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(ItemText(GENERAL_ITEM_CONNECTION, i), expected[i]);
    // Each mask bit alone offers its kind alone (Bluetooth 0x8, parallel 0x4).
    for (const CONNECTION_KIND_ENTRY& entry : kConnectionKindEntries) {
        // Each pass changes the mask of the open pane and refills it directly. The refill has to
        // replace the old entries: one that appended would give two kinds on the second pass.
        Settings().connectionKinds = FindConnectionKind(entry.kind)->bit;
        pane->FillConnectionKinds();
        ASSERT_EQ(pane->connectionKindList.size(), 1u);
        EXPECT_EQ(pane->connectionKindList[0], entry.kind);
        EXPECT_EQ(ItemText(GENERAL_ITEM_CONNECTION, 0), entry.text);
    }
}

TEST_F(GeneralPaneTest, KindsShowTheirListsAndTheAddressBox) {
    Settings().connectionKinds = 0x7FF;
    Settings().connectionKind = CONNECTION_USB;
    Open();
    EXPECT_EQ(Driver().Text(GENERAL_ITEM_PORT_LABEL), u"Port:");
    EXPECT_EQ(Count(GENERAL_ITEM_PORT), 100);  // "<Auto Detect>" and 99 ports
    EXPECT_EQ(ItemText(GENERAL_ITEM_PORT, 0), u"<Auto Detect>");
    // Kept for comparison: choosing the file kind stores the kind but leaves the current list
    // pointing at the USB ports.
    DEVICE_PORT_LIST* usb = pane->currentList;

    ChooseKind(CONNECTION_FILE);
    EXPECT_EQ(Settings().connectionKind, CONNECTION_FILE);
    EXPECT_EQ(pane->currentList, usb);

    ChooseKind(CONNECTION_TCP);
    EXPECT_EQ(Driver().Text(GENERAL_ITEM_PORT_LABEL), u"IP:");
    EXPECT_TRUE(Driver().Visible(GENERAL_ITEM_ADDRESS));
    EXPECT_FALSE(Driver().Visible(GENERAL_ITEM_PORT));

    ChooseKind(CONNECTION_PRINT_SERVER);
    EXPECT_FALSE(Driver().Visible(GENERAL_ITEM_ADDRESS));
    EXPECT_TRUE(Driver().Visible(GENERAL_ITEM_PORT));
    ASSERT_EQ(pane->currentList->size(), 1u);
    const DEVICE_PORT& server = *pane->currentList->front();
    EXPECT_EQ(server.number, 9101);
    EXPECT_EQ(server.path.view(), u"127.0.0.1");
    // The one server plus "<Auto Detect>" makes two items, while the list behind the box holds
    // just the server.
    EXPECT_EQ(Count(GENERAL_ITEM_PORT), 2);

    // Without a DNS-SD library there is no browser (whatever the machine's
    // own service discovery offers): "<Auto Detect>" alone.
    struct NO_DNSSD {
        // The library name outlives this test, so the destructor clears it however the test body
        // is left. The object has to exist before the local network kind is chosen, since that
        // choice is what looks for services.
        NO_DNSSD() { SetDnsSdLibraryName("libzv-test-absent-dnssd.so.1"); }
        ~NO_DNSSD() { SetDnsSdLibraryName(nullptr); }
    } noDnsSd;
    ChooseKind(CONNECTION_LOCAL_NETWORK);
    EXPECT_EQ(Count(GENERAL_ITEM_PORT), 1);
    ChooseKind(CONNECTION_BLUETOOTH);
    EXPECT_EQ(Count(GENERAL_ITEM_PORT), 1);
}

TEST_F(GeneralPaneTest, WithoutTheListFeatureThePortBoxShowsTheUsbList) {
    // Serial is stored as the kind, yet the USB list is shown: without the feature the stored kind
    // does not pick the list, and the kind box stays empty.
    Settings().cutSettingsFeatures &= ~FEATURE_CONNECTION_LIST;
    Settings().connectionKind = CONNECTION_SERIAL;
    Open();
    EXPECT_EQ(Count(GENERAL_ITEM_CONNECTION), 0);
    EXPECT_EQ(Driver().Text(GENERAL_ITEM_PORT_LABEL), u"Port:");
    EXPECT_EQ(pane->currentList, &pane->portLists[PORT_LIST_USB]);
}

TEST_F(GeneralPaneTest, AutoDetectAppliesNoPortAndARefreshRebuildsTheList) {
    Settings().connectionKinds = 0x7FF;
    Settings().connectionKind = CONNECTION_SERIAL;
    Open();
    // Item 0 is "<Auto Detect>", so item 3 is port number 3.
    Driver().Select(GENERAL_ITEM_PORT, 3);
    EXPECT_EQ(Settings().GetConnectionPort()->number, 3);
    EXPECT_EQ(Settings().GetConnectionPort()->kind, DEVICE_PORT_SERIAL);
    Driver().Select(GENERAL_ITEM_PORT, 0);
    // Auto detect counts as a successful apply, but it clears the port chosen just before instead
    // of keeping number 3.
    EXPECT_TRUE(pane->ApplyControls());
    EXPECT_FALSE(IsDevicePortSet(*Settings().GetConnectionPort()));

    // Only the address is compared, never what it points to, because the refresh below replaces
    // the entries. A rebuilt list would hold equal ports, so comparing their values could not tell
    // it from a kept one.
    const DEVICE_PORT* first = pane->portLists[PORT_LIST_SERIAL].front().get();
    ChooseKind(CONNECTION_USB);
    ChooseKind(CONNECTION_SERIAL);
    EXPECT_EQ(pane->portLists[PORT_LIST_SERIAL].front().get(), first) << "a kind switch keeps the list";
    Driver().Click(GENERAL_ITEM_REFRESH_PORTS);
    EXPECT_EQ(pane->portLists[PORT_LIST_SERIAL].size(), 99u);
    EXPECT_NE(pane->portLists[PORT_LIST_SERIAL].front().get(), first) << "refresh rebuilds it";
}

TEST_F(GeneralPaneTest, AnEmptyAddressStoresNothingAndATypedOneBecomesThePort) {
    Settings().connectionKinds = 0x7FF;
    Settings().connectionKind = CONNECTION_TCP;
    // Empties the stored address, so that the box opens without one.
    Settings().PortRecord(PORT_RECORD_TCP).path.Assign(u"");
    Open();
    // The two calls answer differently for the same empty box: the port selection reports that
    // nothing was stored, while applying the whole group still succeeds.
    EXPECT_FALSE(pane->ApplyPortSelection());
    EXPECT_TRUE(pane->ApplyControls()) << "the group never keeps its host open";
    Driver().SetText(GENERAL_ITEM_ADDRESS, u"192.168.1.20");
    EXPECT_TRUE(pane->ApplyPortSelection());
    EXPECT_EQ(Settings().GetConnectionPort()->path.view(), u"192.168.1.20");
}

TEST_F(GeneralPaneTest, APtyRegisteredAsAComPortIsListedByName) {
    // The fake registers its port when it is built, so it comes before Open fills the list.
    device_test::PtyCutter fake(kCom);
    ASSERT_TRUE(fake.ok);
    Settings().connectionKinds = 0x7FF;
    Settings().connectionKind = CONNECTION_SERIAL;
    Open();
    const std::u16string shown = ItemText(GENERAL_ITEM_PORT, kCom);
    // A registered port shows its device path in brackets after its name; the same index in the
    // parallel list is plain LPT7.
    EXPECT_EQ(shown, u"COM7 (" + Utf8ToUtf16(fake.slavePath) + u")");
    // The parallel list is not named after the COM ports.
    ChooseKind(CONNECTION_PARALLEL);
    EXPECT_EQ(ItemText(GENERAL_ITEM_PORT, kCom), u"LPT7");
}

// The test applies the port first, then sends its motion to the cutter
// behind the please-wait window.
TEST_F(GeneralPaneTest, TheConnectionTestMovesTheFakeCuttersHead) {
    device_test::PtyCutter fake(kCom);
    ASSERT_TRUE(fake.ok);
    Settings().connectionKinds = 0x7FF;
    Settings().connectionKind = CONNECTION_SERIAL;
    // Set in the global preferences, not in the cutter's settings; the check after the run shows
    // that the test copies it into the port settings. It is emptied at the end so that later tests
    // do not inherit it.
    CQZ_Preferences::Global().wifiPassword.Assign(u"tablet-secret");
    Open();
    Driver().Select(GENERAL_ITEM_PORT, kCom);
    std::string received;
    // The reader starts first because RunConnectionTest does not return until the test is over. It
    // waits for the 20 bytes of the whole motion: 3 for IN, 8 and 6 for the two moves and 3 for
    // EX, separators included.
    std::thread reader([&] { received = fake.Receive(std::string("IN;PU0,500;PU0,0;EX;").size()); });
    pane->RunConnectionTest();
    // The join also makes it valid to read the string that the other thread wrote.
    reader.join();
    EXPECT_EQ(received, "IN;PU0,500;PU0,0;EX;");
    EXPECT_EQ(Settings().portSettings.localNetworkPassword.view(), u"tablet-secret");
    EXPECT_TRUE(Driver().Enabled(GENERAL_ITEM_TEST_CONNECTION));
    CQZ_Preferences::Global().wifiPassword.Assign(u"");
}

// Cancelling the confirmation starts nothing; OK runs the test.
TEST_F(GeneralPaneTest, TheConfirmationDecidesWhetherTheTestRuns) {
    device_test::PtyCutter fake(kCom);
    ASSERT_TRUE(fake.ok);
    Settings().connectionKinds = 0x7FF;
    Settings().connectionKind = CONNECTION_SERIAL;
    Open();
    Driver().Select(GENERAL_ITEM_PORT, kCom);
    headless::SetModalHandler([](HWND dialog) {
        // Cancels only a dialog with an OK button that appears while no please-wait window exists,
        // which is the confirmation. The message is posted, so the dialog's own loop handles it
        // after this handler has returned.
        if (GetDlgItem(dialog, IDOK) && !FindWindowW(nullptr, u"Please Wait..."))
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Driver().Click(GENERAL_ITEM_TEST_CONNECTION);
    headless::SetModalHandler(nullptr);
    pollfd watch{fake.master, POLLIN, 0};
    // poll returns 0 when 300 ms pass with nothing to read, so a test that started in spite of the
    // cancel would show up here.
    EXPECT_EQ(::poll(&watch, 1, 300), 0) << "no bytes without OK";
}

TEST_F(GeneralPaneTest, OkInTheConfirmationRunsTheTestOnce) {
    device_test::PtyCutter fake(kCom);
    ASSERT_TRUE(fake.ok);
    Settings().connectionKinds = 0x7FF;
    Settings().connectionKind = CONNECTION_SERIAL;
    Open();
    Driver().Select(GENERAL_ITEM_PORT, kCom);
    int questions = 0;
    headless::SetModalHandler([&questions](HWND dialog) {
        char16_t caption[64] = {};
        GetWindowTextW(dialog, caption, 64);
        // The please-wait window comes through this handler too. Matching the caption keeps it
        // from being counted as a question or answered with OK.
        if (std::u16string(caption) != u"Test Connection") return;
        ++questions;
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    const std::string once = "IN;PU0,500;PU0,0;EX;";
    std::string received;
    std::thread reader([&] { received = fake.Receive(once.size()); });
    Driver().Click(GENERAL_ITEM_TEST_CONNECTION);
    reader.join();
    headless::SetModalHandler(nullptr);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(received, once);
    pollfd watch{fake.master, POLLIN, 0};
    // The reader has already taken the bytes of one run, so anything still readable would belong
    // to a second.
    EXPECT_EQ(::poll(&watch, 1, 300), 0) << "the test ran more than once";
}

// A cutter that holds XOFF: the window keeps answering while the test
// waits, Cancel ends the test, and the pane may go at once.
TEST_F(GeneralPaneTest, CancelEndsATestStuckOnXoff) {
    device_test::PtyCutter fake(kCom);
    ASSERT_TRUE(fake.ok);
    Settings().connectionKinds = 0x7FF;
    Settings().connectionKind = CONNECTION_SERIAL;
    Open();
    Driver().Select(GENERAL_ITEM_PORT, kCom);
    // The line is held before the test opens it.
    fake.Send(0x13);
    // The terminal acts on the XOFF byte in its own time. Without this wait the test could send
    // its motion before the line is held and finish normally.
    ASSERT_TRUE(fake.WaitOutputHeld(true));
    std::atomic<bool> answered{false};
    headless::SetModalHandler([&](HWND dialog) {
        // The handler runs on the window thread, which has to go back to its message loop, so the
        // delay and the cancel come from another thread. SendMessageW blocks that thread until the
        // window replies, which makes the result proof that the loop is still running. The flag is
        // stored before the cancel is posted, so it is set by the time the cancel can end the
        // test.
        std::thread([&answered, dialog] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            // The window thread still answers a message sent from here.
            answered = SendMessageW(dialog, WM_GETTEXTLENGTH, 0, 0) > 0;
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        }).detach();
    });
    const auto start = std::chrono::steady_clock::now();
    pane->RunConnectionTest();
    headless::SetModalHandler(nullptr);
    EXPECT_TRUE(answered);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    // Destroys the pane straight after the cancel, with the line still held, so any work left
    // behind would have to do without it.
    pane.reset();
}

}  // namespace
