#pragma once
// CQZ_MivoFileEntryPattern: a picture file used as a pattern fill. Setting
// its path writes a 100 x 100 JPEG thumbnail ("pathumb_N.jpg", numbered per
// run) to the program's temporary folder, so that the views decode a small
// file; the thumbnail stays there when the entry goes.
#include <memory>

#include "library/entries/file_entry.h"
#include "model/kinds/picture.h"

class CQZ_MivoFileEntryPattern : public CQZ_MivoFileEntry {
public:
    CQZ_MivoFileEntryPattern() { kind = MIVO_ENTRY_PATTERN_IMAGE; }
    ~CQZ_MivoFileEntryPattern() override = default;

    // False for an empty path, a missing file, or a thumbnail not written.
    bool SetPath(const CQZ_FilePath& newPath, std::uint32_t flags) override;
    bool DrawThumbnail(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                       std::uint32_t flags) override;
    platform::HBITMAP GetPreviewBitmap(int width, int height) override;

    // The picture file (or the thumbnail) decoded at 24 bits for the caller;
    // null when no importer reads it.
    std::unique_ptr<CQZ_Image> TakeImage();
    std::unique_ptr<CQZ_Image> LoadThumbnailImage();

    CQZ_FilePath thumbnailPath;

private:
    bool MakeThumbnail();
};

// The number the next thumbnail of this run takes (the first is 1).
int NextPatternThumbnailNumber();
