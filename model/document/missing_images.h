#pragma once
// The picture files that a project reader could not find, each with the
// image objects that use it. Once the user has located the files, the
// images take their pictures from the new paths.
#include <map>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"

class CQZ_MivoObjectImage;

struct MISSING_IMAGE_ENTRY {
    CQZ_FilePath locatedPath;                  // empty while not located
    std::vector<CQZ_MivoObjectImage*> images;  // borrowed: they belong to the pages
};

// Keyed by the missing file's path as the project holds it.
using MISSING_IMAGE_MAP = std::map<std::u16string, MISSING_IMAGE_ENTRY>;

// In key order, every image of a located file takes its picture from there
// (keeping its crop and placement). Answers how many images could not.
int ReloadMissingImages(const MISSING_IMAGE_MAP& missing);
