// A 50 MB download through the download queue (sign-in, transfer to the
// temporary folder, filing) beside curl fetching the same reply from the
// same loopback HTTPS service into a file. Aim: within 1.2 times curl's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/files/app_folders.h"
#include "online/account/online_account.h"
#include "online/account/online_protocol.h"
#include "online/download/download_manager.h"
#include "platform/registry/registry.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "online/support/online_test_service.h"

namespace {

namespace fs = std::filesystem;
// 50 blocks of 1 MiB, 52,428,800 bytes. It must stay a whole number of blocks, or the body written
// below would be longer than the size both benchmarks check for.
constexpr std::size_t kBytes = 50u << 20;
const char* const kUserId = "bench-7";

// The service, the signed-in account and the download folder, made once.
struct Setup {
    // The steps depend on each other: the folders must exist before files go into them, and the
    // service must know its replies before the account signs in.
    Setup() {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        platform::RegistrySetStoreFile(dir.path() / "registry.dat");
        fs::create_directories(dir.path() / "designs");
        GetAppFolders().folders[APP_FOLDER_DESIGN_DOWNLOADS].SetPathUtf8((dir.path() / "designs").string());
        const fs::path body = dir.path() / "body.bin";
        std::string block(1 << 20, '\0');
        // The values run 7, 138, 13 and so on modulo 256; as 131 is odd, all 256 byte values occur
        // before the pattern repeats.
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131 + 7);
        {
            std::FILE* out = std::fopen(body.c_str(), "wb");
            for (std::size_t written = 0; written < kBytes; written += block.size())
                std::fwrite(block.data(), 1, block.size(), out);
            std::fclose(out);
        }
        ONLINE_ACCOUNT_DATA data;
        data.userNumber = 7;
        data.userId = kUserId;
        service.Reply("/account/share/share_login.php",
                      online_testing::Answer(200, FormatAccountData(data)));
        online_testing::ServiceReply file;
        file.bodyFile = body.string();
        file.headers = {{"Content-Disposition", "attachment; filename=\"big.mivo\""}};
        // The user number here must be the 7 given to the account above. The reply is registered
        // under the path and this exact body, which is why the string is kept for curl to send as
        // well.
        downloadBody = "v1=" + std::to_string(7 + DOWNLOAD_USER_NUMBER_OFFSET) + "&v2=1&v3=1&v4=mivo";
        service.Reply("/account/share/share_download.php#" + downloadBody, file);
        auto* request = CQZ_MivoOnlineAccountSession::NewRequestData(5);
        // A synchronous request is finished when SignIn returns, so it can be deleted straight
        // after.
        request->asynchronous = false;
        request->flags = CQZ_MivoOnlineAccountSession::REQUEST_REMEMBER;
        account.GetSession().SignIn(u"bench", u"secret", "h", request);
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
        // The order names one file, "big" of type "mivo", matching the big.mivo that the queue
        // benchmark looks for, and is enciphered with the same user id that the account reply
        // carries.
        order = EncipherOrder(
            "<order><salesorder><file i=\"1\" k=\"1\" s=\"1\" ft=\"mivo\" c=\"c\" n=\"big\"/>"
            "</salesorder></order>",
            kUserId);
    }
    // Declared first and so destroyed last: the folder outlives the service and the account.
    testing_support::TempDir dir;
    online_testing::OnlineTestService service;
    CQZ_MivoOnlineAccount account{0};
    std::string downloadBody;
    std::string order;
};

// Built on the first call, by whichever benchmark runs first. Both call it ahead of their timed
// loop, so the setup is not measured.
Setup& Shared() {
    static Setup setup;
    return setup;
}

// Each iteration uses a new manager, so reading the order and starting the queue count towards the
// time along with the transfer.
void BM_DownloadQueue(benchmark::State& state) {
    Setup& setup = Shared();
    const fs::path filed = setup.dir.path() / "designs" / "big.mivo";
    for (auto _ : state) {
        CQZ_MivoDownloadManager manager(&setup.account, nullptr);
        manager.LoadOrder(setup.order.data(), setup.order.size());
        manager.Start();
        testing_support::WaitUntil([&] { return !manager.IsBusy(); }, std::chrono::minutes(5));
        // The state is tested first because file_size throws when the file is missing.
        if (manager.GetItem(0)->GetState() != DOWNLOAD_FINISHED || fs::file_size(filed) != kBytes)
            state.SkipWithError("the download did not finish");
        // Removing the file, off the clock, keeps an earlier download from passing the size check
        // in the next iteration.
        state.PauseTiming();
        fs::remove(filed);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

// The time includes starting curl through a command. With -f an HTTP error gives a failing exit
// code instead of a saved error page, and -o overwrites the previous file, so nothing is removed
// between iterations.
void BM_CurlCommand(benchmark::State& state) {
    Setup& setup = Shared();
    const fs::path out = setup.dir.path() / "curl.bin";
    const std::string command =
        "curl -s -f --cacert " + testing_support::shellQuote((setup.service.Folder() / "ca.pem").string()) +
        " --data-raw " + testing_support::shellQuote(setup.downloadBody) + " -o " +
        testing_support::shellQuote(out.string()) + " " +
        testing_support::shellQuote(setup.service.Origin() + "/account/share/share_download.php");
    for (auto _ : state) {
        if (testing_support::runCommand(command).exitCode != 0 || fs::file_size(out) != kBytes)
            state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

// Wall-clock time is used because work done in other threads or processes would not show in this
// thread's processor time.
BENCHMARK(BM_DownloadQueue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CurlCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
