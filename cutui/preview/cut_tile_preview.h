#pragma once
// CQZ_MivoControlCutTilePreview: the tiles pane's picture of the whole
// design with the tile rectangles over it; a disabled tile is shaded. A
// click inside a tile switches it on or off (where tiles overlap, the first
// in cutting order) and fires the tile event with it, or with null when the
// click hit no tile. The rendered design is kept in a cache surface, so a
// change of the tiles only restores the cache and draws the tiles again.
#include "appcontrols/preview/object_preview.h"
#include "foundation/system/multicast_event.h"

struct PROJECT_DOCUMENT;
class CQZ_MivoTilingData;
struct CQZ_MivoTilingData_Tile;

inline constexpr char16_t kCutTilePreviewClassName[] = u"WNDCLASS_MIVO_CUT_TILE_PREVIEW";

class CQZ_MivoControlCutTilePreview : public CQZ_MivoControlObjectPreview {
public:
    // The context's current page gives the tiling data at attach.
    explicit CQZ_MivoControlCutTilePreview(PROJECT_DOCUMENT* context);
    ~CQZ_MivoControlCutTilePreview() override;

    bool OnAttached() override;
    bool OnMouseDown(int x, int y, std::uint32_t keys) override;
    // Toggles the tile under the point; false.
    virtual bool OnLButtonDown(int x, int y);
    // Grid and design again at the client size.
    void Redraw() override;
    void ResizeSurface(int newWidth, int newHeight) override;
    void DrawObjects(std::uint32_t mode) override;
    void DrawOverlay() override { DrawTiles(); }
    virtual void DrawTiles();
    // The cached design, the tiles over it, presented.
    void RedrawTiles();
    // The tiling data shown (also the overlay's); the pane and tests set it.
    void SetTilingData(CQZ_MivoTilingData* data);

    TQZ_Event<CQZ_MivoTilingData_Tile*> tileEvent;
    DRAW_SURFACE overlayCache{};
    int lastClickX = 0;
    int lastClickY = 0;
    PROJECT_DOCUMENT* context = nullptr;
    CQZ_MivoTilingData* tilingData = nullptr;
};
