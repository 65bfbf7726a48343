/*
 * Writes the snapshots that are due whenever the message queue empties, and keeps at most one
 * timer pending while some document still has to wait. The timer's callback writes once more but
 * does not rearm itself; the next idle call does that.
 */
#include "workspace/startup/idle_snapshots.h"

#include <vector>

#include "editing/autosave/auto_save.h"
#include "model/document/data_list.h"
#include "platform/winsys/timers.h"

namespace {

using platform::DWORD;
using platform::HWND;
using platform::UINT;
using platform::UINT_PTR;

UINT_PTR snapshotTimer = 0;

std::vector<PROJECT_DOCUMENT*> OpenDocuments() {
    std::vector<PROJECT_DOCUMENT*> documents;
    if (CQZ_MivoDataList* list = FindMainDataList()) {
        for (const auto& document : list->documents) documents.push_back(document.get());
    }
    return documents;
}

// Writes what is quiet now; the loop's next idle moment arms the timer for
// the rest.
void WriteWhenQuiet(HWND, UINT, UINT_PTR id, DWORD) {
    platform::KillTimer(nullptr, id);
    snapshotTimer = 0;
    WriteQuietSnapshots(OpenDocuments(), kIdleSnapshotDelay);
}

}  // namespace

void NoteIdleForSnapshots() {
    if (snapshotTimer != 0) return;
    const auto wait = WriteQuietSnapshots(OpenDocuments(), kIdleSnapshotDelay);
    if (!wait) return;
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(*wait).count();
    // A wait of 480 ms arms a 500 ms timer; the margin also covers any fraction the cast drops.
    snapshotTimer =
        platform::SetTimer(nullptr, 0, static_cast<UINT>(milliseconds + 20), WriteWhenQuiet);
}
