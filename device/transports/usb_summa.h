#pragma once
// CQZ_MivoDevice_GenericSummaUsb: a cutter reached through its maker's driver
// library, "summausbx64.so" in "Drivers/Summa" beside the program, loaded at
// run time; its "open_file" entry opens the two pipes as file descriptors.
// Without the library the search answers false.
// CQZ_MivoDevice_GenericIOKit: the place of another system's device
// framework; it finds nothing.
#include "device/transports/device.h"

class CQZ_MivoDevice_GenericSummaUsb : public CQZ_MivoDevice_GenericBase {
public:
    using CQZ_MivoDevice_GenericBase::CQZ_MivoDevice_GenericBase;
    ~CQZ_MivoDevice_GenericSummaUsb() override;

    // Loads the library; true when it has "open_file". Arguments not used.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* serial) override;
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;

    // The library file (tests: one of their own); empty: the program's.
    static void SetLibraryPath(const std::string& path);

private:
    using OpenFileEntry = int (*)(const char* pipeName, int flags);

    void Unload();

    void* library = nullptr;
    OpenFileEntry openFile = nullptr;
    int writeHandle = -1;
    int readHandle = -1;
};

class CQZ_MivoDevice_GenericIOKit : public CQZ_MivoDevice_GenericBase {
public:
    using CQZ_MivoDevice_GenericBase::CQZ_MivoDevice_GenericBase;

    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* serial) override;
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;
    // Logs the search and adds nothing: whether the list already holds a port.
    bool ListDevices(DEVICE_PORT_LIST& list, std::uint16_t vendorId, std::uint16_t productId);
};
