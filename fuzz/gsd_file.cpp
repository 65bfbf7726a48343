// Print-and-cut design files: the reader takes any bytes and reports what
// the data holds, every picture within the bytes it was read from.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "importexport/importers/gsd_file.h"

namespace {

struct Count {
    std::size_t events = 0;
    std::size_t pixelBytes = 0;
};

Count& C(void* u) {
    return *static_cast<Count*>(u);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 0xFFFFFF) return 0;
    std::vector<std::uint8_t> bytes(data, data + size);
    GSD_FILE_READER file;
    Count count;
    file.user = &count;
    file.OnBeginObject = [](void* u) { ++C(u).events; };
    file.OnEndPath = [](void* u) { ++C(u).events; };
    file.OnClosePath = [](void* u) { ++C(u).events; };
    file.OnFillColor = [](std::uint32_t, void* u) { ++C(u).events; };
    file.OnStrokeColor = [](std::uint32_t, void* u) { ++C(u).events; };
    file.OnMoveTo = [](double, double, void* u) { ++C(u).events; };
    file.OnLineTo = [](double, double, void* u) { ++C(u).events; };
    file.OnCurveTo = [](double, double, double, double, double, double, void* u) {
        ++C(u).events;
    };
    file.OnEllipse = [](double, double, double, double, void* u) { ++C(u).events; };
    file.OnArc = [](double, double, double, double, double, double, double, void* u) {
        ++C(u).events;
    };
    file.OnText = [](const GSD_TEXT_RECORD&, void* u) { ++C(u).events; };
    file.OnImage = [](const GSD_IMAGE_RECORD& image, void* u) {
        ++C(u).events;
        C(u).pixelBytes += image.picture.pixels.size();
        // The picture holds exactly its pixels.
        if (image.picture.pixels.size() != image.picture.ExpectedBytes()) __builtin_trap();
    };
    if (!file.reader.OpenMemory(bytes.data(), static_cast<std::uint32_t>(size), BIT_READER_BORROWED))
        return 0;
    ReadGsdFile(file);
    // Pictures come from bytes of the file, three for each pixel.
    if (count.pixelBytes > size) __builtin_trap();
    return 0;
}
