/*
 * Walks the map and swaps pictures image by image, counting failures per image: an unlocated file
 * used by three images adds 3, a null pointer nothing.
 */
#include "model/document/missing_images.h"

#include "model/kinds/image.h"

int ReloadMissingImages(const MISSING_IMAGE_MAP& missing) {
    int failed = 0;
    for (const auto& [key, entry] : missing) {
        for (CQZ_MivoObjectImage* image : entry.images) {
            if (image == nullptr) continue;
            if (entry.locatedPath.IsEmpty() || !image->ReplacePicture(entry.locatedPath)) ++failed;
        }
    }
    return failed;
}
