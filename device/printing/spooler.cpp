#include "device/printing/spooler.h"

#include <cups/cups.h>

namespace {

class SystemSpooler final : public CQZ_Spooler {
public:
    ~SystemSpooler() override { ClosePrinter(); }

    bool OpenPrinter(const std::string& name) override {
        ClosePrinter();
        if (name.empty()) return Fail();
        http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                            30000, nullptr);
        if (!http) return Fail();
        cups_dest_t* dest = cupsGetNamedDest(http, name.c_str(), nullptr);
        if (!dest) {
            ClosePrinter();
            return Fail();
        }
        cupsFreeDests(1, dest);
        printer = name;
        return true;
    }

    void ClosePrinter() override {
        if (http) httpClose(http);
        http = nullptr;
        printer.clear();
    }

    std::int32_t StartDocument(const std::string& documentName) override {
        if (!http) return 0;
        documentTitle = documentName;
        const int id = cupsCreateJob(http, printer.c_str(), documentName.c_str(), 0, nullptr);
        error = id == 0 ? static_cast<int>(cupsLastError()) : 0;
        lastJob = id;
        return id;
    }

    bool StartPage() override {
        if (!http) return false;
        jobForPage = cupsStartDocument(http, printer.c_str(), lastJob, documentTitle.c_str(),
                                       CUPS_FORMAT_RAW, 1) == HTTP_STATUS_CONTINUE;
        if (!jobForPage) error = static_cast<int>(cupsLastError());
        return jobForPage;
    }

    bool WritePage(const void* bytes, std::uint32_t length) override {
        if (!http || !jobForPage) return false;
        if (length == 0) return true;
        return cupsWriteRequestData(http, static_cast<const char*>(bytes), length) ==
               HTTP_STATUS_CONTINUE;
    }

    bool EndPage() override {
        if (!http || !jobForPage) return false;
        jobForPage = false;
        const ipp_status_t status = cupsFinishDocument(http, printer.c_str());
        error = static_cast<int>(status);
        return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
    }

    bool EndDocument(std::int32_t jobId, bool pageSent) override {
        if (pageSent || !http) return true;
        return cupsCancelJob2(http, printer.c_str(), jobId, 0) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    }

    int LastError() const override { return error; }

private:
    bool Fail() {
        error = static_cast<int>(cupsLastError());
        return false;
    }

    http_t* http = nullptr;
    std::string printer;
    std::string documentTitle;
    int lastJob = 0;  // the data stream goes into the job made last
    bool jobForPage = false;
    int error = 0;
};

}  // namespace

std::unique_ptr<CQZ_Spooler> MakeSystemSpooler() {
    return std::make_unique<SystemSpooler>();
}

std::vector<SPOOLER_PRINTER> ListSpoolerPrinters() {
    std::vector<SPOOLER_PRINTER> list;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        if (dests[i].instance) continue;
        const char* model =
            cupsGetOption("printer-make-and-model", dests[i].num_options, dests[i].options);
        list.push_back({dests[i].name, model ? model : ""});
    }
    cupsFreeDests(count, dests);
    return list;
}
