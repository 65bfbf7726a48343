/*
 * Decodes picture files through the media importers and keeps a small JPEG copy of each on disk
 * for drawing. SetPath stores the path and has MakeThumbnail write the copy; DrawThumbnail and
 * GetPreviewBitmap then read that copy back. The entry holds no pixels between calls, so each draw
 * decodes the thumbnail file again.
 */
#include "library/entries/pattern_image_entry.h"

#include <cstdio>

#include "foundation/files/program_folders.h"
#include "library/entries/entry_drawing.h"
#include "raster/image/image_resize.h"
#include "raster/jpeg/image_jpg.h"
#include "ui/file_dialog/media_importer.h"

namespace {

constexpr int kThumbnailSize = 100;
constexpr int kThumbnailQuality = 80;
constexpr int kThumbnailDpi = 72;

int thumbnailCounter = 0;

// Frame 0 of the file at 24 bits per pixel, 72 dpi; null when no importer
// opens it.
std::unique_ptr<CQZ_Image> DecodePicture(const CQZ_FilePath& file) {
    if (file.IsEmpty()) return nullptr;
    const std::unique_ptr<CQZ_MediaImporter> importer = FindMediaImporterForFile(file);
    if (!importer || !importer->Open(file)) return nullptr;
    auto picture = std::make_unique<CQZ_Image>();
    // Pixels are checked as well as the result, so callers can take a non-null picture as one that
    // has them.
    if (!importer->ReadPixels(0, *picture, nullptr, 24) || !picture->HasPixels()) return nullptr;
    picture->resolutionX = picture->resolutionY = kThumbnailDpi;
    return picture;
}

}  // namespace

// Each call uses up a number, so calling it only to look leaves a gap in the file names.
int NextPatternThumbnailNumber() { return ++thumbnailCounter; }

bool CQZ_MivoFileEntryPattern::SetPath(const CQZ_FilePath& newPath, std::uint32_t flags) {
    // Has to come before MakeThumbnail, which decodes the path member and not newPath. Its result
    // is not used; the checks below decide the answer.
    CQZ_MivoFileEntry::SetPath(newPath, flags);
    if (newPath.IsEmpty() || !newPath.Exists()) return false;
    return MakeThumbnail();
}

bool CQZ_MivoFileEntryPattern::MakeThumbnail() {
    char fileName[64];
    // The longest int takes 11 characters, so the name needs at most 24 bytes with its terminator.
    std::snprintf(fileName, sizeof fileName, "pathumb_%d.jpg", NextPatternThumbnailNumber());
    // thumbnailPath changes before the picture is decoded, so after a failure it names a file that
    // was not written by this call.
    MakeTempFilePath(thumbnailPath, CQZ_String::FromUtf8(fileName).c_str(), true);
    std::unique_ptr<CQZ_Image> picture = DecodePicture(path);
    if (!picture) return false;
    ResizeImage(*picture, kThumbnailSize, kThumbnailSize, true);
    JPEG_WRITE_OPTIONS options;
    options.quality = kThumbnailQuality;
    options.resolutionX = options.resolutionY = kThumbnailDpi;
    // Width and height are read after the resize, so the JPEG gets the size ResizeImage left.
    return options.WriteJpegFile(static_cast<int>(picture->width),
                                 static_cast<int>(picture->height), picture->bitsPerPixel,
                                 picture->pixels.data(), thumbnailPath);
}

// Decodes the original at its full size, unlike LoadThumbnailImage, which reads the reduced copy.
std::unique_ptr<CQZ_Image> CQZ_MivoFileEntryPattern::TakeImage() { return DecodePicture(path); }

std::unique_ptr<CQZ_Image> CQZ_MivoFileEntryPattern::LoadThumbnailImage() {
    return DecodePicture(thumbnailPath);
}

bool CQZ_MivoFileEntryPattern::DrawThumbnail(DRAW_SURFACE* surface,
                                             const platform::RECT& rectangle,
                                             std::uint32_t flags) {
    if (std::unique_ptr<CQZ_Image> thumbnail = LoadThumbnailImage()) {
        CQZ_EntryDrawingScope scope(surface);
        DrawPictureCentred(surface, rectangle, std::move(*thumbnail), flags);
    }
    return true;
}

platform::HBITMAP CQZ_MivoFileEntryPattern::GetPreviewBitmap(int width, int height) {
    return MakeEntryBitmap(width, height, [this](DRAW_SURFACE* surface, const platform::RECT& rect) {
        DrawThumbnail(surface, rect, 0);
    });
}
