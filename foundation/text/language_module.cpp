/*
 * One owning pointer, reached through Holder, keeps the current language module for the whole
 * process; loading, replacing and unloading all go through SetLanguageModule. Replacing it frees
 * the old module, so a pointer from GetLanguageModule must not be kept across such a call.
 */
#include "foundation/text/language_module.h"

#include "foundation/files/file_path.h"
#include "platform/resources/resource_file.h"

namespace {
// Built on first use, so it works however early the first caller runs.
std::unique_ptr<platform::ResourceModule>& Holder() {
    static std::unique_ptr<platform::ResourceModule> holder;
    return holder;
}
}  // namespace

const platform::ResourceModule* GetLanguageModule() {
    return Holder().get();
}

void SetLanguageModule(std::unique_ptr<platform::ResourceModule> module) {
    Holder() = std::move(module);
}

bool LoadLanguageModule(const CQZ_FilePath& file) {
    if (file.IsEmpty()) return false;
    // The bundle is read into a separate module, and the current one is touched only after the
    // read succeeds.
    auto module = std::make_unique<platform::ResourceModule>();
    if (!platform::LoadResourceFile(file.GetPathUtf8(), *module)) return false;
    SetLanguageModule(std::move(module));
    return true;
}

bool UnloadLanguageModule() {
    SetLanguageModule(nullptr);
    return true;
}
