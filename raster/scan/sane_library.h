#pragma once
// SANE, bound at run time: it and the USB library it brings are loaded by
// the first scan, not at every start of the program.
#include <sane/sane.h>

#include <string>

struct SANE_LIBRARY {
    decltype(&::sane_init) init = nullptr;
    decltype(&::sane_exit) exit = nullptr;
    decltype(&::sane_get_devices) getDevices = nullptr;
    decltype(&::sane_open) open = nullptr;
    decltype(&::sane_close) close = nullptr;
    decltype(&::sane_get_option_descriptor) getOptionDescriptor = nullptr;
    decltype(&::sane_control_option) controlOption = nullptr;
    decltype(&::sane_get_parameters) getParameters = nullptr;
    decltype(&::sane_start) start = nullptr;
    decltype(&::sane_read) read = nullptr;
    decltype(&::sane_cancel) cancel = nullptr;
    decltype(&::sane_strstatus) strstatus = nullptr;
};

// The library, loaded on first use; null when it cannot be loaded or lacks
// one of the functions above. Then `error` (when given) says why, naming the
// file; the first failure is also written to the standard error.
const SANE_LIBRARY* GetSaneLibrary(std::string* error = nullptr);
// The library file to load instead of the system's (tests: a missing file),
// loaded at the next use; null restores the system's. A scanner that has
// SANE started goes on with the library that started it.
void SetSaneLibraryName(const char* fileName);
