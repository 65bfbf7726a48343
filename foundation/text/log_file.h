#pragma once
// CQZ_LogFile: the small append-only diagnostic logs, and the global debug log.

#include <cstdarg>
#include <cstdint>
#include <string>

#include "foundation/files/file_path.h"

// A small append-only diagnostic log. Each line opens, appends to and closes
// the file, so several logs interleave line by line. Logging never fails
// loudly: without a usable file the print operations do nothing.
class CQZ_LogFile {
public:
    CQZ_LogFile() { Init(); }

    void Init();

    // Runs the pending move or restart, then appends one formatted line.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Printf with the arguments gathered by a caller of its own.
    void VPrintf(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    // Appends one formatted line, or collects it while the start is deferred.
    void PrintLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Logs the seconds since the timer start; with reset, restarts the timer.
    void LogElapsed(bool reset);

    CQZ_FilePath file;
    uint8_t deferredStart;
    uint8_t moved;
    uint8_t moveRequest;
    uint32_t timerStart;
    std::string pendingLines;

private:
    void RunMoveStep();
};

// The process-wide log; null unless start-up created it.
extern CQZ_LogFile* g_debugLog;

// Points the process-wide log at the file (making the log when there is none)
// and creates the file empty. False when the file could not be created.
bool OpenDebugLog(const CQZ_FilePath& file);

// A trace entry point kept for its many callers; writes nothing.
void TraceDebugMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Milliseconds of a monotonic clock, wrapping like a 32-bit tick count.
uint32_t GetTickCount32();

// Replaces the clock the log's timer reads (null restores the real one).
void SetLogTickSource(uint32_t (*source)());
