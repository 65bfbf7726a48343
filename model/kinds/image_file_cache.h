#pragma once
// IMAGE_FILE_CACHE counts, per picture file, how many image objects hold it,
// so that copies can share one file. It never deletes a file.
#include <cstdint>
#include <string>

class CQZ_MivoObjectImage;

struct IMAGE_FILE_CACHE {
    // A reference for the image's picture file; nothing when it has none or
    // the file does not exist.
    static void AddRef(const CQZ_MivoObjectImage* image);
    // Drops the image's reference; a file without an entry is ignored.
    static void Release(const CQZ_MivoObjectImage* image);
    // The count of the entry under the file name; 0 when there is none.
    static std::int32_t CountOf(const std::u16string& fileName);
};
