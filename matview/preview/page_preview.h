#pragma once
// The small picture of the mat that project files store: mat, grid, reachable
// area, edge ticks and numbers, feed arrow and origin marker, drawn for a
// document into the renderer's own surface.
#include <cstdint>

#include "platform/winsys/gdi/win_types.h"
#include "projectfile/preview/project_preview.h"
#include "ui/draw/draw_surface.h"

struct PROJECT_DOCUMENT;

struct PAGE_PREVIEW_RENDERER {
    DRAW_SURFACE surface;
    std::int32_t inchesX = 0, inchesY = 0;  // whole inches, orientation applied
    platform::RECT pageRect{};              // 0, 0, width, height of the picture
    std::int32_t originX = 0, originY = 0;
    bool landscape = false;
    std::int32_t marginX = 0, marginY = 0;  // 36 x zoomFactor
    std::int32_t borderX = 0, borderY = 0;  // 40 x zoomFactor
    std::int32_t edgeX = 0, edgeY = 0;      // 12 x zoomFactor
    std::int32_t tickLength = 0;
    std::int32_t fontSize = 0;
    std::int32_t rulerSize = 0;
    double zoomFactor = 0.5;  // picture pixels per document unit
    bool matOnly = true;      // no margins, borders, edge bands or font
};

// Initialises the surface and zeroes the layout; the caller frees the
// surface (FreeDrawSurface) when done.
void InitPagePreviewRenderer(PAGE_PREVIEW_RENDERER& renderer, double zoomFactor, bool matOnly);

// Lays out and draws a mat of width x height inches; landscape shows the
// width along x. False when the picture could not be made.
bool RenderPagePreview(PAGE_PREVIEW_RENDERER& renderer, double width, double height,
                       bool landscape, const PROJECT_DOCUMENT* document);
// Stores the whole-inch size and origin and gives the picture's rectangle.
void ComputePreviewLayout(PAGE_PREVIEW_RENDERER& renderer, std::int32_t inchesX,
                          std::int32_t inchesY, platform::RECT& rect);
void DrawPreviewMat(PAGE_PREVIEW_RENDERER& renderer, const PROJECT_DOCUMENT* document);
// The inch grid and the darker half lines over the cut area box.
void DrawPreviewGrid(PAGE_PREVIEW_RENDERER& renderer, const platform::RECT& box);

// The mat picture service project files ask for (SetMatPreviewRenderer).
class CQZ_PagePreviewService : public CQZ_MatPreviewRenderer {
public:
    bool RenderPagePreview(DRAW_SURFACE* surface, double scale, double matWidth, double matHeight,
                           bool landscape, PROJECT_DOCUMENT* document) override;
};

// Makes the program's one CQZ_PagePreviewService the renderer saves use.
void InstallPagePreviewService();
