/*
 * Passes printf-style lines to the shared debug log, dropping them while it is null.
 */
#include "model/text/font_log.h"

#include <cstdarg>

#include "foundation/text/log_file.h"

void LogFontLine(const char* format, ...) {
    if (g_debugLog == nullptr) return;
    va_list args;
    va_start(args, format);
    g_debugLog->VPrintf(format, args);
    va_end(args);
}
