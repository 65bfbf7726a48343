#pragma once
// One print as the print thread runs it: the page and its registration marks,
// copied on the main thread before the thread starts, drawn into a PDF at the
// printer's geometry, and the label run that spools the page and the cut.
// Everything the thread reads is its own, so the user may go on editing (and
// the mat view may build its own marks) while it prints.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "cutter/regmarks/regmarks.h"
#include "device/printing/label_print.h"
#include "device/printing/printer_device.h"

struct PROJECT_DOCUMENT;

// Print flags.
enum : std::uint32_t {
    PRINT_FLAG_OUTLINES_ONLY = 0x1,
    PRINT_FLAG_FILLED = 0x2,
    PRINT_FLAG_REGISTRATION_MARKS = 0x8,
    PRINT_FLAG_SELECTION_ONLY = 0x10,
};

struct PRINT_WORK {
    LABEL_PRINT_JOB run;                     // queue, mode, copies, names, outputs
    std::unique_ptr<PROJECT_DOCUMENT> page;  // a copy with the printed page only
    std::unique_ptr<CQZ_MivoRegMarks> marks;  // built for the page, or none
    PRINT_GEOMETRY geometry;                 // paper in points
    std::uint32_t flags = 0;
    std::string workFolder;                  // where the drawn page goes
};

PRINT_WORK MakePrintWork();  // with an empty page copy
// A copy of the document's mat and of its current page's objects.
std::unique_ptr<PROJECT_DOCUMENT> CopyPrintedPage(const PROJECT_DOCUMENT& document);

// Draws the page into "<workFolder>/print.pdf" when the mode prints and the
// page has something to draw, then spools. An empty page prints nothing.
LABEL_PRINT_OUTCOME RunPrintWork(PRINT_WORK& work, CQZ_Spooler& spooler);

// The print thread: one print at a time. Busy from Start until the run has
// ended and its outcome was handed to `finished` (on the print thread).
class CQZ_PrintThread {
public:
    using Finished = std::function<void(const LABEL_PRINT_OUTCOME&)>;
    ~CQZ_PrintThread();
    bool IsPrinting() const { return printing.load(); }
    // False while a print runs.
    bool Start(PRINT_WORK work, Finished finished);
    // Waits for the running print (the program's end).
    void Join();

private:
    std::atomic<bool> printing{false};
    std::thread thread;
};
