// The cut into a file that writes each command while the job is built: a
// large job then holds the points of a few paths at a time instead of every
// path's points until the last one is built.
#include <algorithm>
#include <climits>

#include "cutter/jobs/cut_job_list.h"
#include "cutter/settings/cutter_settings.h"
#include "cutter/sort/cut_object_sorter.h"
#include "cutter/sort/cut_sorter_entry.h"
#include "device/commands/hpgl_device_command_builder.h"
#include "device/devices/hpgl_device.h"
#include "ui/progress/progress_reports.h"

namespace {

// The entries with a path of their own, however deep they nest: about one
// cut path each.
std::int64_t CountPaths(const std::vector<CQZ_MivoCutObjectSorterEntry*>& entries) {
    std::int64_t paths = 0;
    for (CQZ_MivoCutObjectSorterEntry* entry : entries) {
        if (!entry) continue;
        if (entry->path) ++paths;
        paths += CountPaths(entry->MemberEntries());
    }
    return paths;
}

}  // namespace

bool CQZ_MivoDeviceHpgl::CanStreamCommands() {
    if (!outputPath || !output || !output->ToFile() || receivedCommand || regMarksMode || panelsOn)
        return false;
    // A mirror turns the points about the centre of them all.
    if (jobList && (jobList->mirrorHorizontally || jobList->mirrorVertically)) return false;
    // An origin at the job's corner or centre reads the job's box, or
    // without one the bounds of every point built.
    const CQZ_MivoCutterSettings* settings = Settings();
    if (!settings) return false;
    const bool originFromBounds = settings->cutMode == CQZ_MivoCutterSettings::CUTMODE_ORIGIN ||
                                  settings->cutMode == CQZ_MivoCutterSettings::CUTMODE_CENTER;
    if (originFromBounds && !JobBoxKnown()) return false;
    if (!commandBuilder) CreateCommandBuilder();
    commandBuilder->Reset();
    moves.Reset();
    ComputeOrigin();
    // Each copy renders the whole list again.
    return copiesAcross == 1 && copiesDown == 1;
}

bool CQZ_MivoDeviceHpgl::RunStreamedCommands(CQZ_MivoProgress* newProgress) {
    const std::int32_t axisMode = StartRun(newProgress);
    // Nothing is clipped, so no window is read.
    const CUT_WINDOW window;
    copyOffset = {};
    copy = COPY_STATE{};
    std::int64_t paths = 0, pathsDone = 0;
    CQZ_MivoHpglCommandList& list = commandBuilder->GetCommandList();
    // The sink refers to this frame: it ends with it, however the building ends.
    struct END_STREAM {
        CQZ_MivoHpglCommandList& list;
        ~END_STREAM() { list.StreamTo({}); }
    } endStream{list};
    list.StreamTo([&](const CQZ_MivoHpglCommand& command) {
        if (Stopped() || ProgressCancelled()) return;
        RenderCommand(command, window, false, axisMode);
        if (progress && command.GetType() == HPGL_COMMAND_CUT_PATH && pathsDone < paths) {
            ++pathsDone;
            progress->Advance(1);
        }
    });
    BuildJobCommands(document, [&](CUT_OBJECT_SORTER& sorter) {
        for (CUT_SORTER_LIST* sorted : {&sorter.drawList, &sorter.mainList, &sorter.flexcutList})
            paths += CountPaths(sorted->Entries());
        if (progress)
            progress->SetRange(0, static_cast<int>(std::min<std::int64_t>(paths, INT_MAX)));
    });
    list.Drain();
    // Entries that gave no path of their own leave their steps: the bar ends full.
    if (progress && !Stopped() && !ProgressCancelled() && pathsDone < paths)
        progress->Advance(static_cast<int>(std::min<std::int64_t>(paths - pathsDone, INT_MAX)));
    FlushFinal();
    return EndRun(true);
}
