/*
 * Formats diagnostic lines and appends them to a file that is opened and closed for each write.
 * Printf and VPrintf first carry out a pending restart or move, then write any collected lines
 * ahead of the new one. PrintLine never runs that step: while a start is deferred it only collects
 * lines in memory. The flags and collected lines have no lock here, so callers sharing a log
 * across threads must arrange their own.
 */
#include "foundation/text/log_file.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/text/c_locale.h"
#include "platform/text/utf.h"

CQZ_LogFile* g_debugLog = nullptr;

namespace {

// A line that cannot be formatted within this size is dropped instead of
// doubling the buffer for ever.
constexpr size_t kLargestLine = 64u * 1024u * 1024u;

uint32_t (*g_tickSource)() = nullptr;

uint32_t Now() {
    return g_tickSource != nullptr ? g_tickSource() : GetTickCount32();
}

// printf-style formatting into a growing buffer; false when the formatter
// keeps failing.
bool FormatLine(std::string& out, const char* format, va_list args) {
    // Numbers in the log read the same whatever the user's locale.
    const platform::CLocaleScope cLocale;
    // A first guess that suits most lines: an 8-character format starts with 272 bytes.
    size_t size = 2 * std::strlen(format) + 256;
    std::vector<char> buffer;
    for (;;) {
        buffer.resize(size);
        // vsnprintf uses up the list it is given, and the loop may format more than once, so each
        // pass works on a fresh copy.
        va_list copy;
        va_copy(copy, args);
        const int written = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        if (written >= 0 && static_cast<size_t>(written) < buffer.size()) {
            out.assign(buffer.data(), static_cast<size_t>(written));
            return true;
        }
        // A result that is not negative is the length needed without the terminator. A line of 300
        // characters fails in 272 bytes, and the next pass gets 302 and succeeds. A negative
        // result gives no length, so the buffer doubles until the limit stops it.
        if (written >= 0) {
            size = static_cast<size_t>(written) + 2;
        } else {
            size *= 2;
        }
        if (size > kLargestLine) {
            return false;
        }
    }
}

bool AppendToFile(const CQZ_FilePath& file, const std::string& pending, const std::string& line) {
    std::FILE* f = std::fopen(file.GetPathUtf8().c_str(), "a");
    if (f == nullptr) {
        return false;
    }
    // Collected lines already end in line feeds and go in ahead of the new line to keep the order.
    // The "%s" keeps percent signs in logged text from being read as formats.
    if (!pending.empty()) {
        std::fprintf(f, "%s", pending.c_str());
    }
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
    return true;
}

bool CreateEmptyFile(const CQZ_FilePath& file) {
    std::FILE* f = std::fopen(file.GetPathUtf8().c_str(), "w");
    if (f == nullptr) {
        return false;
    }
    std::fclose(f);
    return true;
}

}  // namespace

// The cast keeps the low 32 bits, so the value starts again from 0 after about 49.7 days.
uint32_t GetTickCount32() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void SetLogTickSource(uint32_t (*source)()) {
    g_tickSource = source;
}

void CQZ_LogFile::Init() {
    file.SetPath(std::u16string());
    deferredStart = 0;
    moved = 0;
    moveRequest = 0;
    timerStart = 0;
    pendingLines.clear();
}

// Handles the deferred start first, then the move. Both flags are cleared before the work is done,
// so a step that fails is not tried again on the next line.
void CQZ_LogFile::RunMoveStep() {
    bool recreate = false;
    if (deferredStart != 0) {
        deferredStart = 0;
        recreate = true;
    }
    // Without a file there is nothing to move: a stamped name alone would
    // start a stray log in the working folder. The request waits for a file.
    if (moveRequest != 0 && !file.IsEmpty()) {
        moved = 1;
        moveRequest = 0;
        recreate = true;

        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[96];
        // The parts are not padded: 7 March 2024, 09:05:02 gives "_2024-3-7-9-5-2", so log.txt
        // becomes log_2024-3-7-9-5-2.txt.
        std::snprintf(stamp, sizeof stamp, "_%d-%d-%d-%d-%d-%d", local.tm_year + 1900,
                      local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        const std::u16string extension = file.GetExtension();
        std::u16string name =
            file.GetFileName(FILE_NAME_NO_EXTENSION) + platform::Utf8ToUtf16(stamp);
        if (!extension.empty()) {
            name += u"." + extension;
        }
        CQZ_FilePath target(file);
        target.SetFileName(name.c_str());

        if (file.Exists()) {
            CQZ_FilePath folder(file.GetFolder());
            // The old file goes only once its copy exists: a failed copy
            // leaves it where it was.
            if (CopyFileToFolder(file, folder, name.c_str(), false, nullptr)) {
                file.DeleteFile();
            }
            // An existing log carries on under its new name with its old lines, so it must not be
            // started afresh, even when a deferred start was handled in the same call.
            recreate = false;
        }
        file.SetPath(target.GetPath());
    }
    if (recreate) {
        file.PrepareWrite(nullptr, true);
    }
}

void CQZ_LogFile::Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    VPrintf(format, args);
    va_end(args);
}

void CQZ_LogFile::VPrintf(const char* format, va_list args) {
    RunMoveStep();
    if (file.IsEmpty() || !file.Exists()) {
        return;
    }
    std::string line;
    if (!FormatLine(line, format, args)) {
        return;
    }
    // Collected lines are dropped only after the file could be opened; otherwise they stay for a
    // later call.
    if (AppendToFile(file, pendingLines, line)) {
        pendingLines.clear();
    }
}

void CQZ_LogFile::PrintLine(const char* format, ...) {
    std::string line;
    va_list args;
    va_start(args, format);
    const bool formatted = FormatLine(line, format, args);
    va_end(args);
    if (!formatted) {
        return;
    }
    // Checked after formatting, because the arguments are valid only during this call and the text
    // must be complete when it is stored.
    if (deferredStart != 0) {
        pendingLines += line;
        pendingLines += "\n";
    } else if (!file.IsEmpty() && file.Exists()) {
        AppendToFile(file, std::string(), line);
    }
}

void CQZ_LogFile::LogElapsed(bool reset) {
    const uint32_t now = Now();
    // Unsigned subtraction survives a wrap of the clock: from 0xFFFFFF00 to 0x00000100 is 512 ms,
    // logged as 0.512000. Until a first reset the start is 0, so the figure is the clock's own
    // reading.
    Printf("%f sec\n", static_cast<double>(static_cast<float>(now - timerStart) / 1000.0f));
    if (reset) {
        timerStart = now;
    }
}

bool OpenDebugLog(const CQZ_FilePath& file) {
    if (g_debugLog == nullptr) {
        g_debugLog = new CQZ_LogFile;
    }
    g_debugLog->file.Assign(file);
    // Requests left from the previous file must not move or restart the new one. Lines collected
    // earlier are kept.
    g_debugLog->deferredStart = 0;
    g_debugLog->moved = 0;
    g_debugLog->moveRequest = 0;
    if (!g_debugLog->file.PrepareWrite(nullptr, true)) {
        return false;
    }
    return CreateEmptyFile(g_debugLog->file);
}

void TraceDebugMessage(const char*, ...) {}
