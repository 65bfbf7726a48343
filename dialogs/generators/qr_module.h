#pragma once
// The QR code encoder the generator calls: linked into the program (the
// tests, benchmarks and fuzzers), or else the module beside the program,
// loaded when the first QR code is made (dialogs/generators/qr_module_entries.h).
#include <string>

#include "dialogs/generators/qr_module_entries.h"

struct QR_MODULE {
    decltype(&ZvQrEncode) encode = nullptr;
};

// The QR code encoder, or null with the reason in `error` (if given), which
// names the module file that could not be loaded.
const QR_MODULE* GetQrModule(std::string* error);

// The module file to load instead (tests) from the next use on, even in a
// program that links the encoder; null restores the default.
void SetQrModuleFile(const char* fileName);

// A program that links the QR code encoder hands it over here, before main.
void UseQrCodeLinked(const QR_MODULE* linked);
