// Pen-set files (".pens") and the user's "custom_strokes.xml": any bytes.
// A set that loads has pens of 8-bit RGB colours; line styles read are
// normalised user patterns.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_files.h"
#include "library/resources/pen_sets.h"
#include "library/resources/stroke_sets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = fuzz_files::Folder("pens");
    fuzz_files::Write(folder + "/in.pens", data, size);
    fuzz_files::Write(folder + "/custom_strokes.xml", data, size);
    CQZ_FilePath file;
    file.SetPathUtf8(folder + "/in.pens");
    PEN_SET set;
    if (set.LoadFile(file)) {
        for (const auto& pen : set.pens) {
            if (pen->colour.red < 0 || pen->colour.red > 1 || pen->setId != set.setId) std::abort();
        }
    }
    CUSTOM_STROKE_SET strokes;
    strokes.folder.SetPathUtf8(folder);
    if (strokes.Load()) {
        for (const auto& pattern : strokes.patterns) {
            if (pattern->custom != 1 || pattern->count < 0 ||
                pattern->count > kDashPatternMaxLengths || pattern->count % 2 != 0)
                std::abort();
        }
    }
    return 0;
}
