#pragma once
// A pattern object: the tiled picture of an object's pattern fill, drawn
// inside the object it fills.
#include <cairo.h>

#include <memory>

#include "model/kinds/image_print_settings.h"
#include "model/object/object.h"
#include "model/object/pattern_fill_record.h"
#include "platform/core/flag_enum.h"

struct DRAW_IMAGE;

// The resolution (dots per inch) at which output drawing renders pattern
// tiles. 96 at start; an output rendering's CQZ_ScopedOutputValues
// (model/render/render_flags.h) answers its own on its thread.
struct PATTERN_RASTER_RESOLUTION {
    double x = 96.0;
    double y = 96.0;
};
PATTERN_RASTER_RESOLUTION GetPatternRasterResolution();
// Values that are not positive finite numbers are ignored.
void SetPatternRasterResolution(double x, double y);

// Flags of CQZ_MivoObjectPattern::DrawForPrint.
enum PATTERN_PRINT_FLAGS : int {
    PATTERN_PRINT_NONE = 0,
    PATTERN_PRINT_SKIP = 4,  // draw nothing
};
template <>
inline constexpr bool kIsFlagEnum<PATTERN_PRINT_FLAGS> = true;

class CQZ_MivoObjectPattern : public CQZ_MivoObject {
public:
    CQZ_MivoObjectPattern() { type = OBJECT_TYPE_IMAGE; }

    // === Pattern operations ============================================================
    // Keeps a copy of the record for the owner; the outline becomes one tile.
    virtual bool SetFill(const CQZ_PatternFillRecord* record, CQZ_MivoObject* fillOwner);
    // Paints the screen tiles at the object's position, rendering them again
    // only when the fill, the owner's size or its fill alpha changed.
    virtual void DrawTiles(cairo_t* context);
    // Renders the tiles from the full picture at the raster resolution into a
    // scratch surface and paints it at the object's position.
    virtual void DrawTilesFullResolution(cairo_t* context);
    // The full-resolution tiles as a 32-bit picture; false when they could
    // not be rendered.
    virtual bool RenderToImage(DRAW_IMAGE& picture);
    // === End of pattern operations =====================================================

    // The screen tiles through the object's transform onto a printer page;
    // nothing with PATTERN_PRINT_SKIP. False when there is nothing to paint.
    bool DrawForPrint(cairo_t* context, const CQZ_ImagePrintSettings& settings,
                      PATTERN_PRINT_FLAGS flags);

    bool CanBeCut() override { return false; }

    CQZ_PatternFillPtr fill;
    std::unique_ptr<DRAW_SURFACE, CQZ_ThumbnailDeleter> tiles;
    int renderCount = 0;  // how often the screen tiles were rendered

private:
    // The owner's size in inches, at least 0.1 on each side.
    void TileArea(double& width, double& height);
    // Renders the screen tiles when they are missing or out of date; false
    // when there are none to paint.
    bool UpdateScreenTiles();
    // The full-resolution tiles in a new surface, owned by the caller; the
    // resolution used (lowered for a huge owner) comes back in dpi.
    DRAW_SURFACE* RenderFullTiles(double& dpiX, double& dpiY);

    bool tilesStale = true;
    double tilesWidth = 0.0;
    double tilesHeight = 0.0;
    double tilesAlpha = 1.0;
};
