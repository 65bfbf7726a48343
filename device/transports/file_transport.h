#pragma once
// CQZ_MivoDevice_GenericFile: the file kind, which writes the cutter's text
// into "output.plt" on the user's desktop. The file is written in binary:
// the text holds binary job headers that a CR before each LF would corrupt.
#include <cstdio>

#include "device/transports/device.h"

class CQZ_MivoDevice_GenericFile : public CQZ_MivoDevice_GenericBase {
public:
    explicit CQZ_MivoDevice_GenericFile(CQZ_MivoCutter* owner)
        : CQZ_MivoDevice_GenericBase(owner) {}
    ~CQZ_MivoDevice_GenericFile() override;

    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* serial) override;
    // Creates (or empties) the desktop file; false when it cannot.
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    // Nothing to read from a file: false.
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;

private:
    std::FILE* stream = nullptr;
};
