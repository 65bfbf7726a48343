#include <gtest/gtest.h>

#include "device/devices/brantle_header.h"
#include "platform/registry/registry.h"
#include "platform/serial/port_map.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "program_test.h"
#include "serial_cut.h"

namespace program_driver {

namespace {

// The General tab's lists, where the layout puts them in the window (the
// connection above the port).
constexpr int kListX = 270, kConnectionY = 126, kPortY = 152;

}  // namespace

bool RegisterCutterPort(const std::filesystem::path& home, const std::string& devicePath) {
    platform::RegistrySetStoreFile(home / "config" / "zevadezode" / "registry.dat");
    platform::SetPortMapStore(platform::MakePreferencesPortMapStore());
    const bool registered =
        platform::GetPortMap().Register(platform::PortFamily::Com, kCutterComNumber, devicePath);
    platform::SetPortMapStore(nullptr);
    platform::RegistrySetStoreFile(platform::RegistryDefaultStoreFile());
    return registered;
}

Window OpenCutSettings(const Input& input, pid_t pid, Window main) {
    input.Focus(main);
    input.Key("ctrl+shift+c");
    const Window settings = input.WaitForWindow(pid, "^Cut Settings$", kEffectSeconds);
    if (settings != 0) input.Focus(settings);
    return settings;
}

bool PickFromList(const Input& input, pid_t pid, Window window, int x, int y, int row) {
    const WINDOW_BOX box = input.Geometry(window);
    const std::size_t before = input.Windows(pid, "^$").size();
    input.Click(box.x + x, box.y + y);
    if (!WaitUntil([&] { return input.Windows(pid, "^$").size() > before; }, kEffectSeconds))
        return false;
    input.Key("Home");
    for (int i = 0; i < row; ++i) input.Key("Down");
    input.Key("Return");
    return input.WaitForNoWindow(pid, "^$", kEffectSeconds);
}

bool ChooseSerialPort(const Input& input, pid_t pid, Window settings) {
    // Printer, Serial (COM), USB; <Auto Detect>, COM1, COM2...
    return PickFromList(input, pid, settings, kListX, kConnectionY, 1) &&
           PickFromList(input, pid, settings, kListX, kPortY, kCutterComNumber);
}

bool PressCut(const Input& input, pid_t pid, Window settings) {
    input.Focus(settings);
    input.Key("Return");
    return input.WaitForNoWindow(pid, "^Cut Settings$", kEffectSeconds);
}

::testing::AssertionResult PlotTextOfJob(const std::string& job, std::string& text) {
    const BRANTLE_HEADER header = BuildBrantleHeader(kMatDown, kMatAcross);
    constexpr std::size_t kEnd = sizeof kCutJobEnd - 1;
    if (job.size() < header.size() + kEnd)
        return ::testing::AssertionFailure() << "a job of " << job.size() << " bytes";
    if (job.compare(0, header.size(), std::string(header.begin(), header.end())) != 0)
        return ::testing::AssertionFailure() << "the job starts with no header for the mat";
    if (job.compare(job.size() - kEnd, kEnd, kCutJobEnd) != 0)
        return ::testing::AssertionFailure() << "the job does not end with " << kCutJobEnd;
    text = job.substr(header.size(), job.size() - header.size());
    return ::testing::AssertionSuccess();
}

bool WaitForWholeJob(const FakeSerialCutter& cutter) {
    constexpr std::size_t kEnd = sizeof kCutJobEnd - 1;
    return WaitUntil(
        [&] {
            const std::string job = cutter.Received();
            return job.size() > kEnd &&
                   job.compare(job.size() - kEnd, std::string::npos, kCutJobEnd) == 0;
        },
        kEffectSeconds);
}

}  // namespace program_driver
