/*
 * Drives a Summa cutter through a shared library loaded at run time, whose open_file entry returns
 * descriptors used with the plain system read, write and close. FindDevice must succeed before
 * Open, as it loads the library and looks up the entry. Close unloads the library again, so
 * reopening needs another FindDevice. The IOKit transport at the end finds no device and moves no
 * data.
 */
#include "device/transports/usb_summa.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

#include "foundation/files/program_folders.h"
#include "foundation/text/log_file.h"

namespace {

std::mutex g_summaPathMutex;
std::string g_summaLibraryPath;

std::string SummaLibraryPath() {
    {
        // The path is copied under the lock, and the block ends before the folder lookup so that
        // the lock is not held during it.
        std::lock_guard lock(g_summaPathMutex);
        if (!g_summaLibraryPath.empty()) return g_summaLibraryPath;
    }
    CQZ_FilePath folder;
    if (!GetProgramFolder(folder)) return {};
    return folder.GetPathUtf8() + "/Drivers/Summa/summausbx64.so";
}

}  // namespace

void CQZ_MivoDevice_GenericSummaUsb::SetLibraryPath(const std::string& path) {
    std::lock_guard lock(g_summaPathMutex);
    // Takes effect at the next FindDevice; a library already loaded stays in use. An empty path
    // brings back the one in the program folder.
    g_summaLibraryPath = path;
}

CQZ_MivoDevice_GenericSummaUsb::~CQZ_MivoDevice_GenericSummaUsb() {
    Close();
}

void CQZ_MivoDevice_GenericSummaUsb::Unload() {
    // The entry points into the library's code, so it must not outlive dlclose.
    openFile = nullptr;
    if (library) dlclose(library);
    library = nullptr;
}

// The ids and the serial are ignored: true means that the library loaded and has the entry, not
// that a cutter is attached.
bool CQZ_MivoDevice_GenericSummaUsb::FindDevice(std::uint16_t, std::uint16_t, const char16_t*) {
    Unload();
    const std::string path = SummaLibraryPath();
    // A path with a slash: dlopen never searches the system for it.
    library = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    openFile = reinterpret_cast<OpenFileEntry>(dlsym(library, "open_file"));
    return openFile != nullptr;
}

bool CQZ_MivoDevice_GenericSummaUsb::Open(const PORT_SETTINGS& from) {
    CopyPortSettings(settings, from);
    if (!openFile) return false;
    // Each pipe name goes as a zero-filled 32-byte text.
    char name[32];
    std::memset(name, 0, sizeof name);
    std::strcpy(name, "PIPE01");
    writeHandle = openFile(name, 0);
    // Only negative values mean failure; 0 is a valid descriptor.
    if (writeHandle < 0) return false;
    std::memset(name, 0, sizeof name);
    std::strcpy(name, "PIPE00");
    readHandle = openFile(name, 0);
    return readHandle >= 0;
}

bool CQZ_MivoDevice_GenericSummaUsb::Close() {
    // The descriptors are closed before the library that opened them is unloaded. Setting them to
    // -1 makes a second Close harmless, such as the destructor's after an explicit one; otherwise
    // it could close an unrelated file that had been given the same number.
    if (writeHandle >= 0) ::close(writeHandle);
    if (readHandle >= 0) ::close(readHandle);
    writeHandle = -1;
    readHandle = -1;
    Unload();
    return true;
}

bool CQZ_MivoDevice_GenericSummaUsb::Write(const void* bytes, std::uint32_t length,
                                           std::uint32_t& written) {
    written = 0;
    if (writeHandle < 0) return false;
    // One system call, with no retry: if 1000 of 4096 bytes are taken, the answer is true with
    // written at 1000, and the caller must send the rest.
    const ssize_t count = ::write(writeHandle, bytes, length);
    if (count < 0) return false;
    written = static_cast<std::uint32_t>(count);
    return true;
}

bool CQZ_MivoDevice_GenericSummaUsb::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    read = 0;
    if (readHandle < 0) return false;
    const ssize_t count = ::read(readHandle, buffer, length);
    // A count of 0 is a success with nothing read, so callers must look at read as well.
    if (count < 0) return false;
    read = static_cast<std::uint32_t>(count);
    return true;
}

bool CQZ_MivoDevice_GenericIOKit::FindDevice(std::uint16_t, std::uint16_t, const char16_t*) {
    return false;
}

bool CQZ_MivoDevice_GenericIOKit::Open(const PORT_SETTINGS& from) {
    CopyPortSettings(settings, from);
    return true;
}

bool CQZ_MivoDevice_GenericIOKit::Close() {
    return true;
}

bool CQZ_MivoDevice_GenericIOKit::Write(const void*, std::uint32_t, std::uint32_t& written) {
    written = 0;
    return false;
}

bool CQZ_MivoDevice_GenericIOKit::Read(void*, std::uint32_t, std::uint32_t& read) {
    read = 0;
    return false;
}

bool CQZ_MivoDevice_GenericIOKit::ListDevices(DEVICE_PORT_LIST& list, std::uint16_t vendorId,
                                              std::uint16_t productId) {
    if (log) log->Printf("FindIOKitDevice %04X; %04X", vendorId, productId);
    // Nothing is added here, so the answer depends only on what the caller's list already held.
    return !list.empty();
}
