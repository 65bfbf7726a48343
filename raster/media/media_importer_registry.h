#pragma once
// The registry of media importers: one prototype importer per format with the
// file extensions it is registered under. Lookups hand out new importers made
// by the prototypes; the caller owns them.
#include <memory>
#include <utility>
#include <vector>

#include "ui/file_dialog/file_type_filter.h"
#include "ui/file_dialog/media_importer.h"

struct MEDIA_IMPORTER_REGISTRY {
    std::vector<std::unique_ptr<CQZ_MediaImporter>> importers;  // in registration order
    std::int32_t busy = 0;  // lookups skip a busy registry
    // Per registration kind (0 and 1): each filter with its prototype (owned
    // by `importers`), in registration order.
    std::vector<std::pair<FILE_TYPE_FILTER, CQZ_MediaImporter*>> associations[2];
};

// Null, creating nothing, while a registry that is not busy exists.
MEDIA_IMPORTER_REGISTRY* CreateMediaImporterRegistry();
// The first registry that is not busy, or null.
MEDIA_IMPORTER_REGISTRY* FindMediaImporterRegistry();
// Registers a copy of the filter for the importer under kind 0 or 1 (another
// kind changes nothing). Does not add the importer to `importers`.
bool RegisterMediaImporter(MEDIA_IMPORTER_REGISTRY* registry, const FILE_TYPE_FILTER& filter,
                           CQZ_MediaImporter* importer, int kind);
// By the extension alone (with a content check): a new importer or null.
std::unique_ptr<CQZ_MediaImporter> FindMediaImporterByExtension(MEDIA_IMPORTER_REGISTRY* registry,
                                                                const CQZ_FilePath& path);
// By the extension, then by content: a new importer or null.
std::unique_ptr<CQZ_MediaImporter> FindMediaImporterForFile(MEDIA_IMPORTER_REGISTRY* registry,
                                                            const CQZ_FilePath& path);
void DestroyMediaImporterRegistries();

// Creates the program's registry with the five formats (BMP, GIF, PNG, JPEG,
// TIFF) and makes it the file dialog's finder. False when a registry exists.
bool InstallMediaImporters();
