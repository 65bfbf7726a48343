// Scanning with SANE's test device from a private configuration (no real
// scanner, no network): frames equal scanimage's, a device that fails or
// stops ends the scan cleanly, and no device makes Init fail.
#include <gtest/gtest.h>


#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/codecs/dib_file.h"
#include "raster/scan/sane_library.h"
#include "raster/scan/sane_scanner.h"
#include "support/sane_test_backend.h"
#include "support/env_guard.h"
#include "support/missing_library.h"
#include "tests/raster/raster_tool_support.h"

namespace {

using raster_test::RunTool;

// The owner's side: records the frames and waits for the scan's end.
class RecordingOwner : public CQZ_ScanFrameSink {
public:
    void FramesWaiting() override {
        std::lock_guard<std::mutex> lock(mutex_);
        ++waitingCalls_;
    }
    void ScanEnded(bool succeeded) override {
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        succeeded_ = succeeded;
        changed_.notify_all();
    }
    // Waits for the end (a generous time-out, not a fixed delay).
    bool WaitForEnd(bool& succeeded) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!changed_.wait_for(lock, std::chrono::seconds(60), [&] { return ended_; }))
            return false;
        succeeded = succeeded_;
        ended_ = false;
        return true;
    }
    int WaitingCalls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return waitingCalls_;
    }
    static void OnImage(const uint8_t* dib, std::size_t size, const SCAN_IMAGE_INFO& info,
                        void* userData) {
        auto* owner = static_cast<RecordingOwner*>(userData);
        owner->dibs.emplace_back(dib, dib + size);
        owner->infos.push_back(info);
    }
    std::vector<std::vector<uint8_t>> dibs;
    std::vector<SCAN_IMAGE_INFO> infos;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ended_ = false;
    bool succeeded_ = false;
    int waitingCalls_ = 0;
};

class SaneScannerTest : public ::testing::Test {
protected:
    // SANE keeps the configuration folder it first read for the process:
    // one private folder for the whole run, its files rewritten per test.
    static void SetUpTestSuite() {
        static testing_support::TempDir folder;
        configDir_ = &folder;
        testing_support::KeepSaneTestBackendLoaded();
    }
    void SetUp() override {
        // Only the test device; the private folder keeps the machine's
        // scanners and network backends out.
        configDir_->write("dll.conf", "test\n");
        env_.Set("SANE_CONFIG_DIR", configDir_->path().string());
        scanner_.userData = &owner_;
        scanner_.onImage = &RecordingOwner::OnImage;
        scanner_.sink = &owner_;
    }
    void TearDown() override { scanner_.CloseManager(); }

    // Scans with the options and answers whether it succeeded.
    bool Scan(const std::vector<std::pair<std::string, std::string>>& options) {
        for (const auto& [name, value] : options) scanner_.SetOption(name, value);
        EXPECT_TRUE(scanner_.Acquire());
        bool succeeded = false;
        EXPECT_TRUE(owner_.WaitForEnd(succeeded)) << "the scan did not end";
        return succeeded;
    }

    static testing_support::TempDir* configDir_;
    testing_support::EnvGuard env_;
    RecordingOwner owner_;
    CQZ_ScannerTwain scanner_;
};

testing_support::TempDir* SaneScannerTest::configDir_ = nullptr;

TEST_F(SaneScannerTest, FramesEqualScanimage) {
    ASSERT_TRUE(scanner_.Init(nullptr)) << scanner_.LastError();
    ASSERT_FALSE(scanner_.Sources().empty());
    EXPECT_EQ(scanner_.Sources()[0].name, "test:0");
    ASSERT_TRUE(scanner_.SelectSource(0));
    EXPECT_FALSE(scanner_.SelectSource(scanner_.Sources().size()));
    struct CASE {
        const char* mode;
        const char* picture;
        int bits;
    };
    const CASE cases[] = {
        {"Gray", "Color pattern", 8},
        {"Color", "Color pattern", 24},
        {"Color", "Grid", 24},
        {"Gray", "Solid white", 8},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + ", " + c.picture);
        owner_.dibs.clear();
        owner_.infos.clear();
        ASSERT_TRUE(Scan({{"mode", c.mode}, {"test-picture", c.picture}, {"resolution", "40"}}))
            << scanner_.LastError();
        // Nothing reaches the owner before it asks on its own thread.
        EXPECT_TRUE(owner_.dibs.empty());
        EXPECT_EQ(scanner_.DeliverFrames(), 1);
        ASSERT_EQ(owner_.dibs.size(), 1u);

        std::string pnm;
        ASSERT_TRUE(RunTool("SANE_CONFIG_DIR=" + raster_test::Q(configDir_->path()) +
                                " scanimage -d test:0 --format=pnm --resolution 40 --mode " +
                                c.mode + " --test-picture '" + c.picture + "' | pamtopnm",
                            &pnm));
        raster_test::TOOL_PICTURE tool;
        ASSERT_TRUE(raster_test::ParseNetpbm(pnm, tool));

        const std::vector<uint8_t>& dib = owner_.dibs[0];
        DIB_LAYOUT layout;
        ASSERT_TRUE(ParseDib(dib.data(), dib.size(), layout));
        EXPECT_EQ(layout.bitCount, c.bits);
        EXPECT_EQ(owner_.infos[0].bitsPerPixel, c.bits);
        ASSERT_EQ(layout.width, tool.width);
        ASSERT_EQ(layout.height, tool.height);
        const int samples = c.bits / 8;
        ASSERT_EQ(tool.depth, samples);
        int differing = 0;
        for (int y = 0; y < layout.height; ++y) {
            const int row = layout.topDown ? y : layout.height - 1 - y;
            const uint8_t* pixels = dib.data() + layout.pixelOffset + row * layout.rowBytes;
            for (int x = 0; x < layout.width; ++x)
                for (int s = 0; s < samples; ++s) {
                    // DIB colour is B, G, R; grey goes through its grey palette.
                    const int dibSample = samples == 3 ? pixels[3 * x + 2 - s] : pixels[x];
                    const int toolSample =
                        tool.samples[(std::size_t(y) * tool.width + x) * samples + s];
                    if (dibSample != toolSample) ++differing;
                }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(SaneScannerTest, FailingOrStoppingDevicesEndTheScanCleanly) {
    ASSERT_TRUE(scanner_.Init(nullptr)) << scanner_.LastError();
    ASSERT_TRUE(scanner_.SelectSource(0));
    struct CASE {
        const char* name;
        std::vector<std::pair<std::string, std::string>> options;
    };
    const CASE cases[] = {
        {"16-bit samples", {{"read-return-value", "Default"}, {"depth", "16"}}},
        {"a setting the device does not have", {{"depth", "8"}, {"no-such-setting", "1"}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_ScannerTwain scanner;
        ASSERT_TRUE(scanner.Init(nullptr));
        ASSERT_TRUE(scanner.SelectSource(0));
        RecordingOwner owner;
        scanner.userData = &owner;
        scanner.onImage = &RecordingOwner::OnImage;
        scanner.sink = &owner;
        for (const auto& [name, value] : c.options) scanner.SetOption(name, value);
        ASSERT_TRUE(scanner.Acquire());
        bool succeeded = true;
        ASSERT_TRUE(owner.WaitForEnd(succeeded));
        EXPECT_FALSE(succeeded);
        EXPECT_FALSE(scanner.LastError().empty());
        EXPECT_EQ(owner.WaitingCalls(), 0);
        EXPECT_EQ(scanner.DeliverFrames(), 0);
        scanner.CloseManager();
    }
    // The device still scans afterwards: every failed scan was cancelled.
    ASSERT_TRUE(Scan({{"mode", "Gray"}, {"resolution", "25"}})) << scanner_.LastError();
    EXPECT_EQ(scanner_.DeliverFrames(), 1);
}

TEST_F(SaneScannerTest, NoDevicesMakeInitFail) {
    configDir_->write("dll.conf", "# nothing\n");
    EXPECT_FALSE(scanner_.Init(nullptr));
    EXPECT_FALSE(scanner_.LastError().empty());
    EXPECT_TRUE(scanner_.Sources().empty());
    EXPECT_FALSE(scanner_.SelectSource(0));
    EXPECT_FALSE(scanner_.Acquire());
    // Trying again after a failure is safe.
    EXPECT_FALSE(scanner_.Init(nullptr));
}

// A library that does not load, or is not SANE's, makes Init fail with the
// reason naming the file (nothing scans, nothing crashes); the system's
// library works again afterwards.
TEST_F(SaneScannerTest, ALibraryThatDoesNotBindMakesInitFailAndSayWhy) {
    testing_support::MissingLibrary library(SetSaneLibraryName);
    struct CASE {
        const char* file;
        const char* reason;
    };
    const CASE cases[] = {
        {"libdoesnotexist.so", "The scanner library could not be loaded: libdoesnotexist.so"},
        {"libc.so.6", "The scanner library libc.so.6 lacks a function"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.file);
        library.Use(c.file);
        std::string why;
        EXPECT_EQ(GetSaneLibrary(&why), nullptr);
        EXPECT_EQ(why.rfind(c.reason, 0), 0u) << why;
        EXPECT_FALSE(scanner_.Init(nullptr));
        EXPECT_EQ(scanner_.LastError(), why);
        EXPECT_TRUE(scanner_.Sources().empty());
        EXPECT_FALSE(scanner_.SelectSource(0));
        EXPECT_FALSE(scanner_.Acquire());
        EXPECT_EQ(scanner_.DeliverFrames(), 0);
    }
    library.Restore();
    ASSERT_TRUE(scanner_.Init(nullptr)) << scanner_.LastError();
    EXPECT_EQ(scanner_.Sources()[0].name, "test:0");
    EXPECT_TRUE(scanner_.LastError().empty());
}

}  // namespace
