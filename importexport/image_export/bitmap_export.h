#pragma once
// Raster export of a page: the renderer draws it, and the picture goes from
// the surface's pixels in memory straight to the target file, written safely
// (a failed write leaves any old file as it was).
#include "importexport/image_export/bitmap_renderer.h"

class CQZ_FilePath;

enum BITMAP_EXPORT_FORMAT : int {
    BITMAP_EXPORT_PNG,
    BITMAP_EXPORT_JPEG,  // quality 80, the rendering's resolution as density
    BITMAP_EXPORT_BMP,
    BITMAP_EXPORT_TIFF,  // uncompressed, the horizontal resolution for both axes
};

// The format of a target by its extension ("png", "jpg", "bmp", "tiff",
// without regard to case); false for any other.
bool BitmapExportFormatOf(const CQZ_FilePath& path, BITMAP_EXPORT_FORMAT& format);

// Writes the surface the renderer last drew. False, with the renderer's
// error set, when there is no picture or the file cannot be written.
bool WriteRenderedBitmap(BITMAP_RENDERER* renderer, BITMAP_EXPORT_FORMAT format,
                         const CQZ_FilePath& path);

// Render, then write. False when the rendering or the write fails; the
// renderer's error_text then says why.
bool ExportBitmapAsPng(BITMAP_RENDERER* renderer, const CQZ_FilePath& path);
bool ExportBitmapAsBmp(BITMAP_RENDERER* renderer, const CQZ_FilePath& path);
bool ExportBitmapAsJpeg(BITMAP_RENDERER* renderer, const CQZ_FilePath& path);
bool ExportBitmapAsTiff(BITMAP_RENDERER* renderer, const CQZ_FilePath& path);
