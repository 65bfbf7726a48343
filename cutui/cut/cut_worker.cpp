// One job's cut behind the progress dialog, and what follows it: the
// worker runs the device's cut; the main thread keeps the window answering
// until the worker has ended and only then looks at the device again.
#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/cut/cut_host.h"
#include "cutui/cut/cut_ui.h"
#include "device/devices/mivo_device.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

// Error code of a cutter without a loaded mat.
constexpr std::int32_t kErrorNoMat = 4;

void ShowCutSessionBox(std::uint32_t textId) {
    ShowMessageBoxById(
        InitMessageBox(new MESSAGE_BOX, nullptr, MB_OK | MB_ICONINFORMATION, nullptr, nullptr),
        res::IDS_CUT_SESSION, textId);
}

}  // namespace

bool CQZ_MivoCutUI::RunCutWithProgress() {
    // The last job's dialog goes (its worker has ended) before the next one.
    progressDialog.reset();
    progressDialog = std::make_unique<CQZ_MivoProgressDialog>(host.GetMainWindowHandle(), this);
    const INT_PTR result = progressDialog->RunModal(host.GetMainWindowHandle());
    // After Cancel the worker runs on until it sees the flag (a slow write
    // ends first): the device stays its own until then.
    progressDialog->WaitForWorker();
    return OnCutFinished(result == IDOK ? 1 : 2);
}

void CQZ_MivoCutUI::RunCutWork(CQZ_MivoProgress* progress) {
    CQZ_MivoDevice* cutDevice = work.device;
    bool result = false;
    if (cutDevice != nullptr && work.request != nullptr)
        result = work.received ? cutDevice->CutReceivedJob(work.request, progress)
                               : cutDevice->Cut(work.request, progress);
    work.result = result;
}

bool CQZ_MivoCutUI::OnCutFinished(std::int32_t code) {
    const std::int32_t error = device ? device->GetErrorCode() : 0;
    if (flags & CUT_FLAG_RECEIVED_JOB) {
        progressDialog.reset();
        ClearCutRequest();
        runActive = false;
        if (code == 2 && error == 0) {
            ShowCutSessionBox(res::IDS_CUT_CANCELLED);
            return false;
        }
        if (!work.result) {
            if (error != 0) ++errors;
            host.ShowCutError(Kind(), error);
            return true;
        }
        ShowCutSessionBox(res::IDS_CUT_DATA_SENT);
        return true;
    }
    bool blackout = false;
    if (device) {
        blackout = device->GetBlackoutMode() != 0;
        device->SetBlackoutMode(0);
    }
    if (code == 2 && error == 0) {
        ShowCutSessionBox(res::IDS_CUT_CANCELLED);
        jobIndex = kCutJobIndexStop;
        RunEntry(CUT_ENTRY_NEXT_JOB);
        return false;
    }
    if (code != 2 && error == kErrorNoMat) {
        int answer = IDCANCEL;
        auto* box = InitMessageBox(new MESSAGE_BOX, nullptr, MB_YESNOCANCEL | MB_ICONWARNING,
                                   nullptr, &answer);
        box->customYes = true;
        box->yesCaption.LoadResource(res::IDS_CUT_CONTINUE);
        box->customNo = true;
        box->noCaption.LoadResource(res::IDS_CUT_LOAD_MAT_BUTTON);
        ShowMessageBoxById(box, res::IDS_CUT_LOAD_MAT_CAPTION, res::IDS_CUT_LOAD_MAT_TEXT);
        OnLoadMatAnswer(answer);
        return false;
    }
    if (!work.result) {
        if (error != 0) ++errors;
        host.ShowCutError(Kind(), error);
        jobIndex = kCutJobIndexStop;
        RunEntry(CUT_ENTRY_NEXT_JOB);
        return true;
    }
    CQZ_MivoCutterSettings* settings = Settings();
    const std::int32_t kind = Kind();
    if (blackout && settings != nullptr &&
        (settings->cutMode == CQZ_MivoCutterSettings::CUTMODE_ORIGIN ||
         settings->cutMode == CQZ_MivoCutterSettings::CUTMODE_CENTER)) {
        flags = 0;
        DispatchCut(0);
        return true;
    }
    if (jobCount > 1) {
        if (kind != 104 && kind != 105 && separateFiles) {
            if (jobsStarted < jobCount)
                SetJobFileName();
            else
                ShowCutSessionBox(res::IDS_CUT_FILE_SAVED);
        }
        RunEntry(CUT_ENTRY_NEXT_JOB);
        return true;
    }
    if (kind == 38 || kind == 43) {
        if (settings != nullptr && ++settings->jobRepeatDone <= settings->jobRepeatCount) {
            DispatchCut(1);
        } else {
            // The repeats are done: the run ends here.
            jobIndex = kCutJobIndexStop;
            RunEntry(CUT_ENTRY_NEXT_JOB);
        }
        return true;
    }
    if (kind == 72 && device && device->GetRegMarksMode() != 0) {
        int answer = IDOK;
        auto* box = InitMessageBox(new MESSAGE_BOX, nullptr, MB_OKCANCEL | MB_ICONINFORMATION,
                                   nullptr, &answer);
        box->customCancel = true;
        box->cancelCaption.LoadResource(res::IDS_CUT_REPEAT);
        ShowMessageBoxById(box, res::IDS_CUT_SESSION, res::IDS_CUT_DATA_SENT);
        OnRepeatCutAnswer(answer);
        return true;
    }
    if (blackout && (flags & CUT_FLAG_REGMARKS)) {
        if (resultBlock) resultBlock[0] = 1;
        DispatchCut(flags);
        return true;
    }
    if (separateFiles) ShowCutSessionBox(res::IDS_CUT_FILE_SAVED);
    RunEntry(CUT_ENTRY_NEXT_JOB);
    return true;
}

void CQZ_MivoCutUI::OnLoadMatAnswer(int answer) {
    if (answer == IDYES) {
        if (flags == CUT_FLAG_ONE_JOB && device) device->SetBlackoutMode(1);
        if (jobIndex > 0) --jobIndex;
        RunEntry(CUT_ENTRY_NEXT_JOB);
        return;
    }
    if (answer == IDNO) {
        if (device && device->Connect(document, nullptr)) device->Close();
        DispatchCut(flags);
        return;
    }
    ShowCutSessionBox(res::IDS_CUT_CANCELLED);
    jobIndex = kCutJobIndexStop;
    RunEntry(CUT_ENTRY_NEXT_JOB);
}

void CQZ_MivoCutUI::OnRepeatCutAnswer(int answer) {
    if (answer == IDCANCEL && jobIndex > 0) --jobIndex;
    RunEntry(CUT_ENTRY_NEXT_JOB);
}

bool CQZ_MivoCutUI::OnReceivedCutJob(CQZ_MivoCutter* forCutter, CUT_RECEIVED_COMMAND* command) {
    if (IsCutRunning() || forCutter == nullptr) return false;
    cutter = forCutter;
    document = host.GetCurrentDocument();
    if (!MakeDevice()) return false;
    ConfigureForCutter(forCutter);
    flags = CUT_FLAG_RECEIVED_JOB;
    CQZ_MivoCutterSettings* settings = Settings();
    if (settings == nullptr) return false;
    settings->cutDocument = document;
    settings->cutJobList = nullptr;
    settings->cutIndex = 0;
    settings->cutCount = 1;
    settings->cutExtra = command;
    work = {};
    work.device = device.get();
    work.document = document;
    work.request = settings;
    work.received = true;
    runActive = true;
    RunCutWithProgress();
    return true;
}
