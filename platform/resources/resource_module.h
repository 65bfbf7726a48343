#pragma once
// A set of resources addressed by numeric id: the program's built-in module,
// or a language bundle loaded at start-up. Holds string-table entries,
// dialog templates, menus, accelerator tables, and PNG icons, cursors (with
// hot spots) and pictures. The built-in module reads its resources on demand:
// what is added to it takes the place of a built-in resource of the same id.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/dialog_template.h"
#include "platform/resources/menu_resources.h"

namespace platform {

class BuiltInResources;

enum class PictureKind { Icon, Cursor, Picture };

struct PictureResource {
    std::vector<std::uint8_t> png;
    int hotX = 0;  // cursors only
    int hotY = 0;
};

class ResourceModule {
public:
    ResourceModule() = default;
    // A module that also finds the built-in resources.
    explicit ResourceModule(const BuiltInResources* builtIn) : builtIn_(builtIn) {}

    // Copies the string-table entry `id` into `out`; false when the module
    // has no such entry.
    bool FindString(std::uint32_t id, std::u16string& out) const;
    void AddString(std::uint32_t id, std::u16string text);
    // Every string of the module (for the built-in module, after reading
    // every built-in resource).
    std::size_t StringCount() const;

    // Null when the module has no such menu or accelerator table.
    const MenuTemplate* FindMenu(std::uint32_t id) const;
    const std::vector<ACCEL>* FindAccelerators(std::uint32_t id) const;
    // Entries with ids already present replace the old ones.
    void AddMenuResources(MenuResources resources);

    // Null when the module has no such template.
    const DialogTemplate* FindDialog(std::uint32_t id) const;
    void AddDialog(std::uint32_t id, DialogTemplate dialog);

    const PictureResource* FindPicture(PictureKind kind, std::uint32_t id) const;
    void AddPicture(PictureKind kind, std::uint32_t id, PictureResource picture);
    // The pictures added to this module (not the built-in ones it finds).
    void ForEachPicture(const std::function<void(const PictureResource&)>& visit) const;

private:
    const BuiltInResources* builtIn_ = nullptr;
    std::map<std::uint32_t, std::u16string> strings_;
    std::map<std::uint32_t, DialogTemplate> dialogs_;
    std::map<std::pair<PictureKind, std::uint32_t>, PictureResource> pictures_;
    MenuResources menus_;
};

// The program's own resources (the built-in module).
ResourceModule& ProgramModule();

}  // namespace platform
