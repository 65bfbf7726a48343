#pragma once
// A cut sent from the running program to the fake cutter on a serial line:
// its port named in the program's settings, the Cut Settings window driven
// from the keyboard and the job waited for.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "fake_serial_cutter.h"
#include "mat_on_screen.h"
#include "program_driver.h"

namespace program_driver {

// The number the program's settings give the pseudo-terminal.
inline constexpr std::int32_t kCutterComNumber = 3;
// How every whole job ends.
inline constexpr char kCutJobEnd[] = "PU0,0;EX;";
// A new project's mat: 3 inches across the screen and 4 down, which the
// document keeps as 4 inches wide and 3 high (the header's order), in
// thousandths; the cutter's x runs across, its y down.
inline constexpr int kMatAcross = 3000, kMatDown = 4000;

// The plotter text of a whole job for a new project's mat, between the
// header the mat gives and the job's end; a failure when either is wrong.
::testing::AssertionResult PlotTextOfJob(const std::string& job, std::string& text);

// Names the cutter's device "COM n" in the settings of a program that runs
// with `home`; false when the settings did not take it.
bool RegisterCutterPort(const std::filesystem::path& home, const std::string& devicePath);

// Cut with... from the Cutter menu's shortcut; the Cut Settings window with
// the focus, 0 when it did not show.
Window OpenCutSettings(const Input& input, pid_t pid, Window main);

// Opens the drop-down list at `x`, `y` of the window and picks its row
// `row` with the keys; false when no list opened.
bool PickFromList(const Input& input, pid_t pid, Window window, int x, int y, int row);

// The serial connection and the cutter's port on the General tab.
bool ChooseSerialPort(const Input& input, pid_t pid, Window settings);

// Enter presses Cut, the window's default button; false when the window
// stayed.
bool PressCut(const Input& input, pid_t pid, Window settings);

// Waits until the cutter has received a whole job.
bool WaitForWholeJob(const FakeSerialCutter& cutter);

// Waits until nothing more has arrived for a second; false when bytes kept
// coming.
bool WaitForQuietLine(const FakeSerialCutter& cutter);

// Checks a whole job for a new project's mat against the design whose
// bounds on the mat (inches) the points span: hp2xx plots the job's text
// where it lies on the mat, in `folder`, and both the plot's drawn pixels
// and the range hp2xx reports cover the design as the Brantle maps it onto
// its steps, within the blade's reach (offset loops and overcut), a pixel of
// the plot and one of the screen (`screenInch` pixels an inch) where the
// pointer put a corner.
void ExpectCutOfTheDesign(const std::string& job, const std::filesystem::path& folder,
                          const std::vector<INCHES>& designCorners, double screenInch);

}  // namespace program_driver
