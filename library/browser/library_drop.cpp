/*
 * Walks a thumbnail selection and passes each design it finds to a placing function, counting
 * those that were accepted. The handler installed here supplies the main window both as the
 * content context and as the page to place on.
 */
#include "library/browser/library_drop.h"

#include "library/entries/file_entry.h"
#include "tools/base/tool_workspace.h"
#include "workspace/window/later_subsystems.h"
#include "workspace/window/workspace_ui.h"

int PlaceLibraryEntries(CQZ_MivoFileEntrySelection& selection, void* contentContext, double x,
                        double y, const PlaceObjectFunction& place) {
    int placed = 0;
    for (const auto& [index, entry] : selection.entries) {
        if (entry == nullptr) continue;
        CQZ_MivoObject* design = entry->GetContent(contentContext);
        if (design == nullptr) continue;
        // The choice follows the count placed, not the index: if the first design is refused, the
        // second still goes to the drop point.
        const std::uint32_t where = placed == 0 ? PAGE_INSERT_AT_POINT : PAGE_INSERT_BESIDE_PREVIOUS;
        // The entry keeps its design; the page gets a copy.
        if (place(design, PAGE_INSERT_COPY | where, x, y)) ++placed;
    }
    return placed;
}

namespace {

// The cast needs items to point to a CQZ_MivoFileEntrySelection. One placed design is enough for
// the drop to count as taken.
bool DropOnWindow(CQZ_MivoWorkspaceUI& window, void* items, double x, double y) {
    auto* selection = static_cast<CQZ_MivoFileEntrySelection*>(items);
    // The content loaders take the main window as their context.
    return PlaceLibraryEntries(*selection, &window, x, y,
                               [&window](CQZ_MivoObject* object, std::uint32_t flags, double px,
                                         double py) {
                                   return window.AddObjectToPage(object, flags, px, py);
                               }) > 0;
}

}  // namespace

void InstallLibraryDrop() { SetLibraryDropHandler(&DropOnWindow); }
