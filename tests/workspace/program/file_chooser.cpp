/*
 * Drives a chooser with key events and judges the outcome by polling, windows through the
 * process's window list and files through their size. ChooseThroughChooser lists the windows
 * before pressing the keys, NewWindow looks for one missing from that list, and AnswerChooser
 * types the path until that window is gone. No state is kept between calls, and failure comes back
 * as 0 or false, so the calling test does the asserting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "file_chooser.h"
#include "program_test.h"

namespace program_driver {

Window NewWindow(const Input& input, pid_t pid, const std::vector<Window>& known) {
    Window found = 0;
    WaitUntil(
        [&] {
            // A save or an import still under way shows its please-wait
            // window in between: it is not what the keys opened.
            const std::vector<Window> waiting = input.Windows(pid, "^Please Wait");
            // There is no break: if several windows are new, the last one listed wins.
            for (Window w : input.Windows(pid, "."))
                if (std::find(known.begin(), known.end(), w) == known.end() &&
                    std::find(waiting.begin(), waiting.end(), w) == waiting.end())
                    found = w;
            return found != 0;
        },
        kEffectSeconds);
    return found;
}

bool AnswerChooser(const Input& input, pid_t pid, Window chooser, const std::string& path,
                   const SETTLE& settle) {
    const auto gone = [&] {
        for (Window w : input.Windows(pid, "."))
            if (w == chooser) return false;
        return true;
    };
    const int attempts = settle ? 4 : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        input.Focus(chooser);
        // Selects what an earlier attempt left, so the path replaces it instead of being appended.
        input.Key("ctrl+a");
        input.Type(path);
        if (settle) settle();
        input.Key("Return");
        if (WaitUntil(gone, settle ? 5 : kEffectSeconds)) return true;
    }
    return false;
}

bool ChooseThroughChooser(const Input& input, pid_t pid, Window main, const std::string& keys,
                          const std::filesystem::path& file, const SETTLE& settle) {
    input.Focus(main);
    // Must come before the keys: a chooser already in this list would count as known and never be
    // found.
    const std::vector<Window> before = input.Windows(pid, ".");
    input.Key(keys);
    const Window chooser = NewWindow(input, pid, before);
    return chooser != 0 && AnswerChooser(input, pid, chooser, file.string(), settle);
}

bool WaitForWholeFile(const std::filesystem::path& file) {
    // Two successive polls must agree on a size above zero: 0, 400, 900, 900 succeeds on the
    // fourth.
    std::uintmax_t last = 0;
    return WaitUntil(
        [&] {
            std::error_code error;
            const std::uintmax_t size = std::filesystem::file_size(file, error);
            const bool still = !error && size > 0 && size == last;
            last = error ? 0 : size;
            return still;
        },
        kEffectSeconds);
}

bool AcceptExportOptions(const Input& input, pid_t pid, int downs) {
    const Window options = input.WaitForWindow(pid, "^Export Options$", kEffectSeconds);
    if (options == 0) return false;
    input.Focus(options);
    // With downs 0, Return accepts the resolution already selected.
    for (int i = 0; i < downs; ++i) input.Key("Down");
    input.Key("Return");
    return input.WaitForNoWindow(pid, "^Export Options$", kEffectSeconds);
}

}  // namespace program_driver
