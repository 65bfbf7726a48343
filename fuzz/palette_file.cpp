// Palette files (".pal", also from the user's palette folder): any bytes. A
// file that loads gives entries of this palette with RGB in 0..1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_files.h"
#include "ui/color/palettes.h"

namespace {

CQZ_FilePath InputPath() {
    CQZ_FilePath path;
    path.SetPathUtf8(fuzz_files::Folder("pal") + "/in.pal");
    return path;
}

bool InRange(double value) {
    return value >= 0.0 && value <= 1.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CQZ_FilePath input = InputPath();
    fuzz_files::Write(input.GetPathUtf8(), data, size);
    PALETTE palette;
    if (!ReadPaletteFile(palette, input)) return 0;
    for (const auto& entry : palette.entries) {
        const CQZ_Color& color = entry->color;
        if (entry->paletteId != palette.paletteId) std::abort();
        if (!InRange(color.red) || !InRange(color.green) || !InRange(color.blue)) std::abort();
    }
    return 0;
}
