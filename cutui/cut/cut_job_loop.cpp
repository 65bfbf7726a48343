// The job loop of a cut: the jobs one after another, the job dialog before
// each when there are several, and the output file of each job when every
// job goes to a file of its own.
#include "cutter/jobs/cut_job.h"
#include "cutter/models/cutter.h"
#include "cutter/presets/cut_material_preset_manager.h"
#include "cutter/settings/cutter_settings.h"
#include "cutter/tiling/tiling_data.h"
#include "cutui/cut/cut_host.h"
#include "cutui/cut/cut_ui.h"
#include "cutui/cut/job_output_name.h"
#include "device/devices/mivo_device.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"

namespace {

// Kinds whose jobs go on without the job dialog (and are passed over).
constexpr std::int32_t kNoJobDialogKind = 57;

void SetCutPresetFilter(CQZ_MivoCutter* cutter, std::int32_t filter) {
    if (cutter == nullptr) return;
    if (CQZ_MivoCutMaterialPresetManager* manager = cutter->GetMaterialPresetManager())
        manager->ApplyFilter(filter);
}

}  // namespace

// Trims a job list that was filled earlier and starts on it; it creates no list from nothing, so
// the jobs must be built before this is called. It answers true even when no job is left, because
// NextJob has then already ended the run.
bool CQZ_MivoCutUI::BuildJobsAndStart() {
    PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
    if (cutter != nullptr && Settings() != nullptr) {
        if (jobList.cutSelectionOnly) jobList.KeepSelectedObjects();
        if (separateFiles) jobList.DropObjectsWithZIds();
        if (jobList.tilesEnabled && page != nullptr)
            if (auto* tiling = dynamic_cast<CQZ_MivoTilingData*>(page->tilingData.get()))
                jobList.SplitJobsIntoTiles(*tiling);
        // Comes last because the steps above can leave a job with nothing to cut.
        RemoveJobsWithoutCutPaths(jobList.jobs);
    }
    jobIndex = 0;
    // Counted after the trimming, since NextJob uses the count to decide between asking and
    // cutting at once.
    jobCount = jobList.CountJobSteps();
    NextJob();
    return true;
}

// Takes the job at jobIndex and moves the index on before anything is cut, so a later call carries
// on with the following job. When the index is outside the list the run ends here.
bool CQZ_MivoCutUI::NextJob() {
    CQZ_MivoCutterSettings* settings = Settings();
    if (jobIndex == 0 && settings != nullptr) settings->BeginSaveState();
    CUT_JOB* job = nullptr;
    if (jobIndex < jobList.jobs.size()) job = jobList.jobs[jobIndex].get();
    if (job != nullptr) ++jobIndex;
    currentJob = job;
    if (job == nullptr) {
        EndRun();
        return false;
    }
    // Continued jobs are passed over with the job they belong to: a job at index 2 with one
    // continued job moves jobIndex to 3 and then 4.
    jobIndex += static_cast<std::uint32_t>(job->CountContinuedJobs());
    if (settings != nullptr) settings->SetCurrentToolHolder(job->penSlotNumber);
    SetCutPresetFilter(cutter, 0);
    if (jobCount <= 0) {
        CutJob();
        return true;
    }
    const bool outputFile = device && device->GetOutputFile() != nullptr;
    if (jobCount > 1 && outputFile) SetJobFileName();
    std::int32_t answer = 0;
    const auto askJobDialog = [&]() -> std::int32_t {
        // 0 is neither the cut nor the stop answer, so OnJobDialogResult goes on to the next job
        // without cutting this one.
        if (Kind() == kNoJobDialogKind || !device || settings == nullptr) return 0;
        std::int32_t chosen = 0;
        if (!host.RunJobDialog(document, *device, jobList, static_cast<std::int32_t>(jobIndex) - 1,
                               *settings, chosen))
            return CUT_JOB_ANSWER_CUT;  // no job dialog to ask: the job is cut
        return chosen;
    };
    if (job->materialPreset) {
        // The comma makes the answer true even if the nested call ended the run, so RunEntry does
        // not end it again.
        if (skipPresetJobs) return NextJob(), true;
        SetCutPresetFilter(cutter, 0);
        lastMaterialPreset = job->materialPreset.get();
        if (outputFile) {
            CutJob();
            return true;
        }
        OnJobDialogResult(askJobDialog());
        return true;
    }
    // Reached by a job without a preset once a preset job has come before it. The save state of
    // the earlier jobs is closed and a new one opened before this job.
    if (lastMaterialPreset != nullptr) {
        SetCutPresetFilter(cutter, 1);
        if (settings != nullptr) {
            settings->EndSaveState();
            settings->BeginSaveState();
        }
        OnJobDialogResult(outputFile ? CUT_JOB_ANSWER_CUT : askJobDialog());
        return true;
    }
    if (jobCount < 2) {
        CutJob();
        return true;
    }
    if (Kind() == kNoJobDialogKind)
        answer = 0;
    else if (separateFiles)
        answer = CUT_JOB_ANSWER_CUT;
    else
        answer = askJobDialog();
    OnJobDialogResult(answer);
    return true;
}

// A skip needs no code of its own: jobIndex is already past the job, so running the next-job entry
// is enough. Stop works by moving the index out of the list, where NextJob finds no job.
void CQZ_MivoCutUI::OnJobDialogResult(std::int32_t answer) {
    if (answer == CUT_JOB_ANSWER_CUT) {
        CutJob();
        return;
    }
    if (answer == CUT_JOB_ANSWER_STOP) jobIndex = kCutJobIndexStop;
    RunEntry(CUT_ENTRY_NEXT_JOB);
}

bool CQZ_MivoCutUI::CutJob() {
    CQZ_MivoCutterSettings* settings = Settings();
    if (settings == nullptr || !device || currentJob == nullptr) return false;
    // Found by pointer, as jobIndex has already moved on: it may be 4 while the current job sits
    // at 2.
    std::int32_t index = 0;
    for (std::size_t i = 0; i < jobList.jobs.size(); ++i)
        if (jobList.jobs[i].get() == currentJob) index = static_cast<std::int32_t>(i);
    // The device takes the job at the request's index.
    settings->cutDocument = document;
    // The settings get a pointer to this object's list, not a copy, so the request has to be
    // cleared before the list is emptied.
    settings->cutJobList = &jobList;
    settings->cutIndex = index;
    settings->cutCount = jobCount;
    settings->cutExtra = nullptr;
    if (currentJob->materialPreset) SetCutPresetFilter(cutter, 2);
    ++jobsStarted;
    work = {};
    work.device = device.get();
    work.document = document;
    work.request = settings;
    RunCutWithProgress();
    return true;
}

void CQZ_MivoCutUI::SetJobFileName() {
    if (!separateFiles || !device) return;
    const CQZ_FilePath* chosen = jobList.GetFilePath();
    if (chosen == nullptr) return;
    // Built from the user's chosen path each time, not from the previous job's name, so the
    // numbering does not pile up.
    const CQZ_FilePath file = JobOutputFile(*chosen, jobIndex);
    device->SetOutputFile(&file);
}

// The settings belong to the cutter and can outlive the run; they must not keep pointers to its
// document and job list.
void CQZ_MivoCutUI::ClearCutRequest() {
    if (CQZ_MivoCutterSettings* settings = Settings()) {
        settings->cutDocument = nullptr;
        settings->cutJobList = nullptr;
        settings->cutExtra = nullptr;
        settings->cutIndex = 0;
        settings->cutCount = 0;
    }
}

void CQZ_MivoCutUI::EndRun() {
    // Waits for a worker still running before the device goes.
    DeleteDevice();
    SetCutPresetFilter(cutter, 0);
    if (CQZ_MivoCutterSettings* settings = Settings()) settings->EndSaveState();
    ClearCutRequest();
    jobList.Clear();
    currentJob = nullptr;
    progressDialog.reset();
    // The flag is lowered before the host is told, so a host that calls back finds the run over.
    // It also keeps the notice to one per run: RunEntry calls EndRun again after NextJob has ended
    // the run and answered false.
    const bool wasActive = runActive;
    runActive = false;
    if (wasActive) host.OnCutRunEnded();
}
