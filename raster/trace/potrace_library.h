#pragma once
// Potrace, bound at run time: loaded by the first trace, not at every start
// of the program.
#include <potracelib.h>

#include <string>

struct POTRACE_LIBRARY {
    decltype(&::potrace_param_default) paramDefault = nullptr;
    decltype(&::potrace_param_free) paramFree = nullptr;
    decltype(&::potrace_trace) trace = nullptr;
    decltype(&::potrace_state_free) stateFree = nullptr;
};

// The library, loaded on first use; null when it cannot be loaded or lacks
// one of the functions above. Then `error` (when given) says why, naming the
// file; the first failure is also written to the standard error.
const POTRACE_LIBRARY* GetPotraceLibrary(std::string* error = nullptr);
// The library file to load instead of the system's (tests: a missing file),
// loaded at the next use; null restores the system's. A trace's state keeps
// the library that made it, so it may be freed after the switch.
void SetPotraceLibraryName(const char* fileName);
