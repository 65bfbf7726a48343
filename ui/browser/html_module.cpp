// Finding the HTML engine: linked in, or the module loaded on first use.
#include "ui/browser/html_module.h"

#include "foundation/files/program_module.h"
#include "platform/core/library_symbol.h"

namespace {

// Binding stops at the first missing symbol and fails as a whole, because the view calls these
// entries without testing them one by one.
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

// Lookup and file choice both go through this accessor, so a file chosen by SetHtmlModuleFile
// affects what GetHtmlModule finds.
platform::LazyLibrary<HTML_MODULE>& Module() {
    return ModuleBesideProgram<HTML_MODULE>(kHtmlModuleName, "HTML", "lacks its entries", BindHtmlModule);
}

}  // namespace

const HTML_MODULE* GetHtmlModule(std::string* error) {
    return LinkedOrModule(Module(), error);
}

void SetHtmlModuleFile(const char* fileName) {
    ChooseModuleFile(Module(), fileName);
}

void UseHtmlCodeLinked(const HTML_MODULE* linked) {
    // The pointer is stored, not the table, so the table has to live as long as the engine is
    // used.
    g_linkedModule<HTML_MODULE> = linked;
}
