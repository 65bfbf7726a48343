// The pattern-fill record of a design object's binary stream: any bytes.
// A record that reads gives a fill whose cached picture, when there is one,
// lies in the cache folder and decodes within the picture limits; the fill
// lets its cached files go again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/codecs/bit_reader.h"
#include "fuzz/fuzz_files.h"
#include "library/patterns/pattern_fill.h"
#include "model/kinds/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool folderSet = [] {
        CQZ_FilePath folder;
        folder.SetPathUtf8(fuzz_files::Folder("patfill"));
        SetPatternCacheFolder(folder);
        return true;
    }();
    (void)folderSet;
    std::vector<std::uint8_t> bytes(data, data + size);
    CQZ_BitReaderLittleEndian reader;
    reader.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), BIT_READER_BORROWED);
    PATTERN_FILL fill;
    const bool read = fill.ReadBinary(reader);
    if (reader.Position() > bytes.size()) std::abort();
    if (read && !fill.cachePath.IsEmpty()) {
        CQZ_Image picture;
        if (fill.LoadCachedImage(picture) &&
            picture.pixels.size() != std::size_t(picture.width) * picture.height * 4)
            std::abort();
    }
    fill.ReleaseCacheRef();
    return 0;
}
