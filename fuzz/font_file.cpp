// Font files: any bytes opened as a font face, then everything the font layer
// reads from a face (names, metrics at several heights, character ranges).
// Seeds: fuzz/seeds/font (from scripts/make-fuzz-seeds.py); installed fonts
// of other formats widen the corpus, for example
// /usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/fonts/font_file.h"
#include "platform/fonts/font_names.h"
#include "platform/fonts/text_metrics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::FontFace face;
    if (face.OpenMemory(std::vector<std::uint8_t>(data, data + size), 0) !=
        platform::FontFileStatus::Ok) {
        return 0;
    }
    platform::ReadPostScriptName(face.face());
    platform::ReadPostScriptName(face.face(), platform::PostScriptNameRecords::WindowsOnly);
    platform::FaceDisplayName(face.face());
    platform::TEXT_METRICS metrics;
    for (std::int32_t height : {-96, 0, 107, INT32_MIN}) {
        platform::MeasureFace(face.face(), height, metrics);
    }
    platform::GetFaceUnicodeRanges(face.face());
    return 0;
}
