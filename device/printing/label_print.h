#pragma once
// Printing and print-and-cut on the label printer: the label paper, the name
// of the raw cut job, the label queues, and the run that sends, per copy,
// the printed page and then the cut. The page itself is drawn beforehand
// (a PDF file); the run only spools.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "device/printing/spooler.h"

// The driver's make and model of the label printer; also taken as a
// printer name when no queue has that driver.
inline constexpr const char* LABEL_PRINTER_MODEL = "Tessaly Label";

// The paper part of a printer mode, sizes in tenths of a millimetre.
enum : std::uint32_t {
    PRINTER_MODE_ORIENTATION = 0x1,
    PRINTER_MODE_PAPER_SIZE = 0x2,
    PRINTER_MODE_COPIES = 0x100,
};
inline constexpr std::int16_t kUserPaperSize = 256;

struct PRINTER_MODE {
    std::uint32_t fields = 0;
    std::int16_t orientation = 1;  // 1 portrait
    std::int16_t paperSize = 0;
    std::int16_t paperWidth = 0;
    std::int16_t paperLength = 0;
    std::int16_t copies = 1;
};

// A label of width x length inches: the driver's own paper id for its ten
// sizes, else a user size; one portrait copy.
void SetLabelPaperSize(PRINTER_MODE& mode, double widthInches, double lengthInches);
// The spooler's media name of the mode's paper ("Custom.WxLmm").
std::string LabelMediaName(const PRINTER_MODE& mode);

// "H.hxW.w <document> - CUT", the mat's height first, one decimal.
std::string MakeCutJobName(double matHeightInches, double matWidthInches,
                           const std::string& documentName);

// The queues whose make and model is the label printer's (ASCII case
// ignored), in the server's order.
std::vector<std::string> EnumPrintersByDriver(const std::vector<SPOOLER_PRINTER>& printers,
                                              const std::string& driver = LABEL_PRINTER_MODEL);
// Whether the name is one of them exactly (case matters).
bool IsLabelPrinter(const std::vector<SPOOLER_PRINTER>& printers, const std::string& name);

enum LABEL_PRINT_MODE : int { LABEL_PRINT = 0, LABEL_CUT = 1, LABEL_PRINT_CUT = 2 };

struct LABEL_PRINT_JOB {
    std::string printer;
    int mode = LABEL_PRINT;
    int copies = 1;
    std::string documentName;  // the printed job's title
    std::string cutJobName;    // the raw cut job's title
    std::string pageFile;      // the drawn page (PDF); empty: nothing to print
    std::string cutFile;       // the cut commands
    // Printing to a file: the printed file; the cut lands beside it with the
    // extension ".plt". A queue whose device is that very file writes it
    // (the print waits for the job); otherwise the page is written there
    // directly and nothing goes to the queue.
    std::string outputFile;
    bool queueWritesOutput = false;
    std::chrono::milliseconds waitLimit{std::chrono::minutes(2)};
};

struct LABEL_PRINT_OUTCOME {
    bool ok = true;
    std::string message;      // why the print ended early
    int jobsSent = 0;
    std::string cutCopy;      // where the cut went beside a printed file
};

// Per copy: the page as one job, then (cut modes) the cut as one raw job,
// or beside the printed file. Every wait is bounded: a job that the spooler
// does not finish within the limit ends the run with a message.
LABEL_PRINT_OUTCOME RunLabelPrint(const LABEL_PRINT_JOB& job, CQZ_Spooler& spooler);
