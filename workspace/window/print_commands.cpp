// Printing from the main window: Print and Print Setup, the label printer set
// up before the print dialog, the checks of the dialog's choice (the
// registration marks against the paper among them), and the print thread's
// start and end.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "cutter/models/cutter_list.h"
#include "cutter/regmarks/regmarks.h"
#include "cutui/cut/cut_ui.h"
#include "device/printing/print_run.h"
#include "device/printing/printer_settings.h"
#include "device/printing/spooler.h"
#include "foundation/files/program_folders.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "platform/text/utf.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "ui/file_dialog/file_dialog.h"
#include "workspace/window/primary_cutter_marks.h"
#include "workspace/window/print_paper.h"
#include "workspace/window/regmarks_out_bounds_dialog.h"
#include "workspace/window/workspace_cut_host.h"
#include "workspace/window/workspace_dialog5.h"

using namespace platform;

namespace {

// Posted by the print thread with a LABEL_PRINT_OUTCOME to show.
constexpr UINT kPrintEndedMessage = WM_APP + 57;

// Null both when the user's list is not found and when it has no current cutter.
CQZ_MivoCutter* PrintPrimaryCutter() {
    const CUTTER_LIST* users = FindCutterListById(kUserCutterListId);
    return users != nullptr ? users->current : nullptr;
}

// The mat is measured in thousandths of an inch: 12000 gives 12.0. Without a document the width is
// 0.0.
double MatWidthInches(const PROJECT_DOCUMENT* document) {
    return document != nullptr ? document->matWidth / 1000.0 : 0.0;
}

double MatHeightInches(const PROJECT_DOCUMENT* document) {
    return document != nullptr ? document->matHeight / 1000.0 : 0.0;
}

// The printed job's title: the file's name without extension, at most 64
// characters; "Untitled" for a document never saved.
std::string PrintDocumentName(const PROJECT_DOCUMENT* document) {
    std::u16string name;
    if (document != nullptr && !document->filePath.IsEmpty())
        name = document->filePath.GetFileName(FILE_NAME_NO_EXTENSION);
    // The limit counts UTF-16 units before the conversion, so the UTF-8 title may be longer than
    // 64 bytes: 64 letters of two bytes each give 128.
    if (name.size() > 64) name.resize(64);
    // This also covers a saved path that yields an empty name.
    return name.empty() ? std::string("Untitled") : Utf16ToUtf8(name);
}

// Whether the page prints: yes when its registration marks fit the printable
// area of the job's paper, else as the user answers the warning.
bool MarksFitOrPrintAnyway(HWND owner, PROJECT_DOCUMENT* document, const std::string& queue,
                           const PRINTER_MODE& mode) {
    CQZ_MivoRegMarks* marks = GetPrimaryCutterRegMarks();
    // Without marks or a document there is nothing to compare, so the page prints without a
    // question.
    if (marks == nullptr || document == nullptr) return true;
    CQZ_Printer paper;
    // The paper is read for the queue and mode of this job, not taken from the shared printer, so
    // the check uses the sheet that will be printed on.
    ReadJobPaper(paper, queue, mode);
    // Marks around the design frame its cut lines: a page without any gets
    // none, which the user is told before anything prints.
    const bool built = BuildMarksOnPaper(*marks, *document, paper);
    const std::array<double, 4> area = PrintableAreaOnMat(paper, *document);
    // FitsInRect is asked only when the marks were built.
    if (built && marks->FitsInRect(area[0], area[1], area[2], area[3])) return true;
    CQZ_MivoRegMarksOutBoundsDialog warning;
    // The template tells the two cases apart: marks that were built but do not fit, or no marks
    // for lack of cut lines. Any answer but OK stops the print.
    return warning.DoModal(MAKEINTRESOURCEW(built ? res::IDD_REGMARKS_OUT_OF_BOUNDS
                                                  : res::IDD_REGMARKS_NO_CUT_LINES),
                           owner, kRegMarksOutBoundsDialogNumber, nullptr) == IDOK;
}

}  // namespace

// Null when there is no document list or its printer is not a CQZ_Printer, so callers test the
// result. They only borrow it; none of them deletes it.
CQZ_Printer* CQZ_MivoWorkspaceUI::GetPrinter() {
    auto* printer =
        documents != nullptr ? dynamic_cast<CQZ_Printer*>(documents->GetPrinter()) : nullptr;
    // The spooler is asked for its default queue on first use, not at start-up.
    if (printer != nullptr) printer->UseDefaultPrinterOnce();
    return printer;
}

// Shows the reason itself when the spooler is missing, so callers simply give up without a message
// of their own.
bool CQZ_MivoWorkspaceUI::SpoolerReady() {
    std::string why;
    if (SpoolerAvailable(&why)) return true;
    CQZ_String caption;
    caption.LoadResource(res::IDS_ERROR);
    // The text is shown as it is, never read as a format.
    ShowMessageText(InitMessageBox(new MESSAGE_BOX, GetHwnd(), MB_OK | MB_ICONERROR, nullptr,
                                   nullptr),
                    caption.c_str(), Utf8ToUtf16(why).c_str());
    return false;
}

// Outlines and filled exclude each other, and one of them is always set. A job asking for filled
// output with marks gives PRINT_FLAG_FILLED | PRINT_FLAG_REGISTRATION_MARKS, but only
// PRINT_FLAG_FILLED when the primary cutter has no marks.
std::uint32_t CQZ_MivoWorkspaceUI::GetPrintFlags(PROJECT_DOCUMENT*, const PRINT_JOB& job) {
    std::uint32_t flags = job.outlinesOnly != 0 ? PRINT_FLAG_OUTLINES_ONLY : PRINT_FLAG_FILLED;
    if (job.registrationMarks != 0 && GetPrimaryCutterRegMarks() != nullptr)
        flags |= PRINT_FLAG_REGISTRATION_MARKS;
    if (job.selectionOnly != 0) flags |= PRINT_FLAG_SELECTION_ONLY;
    return flags;
}

// Print Setup: the printer alone; the shared printer takes it and reads its
// paper again.
int CQZ_MivoWorkspaceUI::RunPrintSetup() {
    if (!SpoolerReady()) return IDCANCEL;
    CQZ_Printer* printer = GetPrinter();
    if (printer == nullptr) return IDCANCEL;
    std::vector<std::string> names;
    for (const SPOOLER_PRINTER& queue : ListSpoolerPrinters()) names.push_back(queue.name);
    CQZ_MivoPrintDialog dialog(PRINT_DIALOG_OPTIONS{}, names, printer->GetName(), 1, true);
    const INT_PTR answer =
        dialog.DoModal(MAKEINTRESOURCEW(res::IDD_PRINT), GetHwnd(), kPrintDialogNumber, nullptr);
    std::unique_ptr<PRINT_JOB> job = dialog.TakeJob();
    // Leaving here on any answer but OK keeps the shared printer as it was.
    if (answer != IDOK || job == nullptr) return IDCANCEL;
    // The name is set first, so that UpdateProperties reads the paper of the newly chosen queue.
    printer->SetName(job->printer);
    printer->UpdateProperties();
    return IDOK;
}

// The thread object does not exist before the first print, which counts as not printing.
bool CQZ_MivoWorkspaceDialog5::IsPrinting() const {
    return printThread != nullptr && printThread->IsPrinting();
}

void CQZ_MivoWorkspaceDialog5::Print() {
    printDocument = GetCurrentDocument();
    CQZ_MivoCutUI& cutUI = CutHost().CutUI();
    // The jobs left from earlier work are dropped, since BeginPrint prepares the list again. A
    // running cut still needs its list, so then it is left alone.
    if (!cutUI.IsCutRunning()) cutUI.GetJobList().Clear();
    BeginPrint(printDocument, 0);
}

// False means the print was refused: one is already running, the spooler is not ready, the chosen
// printer is not a label printer, or no cut file was named. True does not mean that a page prints,
// since a cancelled dialog and a declined marks warning return it too, and the result of
// StartPrintThread is not passed on.
bool CQZ_MivoWorkspaceDialog5::BeginPrint(PROJECT_DOCUMENT* document, std::uint32_t flags) {
    PRINT_DIALOG_OPTIONS options;
    if (IsPrinting()) {
        ShowErrorBoxById(GetHwnd(), res::IDS_ERROR, res::IDS_PRINT_BUSY);
        return false;
    }
    if (!SpoolerReady()) return false;
    if (document == nullptr) document = GetCurrentDocument();
    // Kept in the member because RunPrintDialog and StartPrintThread take the document from there
    // and not as an argument.
    printDocument = document;

    // The cut of Print+Cut: the primary cutter's jobs of the page.
    CQZ_MivoCutUI& cutUI = CutHost().CutUI();
    // The order of the test matters: PrepareJobs is not called while a cut is running, so that
    // cut's list is not rebuilt under it. Mode 2 is preset only when there are jobs to cut.
    if (!cutUI.IsCutRunning() && cutUI.PrepareJobs(PrintPrimaryCutter())) options.mode = 2;
    const CQZ_MivoRegMarks* marks = GetPrimaryCutterRegMarks();
    options.registrationMarks = marks != nullptr && marks->IsShown() ? 1 : 0;

    // The label printer as the default, at the mat's label size.
    CQZ_Printer label;
    // A queue is looked for by its driver first; failing that, the model name itself is taken as
    // the queue name and compared with the list below.
    if (!label.SelectPrinterByDriver(LABEL_PRINTER_MODEL)) label.SetName(LABEL_PRINTER_MODEL);
    const PRINTER_MODE mode = LabelModeFor(document);
    const std::vector<SPOOLER_PRINTER> queues = ListSpoolerPrinters();
    CQZ_Printer* shared = GetPrinter();
    for (const SPOOLER_PRINTER& queue : queues) {
        // The shared printer changes only when the queue really is in the list. This has to happen
        // before RunPrintDialog, which preselects the shared printer's name.
        if (queue.name == label.GetName() && shared != nullptr) {
            shared->SetDevMode(&mode, queue.name);
            break;
        }
    }

    std::unique_ptr<PRINT_JOB> job;
    if (!RunPrintDialog(options, job) || job == nullptr) return true;

    // The default above is only a suggestion, so the printer the user actually chose is checked
    // here.
    if (!IsLabelPrinter(queues, job->printer)) {
        ShowErrorBoxById(GetHwnd(), res::IDS_ERROR, res::IDS_PRINT_NO_VALID_PRINTER);
        return false;
    }
    // Mode 1 is the cut alone. Its file name is asked for before the shared printer is changed or
    // any work is gathered, so backing out leaves nothing to undo here.
    if (job->printToFile && job->mode == 1) {
        job->cutFile = AskCutFileName();
        if (job->cutFile.empty()) return false;
    }
    // From here on the shared printer follows the user's choice, at the same label size as the
    // job.
    if (shared != nullptr) shared->SetDevMode(&mode, job->printer);
    flags |= GetPrintFlags(document, *job);
    // The question about the marks comes up only when they are going to be printed; a refusal ends
    // the command before the thread starts.
    if ((flags & PRINT_FLAG_REGISTRATION_MARKS) != 0 &&
        !MarksFitOrPrintAnyway(GetHwnd(), document, job->printer, mode))
        return true;
    StartPrintThread(std::move(job), flags);
    return true;
}

// Takes the printers afresh and the document from printDocument. The job is handed over whatever
// the answer was, so the return value decides whether it may be used.
bool CQZ_MivoWorkspaceDialog5::RunPrintDialog(const PRINT_DIALOG_OPTIONS& options,
                                              std::unique_ptr<PRINT_JOB>& job) {
    std::vector<std::string> names;
    for (const SPOOLER_PRINTER& queue : ListSpoolerPrinters()) names.push_back(queue.name);
    CQZ_Printer* shared = GetPrinter();
    const PROJECT_DOCUMENT* document = printDocument;
    // Without a document the dialog is offered a single page.
    const auto pages = document != nullptr ? static_cast<std::int32_t>(document->pages.size()) : 1;
    CQZ_MivoPrintDialog dialog(options, names, shared != nullptr ? shared->GetName() : "", pages);
    const INT_PTR answer =
        dialog.DoModal(MAKEINTRESOURCEW(res::IDD_PRINT), GetHwnd(), kPrintDialogNumber, nullptr);
    job = dialog.TakeJob();
    return answer == IDOK && job != nullptr;
}

// An empty string means the user cancelled or the dialog gave no result; BeginPrint stops on it.
std::string CQZ_MivoWorkspaceDialog5::AskCutFileName() {
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->flags = FDR_INITIAL_NAME | FDR_DEFAULT_EXTENSION | FDR_FILTERS;
    request->initialName.Assign(u"Untitled.plt");
    request->defaultExtension.Assign(u"plt");
    request->filters.AddGroup(u"*.plt", {u"*.plt"});
    auto* dialog = new CQZ_FileSaveDialog(FILE_DIALOG_SAVE);
    std::string chosen;
    if (dialog->Show(std::move(request), GetHwnd(), nullptr) && dialog->result)
        chosen = dialog->result->path.GetPathUtf8();
    dialog->Release();
    return chosen;
}

// Gathers all that the run needs into one PRINT_WORK, then moves it into the print thread. The
// order inside matters: the cut file is written before the job list is cleared, and both before
// the thread starts.
bool CQZ_MivoWorkspaceDialog5::StartPrintThread(std::unique_ptr<PRINT_JOB> job,
                                                std::uint32_t flags) {
    if (job == nullptr) return false;
    PROJECT_DOCUMENT* document = printDocument != nullptr ? printDocument : GetCurrentDocument();
    const PRINTER_MODE mode = LabelModeFor(document);

    PRINT_WORK work = MakePrintWork();
    // The page is copied, so edits made while the job prints do not reach it.
    if (document != nullptr) work.page = CopyPrintedPage(*document);
    work.flags = flags;
    work.run.printer = job->printer;
    work.run.mode = job->mode;
    work.run.copies = job->copies;
    work.run.documentName = PrintDocumentName(document);
    // The mat's height is passed before its width; both are 0.0 without a document.
    work.run.cutJobName = MakeCutJobName(MatHeightInches(document), MatWidthInches(document),
                                         work.run.documentName);
    if (job->printToFile) {
        work.run.outputFile = job->outputFile;
        work.run.queueWritesOutput =
            QueueWritesFile(ListSpoolerPrinters(), job->printer, job->outputFile);
    }
    work.run.waitLimit = printWaitLimit;

    // The page: the queue's paper at the label size, in points.
    CQZ_Printer paper;
    ReadJobPaper(paper, job->printer, mode);
    // At 72 dots per inch one unit is one point, which is why the sizes in inches below are
    // multiplied by 72.
    work.geometry.dpiX = work.geometry.dpiY = 72;
    // Adding 0.5 before the cast rounds to the nearest point: 4.12 inches are 296.64 points, which
    // become 297 where the cast alone would give 296.
    work.geometry.physicalWidth = static_cast<std::int32_t>(paper.paperWidth * 72.0 + 0.5);
    work.geometry.physicalHeight = static_cast<std::int32_t>(paper.paperHeight * 72.0 + 0.5);
    work.geometry.physicalOffsetX = static_cast<std::int32_t>(paper.marginLeft * 72.0 + 0.5);
    work.geometry.physicalOffsetY = static_cast<std::int32_t>(paper.marginTop * 72.0 + 0.5);
    // The printable size is the full sheet; the margins travel only in the two offsets.
    work.geometry.printableWidth = work.geometry.physicalWidth;
    work.geometry.printableHeight = work.geometry.physicalHeight;
    work.geometry.outlineStyle = (flags & PRINT_FLAG_OUTLINES_ONLY) != 0 ? 1 : 0;
    // The marks are built here and copied: the print thread only draws them.
    CQZ_MivoRegMarks* marks = GetPrimaryCutterRegMarks();
    // The marks are built again for the paper just read. If the flag is off, or there are no
    // marks, no document or no cut lines to frame, nothing is copied.
    if ((flags & PRINT_FLAG_REGISTRATION_MARKS) != 0 && marks != nullptr && document != nullptr &&
        BuildMarksOnPaper(*marks, *document, paper))
        work.marks = marks->CopyBuiltMarks();

    // The work folder and the cut, made here: the print thread reads nothing
    // the user may change.
    CQZ_FilePath cutFile;
    MakeTempFilePath(cutFile, u"pt.plt", true);
    // The folder that received the temporary cut file becomes the work folder of the whole run.
    work.workFolder = std::filesystem::path(cutFile.GetPathUtf8()).parent_path().string();
    CQZ_MivoCutUI& cutUI = CutHost().CutUI();
    // Modes 1 and 2 are the ones with a cut. The file is written from the job list, so this must
    // stay ahead of the Clear below.
    if (job->mode == 1 || job->mode == 2) {
        cutUI.WriteCutFile(cutFile);
        work.run.cutFile = cutFile.GetPathUtf8();
        // Cut only to a file: the cut goes where the user said.
        if (job->printToFile && job->mode == 1 && !job->cutFile.empty()) {
            std::error_code error;
            std::filesystem::copy_file(work.run.cutFile, job->cutFile,
                                       std::filesystem::copy_options::overwrite_existing, error);
        }
    }
    if (!cutUI.IsCutRunning()) cutUI.GetJobList().Clear();
    // Cut only to a file: nothing left for the spooler.
    if (job->printToFile && job->mode == 1) {
        work.run.mode = LABEL_PRINT;
        work.page.reset();
    }

    // Created on the first print and reused for later ones; IsPrinting asks this same object.
    if (printThread == nullptr) printThread = std::make_shared<CQZ_PrintThread>();
    const HWND owner = GetHwnd();
    // The callback captures the window handle and a shared pointer to the slot, not this object,
    // so the slot stays valid for an outcome that arrives late.
    const std::shared_ptr<PRINT_OUTCOME_SLOT> slot = printOutcomes;
    const bool started =
        printThread->Start(std::move(work), [owner, slot](const LABEL_PRINT_OUTCOME& outcome) {
            {
                // The inner block releases the lock before the message is posted, so the window
                // never finds it held for longer than the push.
                const std::lock_guard<std::mutex> hold(slot->lock);
                slot->outcomes.push_back(outcome);
            }
            // The message carries no data, as the outcome waits in the slot. Posting returns at
            // once, so the print thread does not wait for the user to answer a message box.
            PostMessageW(owner, kPrintEndedMessage, 0, 0);
        });
    if (CQZ_Printer* shared = GetPrinter()) shared->UpdateProperties();
    return started;
}

// Runs from PreTranslateMessage and not on the print thread. A success, or a failure without a
// text, shows nothing.
void CQZ_MivoWorkspaceDialog5::OnPrintEnded(const LABEL_PRINT_OUTCOME& outcome) {
    if (outcome.ok || outcome.message.empty()) return;
    const std::u16string text = Utf8ToUtf16(outcome.message);
    CQZ_String caption;
    caption.LoadResource(res::IDS_ERROR);
    ShowErrorBox(caption.c_str(), text.c_str());
}

bool CQZ_MivoWorkspaceDialog5::PreTranslateMessage(DIALOG_MESSAGE& message) {
    if (message.message == kPrintEndedMessage) {
        std::vector<LABEL_PRINT_OUTCOME> ended;
        {
            const std::lock_guard<std::mutex> hold(printOutcomes->lock);
            // The swap takes every waiting outcome in one short hold of the lock; the boxes are
            // shown after it is released, or the print thread could block until the user closes
            // them. If two outcomes arrive before the first message is handled, that message shows
            // both and the second finds an empty list.
            ended.swap(printOutcomes->outcomes);
        }
        for (const LABEL_PRINT_OUTCOME& outcome : ended) OnPrintEnded(outcome);
        return true;
    }
    return CQZ_MivoWorkspaceDialog::PreTranslateMessage(message);
}
