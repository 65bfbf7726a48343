// Finding the HTML engine: linked in, or the module loaded on first use.
#include "ui/browser/html_module.h"

#include <atomic>

#include "foundation/files/file_path.h"
#include "foundation/files/program_folders.h"
#include "platform/core/library_symbol.h"

namespace {

constinit const HTML_MODULE* g_linkedHtml = nullptr;
// A module file chosen by SetHtmlModuleFile: it wins over linked code.
std::atomic<bool> g_htmlModuleFileChosen{false};

bool BindHtmlModule(void* handle, HTML_MODULE& module) {
    using platform::BindLibrarySymbol;
    return BindLibrarySymbol(handle, "ZvHtmlOpen", module.open) &&
           BindLibrarySymbol(handle, "ZvHtmlLayOut", module.layOut) &&
           BindLibrarySymbol(handle, "ZvHtmlDraw", module.draw) &&
           BindLibrarySymbol(handle, "ZvHtmlClick", module.click) &&
           BindLibrarySymbol(handle, "ZvHtmlCaption", module.caption) &&
           BindLibrarySymbol(handle, "ZvHtmlRefusedLoads", module.refusedLoads) &&
           BindLibrarySymbol(handle, "ZvHtmlClose", module.close);
}

platform::LazyLibrary<HTML_MODULE>& HtmlModule() {
    static const std::string besideProgram = [] {
        CQZ_FilePath file;
        GetProgramFilePath(file, kHtmlModuleName);
        return file.GetPathUtf8();
    }();
    static platform::LazyLibrary<HTML_MODULE> module(besideProgram.c_str(), "HTML",
                                                     "lacks its entries", BindHtmlModule);
    return module;
}

}  // namespace

const HTML_MODULE* GetHtmlModule(std::string* error) {
    if (g_linkedHtml != nullptr && !g_htmlModuleFileChosen) return g_linkedHtml;
    return HtmlModule().Get(error);
}

void SetHtmlModuleFile(const char* fileName) {
    HtmlModule().SetFileName(fileName);
    g_htmlModuleFileChosen = fileName != nullptr;
}

void UseHtmlCodeLinked(const HTML_MODULE* linked) {
    g_linkedHtml = linked;
}
