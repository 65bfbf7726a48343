/*
 * Resets and copies the options record by whole-struct assignment, does nothing when a pointer is
 * null, and returns the first argument unchanged.
 */
#include "importexport/image_export/export_image_options.h"

EXPORT_IMAGE_OPTIONS* InitExportImageOptions(EXPORT_IMAGE_OPTIONS* options) {
    if (options != nullptr) *options = EXPORT_IMAGE_OPTIONS{};
    return options;
}

EXPORT_IMAGE_OPTIONS* CopyExportImageOptions(EXPORT_IMAGE_OPTIONS* destination,
                                             const EXPORT_IMAGE_OPTIONS* source) {
    if (destination != nullptr && source != nullptr) *destination = *source;
    return destination;
}
