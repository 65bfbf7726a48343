#include "foundation/prefs/recent_projects.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "foundation/files/safe_file_write.h"
#include "platform/text/utf.h"

CQZ_FilePath RecentProjectsFilePath;

namespace {

bool SameText(const std::u16string& a, const std::u16string& b) {
    return platform::WideCompareNoCase(a, b) == 0;
}

bool IsCloud(int kind) {
    return kind == FILE_LOCATION_DROPBOX || kind == FILE_LOCATION_GOOGLE_DRIVE ||
           kind == FILE_LOCATION_SKYDRIVE;
}

// Whether an entry stands for the same file as the reference.
bool Matches(const CQZ_FilePath& entry, const CQZ_FilePath& reference) {
    const int kind = reference.GetLocationKind();
    if (kind != FILE_LOCATION_LOCAL) {
        // Cloud and memory entries are known by their local copy; without
        // one there is nothing to compare.
        if (!reference.localCopy || !entry.localCopy || entry.GetLocationKind() != kind)
            return false;
        return SameText(entry.localCopy->GetPath(), reference.localCopy->GetPath());
    }
    if (IsCloud(entry.GetLocationKind())) return false;
    return SameText(entry.GetPath(), reference.GetPath());
}

}  // namespace

void CQZ_RecentProjectList::Reset() {
    entries.clear();
    maximum = 10;
}

void CQZ_RecentProjectList::Destroy() {
    Reset();
    entries.shrink_to_fit();
}

CQZ_RecentProjectList& CQZ_RecentProjectList::Assign(const CQZ_RecentProjectList& other) {
    if (&other == this) return *this;
    Reset();
    maximum = other.maximum;
    for (const std::unique_ptr<CQZ_FilePath>& entry : other.entries) Add(*entry);
    return *this;
}

int CQZ_RecentProjectList::ShownCount() const {
    return std::max(0, std::min(maximum, Count()));
}

bool CQZ_RecentProjectList::Add(const CQZ_FilePath& reference) {
    const int searched = ShownCount();
    std::unique_ptr<CQZ_FilePath> kept;
    for (int i = 0; i < searched; ++i) {
        std::unique_ptr<CQZ_FilePath>& entry = entries[i];
        if (entry.get() != &reference && !Matches(*entry, reference)) continue;
        // The reference may be this very entry: it moves to the front as it is.
        if (entry.get() == &reference) kept = std::move(entry);
        entries.erase(entries.begin() + i);
        break;
    }
    if (!kept) {
        kept = std::make_unique<CQZ_FilePath>();
        kept->Assign(reference);
    }
    entries.insert(entries.begin(), std::move(kept));
    return true;
}

bool CQZ_RecentProjectList::RemoveAt(int index) {
    if (index < 0 || index >= Count()) return false;
    entries.erase(entries.begin() + index);
    return true;
}

void CQZ_RecentProjectList::RemoveMissing() {
    std::erase_if(entries, [](const std::unique_ptr<CQZ_FilePath>& entry) {
        return entry->IsEmpty() || !entry->Exists();
    });
}

int CQZ_RecentProjectList::RemoveStaleSaveFiles() const {
    int removed = 0;
    for (const std::unique_ptr<CQZ_FilePath>& entry : entries) {
        if (entry && !entry->IsEmpty())
            removed += CQZ_SafeFileWrite::RemoveStaleTemporaries(*entry);
    }
    return removed;
}

bool CQZ_RecentProjectMenu::AttachToMenu(CQZ_MenuInterface& parent, int position) {
    firstCommandId = 5000;
    if (!subMenu || !subMenu->CreateSubMenu()) return false;
    return parent.SetSubMenuAt(position, *subMenu, 3000);
}

bool CQZ_RecentProjectMenu::Rebuild() {
    if (!subMenu) return true;
    subMenu->RemoveAllItems();
    for (int i = 0; i < list.ShownCount(); ++i)
        subMenu->AppendItem(firstCommandId + i, list.entries[i]->GetPath().c_str(), false);
    return true;
}

CQZ_FilePath* CQZ_RecentProjectMenu::GetEntry(std::int32_t commandId) const {
    const int items = subMenu ? subMenu->ItemCount() : 0;
    if (commandId < firstCommandId || commandId >= firstCommandId + items) return nullptr;
    const int index = commandId - firstCommandId;
    return index < list.Count() ? list.entries[index].get() : nullptr;
}

void CQZ_RecentProjectMenu::RemoveItem(std::int32_t commandId) {
    const int items = subMenu ? subMenu->ItemCount() : 0;
    if (commandId < firstCommandId || commandId > firstCommandId + items - 1) return;
    if (!list.RemoveAt(commandId - firstCommandId)) return;
    subMenu->RemoveItemAt(commandId - firstCommandId);
    Rebuild();
    // The file is written from the preferences' order (newest last); the
    // menu's own list runs the other way, so save a copy in that order.
    CQZ_RecentProjectList inFileOrder;
    inFileOrder.Assign(list);
    inFileOrder.Save();
}

void CQZ_RecentProjectMenu::Destroy() {
    if (subMenu) subMenu->DestroyMenu();
    list.Destroy();
}
