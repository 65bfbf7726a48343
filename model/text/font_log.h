#pragma once
// Lines for the initialisation log about the fonts found; nothing is written
// unless that log is open.

void LogFontLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
