// The thumbnail grid of the designs library: layout, drawing, selection and
// the mouse.
#include "library/browser/thumb_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "library/browser/thumb_view_host.h"
#include "library/entries/design_entry.h"
#include "library/entries/entry_drawing.h"
#include "library/entries/file_entry.h"
#include "library/entries/folder_entries.h"
#include "library/fonts/font_glyph_set.h"
#include "library/container/digi_file.h"
#include "library/container/tag_contents.h"
#include "library/container/tag_contents_extra.h"
#include "model/kinds/picture.h"
#include "foundation/system/color.h"
#include "model/object/object.h"
#include "model/render/render_flags.h"
#include "platform/winsys/win_messages.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"

namespace {

// Lays out a folder's entries, or a font's glyphs, as a zoomable grid of square cells and turns
// mouse input into selecting, dragging, hovering and activating through the host. Pictures pass
// through stages: each is drawn on the work surface, placed in a strip of 100-pixel cells, scaled
// row by row into the layer and copied to the screen. Layout runs these stages. Selection shades,
// the hover and the rubber band go on the screen alone, so copying from the layer removes them.
// The mode tells whether a design's parts are open; the tracking state carries a press through to
// its move and release.
constexpr int kCell = 100;           // template size in the strips
constexpr int kHoverSize = 96;       // the lifted thumbnail
constexpr int kScreenMargin = 80;    // room for the hover and the scroll remainder
constexpr int kDragThreshold = 20;   // pixels a press may move and stay a click
constexpr int kCaptionHeight = 16;   // caption band of a part group
constexpr int kAnimationStep = 16;   // pixels per animation tick
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlack = 0x00000000;

// Copies a rectangle between surfaces, stretched with a good filter (the
// grid's rows and hover copies).
void StretchRect(DRAW_SURFACE* source, double sx, double sy, double sw, double sh,
                 DRAW_SURFACE* target, double tx, double ty, double tw, double th) {
    // The source size is a divisor below, and a zero target size would give cairo a matrix it
    // cannot invert, which puts the context into a lasting error state.
    if (source->surface == nullptr || target->context == nullptr || sw <= 0 || sh <= 0 ||
        tw <= 0 || th <= 0)
        return;
    cairo_surface_flush(source->surface);
    cairo_t* cr = target->context;
    cairo_save(cr);
    // The clip is needed because the paint below covers the whole clip region: with the SOURCE
    // operator it would also wipe the target outside this rectangle.
    cairo_rectangle(cr, tx, ty, tw, th);
    cairo_clip(cr);
    // The source offset is applied in source units, after the scale. For source x 300 and width
    // 100 going to x 52 and width 50, the scale is 0.5: source pixel 300 lands on 52 and pixel 400
    // on 102.
    cairo_translate(cr, tx, ty);
    cairo_scale(cr, tw / sw, th / sh);
    cairo_set_source_surface(cr, source->surface, -sx, -sy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The screen surface is the one copied to the window, so it keeps a device
// context of its own; the others are plain images.
void MakeSurface(DRAW_SURFACE* surface, int width, int height,
                 std::uint32_t kind = DRAW_SURFACE_IMAGE) {
    // A surface that already has the wanted size is kept with its old pixels. BuildStrip relies on
    // this for the cells it does not redraw; other callers must paint over what is there. The kind
    // matters just when a surface is set up.
    const int w = std::max(width, 1), h = std::max(height, 1);
    if (surface->surface == nullptr || surface->right - surface->left != w ||
        surface->bottom - surface->top != h)
        SetupDrawSurface(surface, w, h, kind);
}

platform::HICON LoadThumbIcon(int id) {
    // Loaded without the shared flag, so the icon belongs to the grid and the destructor has to
    // destroy it.
    return static_cast<platform::HICON>(platform::LoadImageW(
        platform::GetModuleHandleW(nullptr), platform::MAKEINTRESOURCEW(id), platform::IMAGE_ICON,
        kHoverSize, kHoverSize, 0));
}

int SurfaceWidth(const DRAW_SURFACE& s) { return s.right - s.left; }
int SurfaceHeight(const DRAW_SURFACE& s) { return s.bottom - s.top; }

// Designs, fonts and projects share the designs family through the default case.
THUMB_VIEW_FAMILY FamilyOf(THUMB_GRID_KIND kind) {
    switch (kind) {
    case THUMB_KIND_CANVAS: return THUMB_FAMILY_CANVAS;
    case THUMB_KIND_PATTERNS: return THUMB_FAMILY_PATTERNS;
    default: return THUMB_FAMILY_DESIGNS;
    }
}

// The pattern grid draws its previews at their own 80 x 80 size.
constexpr int kPatternWork = 80;

std::u16string PartName(CQZ_MivoObject* part) { return part->name.ToWString(); }

}  // namespace

CQZ_MivoControlMyLibraryThumbnailsUI::CQZ_MivoControlMyLibraryThumbnailsUI(
    CQZ_MivoThumbViewHost* host, THUMB_GRID_KIND kind)
    : CQZ_MivoControlMyLibraryThumbView(host, FamilyOf(kind)), gridKind(kind) {
    // MakeSurface tests the surface pointer, so each surface must be in its empty state before the
    // first layout.
    for (DRAW_SURFACE* s :
         {&screen, &strip, &layer, &work, &dragPicture, &partStrip})
        InitDrawSurface(s);
    partsEnabled = kind == THUMB_KIND_DESIGNS;
}

CQZ_MivoControlMyLibraryThumbnailsUI::~CQZ_MivoControlMyLibraryThumbnailsUI() {
    for (platform::HICON icon : {frameIcon, partsIcon})
        if (icon != nullptr) platform::DestroyIcon(icon);
    for (DRAW_SURFACE* s :
         {&screen, &strip, &layer, &work, &dragPicture, &partStrip})
        FreeDrawSurface(s);
}

bool CQZ_MivoControlMyLibraryThumbnailsUI::Initialize() {
    // A first entry of -1 marks the strip as undrawn. The wanted first entry is 0 or more, so the
    // next build can neither return early nor keep old cells.
    stripFirst = -1;
    // The null tests let Initialize run again without losing the handles already loaded.
    if (frameIcon == nullptr) frameIcon = LoadThumbIcon(res::IDI_THUMB_FRAME);
    // Only the designs have several parts to mark.
    if (partsIcon == nullptr && gridKind == THUMB_KIND_DESIGNS)
        partsIcon = LoadThumbIcon(res::IDI_THUMB_PARTS);
    const int workSize = gridKind == THUMB_KIND_PATTERNS ? kPatternWork : kCell;
    SetupDrawSurface(&work, workSize, workSize, DRAW_SURFACE_IMAGE);
    MakeSurface(&screen, 600, 600, DRAW_SURFACE_WINDOW);
    FillDrawSurface(&screen, kThumbBackground);
    Layout(true, false);
    return true;
}

void CQZ_MivoControlMyLibraryThumbnailsUI::SetClientSize(int width, int height) {
    // A negative size counts as 0, so the layout does not see one. The scroll range is left alone
    // here, as resetScroll is false.
    clientWidth = std::max(width, 0);
    clientHeight = std::max(height, 0);
    Layout(false, false);
}

// The selection lives in the host. A non-null result therefore also proves that there is a host,
// which ReleaseAt uses.
CQZ_MivoFileEntrySelection* CQZ_MivoControlMyLibraryThumbnailsUI::Selection() const {
    return host != nullptr ? &host->GetSelection() : nullptr;
}

int CQZ_MivoControlMyLibraryThumbnailsUI::ScrollPosition() const {
    return host != nullptr ? std::max(host->GetScrollPosition(), 0) : 0;
}

// Gives the part of the scroll position that is not a whole row. With a pitch of 100 and a
// position of 250, the layer starts at row 2 and 50 pixels remain. The pitch is cut to an integer
// just as in the strip builders, so both agree on the first row.
int CQZ_MivoControlMyLibraryThumbnailsUI::PresentOffset() const {
    const int p = std::max(static_cast<int>(geometry.pitch), 1);
    return ScrollPosition() % p;
}

// For fonts the glyphs of the preview set are the entries; the folder's files are not counted.
int CQZ_MivoControlMyLibraryThumbnailsUI::EntryCount() const {
    if (gridKind == THUMB_KIND_FONTS) {
        FONT_GLYPH_SET* set = GlyphSet();
        return set != nullptr ? static_cast<int>(set->preview.size()) : 0;
    }
    return folder != nullptr ? static_cast<int>(folder->Files().size()) : 0;
}

// Fetches the preview set on first use, so a mere count or hit test can trigger the load. The
// result may be null for another kind of folder, a folder without a font or a preview that did not
// load, and callers test for it.
FONT_GLYPH_SET* CQZ_MivoControlMyLibraryThumbnailsUI::GlyphSet() const {
    auto* fontFolder = dynamic_cast<CQZ_MivoFileEntryFolderFont*>(folder);
    if (fontFolder == nullptr || fontFolder->font == nullptr) return nullptr;
    if (fontFolder->font->previewSet == nullptr)
        fontFolder->EnsurePreview(host != nullptr ? host->GetContentContext() : nullptr, false);
    return fontFolder->font->previewSet;
}

CQZ_MivoObject* CQZ_MivoControlMyLibraryThumbnailsUI::GlyphAt(int index) const {
    FONT_GLYPH_SET* set = GlyphSet();
    // A hit test that found no cell arrives here as a negative index.
    if (set == nullptr || index < 0) return nullptr;
    return set->GetPreviewGlyph(index);
}

bool CQZ_MivoControlMyLibraryThumbnailsUI::SetFolder(CQZ_MivoFileEntry* newFolder) {
    // While the mode is busy, presses, releases and moves are refused, so none of them meets a
    // half-changed folder. It also makes Layout treat the parts as closed.
    mode = THUMB_MODE_BUSY;
    if (gridKind != THUMB_KIND_DESIGNS) {
        // The designs grid keeps the selection over a refresh of its folder.
        if (CQZ_MivoFileEntrySelection* selection = Selection()) selection->Clear();
        pressedIndex = -1;
    }
    folder = newFolder;
    // The expanded entry belongs to the folder being left, so the pointer must go before the
    // layout runs.
    expandedEntry = nullptr;
    expandedIndex = -1;
    // The hover is forgotten without being erased, since the whole screen is repainted below.
    hoverIndex = -1;
    hoverCount = 0;
    if (folder != nullptr || gridKind == THUMB_KIND_DESIGNS) {
        Layout(true, true);
    } else {
        FillDrawSurface(&screen, kThumbBackground);
    }
    mode = THUMB_MODE_GRID;
    return true;
}

bool CQZ_MivoControlMyLibraryThumbnailsUI::Refresh() {
    // With rebuild false, the strip is drawn again when its first entry or its shape changed;
    // SetFolder is the call that forces new cells.
    Layout(true, false);
    return true;
}

void CQZ_MivoControlMyLibraryThumbnailsUI::SetZoom(double factor) {
    // Written as a negated test so that a NaN factor is refused too; a plain comparison with <= 0
    // would let it through.
    if (!(factor > 0.0)) return;
    zoom = factor;
    Layout(true, false);
}

// Bit 1 runs the layout, and bit 4 together with it also sends the scroll range. Bit 1 or 2 copies
// the layer to the screen, and bit 2 then adds the selection. So 3 does a layout plus selection, 2
// repaints from the present layer, and 4 alone does nothing. The copy must come before the shades:
// they are blended and would darken with each repaint.
void CQZ_MivoControlMyLibraryThumbnailsUI::Invalidate(std::uint32_t flags) {
    if ((flags & 1) != 0) Layout((flags & 4) != 0, false);
    if ((flags & 3) != 0) {
        CopyLayerToScreen();
        if ((flags & 2) != 0) DrawSelection(&screen);
    }
}

void CQZ_MivoControlMyLibraryThumbnailsUI::CopyLayerToScreen() {
    // The layer is opaque everywhere: its pixels replace the screen's
    // outright, which copies rows instead of blending every pixel.
    if (layer.surface == nullptr || screen.context == nullptr) return;
    cairo_surface_flush(layer.surface);
    cairo_t* cr = screen.context;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, layer.surface, 0, 0);
    // With the parts open the layer is taller than the screen by the part area; the copy stops at
    // the smaller size.
    cairo_rectangle(cr, 0, 0, std::min(SurfaceWidth(screen), SurfaceWidth(layer)),
                    std::min(SurfaceHeight(screen), SurfaceHeight(layer)));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Takes window coordinates and adds the scroll position itself. With the parts open, the index in
// the result is either an entry's or a part's, and partHit tells which; the two number ranges
// overlap.
THUMB_HIT CQZ_MivoControlMyLibraryThumbnailsUI::HitTest(int x, int y, std::uint32_t flags) const {
    const int s = ScrollPosition();
    THUMB_HIT hit = HitTestThumbGrid(geometry, x, y, s, flags);
    if (mode != THUMB_MODE_PARTS || expandedEntry == nullptr) return hit;
    // With the parts open: the expanded entry itself, or a part of it
    // (numbered across the part area's rows), or nothing.
    THUMB_HIT parts;
    // The column test also guards the division by the column count below. Returning parts unfilled
    // means that nothing was hit.
    if (geometry.columns < 1 || x < 4 || y < 4) return parts;
    const double p = geometry.pitch;
    const int col = static_cast<int>(x / p);
    const int expandedRow = expandedIndex / geometry.columns;
    const double contentY = y + s;
    const double areaTop = (expandedRow + 1) * p;
    // Above the part area just the expanded entry can be hit; its dimmed neighbours give nothing.
    if (contentY < areaTop) {
        if (hit.index == expandedIndex) parts = hit;
        return parts;
    }
    if (col >= geometry.columns) return parts;
    // Walk the groups: a caption band, then the group's rows.
    double top = areaTop;
    int first = 0;
    for (const THUMB_PART_GROUP& group : partGroups) {
        const int rows = GroupRows(group.count);
        const double rowsTop = top + kCaptionHeight;
        const double bottom = rowsTop + rows * p;
        if (contentY < bottom) {
            if (contentY < rowsTop) return parts;  // on the caption
            const int row = static_cast<int>((contentY - rowsTop) / p);
            const int inGroup = col + geometry.columns * row;
            // The last row of a group may be partly empty; a point there hits nothing rather than
            // the next group's part.
            if (inGroup >= group.count) return parts;
            parts.index = first + inGroup;
            parts.partHit = true;
            // The cell's place is given in content coordinates, with the scroll included;
            // DrawHover takes the scroll off again.
            parts.cellX = static_cast<int>(col * p);
            parts.cellY = static_cast<int>(rowsTop + row * p);
            return parts;
        }
        top = bottom;
        first += group.count;
    }
    // Below the last group nothing is hit, although dimmed entry rows may be drawn there.
    return parts;
}

// Rounds up and then caps at the visible rows: 7 parts in 3 columns need (7 + 2) / 3 = 3 rows, but
// get 2 if two rows are visible. HitTest, MeasurePartArea and Layout share this count; a different
// one in any of them would shift the hits against the picture.
int CQZ_MivoControlMyLibraryThumbnailsUI::GroupRows(int count) const {
    if (count < 1 || geometry.columns < 1) return 0;
    return std::min((count + geometry.columns - 1) / geometry.columns,
                    std::max(geometry.visibleRows, 1));
}

std::vector<THUMB_PART_GROUP> CQZ_MivoControlMyLibraryThumbnailsUI::PartGroups(
    CQZ_MivoFileEntry* entry) const {
    // The groups keep the order of the container's sets. Part numbers run on through them in this
    // order, and DrawPart counts the same way. The list stays empty for other kinds and for a
    // design without a container.
    std::vector<THUMB_PART_GROUP> groups;
    auto* design = entry != nullptr && entry->kind == MIVO_ENTRY_DESIGN
                       ? dynamic_cast<CQZ_MivoFileEntryMivo*>(entry)
                       : nullptr;
    if (design == nullptr || design->Container() == nullptr) return groups;
    for (const auto& set : design->Container()->ExtraContentsTags())
        groups.push_back({set->name.ToWString(), static_cast<int>(set->items.size())});
    return groups;
}

bool CQZ_MivoControlMyLibraryThumbnailsUI::DrawPart(CQZ_MivoFileEntry* entry, int part,
                                                    DRAW_SURFACE* target) {
    auto* design = dynamic_cast<CQZ_MivoFileEntryMivo*>(entry);
    if (design == nullptr || design->Container() == nullptr || part < 0) return false;
    // Turns the running part number into a set and an item: with sets of 3 and 4 items, part 5
    // becomes 5 - 3 = 2, the third item of the second set.
    for (const auto& set : design->Container()->ExtraContentsTags()) {
        if (static_cast<std::size_t>(part) >= set->items.size()) {
            part -= static_cast<int>(set->items.size());
            continue;
        }
        std::unique_ptr<CQZ_Image> picture =
            set->items[static_cast<std::size_t>(part)]->LoadThumbnail(entry->path);
        if (!picture) return false;
        CQZ_EntryDrawingScope scope(target);
        DrawPictureAtCorner(target, {0, 0, kCell, kCell}, std::move(*picture));
        return true;
    }
    return false;
}

void CQZ_MivoControlMyLibraryThumbnailsUI::BuildPartStrip() {
    int count = 0;
    for (const THUMB_PART_GROUP& group : partGroups) count += group.count;
    // The parts of all groups stand in one row without gaps, so part k starts at k * kCell. At
    // least one cell is made, even with no parts.
    MakeSurface(&partStrip, std::max(count, 1) * kCell, kCell, DRAW_SURFACE_WINDOW);
    FillDrawSurface(&partStrip, kBlack);
    if (work.surface == nullptr) SetupDrawSurface(&work, kCell, kCell, DRAW_SURFACE_IMAGE);
    for (int k = 0; k < count; ++k) {
        FillDrawSurface(&work, kWhite);
        SetDrawSurfaceColor(&work, kBlack);
        cairo_set_line_width(work.context, 2.0);
        // A part without a thumbnail leaves the work surface white and still takes its cell, which
        // keeps the numbering in step.
        DrawPart(expandedEntry, k, &work);
        if (frameIcon != nullptr)
            DrawSurfaceIcon(&partStrip, frameIcon, k * kCell + 2, 2, kHoverSize, kHoverSize);
        // The picture goes over the frame's middle: 10 pixels in, 80 wide, with 10 left on the far
        // side of the 100-pixel cell.
        StretchRect(&work, 0, 0, SurfaceWidth(work), SurfaceHeight(work), &partStrip,
                    k * kCell + 10, 10, 80, 80);
    }
}

// Adds one caption band and the capped rows for each group. Groups of 3 and 7 parts in 5 columns
// at pitch 60, with two or more rows visible, take 16 + 60 + 16 + 120 = 212 pixels.
int CQZ_MivoControlMyLibraryThumbnailsUI::MeasurePartArea() const {
    if (expandedEntry == nullptr || geometry.columns < 1) return 0;
    int height = 0;
    for (const THUMB_PART_GROUP& group : partGroups)
        height += kCaptionHeight + static_cast<int>(GroupRows(group.count) * geometry.pitch);
    return height;
}

// Recomputes the geometry and redraws the layer and the screen. resetScroll sends a new range to
// the host; rebuild forces the strip, the part groups and the part strip to be made anew. The
// final copy wipes the selection shades from the screen, so a caller that wants them draws them
// afterwards, as Invalidate does.
void CQZ_MivoControlMyLibraryThumbnailsUI::Layout(bool resetScroll, bool rebuild) {
    geometry = ComputeThumbGridGeometry(zoom, clientWidth, clientHeight);
    const double p = geometry.pitch;
    if (folder == nullptr) {
        MakeSurface(&screen, clientWidth + kScreenMargin, geometry.gridHeight + kScreenMargin,
                    DRAW_SURFACE_WINDOW);
        MakeSurface(&layer, SurfaceWidth(screen), SurfaceHeight(screen));
        FillDrawSurface(&layer, kThumbBackground);
        CopyLayerToScreen();
        totalRows = 0;
        contentWidth = clientWidth;
        contentHeight = clientHeight;
        return;
    }
    const int n = EntryCount();
    int rows = 0;
    if (geometry.columns > 0 && geometry.columns < n) {
        rows = (n + geometry.columns - 1) / geometry.columns;
    } else if (geometry.columns > 0) {
        // Three entries where five would fit give 3 columns. An empty folder gives 0 columns,
        // which is why the code below tests the count before dividing by it.
        geometry.columns = n;  // one short row
    }
    contentWidth = std::max(static_cast<int>(geometry.columns * p), clientWidth);
    contentHeight =
        std::max(static_cast<int>(std::max(rows, geometry.visibleRows) * p), clientHeight);
    // Opening counts as open because the animation cuts its frames from a layer that already shows
    // the parts. Closing does not count, so no layout may run before its animation has finished.
    const bool withParts =
        (mode == THUMB_MODE_PARTS || mode == THUMB_MODE_OPENING) && expandedEntry != nullptr;
    // Without a rebuild, such as after a scroll, the groups found earlier are used again.
    if (withParts && rebuild) partGroups = PartGroups(expandedEntry);
    if (!withParts) partGroups.clear();
    partAreaHeight = withParts ? MeasurePartArea() : 0;
    MakeSurface(&screen, clientWidth + kScreenMargin, geometry.gridHeight + kScreenMargin,
                    DRAW_SURFACE_WINDOW);
    MakeSurface(&layer, SurfaceWidth(screen), SurfaceHeight(screen) + partAreaHeight);
    // Unlike rows above, this counts a single short row too. For 23 entries in 5 columns at pitch
    // 100 it gives 5 rows, or 500 pixels; a client height of 320 leaves a scroll range of 180. The
    // range goes out before the strip is built, because the builders ask the host for the
    // position.
    totalRows = geometry.columns < 1 ? 0 : (n + geometry.columns - 1) / geometry.columns;
    if (resetScroll && host != nullptr)
        host->SetScrollRange(std::max(static_cast<int>(totalRows * p) - clientHeight, 0));
    if (gridKind == THUMB_KIND_FONTS)
        BuildGlyphStrip(rebuild);
    else
        BuildStrip(rebuild);

    // Rows at a whole-pixel pitch replace their cells outright: only the
    // rest of the layer needs the background then.
    const bool wholeRows = !withParts && geometry.columns > 0 && p == std::floor(p);
    if (!wholeRows) FillDrawSurface(&layer, kThumbBackground);
    // Must follow the strip builders, which set stripFirst. The expanded row is counted from the
    // first row in the strip and turns negative once it has scrolled off the top; the part area is
    // then not drawn.
    const int firstRow = geometry.columns > 0 ? stripFirst / geometry.columns : 0;
    const int expandedRow =
        withParts && geometry.columns > 0 ? expandedIndex / geometry.columns - firstRow : -1;
    int rowsBottom = 2;
    for (int k = 0; k < geometry.visibleRows && geometry.columns > 0; ++k) {
        const int first = k * geometry.columns;
        if (first >= stripCount) break;
        const int cells = std::min(geometry.columns, stripCount - first);
        // Rows below the expanded one move down by the part area. At pitch 100 with row 1 expanded
        // and an area of 232 pixels, row 2 starts at 2 + 200 + 232 = 434.
        const double top = 2 + k * p + (expandedRow >= 0 && k > expandedRow ? partAreaHeight : 0);
        // One copy serves the whole row, since the ring moves rows as units and the cells of a row
        // stay side by side in the strip.
        StretchRect(entryStrip, StripX(first), 0, cells * kCell, kCell, &layer, 2, top, cells * p,
                    p);
        if (wholeRows) {
            const int rowTop = static_cast<int>(top), rowBottom = static_cast<int>(top + p);
            // A short last row leaves space on its right that would still show the pixels of the
            // previous layout.
            FillDrawSurfaceRect(&layer,
                                {2 + static_cast<int>(cells * p), rowTop, SurfaceWidth(layer),
                                 rowBottom},
                                kThumbBackground);
            rowsBottom = rowBottom;
        }
        if (withParts) {
            // Everything but the expanded entry is dimmed behind its parts.
            DrawSurfaceFillRectAlpha(&layer,
                                     {2, static_cast<int>(top), clientWidth,
                                      static_cast<int>(top + p)},
                                     kBlack, 0.5);
            if (k == expandedRow) {
                const int column = expandedIndex % geometry.columns;
                // Copies the expanded cell a second time, over the shade just drawn, so that it
                // stands out at full brightness.
                StretchRect(entryStrip, StripX(expandedIndex - stripFirst), 0, kCell, kCell,
                            &layer, 2 + column * p, top, p, p);
            }
        }
    }
    // The layer was not filled in this case, so the strips above, left of and below the rows are
    // painted here; otherwise a reused surface would show old pixels there.
    if (wholeRows) {
        const int w = SurfaceWidth(layer), h = SurfaceHeight(layer);
        FillDrawSurfaceRect(&layer, {0, 0, w, 2}, kThumbBackground);
        FillDrawSurfaceRect(&layer, {0, 2, 2, h}, kThumbBackground);
        FillDrawSurfaceRect(&layer, {2, rowsBottom, w, h}, kThumbBackground);
    }
    if (withParts && expandedRow >= 0) {
        // Kept for DrawAnimationFrame, which cuts the layer at this line.
        partAreaTop = static_cast<int>(2 + (expandedRow + 1) * p);
        FillDrawSurfaceRect(&layer, {0, partAreaTop, clientWidth, partAreaTop + partAreaHeight},
                            kBlack);
        // The part strip loads thumbnails from the design's file, so a layout without rebuild uses
        // the existing strip, and makes one just if none was made yet.
        if (rebuild || SurfaceWidth(partStrip) <= 1) BuildPartStrip();
        // Each group: its name on a black caption band, then its parts in
        // rows of the visible columns.
        CQZ_MeasureDC font;
        font.Init();
        font.SetFontSize(12);
        SetDrawSurfaceFont(&layer, &font);
        double top = partAreaTop;
        int first = 0;
        for (const THUMB_PART_GROUP& group : partGroups) {
            const int captionTop = static_cast<int>(top);
            SetDrawSurfaceColor(&layer, kWhite);
            DrawSurfaceTextInRect(&layer, group.name.c_str(),
                                  {4, captionTop, clientWidth, captionTop + kCaptionHeight - 3}, 0);
            top += kCaptionHeight;
            const int rows = GroupRows(group.count);
            for (int r = 0; r < rows; ++r) {
                // The last row of a group can be short: 7 parts in 5 columns give rows of 5 and 2.
                // The source starts at the group's first part plus the parts of its earlier rows.
                const int inRow = std::min(geometry.columns, group.count - r * geometry.columns);
                StretchRect(&partStrip, (first + r * geometry.columns) * kCell, 0, inRow * kCell,
                            kCell, &layer, 2, top, inRow * p, p);
                top += p;
            }
            first += group.count;
        }
        font.Release();
    }
    CopyLayerToScreen();
}

// Glyph strips are drawn whole whenever the first glyph or the shape changes; unlike BuildStrip,
// no cells are kept.
void CQZ_MivoControlMyLibraryThumbnailsUI::BuildGlyphStrip(bool rebuild) {
    const int unit = std::max(static_cast<int>(geometry.pitch), 1);
    const int first = (ScrollPosition() / unit) * std::max(geometry.columns, 0);
    if (!rebuild && first == stripFirst && geometry.columns == stripColumns &&
        geometry.visibleRows == stripRows)
        return;
    const int n = EntryCount();
    const int count = first >= n ? 0 : std::min(geometry.columns * geometry.visibleRows, n - first);
    MakeSurface(entryStrip, StripCapacity() * kCell, kCell, DRAW_SURFACE_WINDOW);
    FillDrawSurface(entryStrip, kThumbBackground);
    if (work.surface == nullptr) SetupDrawSurface(&work, kCell, kCell, DRAW_SURFACE_IMAGE);
    // These three must be set before the loop, because StripX places the cells by them.
    stripFirst = first;
    stripColumns = geometry.columns;
    stripRows = geometry.visibleRows;
    CQZ_Color grey{};
    grey.SetRgb(100 / 255.0, 100 / 255.0, 100 / 255.0);
    int drawn = 0;
    for (; drawn < count; ++drawn) {
        CQZ_MivoObject* glyph = GlyphAt(first + drawn);
        // Ends the strip early. stripCount then holds the glyphs really drawn, and Layout and
        // DrawHover do not go past it.
        if (glyph == nullptr) break;
        FillDrawSurface(&work, kWhite);
        SetDrawSurfaceColor(&work, kBlack);
        cairo_set_line_width(work.context, 2.0);
        glyph->RenderThumbnail(&work, {0, 0, kCell, kCell},
                               static_cast<RENDER_FLAGS>(RENDER_FILL_COLOR_ARG |
                                                         RENDER_STROKE_COLOR_ARG),
                               &grey, &grey);
        const int x = StripX(drawn);
        if (frameIcon != nullptr)
            DrawSurfaceIcon(entryStrip, frameIcon, x + 2, 2, kHoverSize, kHoverSize);
        // Glyphs get a smaller box than designs: 12 + 76 + 12 fills the 100-pixel cell and leaves
        // them centred.
        StretchRect(&work, 0, 0, kCell, kCell, entryStrip, x + 12, 12, 76, 76);
    }
    stripCount = drawn;
}

// Brings the strip to the current scroll position. It returns at once when first entry, columns
// and rows are unchanged, so a scroll within one row costs no drawing.
void CQZ_MivoControlMyLibraryThumbnailsUI::BuildStrip(bool rebuild) {
    const int unit = std::max(static_cast<int>(geometry.pitch), 1);
    const int first = (ScrollPosition() / unit) * std::max(geometry.columns, 0);
    if (!rebuild && first == stripFirst && geometry.columns == stripColumns &&
        geometry.visibleRows == stripRows)
        return;
    if (folder == nullptr) return;
    const int n = EntryCount();
    const int count = first >= n ? 0 : std::min(geometry.columns * geometry.visibleRows, n - first);
    // The strip is a ring of the visible rows: a scroll by whole rows keeps
    // the rows still visible where they are and draws only the new ones
    // over the rows that left.
    const bool sameShape = !rebuild && stripFirst >= 0 && geometry.columns == stripColumns &&
                           geometry.visibleRows == stripRows && entryStrip->surface != nullptr;
    int keptFrom = 0, keptTo = 0;  // positions [keptFrom, keptTo) from `first` already drawn
    if (sameShape) {
        // Take 5 columns, 4 rows and a strip holding entries 10 to 29. Scrolling down one row
        // makes first 15: keptFrom is 0 and keptTo is 30 - 15 = 15, so positions 15 to 19 are
        // drawn. Scrolling up instead makes first 5: positions 5 to 19 are kept and 0 to 4 are
        // drawn. A jump too far for any overlap leaves an empty range.
        keptFrom = std::clamp(stripFirst - first, 0, count);
        keptTo = std::clamp(stripFirst + stripCount - first, keptFrom, count);
    }
    // The strip keeps a device context: the frame icons are drawn through it.
    MakeSurface(entryStrip, StripCapacity() * kCell, kCell, DRAW_SURFACE_WINDOW);
    // With the same shape the surface kept its pixels, and a fill here would lose the rows that
    // are to be reused.
    if (!sameShape) FillDrawSurface(entryStrip, kThumbBackground);
    if (work.surface == nullptr) {
        const int workSize = gridKind == THUMB_KIND_PATTERNS ? kPatternWork : kCell;
        SetupDrawSurface(&work, workSize, workSize, DRAW_SURFACE_IMAGE);
    }
    // StripX reads these values, so they change after the kept range was worked out from the old
    // ones and before the first cell is placed.
    stripFirst = first;
    stripColumns = geometry.columns;
    stripRows = geometry.visibleRows;
    for (int i = 0; i < count; ++i) {
        if (i >= keptFrom && i < keptTo) continue;
        CQZ_MivoFileEntry* entry = GetEntry(first + i);
        if (entry == nullptr) break;
        const int x = StripX(i);
        // The cell still holds an entry that scrolled away, and the new frame would otherwise be
        // drawn over it.
        if (sameShape) FillDrawSurfaceRect(entryStrip, {x, 0, x + kCell, kCell}, kThumbBackground);
        DrawEntryTemplate(entry, i);
    }
    stripCount = std::max(count, 0);
}

// Never less than 1, so the strip has a valid width even for an empty folder.
int CQZ_MivoControlMyLibraryThumbnailsUI::StripCapacity() const {
    return std::max(geometry.columns * geometry.visibleRows, 1);
}

// Turns a position counted from stripFirst into a pixel column of the ring. With 5 columns, 4 rows
// and stripFirst 15, position 15 lies in ring row (3 + 3) % 4 = 2. That row held entries 10 to 14
// while stripFirst was 10, exactly those that left. The clamps avoid a division by zero before the
// first build.
int CQZ_MivoControlMyLibraryThumbnailsUI::StripX(int relative) const {
    const int columns = std::max(stripColumns, 1), rows = std::max(stripRows, 1);
    const int ringRow = (std::max(stripFirst, 0) / columns + relative / columns) % rows;
    return (ringRow * columns + relative % columns) * kCell;
}

void CQZ_MivoControlMyLibraryThumbnailsUI::DrawEntryTemplate(CQZ_MivoFileEntry* entry, int slot) {
    // The work surface is shared by the cells, so the previous preview has to be wiped first.
    FillDrawSurface(&work, kWhite);
    SetDrawSurfaceColor(&work, kBlack);
    cairo_set_line_width(work.context, 2.0);
    const int x = StripX(slot);
    // The frame first: the preview covers its middle.
    if (frameIcon != nullptr) DrawSurfaceIcon(entryStrip, frameIcon, x + 2, 2, kHoverSize, kHoverSize);
    switch (gridKind) {
    case THUMB_KIND_PATTERNS:
        // Patterns draw their own thumbnail at the work surface's size.
        entry->DrawThumbnail(&work, {0, 0, kPatternWork, kPatternWork}, 0);
        // Copied pixel for pixel: the preview is already 80 wide, and scaling would blur it.
        DrawSurfaceImageAt(&work, x + 10, 10, 0, 0, kPatternWork, kPatternWork, entryStrip);
        break;
    case THUMB_KIND_CANVAS:
        entry->DrawPreview(&work, {0, 0, kCell, kCell}, 0);
        StretchRect(&work, 0, 0, kCell, kCell, entryStrip, x + 12, 12, 80, 80);
        break;
    default:
        entry->DrawPreview(&work, {0, 0, kCell, kCell}, 0);
        // The preview covers the 80 x 80 box of the cell's template.
        StretchRect(&work, 0, 0, kCell, kCell, entryStrip, x + 10, 10, 80, 80);
        // The icon is loaded for the designs grid alone, so the null test also keeps the mark off
        // the projects grid, which shares this case.
        if (partsIcon != nullptr && entry->HasExtraContents())
            DrawSurfaceIcon(entryStrip, partsIcon, x + 2, 2, kHoverSize, kHoverSize);
        break;
    }
}

// Places are counted from the strip's first entry, without the scroll remainder: with stripFirst
// 10, 5 columns and pitch 100, entry 17 is relative 7 and goes to x 200, y 100. Entries scrolled
// off the top are skipped; those below fall outside the surface.
void CQZ_MivoControlMyLibraryThumbnailsUI::DrawSelection(DRAW_SURFACE* surface) {
    CQZ_MivoFileEntrySelection* selection = Selection();
    if (selection == nullptr || geometry.columns < 1) return;
    const double p = geometry.pitch;
    for (const auto& [index, entry] : selection->entries) {
        const int relative = index - stripFirst;
        if (relative < 0 || entry == nullptr) continue;
        const int x = static_cast<int>((relative % geometry.columns) * p);
        const int y = static_cast<int>((relative / geometry.columns) * p);
        DrawSurfaceFillRectAlpha(surface, {x, y, static_cast<int>(x + p), static_cast<int>(y + p)},
                                 kThumbSelectionShade, 0.4);
    }
}

// Copies the selected cells from the layer to the same places and returns the rectangle around
// them. Cells at (100, 0) and (300, 200) of size 100 give 100, 0, 400, 300. With nothing to draw,
// the 1 x 1 rectangle comes back, so the caller still gets a usable size.
platform::RECT CQZ_MivoControlMyLibraryThumbnailsUI::DrawDragImage(DRAW_SURFACE* surface) {
    CQZ_MivoFileEntrySelection* selection = Selection();
    platform::RECT bounds{0, 0, 1, 1};
    if (selection == nullptr || selection->entries.empty() || geometry.columns < 1) return bounds;
    const double p = geometry.pitch;
    bool first = true;
    for (const auto& [index, entry] : selection->entries) {
        const int relative = index - stripFirst;
        if (relative < 0 || entry == nullptr) continue;
        const int x = static_cast<int>((relative % geometry.columns) * p);
        const int y = static_cast<int>((relative / geometry.columns) * p);
        const int size = static_cast<int>(p);
        DrawSurfaceImageAt(&layer, x, y, x, y, size, size, surface);
        const platform::RECT cell{x, y, x + size, y + size};
        // The first cell replaces the starting rectangle; joining it instead would pull the union
        // to the top left corner.
        if (first) {
            bounds = cell;
            first = false;
        } else {
            bounds.left = std::min(bounds.left, cell.left);
            bounds.top = std::min(bounds.top, cell.top);
            bounds.right = std::max(bounds.right, cell.right);
            bounds.bottom = std::max(bounds.bottom, cell.bottom);
        }
    }
    return bounds;
}

void CQZ_MivoControlMyLibraryThumbnailsUI::BeginDrag(int x, int y) {
    // The cells are drawn on white at their places, then cut to their union.
    DRAW_SURFACE whole;
    InitDrawSurface(&whole);
    SetupDrawSurface(&whole, std::max(SurfaceWidth(layer), 1), std::max(SurfaceHeight(layer), 1),
                     DRAW_SURFACE_IMAGE);
    FillDrawSurface(&whole, kWhite);
    const platform::RECT bounds = DrawDragImage(&whole);
    const int w = std::max(static_cast<int>(bounds.right - bounds.left), 1);
    const int h = std::max(static_cast<int>(bounds.bottom - bounds.top), 1);
    MakeSurface(&dragPicture, w, h);
    DrawSurfaceImageAt(&whole, 0, 0, bounds.left, bounds.top, w, h, &dragPicture);
    FreeDrawSurface(&whole);
    // The pointer's place inside the cut picture: a press position of 130, 50 with bounds from
    // 100, 0 gives 30, 50.
    dragHotX = x - bounds.left;
    dragHotY = y - bounds.top;
    dragStarted = true;
    tracking = THUMB_TRACK_DRAGGING;
}

// Takes the hover's place in content coordinates. The same x and y must be passed to draw and to
// remove, or the wrong rectangle is restored.
void CQZ_MivoControlMyLibraryThumbnailsUI::DrawHover(int index, int x, int y, bool remove) {
    const int s = ScrollPosition();
    // Takes off the whole rows scrolled away, as the screen surface starts at a row boundary. At
    // pitch 100, position 250 and y 304 this gives 304 - 250 + 50 - 10 = 94, which is 8 pixels
    // above the cell drawn at 102.
    const int top = y - s + PresentOffset() - 10;
    const int left = x - 10;
    if (remove) {
        // The layer has no hover on it, so copying the same rectangle back erases it.
        DrawSurfaceImageAt(&layer, left, top, left, top, kHoverSize, kHoverSize, &screen);
        return;
    }
    const int relative = index - stripFirst;
    if (relative < 0 || relative >= stripCount) return;
    // Comes from the strip and not from the layer, so the thumbnail appears at its full 96 pixels
    // whatever the zoom.
    StretchRect(entryStrip, StripX(relative) + 2, 2, kHoverSize, kHoverSize, &screen, left, top,
                kHoverSize, kHoverSize);
    CQZ_MivoFileEntrySelection* selection = Selection();
    // The strip carries no selection shade, so a selected entry needs it again on its hover.
    if (selection != nullptr && selection->GetEntry(index) != nullptr)
        DrawSurfaceFillRectAlpha(&screen, {left, top, left + kHoverSize, top + kHoverSize},
                                 kThumbSelectionShade, 0.4);
}

// Can be called with no hover showing. The index is cleared after the restore, which still needs
// the stored place.
void CQZ_MivoControlMyLibraryThumbnailsUI::RemoveHover() {
    if (hoverIndex >= 0) DrawHover(hoverIndex, hoverX, hoverY, true);
    hoverIndex = -1;
}

bool CQZ_MivoControlMyLibraryThumbnailsUI::ActivateAt(int x, int y) {
    if (mode == THUMB_MODE_BUSY) return false;
    doubleClickSeen = false;
    // The hit is remembered even when it is no entry; a press on a part or beside the cells
    // returns false.
    const THUMB_HIT hit = HitTest(x, y, 0);
    pressedIndex = hit.index;
    CQZ_MivoFileEntry* entry = hit.partHit ? nullptr : GetEntry(hit.index);
    if (entry == nullptr) return false;
    if (host != nullptr) host->ActivateEntry(entry);
    return true;
}

bool CQZ_MivoControlMyLibraryThumbnailsUI::OnMouseDown(int x, int y, std::uint32_t keys) {
    if (mode == THUMB_MODE_BUSY) return false;
    if (gridKind == THUMB_KIND_FONTS) {
        // A press places a copy of the glyph: the glyph set keeps its own.
        const THUMB_HIT hit = HitTest(x, y, 0);
        pressedIndex = hit.index;
        CQZ_MivoObject* glyph = GlyphAt(hit.index);
        if (glyph != nullptr && host != nullptr) {
            // The copy is handed to the host, and the grid keeps no pointer to it.
            if (CQZ_MivoObject* copy = glyph->CreateCopy(true)) host->InsertObject(copy);
        }
        return false;
    }
    if (PicksOnPress()) {
        // A mat template or pattern is picked by the press itself; the pane
        // hands it to its window (a press beside the cells only clears the
        // status text).
        const THUMB_HIT hit = HitTest(x, y, 0);
        pressedIndex = hit.index;
        if (host != nullptr) host->ActivateEntry(GetEntry(hit.index));
        return true;
    }
    SelectAt(x, y, keys);
    return true;
}

bool CQZ_MivoControlMyLibraryThumbnailsUI::OnMouseUp(int x, int y, std::uint32_t keys) {
    // In these grids the press has already done the work, so the release must not activate the
    // entry again.
    if (mode == THUMB_MODE_BUSY || PicksOnPress() || gridKind == THUMB_KIND_FONTS) return false;
    ReleaseAt(x, y, keys);
    return true;
}

bool CQZ_MivoControlMyLibraryThumbnailsUI::OnDoubleClick(int /*x*/, int /*y*/,
                                                         std::uint32_t /*keys*/) {
    if (mode == THUMB_MODE_BUSY || PicksOnPress() || gridKind == THUMB_KIND_FONTS) return false;
    ++doubleClicks;
    // The projects grid has no parts: its double click is two activations.
    if (gridKind == THUMB_KIND_PROJECTS) return true;
    // The usual order is press, release, double click, release. The first release left a click
    // waiting for the timer, and clearing the flag makes that tick do nothing. The second flag
    // stops the last release from starting another one.
    clickPending = false;
    doubleClickSeen = true;
    if (mode == THUMB_MODE_GRID && partsEnabled) {
        // The entry comes from the press that began the double click, not from the pointer's
        // present place.
        CQZ_MivoFileEntry* entry = GetEntry(pressedIndex);
        if (entry != nullptr && entry->kind == MIVO_ENTRY_DESIGN && entry->HasExtraContents()) {
            expandedEntry = entry;
            expandedIndex = pressedIndex;
            OpenParts();
        }
    }
    return true;
}

// Stores what was pressed and sets the tracking state, which OnMouseMove and ReleaseAt then act
// on. Activation is left to the release, because a press may still turn into a drag.
void CQZ_MivoControlMyLibraryThumbnailsUI::SelectAt(int x, int y, std::uint32_t keys) {
    doubleClickSeen = false;
    const THUMB_HIT hit = HitTest(x, y, 0);
    // From here on pressedIndex is a part number if this is true and an entry index if not; the
    // release and the click timer read the two together.
    lastHitPart = hit.partHit;
    pressedIndex = hit.index;
    CQZ_MivoFileEntrySelection* selection = Selection();
    CQZ_MivoFileEntry* entry = hit.partHit ? nullptr : GetEntry(hit.index);
    if (entry == nullptr || selection == nullptr) {
        tracking = THUMB_TRACK_NONE;
        // The tracking state stays at none, and ReleaseAt still takes such a press through its
        // ordinary click path.
        if (hit.partHit) return;  // a press on a part selects nothing
        if (selection != nullptr) selection->Clear();
        Invalidate(3);
        // A rubber band starts just with the parts closed; its far corner is the press position
        // stored here.
        if (mode == THUMB_MODE_GRID) {
            tracking = THUMB_TRACK_RUBBER_BAND;
            pressX = x;
            pressY = y;
        }
        return;
    }
    tracking = THUMB_TRACK_PRESSED;
    const bool shift = (keys & platform::MK_SHIFT) != 0;
    const bool ctrl = (keys & platform::MK_CONTROL) != 0;
    const int d = hit.index;
    if (shift) {
        if (selection->entries.empty()) {
            selection->Add(d, entry);
        } else {
            // Both ends are fixed before the loop, so changes to the anchor while adding cannot
            // bend the range. With the anchor at 3 and a press on 7, entries 3 to 7 are added;
            // there is no clearing first, so an earlier pick outside the range stays.
            const int from = std::min(d, selection->anchor), to = std::max(d, selection->anchor);
            for (int i = from; i <= to; ++i) {
                CQZ_MivoFileEntry* e = GetEntry(i);
                if (e == nullptr) break;
                selection->Add(i, e);
            }
        }
        Invalidate(3);
        // This state makes the release leave the new selection alone; as an ordinary press it
        // would clear it and activate the entry.
        tracking = THUMB_TRACK_MODIFIED;
        return;
    }
    if (ctrl) {
        if (selection->GetEntry(d) != nullptr) {
            selection->entries.erase(d);  // the anchor stays
        } else {
            selection->Add(d, entry);
        }
        Invalidate(3);
        tracking = THUMB_TRACK_MODIFIED;
        return;
    }
    // A press on an entry that is already selected keeps the whole selection, so several entries
    // can be dragged together. The release clears it if no drag follows.
    if (selection->GetEntry(d) == nullptr) {
        selection->Clear();
        selection->Add(d, entry);
        Invalidate(3);
    }
    pressX = x;
    pressY = y;
    tracking = THUMB_TRACK_PRESSED;
}

void CQZ_MivoControlMyLibraryThumbnailsUI::ReleaseAt(int x, int y, std::uint32_t /*keys*/) {
    CQZ_MivoFileEntrySelection* selection = Selection();
    switch (tracking) {
    case THUMB_TRACK_DRAGGING: {
        // The state is reset before the host is called, so moves or releases arriving during the
        // drop no longer count as a drag.
        tracking = THUMB_TRACK_NONE;
        FreeDrawSurface(&dragPicture);
        // A non-null selection implies a host, so the calls below need no test of their own.
        if (selection == nullptr || selection->entries.empty()) return;
        // The host's own drop targets come first. If none takes the selection, it is inserted when
        // the point, turned into screen coordinates, lies over the mat view.
        if (!host->DropSelectionAt(x, y) && host->IsMatViewAt(screenX + x, screenY + y))
            host->InsertLibraryEntries(*selection, screenX + x, screenY + y);
        selection->Clear();
        Invalidate(3);
        return;
    }
    case THUMB_TRACK_RUBBER_BAND:
        tracking = THUMB_TRACK_NONE;
        // Repaints from the layer to remove the dashed frame, and shades the entries that the band
        // picked.
        Invalidate(3);
        return;
    case THUMB_TRACK_MODIFIED: tracking = THUMB_TRACK_NONE; return;
    default: break;
    }
    tracking = THUMB_TRACK_NONE;
    // A plain click activates and does not select, so the selection made by the press is dropped.
    if (selection != nullptr && !selection->entries.empty()) {
        selection->Clear();
        Invalidate(3);
    }
    const THUMB_HIT hit = HitTest(x, y, 0);
    // Press and release must meet on the same cell to count as a click.
    if (hit.index != pressedIndex || host == nullptr) return;
    CQZ_MivoFileEntry* entry = lastHitPart ? nullptr : GetEntry(pressedIndex);
    const bool multiPart = partsEnabled && entry != nullptr && entry->kind == MIVO_ENTRY_DESIGN &&
                           entry->HasExtraContents();
    // Where a double click has a meaning of its own, a single click has to wait for the timer.
    // Designs without parts in the closed grid skip this and activate at once.
    if (partsEnabled && (mode == THUMB_MODE_PARTS || multiPart)) {
        if (doubleClickSeen) return;
        if (!clickPending) {
            clickPending = true;
            StartClickTimer();
        }
        return;
    }
    host->ActivateEntry(entry);
}

void CQZ_MivoControlMyLibraryThumbnailsUI::OnClickTimer() {
    if (!clickPending || host == nullptr) {
        clickPending = false;
        return;
    }
    // Cleared before acting, so a further tick without a new click does nothing.
    clickPending = false;
    if (mode == THUMB_MODE_GRID) {
        host->ActivateEntry(GetEntry(pressedIndex));
        return;
    }
    if (mode != THUMB_MODE_PARTS) return;
    // With the parts open, a click on a part loads it in full and inserts it, one on the expanded
    // entry activates that entry, and one elsewhere closes the parts. A part that cannot be loaded
    // closes them as well.
    if (lastHitPart) {
        if (CQZ_MivoObject* part = LoadPart(expandedIndex, pressedIndex, false)) {
            host->InsertObject(part);
            return;
        }
        CloseParts();
        return;
    }
    if (pressedIndex >= 0 && pressedIndex == expandedIndex) {
        host->ActivateEntry(GetEntry(pressedIndex));
        return;
    }
    CloseParts();
}

void CQZ_MivoControlMyLibraryThumbnailsUI::StartClickTimer() {
    if (host != nullptr) host->StartClickTimer();
}

// The mode must change before the layout, which includes the parts while opening. The layout in
// turn sets the area's top and height, which the first frame and the timer need.
void CQZ_MivoControlMyLibraryThumbnailsUI::OpenParts() {
    RemoveHover();
    mode = THUMB_MODE_OPENING;
    Layout(true, true);  // the layer holds the open picture
    animationOffset = 0;
    DrawAnimationFrame(0);
    StartAnimationTimer();
}

// No layout runs here: in the closing mode it would drop the parts and set the area height to 0,
// and the frames still need both.
void CQZ_MivoControlMyLibraryThumbnailsUI::CloseParts() {
    RemoveHover();
    mode = THUMB_MODE_CLOSING;  // the layer still holds the open picture
    animationOffset = partAreaHeight;
    DrawAnimationFrame(animationOffset);
    StartAnimationTimer();
}

void CQZ_MivoControlMyLibraryThumbnailsUI::DrawAnimationFrame(int offset) {
    const int width = SurfaceWidth(screen);
    const int height = SurfaceHeight(screen);
    FillDrawSurface(&screen, kBlack);
    // The upper piece down to the part area, as much of the part area as is
    // uncovered, then the lower piece right after it.
    const int upper = std::min(partAreaTop + offset, height);
    DrawSurfaceImageAt(&layer, 0, 0, 0, 0, width, upper, &screen);
    if (upper < height)
        DrawSurfaceImageAt(&layer, 0, upper, 0, partAreaTop + partAreaHeight, width,
                           height - upper, &screen);
}

void CQZ_MivoControlMyLibraryThumbnailsUI::OnAnimationTimer() {
    if (mode == THUMB_MODE_OPENING) {
        // The last step is shortened to end exactly at the full height: 232 pixels take 14 steps
        // of 16 and one of 8. An area of height 0 finishes on the first tick.
        animationOffset = std::min(animationOffset + kAnimationStep, partAreaHeight);
        DrawAnimationFrame(animationOffset);
        if (animationOffset >= partAreaHeight) {
            StopAnimationTimer();
            // The mode changes before the layout, so the final picture is drawn for the open
            // state.
            mode = THUMB_MODE_PARTS;
            Layout(true, true);
        }
    } else if (mode == THUMB_MODE_CLOSING) {
        animationOffset = std::max(animationOffset - kAnimationStep, 0);
        DrawAnimationFrame(animationOffset);
        if (animationOffset <= 0) {
            StopAnimationTimer();
            mode = THUMB_MODE_GRID;
            // Cleared before the layout, which then draws the plain grid without dimming.
            expandedEntry = nullptr;
            expandedIndex = -1;
            Layout(true, true);
        }
    }
}

bool CQZ_MivoControlMyLibraryThumbnailsUI::OnMouseMove(int x, int y, std::uint32_t /*keys*/) {
    // The screen holds animation frames in these modes, and a hover drawn or erased now would
    // spoil them.
    if (mode == THUMB_MODE_OPENING || mode == THUMB_MODE_CLOSING || mode == THUMB_MODE_BUSY)
        return false;
    if (tracking == THUMB_TRACK_DRAGGING) {
        if (host != nullptr) host->DragOverAt(x, y);
        return false;
    }
    if (tracking == THUMB_TRACK_RUBBER_BAND) {
        UpdateRubberBand(x, y);
        return false;
    }
    // The distance is tested on each axis alone: 20 pixels still count as a click, 21 start the
    // drag. SelectAt has made sure that the pressed entry is selected by then.
    if (tracking == THUMB_TRACK_PRESSED &&
        (std::abs(x - pressX) > kDragThreshold || std::abs(y - pressY) > kDragThreshold)) {
        BeginDrag(x, y);
        return false;
    }
    const THUMB_HIT hit = HitTest(x, y, 0);
    if (host != nullptr) {
        if (partsEnabled && hit.partHit) {
            // The part's name comes from a names-only load.
            std::unique_ptr<CQZ_MivoObject> part(LoadPart(expandedIndex, hit.index, true));
            host->ShowStatusText(part != nullptr ? PartName(part.get()) : std::u16string());
        } else {
            host->ShowEntryName(GetEntry(hit.index));
        }
    }
    const bool something =
        hit.index >= 0 && (hit.partHit || (gridKind == THUMB_KIND_FONTS
                                               ? GlyphAt(hit.index) != nullptr
                                               : GetEntry(hit.index) != nullptr));
    // DrawHover takes 10 off again, so the picture sits slightly up and left of its cell.
    const int newX = hit.cellX + 4, newY = hit.cellY + 4;
    // The old hover is erased just when the cell changed. Redrawing it in place below does no
    // harm, since the copy replaces the pixels before the shade is blended on.
    if (hoverIndex >= 0 && (!something || hit.index != hoverIndex || newX != hoverX ||
                            newY != hoverY))
        RemoveHover();
    if (something && !hit.partHit) {
        hoverIndex = hit.index;
        hoverX = newX;
        hoverY = newY;
        DrawHover(hoverIndex, hoverX, hoverY, false);
        // The count doubles as a mark that the timer is running, so further moves do not start it
        // again.
        if (hoverCount <= 0) {
            hoverCount = 1;
            StartHoverTimer();
        }
    }
    return true;
}

// Takes the hover away after the pointer has left the grid, when no more moves arrive to do it.
// The first tick with the cursor outside brings the count from 1 to 0, stops the timer and erases
// the picture.
void CQZ_MivoControlMyLibraryThumbnailsUI::OnHoverTimer(bool cursorInside) {
    if (dragStarted || hoverCount <= 0) return;
    if (!cursorInside) --hoverCount;
    if (hoverCount <= 0) {
        StopHoverTimer();
        RemoveHover();
    }
}

void CQZ_MivoControlMyLibraryThumbnailsUI::UpdateRubberBand(int x, int y) {
    CQZ_MivoFileEntrySelection* selection = Selection();
    if (selection == nullptr) return;
    const int left = std::min(x, pressX), right = std::max(x, pressX);
    const int top = std::min(y, pressY), bottom = std::max(y, pressY);
    // Each move rebuilds the selection from nothing, so entries leave it when the band shrinks.
    selection->Clear();
    const int columns = geometry.columns;
    // The cells at three corners span the block. With 5 columns, corners 6, 8 and 16 give (16 - 6)
    // / 5 = 2, so three rows are added: 6 to 8, 11 to 13 and 16 to 18. If a corner finds no cell,
    // nothing is selected.
    const int f = HitTest(left, top, 3).index;
    const int g = HitTest(right, top, 3).index;
    const int h = HitTest(left, bottom, 3).index;
    if (columns >= 1 && f >= 0 && g >= 0 && h >= 0) {
        for (int r = 0; r <= (h - f) / columns; ++r) {
            for (int i = f + r * columns; i <= g + r * columns; ++i) {
                CQZ_MivoFileEntry* e = GetEntry(i);
                if (e == nullptr) break;
                selection->Add(i, e);
            }
        }
    }
    // The copy erases the frame and the shades of the previous move without a new layout.
    CopyLayerToScreen();
    DrawSelection(&screen);
    cairo_t* cr = screen.context;
    if (cr == nullptr) return;
    const double dash[2] = {2.0, 2.0};
    // The band is in window coordinates, while the screen surface starts at a row boundary, so the
    // remainder is added. The half pixels put the one-pixel line on pixel centres, which keeps it
    // sharp.
    const int shift = PresentOffset();
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.5333, 0.5333, 0.5333);
    cairo_set_line_width(cr, 1.0);
    cairo_set_dash(cr, dash, 2, 0.0);
    cairo_rectangle(cr, left + 0.5, top + shift + 0.5, right - left, bottom - top);
    cairo_stroke(cr);
    cairo_restore(cr);
}

bool CQZ_MivoControlMyLibraryThumbnailsUI::OnRightMouseUp(int x, int y, std::uint32_t /*keys*/) {
    const THUMB_HIT hit = HitTest(x, y, 0);
    // Parts and empty places have no menu. The selection is not changed by a right click.
    CQZ_MivoFileEntry* entry = hit.partHit ? nullptr : GetEntry(hit.index);
    if (entry == nullptr) return false;
    ShowContextMenu(entry, x, y);
    return true;
}
