// FCM cut files: the reader parses any bytes and reports geometry within
// what the data holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "importexport/fcm/fcm_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 0xFFFFFF) return 0;
    std::vector<std::uint8_t> bytes(data, data + size);
    FCM_FILE file;
    std::size_t events = 0;
    file.user = &events;
    file.beginPiece = [](void* u) { ++*static_cast<std::size_t*>(u); };
    file.endPiece = [](void* u) { ++*static_cast<std::size_t*>(u); };
    file.moveTo = [](double, double, void* u) { ++*static_cast<std::size_t*>(u); };
    file.lineTo = [](double, double, void* u) { ++*static_cast<std::size_t*>(u); };
    file.curveTo = [](double, double, double, double, double, double, void* u) {
        ++*static_cast<std::size_t*>(u);
    };
    file.circle = [](double, double, double, void* u) { ++*static_cast<std::size_t*>(u); };
    if (!file.reader.OpenMemory(bytes.data(), static_cast<std::uint32_t>(size), BIT_READER_COPY))
        return 0;
    ReadFcm(file);
    // Every event stands for at least four bytes of data.
    if (events > size) __builtin_trap();
    return 0;
}
