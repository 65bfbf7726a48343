/*
 * Answers the cut UI's requests out of the workspace window: the window handle, current document
 * and error messages are passed through, while the cut jobs and the marks are built from the
 * document, the preferences and the print queue's paper. Dialog requests go to one process-wide
 * set of cut dialogs, which SetCutDialogs puts in and GetCutDialogs looks up anew at each request.
 * For two of the dialogs the cutter's kind decides first whether one is run at all.
 */
#include "workspace/window/workspace_cut_host.h"

#include <string>
#include <utility>
#include <vector>

#include "cutter/jobs/cut_job_list.h"
#include "cutter/models/cutter.h"
#include "cutter/paths/cut_path_processor.h"
#include "device/printing/label_print.h"
#include "device/printing/printer_settings.h"
#include "device/printing/spooler.h"
#include "foundation/prefs/preferences.h"
#include "model/document/project_document.h"
#include "workspace/window/cut_dialogs.h"
#include "workspace/window/print_paper.h"
#include "workspace/window/workspace_ui.h"

namespace {

// The holder is a function-local static, made at the first call, so SetCutDialogs works even when
// it runs during static initialisation.
std::unique_ptr<CQZ_CutDialogs>& InstalledCutDialogs() {
    static std::unique_ptr<CQZ_CutDialogs> dialogs;
    return dialogs;
}

}  // namespace

// Takes ownership and destroys the set held before, so a reference got earlier from GetCutDialogs
// must not be kept across this call.
void SetCutDialogs(std::unique_ptr<CQZ_CutDialogs> dialogs) {
    InstalledCutDialogs() = std::move(dialogs);
}

CQZ_CutDialogs& GetCutDialogs() {
    // Stands in while no set is installed, or after a null one was, so callers always get an
    // object and need no null test.
    static CQZ_CutDialogs none;
    return InstalledCutDialogs() ? *InstalledCutDialogs() : none;
}

platform::HWND CQZ_WorkspaceCutHost::GetMainWindowHandle() {
    return workspace.window;
}

PROJECT_DOCUMENT* CQZ_WorkspaceCutHost::GetCurrentDocument() {
    return workspace.GetCurrentDocument();
}

bool CQZ_WorkspaceCutHost::PrepareCutJobs(CQZ_MivoCutter&, CQZ_MivoCutJobList& jobList) {
    PROJECT_DOCUMENT* document = workspace.GetCurrentDocument();
    // Without a document the answer is still true and the job list stays as it came.
    if (document == nullptr) return true;
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    CUT_PATH_OPTIONS options;
    // The design is kept where the mat shows the cut area, in either
    // orientation.
    options.SetArea(document->CutAreaOnPage());
    // The preference is in hundredths: 25 becomes 0.25.
    options.simplifyThreshold = prefs.auto_simplify_thresh / 100.0;
    options.simplify = prefs.auto_simplify ? 1 : 0;
    options.includeImages = 0;
    // Only the value 1 turns grouping on; 0, 2 or any other value turns it off. The flag is set
    // before LoadObjects fills the list.
    jobList.colorGroups.SetGroupingFlag(prefs.cutcolor_c == 1 ? 1 : 0);
    jobList.LoadObjects(document, document->currentPage, options);
    return true;
}

bool CQZ_WorkspaceCutHost::BuildRegMarksForPage(CQZ_MivoRegMarks& marks,
                                                PROJECT_DOCUMENT& document) {
    // The marks are laid out on the paper of the queue the page would print to, read into a local
    // printer object, so the workspace's shared printer is not changed here.
    CQZ_Printer paper;
    ReadJobPaper(paper, PrintQueueOfThePage(), LabelModeFor(&document));
    return BuildMarksOnPaper(marks, document, paper);
}

std::string CQZ_WorkspaceCutHost::PrintQueueOfThePage() {
    // A page prints on a label printer only: the shared printer's queue when
    // it is one (every print leaves the shared printer on the queue it
    // printed to), else the first label printer, as the Print dialog offers.
    const std::vector<SPOOLER_PRINTER> queues = ListSpoolerPrinters();
    const CQZ_Printer* shared = workspace.GetPrinter();
    // With label queues "A" and "B", a shared printer on "B" gives "B"; one on an office printer
    // gives "A", the first label queue.
    if (shared != nullptr && IsLabelPrinter(queues, shared->GetName())) return shared->GetName();
    const std::vector<std::string> labels = EnumPrintersByDriver(queues);
    return labels.empty() ? std::string() : labels.front();
}

void CQZ_WorkspaceCutHost::ShowCutError(std::int32_t modelKind, std::int32_t errorCode) {
    workspace.ShowCutError(modelKind, errorCode, workspace.window);
}

void CQZ_WorkspaceCutHost::OnCutRunEnded() {
    workspace.RedrawMat(MAT_REDRAW_BACKGROUND);
}

bool CQZ_WorkspaceCutHost::ShowCutSettingsDialog(CQZ_MivoCutUI& ui, PROJECT_DOCUMENT* document,
                                                 CQZ_MivoCutJobList& jobList,
                                                 CQZ_MivoDevice& device) {
    return GetCutDialogs().RunCutSettings(workspace, ui, document, jobList, device);
}

bool CQZ_WorkspaceCutHost::ShowCutterSettingsDialog(CQZ_MivoCutter& cutter, std::int32_t& endCode) {
    // 32 has no settings window of its own: end code 0.
    if (cutter.kind == 32) {
        endCode = 0;
        return true;
    }
    // Kind 104 takes template 630, 105 takes 642 and every other kind 589.
    const std::uint32_t templateId = cutter.kind == 104 ? 630 : cutter.kind == 105 ? 642 : 589;
    if (!GetCutDialogs().RunCutterSettings(workspace, &cutUI, cutter, templateId, endCode))
        return false;
    // Reached only when the dialog returned true; a false return leaves the mat as it is drawn.
    if (CQZ_Preferences::Global().doc_show_reg_marks)
        workspace.RedrawMat(static_cast<MAT_REDRAW_FLAGS>(0));
    return true;
}

bool CQZ_WorkspaceCutHost::ShowTestCutDialog(CQZ_MivoCutter& cutter, CQZ_MivoDevice& device,
                                             std::int32_t& endCode) {
    // The reverse of the settings dialog: only kind 32 gets a test-cut dialog, the others finish
    // at once with end code 0.
    if (cutter.kind != 32) {
        endCode = 0;
        return true;
    }
    return GetCutDialogs().RunTestCut(workspace, cutter, device, endCode);
}

bool CQZ_WorkspaceCutHost::ShowSetOriginDialog(CQZ_MivoDevice& device) {
    return GetCutDialogs().RunSetOrigin(workspace, device);
}

bool CQZ_WorkspaceCutHost::ShowReplaceToolDialog(CQZ_MivoDevice& device) {
    return GetCutDialogs().RunReplaceTool(workspace, device);
}

bool CQZ_WorkspaceCutHost::RunJobDialog(PROJECT_DOCUMENT* document, CQZ_MivoDevice& device,
                                        CQZ_MivoCutJobList& jobList, std::int32_t index,
                                        CQZ_MivoCutterSettings& settings, std::int32_t& answer) {
    return GetCutDialogs().RunJobDialog(document, device, jobList, index, settings, answer);
}
