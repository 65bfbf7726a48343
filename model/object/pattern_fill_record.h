#pragma once
// The pattern-fill settings as the object model holds them. The design
// library's PATTERN_FILL derives from it. Its picture and thumbnail files
// live in a process-wide cache counted by references: a copy takes one, and
// a record is freed through CQZ_PatternFillDeleter, which drops it.
#include <memory>

#include "foundation/files/file_path.h"
#include "platform/core/flag_enum.h"

struct DRAW_SURFACE;

// Flags of CQZ_PatternFillRecord::RenderTiles.
enum PATTERN_TILE_FLAGS : int {
    PATTERN_TILE_NONE = 0,
    PATTERN_TILE_FULL_PICTURE = 1,  // the full picture instead of the display picture
};
template <>
inline constexpr bool kIsFlagEnum<PATTERN_TILE_FLAGS> = true;

class CQZ_PatternFillRecord {
public:
    virtual ~CQZ_PatternFillRecord() = default;
    // A new copy with its own reference on the cached files.
    virtual CQZ_PatternFillRecord* Clone() const = 0;
    virtual const CQZ_FilePath& GetThumbnailFile() const = 0;
    // Drops this record's reference; the cache deletes the files at zero.
    virtual void ReleaseCacheRef() = 0;
    // Whether the settings differ (the file paths are not compared).
    virtual bool IsDifferent(const CQZ_PatternFillRecord& other) const = 0;

    // The size of one tile in inches.
    virtual double GetTileWidth() const { return 1.0; }
    virtual double GetTileHeight() const { return 1.0; }
    // Draws the tiles covering width x height inches into a surface of that
    // size at the resolution (dots per inch on each axis). A record without
    // pictures leaves the tiles empty.
    virtual void RenderTiles(DRAW_SURFACE& /*tiles*/, double /*width*/, double /*height*/,
                             double /*dpiX*/, double /*dpiY*/, PATTERN_TILE_FLAGS) const {}
};

struct CQZ_PatternFillDeleter {
    void operator()(CQZ_PatternFillRecord* fill) const {
        fill->ReleaseCacheRef();
        delete fill;
    }
};

using CQZ_PatternFillPtr = std::unique_ptr<CQZ_PatternFillRecord, CQZ_PatternFillDeleter>;
