#pragma once
// CQZ_MivoWorkspaceDialog5: the main window the program makes: its
// initialisation sequence, the attachment of its controls and the files the
// command line names.
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "device/printing/label_print.h"
#include "workspace/startup/startup_callbacks.h"
#include "workspace/window/print_dialog.h"
#include "workspace/window/workspace_dialog.h"

class CQZ_PrintThread;

class CQZ_MivoWorkspaceDialog5 : public CQZ_MivoWorkspaceDialog {
public:
    bool OnInitDialog() override;
    bool CreateControls() override;
    // Opens what the command line named; an empty document otherwise, so
    // that the mat shows a page. SVG files wait for the importers.
    void OpenStartupFiles(const STARTUP_OPEN_REQUEST& request);
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;

    // Printing (print_commands.cpp). Print: the current document, after the
    // primary cutter's cut jobs were prepared.
    void Print() override;
    // The label printer, the print dialog and its checks, then the print
    // thread. False while a print runs, when the chosen printer is not a
    // label printer, or when the cut file's name was not given; true
    // otherwise, also when the print dialog was cancelled.
    virtual bool BeginPrint(PROJECT_DOCUMENT* document, std::uint32_t flags);
    // The page copied and the print handed to the print thread; false for
    // no job, or while a print runs.
    virtual bool StartPrintThread(std::unique_ptr<PRINT_JOB> job, std::uint32_t flags);
    // False when cancelled; the job on OK.
    virtual bool RunPrintDialog(const PRINT_DIALOG_OPTIONS& options,
                                std::unique_ptr<PRINT_JOB>& job);
    // Asks for the ".plt" file of a cut printed to a file; empty when cancelled.
    virtual std::string AskCutFileName();
    bool IsPrinting() const;

    // How long a print waits for the spooler to finish one of its jobs.
    std::chrono::milliseconds printWaitLimit{std::chrono::minutes(2)};

private:
    // The first, empty project: one empty page, named "Untitled-N".
    void OpenEmptyProject();
    // The print's outcome, on the main thread: a print that ended early says why.
    void OnPrintEnded(const LABEL_PRINT_OUTCOME& outcome);

    PROJECT_DOCUMENT* printDocument = nullptr;
    std::shared_ptr<CQZ_PrintThread> printThread;
    // Where the print thread leaves its outcome for the window: the message
    // it posts carries nothing, so a message never delivered (the window
    // gone first) loses no memory.
    struct PRINT_OUTCOME_SLOT {
        std::mutex lock;
        std::vector<LABEL_PRINT_OUTCOME> outcomes;
    };
    std::shared_ptr<PRINT_OUTCOME_SLOT> printOutcomes = std::make_shared<PRINT_OUTCOME_SLOT>();
};
