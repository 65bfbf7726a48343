#pragma once
// The PDF code the importer and exporter call: linked into the program (the
// tests, benchmarks and fuzzers), or else the module beside the program,
// loaded on first use (importexport/pdf_module/pdf_module_entries.h).
#include <string>

#include "importexport/pdf_module/pdf_module_entries.h"

struct PDF_MODULE {
    decltype(&ZvPdfRead) read = nullptr;
    decltype(&ZvPdfFillPattern) fillPattern = nullptr;
    decltype(&ZvPdfWriterOpen) writerOpen = nullptr;
    decltype(&ZvPdfWriterEmbed) writerEmbed = nullptr;
    decltype(&ZvPdfWriterPaint) writerPaint = nullptr;
    decltype(&ZvPdfWriterClose) writerClose = nullptr;
};

// The PDF code, or null with the reason in `error` (if given), which names
// the module file that could not be loaded.
const PDF_MODULE* GetPdfModule(std::string* error);

// The module file to load instead (tests) from the next use on, even in a
// program that links the code; null restores the default.
void SetPdfModuleFile(const char* fileName);

// A program that links the PDF code hands it over here, before main.
void UsePdfCodeLinked(const PDF_MODULE* linked);
