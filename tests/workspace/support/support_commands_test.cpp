// The support commands' outside programs: the drivers' installer started
// through the privilege helper (a stand-in that records its arguments), and
// the report shown in the file manager over a private session bus; the web
// pages and the update check say so when nothing can take them.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/file_path.h"
#include "platform/files/file_manager.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/message_box.h"
#include "platform/text/utf.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window.h"
#include "workspace/window/workspace_commands.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"
#include "tests/workspace/window/recording_workspace.h"
#include "workspace/support/support_commands.h"

namespace {

// Waits until the file has the text the stand-in writes last, or the time
// runs out.
std::string WaitForFile(const std::filesystem::path& path, const std::string& ending) {
    // A steady clock keeps the limit at ten seconds even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string text;
    while (std::chrono::steady_clock::now() < deadline) {
        text = testing_support::readFile(path);
        // The length is checked first because the subtraction is unsigned: a text of 3 characters
        // against an ending of 5 would wrap to a huge position.
        if (text.size() >= ending.size() &&
            text.compare(text.size() - ending.size(), ending.size(), ending) == 0)
            return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // After a timeout the caller gets whatever was read last, perhaps an empty or partial text,
    // and its own comparison shows the difference.
    return text;
}

// The helper is a shell script that writes each argument in brackets on a line of its own, so the
// recorded text shows both how many arguments arrived and where each one began and ended.
TEST(SupportCommands, TheInstallerStartsThroughTheHelperAsOneArgument) {
    testing_support::TempDir dir;
    // The script writes to a temporary name and renames it at the end. The rename puts the
    // finished file in place in one step, so WaitForFile does not read half a record under the
    // final name.
    const auto helper = dir.write("bin/helper",
                                  "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done "
                                  "> \"$0.args.tmp\"\necho done >> \"$0.args.tmp\"\n"
                                  "mv \"$0.args.tmp\" \"$0.args\"\n");
    // Without the execute permission the script could not be started as a program.
    chmod(helper.c_str(), 0700);
    // The space and the semicolon would split this name into several words and a second command if
    // it went through a shell unquoted. The expected record has the whole path in one pair of
    // brackets.
    const auto installer = dir.write("My Drivers/install-drivers; rm -rf x", "#!/bin/sh\n");
    SetPrivilegeHelper(helper.string());
    // The return value tells only that the start worked. What the helper received is read from its
    // file, which may appear later.
    EXPECT_TRUE(StartDriverInstaller(installer.string()));
    EXPECT_EQ(WaitForFile(helper.string() + ".args", "done\n"),
              "[" + installer.string() + "]\ndone\n");
    // No installer: nothing starts.
    EXPECT_FALSE(StartDriverInstaller((dir / "My Drivers/missing").string()));
    // A folder exists but is no installer, so an existence check alone would not be enough here.
    EXPECT_FALSE(StartDriverInstaller((dir / "My Drivers").string()));
    // The helper's path is a setting of the process, so it is put back before other tests run.
    SetPrivilegeHelper("");
    EXPECT_EQ(PrivilegeHelper(), "/usr/bin/pkexec");
}

// The argument types here, as and s, have to match the format that AnswerShowItems unpacks. GDBus
// checks incoming calls against this description before it passes them to the handler.
constexpr char kFileManagerXml[] =
    "<node><interface name='org.freedesktop.FileManager1'>"
    "<method name='ShowItems'><arg type='as' direction='in'/><arg type='s' direction='in'/>"
    "</method></interface></node>";

// Shared by the tests, which clear it before use. It is filled on the thread of PrivateFileManager
// and read on the test's thread without a lock; AnswerShowItems adds the URIs before it replies,
// so a caller that has waited for the reply finds them complete.
std::vector<std::string> gShownUris;

void AnswerShowItems(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                     const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                     gpointer) {
    if (g_strcmp0(method, "ShowItems") == 0) {
        GVariantIter* uris = nullptr;
        const gchar* startup = nullptr;
        // The iterator is a new object and is freed below, while & makes the strings point into
        // parameters. That is why startup is not freed and each URI is copied into a std::string.
        g_variant_get(parameters, "(as&s)", &uris, &startup);
        const gchar* uri = nullptr;
        while (g_variant_iter_next(uris, "&s", &uri)) gShownUris.emplace_back(uri);
        g_variant_iter_free(uris);
        // ShowItems has no results, so the reply is empty, but it must still be sent: a caller
        // that waits for it would otherwise run into its timeout. The call also takes over the
        // invocation.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
}

// A private session bus with a stand-in file manager serving on a thread.
class PrivateFileManager {
public:
    // Everything up to the name request runs on the test's thread with blocking calls; only then
    // does the second thread start to serve. Failures do not throw but leave registered false.
    PrivateFileManager() {
        bus = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(bus);
        // Code that looks up the session bus by this variable now reaches the private one, so the
        // calls under test must run while this object lives.
        env.Set("DBUS_SESSION_BUS_ADDRESS", g_test_dbus_get_bus_address(bus));
        context = g_main_context_new();
        // GDBus delivers an object's method calls in the context that is the thread's default at
        // registration. Without this push they would go to the default context, which the serving
        // thread does not run.
        g_main_context_push_thread_default(context);
        // A connection of its own, apart from the shared one that g_bus_get hands out. The message
        // bus flag makes it introduce itself to the bus, which it must do before it can ask for a
        // name.
        connection = g_dbus_connection_new_for_address_sync(
            g_test_dbus_get_bus_address(bus),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kFileManagerXml, nullptr);
        static const GDBusInterfaceVTable table = {AnswerShowItems, nullptr, nullptr, {}};
        // Registration returns 0 on failure. The object is in place before the name is requested,
        // so whoever finds the name also finds the object.
        registered = connection && g_dbus_connection_register_object(
                                       connection, "/org/freedesktop/FileManager1",
                                       node->interfaces[0], &table, nullptr, nullptr, nullptr) > 0;
        // The registration keeps its own reference to the interface description, so the parsed
        // node can go now.
        g_dbus_node_info_unref(node);
        // A null result means that the call failed or that there was no connection; either one
        // clears registered.
        GVariant* owned =
            connection ? g_dbus_connection_call_sync(
                             connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", "RequestName",
                             g_variant_new("(su)", "org.freedesktop.FileManager1", 0u), nullptr,
                             G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr)
                       : nullptr;
        registered = registered && owned;
        if (owned) g_variant_unref(owned);
        // The pop has to happen on the thread that pushed. It also leaves the context free for the
        // serving thread to take.
        g_main_context_pop_thread_default(context);
        loop = g_main_loop_new(context, FALSE);
        // Serving on a separate thread lets the test's thread block in a call to the file manager
        // while the answer is being made.
        thread = std::thread([this] {
            g_main_context_push_thread_default(context);
            g_main_loop_run(loop);
            g_main_context_pop_thread_default(context);
        });
    }
    ~PrivateFileManager() {
        // The quit is queued in the context instead of being called directly. If the thread has
        // not entered its loop yet, a direct quit would be forgotten when the loop starts and the
        // join below would wait forever.
        g_main_context_invoke(
            context,
            [](gpointer data) -> gboolean {
                g_main_loop_quit(static_cast<GMainLoop*>(data));
                return G_SOURCE_REMOVE;
            },
            loop);
        // The thread uses the loop and the context until it ends, so they are released only after
        // the join.
        thread.join();
        if (connection) g_object_unref(connection);
        g_main_loop_unref(loop);
        g_main_context_unref(context);
        g_test_dbus_down(bus);
        g_object_unref(bus);
    }
    // True only when the connection, the object and the name request all succeeded. The tests
    // assert it first, so that a bus that did not start is not mistaken for an error in the code
    // under test.
    bool registered = false;

private:
    // Declared before the other private members and so destroyed after them, once the destructor's
    // body has already stopped the bus.
    testing_support::EnvGuard env;
    GTestDBus* bus = nullptr;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GDBusConnection* connection = nullptr;
    std::thread thread;
};

TEST(SupportCommands, TheReportIsShownSelectedInTheFileManager) {
    const PrivateFileManager fileManager;
    ASSERT_TRUE(fileManager.registered);
    gShownUris.clear();
    // The path need not exist. In the expected URI the space becomes %20, the quote %22 and the
    // semicolon %3B, while the slashes stay.
    EXPECT_TRUE(platform::ShowFileInFileManager("/home/u/Desktop/a \"b\"; c/MIVO_SysInfo.txt"));
    EXPECT_EQ(gShownUris, (std::vector<std::string>{
                              "file:///home/u/Desktop/a%20%22b%22%3B%20c/MIVO_SysInfo.txt"}));
    // A file URI needs an absolute path, so a relative one is refused.
    EXPECT_FALSE(platform::ShowFileInFileManager("relative/file.txt"));
}

TEST(SupportCommands, TheReportGoesToTheDesktopWithANoticeOfSuccess) {
    testing_support::TempDir dir;
    testing_support::EnvGuard env;
    // Both variables point into the temporary folder, so the report lands in its Desktop folder
    // and the user's own desktop and settings stay untouched.
    env.Set("HOME", dir.path().string());
    env.Set("XDG_CONFIG_HOME", (dir / "config").string());
    const PrivateFileManager fileManager;
    ASSERT_TRUE(fileManager.registered);
    gShownUris.clear();
    // With an older report in place, the checks of the first line and the ending also show that
    // its text was replaced.
    const auto report = dir.write("Desktop/MIVO_SysInfo.txt", "an older report\n");
    platform::HICON icon = nullptr;
    std::u16string text(200, u'\0');
    // The handler runs while WriteSystemInformation waits in its box. It reads the icon from
    // control 20 and the text from control 0xFFFF before it clicks OK, because the click closes
    // the box; without the click the command would not return.
    platform::headless::SetModalHandler([&](platform::HWND box) {
        icon = reinterpret_cast<platform::HICON>(
            platform::SendMessageW(platform::GetDlgItem(box, 20), platform::STM_GETICON, 0, 0));
        // The buffer starts with 200 null characters and is cut to the length copied, as the
        // leftover nulls would make the comparison below fail.
        text.resize(static_cast<std::size_t>(platform::GetWindowTextW(
            platform::GetDlgItem(box, 0xFFFF), text.data(), static_cast<int>(text.size()))));
        platform::SendMessageW(platform::GetDlgItem(box, platform::IDOK), platform::BM_CLICK, 0, 0);
    });
    CQZ_MivoWorkspaceCommands commands;
    commands.WriteSystemInformation();
    // The handler refers to local variables, so it is removed before they go out of scope.
    platform::headless::SetModalHandler(nullptr);
    EXPECT_EQ(icon, platform::SystemIcon(platform::IDI_INFORMATION));
    EXPECT_EQ(text, u"The file \"MIVO_SysInfo.txt\" was created on your Desktop.");
    const std::string written = testing_support::readFile(report);
    // Searching backwards from position 0 can match only at the very start, so this is a test of
    // the prefix.
    EXPECT_EQ(written.rfind("MIVO: 1;31\n", 0), 0u);
    EXPECT_EQ(written.substr(written.size() - 6), "\n[END]");
    ASSERT_EQ(gShownUris.size(), 1u);
    EXPECT_EQ(gShownUris[0], "file://" + report.string());
}

// From the main window the notice and the error both belong to it: a box
// without an owner leaves the window without its keyboard once it closes.
using SupportCommandsInMainWindow = workspace_test::WorkspaceTest;

TEST_F(SupportCommandsInMainWindow, TheSystemInformationBoxesBelongToTheMainWindow) {
    const PrivateFileManager fileManager;
    ASSERT_TRUE(fileManager.registered);
    struct CASE {
        const char* name;
        bool writable;
        platform::HICON icon;
    };
    const CASE cases[] = {
        {"the report is written", true, platform::SystemIcon(platform::IDI_INFORMATION)},
        // A folder where the report goes: the write fails.
        {"the report cannot be written", false, platform::SystemIcon(platform::IDI_ERROR)},
    };
    const std::filesystem::path report = temp_ / "Desktop" / "MIVO_SysInfo.txt";
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file or the folder that an earlier case left, so the cases do not depend on
        // their order.
        std::filesystem::remove_all(report);
        // A folder of that name stops the write for root as well, which taking away permissions
        // would not.
        if (!c.writable) std::filesystem::create_directories(report);
        std::vector<platform::HWND> owners;
        platform::HICON icon = nullptr;
        platform::headless::SetModalHandler([&](platform::HWND box) {
            owners.push_back(platform::GetWindow(box, platform::GW_OWNER));
            icon = reinterpret_cast<platform::HICON>(platform::SendMessageW(
                platform::GetDlgItem(box, 20), platform::STM_GETICON, 0, 0));
            platform::SendMessageW(platform::GetDlgItem(box, platform::IDOK), platform::BM_CLICK,
                                   0, 0);
        });
        // The qualified name calls this base class's own version, without virtual dispatch.
        window->CQZ_MivoWorkspaceCommands::WriteSystemInformation();
        platform::headless::SetModalHandler(nullptr);
        // Comparing the whole list checks two things at once: exactly one box appeared, and the
        // main window owns it.
        EXPECT_EQ(owners, std::vector<platform::HWND>{window->GetHwnd()});
        EXPECT_EQ(icon, c.icon);
    }
}

// Help, Technical Support and Check for Updates: a page the desktop takes
// opens with no box; one it refuses, and the update check without an update
// service, get a box over the main window that says why.
TEST_F(SupportCommandsInMainWindow, CommandsThatCannotReachTheirPageSaySo) {
    struct CASE {
        const char* name;
        std::function<void()> run;
        std::string address;  // empty: the update check
    };
    const CASE cases[] = {
        {"Help", [&] { window->CQZ_MivoWorkspaceCommands::OpenHelp(); }, kHelpAddress},
        {"Technical Support",
         [&] { window->CQZ_MivoWorkspaceCommands::OpenTechnicalSupportPage(); },
         kTechnicalSupportAddress},
        {"Check for Updates",
         [&] { window->CQZ_MivoWorkspaceDialog::CheckForUpdatesWithUserInterface(); }, ""},
    };
    for (const CASE& c : cases) {
        // Each command runs with addresses taken and refused. The update check has no address, so
        // it must show its box both times.
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (refused ? ", refused" : ", taken"));
            std::vector<std::u16string> texts, captions;
            std::vector<platform::HWND> owners;
            platform::headless::SetModalHandler([&](platform::HWND box) {
                owners.push_back(platform::GetWindow(box, platform::GW_OWNER));
                // The buffers are zeroed and a longer text would be cut, so the message with its
                // address has to fit in 511 characters for the search below.
                char16_t text[512] = {}, caption[128] = {};
                platform::GetWindowTextW(platform::GetDlgItem(box, 0xFFFF), text, 512);
                platform::GetWindowTextW(box, caption, 128);
                texts.emplace_back(text);
                captions.emplace_back(caption);
                platform::SendMessageW(platform::GetDlgItem(box, platform::IDOK),
                                       platform::BM_CLICK, 0, 0);
            });
            // Refusal is a setting of the headless platform, not of this test. It is put back
            // right after the run, before any assertion can leave the test.
            platform::headless::RefuseAddresses(refused);
            // The list of opened addresses keeps growing over the runs, so only its growth is
            // compared.
            const std::size_t before = platform::headless::OpenedAddresses().size();
            c.run();
            platform::headless::RefuseAddresses(false);
            platform::headless::SetModalHandler(nullptr);
            const std::vector<std::string> opened = platform::headless::OpenedAddresses();
            // Help taken gives true and one more address; Help refused and both runs of the update
            // check give false and the same count.
            const bool opens = !c.address.empty() && !refused;
            ASSERT_EQ(opened.size(), before + (opens ? 1u : 0u));
            if (opens) {
                EXPECT_EQ(opened.back(), c.address);
                // A page that was taken shows no box, so the checks below do not apply to it.
                EXPECT_TRUE(texts.empty());
                continue;
            }
            // The checks below read element 0, so the test must stop here if no box came.
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(owners[0], window->GetHwnd());
            EXPECT_EQ(captions[0], platform::Utf8ToUtf16(c.name));
            if (c.address.empty()) {
                EXPECT_NE(texts[0].find(u"No update service"), std::u16string::npos) << "no why";
            } else {
                EXPECT_NE(texts[0].find(u"could not be opened"), std::u16string::npos);
                // The box also has to name the address that was refused.
                EXPECT_NE(texts[0].find(platform::Utf8ToUtf16(c.address)), std::u16string::npos);
            }
        }
    }
}

}  // namespace
