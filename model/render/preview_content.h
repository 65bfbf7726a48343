#pragma once
// What the preview controls draw inside their rectangle: a set of design
// objects scaled to fit (clip and mask groups honoured), the objects that will
// be cut in their place, the tile grid of the tiling data, a single path or
// another overlay, all in the coordinates of the last fit. The controls own
// the window, the cached surface and the rectangle.
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "model/object/color_values.h"
#include "model/object/object.h"

class CQZ_TilingDataRecord;
class CQZ_CutSubstituteKey;

// Something a preview draws over its objects, in their coordinates.
class CQZ_PreviewOverlay {
public:
    virtual ~CQZ_PreviewOverlay() = default;
    virtual void Draw(DRAW_SURFACE* surface) = 0;
};

struct PREVIEW_CONTENT {
    std::vector<CQZ_MivoObject*> objects;  // not owned, in drawing order
    const CQZ_TilingDataRecord* tilingData = nullptr;
    double scale = 1.0;  // device pixels per internal unit, of the last fit
    double scaleX = 1.0;
    double scaleY = 1.0;
    double offsetX = 0.0;  // translation of the last fit, internal units after scaling
    double offsetY = 0.0;
    int marginX = 0;  // free device pixels left of and above the fitted drawing
    int marginY = 0;
    // The colour objects without children are stroked in when the flags
    // ask for the caller's stroke colour.
    CQZ_Color strokeArgColour = MakeRgbColor(0.0, 0.0, 0.0);

    // Appends the drawable objects of the list: visible ones (all with
    // includeHidden), containers opened into their children unless they clip
    // or mask.
    static void CollectObjects(std::vector<CQZ_MivoObject*>& out,
                               const CHILD_LIST& children, bool includeHidden);
    static void CollectObject(std::vector<CQZ_MivoObject*>& out, CQZ_MivoObject* object,
                              bool includeHidden);

    // Fits and draws every object, clip and mask groups honoured.
    void DrawObjects(DRAW_SURFACE* surface, const platform::RECT& rectangle, RENDER_FLAGS flags);
    // Fits and draws, for every object, the object cut in its place.
    void DrawCutObjects(const CQZ_CutSubstituteKey* cutKey, DRAW_SURFACE* surface,
                        const platform::RECT& rectangle, RENDER_FLAGS flags,
                        const CQZ_Color* strokeColour);
    // The tile grid with the transform of the last fit.
    void DrawTileOverlay(DRAW_SURFACE* surface);
    // Fits the objects and lets the overlay (may be null) draw itself in red.
    void DrawOverlay(CQZ_PreviewOverlay* overlay, DRAW_SURFACE* surface,
                     const platform::RECT& rectangle);
    // Fits the objects and strokes the path in the colour (0x00BBGGRR).
    void DrawPath(const BEZIER_PATH* path, uint32_t colorref, DRAW_SURFACE* surface,
                  const platform::RECT& rectangle);

private:
    // Saves the context and sets up the fitted transform; false, with nothing
    // saved, when the rectangle leaves no room. With useTiles the tiles'
    // bounds are the area shown.
    bool BeginFit(DRAW_SURFACE* surface, const platform::RECT& rectangle, bool useTiles);
    void DrawPreviewObject(CQZ_MivoObject* object, DRAW_SURFACE* surface, RENDER_FLAGS flags);
    void DrawOverlapGuides(cairo_t* cr) const;
};
