#include "platform/resources/resource_module.h"

namespace platform {

bool ResourceModule::FindString(std::uint32_t id, std::u16string& out) const {
    const auto it = strings_.find(id);
    if (it == strings_.end()) return false;
    out = it->second;
    return true;
}

void ResourceModule::AddString(std::uint32_t id, std::u16string text) {
    strings_[id] = std::move(text);
}

ResourceModule& ProgramModule() {
    static ResourceModule module;
    return module;
}

}  // namespace platform
