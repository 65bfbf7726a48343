#pragma once
// The Bluetooth library, bound at run time: the socket transport's inquiry
// and service lookup load it on first use, not at every start of the
// program. Its functions are listed in device/transports/bluetooth_functions.h.
#include <string>

struct BLUETOOTH_LIBRARY;

// The library, loaded on first use; null when it cannot be loaded or lacks
// one of its functions. Then `error` (when given) says why, naming the file;
// the first failure is also written to the standard error.
const BLUETOOTH_LIBRARY* GetBluetoothLibrary(std::string* error = nullptr);
// The library file to load instead of the system's (tests: a missing file),
// loaded at the next use; null restores the system's. Only while no search
// or connection of the socket transport runs.
void SetBluetoothLibraryName(const char* fileName);
