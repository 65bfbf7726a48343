#pragma once
// Lines for the initialisation log about the fonts found; nothing is written
// unless that log is open.
#include "foundation/text/log_file.h"

template <typename... Args>
void LogFontLine(const char* format, Args... args) {
    if (g_debugLog) g_debugLog->Printf(format, args...);
}
