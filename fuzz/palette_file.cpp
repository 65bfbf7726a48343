// Palette files (".pal", also from the user's palette folder): any bytes. A
// file that loads gives entries of this palette with RGB in 0..1.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ui/color/palettes.h"

namespace {

CQZ_FilePath InputPath() {
    static const std::string file = [] {
        char pattern[] = "/tmp/zvfuzz-pal-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : ".") + "/in.pal";
    }();
    CQZ_FilePath path;
    path.SetPathUtf8(file);
    return path;
}

bool InRange(double value) {
    return value >= 0.0 && value <= 1.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CQZ_FilePath input = InputPath();
    if (FILE* f = std::fopen(input.GetPathUtf8().c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    PALETTE palette;
    if (!ReadPaletteFile(palette, input)) return 0;
    for (const auto& entry : palette.entries) {
        const CQZ_Color& color = entry->color;
        if (entry->paletteId != palette.paletteId) std::abort();
        if (!InRange(color.red) || !InRange(color.green) || !InRange(color.blue)) std::abort();
    }
    return 0;
}
