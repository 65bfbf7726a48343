// The media importers of the five formats on any file: the first byte picks
// the importer (BMP, GIF, PNG, JPEG, TIFF), the rest is the file. Each answers
// its content check and opens it; an opened picture copies whole at both
// depths and by a region.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "foundation/files/file_path.h"
#include "fuzz/fuzz_files.h"
#include "raster/media/media_importers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::freopen("/dev/null", "w", stdout);  // the BMP reader's diagnostics
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::unique_ptr<CQZ_MediaImporter> importer;
    switch (data[0] % 5) {
    case 0: importer = std::make_unique<CQZ_MediaImporterBmp>(); break;
    case 1: importer = std::make_unique<CQZ_MediaImporterGif>(); break;
    case 2: importer = std::make_unique<CQZ_MediaImporterPng>(); break;
    case 3: importer = std::make_unique<CQZ_MediaImporterJpg>(); break;
    default: importer = std::make_unique<CQZ_MediaImporterTiff>(); break;
    }
    const std::string name = fuzz_files::Folder("media") + "/input";
    fuzz_files::Write(name, data + 1, size - 1);
    CQZ_FilePath path;
    path.SetPathUtf8(name);
    importer->CanOpen(path);
    if (importer->Open(path)) {
        const std::size_t depth = importer->bitsPerPixel / 8u;
        if (importer->width <= 0 || importer->height <= 0 || (depth != 3 && depth != 4) ||
            importer->pixels.size() != std::size_t(importer->width) * importer->height * depth)
            std::abort();
        CQZ_Image image;
        if (!importer->ReadImage(0, &image, nullptr, 24) || !importer->ReadImage(0, &image, nullptr, 32))
            std::abort();
        const platform::RECT region{importer->width / 2, importer->height / 2, importer->width,
                                    importer->height};
        if (!importer->ReadImage(0, &image, &region, 32) ||
            image.pixels.size() != image.ExpectedBytes())
            std::abort();
    }
    return 0;
}
