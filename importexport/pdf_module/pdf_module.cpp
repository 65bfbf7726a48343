// Finding the PDF code: linked in, or the module loaded on first use.
#include "importexport/pdf_module/pdf_module.h"

#include "foundation/files/program_module.h"
#include "platform/core/library_symbol.h"

namespace {

// Fills a table of six entry points from the module beside the program, unless a linked table was
// handed over, and gives it out through GetPdfModule. One missing symbol fails the whole binding,
// so the names here must match the extern "C" entries.
bool BindModule(void* handle, PDF_MODULE& module) {
    using platform::BindLibrarySymbol;
    return BindLibrarySymbol(handle, "ZvPdfRead", module.read) &&
           BindLibrarySymbol(handle, "ZvPdfFillPattern", module.fillPattern) &&
           BindLibrarySymbol(handle, "ZvPdfWriterOpen", module.writerOpen) &&
           BindLibrarySymbol(handle, "ZvPdfWriterEmbed", module.writerEmbed) &&
           BindLibrarySymbol(handle, "ZvPdfWriterPaint", module.writerPaint) &&
           BindLibrarySymbol(handle, "ZvPdfWriterClose", module.writerClose);
}

platform::LazyLibrary<PDF_MODULE>& Module() {
    return ModuleBesideProgram<PDF_MODULE>(kPdfModuleName, "PDF", "lacks its entries", BindModule);
}

}  // namespace

const PDF_MODULE* GetPdfModule(std::string* error) {
    return LinkedOrModule(Module(), error);
}

void SetPdfModuleFile(const char* fileName) {
    ChooseModuleFile(Module(), fileName);
}

// Only the pointer is kept, so the table must outlive every later use.
void UsePdfCodeLinked(const PDF_MODULE* linked) {
    g_linkedModule<PDF_MODULE> = linked;
}
