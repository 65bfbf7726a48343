// The cut UI's flows up to the job loop: the callback table by cutter kind,
// the cutter event, the dispatch of a cut and the result codes of the cut
// settings dialog.
#include "cutui/cut/cut_ui.h"

#include "cutter/models/cutter.h"
#include "cutter/models/device_factory.h"
#include "cutter/models/output_rotation.h"
#include "cutter/presets/cut_material_preset_manager.h"
#include "cutter/regmarks/regmark_calibration.h"
#include "cutter/regmarks/regmarks.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/cut/cut_errors.h"
#include "cutui/cut/cut_host.h"
#include "device/devices/mivo_device.h"
#include "model/document/project_document.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

bool CutKindIn(std::int32_t kind, std::initializer_list<std::int32_t> kinds) {
    for (std::int32_t k : kinds)
        if (k == kind) return true;
    return false;
}

}  // namespace

CQZ_MivoCutUI::CQZ_MivoCutUI(CQZ_MivoCutHost& host) : host(host) {}

CQZ_MivoCutUI::~CQZ_MivoCutUI() {
    // A worker still running keeps the device: wait for it first.
    progressDialog.reset();
    DeleteDevice();
    jobList.Clear();
}

// Without a cutter the kind is 0, which ConfigureForCutter treats like the kinds that have no
// dialogs.
std::int32_t CQZ_MivoCutUI::Kind() const {
    return cutter != nullptr ? cutter->kind : 0;
}

CQZ_MivoCutterSettings* CQZ_MivoCutUI::Settings() const {
    return cutter != nullptr ? cutter->GetSettings() : nullptr;
}

// The order matters: the worker uses the device, so it has to finish before the device is closed
// and freed. With no dialog and no device this does nothing, so callers need no test.
void CQZ_MivoCutUI::DeleteDevice() {
    if (progressDialog) progressDialog->WaitForWorker();
    if (device) device->Close();
    device.reset();
}

// Replaces any earlier device. After a false answer device is null, and callers have to stop
// there. The device is given the address of cutLog, which is why the destructor deletes it while
// the members still exist.
bool CQZ_MivoCutUI::MakeDevice() {
    DeleteDevice();
    if (cutter == nullptr) return false;
    device.reset(CreateCutterDevice(*cutter));
    if (!device) return false;
    device->SetLog(&cutLog);
    return true;
}

// Puts the state of the previous flow back to its start values and fills the entry table for the
// cutter's kind. An entry left at NONE means the kind lacks that step, and running it ends the
// flow. The flags, the document and the device are left to the callers.
void CQZ_MivoCutUI::ConfigureForCutter(CQZ_MivoCutter* forCutter) {
    cutter = forCutter;
    entries.fill(CUT_OPERATION::NONE);
    resultBlock.reset();
    lastMaterialPreset = nullptr;
    skipPresetJobs = false;
    currentJob = nullptr;
    cutAdjustment[0] = cutAdjustment[2] = 0;
    cutAdjustment[1] = cutAdjustment[3] = 1;
    jobCount = 0;
    jobIndex = 0;
    jobsStarted = 0;
    errors = 0;
    jobList.Clear();
    using OP = CUT_OPERATION;
    // Set for every kind, so a flow that gets as far as the job loop can run it whatever dialogs
    // the kind has.
    entries[CUT_ENTRY_BUILD_AND_START] = OP::BUILD_JOBS_AND_START;
    entries[CUT_ENTRY_NEXT_JOB] = OP::NEXT_JOB;

    const std::int32_t kind = Kind();
    bool block = true;
    // These kinds get no cutter event entry, so HandleCutterEvent answers false for them without
    // starting a run.
    if (kind < 1 || kind > 127 || CutKindIn(kind, {22, 33, 34, 40, 96, 125})) {
        block = false;
    } else if (kind == 27) {
        entries[CUT_ENTRY_CUTTER_EVENT] = OP::START_CUT_JOBS;
        entries[CUT_ENTRY_CUT_SETTINGS] = OP::SHOW_CUT_SETTINGS;
        block = false;
    } else if (CutKindIn(kind, {35, 39, 90, 110})) {
        entries[CUT_ENTRY_CUTTER_EVENT] = OP::START_CUT_JOBS;
        entries[CUT_ENTRY_CUT_SETTINGS] = OP::SHOW_CUT_SETTINGS;
        entries[CUT_ENTRY_CUTTER_SETTINGS] = OP::SHOW_CUTTER_SETTINGS;
        entries[CUT_ENTRY_REGMARKS_DIALOG] = OP::REGMARKS_DIALOG;
    } else if (CutKindIn(kind, {97, 124, 98, 99, 100, 101, 102})) {
        entries[CUT_ENTRY_CUTTER_EVENT] = OP::START_CUT_JOBS;
        entries[CUT_ENTRY_CUT_SETTINGS] = OP::SHOW_CUT_SETTINGS_97;
        entries[CUT_ENTRY_REGMARKS_DIALOG] = OP::REGMARKS_DIALOG_97;
        entries[CUT_ENTRY_CALIBRATION_VALUES] = OP::CALIBRATION_VALUES_97;
        // Of the kinds in this branch only 97 fails the test and goes without the cutter settings;
        // 124 passes it like 98 to 102.
        if (kind >= 98) entries[CUT_ENTRY_CUTTER_SETTINGS] = OP::SHOW_CUTTER_SETTINGS;
    } else if (kind == 104) {
        entries[CUT_ENTRY_CUTTER_EVENT] = OP::START_CUT_JOBS;
        // This hook shows nothing, so a cut that needs the settings dialog ends there. DispatchCut
        // still reaches the job loop for this kind when the flags skip the dialog or ask for one
        // job.
        entries[CUT_ENTRY_CUT_SETTINGS] = OP::CUT_SETTINGS_HOOK_104;
        entries[CUT_ENTRY_CUTTER_SETTINGS] = OP::SHOW_CUTTER_SETTINGS;
        entries[CUT_ENTRY_PRINT_AND_CUT] = OP::PRINT_AND_CUT_HOOK_104;
        entries[CUT_ENTRY_LASER_CALIBRATION] = OP::LASER_CALIBRATION_HOOK_104;
        entries[CUT_ENTRY_CALIBRATION_VALUES] = OP::CALIBRATION_VALUES_HOOK_104;
    } else if (kind == 105 || kind == 106) {
        entries[CUT_ENTRY_CUTTER_EVENT] = OP::START_CUT_JOBS;
        entries[CUT_ENTRY_CUT_SETTINGS] = OP::CUT_SETTINGS_HOOK_105;
        entries[CUT_ENTRY_CUTTER_SETTINGS] = OP::SHOW_CUTTER_SETTINGS;
        entries[CUT_ENTRY_PRINT_AND_CUT] = OP::PRINT_AND_CUT_HOOK_105;
        entries[CUT_ENTRY_LASER_CALIBRATION] = OP::LASER_CALIBRATION_HOOK_105;
        entries[CUT_ENTRY_CALIBRATION_VALUES] = OP::CALIBRATION_VALUES_HOOK_105;
        entries[CUT_ENTRY_FAMILY_TOOL] = OP::FAMILY_TOOL_HOOK;
    } else {
        entries[CUT_ENTRY_CUTTER_EVENT] = OP::START_CUT_JOBS;
        entries[CUT_ENTRY_CUT_SETTINGS] = OP::SHOW_CUT_SETTINGS;
        entries[CUT_ENTRY_CUTTER_SETTINGS] = OP::SHOW_CUTTER_SETTINGS;
        entries[CUT_ENTRY_TEST_CUT] = OP::SHOW_TEST_CUT;
        // Special kinds differ only in single entries: 57 has its own print-and-cut and
        // registration mark dialogs but the general calibration values, while 58 has the general
        // print-and-cut dialog and its own two others.
        entries[CUT_ENTRY_PRINT_AND_CUT] =
            kind == 57 ? OP::PRINT_AND_CUT_DIALOG_57 : OP::PRINT_AND_CUT_DIALOG;
        entries[CUT_ENTRY_REGMARKS_DIALOG] = kind == 57   ? OP::REGMARKS_DIALOG_57
                                             : kind == 58 ? OP::REGMARKS_DIALOG_58
                                             : kind == 75 ? OP::REGMARKS_DIALOG_75
                                                          : OP::REGMARKS_DIALOG;
        entries[CUT_ENTRY_LASER_CALIBRATION] = OP::LASER_CALIBRATION;
        entries[CUT_ENTRY_CALIBRATION_VALUES] =
            kind == 58 ? OP::CALIBRATION_VALUES_58 : OP::CALIBRATION_VALUES;
        entries[CUT_ENTRY_REGMARK_SCAN] = OP::REGMARK_SCAN;
        entries[CUT_ENTRY_SET_ORIGIN] = OP::SHOW_SET_ORIGIN;
        entries[CUT_ENTRY_REPLACE_TOOL] = OP::SHOW_REPLACE_TOOL;
    }
    // The kinds that cleared block keep a null resultBlock, so it has to be tested before use.
    if (block) {
        resultBlock = std::make_unique<std::uint8_t[]>(64);
        resultBlock[0] = 0;
    }
}

// False means the run is over: EndRun has deleted the device and emptied the job list, so a caller
// must not go on using them. Operations nest, since a dialog's result can run the next entry from
// inside this call.
bool CQZ_MivoCutUI::RunEntry(CUT_UI_ENTRY entry) {
    if (RunOperation(entries[entry])) return true;
    // Nothing was shown, or what was shown hands nothing on: the flow stops
    // here, and its run with it (a cut started later would be refused).
    EndRun();
    return false;
}

bool CQZ_MivoCutUI::RunOperation(CUT_OPERATION operation) {
    // There is no default label, so a compiler that checks enum switches can point out a new
    // operation that was not added here.
    switch (operation) {
    case CUT_OPERATION::START_CUT_JOBS: return StartCutJobs(cutter, flags);
    case CUT_OPERATION::SHOW_CUT_SETTINGS:
    case CUT_OPERATION::SHOW_CUT_SETTINGS_97:
        // Without the dialog the cut is not confirmed: the run ends as a
        // Cancel would end it.
        if (!device || !host.ShowCutSettingsDialog(*this, document, jobList, *device)) {
            // Cancel takes the default case of OnCutCommand, which ends the run through NextJob.
            // Without a device OnCutCommand returns early, and the false answer below lets
            // RunEntry end the run instead.
            OnCutCommand(CUT_COMMAND_CANCEL);
            return false;
        }
        return true;
    case CUT_OPERATION::SHOW_CUTTER_SETTINGS: {
        std::int32_t endCode = 0;
        if (cutter == nullptr || !host.ShowCutterSettingsDialog(*cutter, endCode)) return false;
        // Unless only the settings were asked for, this leads back to the cut settings through
        // DispatchCut, and so does the test cut below.
        OnSettingsDialogClosed(endCode);
        return true;
    }
    case CUT_OPERATION::SHOW_TEST_CUT: {
        std::int32_t endCode = 0;
        if (cutter == nullptr || !device || !host.ShowTestCutDialog(*cutter, *device, endCode))
            return false;
        OnSettingsDialogClosed(endCode);
        return true;
    }
    case CUT_OPERATION::PRINT_AND_CUT_DIALOG:
    case CUT_OPERATION::PRINT_AND_CUT_DIALOG_57: {
        std::int32_t endCode = 0;
        if (!host.ShowPrintAndCutDialog(jobList, endCode)) return false;
        return OnPrintAndCutClosed(endCode);
    }
    // These dialogs end the flow: nothing follows them.
    case CUT_OPERATION::SHOW_SET_ORIGIN:
        if (device) host.ShowSetOriginDialog(*device);
        return false;
    case CUT_OPERATION::SHOW_REPLACE_TOOL:
        if (device) host.ShowReplaceToolDialog(*device);
        return false;
    case CUT_OPERATION::BUILD_JOBS_AND_START: return BuildJobsAndStart();
    case CUT_OPERATION::NEXT_JOB: return NextJob();
    // The family dialogs have no factories in this system, and the hooks
    // answer false: nothing is shown. The cut settings of the kinds 104 to
    // 106 are such hooks: their families have no cut settings dialog.
    case CUT_OPERATION::NONE:
    case CUT_OPERATION::CUT_SETTINGS_HOOK_104:
    case CUT_OPERATION::CUT_SETTINGS_HOOK_105:
    case CUT_OPERATION::PRINT_AND_CUT_HOOK_104:
    case CUT_OPERATION::PRINT_AND_CUT_HOOK_105:
    case CUT_OPERATION::REGMARKS_DIALOG:
    case CUT_OPERATION::REGMARKS_DIALOG_57:
    case CUT_OPERATION::REGMARKS_DIALOG_58:
    case CUT_OPERATION::REGMARKS_DIALOG_75:
    case CUT_OPERATION::REGMARKS_DIALOG_97:
    case CUT_OPERATION::LASER_CALIBRATION:
    case CUT_OPERATION::LASER_CALIBRATION_HOOK_104:
    case CUT_OPERATION::LASER_CALIBRATION_HOOK_105:
    case CUT_OPERATION::CALIBRATION_VALUES:
    case CUT_OPERATION::CALIBRATION_VALUES_58:
    case CUT_OPERATION::CALIBRATION_VALUES_97:
    case CUT_OPERATION::CALIBRATION_VALUES_HOOK_104:
    case CUT_OPERATION::CALIBRATION_VALUES_HOOK_105:
    case CUT_OPERATION::REGMARK_SCAN:
    case CUT_OPERATION::FAMILY_TOOL_HOOK: return false;
    }
    return false;  // a number no enumerator names
}

bool CQZ_MivoCutUI::HandleCutterEvent(CQZ_MivoCutter* forCutter, std::uint32_t newFlags) {
    // One flow at a time: the device and the job list belong to the run.
    if (IsCutRunning() || forCutter == nullptr) return false;
    // Stored before anything runs, because the handlers of the dialogs read the flags later to
    // decide where the flow goes on.
    flags = newFlags;
    ConfigureForCutter(forCutter);
    // For a received job only the configuration is done: no device is made and no document is
    // taken.
    if (flags & CUT_FLAG_RECEIVED_JOB) return true;
    if (flags & CUT_FLAG_SETTINGS_ONLY) {
        document = host.GetCurrentDocument();
        if (!MakeDevice()) return false;
        // A kind without cutter settings is no failure here: nothing is shown and the answer is
        // still true.
        if (HasEntry(CUT_ENTRY_CUTTER_SETTINGS)) RunEntry(CUT_ENTRY_CUTTER_SETTINGS);
        return true;
    }
    if (!HasEntry(CUT_ENTRY_CUTTER_EVENT)) return false;
    return RunEntry(CUT_ENTRY_CUTTER_EVENT);
}

// The answer tells only whether the flow began. It stays true when DispatchCut has already ended
// the run, so RunEntry does not end it a second time.
bool CQZ_MivoCutUI::StartCutJobs(CQZ_MivoCutter* forCutter, std::uint32_t newFlags) {
    cutter = forCutter;
    flags = newFlags;
    document = host.GetCurrentDocument();
    if (!MakeDevice()) return false;
    SetupCutterRotation();
    if (cutter != nullptr) host.PrepareCutJobs(*cutter, jobList);
    // Raised only after the device exists. If making it fails, EndRun finds the flag down and the
    // host is not told about the end of a run that never began.
    runActive = true;
    DispatchCut(flags);
    return true;
}

// Settings without marks, or with marks of another type, give a null pointer and are passed over.
// The result of the build is not looked at, so the flow goes on either way.
void CQZ_MivoCutUI::PrepareRegMarksForPage() {
    CQZ_MivoCutterSettings* settings = Settings();
    auto* marks = settings != nullptr ? dynamic_cast<CQZ_MivoRegMarks*>(settings->GetRegMarks())
                                      : nullptr;
    if (marks != nullptr && document != nullptr) host.BuildRegMarksForPage(*marks, *document);
}

void CQZ_MivoCutUI::ShowNoShapesBox() {
    ShowMessageBoxById(
        InitMessageBox(new MESSAGE_BOX, nullptr, MB_OK | MB_ICONERROR, nullptr, nullptr),
        res::IDS_ERROR, NoShapesTextId(document != nullptr ? document->currentPage : nullptr));
}

// Takes the place of the cut settings dialog by building the jobs with default options. On false
// the user has already seen the message, and the caller only has to end the run.
bool CQZ_MivoCutUI::BuildDefaultJobs() {
    const CUT_JOB_OPTIONS options;
    if (cutter != nullptr) jobList.BuildJobs(options, cutter);
    if (jobList.HasCutPaths()) return true;
    ShowNoShapesBox();
    return false;
}

// Chooses the way to cut from the flags. Registration marks are tested first, so they win over one
// job when both bits are set. The answer is false on every path and says nothing about success.
bool CQZ_MivoCutUI::DispatchCut(std::uint32_t newFlags, std::int32_t) {
    if (!device) return false;
    if (newFlags & CUT_FLAG_REGMARKS) {
        device->SetCutMode(CQZ_MivoCutterSettings::CUTMODE_WYSIWYG);
        PrepareRegMarksForPage();
        flags = newFlags;
        // A cutter without settings does not come in here; it goes to one of the two branches
        // below.
        if (CQZ_MivoCutterSettings* settings = Settings(); settings && settings->regMarkScan != 2) {
            RunEntry(CUT_ENTRY_PRINT_AND_CUT);
        } else if (flags & CUT_FLAG_NO_SETTINGS_DIALOG) {
            if (BuildDefaultJobs())
                OnPrintAndCutClosed(1);
            else
                EndRun();
        } else {
            RunEntry(CUT_ENTRY_REGMARKS_DIALOG);
        }
        return false;
    }
    if (newFlags & CUT_FLAG_ONE_JOB) {
        // Replaces the whole set, so no other flag affects the steps that follow.
        flags = CUT_FLAG_ONE_JOB;
        // The objects of every colour group in one job; the groups stay
        // (they hold the page's prepared objects).
        auto job = std::make_unique<CUT_JOB>(CUT_JOB_TYPE_CUT);
        jobList.colorGroups.CollectObjects(job->objects);
        job->owner = &jobList;
        jobList.jobs.clear();
        jobList.jobs.push_back(std::move(job));
        OnCutCommand(CUT_COMMAND_ONE_JOB);
        return false;
    }
    // The other bits are kept, but these two are taken out so that a later dispatch with the
    // stored flags does not turn back into one of the branches above.
    flags = newFlags & ~(CUT_FLAG_REGMARKS | CUT_FLAG_ONE_JOB);
    device->SetRegMarksMode(0);
    if (flags & CUT_FLAG_NO_SETTINGS_DIALOG) {
        if (BuildDefaultJobs())
            OnCutCommand(CUT_COMMAND_CUT);
        else
            EndRun();
        return false;
    }
    RunEntry(CUT_ENTRY_CUT_SETTINGS);
    return false;
}

// Codes that lead to another dialog return from their case. Those that break have set up the
// device and share the end: the output file is set and the jobs are started.
bool CQZ_MivoCutUI::OnCutCommand(std::int32_t code) {
    host.TakeCutSettingsChanged();
    // Cleared for each command, so an earlier save to files does not carry over into a cut on the
    // cutter.
    separateFiles = false;
    if (!device) return false;
    switch (code) {
    case CUT_COMMAND_CUT:
        device->SetRegMarksMode(0);
        ResetRegistrationCorrection();
        break;
    // Adds the mark bit to the stored flags, so a request to skip the settings dialog still holds
    // in the second dispatch.
    case CUT_COMMAND_PRINT_AND_CUT: return DispatchCut(flags | CUT_FLAG_REGMARKS);
    case CUT_COMMAND_SETTINGS: return RunEntry(CUT_ENTRY_CUTTER_SETTINGS);
    case CUT_COMMAND_ONE_JOB:
        flags = CUT_FLAG_ONE_JOB;
        device->SetBlackoutMode(1);
        device->SetRegMarksMode(0);
        ResetRegistrationCorrection();
        break;
    case CUT_COMMAND_TEST_CUT: return RunEntry(CUT_ENTRY_TEST_CUT);
    case CUT_COMMAND_SAVE_TO_FILE:
        // Makes the job loop drop objects with z ids, give each job its own file name and cut jobs
        // without a preset without asking.
        separateFiles = true;
        PrepareRegMarksForPage();
        ResetRegistrationCorrection();
        break;
    case CUT_COMMAND_SET_ORIGIN: return RunEntry(CUT_ENTRY_SET_ORIGIN);
    case CUT_COMMAND_REPLACE_TOOL: return RunEntry(CUT_ENTRY_REPLACE_TOOL);
    case CUT_COMMAND_CALIBRATE: return RunEntry(CUT_ENTRY_CALIBRATION_VALUES);
    default:
        // Any other code, Cancel included, moves the index out of the list, so NextJob finds no
        // job and ends the run.
        jobIndex = kCutJobIndexStop;
        RunEntry(CUT_ENTRY_NEXT_JOB);
        return false;
    }
    // The chosen output file (none: the cutter) goes to the device.
    device->SetOutputFile(jobList.GetFilePath());
    return RunEntry(CUT_ENTRY_BUILD_AND_START);
}

// 1449 goes on to calibration: kinds 57 and 58 to their values, other kinds to the scan or the
// laser calibration depending on regMarkScan. 1 and 1451 cut with marks, and any other code ends
// the run.
bool CQZ_MivoCutUI::OnPrintAndCutClosed(std::int32_t result) {
    if (result == 1449) {
        if (Kind() == 57 || Kind() == 58) return RunEntry(CUT_ENTRY_CALIBRATION_VALUES);
        const CQZ_MivoCutterSettings* settings = Settings();
        return RunEntry(settings && settings->regMarkScan == 2 ? CUT_ENTRY_REGMARK_SCAN
                                                               : CUT_ENTRY_LASER_CALIBRATION);
    }
    if (result == 1 || result == 1451) {
        if (!device) return false;
        device->SetCutMode(CQZ_MivoCutterSettings::CUTMODE_WYSIWYG);
        device->SetRegMarksMode(1);
        // Only trims and starts, so the jobs must already be in the list, from the dialog or from
        // BuildDefaultJobs.
        return BuildJobsAndStart();
    }
    EndRun();
    return false;
}

// With the settings-only flag the flow is finished. Otherwise a dispatch with no flags opens the
// cut settings again, and a mark or one-job request made before is dropped. The dialog's end code
// plays no part.
void CQZ_MivoCutUI::OnSettingsDialogClosed(std::int32_t) {
    if (flags & CUT_FLAG_SETTINGS_ONLY) {
        flags = 0;
        return;
    }
    DispatchCut(0);
}

void CQZ_MivoCutUI::SetupCutterRotation() {
    if (document == nullptr) return;
    const std::int32_t kind = Kind();
    const bool swapped = document->orientation == 1;
    if (swapped) {
        std::swap(cutAdjustment[0], cutAdjustment[2]);
        std::swap(cutAdjustment[1], cutAdjustment[3]);
    }
    const bool turnedFamily = CutKindIn(kind, {27, 74, 75, 82, 104});
    // The listed kinds turn the opposite way to the rest: kind 82 gets 90 degrees, or 0 when the
    // orientation is 1, while kind 60 gets 0, or 90 when it is 1.
    const std::int32_t angle = turnedFamily ? (swapped ? 0 : 90) : (swapped ? 90 : 0);
    // Dividing by 1000.0 keeps the fraction: a width of 305500 is passed on as 305.5.
    SetOutputRotation(angle, document->matWidth / 1000.0, document->matHeight / 1000.0);
}

// Opens the print-and-cut step without preparing jobs or raising runActive, so the job list is
// empty at this point. True means that the device was made, not that a dialog was shown.
bool CQZ_MivoCutUI::StartPrintAndCut(CQZ_MivoCutter* forCutter) {
    if (IsCutRunning() || forCutter == nullptr) return false;
    flags = CUT_FLAG_PRINT_AND_CUT;
    ConfigureForCutter(forCutter);
    document = host.GetCurrentDocument();
    if (!MakeDevice()) return false;
    const CQZ_MivoCutterSettings* settings = Settings();
    RunEntry(settings && settings->regMarkScan == 2 ? CUT_ENTRY_REGMARK_SCAN
                                                    : CUT_ENTRY_PRINT_AND_CUT);
    return true;
}

bool CQZ_MivoCutUI::StartCalibration(CQZ_MivoCutter* forCutter) {
    if (IsCutRunning() || forCutter == nullptr) return false;
    flags = CUT_FLAG_CALIBRATION;
    ConfigureForCutter(forCutter);
    document = host.GetCurrentDocument();
    if (!MakeDevice()) return false;
    // A kind without this entry ends the flow in RunEntry, and the answer below is still true.
    RunEntry(CUT_ENTRY_LASER_CALIBRATION);
    return true;
}

bool CQZ_MivoCutUI::RedoDispatch(std::int32_t value) {
    DispatchCut(flags, value);
    return true;
}

void CQZ_MivoCutUI::OnCalibrateLaserClosed(std::int32_t result) {
    constexpr std::int32_t kEditValues = 1462;
    if (result == kEditValues) {
        RunEntry(CUT_ENTRY_CALIBRATION_VALUES);
        return;
    }
    // This flow began with the dialog and not with a cut, so closing the calibration must not
    // start one.
    if (flags & CUT_FLAG_PRINT_AND_CUT) return;
    if (flags & CUT_FLAG_FAMILY_TOOL)
        RunEntry(CUT_ENTRY_REGMARK_SCAN);
    else
        DispatchCut(flags | CUT_FLAG_REGMARKS);
}

void CQZ_MivoCutUI::OnCalibrateValuesClosed() {
    // Kind 97 repeats the dispatch with the flags it had. Every other kind gets the mark bit
    // added, so it returns to the registration mark branch even if the flow came from a plain cut.
    DispatchCut(Kind() == 97 ? flags : flags | CUT_FLAG_REGMARKS);
}

void CQZ_MivoCutUI::OnCalibrateValuesEdited() {
    if (!(flags & CUT_FLAG_PRINT_AND_CUT)) DispatchCut(flags | CUT_FLAG_REGMARKS);
}

void CQZ_MivoCutUI::OnFamilyToolCommand(std::int32_t code) {
    if (code != 1840) return;
    // Replaces the other flags; OnCalibrateLaserClosed reads this one to go on to the scan instead
    // of a dispatch.
    flags = CUT_FLAG_FAMILY_TOOL;
    RunEntry(CUT_ENTRY_PRINT_AND_CUT);
}

void CQZ_MivoCutUI::OnFamilyJobCommand(std::int32_t code) {
    if (code == 1845) RunEntry(CUT_ENTRY_REGMARK_SCAN);
    // Starts the job loop on the list as it stands, with no dialog in between. Codes other than
    // these two do nothing.
    if (code == 1846) RunEntry(CUT_ENTRY_BUILD_AND_START);
}
