#pragma once
// CQZ_MivoControlTilePreview: the Tiling dialog's picture of the page's
// design with the tile grid of the dialog's tiling over it. With the mouse
// the user splits tiles along a line through all tiles or through one,
// drags tile edges and removes tiles, by the dialog's edit mode. The design
// is rendered once into a cached layer, so an edit of the tiles only
// restores that layer and draws the grid again.
#include <cstdint>

#include "appcontrols/preview/object_preview.h"

class CQZ_MivoTilingDialog;

inline constexpr char16_t kTilePreviewClassName[] = u"WNDCLASS_MIVO_TILE_PREVIEW";

// What the pointer is doing in the preview.
enum TILE_PREVIEW_DRAG : int {
    TILE_DRAG_NONE = 0,
    TILE_DRAG_SPLIT_LINE = 1,       // the button is held for a split line
    TILE_DRAG_EDGE = 2,             // a tile edge is dragged
    TILE_HOVER_HORIZONTAL_EDGE = 3,
    TILE_HOVER_VERTICAL_EDGE = 4,
};

// The guide line the last paint drew over the picture.
enum TILE_PREVIEW_GUIDE : int {
    TILE_GUIDE_NONE = 0,
    TILE_GUIDE_HORIZONTAL = 1,
    TILE_GUIDE_VERTICAL = 2,
};

class CQZ_MivoControlTilePreview : public CQZ_MivoControlObjectPreview {
public:
    explicit CQZ_MivoControlTilePreview(CQZ_MivoTilingDialog* owner);
    ~CQZ_MivoControlTilePreview() override;

    // Every fit covers the dialog's tiles; the resize cursors are loaded.
    bool OnAttached() override;
    // The picture, then the guide line of a split or an edge drag.
    bool PaintToWindow() override;
    bool OnMouseDown(int x, int y, std::uint32_t keys) override;
    bool OnMouseUp(int x, int y, std::uint32_t keys) override;
    bool OnMouseMove(int x, int y, std::uint32_t keys) override;
    // A surface of the client size (made anew only when it grew), grid and
    // design; nothing is presented.
    void Rebuild() override;
    void ResizeSurface(int newWidth, int newHeight) override;
    // The design, then a copy of the picture into the objects layer.
    void DrawObjects(std::uint32_t mode) override;
    void DrawOverlay() override;
    // The objects layer again, the tile grid over it, presented.
    void RedrawOverlay();
    // The design position of a client point, in inches.
    void ClientToDesign(int px, int py, double& x, double& y) const;

    DRAW_SURFACE objectsLayer{};
    int dragState = TILE_DRAG_NONE;
    int pointerX = 0;
    int pointerY = 0;
    platform::HCURSOR sizeWeCursor = nullptr;
    platform::HCURSOR sizeNsCursor = nullptr;
    CQZ_MivoTilingDialog* dialog = nullptr;
    int lastGuide = TILE_GUIDE_NONE;
    // How often the design was rendered (tile edits never render it).
    int designRenders = 0;
};
