// Picture files come from outside: a named pipe, a device or a folder given
// for a picture is refused by every importer, and a pipe without a writer
// does not hang it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "raster/media/media_importers.h"
#include "support/special_files.h"

namespace {

TEST(MediaImporterSpecialFiles, EveryImporterRefusesThem) {
    std::vector<std::unique_ptr<CQZ_MediaImporter>> importers;
    importers.push_back(std::make_unique<CQZ_MediaImporterBmp>());
    importers.push_back(std::make_unique<CQZ_MediaImporterGif>());
    importers.push_back(std::make_unique<CQZ_MediaImporterPng>());
    importers.push_back(std::make_unique<CQZ_MediaImporterJpg>());
    importers.push_back(std::make_unique<CQZ_MediaImporterTiff>());
    for (const auto& importer : importers) {
        testing_support::ExpectRefusesSpecialFiles([&importer](const std::string& path) {
            CQZ_FilePath file;
            file.SetPathUtf8(path);
            return importer->Open(file);
        });
    }
}

}  // namespace
