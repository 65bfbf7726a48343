#include "platform/resources/resource_module.h"

#include "platform/resources/built_in_resources.h"

namespace platform {

namespace {

// The built-in file's resources for a request the module itself cannot
// answer; null for a module without built-in files.
const ResourceModule* BuiltInFile(const BuiltInResources* builtIn, res::Kind kind,
                                  std::uint32_t id) {
    return builtIn != nullptr ? builtIn->FileHolding(kind, id) : nullptr;
}

res::Kind IndexKindOf(PictureKind kind) {
    switch (kind) {
    case PictureKind::Icon: return res::Kind::Icon;
    case PictureKind::Cursor: return res::Kind::Cursor;
    case PictureKind::Picture: break;
    }
    return res::Kind::Picture;
}

}  // namespace

bool ResourceModule::FindString(std::uint32_t id, std::u16string& out) const {
    const auto it = strings_.find(id);
    if (it != strings_.end()) {
        out = it->second;
        return true;
    }
    const ResourceModule* file = BuiltInFile(builtIn_, res::Kind::String, id);
    return file != nullptr && file->FindString(id, out);
}

void ResourceModule::AddString(std::uint32_t id, std::u16string text) {
    strings_[id] = std::move(text);
}

std::size_t ResourceModule::StringCount() const {
    std::size_t count = strings_.size();
    if (builtIn_ != nullptr) {
        builtIn_->ForEachFile([this, &count](const ResourceModule& file) {
            for (const auto& entry : file.strings_) count += strings_.count(entry.first) == 0;
        });
    }
    return count;
}

const MenuTemplate* ResourceModule::FindMenu(std::uint32_t id) const {
    const auto it = menus_.menus.find(id);
    if (it != menus_.menus.end()) return &it->second;
    const ResourceModule* file = BuiltInFile(builtIn_, res::Kind::Menu, id);
    return file != nullptr ? file->FindMenu(id) : nullptr;
}

const std::vector<ACCEL>* ResourceModule::FindAccelerators(std::uint32_t id) const {
    const auto it = menus_.accelerators.find(id);
    if (it != menus_.accelerators.end()) return &it->second;
    const ResourceModule* file = BuiltInFile(builtIn_, res::Kind::Accelerators, id);
    return file != nullptr ? file->FindAccelerators(id) : nullptr;
}

void ResourceModule::AddMenuResources(MenuResources resources) {
    for (auto& [id, menu] : resources.menus) menus_.menus[id] = std::move(menu);
    for (auto& [id, table] : resources.accelerators) menus_.accelerators[id] = std::move(table);
}

const DialogTemplate* ResourceModule::FindDialog(std::uint32_t id) const {
    const auto it = dialogs_.find(id);
    if (it != dialogs_.end()) return &it->second;
    const ResourceModule* file = BuiltInFile(builtIn_, res::Kind::Dialog, id);
    return file != nullptr ? file->FindDialog(id) : nullptr;
}

void ResourceModule::AddDialog(std::uint32_t id, DialogTemplate dialog) {
    dialogs_[id] = std::move(dialog);
}

const PictureResource* ResourceModule::FindPicture(PictureKind kind, std::uint32_t id) const {
    const auto it = pictures_.find({kind, id});
    if (it != pictures_.end()) return &it->second;
    const ResourceModule* file = BuiltInFile(builtIn_, IndexKindOf(kind), id);
    return file != nullptr ? file->FindPicture(kind, id) : nullptr;
}

void ResourceModule::AddPicture(PictureKind kind, std::uint32_t id, PictureResource picture) {
    pictures_[{kind, id}] = std::move(picture);
}

ResourceModule& ProgramModule() {
    // Each built-in file is read when one of its resources is first asked
    // for, so no start-up registration can be forgotten or dropped by the
    // linker, and start-up reads only the files it uses.
    static const BuiltInResources builtIn;
    static ResourceModule module(&builtIn);
    return module;
}

}  // namespace platform
