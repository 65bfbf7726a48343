// Finding the QR code encoder: linked in, or the module loaded on first use.
#include "dialogs/generators/qr_module.h"

#include "foundation/files/program_module.h"
#include "platform/core/library_symbol.h"

namespace {

bool BindModule(void* handle, QR_MODULE& module) {
    return platform::BindLibrarySymbol(handle, "ZvQrEncode", module.encode);
}

platform::LazyLibrary<QR_MODULE>& Module() {
    return ModuleBesideProgram<QR_MODULE>(kQrModuleName, "QR code", "lacks its entry", BindModule);
}

}  // namespace

const QR_MODULE* GetQrModule(std::string* error) {
    return LinkedOrModule(Module(), error);
}

void SetQrModuleFile(const char* fileName) {
    ChooseModuleFile(Module(), fileName);
}

void UseQrCodeLinked(const QR_MODULE* linked) {
    g_linkedModule<QR_MODULE> = linked;
}
