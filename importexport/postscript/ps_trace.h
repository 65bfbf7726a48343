#pragma once
// Trace lines of the interpreter. They fire once per executed name, made
// dictionary or released object, so optimised builds drop them entirely: the
// arguments are not even evaluated there.
#include "foundation/text/log_file.h"

#ifdef NDEBUG
inline constexpr bool kPostscriptTrace = false;
#else
inline constexpr bool kPostscriptTrace = true;
#endif

#define PS_TRACE(...)                                                   \
    do {                                                                \
        if constexpr (kPostscriptTrace) TraceDebugMessage(__VA_ARGS__); \
    } while (0)
