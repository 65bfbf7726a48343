/*
 * Feeds the base row list from the tiling data's tile vector: a row index is an index into that
 * vector, so no tile state is kept here. OnAttached fetches the tiling data and the thumbnail
 * objects, and until the data is set the list has no rows. Row lookups go through TileAt, whose
 * null for a bad index becomes false or no action in its callers.
 */
#include "cutui/lists/cut_tiles_list.h"

#include "cutter/tiling/tiling_data.h"
#include "cutui/preview/cut_tile_preview.h"
#include "model/document/fitted_drawing.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "platform/text/wide_format.h"

using namespace platform;

namespace {

// Tile edges divided by this give inches.
constexpr double kTilePixelsPerInch = 96.0;

}  // namespace

// The icon top centres the 16-pixel check icon in the row: 32 + 16 + 32 = 80. Fields not set here
// keep the struct's defaults, such as the check area from 4 to 20.
CUT_ROW_LAYOUT CutTilesLayout() {
    CUT_ROW_LAYOUT layout;
    layout.rowHeight = 80;
    layout.gripWidth = 30;
    layout.listWidth = 200;
    layout.checkIconTop = 32;
    layout.gripMarkTop = 40;
    return layout;
}

CQZ_MivoControlCutTiles::CQZ_MivoControlCutTiles(CQZ_MivoCutListOwner* forOwner,
                                                 PROJECT_DOCUMENT* forDocument)
    : CQZ_MivoCutRowList(CutTilesLayout(), forOwner), document(forDocument) {
    RegisterCutRowListClass(kCutTilesClassName);
}

bool CQZ_MivoControlCutTiles::OnAttached() {
    PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
    if (page != nullptr) {
        // Data set earlier through SetTilingData is kept; the page is asked only when there is
        // none.
        if (tilingData == nullptr) tilingData = GetPageTilingData(page);
        // Cleared first so that attaching again does not list the objects twice. The pointers are
        // borrowed from the root's direct children and must not outlive them.
        thumbnailObjects.clear();
        if (page->root) {
            for (CQZ_MivoObject* object : page->root->children) thumbnailObjects.push_back(object);
        }
    }
    return CQZ_MivoCutRowList::OnAttached();
}

bool CQZ_MivoControlCutTiles::Enable(bool flag) {
    enabled = flag ? 1 : 0;
    return true;
}

int CQZ_MivoControlCutTiles::RowCount() {
    return tilingData != nullptr ? static_cast<int>(tilingData->tiles.size()) : 0;
}

CQZ_MivoTilingData_Tile* CQZ_MivoControlCutTiles::TileAt(int index) {
    if (index < 0 || index >= RowCount()) return nullptr;
    return tilingData->tiles[static_cast<std::size_t>(index)].get();
}

bool CQZ_MivoControlCutTiles::IsCurrentRow(int index) {
    CQZ_MivoTilingData_Tile* tile = TileAt(index);
    // The null test keeps an index out of range from matching when there is no current tile
    // either.
    return tile != nullptr && tile == tilingData->GetCurrentTile();
}

bool CQZ_MivoControlCutTiles::IsRowChecked(int index) {
    CQZ_MivoTilingData_Tile* tile = TileAt(index);
    return tile != nullptr && tile->active;
}

bool CQZ_MivoControlCutTiles::ChooseRow(int index) {
    CQZ_MivoTilingData_Tile* tile = TileAt(index);
    // Called for a null tile too, so an index out of range is passed on as no tile.
    if (tilingData != nullptr) tilingData->SetCurrentTile(tile);
    return tile != nullptr;
}

void CQZ_MivoControlCutTiles::ToggleRow(int index) {
    if (CQZ_MivoTilingData_Tile* tile = TileAt(index)) tile->active = !tile->active;
}

void CQZ_MivoControlCutTiles::MoveRow(int from, int to) {
    if (tilingData != nullptr) tilingData->MoveTile(from, to);
}

void CQZ_MivoControlCutTiles::AfterToggle() {
    if (picture != nullptr) picture->RedrawTiles();
}

void CQZ_MivoControlCutTiles::AfterPress() {
    if (picture != nullptr) picture->RedrawTiles();
}

std::u16string CQZ_MivoControlCutTiles::SizeText(const CQZ_MivoTilingData_Tile& tile) {
    // The cast makes the subtraction run in double: edges 96 and 288 give 192 / 96, shown as 2.00.
    return FormatWide(u"%.2f x %.2f inch",
                      (static_cast<double>(tile.right) - tile.left) / kTilePixelsPerInch,
                      (static_cast<double>(tile.bottom) - tile.top) / kTilePixelsPerInch);
}

void CQZ_MivoControlCutTiles::DrawRowContent(int index, const RECT& row) {
    CQZ_MivoTilingData_Tile* tile = TileAt(index);
    if (tile == nullptr) return;
    // A 60 x 60 box that starts 8 pixels right of the 30-pixel grip column and ends 4 pixels above
    // the label.
    const RECT box{38, row.top + 4, 98, row.top + 64};
    FillDrawSurfaceRect(&listSurface, box, 0xFFFFFF);
    DrawSurfaceRectFrame(&listSurface, box, 0x000000);
    FITTED_MARGINS margins;
    margins.horizontal = tilingData->columnOverlap;
    margins.vertical = tilingData->rowOverlap;
    margins.horizontalOn = tilingData->columnOverlapOn;
    margins.verticalOn = tilingData->rowOverlapOn;
    FITTED_CONTENT content;
    content.area = RECT{tile->left, tile->top, tile->right, tile->bottom};
    // Only a pointer is stored, so margins must live until the draw call returns.
    content.margins = &margins;
    DrawObjectsFittedWithMargins(thumbnailObjects, content, &listSurface, box);
    const std::u16string text = SizeText(*tile);
    SetDrawSurfaceColor(&listSurface, 0x000000);
    DrawSurfaceTextInRect(&listSurface, text.c_str(), RECT{38, row.top + 68, 138, row.bottom - 4},
                          0);
}
