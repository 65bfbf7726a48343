#pragma once
// The list of recently opened projects, its file ("RecentProjects.dat", XML)
// and the "Recent Projects" sub-menu built from it.
//
// Add inserts at the front; Assign adds the source's entries first to last,
// so a copy comes out reversed. The workspace relies on that: the menu's
// list has the newest project first, the preferences' copy has it last, the
// file (written from the back of the preferences' list) names it first, and
// loading the file (each entry added at the front) gives the preferences'
// order back.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/prefs/menu_interface.h"

// The recent-projects file; start-up points it at "Recent/RecentProjects.dat"
// of the product's data folder.
extern CQZ_FilePath RecentProjectsFilePath;

class CQZ_RecentProjectList {
public:
    std::vector<std::unique_ptr<CQZ_FilePath>> entries;
    std::int32_t maximum = 10;  // bounds searching, showing and saving; the list is never cut

    CQZ_RecentProjectList() = default;
    CQZ_RecentProjectList(const CQZ_RecentProjectList&) = delete;
    CQZ_RecentProjectList& operator=(const CQZ_RecentProjectList&) = delete;
    ~CQZ_RecentProjectList() { Destroy(); }

    void Reset();
    void Destroy();
    CQZ_RecentProjectList& Assign(const CQZ_RecentProjectList& other);
    // Moves a matching entry (same file, letter case ignored) to the front,
    // or puts a copy of the reference there.
    bool Add(const CQZ_FilePath& reference);
    bool RemoveAt(int index);
    // Drops entries whose path is empty or names nothing that exists.
    void RemoveMissing();
    // Removes what saves of the listed projects killed midway left beside
    // them (see CQZ_SafeFileWrite::RemoveStaleTemporaries); how many files.
    int RemoveStaleSaveFiles() const;
    bool Save() const;
    // Adds the file's entries to the list (which is not emptied first).
    bool Load();

    int Count() const { return static_cast<int>(entries.size()); }
    int ShownCount() const;
};

class CQZ_RecentProjectMenu {
public:
    std::int32_t firstCommandId = 0;
    CQZ_RecentProjectList list;
    CQZ_MenuInterface* subMenu = nullptr;  // the toolkit's menu, not owned

    explicit CQZ_RecentProjectMenu(CQZ_MenuInterface* menu) : subMenu(menu) {}

    // First id 5000; the sub-menu is made and hung at the parent's item
    // `position` (command id 3000).
    bool AttachToMenu(CQZ_MenuInterface& parent, int position);
    bool Rebuild();
    // The entry for a command id of the sub-menu, or null.
    CQZ_FilePath* GetEntry(std::int32_t commandId) const;
    // Drops the entry of a command id, rebuilds the menu and saves the list.
    void RemoveItem(std::int32_t commandId);
    void Destroy();
};
