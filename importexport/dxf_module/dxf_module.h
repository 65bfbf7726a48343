#pragma once
// The DXF code the reader calls: linked into the program (the tests,
// benchmarks and fuzzers), or else the module beside the program, loaded on
// the first DXF import (importexport/dxf_module/dxf_module_entries.h).
#include <string>

#include "importexport/dxf_module/dxf_module_entries.h"

struct DXF_MODULE {
    decltype(&ZvDxfRead) read = nullptr;
};

// The DXF code, or null with the reason in `error` (if given), which names
// the module file that could not be loaded.
const DXF_MODULE* GetDxfModule(std::string* error);

// The module file to load instead (tests) from the next use on, even in a
// program that links the code; null restores the default.
void SetDxfModuleFile(const char* fileName);

// A program that links the DXF code hands it over here, before main.
void UseDxfCodeLinked(const DXF_MODULE* linked);
