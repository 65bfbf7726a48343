/*
 * Talks to the CUPS server through a library loaded on demand, with one HTTP connection per
 * SystemSpooler. A job runs through OpenPrinter, StartDocument, StartPage, WritePage, EndPage and
 * EndDocument; WaitForJob polls over the same connection, so ClosePrinter comes after it. Without
 * a connection or an open data stream these steps send nothing. The queue list is read separately,
 * without a SystemSpooler.
 */
#include "device/printing/spooler.h"

#include <thread>

#include "device/printing/cups_library.h"

namespace {

// `http` is non-null only after `cups` was bound, so methods that have tested `http` can use
// `cups` without a test of its own.
class SystemSpooler final : public CQZ_Spooler {
public:
    ~SystemSpooler() override { ClosePrinter(); }

    bool OpenPrinter(const std::string& name) override {
        // Closing first keeps an earlier connection from being lost when `http` is overwritten,
        // and means a failed open leaves no printer open.
        ClosePrinter();
        // A failed load leaves `cups` null, so the next OpenPrinter asks for the library again.
        if (cups == nullptr) cups = GetCupsLibrary(&unavailable);
        if (cups == nullptr || name.empty()) return Fail();
        http = cups->httpConnect2(cups->server(), cups->ippPort(), nullptr, AF_UNSPEC,
                                  cups->encryption(), 1, 30000, nullptr);
        if (!http) return Fail();
        // The lookup only proves that the queue exists; the destination is released at once and
        // later calls go by name.
        cups_dest_t* dest = cups->getNamedDest(http, name.c_str(), nullptr);
        if (!dest) {
            // Fail can still read the status after the close, because CUPS keeps its last error
            // per thread and not in the connection.
            ClosePrinter();
            return Fail();
        }
        cups->freeDests(1, dest);
        printer = name;
        return true;
    }

    void ClosePrinter() override {
        if (http) cups->httpClose(http);
        http = nullptr;
        printer.clear();
    }

    std::int32_t StartDocument(const std::string& documentName) override {
        if (!http) return 0;
        documentTitle = documentName;
        const int id = cups->createJob(http, printer.c_str(), documentName.c_str(), 0, nullptr);
        // CUPS answers job id 0 on failure; only then is its last error fetched, and a success
        // clears the stored one.
        error = id == 0 ? static_cast<int>(cups->lastError()) : 0;
        lastJob = id;
        return id;
    }

    bool StartPage(const char* format) override {
        if (!http) return false;
        // The final argument marks this as the job's last document, so the server need not wait
        // for another one before processing the job.
        jobForPage = cups->startDocument(http, printer.c_str(), lastJob, documentTitle.c_str(),
                                         format, 1) == HTTP_STATUS_CONTINUE;
        if (!jobForPage) error = static_cast<int>(cups->lastError());
        return jobForPage;
    }

    bool WritePage(const void* bytes, std::uint32_t length) override {
        if (!http || !jobForPage) return false;
        // Nothing to send counts as success; in chunked HTTP a chunk of length zero would mean the
        // end of the data.
        if (length == 0) return true;
        return cups->writeRequestData(http, static_cast<const char*>(bytes), length) ==
               HTTP_STATUS_CONTINUE;
    }

    bool EndPage() override {
        if (!http || !jobForPage) return false;
        // The stream counts as closed whatever the server answers, so a second EndPage returns
        // false instead of finishing it twice.
        jobForPage = false;
        const ipp_status_t status = cups->finishDocument(http, printer.c_str());
        error = static_cast<int>(status);
        return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
    }

    bool EndDocument(std::int32_t jobId, bool pageSent) override {
        // A job whose data was sent needs nothing more. One whose stream never opened or did not
        // finish properly is cancelled.
        if (pageSent || !http) return true;
        return cups->cancelJob2(http, printer.c_str(), jobId, 0) <=
               IPP_STATUS_OK_EVENTS_COMPLETE;
    }

    SPOOLER_JOB_STATE WaitForJob(std::int32_t jobId, std::chrono::milliseconds limit) override {
        if (!http) return SPOOLER_JOB_FAILED;
        // The state is asked before the limit is checked, so even a limit of 0 makes one query.
        // With 120 ms the queries fall at about 0, 50, 100 and 150 ms, so the wait can overrun by
        // a pause plus the request time.
        const auto until = std::chrono::steady_clock::now() + limit;
        for (;;) {
            const SPOOLER_JOB_STATE state = JobState(jobId);
            if (state != SPOOLER_JOB_WAITING) return state;
            if (std::chrono::steady_clock::now() >= until) return SPOOLER_JOB_WAITING;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    int LastError() const override { return error; }

    std::string UnavailableReason() const override { return unavailable; }

private:
    // Starts from SPOOLER_JOB_FAILED and changes it only for a state it recognises, so no
    // response, a refused request, a missing attribute and a cancelled or aborted job all count as
    // failed.
    SPOOLER_JOB_STATE JobState(std::int32_t jobId) {
        ipp_t* request = cups->ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        char uri[1024];
        cups->httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                               0, "/jobs/%d", jobId);
        cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
        cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name",
                           nullptr, cups->user());
        cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                           nullptr, "job-state");
        // doRequest frees the request itself, so only the response is deleted below.
        ipp_t* response = cups->doRequest(http, request, "/");
        SPOOLER_JOB_STATE state = SPOOLER_JOB_FAILED;
        if (response != nullptr &&
            cups->ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE) {
            ipp_attribute_t* attribute =
                cups->ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
            const int value = attribute ? cups->ippGetInteger(attribute, 0) : 0;
            if (value == IPP_JSTATE_COMPLETED) {
                state = SPOOLER_JOB_COMPLETED;
            } else if (value == IPP_JSTATE_PENDING || value == IPP_JSTATE_HELD ||
                       value == IPP_JSTATE_PROCESSING || value == IPP_JSTATE_STOPPED) {
                // Held and stopped jobs count as waiting because they can still be resumed.
                state = SPOOLER_JOB_WAITING;
            }
        }
        cups->ippDelete(response);
        return state;
    }

    // Records why an open failed; without the library there is no status to ask for, so the error
    // is 0 and UnavailableReason has the text.
    bool Fail() {
        error = cups != nullptr ? static_cast<int>(cups->lastError()) : 0;
        return false;
    }

    const CUPS_LIBRARY* cups = nullptr;  // bound by the first OpenPrinter
    std::string unavailable;             // why the library is missing
    http_t* http = nullptr;
    std::string printer;
    std::string documentTitle;
    int lastJob = 0;  // the data stream goes into the job made last
    bool jobForPage = false;
    int error = 0;
};

}  // namespace

bool SpoolerAvailable(std::string* why) {
    return GetCupsLibrary(why) != nullptr;
}

std::unique_ptr<CQZ_Spooler> MakeSystemSpooler() {
    return std::make_unique<SystemSpooler>();
}

std::vector<SPOOLER_PRINTER> ListSpoolerPrinters() {
    std::vector<SPOOLER_PRINTER> list;
    const CUPS_LIBRARY* cups = GetCupsLibrary();
    if (cups == nullptr) return list;
    cups_dest_t* dests = nullptr;
    const int count = cups->getDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        // An entry with an instance is a saved set of options for a queue, not a queue of its own,
        // and would list the same printer twice.
        if (dests[i].instance) continue;
        const char* model =
            cups->getOption("printer-make-and-model", dests[i].num_options, dests[i].options);
        const char* device =
            cups->getOption("device-uri", dests[i].num_options, dests[i].options);
        // CUPS returns null for an option that is not set, and a std::string must not be built
        // from null. The strings are copied here, before freeDests releases them.
        list.push_back({dests[i].name, model ? model : "", device ? device : ""});
    }
    cups->freeDests(count, dests);
    return list;
}

bool QueueWritesFile(const std::vector<SPOOLER_PRINTER>& printers, const std::string& queue,
                     const std::string& path) {
    if (path.empty()) return false;
    for (const SPOOLER_PRINTER& printer : printers) {
        if (printer.name != queue) continue;
        return printer.deviceUri == "file://" + path || printer.deviceUri == "file:" + path;
    }
    return false;
}
