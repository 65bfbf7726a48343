// Finding the PDF code: linked in, or the module loaded on first use.
#include "importexport/pdf_module/pdf_module.h"

#include <atomic>

#include "foundation/files/file_path.h"
#include "foundation/files/program_folders.h"
#include "platform/core/library_symbol.h"

namespace {

constinit const PDF_MODULE* g_linked = nullptr;
// A module file chosen by SetPdfModuleFile: it wins over linked code.
std::atomic<bool> g_moduleFileChosen{false};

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
    static const std::string besideProgram = [] {
        CQZ_FilePath file;
        GetProgramFilePath(file, kPdfModuleName);
        return file.GetPathUtf8();
    }();
    static platform::LazyLibrary<PDF_MODULE> module(besideProgram.c_str(), "PDF",
                                                    "lacks its entries", BindModule);
    return module;
}

}  // namespace

const PDF_MODULE* GetPdfModule(std::string* error) {
    if (g_linked != nullptr && !g_moduleFileChosen) return g_linked;
    return Module().Get(error);
}

void SetPdfModuleFile(const char* fileName) {
    Module().SetFileName(fileName);
    g_moduleFileChosen = fileName != nullptr;
}

void UsePdfCodeLinked(const PDF_MODULE* linked) {
    g_linked = linked;
}
