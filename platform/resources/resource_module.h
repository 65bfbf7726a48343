#pragma once
// A set of resources addressed by numeric id: the program's built-in module,
// or a language bundle loaded at start-up.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/resources/menu_resources.h"

namespace platform {

class ResourceModule {
public:
    // Copies the string-table entry `id` into `out`; false when the module
    // has no such entry.
    bool FindString(std::uint32_t id, std::u16string& out) const;
    void AddString(std::uint32_t id, std::u16string text);
    std::size_t StringCount() const { return strings_.size(); }

    // Null when the module has no such menu or accelerator table.
    const MenuTemplate* FindMenu(std::uint32_t id) const;
    const std::vector<ACCEL>* FindAccelerators(std::uint32_t id) const;
    // Entries with ids already present replace the old ones.
    void AddMenuResources(MenuResources resources);

private:
    std::map<std::uint32_t, std::u16string> strings_;
    MenuResources menus_;
};

// The program's own resources (the built-in module).
ResourceModule& ProgramModule();

}  // namespace platform
