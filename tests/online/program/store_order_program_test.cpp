// A store order file opened with the running program: the program started
// with the order asks for a sign-in, the user types name and password into
// the sign-in window, the download window shows the order's item finish and
// the design lands in the "Design Downloads" folder. A second start with
// another order hands it to the first program, which queues it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "online/account/online_protocol.h"
#include "support/temp_dir.h"
#include "tests/online/support/online_test_service.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "program_driver.h"
#include "program_test.h"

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
        auto program = std::make_unique<ProgramProcess>();
        program->SetEnvironment({"ZV_ONLINE_ORIGIN_1=" + service_.Origin(),
                                 "ZV_ONLINE_ORIGIN_2=" + service_.Origin() + "/second",
                                 "ZV_ONLINE_CA_FILE=" + (service_.Folder() / "ca.pem").string()});
        if (!program->Start(ZV_PROGRAM_FILE, {order}, temp_.path() / "home",
                            temp_.path() / "work", server_.Name()))
            return nullptr;
        return program;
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
    service_.Reply(DownloadKey(1), FileReply("Spring.mivo", "spring design"));
    service_.Reply(DownloadKey(2), FileReply("Summer.mivo", "summer design"));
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
    EXPECT_EQ(Read(Downloaded("Spring.mivo")), "spring design");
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
    EXPECT_EQ(Read(Downloaded("Summer.mivo")), "summer design");
    EXPECT_TRUE(program->Running());
}

}  // namespace
