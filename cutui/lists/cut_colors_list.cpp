/*
 * Presents the colour groups of a cut as rows of the shared row list, which handles scrolling,
 * clicks and dragging and calls back here for whatever depends on the groups. The groups stay
 * where they are: `rows` holds plain pointers that are collected again before an index is resolved
 * or the list is composed. The selection is kept as a group pointer rather than an index, so it
 * stays with its group when the order changes. Toggles and moves are written into the groups
 * first, and then the owner is asked to refresh.
 */
#include "cutui/lists/cut_colors_list.h"

#include <algorithm>
#include <cmath>

#include "cutui/lists/cut_group_rows.h"
#include "cutui/lists/cut_list_owner.h"
#include "model/object/pattern_fill_record.h"

using namespace platform;

namespace {

constexpr int kRowHeight = 32;
constexpr int kSmallWidth = 24, kSmallHeight = 16;
constexpr double kPatternDpi = 72.0;
// A pattern tile is drawn at most this many pixels on a side before it is
// scaled into the swatch: tile sizes come from project files.
constexpr int kMaxPatternPixels = 512;
constexpr COLORREF kNoColourLine = 0x0000FF;  // red

}  // namespace

// The 56-pixel grip cell has room for the swatch, drawn at x 28 to 48; the thumbnail starts at 60,
// just past the separator. A 16-pixel check icon at 8 is centred in the 32-pixel row.
CUT_ROW_LAYOUT CutColorsLayout() {
    CUT_ROW_LAYOUT layout;
    layout.rowHeight = kRowHeight;
    layout.gripWidth = 56;
    layout.listWidth = 400;
    layout.checkIconTop = 8;
    layout.gripMarkTop = 16;
    return layout;
}

CQZ_MivoControlCutColors::CQZ_MivoControlCutColors(CQZ_MivoCutListOwner* forOwner)
    : CQZ_MivoCutRowList(CutColorsLayout(), forOwner) {
    InitDrawSurface(&smallSurface);
    RegisterCutRowListClass(kCutColorsClassName);
}

CQZ_MivoControlCutColors::~CQZ_MivoControlCutColors() {
    FreeDrawSurface(&smallSurface);
}

bool CQZ_MivoControlCutColors::OnAttached() {
    if (SetupDrawSurface(&smallSurface, kSmallWidth, kSmallHeight, DRAW_SURFACE_WINDOW))
        FillDrawSurface(&smallSurface, 0xFFFFFF);
    return CQZ_MivoCutRowList::OnAttached();
}

void CQZ_MivoControlCutColors::SetGroups(CQZ_MivoCutByColor::CUT_COLOR_GROUPS* newGroups) {
    groups = newGroups;
    // The old selection points into the previous set, so it has to go before anything compares
    // against it.
    currentGroup = nullptr;
    RebuildRows();
    UpdateScrollMaximum();
    // Composing returns to the top only when the row count changes, so a new set with as many rows
    // as the old one needs this explicit reset.
    if (host != nullptr) host->SetScrollPosition(0, 0);
}

int CQZ_MivoControlCutColors::RowCount() {
    return groups != nullptr ? static_cast<int>(groups->groups.size()) : 0;
}

void CQZ_MivoControlCutColors::RebuildRows() {
    rows.clear();
    if (groups != nullptr) groups->GetGroups(rows);
}

// Rows are collected afresh, so an index taken after a reorder finds the group now at that place.
// A click above or below the rows gives null.
CUT_COLOR_GROUP* CQZ_MivoControlCutColors::GroupAt(int index) {
    RebuildRows();
    if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
    return rows[static_cast<std::size_t>(index)];
}

// Relies on `rows` as last rebuilt; composing does that before it draws.
bool CQZ_MivoControlCutColors::IsCurrentRow(int index) {
    return index >= 0 && index < static_cast<int>(rows.size()) &&
           rows[static_cast<std::size_t>(index)] == currentGroup;
}

bool CQZ_MivoControlCutColors::IsRowChecked(int index) {
    return index >= 0 && index < static_cast<int>(rows.size()) &&
           rows[static_cast<std::size_t>(index)]->enabled != 0;
}

// A miss also clears the selection, and the false result makes the base end the press without
// toggling or starting a drag.
bool CQZ_MivoControlCutColors::ChooseRow(int index) {
    currentGroup = GroupAt(index);
    return currentGroup != nullptr;
}

void CQZ_MivoControlCutColors::ToggleRow(int index) {
    if (CUT_COLOR_GROUP* group = GroupAt(index)) group->enabled = group->enabled != 0 ? 0 : 1;
}

// `to` is an insertion point from 0 to the row count, not a row: with three rows, 3 means after
// the last.
void CQZ_MivoControlCutColors::MoveRow(int from, int to) {
    if (groups != nullptr) ReorderCutGroupObject(groups->groups, from, to);
}

void CQZ_MivoControlCutColors::AfterToggle() {
    if (owner != nullptr) owner->RefreshCutSettings(1);
}

void CQZ_MivoControlCutColors::AfterDrop() {
    if (owner != nullptr) owner->RefreshCutSettings(1);
}

void CQZ_MivoControlCutColors::DrawSwatch(const CUT_COLOR_GROUP& group, const RECT& box) {
    DRAW_SURFACE* surface = &listSurface;
    cairo_t* cr = surface->context;
    if (group.kind == CUT_COLOR_GROUP_COLOR) {
        cairo_save(cr);
        cairo_set_source_rgb(cr, group.colour.red, group.colour.green, group.colour.blue);
        cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (group.kind == CUT_COLOR_GROUP_NONE) {
        FillDrawSurfaceRect(surface, box, 0xFFFFFF);
        cairo_save(cr);
        cairo_set_line_width(cr, 1.0);
        SetDrawSurfaceColor(surface, kNoColourLine);
        cairo_move_to(cr, box.left, box.top);
        cairo_line_to(cr, box.right, box.bottom);
        cairo_stroke(cr);
        cairo_restore(cr);
    } else if (group.kind == CUT_COLOR_GROUP_PATTERN && !group.objects.empty() &&
               group.pattern != nullptr) {
        // A pattern group without objects or without a pattern skips this branch and shows just
        // the frame.
        const double tileWidth = group.pattern->GetTileWidth();
        const double tileHeight = group.pattern->GetTileHeight();
        // A tile 2.0 by 0.5 becomes 144 by 36 pixels, and one 10 wide is held at 512 instead of
        // 720. The lower bound of 1 keeps the scale divisions below away from zero.
        const int w = std::clamp(static_cast<int>(std::lround(tileWidth * kPatternDpi)), 1,
                                 kMaxPatternPixels);
        const int h = std::clamp(static_cast<int>(std::lround(tileHeight * kPatternDpi)), 1,
                                 kMaxPatternPixels);
        if (std::isfinite(tileWidth) && std::isfinite(tileHeight)) {
            DRAW_SURFACE tile;
            InitDrawSurface(&tile);
            if (SetupDrawSurface(&tile, w, h, DRAW_SURFACE_IMAGE)) {
                FillDrawSurface(&tile, 0xFFFFFF);
                group.pattern->RenderTiles(tile, w / kPatternDpi, h / kPatternDpi, kPatternDpi,
                                           kPatternDpi, PATTERN_TILE_NONE);
                // Cairo may still hold back drawing, so it is finished before the surface is read
                // as a source.
                cairo_surface_flush(tile.surface);
                cairo_save(cr);
                // Moving comes before scaling so that the box corner is taken in list pixels. The
                // two factors differ: a 144 by 36 tile in the 20 by 24 box is scaled by about 0.14
                // across and 0.67 down.
                cairo_translate(cr, box.left, box.top);
                cairo_scale(cr, static_cast<double>(box.right - box.left) / w,
                            static_cast<double>(box.bottom - box.top) / h);
                cairo_set_source_surface(cr, tile.surface, 0, 0);
                cairo_paint(cr);
                // Also drops the tile as the context's source, which must happen before the tile
                // is freed.
                cairo_restore(cr);
            }
            FreeDrawSurface(&tile);
        }
    }
    // Drawn last so that the fill cannot cover the border.
    DrawSurfaceRectFrame(surface, box, 0x000000);
}

void CQZ_MivoControlCutColors::DrawRowContent(int index, const RECT& row) {
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    const CUT_COLOR_GROUP& group = *rows[static_cast<std::size_t>(index)];
    DrawSwatch(group, RECT{28, row.top + 4, 48, row.bottom - 4});
    DrawCutRowThumbnail(&listSurface, RECT{60, row.top + 3, 86, row.top + 29},
                        RECT{62, row.top + 5, 84, row.top + 27}, group.objects);
}
