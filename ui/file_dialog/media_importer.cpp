#include "ui/file_dialog/media_importer.h"

#include <utility>

namespace {

// Set once by the raster subsystem; used on the window thread only.
MediaImporterFinder& Finder() {
    static MediaImporterFinder finder;
    return finder;
}

}  // namespace

void SetMediaImporterFinder(MediaImporterFinder finder) {
    Finder() = std::move(finder);
}

std::unique_ptr<CQZ_MediaImporter> FindMediaImporterForFile(const CQZ_FilePath& path) {
    const MediaImporterFinder& finder = Finder();
    return finder ? finder(path) : nullptr;
}
