/*
 * Keeps resources in maps by id and answers a lookup in two steps: first from the module's own
 * maps, then from the built-in resources if the module was given any. The second step asks
 * BuiltInResources for the module holding the id and repeats the search there. An added entry
 * therefore hides the built-in one with the same id. ProgramModule joins the two halves and is
 * created at its first use.
 */
#include "platform/resources/resource_module.h"


#include "platform/resources/built_in_resources.h"

namespace platform {

namespace {

// The built-in resources read for a request the module itself cannot
// answer; null for a module without built-in resources.
const ResourceModule* BuiltIn(const BuiltInResources* builtIn, res::Kind kind, std::uint32_t id) {
    return builtIn != nullptr ? builtIn->Holding(kind, id) : nullptr;
}

// Maps by name because the two enumerations are separate types. The switch has no default, so a
// compiler can warn when a kind is added; Picture leaves through the final return.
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
    const ResourceModule* held = BuiltIn(builtIn_, res::Kind::String, id);
    // Only the search in the held module decides the result; a module returned by Holding is not
    // yet proof that the string was found.
    return held != nullptr && held->FindString(id, out);
}

void ResourceModule::AddString(std::uint32_t id, std::u16string text) {
    strings_[id] = std::move(text);
}

std::size_t ResourceModule::StringCount() const {
    std::size_t count = strings_.size();
    if (builtIn_ != nullptr) {
        builtIn_->ForEach([this, &count](const ResourceModule& element) {
            // Counts only ids this module does not have itself: with own ids 1 and 2 and built-in
            // ids 2 and 3, the result is 2 + 1 = 3.
            for (const auto& entry : element.strings_) count += strings_.count(entry.first) == 0;
        });
    }
    return count;
}

const MenuTemplate* ResourceModule::FindMenu(std::uint32_t id) const {
    const auto it = menus_.menus.find(id);
    if (it != menus_.menus.end()) return &it->second;
    const ResourceModule* held = BuiltIn(builtIn_, res::Kind::Menu, id);
    return held != nullptr ? held->FindMenu(id) : nullptr;
}

const std::vector<ACCEL>* ResourceModule::FindAccelerators(std::uint32_t id) const {
    const auto it = menus_.accelerators.find(id);
    if (it != menus_.accelerators.end()) return &it->second;
    const ResourceModule* held = BuiltIn(builtIn_, res::Kind::Accelerators, id);
    return held != nullptr ? held->FindAccelerators(id) : nullptr;
}

void ResourceModule::AddMenuResources(MenuResources resources) {
    for (auto& [id, menu] : resources.menus) menus_.menus[id] = std::move(menu);
    for (auto& [id, table] : resources.accelerators) menus_.accelerators[id] = std::move(table);
}

// The pointer leads into a map node. Adding other ids leaves it valid, while adding the same id
// again changes the template it points to.
const DialogTemplate* ResourceModule::FindDialog(std::uint32_t id) const {
    const auto it = dialogs_.find(id);
    if (it != dialogs_.end()) return &it->second;
    const ResourceModule* held = BuiltIn(builtIn_, res::Kind::Dialog, id);
    return held != nullptr ? held->FindDialog(id) : nullptr;
}

void ResourceModule::AddDialog(std::uint32_t id, DialogTemplate dialog) {
    dialogs_[id] = std::move(dialog);
}

const PictureResource* ResourceModule::FindPicture(PictureKind kind, std::uint32_t id) const {
    const auto it = pictures_.find({kind, id});
    if (it != pictures_.end()) return &it->second;
    const ResourceModule* held = BuiltIn(builtIn_, IndexKindOf(kind), id);
    return held != nullptr ? held->FindPicture(kind, id) : nullptr;
}

void ResourceModule::AddPicture(PictureKind kind, std::uint32_t id, PictureResource picture) {
    pictures_[{kind, id}] = std::move(picture);
}

void ResourceModule::ForEachPicture(
    const std::function<void(const PictureResource&)>& visit) const {
    // The map is ordered by its key, so icons come first, then cursors, then pictures, each by
    // rising id.
    for (const auto& [key, picture] : pictures_) visit(picture);
}

// Each built-in resource is read when it is first asked for, so no start-up
// registration can be forgotten or dropped by the linker.
const BuiltInResources& ProgramBuiltInResources() {
    static const BuiltInResources builtIn;
    return builtIn;
}

ResourceModule& ProgramModule() {
    // ProgramBuiltInResources runs while this object is being initialised, so the built-in set is
    // complete earlier and destroyed later than the module that points to it.
    static ResourceModule module(&ProgramBuiltInResources());
    return module;
}

}  // namespace platform
