#pragma once
// CQZ_MivoControlCutTiles: the tiles pane's list of the page's tiles in
// cutting order: per row a check mark (the tile is cut), a thumbnail of the
// piece of the design inside the tile (with the overlaps) and the tile's
// size in inches. A click chooses the tile as the tiling data's current
// tile; a click in the check area switches it on or off; dragging a row
// moves the tile in the cutting order. The tile picture redraws its tiles
// after each of these.
#include <vector>

#include "cutui/lists/cut_row_list.h"

struct PROJECT_DOCUMENT;
class CQZ_MivoObject;
class CQZ_MivoTilingData;
struct CQZ_MivoTilingData_Tile;
class CQZ_MivoControlCutTilePreview;

inline constexpr char16_t kCutTilesClassName[] = u"WNDCLASS_CONTROL_CUT_TILES_LIST";

class CQZ_MivoControlCutTiles : public CQZ_MivoCutRowList {
public:
    // The document's current page gives the tiles and the thumbnails' objects.
    CQZ_MivoControlCutTiles(CQZ_MivoCutListOwner* owner, PROJECT_DOCUMENT* document);

    // Also copies the page's objects for the thumbnails.
    bool OnAttached() override;
    // Stores the flag only; while it is false every click is ignored.
    bool Enable(bool flag) override;

    int RowCount() override;
    bool IsCurrentRow(int index) override;
    bool IsRowChecked(int index) override;
    bool ChooseRow(int index) override;
    void ToggleRow(int index) override;
    void MoveRow(int from, int to) override;
    void AfterToggle() override;
    void AfterPress() override;
    void DrawRowContent(int index, const platform::RECT& row) override;

    // The label of a tile: "%.2f x %.2f inch" with its width and height.
    static std::u16string SizeText(const CQZ_MivoTilingData_Tile& tile);
    // The pane and tests set the tiles and the objects directly.
    void SetTilingData(CQZ_MivoTilingData* data) { tilingData = data; }

    std::vector<CQZ_MivoObject*> thumbnailObjects;
    PROJECT_DOCUMENT* document = nullptr;
    CQZ_MivoTilingData* tilingData = nullptr;
    // Redrawn after a toggle or a press; may be null.
    CQZ_MivoControlCutTilePreview* picture = nullptr;

private:
    CQZ_MivoTilingData_Tile* TileAt(int index);
};

CUT_ROW_LAYOUT CutTilesLayout();
