#pragma once
// The pattern fill of a design object: a picture repeated as tiles, placed,
// sized, rotated, sheared, offset and mirrored. The picture and its
// thumbnail are files of a process-wide cache that copies of a fill share
// by reference counts; the last fill to let go deletes them.
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/object/pattern_fill_record.h"

class CQZ_BitReader;
class CQZ_BitStream;
class CQZ_Image;

enum PATTERN_OFFSET_TYPE : std::int32_t {
    PATTERN_OFFSET_NONE = 0,
    PATTERN_OFFSET_ROW = 1,
    PATTERN_OFFSET_COLUMN = 2,
};

enum PATTERN_DATA_KIND : std::int32_t {
    PATTERN_DATA_NONE = 0,
    PATTERN_DATA_JPEG = 1,
    PATTERN_DATA_PNG = 2,
    // A fill with data id 3 keeps its picture enciphered in the cache, under
    // a key of this process's own.
    PATTERN_DATA_JPEG_ENCIPHERED = 3,
    PATTERN_DATA_PNG_ENCIPHERED = 4,
};

struct PATTERN_FILL : public CQZ_PatternFillRecord {
    CQZ_FilePath sourcePath;
    CQZ_FilePath importCopyPath;
    CQZ_FilePath thumbnailPath;
    CQZ_FilePath cachePath;
    double originX = 0.0;
    double originY = 0.0;
    double tileWidth = 1.0;  // inches
    double tileHeight = 1.0;
    double rotation = 0.0;  // degrees
    double skew = 0.0;      // degrees
    std::uint32_t dataId3 = 0;
    std::uint32_t dataId4 = 0;
    std::int32_t sourceType = 0;  // 0 library, 1 file, 2 pattern container
    std::int32_t offsetType = PATTERN_OFFSET_NONE;
    double offset = 0.0;  // inches
    bool transformSync = false;
    bool mirrorH = false;
    bool mirrorV = false;
    std::int32_t cacheDataKind = PATTERN_DATA_PNG;
    std::int32_t sourceDataKind = PATTERN_DATA_NONE;
    std::int32_t thumbnailResolution = 72;
    std::uint32_t thumbnailWidth = 1;
    std::uint32_t thumbnailHeight = 1;
    std::uint32_t randomId = 0;
    std::uint32_t sequenceNumber;  // the pattern counter's value
    double imageWidth = 1.0;       // pixels
    double imageHeight = 1.0;
    std::int32_t imageDpiX = 72;
    std::int32_t imageDpiY = 72;
    double thumbnailLimit = 10.0;  // inches
    double lastFillAlpha = 1.0;
    std::int32_t changeCounter = 0;

    PATTERN_FILL();
    // A copy takes its own reference on the cached files.
    PATTERN_FILL(const PATTERN_FILL& other);
    PATTERN_FILL& operator=(const PATTERN_FILL&) = delete;
    ~PATTERN_FILL() override = default;  // the deleter releases the reference

    // Shares the other fill's files (a reference taken first) and settings.
    void Assign(const PATTERN_FILL& other);
    bool IsEqual(const PATTERN_FILL& other) const;

    bool SetFromFile(const CQZ_FilePath& source);
    bool LoadSourceImage(const CQZ_FilePath& path, CQZ_Image& image, bool keepCopy);
    bool LoadCachedImage(CQZ_Image& image) const;
    // The cached file's bytes for a plain JPEG cache; false otherwise.
    bool GetCachedData(std::vector<std::uint8_t>& bytes) const;
    // Enciphered (kinds 3 and 4, ".jpgx" and ".pngx") when data id 3 is set.
    bool StoreJpegData(const std::vector<std::uint8_t>& bytes, bool withImportCopy);
    bool StorePngData(const std::vector<std::uint8_t>& bytes, bool withImportCopy);
    bool WriteThumbnail(CQZ_Image& image);
    void AddCacheRef();

    // False, with the fill left without a picture, for a record whose data
    // runs past the bytes the reader holds.
    bool ReadBinary(CQZ_BitReader& reader);
    void WriteBinary(CQZ_BitStream& stream) const;

    // CQZ_PatternFillRecord
    CQZ_PatternFillRecord* Clone() const override { return new PATTERN_FILL(*this); }
    const CQZ_FilePath& GetThumbnailFile() const override { return thumbnailPath; }
    void ReleaseCacheRef() override;
    bool IsDifferent(const CQZ_PatternFillRecord& other) const override;
    double GetTileWidth() const override { return tileWidth; }
    double GetTileHeight() const override { return tileHeight; }
    void RenderTiles(DRAW_SURFACE& tiles, double width, double height, double dpiX, double dpiY,
                     PATTERN_TILE_FLAGS flags) const override;

private:
    void NewCacheNames();
    bool StoreData(const std::vector<std::uint8_t>& bytes, bool withImportCopy, bool jpeg,
                   bool enciphered);
    // The cache file's bytes, deciphered; true for JPEG ones in `jpeg`.
    bool ReadCachedBytes(std::vector<std::uint8_t>& bytes, bool& jpeg) const;
};

// Where the cached files go: the process's "Assets" work folder unless a
// folder was set (tests).
void SetPatternCacheFolder(const CQZ_FilePath& folder);
CQZ_FilePath PatternCacheFolder();
// References held on a cached file (by its file name); 0 when not cached.
int PatternCacheReferences(const CQZ_FilePath& cacheFile);

// The cache's references counted by the cached file's name, for callers that
// keep a fill's paths outside a PATTERN_FILL (the project files).
void AddPatternCacheRef(const CQZ_FilePath& cachePath, const CQZ_FilePath& thumbnailPath);
// At zero references the cached file and its thumbnail are deleted.
void ReleasePatternCacheRef(const CQZ_FilePath& cachePath);
// The pattern counter's value for a new cached picture; the counter moves on.
std::uint32_t TakePatternNumber();
// Forgets every entry (at exit); the files stay where they are.
void FreePatternCache();

// Whether the rotation or the skew, brought into 0..360, is not 0 (720
// degrees becomes 360 and counts).
bool IsPatternTransformed(const PATTERN_FILL& fill);

// Paints the tiles of `fill` over a width x height inch area at the
// resolution into `cr`, from a tile picture of any size, through one
// repeating pattern: mirrors and offsets live in a super-tile of at most
// 2 x 2 tiles, so the cost does not grow with the number of tiles.
void PaintPatternTiles(cairo_t* cr, cairo_surface_t* picture, const PATTERN_FILL& fill,
                       double width, double height, double dpiX, double dpiY);
