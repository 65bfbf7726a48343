// Finding the DXF code: linked in, or the module loaded on first use.
#include "importexport/dxf_module/dxf_module.h"

#include "foundation/files/program_module.h"
#include "platform/core/library_symbol.h"

namespace {

// The lookup uses the plain name, which works because the entry is declared extern "C"; renaming
// it there means changing this string too.
bool BindModule(void* handle, DXF_MODULE& module) {
    return platform::BindLibrarySymbol(handle, "ZvDxfRead", module.read);
}

platform::LazyLibrary<DXF_MODULE>& Module() {
    return ModuleBesideProgram<DXF_MODULE>(kDxfModuleName, "DXF", "lacks its entry", BindModule);
}

}  // namespace

const DXF_MODULE* GetDxfModule(std::string* error) {
    return LinkedOrModule(Module(), error);
}

void SetDxfModuleFile(const char* fileName) {
    ChooseModuleFile(Module(), fileName);
}

// Only the pointer is kept, so the record must outlive later GetDxfModule calls.
void UseDxfCodeLinked(const DXF_MODULE* linked) {
    g_linkedModule<DXF_MODULE> = linked;
}
