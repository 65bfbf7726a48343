#pragma once
// CQZ_MivoCutUI: everything of a cut that talks to a cutter, run for the
// main window (through its CQZ_MivoCutHost): it makes the cutter's device,
// shows the cut dialogs, builds the job list, runs the job loop, and cuts
// each job on a worker thread behind the progress dialog.
//
// All of it runs on the main thread but the device's cut. The device, the
// job list and the cut request are the worker's while it runs: the main
// thread keeps the window answering and waits for the worker before it
// touches any of them again, however long the worker takes.
#include <array>
#include <cstdint>
#include <memory>

#include "cutter/jobs/cut_job_list.h"
#include "cutui/progress/cut_progress_dialog.h"
#include "foundation/text/log_file.h"

class CQZ_FilePath;
class CQZ_MivoCutHost;
class CQZ_MivoCutter;
class CQZ_MivoCutterSettings;
class CQZ_MivoDevice;
class CQZ_MivoMaterialPresetRecord;
struct CUT_JOB;
struct CUT_RECEIVED_COMMAND;
struct PROJECT_DOCUMENT;

// The flag word of a flow.
enum : std::uint32_t {
    CUT_FLAG_REGMARKS = 0x1,
    CUT_FLAG_ONE_JOB = 0x2,
    CUT_FLAG_PRINT_AND_CUT = 0x100,
    CUT_FLAG_CALIBRATION = 0x200,
    CUT_FLAG_FAMILY_TOOL = 0x400,
    CUT_FLAG_SETTINGS_ONLY = 0x800,
    CUT_FLAG_RECEIVED_JOB = 0x1000,
    CUT_FLAG_NO_SETTINGS_DIALOG = 0x2000,
};

// Result codes of the cut settings dialog and the flows (OnCutCommand).
enum : std::int32_t {
    CUT_COMMAND_CUT = 1,
    CUT_COMMAND_CANCEL = 2,
    CUT_COMMAND_PRINT_AND_CUT = 1462,
    CUT_COMMAND_SETTINGS = 1742,
    CUT_COMMAND_ONE_JOB = 1817,
    CUT_COMMAND_TEST_CUT = 1905,
    CUT_COMMAND_SAVE_TO_FILE = 1923,
    CUT_COMMAND_SET_ORIGIN = 2110,
    CUT_COMMAND_REPLACE_TOOL = 2201,
    CUT_COMMAND_CALIBRATE = 2411,
};

// The entries of the callback table.
enum CUT_UI_ENTRY : std::int32_t {
    CUT_ENTRY_CUTTER_EVENT,
    CUT_ENTRY_CUT_SETTINGS,
    CUT_ENTRY_CUTTER_SETTINGS,
    CUT_ENTRY_TEST_CUT,
    CUT_ENTRY_PRINT_AND_CUT,
    CUT_ENTRY_REGMARKS_DIALOG,
    CUT_ENTRY_LASER_CALIBRATION,
    CUT_ENTRY_CALIBRATION_VALUES,
    CUT_ENTRY_REGMARK_SCAN,
    CUT_ENTRY_FAMILY_TOOL,
    CUT_ENTRY_SET_ORIGIN,
    CUT_ENTRY_REPLACE_TOOL,
    CUT_ENTRY_BUILD_AND_START,
    CUT_ENTRY_NEXT_JOB,
    CUT_ENTRY_COUNT,
};

// The cut UI operations a callback table entry can name, by their numbers.
// The print-and-cut dialog is the main window's to show (the program has
// none); the other family dialog wrappers and the hooks show nothing in this
// system. A flow that reaches a step that shows nothing ends its run there.
enum class CUT_OPERATION : std::int32_t {
    NONE = 0,  // the empty entry
    START_CUT_JOBS = 6,
    SHOW_CUT_SETTINGS = 28,
    SHOW_CUTTER_SETTINGS = 29,
    SHOW_TEST_CUT = 30,
    PRINT_AND_CUT_DIALOG = 31,
    PRINT_AND_CUT_HOOK_104 = 32,
    PRINT_AND_CUT_HOOK_105 = 33,
    PRINT_AND_CUT_DIALOG_57 = 34,
    REGMARKS_DIALOG = 35,
    REGMARKS_DIALOG_57 = 36,
    REGMARKS_DIALOG_58 = 37,
    REGMARKS_DIALOG_75 = 38,
    REGMARKS_DIALOG_97 = 40,
    LASER_CALIBRATION = 41,
    LASER_CALIBRATION_HOOK_104 = 42,
    LASER_CALIBRATION_HOOK_105 = 43,
    CALIBRATION_VALUES = 44,
    CALIBRATION_VALUES_58 = 45,
    CALIBRATION_VALUES_97 = 46,
    CALIBRATION_VALUES_HOOK_104 = 47,
    CALIBRATION_VALUES_HOOK_105 = 48,
    SHOW_SET_ORIGIN = 49,
    SHOW_REPLACE_TOOL = 50,
    REGMARK_SCAN = 51,
    FAMILY_TOOL_HOOK = 52,
    SHOW_CUT_SETTINGS_97 = 56,
    CUT_SETTINGS_HOOK_104 = 57,
    CUT_SETTINGS_HOOK_105 = 58,
    BUILD_JOBS_AND_START = 1000,
    NEXT_JOB = 1001,
};

// The job index that stops the loop.
constexpr std::uint32_t kCutJobIndexStop = 0xFFFF;

class CQZ_MivoCutUI : public CQZ_MivoProgressJob {
public:
    explicit CQZ_MivoCutUI(CQZ_MivoCutHost& host);
    ~CQZ_MivoCutUI() override;
    CQZ_MivoCutUI(const CQZ_MivoCutUI&) = delete;
    CQZ_MivoCutUI& operator=(const CQZ_MivoCutUI&) = delete;

    // The main window's entries.
    bool HandleCutterEvent(CQZ_MivoCutter* cutter, std::uint32_t flags);
    // A cut job from the local network; false while a cut runs.
    bool OnReceivedCutJob(CQZ_MivoCutter* cutter, CUT_RECEIVED_COMMAND* command);
    // A cut or a job of one runs (from the first dialog to the run's end).
    bool IsCutRunning() const { return runActive; }

    // Print and cut (the registration scan or the print-and-cut dialog) and
    // the calibration of the cutter family that has one; false without a
    // device for the cutter.
    bool StartPrintAndCut(CQZ_MivoCutter* cutter);
    bool StartCalibration(CQZ_MivoCutter* cutter);

    void ConfigureForCutter(CQZ_MivoCutter* cutter);
    // Printing: the cut jobs of the current page for the cutter, with default
    // options and a device of their own; whether any job has a cut path.
    // False while a cut runs.
    bool PrepareJobs(CQZ_MivoCutter* cutter);
    // The prepared jobs cut, one after the other, into one file (a file of
    // no bytes when none cuts); false when the file could not be written.
    bool WriteCutFile(const CQZ_FilePath& path);
    virtual bool StartCutJobs(CQZ_MivoCutter* cutter, std::uint32_t flags);
    virtual bool DispatchCut(std::uint32_t flags, std::int32_t value = 0);
    // The end code of the cut settings dialog and of the flows.
    virtual bool OnCutCommand(std::int32_t code);
    virtual void SetupCutterRotation();
    virtual void OnSettingsDialogClosed(std::int32_t result);
    virtual bool OnPrintAndCutClosed(std::int32_t result);
    virtual bool RedoDispatch(std::int32_t value);
    virtual void OnCalibrateLaserClosed(std::int32_t result);
    virtual void OnCalibrateValuesClosed();
    virtual void OnCalibrateValuesEdited();
    virtual void OnFamilyToolCommand(std::int32_t code);
    virtual void OnFamilyJobCommand(std::int32_t code);

    // The job loop.
    virtual bool BuildJobsAndStart();
    virtual bool NextJob();
    virtual void OnJobDialogResult(std::int32_t answer);
    virtual bool CutJob();
    virtual void SetJobFileName();
    virtual bool RunCutWithProgress();
    // Worker thread.
    void RunCutWork(CQZ_MivoProgress* progress) override;
    virtual bool OnCutFinished(std::int32_t code);
    virtual void OnLoadMatAnswer(int answer);
    virtual void OnRepeatCutAnswer(int answer);

    // Whether the callback table has the entry (tests, the main window).
    bool HasEntry(CUT_UI_ENTRY entry) const { return entries[entry] != CUT_OPERATION::NONE; }
    CQZ_MivoDevice* GetDevice() const { return device.get(); }
    PROJECT_DOCUMENT* GetDocument() const { return document; }
    CQZ_MivoCutJobList& GetJobList() { return jobList; }
    std::uint32_t GetFlags() const { return flags; }
    std::int32_t GetErrorCount() const { return errors; }
    std::int32_t GetJobsStarted() const { return jobsStarted; }
    bool GetSkipPresetJobs() const { return skipPresetJobs; }
    void SetSkipPresetJobs(bool skip) { skipPresetJobs = skip; }
    CQZ_LogFile& GetCutLog() { return cutLog; }

protected:
    // Runs the entry's operation. False for an empty entry and for an
    // operation that shows nothing: the run ends then, since nothing is left
    // to go on with it.
    bool RunEntry(CUT_UI_ENTRY entry);
    // Whether the operation went on with the flow.
    bool RunOperation(CUT_OPERATION operation);
    // A new device for the cutter in place of the old one.
    bool MakeDevice();
    void DeleteDevice();
    // The jobs with default options for the flows without the cut
    // settings dialog; false (after the error box) when nothing cuts.
    bool BuildDefaultJobs();
    void ShowNoShapesBox();
    // The cutter's registration marks built around the current page by the
    // host, as its print builds them: a cut with marks works on the marks
    // that page prints with, whatever places them.
    void PrepareRegMarksForPage();
    void EndRun();
    void ClearCutRequest();
    std::int32_t Kind() const;
    CQZ_MivoCutterSettings* Settings() const;

    CQZ_MivoCutHost& host;
    PROJECT_DOCUMENT* document = nullptr;
    std::unique_ptr<CQZ_MivoDevice> device;
    CQZ_MivoCutter* cutter = nullptr;
    std::uint32_t flags = 0;
    std::unique_ptr<std::uint8_t[]> resultBlock;
    CQZ_MivoCutJobList jobList;
    CUT_JOB* currentJob = nullptr;
    double cutAdjustment[4] = {0, 1, 0, 1};  // offset x, factor x, offset y, factor y
    std::int32_t jobCount = 0;
    std::uint32_t jobIndex = 0;
    std::int32_t jobsStarted = 0;
    const void* lastMaterialPreset = nullptr;
    std::int32_t errors = 0;
    bool separateFiles = false;
    CQZ_LogFile cutLog;
    bool skipPresetJobs = false;
    // The operation each entry runs.
    std::array<CUT_OPERATION, CUT_ENTRY_COUNT> entries{};
    // The worker's side: what it cuts and what it answered.
    struct CUT_WORK {
        CQZ_MivoDevice* device = nullptr;
        PROJECT_DOCUMENT* document = nullptr;
        CQZ_MivoCutterSettings* request = nullptr;
        bool received = false;
        bool result = false;
    } work;
    std::unique_ptr<CQZ_MivoProgressDialog> progressDialog;
    // From the start of a cut flow to the end of its run.
    bool runActive = false;
    // The command of a received job (the caller's) and the cutter's mode
    // kept for it.
    CUT_RECEIVED_COMMAND* receivedCommand = nullptr;
};
