#pragma once
// CQZ_MivoPrintDialog: File > "Print...": the printer (a queue of the print
// server), print to a file, copies and pages, and what the label printer
// does: "Print", "Cut" or "Print+Cut", with outlines only, registration marks
// and selection only.
// OK hands out a PRINT_JOB. Print Setup runs it with the printer alone.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/dialogs/dialog.h"

struct PRINT_DIALOG_OPTIONS {
    std::uint8_t outlinesOnly = 0;
    std::uint8_t registrationMarks = 0;
    std::uint8_t selectionOnly = 0;
    std::int32_t mode = 0;  // 0 Print, 1 Cut, 2 Print+Cut
};

// One print request, as the dialog filled it.
struct PRINT_JOB {
    std::string printer;
    bool printToFile = false;
    std::string outputFile;  // the file the queue writes when printing to a file
    std::int32_t copies = 1;
    std::int32_t fromPage = 1, toPage = 1;
    std::int32_t mode = 0;
    std::uint8_t outlinesOnly = 0, registrationMarks = 0, selectionOnly = 0;
    std::string cutJobName;
    std::string cutFile;  // where a cut printed to a file goes
};

class CQZ_MivoPrintDialog : public CQZ_Dialog {
public:
    CQZ_MivoPrintDialog(const PRINT_DIALOG_OPTIONS& options, std::vector<std::string> printers,
                        std::string chosen, std::int32_t pageCount, bool setupOnly = false);

    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;

    // The job of the last OK; null before.
    std::unique_ptr<PRINT_JOB> TakeJob() { return std::move(job); }

private:
    bool ReadControls();

    PRINT_DIALOG_OPTIONS options;
    std::vector<std::string> printers;
    std::string chosen;
    std::int32_t pageCount;
    bool setupOnly;
    std::unique_ptr<PRINT_JOB> job;
};

// The dialog's log number.
constexpr std::uint32_t kPrintDialogNumber = 2941;
