#pragma once
// CQZ_MivoObjectUtilsOffset: outlines grown or shrunk by a distance with
// square, round or mitred corners, through the Clipper bridge. OffsetPaths
// offsets the union of every source (the shadow layers, knockout, line-fill
// contours); the union is cached until the sources change, so a caller that
// only changes the settings pays for it once. PreviewOffsets offsets each
// object on its own (the Path Offset dialog) and CommitPreview puts those
// outlines in place of their objects. OffsetObjectOutline offsets one
// object's untransformed outline (a shadowed object's offset outline).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "shapeops/clipper_bridge.h"
#include "shapeops/object_utils_base.h"

class CQZ_MivoPathList;

// What a caller asks of an offset; the defaults are the common ones, the
// distance is always the caller's.
struct OFFSET_SETTINGS {
    std::int32_t joinType = OFFSET_JOIN_MITER;  // 0 square, 1 round, other values miter
    double distance = 0.0;                      // internal units; negative shrinks (inset)
    double miterLimit = 8.0;
    std::uint8_t refitResult = 1;  // re-fitted with curves at 0.1
    std::uint8_t outerOnly = 0;    // holes of the sources ignored
    std::uint8_t traceImages = 0;  // images traced and offset with the rest
    std::int32_t traceThreshold = 128;
    std::int32_t traceCorner = 75;
    std::uint32_t traceSpeckle = 2;
    std::uint8_t skipLocked = 0;
    std::uint8_t skipHidden = 0;
};

// One previewed object: its prepared polygons and its current result.
struct OFFSET_PREVIEW_ENTRY {
    CQZ_MivoObject* owner = nullptr;  // the object whose outline this is
    ClipperLib::Paths closed;
    ClipperLib::Paths open;
    std::unique_ptr<CQZ_MivoObjectShape> result;
};

class CQZ_MivoObjectUtilsOffset : public CQZ_MivoObjectUtilsBase {
public:
    CQZ_MivoObjectUtilsOffset();
    ~CQZ_MivoObjectUtilsOffset() override;

    // The offset of the union of every source: a new grey shape, or null
    // when nothing is left.
    CQZ_MivoObjectShape* OffsetPaths(const OFFSET_SETTINGS& settings);
    // One result per object below the sources (images left out), kept in the
    // entries; without refit for the live preview. Always true.
    bool PreviewOffsets(const OFFSET_SETTINGS& settings);
    // The preview results written into the document in place of their
    // objects: an object without one is deleted, a text becomes a group of
    // its glyphs' results. The number of entries written.
    int CommitPreview();
    // Every entry deleted with its result.
    void ClearPreview();
    // The offset of the object's outline in its own (untransformed)
    // coordinates; null when nothing is left.
    CQZ_MivoObjectShape* OffsetObjectOutline(CQZ_MivoObject* object,
                                             const OFFSET_SETTINGS& settings);

    ClipperLib::Paths closedCache;
    ClipperLib::Paths openCache;
    std::vector<std::uint32_t> zIds;
    std::vector<std::uint32_t> z2Ids;
    // Keyed by the object's path list; map order is stable for one run.
    std::map<CQZ_MivoPathList*, std::unique_ptr<OFFSET_PREVIEW_ENTRY>> previewEntries;
};

// The bridge's record for the settings (closed outlines as polygons, every
// path list).
void FillOffsetParams(const OFFSET_SETTINGS& settings, OFFSET_PARAMS& params);
