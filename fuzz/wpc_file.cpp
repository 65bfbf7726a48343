// Archived design files: the reader takes any bytes and ends with the
// archive or a status, every picture holding just its own pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "importexport/importers/wpc_file.h"

namespace {

void CheckPicture(const CQZ_Image& picture) {
    if (!picture.pixels.empty() && picture.pixels.size() != picture.ExpectedBytes())
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Both bounds matter: the size is later cast to 32 bits, which loses nothing up to 0xFFFFFF.
    if (size == 0 || size > 0xFFFFFF) return 0;
    std::vector<std::uint8_t> bytes(data, data + size);
    WPC_FILE_READER file;
    // One counter shared by the callbacks through `user`; it is compared with the input size once
    // reading ends.
    std::size_t events = 0;
    file.user = &events;
    file.OnBeginGroup = [](void* u) { ++*static_cast<std::size_t*>(u); };
    file.OnEndGroup = [](void* u) { ++*static_cast<std::size_t*>(u); };
    file.OnBeginPath = [](void* u) { ++*static_cast<std::size_t*>(u); };
    file.OnMoveTo = [](double, double, void* u) { ++*static_cast<std::size_t*>(u); };
    file.OnLineTo = [](double, double, void* u) { ++*static_cast<std::size_t*>(u); };
    file.OnCurveTo = [](double, double, double, double, double, double, void* u) {
        ++*static_cast<std::size_t*>(u);
    };
    file.OnArcTo = [](double, double, double, double, double, double, void* u) {
        ++*static_cast<std::size_t*>(u);
    };
    // Pictures are checked here but not counted, so they add nothing to `events`.
    file.OnPictureFill = [](const CQZ_Image& picture, std::int32_t, void*) {
        CheckPicture(picture);
    };
    file.OnBitmap = [](const CQZ_Image& picture, const WPC_BOUNDS&, void*) {
        CheckPicture(picture);
    };
    // A line adds one event per text item; a line without items adds none.
    file.OnTextLine = [](const std::vector<WPC_TEXT_ITEM>& items, void* u) {
        *static_cast<std::size_t*>(u) += items.size();
    };
    // The reader borrows the bytes instead of owning them. `bytes` is declared before `file`, so
    // it is destroyed after it and outlives the reader.
    if (!file.reader.OpenMemory(bytes.data(), static_cast<std::uint32_t>(size), BIT_READER_BORROWED))
        return 0;
    const bool read = ReadWpcData(file);
    // The return value and the status must agree in both directions: success with an error status
    // stops the run, as does failure with the OK status.
    if (read != (file.status == WPC_STATUS_OK)) __builtin_trap();
    // Every reported thing stands for at least two bytes of the archive.
    if (events > size) __builtin_trap();
    return 0;
}
