#pragma once
// CQZ_MivoDevice_GenericLptIO: a cutter on a parallel port ("LPT n": the
// port map's entry, else /dev/lp(n-1)).
#include "device/transports/device.h"
#include "platform/serial/serial_line.h"

class CQZ_MivoDevice_GenericLptIO : public CQZ_MivoDevice_GenericBase {
public:
    explicit CQZ_MivoDevice_GenericLptIO(CQZ_MivoCutter* owner)
        : CQZ_MivoDevice_GenericBase(owner) {}
    ~CQZ_MivoDevice_GenericLptIO() override;

    // No search: the port is the one handed over.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* serial) override;
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;

private:
    platform::SerialLine line;
};
