/*
 * Sends raw data to a print queue as if it were a port. Normally Open starts one job with one data
 * stream, which the Writes fill and Close finishes; with oneDocumentPerWrite, Open only opens the
 * printer and each Write makes a job of its own. printerOpen, jobId and pageOpen record how far
 * the opening got, and Close undoes just those steps.
 */
#include "device/printing/spooler_printer.h"

#include "foundation/text/log_file.h"

namespace {

constexpr const char* kRawDocumentName = "MIVO";

}  // namespace

CQZ_MivoDevice_GenericPrinterRaw::CQZ_MivoDevice_GenericPrinterRaw(CQZ_MivoCutter* owner)
    : CQZ_MivoDevice_GenericPrinterRaw(owner, MakeSystemSpooler()) {}

CQZ_MivoDevice_GenericPrinterRaw::CQZ_MivoDevice_GenericPrinterRaw(
    CQZ_MivoCutter* owner, std::unique_ptr<CQZ_Spooler> spooler)
    : CQZ_MivoDevice_GenericBase(owner), spooler(std::move(spooler)) {}

CQZ_MivoDevice_GenericPrinterRaw::~CQZ_MivoDevice_GenericPrinterRaw() {
    Close();
}

bool CQZ_MivoDevice_GenericPrinterRaw::FindDevice(std::uint16_t, std::uint16_t, const char16_t*) {
    return false;
}

void CQZ_MivoDevice_GenericPrinterRaw::LogOpenFailure() {
    if (!log) return;
    log->Printf("Opening: %s", port.name.ToUtf8String().c_str());
    log->Printf("Opening failed; %d", spooler->LastError());
}

// jobId is kept even when the stream is refused, so that Close can withdraw the empty job.
bool CQZ_MivoDevice_GenericPrinterRaw::StartDocumentAndPage() {
    jobId = spooler->StartDocument(kRawDocumentName);
    pageOpen = jobId != 0 && spooler->StartPage(kSpoolerRawFormat);
    return pageOpen;
}

bool CQZ_MivoDevice_GenericPrinterRaw::Open(const PORT_SETTINGS& from) {
    if (log) log->Printf("Opening: %s", port.name.ToUtf8String().c_str());
    CopyPortSettings(settings, from);
    // Close goes by the recorded state and not by the settings, so replacing them first does not
    // disturb the ending of an earlier job.
    Close();
    if (!spooler || !spooler->OpenPrinter(port.name.ToUtf8String())) return false;
    printerOpen = true;
    if (settings.oneDocumentPerWrite) return true;
    if (StartDocumentAndPage()) return true;
    // The printer stays open so that Close ends the job that was started.
    LogOpenFailure();
    return false;
}

bool CQZ_MivoDevice_GenericPrinterRaw::SetPortSettings(const PORT_SETTINGS& from) {
    // Leaving one-document mode on an open printer needs the shared job that Open had skipped. The
    // test has to come before the copy, which overwrites the old setting.
    if (!from.oneDocumentPerWrite && settings.oneDocumentPerWrite && printerOpen) {
        StartDocumentAndPage();
    }
    CopyPortSettings(settings, from);
    return true;
}

bool CQZ_MivoDevice_GenericPrinterRaw::Close() {
    if (!printerOpen) return true;
    // Stays false when no stream was open or EndPage failed, which tells EndDocument to withdraw
    // the job.
    bool pageSent = false;
    if (pageOpen) pageSent = spooler->EndPage();
    if (jobId != 0) spooler->EndDocument(jobId, pageSent);
    pageOpen = false;
    jobId = 0;
    spooler->ClosePrinter();
    printerOpen = false;
    return true;
}

bool CQZ_MivoDevice_GenericPrinterRaw::Write(const void* bytes, std::uint32_t length,
                                             std::uint32_t& written) {
    written = 0;
    if (!printerOpen) return false;
    if (settings.oneDocumentPerWrite) {
        // The job id stays local: the job is ended within this call, and Close must not find it in
        // jobId and end it again.
        const std::int32_t job = spooler->StartDocument(kRawDocumentName);
        if (job == 0) return false;
        bool ok = false;
        bool sent = false;
        if (spooler->StartPage(kSpoolerRawFormat)) {
            ok = spooler->WritePage(bytes, length);
            // The stream is ended even after a failed write; success needs both the write and the
            // ending.
            sent = spooler->EndPage();
            ok = ok && sent;
        }
        spooler->EndDocument(job, sent);
        if (ok) written = length;
        return ok;
    }
    if (!pageOpen) return false;
    if (!spooler->WritePage(bytes, length)) return false;
    written = length;
    return true;
}

bool CQZ_MivoDevice_GenericPrinterRaw::Read(void*, std::uint32_t, std::uint32_t& read) {
    read = 0;
    return false;
}
