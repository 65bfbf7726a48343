#include "platform/resources/resource_module.h"

#include "platform/resources/embedded_resources.h"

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

const MenuTemplate* ResourceModule::FindMenu(std::uint32_t id) const {
    const auto it = menus_.menus.find(id);
    return it != menus_.menus.end() ? &it->second : nullptr;
}

const std::vector<ACCEL>* ResourceModule::FindAccelerators(std::uint32_t id) const {
    const auto it = menus_.accelerators.find(id);
    return it != menus_.accelerators.end() ? &it->second : nullptr;
}

void ResourceModule::AddMenuResources(MenuResources resources) {
    for (auto& [id, menu] : resources.menus) menus_.menus[id] = std::move(menu);
    for (auto& [id, table] : resources.accelerators) menus_.accelerators[id] = std::move(table);
}

const DialogTemplate* ResourceModule::FindDialog(std::uint32_t id) const {
    const auto it = dialogs_.find(id);
    return it == dialogs_.end() ? nullptr : &it->second;
}

void ResourceModule::AddDialog(std::uint32_t id, DialogTemplate dialog) {
    dialogs_[id] = std::move(dialog);
}

const PictureResource* ResourceModule::FindPicture(PictureKind kind, std::uint32_t id) const {
    const auto it = pictures_.find({kind, id});
    return it == pictures_.end() ? nullptr : &it->second;
}

void ResourceModule::AddPicture(PictureKind kind, std::uint32_t id, PictureResource picture) {
    pictures_[{kind, id}] = std::move(picture);
}

ResourceModule& ProgramModule() {
    // Filled from the built-in resource files on first use, so no start-up
    // registration can be forgotten or dropped by the linker.
    static ResourceModule module = [] {
        ResourceModule built;
        LoadEmbeddedResources(built);
        return built;
    }();
    return module;
}

}  // namespace platform
