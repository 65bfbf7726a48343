#pragma once
// Code the program keeps in a module beside itself, loaded on first use (the
// PDF code, the HTML engine, the scan warp, the DXF code, the QR encoder).
// Tests, benchmarks and fuzzers link such code instead and hand its entries
// over before main; a module file they choose wins over the linked code.
#include <atomic>
#include <string>

#include "foundation/files/file_path.h"
#include "foundation/files/program_folders.h"
#include "platform/core/library_symbol.h"

// The entries handed over by linked code, and whether a module file was
// chosen since (both set before main or by tests).
template <typename MODULE>
constinit inline const MODULE* g_linkedModule = nullptr;
template <typename MODULE>
constinit inline std::atomic<bool> g_moduleFileChosen{false};

// The module's binding: `fileName` beside the program, `what` it holds for
// the messages, `lacks` what a file without its entries is said to lack.
// The first call names the module.
template <typename MODULE>
platform::LazyLibrary<MODULE>& ModuleBesideProgram(
    const char16_t* fileName, const char* what, const char* lacks,
    typename platform::LazyLibrary<MODULE>::BindAll bindAll) {
    static const std::string besideProgram = [fileName] {
        CQZ_FilePath file;
        GetProgramFilePath(file, fileName);
        return file.GetPathUtf8();
    }();
    return platform::ProcessLibrary<MODULE>(besideProgram.c_str(), what, lacks, bindAll);
}

// The linked entries, unless a module file was chosen; else the module's,
// loaded now if it was not (null with the reason in `error`, if given).
template <typename MODULE>
const MODULE* LinkedOrModule(platform::LazyLibrary<MODULE>& module, std::string* error) {
    const MODULE* linked = g_linkedModule<MODULE>;
    if (linked != nullptr && !g_moduleFileChosen<MODULE>) return linked;
    return module.Get(error);
}

// Another module file (tests) from the next use on; null restores the one
// beside the program, or the linked code where there is some.
template <typename MODULE>
void ChooseModuleFile(platform::LazyLibrary<MODULE>& module, const char* fileName) {
    module.SetFileName(fileName);
    g_moduleFileChosen<MODULE> = fileName != nullptr;
}
