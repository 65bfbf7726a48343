// A store order file opened with the running program: the program started
// with the order asks for a sign-in, the user types name and password into
// the sign-in window, the download window shows the order's item finish and
// the design lands in the "Design Downloads" folder. A second start with
// another order hands it to the first program, which queues it. The library
// window then shows the downloaded design under its "Design Downloads"
// folder, and a click on its thumbnail puts it on the mat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "geometry/units.h"
// The driver compiled with this file brings Xlib's Status macro along.
#pragma push_macro("Status")
#undef Status
#include "library/container/digi_bundle.h"
#include "library/container/digi_file.h"
#include "library/container/tag_contents.h"
#include "library/container/tag_header.h"
#pragma pop_macro("Status")
#include "model/kinds/shape.h"
#include "online/account/online_protocol.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/online/support/design_containers.h"
#include "tests/online/support/online_test_service.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "window_manager.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;
using online_testing::Answer;
using online_testing::OnlineTestService;
using online_testing::ServiceReply;

const char* const kLogin = "/account/share/share_login.php";
const char* const kDownload = "/account/share/share_download.php";
const char* const kUserId = "anna-42";

std::string Order(int id, const std::string& name) {
    const std::string item = "<file i=\"" + std::to_string(id) + "\" k=\"" +
                             std::to_string(id * 10) + "\" s=\"12\" ft=\"mivo\" c=\"c\" n=\"" +
                             name + "\"/>";
    return EncipherOrder("<order><salesorder>" + item + "</salesorder></order>", kUserId);
}

std::string DownloadKey(int id) {
    return std::string(kDownload) + "#v1=" + std::to_string(42 + DOWNLOAD_USER_NUMBER_OFFSET) +
           "&v2=" + std::to_string(id) + "&v3=" + std::to_string(id * 10) + "&v4=mivo";
}

// The thumbnail's fill: the library shows the design's own picture.
constexpr unsigned long kThumbnailGreen = 0x00FF00;
// Where the library window's tree shows "Design Downloads" (after
// Favorites, MIVO Library and My Library) from its top left corner.
constexpr int kDownloadsX = 80, kDownloadsY = 147;

// A container file of the title: its header alone, or with a green square
// two inches wide as its design.
bool WriteContainer(const fs::path& file, const char* title, bool withDesign) {
    CQZ_MivoDigiFile container;
    auto* header = new CQZ_MivoDigiFile_TagHeader;
    header->title = CQZ_String::FromUtf8(title);
    container.SetHeaderTag(header);
    auto* contents = new CQZ_MivoDigiFile_TagContents;
    if (withDesign) {
        auto* square = new CQZ_MivoObjectShape;
        square->name = CQZ_String::FromUtf8(title);
        constexpr double kInch = INTERNAL_UNITS_PER_INCH;
        square->outline.AddRectangle(BOX_2D{0, 0, 2 * kInch, 2 * kInch});
        CQZ_Color green{};
        green.SetRgb(0, 1, 0);
        square->SetFillColor(green);
        contents->SetDesign(square);
    }
    container.SetContentsTag(contents);
    std::vector<std::uint8_t> bytes;
    if (!container.WriteToMemory(bytes, 0)) return false;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return true;
}

// A bought design as the store sends it: a bundle of a header and one
// design, written in `folder` as "bundle.mivo"; its bytes.
std::string DesignBundle(const fs::path& folder, const char* title) {
    using testing_support::PathOf;
    fs::create_directories(folder);
    CQZ_MivoDigiBundle bundle;
    if (!WriteContainer(folder / "head", title, false) ||
        !WriteContainer(folder / "part.mivo", title, true) ||
        !bundle.AddPart(PathOf(folder / "head")) || !bundle.AddPart(PathOf(folder / "part.mivo")) ||
        !bundle.Write(PathOf(folder / "bundle.mivo"), 0))
        return {};
    std::ifstream in(folder / "bundle.mivo", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The pixels of the box that are clearly red (the outline the library gives
// a placed design, smoothed at its edges).
int ReddishIn(const Screenshot& shot, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(shot.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(shot.width, x1); ++x) {
            const unsigned long p = shot.At(x, y);
            if (Screenshot::Red(p) >= 200 && Screenshot::Green(p) <= 90 &&
                Screenshot::Blue(p) <= 90)
                ++count;
        }
    return count;
}

ServiceReply FileReply(const std::string& name, const std::string& body) {
    ServiceReply reply = Answer(200, body);
    reply.headers = {{"Content-Disposition", "attachment; filename=\"" + name + "\""}};
    return reply;
}

class StoreOrderProgramTest : public ProgramTest {
protected:
    // The file of that name in a "Design Downloads" folder under the home.
    fs::path Downloaded(const std::string& name) const {
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(temp_.path() / "home", error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it->path().filename() == name &&
                it->path().parent_path().filename() == "Design Downloads")
                return it->path();
        }
        return {};
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Whether any file under the folder holds the text.
    static bool AnyFileHolds(const fs::path& folder, const std::string& text) {
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(folder, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file() && Read(it->path()).find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    std::unique_ptr<ProgramProcess> Program(const std::string& order) {
        return Program(std::vector<std::string>{order});
    }
    std::unique_ptr<ProgramProcess> Program(const std::vector<std::string>& arguments) {
        auto program = std::make_unique<ProgramProcess>();
        program->SetEnvironment({"ZV_ONLINE_ORIGIN_1=" + service_.Origin(),
                                 "ZV_ONLINE_ORIGIN_2=" + service_.Origin() + "/second",
                                 "ZV_ONLINE_CA_FILE=" + (service_.Folder() / "ca.pem").string()});
        if (!program->Start(ZV_PROGRAM_FILE, arguments, temp_.path() / "home",
                            temp_.path() / "work", server_.Name()))
            return nullptr;
        return program;
    }
    // An order file of one design in the orders folder.
    fs::path OrderFile(const std::string& file, int id, const std::string& design) const {
        fs::create_directories(temp_.path() / "orders");
        const fs::path order = temp_.path() / "orders" / file;
        std::ofstream(order, std::ios::binary) << Order(id, design);
        return order;
    }
    // The pixels that differ between two pictures of the screen inside the box.
    static int Differing(const Screenshot& a, const Screenshot& b, const WINDOW_BOX& box) {
        int count = 0;
        for (int y = std::max(0, box.y); y < std::min({a.height, b.height, box.y + box.height}); ++y)
            for (int x = std::max(0, box.x); x < std::min({a.width, b.width, box.x + box.width});
                 ++x)
                if (a.At(x, y) != b.At(x, y)) ++count;
        return count;
    }

    testing_support::TempDir temp_;
    OnlineTestService service_;
};

TEST_F(StoreOrderProgramTest, AnOrderSignsInDownloadsAndASecondStartHandsItsOrderOver) {
    ASSERT_TRUE(service_.Ready());
    ONLINE_ACCOUNT_DATA account;
    account.userNumber = 42;
    account.userId = kUserId;
    service_.Reply(kLogin, Answer(200, FormatAccountData(account)));
    const std::string spring = DesignBundle(temp_.path() / "made", "Spring");
    ASSERT_FALSE(spring.empty());
    // Sent from its file: the service's list of replies holds text only.
    ServiceReply springReply = FileReply("Spring.mivo", "");
    springReply.bodyFile = (temp_.path() / "made" / "bundle.mivo").string();
    service_.Reply(DownloadKey(1), springReply);
    const std::string summer = online_testing::DesignContainer("Summer");
    service_.Reply(DownloadKey(2), FileReply("Summer.mivo", summer));
    fs::create_directories(temp_.path() / "orders");
    const fs::path first = temp_.path() / "orders" / "spring.mivoorder";
    std::ofstream(first, std::ios::binary) << Order(1, "Spring.mivo");

    const std::unique_ptr<ProgramProcess> program = Program(first.string());
    ASSERT_NE(program, nullptr);
    ASSERT_NE(input_->WaitForWindow(program->pid(), kMainWindowTitle, kStartSeconds), 0u);
    // Nothing remembered: the sign-in window asks.
    const Window signIn = input_->WaitForWindow(program->pid(), "^Sign In Online$", kStartSeconds);
    ASSERT_NE(signIn, 0u);
    input_->Focus(signIn);
    input_->Type("anna");
    input_->Key("Tab");
    input_->Type("secret");
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(program->pid(), "^Sign In Online$", kStartSeconds));
    ASSERT_NE(input_->WaitForWindow(program->pid(), "^Download Manager$", kStartSeconds), 0u);
    ASSERT_TRUE(WaitUntil([&] { return !Downloaded("Spring.mivo").empty(); }, kStartSeconds));
    EXPECT_EQ(Read(Downloaded("Spring.mivo")), spring);
    EXPECT_TRUE(fs::exists(first));  // the user's order file stays
    // The password went to the service only, never into a file of the home.
    EXPECT_FALSE(AnyFileHolds(temp_.path() / "home" / "config", "secret"));

    // A second start with another order hands it over and ends.
    const fs::path second = temp_.path() / "orders" / "summer.mivoorder";
    std::ofstream(second, std::ios::binary) << Order(2, "Summer.mivo");
    const std::unique_ptr<ProgramProcess> other = Program(second.string());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->WaitForExit(kStartSeconds), 0);
    ASSERT_TRUE(WaitUntil([&] { return !Downloaded("Summer.mivo").empty(); }, kStartSeconds));
    EXPECT_EQ(Read(Downloaded("Summer.mivo")), summer);
    EXPECT_TRUE(program->Running());

    // The library lists the folder: the bundle shows under it (the file
    // that is no design is left out), and its design's thumbnail with it.
    const Window main = input_->WaitForWindow(program->pid(), kMainWindowTitle, kEffectSeconds);
    ASSERT_NE(main, 0u);
    if (const Window downloads =
            input_->WaitForWindow(program->pid(), "^Download Manager$", kEffectSeconds)) {
        SendCloseMessage(server_.display(), downloads);
        input_->WaitForNoWindow(program->pid(), "^Download Manager$", kEffectSeconds);
    }
    MAT_ON_SCREEN mat;
    ASSERT_TRUE(WaitUntil([&] { return FindMat(Screen(), mat); }, kEffectSeconds)) << "no mat";
    input_->Focus(main);
    input_->Key("ctrl+1");
    const Window library = input_->WaitForWindow(program->pid(), "^Library$", kEffectSeconds);
    ASSERT_NE(library, 0u) << "the Library command showed no library window";
    const WINDOW_BOX box = input_->Geometry(library);
    input_->Click(box.x + kDownloadsX, box.y + kDownloadsY);
    // The keyboard opens the folder's item and goes to the bundle in it.
    const Screenshot listed = StillScreen();
    input_->Key("Right");
    WaitUntil([&] { return Screen().pixels != listed.pixels; }, kEffectSeconds);
    input_->Key("Down");
    int x = 0, y = 0;
    const bool shown = WaitUntil(
        [&] { return FindColourPatch(Screen(), box, kThumbnailGreen, x, y); }, kEffectSeconds);
    if (!shown) DumpScreenshot(Screen(), "_downloads");
    ASSERT_TRUE(shown) << "the library did not show the downloaded design";
    const auto redOnMat = [&](const Screenshot& shot) {
        return ReddishIn(shot, mat.left, mat.top, mat.left + mat.width, mat.top + mat.height) -
               ReddishIn(shot, box.x, box.y, box.x + box.width, box.y + box.height);
    };
    const int before = redOnMat(StillScreen());
    input_->Click(x, y);
    const bool placed =
        WaitUntil([&] { return redOnMat(Screen()) > before + 100; }, kEffectSeconds);
    if (!placed) DumpScreenshot(Screen(), "_placed");
    ASSERT_TRUE(placed) << "the downloaded design did not reach the mat";

    // The project changed: it is closed without saving.
    QuitWithoutSaving(*program, main);
}

// The road as a user meets it with the library window remembered open: the
// sign-in window the order asks for comes up on top of every window and
// takes the keys; a wrong password's message leaves the window drawn whole;
// after the sign-in the Download Manager takes Escape, and once shown again
// for a handed-over order, its buttons and its close box take clicks.
TEST_F(StoreOrderProgramTest, AStartWithAnOrderSignsInOverItsWindowsAndTheDownloadWindowAnswers) {
    ASSERT_TRUE(service_.Ready());
    // A first run leaves the library window open, so start-up shows it.
    {
        const std::unique_ptr<ProgramProcess> first = Program(std::vector<std::string>{});
        ASSERT_NE(first, nullptr);
        const Window main = input_->WaitForWindow(first->pid(), kMainWindowTitle, kStartSeconds);
        ASSERT_NE(main, 0u);
        MAT_ON_SCREEN mat;
        ASSERT_TRUE(WaitUntil([&] { return FindMat(Screen(), mat); }, kStartSeconds));
        input_->Focus(main);
        input_->Key("ctrl+1");
        ASSERT_NE(input_->WaitForWindow(first->pid(), "^Library$", kEffectSeconds), 0u);
        QuitProgram(*first, main);
    }
    service_.Reply(kLogin, Answer(200, "14"));  // a wrong password
    const std::string autumnDesign = online_testing::DesignContainer("Autumn");
    service_.Reply(DownloadKey(3), FileReply("Autumn.mivo", autumnDesign));
    service_.Reply(DownloadKey(4),
                   FileReply("Winter.mivo", online_testing::DesignContainer("Winter")));
    const fs::path autumn = OrderFile("autumn.mivoorder", 3, "Autumn.mivo");

    const std::unique_ptr<ProgramProcess> program = Program(autumn.string());
    ASSERT_NE(program, nullptr);
    const pid_t pid = program->pid();
    const Window main = input_->WaitForWindow(pid, kMainWindowTitle, kStartSeconds);
    ASSERT_NE(main, 0u);
    ASSERT_NE(input_->WaitForWindow(pid, "^Library$", kStartSeconds), 0u);
    const Window signIn = input_->WaitForWindow(pid, "^Sign In Online$", kStartSeconds);
    ASSERT_NE(signIn, 0u);
    // On top of the main window and the library, without a window manager
    // to raise it.
    const std::vector<Window> shown = input_->Windows(pid, ".");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), signIn) << "the sign-in window came up under another window";
    const WINDOW_BOX box = input_->Geometry(signIn);
    // The keys reach it as it stands (nothing was clicked or focused).
    input_->Type("anna");
    input_->Key("Tab");
    input_->Type("wrong");
    const Screenshot typed = StillScreen();
    input_->Key("Return");
    const Window error = input_->WaitForWindow(pid, "^Error$", kEffectSeconds);
    ASSERT_NE(error, 0u) << "no message for the wrong password";
    input_->Focus(error);
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(pid, "^Error$", kEffectSeconds));
    // The window is drawn whole again, as it was before the Login.
    Screenshot again;
    const bool whole = WaitUntil(
        [&] {
            again = Screen();
            return Differing(typed, again, box) < box.width * box.height / 50;
        },
        kEffectSeconds);
    if (!whole) DumpScreenshot(again, "_after_error");
    EXPECT_TRUE(whole) << Differing(typed, again, box) << " pixels of the sign-in window differ";

    ONLINE_ACCOUNT_DATA account;
    account.userNumber = 42;
    account.userId = kUserId;
    service_.Reply(kLogin, Answer(200, FormatAccountData(account)));
    // The password box: a click there, the wrong password out, the right one in.
    input_->Click(box.x + box.width / 2, box.y + 78);
    input_->Key("End");
    for (int i = 0; i < 8; ++i) input_->Key("BackSpace");
    input_->Type("secret");
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(pid, "^Sign In Online$", kStartSeconds))
        << "the sign-in window stayed";
    const Window downloads = input_->WaitForWindow(pid, "^Download Manager$", kStartSeconds);
    ASSERT_NE(downloads, 0u);
    ASSERT_TRUE(WaitUntil([&] { return !Downloaded("Autumn.mivo").empty(); }, kStartSeconds));
    EXPECT_EQ(Read(Downloaded("Autumn.mivo")), autumnDesign);
    // Escape closes it, the keys being the Download Manager's after its sign-in.
    input_->Key("Escape");
    EXPECT_TRUE(input_->WaitForNoWindow(pid, "^Download Manager$", kEffectSeconds))
        << "Escape left the Download Manager up";

    // A second order handed over shows the window again.
    const std::unique_ptr<ProgramProcess> other =
        Program(OrderFile("winter.mivoorder", 4, "Winter.mivo").string());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->WaitForExit(kStartSeconds), 0);
    ASSERT_TRUE(WaitUntil([&] { return !Downloaded("Winter.mivo").empty(); }, kStartSeconds));
    const Window back = input_->WaitForWindow(pid, "^Download Manager$", kEffectSeconds);
    ASSERT_NE(back, 0u);
    const WINDOW_BOX list = input_->Geometry(back);
    // "Remove All" (the third button under the list) takes its click: the
    // rows go.
    const WINDOW_BOX rows{list.x + 20, list.y + 50, list.width - 40, 60};
    const Screenshot listed = StillScreen();
    input_->Click(list.x + 395, list.y + 370);
    EXPECT_TRUE(WaitUntil([&] { return Differing(listed, Screen(), rows) > 50; }, kEffectSeconds))
        << "Remove All took no click";
    // The close box takes its click too.
    input_->Click(list.x + list.width - 17, list.y + 14);
    EXPECT_TRUE(input_->WaitForNoWindow(pid, "^Download Manager$", kEffectSeconds))
        << "the close box left the Download Manager up";
    EXPECT_TRUE(program->Running());
    QuitProgram(*program, main);
}

// Under a window manager, as a desktop has one: the message of a wrong
// password belongs to the sign-in window, and once it is closed the sign-in
// window is on top of the program's windows again, its boxes in sight, and
// takes the keys.
TEST_F(StoreOrderProgramTest, AfterAWrongPasswordTheSignInWindowStaysOnTop) {
    ASSERT_TRUE(service_.Ready());
    WindowManager manager;
    StartWindowManagerForTest(manager, server_);
    if (IsSkipped() || HasFatalFailure()) return;
    service_.Reply(kLogin, Answer(200, "14"));  // a wrong password
    service_.Reply(DownloadKey(5),
                   FileReply("Spring.mivo", online_testing::DesignContainer("Spring")));
    const std::unique_ptr<ProgramProcess> program =
        Program(OrderFile("spring.mivoorder", 5, "Spring.mivo").string());
    ASSERT_NE(program, nullptr);
    const pid_t pid = program->pid();
    const Window main = input_->WaitForWindow(pid, kMainWindowTitle, kStartSeconds);
    ASSERT_NE(main, 0u);
    const Window signIn = input_->WaitForWindow(pid, "^Sign In Online$", kStartSeconds);
    ASSERT_NE(signIn, 0u);
    input_->Focus(signIn);
    input_->Type("anna");
    input_->Key("Tab");
    input_->Type("wrong");
    input_->Key("Return");
    const Window error = input_->WaitForWindow(pid, "^Error$", kEffectSeconds);
    ASSERT_NE(error, 0u) << "no message for the wrong password";
    // The message stands above the window it is about.
    const std::vector<Window> withError = input_->Windows(pid, ".");
    ASSERT_FALSE(withError.empty());
    EXPECT_EQ(withError.back(), error) << "the message came up under another window";
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(pid, "^Error$", kEffectSeconds));
    // Once the program has settled, nothing of its own lies over the
    // sign-in window.
    StillScreen();
    const std::vector<Window> shown = input_->Windows(pid, ".");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), signIn) << "the sign-in window went under another window";

    // The keys still reach it, and the right password signs in.
    ONLINE_ACCOUNT_DATA account;
    account.userNumber = 42;
    account.userId = kUserId;
    service_.Reply(kLogin, Answer(200, FormatAccountData(account)));
    input_->Key("shift+Tab");
    input_->Key("ctrl+a");
    input_->Type("anna");
    input_->Key("Tab");
    input_->Key("ctrl+a");
    input_->Type("secret");
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(pid, "^Sign In Online$", kStartSeconds))
        << "the sign-in window stayed";
    ASSERT_TRUE(WaitUntil([&] { return !Downloaded("Spring.mivo").empty(); }, kStartSeconds));
    QuitProgram(*program, main);
}

}  // namespace
