#pragma once
// A pattern object: the tiled picture of an object's pattern fill, drawn
// inside the object it fills.
#include <memory>

#include "model/object/object.h"
#include "model/services/pattern_fill_record.h"

class CQZ_MivoObjectPattern : public CQZ_MivoObject {
public:
    CQZ_MivoObjectPattern() { type = OBJECT_TYPE_IMAGE; }

    // === Pattern operations ============================================================
    // Keeps a copy of the record for the owner; the outline becomes one tile.
    virtual bool SetFill(const CQZ_PatternFillRecord* record, CQZ_MivoObject* fillOwner);
    // Paints the screen tiles at the object's position, rendering them again
    // only when the fill, the owner's size or its fill alpha changed.
    virtual void DrawTiles(cairo_t* context);
    // === End of pattern operations =====================================================

    bool CanBeCut() override { return false; }

    CQZ_PatternFillPtr fill;
    std::unique_ptr<DRAW_SURFACE, CQZ_ThumbnailDeleter> tiles;
    int renderCount = 0;  // how often the tiles were rendered

private:
    // The owner's size in inches, at least 0.1 on each side.
    void TileArea(double& width, double& height);

    bool tilesStale = true;
    double tilesWidth = 0.0;
    double tilesHeight = 0.0;
    double tilesAlpha = 1.0;
};
