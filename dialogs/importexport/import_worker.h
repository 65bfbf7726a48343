#pragma once
// What the DXF and PDF page import dialogs share: the import of the chosen
// file on the dialog's worker behind the please-wait window, and placing
// the group it gives on the current page.
#include <cstdint>

#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;

// Placement of an imported group: at the current view position, selected,
// one "Add shape" step.
inline constexpr std::uint32_t kImportedGroupPlacement = 0x50;

// Starts the dialog's worker with a please-wait window over it; the result
// arrives in the dialog's OnWorkerThreadDone. The params' first payload
// carries the group.
void StartImportWorker(CQZ_Dialog& dialog, CQZ_DialogWorkerThreadParams& params);

// Puts the group on the current page; on failure (no group, an empty one,
// no page) deletes it and shows the "Failed to load the image" box over the
// dialog. True when placed.
bool PlaceImportedGroup(CQZ_Dialog& dialog, CQZ_MivoWorkspaceUI* workspace,
                        CQZ_MivoObject* group);
