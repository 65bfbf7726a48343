#pragma once
// The program's file chooser and the windows that follow it, answered from
// the keyboard as a user does: the tests of the running program that import,
// export, trace and save through it.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "program_driver.h"

namespace program_driver {

// The window of the process that is none of `known` and no please-wait
// window; 0 when none showed within the time-out.
Window NewWindow(const Input& input, pid_t pid, const std::vector<Window>& known);

// What a test does before Return in the chooser: wait for a still screen.
using SETTLE = std::function<void()>;

// Types the file's whole path into the chooser's name field and confirms
// it; false when the chooser stayed. The field completes what is typed
// while the user types, so with `settle` (called before each Return) the
// path is typed afresh a few times until the chooser takes it.
bool AnswerChooser(const Input& input, pid_t pid, Window chooser, const std::string& path,
                   const SETTLE& settle = {});

// Opens the chooser with the keys in the main window and answers it with
// the file; false when no chooser showed or it stayed.
bool ChooseThroughChooser(const Input& input, pid_t pid, Window main, const std::string& keys,
                          const std::filesystem::path& file, const SETTLE& settle = {});

// Waits for a file that is whole (its size no longer grows).
bool WaitForWholeFile(const std::filesystem::path& file);

// The Export Options window that follows the export chooser: the
// resolution list has the focus; each Down picks the next resolution (72,
// 90, 96, 150, 172, 300 dots per inch); Enter writes the file. False when
// the window did not show or stayed.
bool AcceptExportOptions(const Input& input, pid_t pid, int downs);

}  // namespace program_driver
