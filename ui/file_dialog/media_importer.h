#pragma once
// What the file dialog's preview needs of the raster subsystem's readers of
// picture files: open a file, read a frame's pixels, and find a reader for a
// file. The readers and their registry live above this library; the raster
// subsystem installs a finder at start-up. Until it does, no file has one.
#include <functional>
#include <memory>

#include "foundation/files/file_path.h"
#include "model/kinds/picture.h"
#include "platform/winsys/gdi/win_types.h"

class CQZ_MediaImporter {
public:
    virtual ~CQZ_MediaImporter() = default;

    virtual bool Open(const CQZ_FilePath& path) = 0;
    // Reads a frame of the opened file (the region of it, or all of it with
    // none) into the picture. With 24 bits per pixel the picture is opaque
    // (every alpha 255); with 32 it keeps the file's transparency.
    virtual bool ReadPixels(int frame, CQZ_Image& picture, const platform::RECT* region,
                            int bitsPerPixel) = 0;
};

// Answers a new importer able to read the file, or null.
using MediaImporterFinder =
    std::function<std::unique_ptr<CQZ_MediaImporter>(const CQZ_FilePath& path)>;

// Null removes the finder: no file has an importer.
void SetMediaImporterFinder(MediaImporterFinder finder);

// An importer able to read the file, from the installed finder; null when
// there is none.
std::unique_ptr<CQZ_MediaImporter> FindMediaImporterForFile(const CQZ_FilePath& path);
