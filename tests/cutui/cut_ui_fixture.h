#pragma once
// A cut UI run for a scripted main window: the cut settings dialog and the
// job dialog answer from a script, the message boxes and the progress
// dialog are real windows of the headless display, answered by the modal
// handler, and the Brantle cutter sends to a fake cutter on a pty.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cutter/jobs/cut_job.h"
#include "cutter/models/brantle.h"
#include "cutter/models/device_factory.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/cut/cut_host.h"
#include "cutui/cut/cut_ui.h"
#include "device/devices/device_factory.h"
#include "device/transports/usb_base.h"
#include "geometry/path/bezier_path.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "platform/text/utf.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "tests/device/transports/pty_cutter.h"
#include "ui/dialogs/message_box.h"

namespace cut_ui_test {

constexpr double kDesignUnitsPerInch = 96.0;
constexpr std::int32_t kFakeCutterCom = 11;

struct SHOWN_BOX {
    std::u16string caption;
    std::u16string text;
};

inline std::u16string CutTestWindowText(platform::HWND window) {
    char16_t text[512] = {};
    if (window != nullptr) platform::GetWindowTextW(window, text, 511);
    return text;
}

// The main window as the cut UI sees it, with the dialogs answering from a
// script.
class ScriptedCutHost : public CQZ_MivoCutHost {
public:
    platform::HWND GetMainWindowHandle() override { return mainWindow; }
    PROJECT_DOCUMENT* GetCurrentDocument() override { return document; }
    bool PrepareCutJobs(CQZ_MivoCutter&, CQZ_MivoCutJobList&) override {
        ++preparedJobs;
        return true;
    }
    void ShowCutError(std::int32_t kind, std::int32_t code) override {
        cutErrors.push_back({kind, code});
    }
    void OnCutRunEnded() override { ++runsEnded; }
    bool ShowCutSettingsDialog(CQZ_MivoCutUI& ui, PROJECT_DOCUMENT*, CQZ_MivoCutJobList& jobs,
                               CQZ_MivoDevice&) override {
        ++cutSettingsShown;
        if (!cutSettings) return false;
        cutSettings(ui, jobs);
        return true;
    }
    bool ShowCutterSettingsDialog(CQZ_MivoCutter&, std::int32_t&) override { return false; }
    bool ShowTestCutDialog(CQZ_MivoCutter&, CQZ_MivoDevice&, std::int32_t&) override {
        return false;
    }
    bool ShowPrintAndCutDialog(CQZ_MivoCutJobList& jobs, std::int32_t& endCode) override {
        if (!printAndCut) return false;
        endCode = printAndCut(jobs);
        return true;
    }
    bool ShowSetOriginDialog(CQZ_MivoDevice&) override { return false; }
    bool ShowReplaceToolDialog(CQZ_MivoDevice&) override { return false; }
    bool RunJobDialog(PROJECT_DOCUMENT*, CQZ_MivoDevice&, CQZ_MivoCutJobList&, std::int32_t index,
                      CQZ_MivoCutterSettings&, std::int32_t& answer) override {
        jobDialogIndexes.push_back(index);
        answer = CUT_JOB_ANSWER_CUT;
        if (!jobAnswers.empty()) {
            answer = jobAnswers.front();
            jobAnswers.pop_front();
        }
        return true;
    }

    platform::HWND mainWindow = nullptr;
    PROJECT_DOCUMENT* document = nullptr;
    // What the cut settings dialog does: fills the jobs and ends with a code.
    std::function<void(CQZ_MivoCutUI&, CQZ_MivoCutJobList&)> cutSettings;
    // What the print-and-cut dialog does: its end code; none without it.
    std::function<std::int32_t(CQZ_MivoCutJobList&)> printAndCut;
    std::deque<std::int32_t> jobAnswers;
    std::vector<std::int32_t> jobDialogIndexes;
    std::vector<std::pair<std::int32_t, std::int32_t>> cutErrors;
    int preparedJobs = 0;
    int runsEnded = 0;
    int cutSettingsShown = 0;
};

constexpr const char16_t* kCutProgressCaption = u"Cutting With Cutter...";

// The connection's waits for the cutter, recorded: the fake cutter reads at
// once, and each cut would otherwise settle two seconds. A wait lasts only
// while the cut's progress dialog is up and the modal handler has not seen
// it yet (never longer than asked), so that each cut's dialog is seen as a
// user would see it. Window handles are never reused.
class ConnectionWaits {
public:
    ConnectionWaits() {
        std::lock_guard<std::mutex> guard(lock);
        asked.clear();
        seenProgress = nullptr;
        SetConnectionWait(&Wait);
    }
    ~ConnectionWaits() { SetConnectionWait(nullptr); }
    static std::vector<std::uint32_t> Asked() {
        std::lock_guard<std::mutex> guard(lock);
        return asked;
    }
    static void SawProgress(platform::HWND shown) { seenProgress = shown; }

private:
    static void Wait(std::uint32_t milliseconds) {
        {
            std::lock_guard<std::mutex> guard(lock);
            asked.push_back(milliseconds);
        }
        const auto limit =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < limit) {
            const platform::HWND progress = platform::FindWindowW(nullptr, kCutProgressCaption);
            if (progress == nullptr || progress == seenProgress.load()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static inline std::mutex lock;
    static inline std::vector<std::uint32_t> asked;
    static inline std::atomic<platform::HWND> seenProgress{nullptr};
};

// Reads what the fake cutter receives until told to stop.
class PtyReader {
public:
    explicit PtyReader(int master) : master(master), thread([this] { Run(); }) {}
    ~PtyReader() { Stop(); }
    void Stop() {
        stop = true;
        if (thread.joinable()) thread.join();
    }
    std::string Received() {
        std::lock_guard<std::mutex> guard(lock);
        return bytes;
    }
    // Cut ends ("EX;") seen so far.
    int CutsReceived() {
        const std::string all = Received();
        int count = 0;
        for (std::size_t at = all.find("EX;"); at != std::string::npos;
             at = all.find("EX;", at + 1))
            ++count;
        return count;
    }
    std::atomic<bool> paused{false};

private:
    void Run() {
        char buffer[4096];
        while (!stop) {
            if (paused) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            pollfd watch{master, POLLIN, 0};
            if (::poll(&watch, 1, 20) <= 0) continue;
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) continue;
            std::lock_guard<std::mutex> guard(lock);
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
    int master;
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::string bytes;
    std::thread thread;
};

class CutUITest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDeviceFactory();
        document.matWidth = 12000;
        document.matHeight = 12000;
        document.orientation = MAT_VERTICAL;
        host.document = &document;
        CQZ_MivoCutterSettings& settings = *cutter.GetSettings();
        settings.connectionKind = CONNECTION_SERIAL;
        DEVICE_PORT& port = settings.PortRecord(PORT_RECORD_SERIAL);
        port.kind = DEVICE_PORT_SERIAL;
        port.number = kFakeCutterCom;
        settings.portSettings.flags = PORT_FLAG_XON_XOFF;
        settings.portSettings.baudRate = 9600;
        platform::headless::SetModalHandler([this](platform::HWND shown) { OnModal(shown); });
    }
    void TearDown() override {
        platform::headless::SetModalHandler(nullptr);
        SetCutterDeviceFactory(nullptr);
    }

    // Message boxes are recorded and answered (OK, or the first button
    // there is); the progress dialog is left to its job unless a test
    // says otherwise.
    void OnModal(platform::HWND shown) {
        using namespace platform;
        if (CurrentMessageBoxRequest() != nullptr) {
            boxes.push_back(
                {CutTestWindowText(shown), CutTestWindowText(GetDlgItem(shown, 0xFFFF))});
            for (int button : {IDOK, IDYES, IDCANCEL})
                if (HWND item = GetDlgItem(shown, button)) {
                    SendMessageW(item, BM_CLICK, 0, 0);
                    return;
                }
            return;
        }
        if (CutTestWindowText(shown) == kCutProgressCaption) {
            ConnectionWaits::SawProgress(shown);
            ++progressShown;
            if (onProgress) onProgress(shown);
        }
    }

    // Jobs named as given, each a few squares of the page.
    std::function<void(CQZ_MivoCutUI&, CQZ_MivoCutJobList&)> JobsThenCode(
        std::vector<std::string> names, std::int32_t code, int squaresPerJob = 3) {
        return [this, names, code, squaresPerJob](CQZ_MivoCutUI& ui, CQZ_MivoCutJobList& jobs) {
            for (const std::string& name : names) {
                auto job = std::make_unique<CUT_JOB>(CUT_JOB_TYPE_CUT);
                job->owner = &jobs;
                job->name.Assign(platform::Utf8ToUtf16(name));
                job->toolData0.cutSpeed = 12;
                job->toolData0.pressure = 90;
                for (int i = 0; i < squaresPerJob; ++i)
                    AddSquare(*job, 0.5 + (i % 40) * 0.25, 0.5 + (i / 40) * 0.25, 0.1);
                jobs.jobs.push_back(std::move(job));
            }
            ui.OnCutCommand(code);
        };
    }

    void AddSquare(CUT_JOB& job, double x0, double y0, double side) {
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        auto* path = new BEZIER_PATH;
        const double a = x0 * kDesignUnitsPerInch, b = y0 * kDesignUnitsPerInch;
        const double s = side * kDesignUnitsPerInch;
        path->MoveTo(a, b);
        path->LineTo(a + s, b);
        path->LineTo(a + s, b + s);
        path->LineTo(a, b + s);
        path->Close();
        shape->outline.AddPath(path);
        job.objects.push_back(shape.get());
        objects.push_back(std::move(shape));
    }

    // Presses Cancel of the progress dialog once the cut has enabled it.
    static void PressCutCancel(platform::HWND progress) {
        using namespace platform;
        HWND cancel = GetDlgItem(progress, 1019);
        ASSERT_TRUE(headless::PumpUntil([&] { return IsWindowEnabled(cancel) != 0; }, 20000));
        SendMessageW(cancel, BM_CLICK, 0, 0);
    }

    std::vector<std::u16string> BoxTexts() const {
        std::vector<std::u16string> texts;
        for (const SHOWN_BOX& box : boxes) texts.push_back(box.text);
        return texts;
    }

    ConnectionWaits waits;
    CQZ_MivoCutter_Brantle cutter;
    PROJECT_DOCUMENT document;
    std::vector<std::unique_ptr<CQZ_MivoObject>> objects;
    ScriptedCutHost host;
    std::vector<SHOWN_BOX> boxes;
    int progressShown = 0;
    std::function<void(platform::HWND)> onProgress;
};

}  // namespace cut_ui_test
