#include "foundation/text/language_module.h"

namespace {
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
