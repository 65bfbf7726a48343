/*
 * Drives the chip through functions looked up in a shared library at run time, so the program can
 * start without that library. LoadDriver fills the function table, FindDevice keeps an index and
 * the ids, Open turns these into an open context, and the chip operations use that context until
 * Close. FindDevice and Open answer false when an earlier step is missing. The library's name is
 * shared by all objects under a mutex; the rest of the state belongs to one object.
 */
#include "device/transports/ftdi_dll.h"

#include <dlfcn.h>
#include <ftdi.h>
#include <time.h>

#include <climits>
#include <mutex>

#include "device/transports/com_ports.h"
#include "platform/core/library_symbol.h"
#include "platform/text/utf.h"

namespace {

// A bare file name without a directory, so dlopen looks for it in the system's usual library
// places.
constexpr char kSystemFtdiLibrary[] = "libftdi1.so.2";

std::mutex g_ftdiNameMutex;
std::string g_ftdiLibraryName = kSystemFtdiLibrary;

// Returns a copy made under the lock, so the text stays valid for the caller even if another
// thread changes the name meanwhile.
std::string FtdiLibraryName() {
    std::lock_guard lock(g_ftdiNameMutex);
    return g_ftdiLibraryName;
}

// The monotonic clock does not jump when the wall clock is set, so the difference of two readings
// is a true duration. 2 s and 5 ns give 2000000005; 64 bits are needed, as 5 s in nanoseconds
// already exceeds 32.
std::uint64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::uint64_t(now.tv_sec) * 1000000000ull + std::uint64_t(now.tv_nsec);
}

}  // namespace

// The table of library functions. decltype takes each pointer's type from the library's header
// without evaluating the name, so calls are type-checked while nothing is linked. Once the table
// is published in the object, the required pointers are all set and are called without a test of
// their own.
struct CQZ_FtdiDll::Functions {
    // Required.
    decltype(&::ftdi_new) newContext = nullptr;
    decltype(&::ftdi_free) freeContext = nullptr;
    decltype(&::ftdi_usb_find_all) findAll = nullptr;
    decltype(&::ftdi_list_free) listFree = nullptr;
    decltype(&::ftdi_usb_get_strings) getStrings = nullptr;
    decltype(&::ftdi_get_library_version) getLibraryVersion = nullptr;
    decltype(&::ftdi_usb_open_dev) openDevice = nullptr;
    decltype(&::ftdi_usb_close) close = nullptr;
    decltype(&::ftdi_set_baudrate) setBaudRate = nullptr;
    decltype(&::ftdi_usb_reset) reset = nullptr;
    decltype(&::ftdi_tcioflush) purge = nullptr;
    decltype(&::ftdi_setrts) setRts = nullptr;
    decltype(&::ftdi_setdtr) setDtr = nullptr;
    decltype(&::ftdi_set_line_property) setLineProperty = nullptr;
    decltype(&::ftdi_setflowctrl) setFlowControl = nullptr;
    decltype(&::ftdi_write_data) write = nullptr;
    decltype(&::ftdi_read_data) read = nullptr;
    decltype(&::ftdi_poll_modem_status) pollModemStatus = nullptr;
    // Optional.
    decltype(&::ftdi_setflowctrl_xonxoff) setFlowControlXonXoff = nullptr;
    // A pointer of the optional group can be null in a loaded table, so its user must test it
    // before the call.
    decltype(&::ftdi_read_data_set_chunksize) setReadChunkSize = nullptr;
    decltype(&::ftdi_write_data_set_chunksize) setWriteChunkSize = nullptr;
    decltype(&::ftdi_set_event_char) setEventChar = nullptr;
    decltype(&::ftdi_set_error_char) setErrorChar = nullptr;
    decltype(&::ftdi_set_latency_timer) setLatencyTimer = nullptr;
    decltype(&::ftdi_set_bitmode) setBitMode = nullptr;
};

std::string CQZ_FtdiDll::LibraryName() { return FtdiLibraryName(); }

// Takes effect at the next dlopen: an object that already holds a library keeps it until
// UnloadDriver.
void CQZ_FtdiDll::SetLibraryName(const std::string& fileName) {
    std::lock_guard lock(g_ftdiNameMutex);
    g_ftdiLibraryName = fileName.empty() ? kSystemFtdiLibrary : fileName;
}

CQZ_FtdiDll::~CQZ_FtdiDll() {
    Close();
    UnloadDriver();
}

bool CQZ_FtdiDll::LoadDriver() {
    // The table is published only after a complete binding, so this pointer alone marks the driver
    // as loaded and a repeated call costs nothing.
    if (functions) return true;
    // A library kept from a call whose binding failed is used again instead of being opened twice.
    // RTLD_NOW resolves the library's own references here, so a missing dependency shows as a
    // failed load and not in the middle of a job.
    if (!library) library = dlopen(FtdiLibraryName().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    // Bound into a local table first: if a required function is missing, the unique_ptr frees it
    // and the object still counts as not loaded.
    auto bound = std::make_unique<Functions>();
    Functions& f = *bound;
    // The required ones in order, stopping at the first that is missing.
    const bool required =
        platform::BindLibrarySymbol(library, "ftdi_new", f.newContext) &&
        platform::BindLibrarySymbol(library, "ftdi_free", f.freeContext) &&
        platform::BindLibrarySymbol(library, "ftdi_usb_find_all", f.findAll) &&
        platform::BindLibrarySymbol(library, "ftdi_list_free", f.listFree) &&
        platform::BindLibrarySymbol(library, "ftdi_usb_get_strings", f.getStrings) &&
        platform::BindLibrarySymbol(library, "ftdi_get_library_version", f.getLibraryVersion) &&
        platform::BindLibrarySymbol(library, "ftdi_usb_open_dev", f.openDevice) &&
        platform::BindLibrarySymbol(library, "ftdi_usb_close", f.close) &&
        platform::BindLibrarySymbol(library, "ftdi_set_baudrate", f.setBaudRate) &&
        platform::BindLibrarySymbol(library, "ftdi_usb_reset", f.reset) &&
        platform::BindLibrarySymbol(library, "ftdi_tcioflush", f.purge) &&
        platform::BindLibrarySymbol(library, "ftdi_setrts", f.setRts) &&
        platform::BindLibrarySymbol(library, "ftdi_setdtr", f.setDtr) &&
        platform::BindLibrarySymbol(library, "ftdi_set_line_property", f.setLineProperty) &&
        platform::BindLibrarySymbol(library, "ftdi_setflowctrl", f.setFlowControl) &&
        platform::BindLibrarySymbol(library, "ftdi_write_data", f.write) &&
        platform::BindLibrarySymbol(library, "ftdi_read_data", f.read) &&
        platform::BindLibrarySymbol(library, "ftdi_poll_modem_status", f.pollModemStatus);
    // The optional ones stand outside the chain above, so a missing one does not fail the load.
    platform::BindLibrarySymbol(library, "ftdi_setflowctrl_xonxoff", f.setFlowControlXonXoff);
    platform::BindLibrarySymbol(library, "ftdi_read_data_set_chunksize", f.setReadChunkSize);
    platform::BindLibrarySymbol(library, "ftdi_write_data_set_chunksize", f.setWriteChunkSize);
    platform::BindLibrarySymbol(library, "ftdi_set_event_char", f.setEventChar);
    platform::BindLibrarySymbol(library, "ftdi_set_error_char", f.setErrorChar);
    platform::BindLibrarySymbol(library, "ftdi_set_latency_timer", f.setLatencyTimer);
    platform::BindLibrarySymbol(library, "ftdi_set_bitmode", f.setBitMode);
    if (!required) return false;
    // From here on the object owns the table through a plain pointer, and UnloadDriver deletes it.
    functions = bound.release();
    return true;
}

bool CQZ_FtdiDll::UnloadDriver() {
    // The device is closed first, because closing calls through the table and into the library,
    // and both go away below.
    Close();
    delete functions;
    functions = nullptr;
    if (library) dlclose(library);
    library = nullptr;
    return true;
}

bool CQZ_FtdiDll::FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                             const char16_t* description) {
    // Reset before anything can fail, so that after an unsuccessful search Open refuses instead of
    // using an older index.
    deviceIndex = -1;
    if (!functions) return false;
    // The ids are kept because Open asks the library for the same list again.
    foundVendorId = vendorId;
    foundProductId = productId;
    // This context serves the search alone and is freed below; Open makes its own.
    ftdi_context* context = functions->newContext();
    if (!context) return false;
    ftdi_device_list* list = nullptr;
    // A negative count is an error and 0 means no device; the loop runs only for a positive one.
    const int count = functions->findAll(context, &list, vendorId, productId);
    const std::u16string wanted = LowerAsciiCopy(description ? description : u"");
    std::int32_t index = 0;
    for (ftdi_device_list* node = list; count > 0 && node; node = node->next, ++index) {
        // The library lists only devices of the ids: the first one decides.
        if (wanted.empty()) {
            deviceIndex = index;
        } else {
            // 64 of the 65 zeroed bytes are offered to the library, so the text stays terminated
            // even when it fills them. The null pointers skip the manufacturer and the serial
            // number. A device whose texts cannot be read counts as no match.
            char text[65] = {};
            if (functions->getStrings(context, node->dev, nullptr, 0, text, sizeof text - 1,
                                      nullptr, 0) == 0 &&
                LowerAsciiCopy(platform::Utf8ToUtf16(text)) == wanted) {
                deviceIndex = index;
            }
        }
        break;
    }
    // Freed only now, since the device pointers in the nodes belong to the list.
    if (list) functions->listFree(&list);
    functions->freeContext(context);
    return deviceIndex >= 0;
}

bool CQZ_FtdiDll::Open(const PORT_SETTINGS&) {
    if (!functions || deviceIndex < 0) return false;
    // Comes after the test above, so a call refused there leaves a device that is already open as
    // it was.
    Close();
    ftdi_context* context = functions->newContext();
    if (!context) return false;
    ftdi_device_list* list = nullptr;
    // The list is built anew because the one from the search is gone. The stored index thus relies
    // on the devices still being listed in the same order as then.
    const int count = functions->findAll(context, &list, foundVendorId, foundProductId);
    bool opened = false;
    std::int32_t index = 0;
    for (ftdi_device_list* node = list; count > 0 && node; node = node->next, ++index) {
        if (index != deviceIndex) continue;
        // The open needs the node's device pointer, so the list may be freed only after it.
        opened = functions->openDevice(context, node->dev) == 0;
        break;
    }
    if (list) functions->listFree(&list);
    if (!opened) {
        // The context has not reached the handle yet, so Close could not free it later.
        functions->freeContext(context);
        return false;
    }
    // Set only after a successful open, so a handle that is not null always means an open device.
    handle = context;
    return true;
}

bool CQZ_FtdiDll::Close() {
    // After the first call the handle is null and a second one does nothing. Open, UnloadDriver
    // and the destructor rely on this and close without asking.
    if (handle && functions) {
        functions->close(handle);
        functions->freeContext(handle);
    }
    handle = nullptr;
    return true;
}

bool CQZ_FtdiDll::Reset() {
    // The answer is true with or without an open device, and the library's result is not passed
    // on.
    if (handle && functions) functions->reset(handle);
    return true;
}

bool CQZ_FtdiDll::Write(const void* bytes, std::uint32_t length, std::uint32_t& written) {
    written = 0;
    if (!handle || !functions) return false;
    // The library takes the length as an int. A request of 3000000000 bytes is cut to 2147483647,
    // and the caller sees the shortfall in the written count.
    const int size = length > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : int(length);
    const int count = functions->write(handle, static_cast<const unsigned char*>(bytes), size);
    // A negative count is the library's error code; the written count then stays 0.
    if (count < 0) return false;
    written = static_cast<std::uint32_t>(count);
    return true;
}

bool CQZ_FtdiDll::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    read = 0;
    if (!handle || !functions) return false;
    const int size = length > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : int(length);
    const int count = functions->read(handle, static_cast<unsigned char*>(buffer), size);
    // A count of 0 is a success with nothing received, so the answer tells "no data yet" from
    // "failed".
    if (count < 0) return false;
    read = static_cast<std::uint32_t>(count);
    return true;
}

bool CQZ_FtdiDll::SetBaudRate(std::uint32_t baud) {
    // The upper bound keeps the cast to int below from turning a large rate into a negative one.
    if (!handle || !functions || baud > static_cast<std::uint32_t>(INT_MAX)) return false;
    return functions->setBaudRate(handle, static_cast<int>(baud)) == 0;
}

bool CQZ_FtdiDll::SetFlowControl(std::uint16_t mode, std::uint8_t xon, std::uint8_t xoff) {
    if (!handle || !functions) return false;
    // The library's own characters unless it can be given the asked ones.
    if (mode == FTDI_FLOW_XON_XOFF && functions->setFlowControlXonXoff) {
        return functions->setFlowControlXonXoff(handle, xon, xoff) == 0;
    }
    // The mode goes on unchanged, as the FTDI_FLOW_ values equal the library's own, such as 0x0100
    // for RTS/CTS.
    return functions->setFlowControl(handle, mode) == 0;
}

bool CQZ_FtdiDll::SetDataCharacteristics(std::uint8_t bits, std::uint8_t stopBits,
                                         std::uint8_t parity) {
    if (!handle || !functions) return false;
    if (bits != 7 && bits != 8) return false;
    // The ranges are tested before the casts, because a cast to an enum would let other numbers
    // through. Stop bits run from 0 (one) over 1 (one and a half) to 2 (two), parity from 0 (none)
    // to 4 (space).
    if (stopBits > STOP_BIT_2 || parity > SPACE) return false;
    return functions->setLineProperty(handle, static_cast<ftdi_bits_type>(bits),
                                      static_cast<ftdi_stopbits_type>(stopBits),
                                      static_cast<ftdi_parity_type>(parity)) == 0;
}

bool CQZ_FtdiDll::SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) {
    if (!handle) return false;
    // Written straight into the open context, so the values are lost with it at Close and must be
    // set again after each Open. 0xFFFFFFFF becomes INT_MAX here and not -1.
    handle->usb_read_timeout = readMs > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : int(readMs);
    handle->usb_write_timeout =
        writeMs > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : int(writeMs);
    return true;
}

bool CQZ_FtdiDll::GetStatus(std::uint32_t& rxBytes, std::uint32_t& txBytes, std::uint32_t& events) {
    rxBytes = 0;
    txBytes = 0;
    events = 0;
    if (!handle || !functions) return false;
    // Fetched only to learn whether the chip answers; the status bits are not handed on and events
    // stays 0.
    unsigned short status = 0;
    return functions->pollModemStatus(handle, &status) == 0;
}

bool CQZ_FtdiDll::WriteBytewise(const void* bytes, std::uint32_t length, std::uint32_t& written) {
    written = 0;
    const auto* data = static_cast<const unsigned char*>(bytes);
    // The default of 1000 microseconds gives 1000000 ns. The delay is widened first, since 5000000
    // microseconds would overflow 32 bits when multiplied.
    const std::uint64_t delayNs = std::uint64_t{byteDelayUs} * 1000u;
    for (std::uint32_t i = 0; i < length; ++i) {
        // A busy wait: a sleep would take far longer than a millisecond.
        const std::uint64_t start = MonotonicNanoseconds();
        // Runs before every byte, the first included: 100 bytes at the default delay take at least
        // 100 ms and keep the processor busy throughout. A delay of 0 ends the wait at once.
        while (MonotonicNanoseconds() - start < delayNs) {
        }
        if (handle && functions) {
            const int count = functions->write(handle, data + i, 1);
            // Only accepted bytes are counted and the loop goes on after a refused one, so a
            // caller learns of losses by comparing the count with the length.
            if (count > 0) written += static_cast<std::uint32_t>(count);
        }
    }
    return true;
}

bool CQZ_FtdiDll::GetQueueStatus(std::uint32_t& rxBytes) {
    // The library keeps no count of the bytes waiting.
    rxBytes = 0;
    // False tells the caller that the 0 is not a measured count.
    return false;
}

bool CQZ_FtdiDll::SetUsbParameters(std::uint32_t inSize, std::uint32_t outSize) {
    // Both functions are required up front, so a library with only one of them changes neither
    // size.
    if (!handle || !functions || !functions->setReadChunkSize || !functions->setWriteChunkSize) {
        return false;
    }
    // The write size is set only when the read size was accepted.
    return functions->setReadChunkSize(handle, inSize) == 0 &&
           functions->setWriteChunkSize(handle, outSize) == 0;
}

bool CQZ_FtdiDll::SetChars(std::uint8_t eventChar, std::uint8_t eventEnable, std::uint8_t errorChar,
                           std::uint8_t errorEnable) {
    if (!handle || !functions || !functions->setEventChar || !functions->setErrorChar) {
        return false;
    }
    // The event character goes first; if it is refused, the error character is not touched.
    return functions->setEventChar(handle, eventChar, eventEnable) == 0 &&
           functions->setErrorChar(handle, errorChar, errorEnable) == 0;
}

bool CQZ_FtdiDll::SetLatencyTimer(std::uint8_t milliseconds) {
    // An optional function, so its pointer is tested along with the handle. The library itself
    // refuses 0 milliseconds, which comes back as false.
    if (!handle || !functions || !functions->setLatencyTimer) return false;
    return functions->setLatencyTimer(handle, milliseconds) == 0;
}

bool CQZ_FtdiDll::SetBitMode(std::uint8_t mask, std::uint8_t mode) {
    if (!handle || !functions || !functions->setBitMode) return false;
    // Mask and mode are passed on unchecked; a combination that the library reports as failed
    // gives false.
    return functions->setBitMode(handle, mask, mode) == 0;
}
