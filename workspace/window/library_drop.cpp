// Drops from the design library on the mat: the library installs the code
// that knows its items; the main window only checks the record's kind.
#include "workspace/window/later_subsystems.h"
#include "workspace/window/workspace_ui.h"

namespace {
constexpr std::int32_t kLibraryItemsDrop = 1;

LibraryDropHandler& InstalledLibraryDropHandler() {
    static LibraryDropHandler handler = nullptr;
    return handler;
}
}  // namespace

void SetLibraryDropHandler(LibraryDropHandler handler) { InstalledLibraryDropHandler() = handler; }

LibraryDropHandler GetLibraryDropHandler() { return InstalledLibraryDropHandler(); }

bool CQZ_MivoWorkspaceUI::OnLibraryDrop(const LIBRARY_DROP& drop, double x, double y) {
    if (drop.kind != kLibraryItemsDrop) return false;
    OnDropLibraryItems(drop.items, x, y);
    return true;
}

bool CQZ_MivoWorkspaceUI::OnDropLibraryItems(void* items, double x, double y) {
    const LibraryDropHandler handler = GetLibraryDropHandler();
    return handler != nullptr && items != nullptr && handler(*this, items, x, y);
}
