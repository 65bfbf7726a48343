#pragma once
// The print spooler as the transports and the printing see it: a printer
// opened by name, a job (the "document") made on it, one raw data stream
// (the "page") sent into that job. The system one talks to the CUPS server
// named by the environment; tests hand in their own to provoke refusals.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr const char* kSpoolerRawFormat = "application/vnd.cups-raw";
inline constexpr const char* kSpoolerPdfFormat = "application/pdf";

enum SPOOLER_JOB_STATE {
    SPOOLER_JOB_COMPLETED,
    SPOOLER_JOB_FAILED,  // cancelled, aborted or unknown to the server
    SPOOLER_JOB_WAITING,
};

class CQZ_Spooler {
public:
    virtual ~CQZ_Spooler() = default;

    // False when the server has no queue of that name.
    virtual bool OpenPrinter(const std::string& name) = 0;
    virtual void ClosePrinter() = 0;
    // A new job on the open printer; its id, 0 when refused.
    virtual std::int32_t StartDocument(const std::string& documentName) = 0;
    // Opens the job's one data stream of the MIME type (raw: untouched by
    // any filter); false when refused.
    virtual bool StartPage(const char* format = kSpoolerRawFormat) = 0;
    virtual bool WritePage(const void* bytes, std::uint32_t length) = 0;
    // Ends the data stream; the job is then complete and goes to the printer.
    virtual bool EndPage() = 0;
    // Ends the job: one whose data stream never opened is withdrawn, so that
    // no empty job is left waiting in the queue.
    virtual bool EndDocument(std::int32_t jobId, bool pageSent) = 0;
    // Waits, at most `limit`, until the job is done; a job that is neither
    // completed nor ended otherwise within the limit answers SPOOLER_JOB_WAITING.
    virtual SPOOLER_JOB_STATE WaitForJob(std::int32_t jobId, std::chrono::milliseconds limit) = 0;
    // The last status the spooler answered, for the log.
    virtual int LastError() const = 0;
    // Why the spooler cannot work at all (its library missing, naming the
    // file); empty when it can.
    virtual std::string UnavailableReason() const { return {}; }
};

// The spooler of the CUPS server of this session (CUPS_SERVER or the
// client configuration), with a connection of its own. Its library is loaded
// by the first printer opened or queue list asked for.
std::unique_ptr<CQZ_Spooler> MakeSystemSpooler();
// Whether the spooler's library can be loaded; `why` (when given) says why
// not, naming the file.
bool SpoolerAvailable(std::string* why = nullptr);

struct SPOOLER_PRINTER {
    std::string name;
    std::string makeAndModel;  // the "driver" of the printer
    std::string deviceUri;     // where the queue sends its jobs
};

// Whether the queue's device is the file at `path` itself ("file:" URI), so
// that a job printed on it becomes that file.
bool QueueWritesFile(const std::vector<SPOOLER_PRINTER>& printers, const std::string& queue,
                     const std::string& path);

// The queues the server knows, in its order; none without the library.
std::vector<SPOOLER_PRINTER> ListSpoolerPrinters();
