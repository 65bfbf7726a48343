#include "device/printing/label_print.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/files/file_path.h"

namespace {

struct LabelPaperId {
    std::int16_t width, length, id;
};

// The label driver's own paper ids (tenths of a millimetre).
constexpr LabelPaperId kLabelPapers[] = {
    {508, 254, 257},  {508, 508, 258},  {508, 1016, 259}, {762, 254, 260},  {762, 508, 261},
    {762, 635, 262},  {1016, 508, 263}, {1016, 762, 264}, {1016, 1016, 265}, {1016, 1524, 266},
};

std::int16_t TenthsOfMillimetre(double inches) {
    const double value = std::trunc(inches * 254.0 + 0.5);
    if (!std::isfinite(value) || value < 0.0) return 0;
    return value > 32767.0 ? std::int16_t{32767} : static_cast<std::int16_t>(value);
}

std::string OneDecimal(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}

std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// One job with one data stream; its id, 0 when the spooler refused it.
std::int32_t SendJob(CQZ_Spooler& spooler, const std::string& title, const char* format,
                     const std::string& bytes) {
    const std::int32_t id = spooler.StartDocument(title);
    if (id == 0) return 0;
    bool sent = false;
    if (spooler.StartPage(format)) {
        bool written = bytes.empty() ||
                       spooler.WritePage(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        sent = spooler.EndPage() && written;
    }
    spooler.EndDocument(id, sent);
    return sent ? id : 0;
}

}  // namespace

void SetLabelPaperSize(PRINTER_MODE& mode, double widthInches, double lengthInches) {
    mode.paperSize = kUserPaperSize;
    mode.paperWidth = TenthsOfMillimetre(widthInches);
    mode.paperLength = TenthsOfMillimetre(lengthInches);
    for (const LabelPaperId& paper : kLabelPapers) {
        if (paper.width == mode.paperWidth && paper.length == mode.paperLength) {
            mode.paperSize = paper.id;
            break;
        }
    }
    mode.fields |= PRINTER_MODE_ORIENTATION | PRINTER_MODE_PAPER_SIZE | PRINTER_MODE_COPIES;
    mode.copies = 1;
    mode.orientation = 1;
}

std::string LabelMediaName(const PRINTER_MODE& mode) {
    return "Custom." + OneDecimal(mode.paperWidth / 10.0) + "x" +
           OneDecimal(mode.paperLength / 10.0) + "mm";
}

std::string MakeCutJobName(double matHeightInches, double matWidthInches,
                           const std::string& documentName) {
    return OneDecimal(matHeightInches) + "x" + OneDecimal(matWidthInches) + " " + documentName +
           " - CUT";
}

std::vector<std::string> EnumPrintersByDriver(const std::vector<SPOOLER_PRINTER>& printers,
                                              const std::string& driver) {
    std::vector<std::string> names;
    const std::string wanted = LowerAscii(driver);
    for (const SPOOLER_PRINTER& printer : printers) {
        if (LowerAscii(printer.makeAndModel) == wanted) names.push_back(printer.name);
    }
    return names;
}

bool IsLabelPrinter(const std::vector<SPOOLER_PRINTER>& printers, const std::string& name) {
    for (const std::string& label : EnumPrintersByDriver(printers)) {
        if (label == name) return true;
    }
    return false;
}

namespace {

// The cut beside the printed file, under its name with ".plt"; the copy's
// path, empty when it could not be made.
std::string CopyCutBesidePrintedFile(const LABEL_PRINT_JOB& job) {
    const std::filesystem::path printed(job.outputFile);
    std::error_code error;
    if (!printed.has_parent_path() || !std::filesystem::is_directory(printed.parent_path(), error))
        return {};
    std::filesystem::path copyPath = printed;
    copyPath.replace_extension(".plt");
    std::filesystem::copy_file(job.cutFile, copyPath,
                               std::filesystem::copy_options::overwrite_existing, error);
    return error ? std::string() : copyPath.string();
}

// Printing to a file that no queue writes: the drawn page is the file.
LABEL_PRINT_OUTCOME WriteToOutputFile(const LABEL_PRINT_JOB& job, const std::string& page,
                                      bool prints, bool cuts) {
    LABEL_PRINT_OUTCOME outcome;
    if (prints && !page.empty()) {
        CQZ_FilePath target;
        target.SetPathUtf8(job.outputFile);
        if (!target.WriteData(page.data(), static_cast<std::uint32_t>(page.size()), true)) {
            outcome.ok = false;
            outcome.message = "The file \"" + job.outputFile + "\" could not be written.";
            return outcome;
        }
    }
    if (cuts) {
        outcome.cutCopy = CopyCutBesidePrintedFile(job);
        if (outcome.cutCopy.empty()) {
            outcome.ok = false;
            outcome.message = "The cut could not be written beside \"" + job.outputFile + "\".";
        }
    }
    return outcome;
}

}  // namespace

LABEL_PRINT_OUTCOME RunLabelPrint(const LABEL_PRINT_JOB& job, CQZ_Spooler& spooler) {
    LABEL_PRINT_OUTCOME outcome;
    const bool prints = job.mode == LABEL_PRINT || job.mode == LABEL_PRINT_CUT;
    const bool cuts = job.mode == LABEL_CUT || job.mode == LABEL_PRINT_CUT;
    const bool toFile = !job.outputFile.empty();
    std::string page;
    if (prints && !job.pageFile.empty() && !ReadWholeFile(job.pageFile, page)) {
        outcome.ok = false;
        outcome.message = "The printed page could not be read.";
        return outcome;
    }
    // An unreadable cut file sends an empty cut job.
    std::string cut;
    if (cuts && !job.cutFile.empty()) ReadWholeFile(job.cutFile, cut);
    if (toFile && !job.queueWritesOutput) return WriteToOutputFile(job, page, prints, cuts);

    if (!spooler.OpenPrinter(job.printer)) {
        outcome.ok = false;
        const std::string why = spooler.UnavailableReason();
        outcome.message =
            why.empty() ? "The printer \"" + job.printer + "\" could not be opened." : why;
        return outcome;
    }
    for (int copy = 0; copy < job.copies && outcome.ok; ++copy) {
        if (prints && !page.empty()) {
            const std::int32_t id = SendJob(spooler, job.documentName, kSpoolerPdfFormat, page);
            if (id != 0) ++outcome.jobsSent;
            if (toFile && id != 0) {
                const SPOOLER_JOB_STATE state = spooler.WaitForJob(id, job.waitLimit);
                if (state != SPOOLER_JOB_COMPLETED) {
                    outcome.ok = false;
                    outcome.message = state == SPOOLER_JOB_WAITING
                                          ? "The printer did not finish the print in time."
                                          : "The printer did not print the page.";
                    break;
                }
            }
        }
        if (!cuts) continue;
        if (toFile) {
            outcome.cutCopy = CopyCutBesidePrintedFile(job);
            continue;
        }
        if (SendJob(spooler, job.cutJobName, kSpoolerRawFormat, cut) != 0) ++outcome.jobsSent;
    }
    spooler.ClosePrinter();
    return outcome;
}
