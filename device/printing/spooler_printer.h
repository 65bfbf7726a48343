#pragma once
// CQZ_MivoDevice_GenericPrinterRaw: a cutter installed as a printer. The
// device's bytes go to the printer's queue as a raw job "MIVO", so that no
// filter touches them. Either one job stays open from Open to Close, or
// (one document per write) every write is a job of its own.
#include <memory>

#include "device/printing/spooler.h"
#include "device/transports/device.h"

class CQZ_MivoDevice_GenericPrinterRaw : public CQZ_MivoDevice_GenericBase {
public:
    explicit CQZ_MivoDevice_GenericPrinterRaw(CQZ_MivoCutter* owner);
    CQZ_MivoDevice_GenericPrinterRaw(CQZ_MivoCutter* owner, std::unique_ptr<CQZ_Spooler> spooler);
    ~CQZ_MivoDevice_GenericPrinterRaw() override;

    // Only made for a given printer: false.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* serial) override;
    bool Open(const PORT_SETTINGS& settings) override;
    bool SetPortSettings(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    // A print queue answers nothing: false.
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;

    bool IsPrinterOpen() const { return printerOpen; }
    std::int32_t GetJobId() const { return jobId; }
    bool IsPageOpen() const { return pageOpen; }

private:
    bool StartDocumentAndPage();
    void LogOpenFailure();

    std::unique_ptr<CQZ_Spooler> spooler;
    bool printerOpen = false;
    std::int32_t jobId = 0;
    bool pageOpen = false;
};
