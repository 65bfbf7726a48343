// The layers list: rows, drawing, clicks, drags and the header row.
#include "panels/layers/layers_list.h"

#include <algorithm>
#include <cstdlib>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "platform/text/utf.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/object/object_types.h"
#include "panels/layers/layers_logic.h"
#include "platform/winsys/desktop_look_chrome.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/input.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "resources/resource_ids.h"
#include "ui/color/color_control_class.h"
#include "ui/controls/color_picker_service.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Shows the current page's objects as rows and turns mouse input into selection, visibility, lock,
// colour, folding and reordering changes. The UI class holds the cached rows, drag state and
// surfaces, while the window class adds real sizes, painting and messages. Redraw sets presented
// to 0, so the next paint runs Render into the base surface; a drag sets it to 1, which shows the
// overlay, a copy of that base with the drop line. The scroll position counts rows and is read
// from the panel's bar. The header class paints its strip independently.
constexpr const char16_t* kListClass = u"WNDCLASS_CONTROLMIVOLAYER";
constexpr const char16_t* kHeaderClass = u"WNDCLASS_CONTROLLAYERHEADER";
// A starting size for the base and overlay surfaces; EnsureSurfaces enlarges them when the list
// needs more and does not shrink them again.
constexpr int kFirstSurfaceWidth = 400;
constexpr int kFirstSurfaceHeight = 1000;
constexpr int kTemplateWidth = 600;
constexpr int kIconSize = 16;
constexpr int kThumbnailSize = 26;
// The answer to WM_GETDLGCODE: it keeps the dialog manager from taking keys for navigation, so
// they arrive as WM_KEYDOWN and WM_CHAR and can be forwarded to the mat view.
constexpr LRESULT kWantsAllKeys = 4;

constexpr COLORREF kListBackground = RGB(50, 50, 50);
constexpr COLORREF kRowNormal = RGB(200, 200, 200);
constexpr COLORREF kRowSelected = RGB(181, 213, 255);
constexpr COLORREF kHeaderTop = RGB(150, 150, 150);
constexpr COLORREF kHeaderBottom = RGB(135, 135, 135);
constexpr COLORREF kHeaderFrame = RGB(100, 100, 100);
constexpr COLORREF kHeaderBackground = RGB(179, 213, 151);

// Icon resources in LAYER_LIST_ICON order.
constexpr std::uint32_t kIconIds[LAYER_ICON_COUNT] = {
    res::IDI_LAYERS_EYE,          res::IDI_LAYERS_LOCK,        res::IDI_LAYERS_ARROW_RIGHT,
    res::IDI_LAYERS_ARROW_DOWN,   res::IDI_LAYERS_GROUP_CLOSED, res::IDI_LAYERS_GROUP_OPEN,
    res::IDI_LAYERS_FOLDER_CLOSED, res::IDI_LAYERS_FOLDER_OPEN, res::IDI_LAYERS_TEXT,
    res::IDI_LAYERS_OBJECT,
};

// The icon is loaded without LR_SHARED, so the caller owns it and must release it with
// DestroyIcon, as Initialize and both destructors do.
HICON LoadListIcon(std::uint32_t id) {
    return static_cast<HICON>(LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                         kIconSize, kIconSize, LR_DEFAULTCOLOR));
}

// The icon drawn once into a transparent picture; null when it cannot be.
cairo_surface_t* IconPicture(HICON icon) {
    if (icon == nullptr) return nullptr;
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kIconSize, kIconSize);
    // Without a DC the picture is released and null returned; DrawIcon then falls back to drawing
    // the HICON itself.
    HDC dc = CreateSurfaceDC(picture, kIconSize, kIconSize, 96.0, 96.0);
    if (dc == nullptr) {
        cairo_surface_destroy(picture);
        return nullptr;
    }
    DrawIconEx(dc, 0, 0, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
    DeleteDC(dc);
    cairo_surface_flush(picture);
    return picture;
}

void SetColor(cairo_t* cr, double grey) {
    cairo_set_source_rgb(cr, grey, grey, grey);
}

// A one-pixel line between pixel centres.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    // The half-pixel offset puts a line of width 1 exactly over one pixel row or column. On whole
    // coordinates cairo would spread it over two, at half strength each.
    cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
    cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_stroke(cr);
}

// A 3-pixel cross at the centre of an empty eye or lock slot.
void Cross(cairo_t* cr, int cx, int cy) {
    // The two bars overlap in the centre pixel. Both rectangles belong to one path and one fill,
    // so that pixel is painted once.
    cairo_rectangle(cr, cx - 1, cy, 3, 1);
    cairo_rectangle(cr, cx, cy - 1, 1, 3);
    cairo_fill(cr);
}

}  // namespace

// --- The logic --------------------------------------------------------------------------

CQZ_MivoControlLayersUI::CQZ_MivoControlLayersUI(CQZ_MivoWorkspaceUI* owner) : workspace(owner) {
    // Puts the surfaces into a defined empty state, so that the destructor can free them even when
    // Initialize never ran.
    InitDrawSurface(&baseSurface);
    InitDrawSurface(&overlaySurface);
    InitDrawSurface(&templateSurface);
}

CQZ_MivoControlLayersUI::~CQZ_MivoControlLayersUI() {
    FreeDrawSurface(&baseSurface);
    FreeDrawSurface(&overlaySurface);
    FreeDrawSurface(&templateSurface);
    for (int i = 0; i < LAYER_ICON_COUNT; ++i) {
        if (icons[i] != nullptr) DestroyIcon(icons[i]);
        if (iconPictures[i] != nullptr) cairo_surface_destroy(iconPictures[i]);
        icons[i] = nullptr;
        iconPictures[i] = nullptr;
    }
    font.Release();
}

// Marks the cached rows as stale without walking the page. Any number of calls before the next use
// costs one rebuild, because BuildRows sets the counter back to 0.
void CQZ_MivoControlLayersUI::InvalidateRows() {
    ++rebuildCounter;
}

// May run again on a live list: icons, pictures and font of the previous run are released before
// new ones are made. Render calls it when nothing has done so yet.
void CQZ_MivoControlLayersUI::Initialize() {
    for (int i = 0; i < LAYER_ICON_COUNT; ++i) {
        if (icons[i] != nullptr) DestroyIcon(icons[i]);
        if (iconPictures[i] != nullptr) cairo_surface_destroy(iconPictures[i]);
        icons[i] = LoadListIcon(kIconIds[i]);
        iconPictures[i] = IconPicture(icons[i]);
    }
    surfaceWidth = kFirstSurfaceWidth;
    surfaceHeight = kFirstSurfaceHeight;
    SetupDrawSurface(&baseSurface, surfaceWidth, surfaceHeight, DRAW_SURFACE_WINDOW);
    SetupDrawSurface(&overlaySurface, surfaceWidth, surfaceHeight, DRAW_SURFACE_WINDOW);
    font.Release();
    font.Init();
    font.SetFontSize(10);
    SetDrawSurfaceFont(&baseSurface, &font);
    // The templates depend on neither the window's size nor the page, so they are prepared here
    // once and not again when the surfaces grow.
    PrepareRowTemplates();
    initialized = true;
}

// Null when there is no workspace, no open document or no current page. The callers treat all
// three alike, as an empty list.
PAGE_DATA* CQZ_MivoControlLayersUI::CurrentPage() {
    if (workspace == nullptr) return nullptr;
    PROJECT_DOCUMENT* document = workspace->GetCurrentDocument();
    return document != nullptr ? document->currentPage : nullptr;
}

// Without a window the list is as wide as its surfaces and eight rows high; the window class
// answers with its client area instead.
int CQZ_MivoControlLayersUI::ClientWidth() {
    return surfaceWidth;
}

int CQZ_MivoControlLayersUI::ClientHeight() {
    return kLayerRowHeight * 8;
}

// Returns true when the picker answers 1. With no picker service the call counts as cancelled.
bool CQZ_MivoControlLayersUI::PickColor(CQZ_Color& color) {
    CQZ_ColorPickerService* picker = GetColorPickerService();
    return picker != nullptr && picker->PickColor(nullptr, &color) == 1;
}

void CQZ_MivoControlLayersUI::RedrawMat() {
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
}

// The scroll range is updated before the list is refreshed, because a changed row count can change
// the position from which drawing starts. Without a panel there is no bar and a plain redraw is
// enough.
void CQZ_MivoControlLayersUI::RefreshSection() {
    if (panel != nullptr) {
        panel->UpdateScrollRange();
        panel->RefreshList();
    } else {
        Redraw();
    }
}

// Stores, with the rows, the page, root and model serial they were built from. RowsOutOfDate
// compares exactly these, so anything new the rows depend on must be recorded here and checked
// there.
void CQZ_MivoControlLayersUI::BuildRows(PAGE_DATA* page) {
    BuildLayerRows(page, rows);
    rowCounter = static_cast<int>(rows.size());
    rowsPage = page;
    rowsRoot = page != nullptr ? page->root.get() : nullptr;
    rowsSerial = GetObjectModelSerial();
    rowsBuilt = true;
    rebuildCounter = 0;
}

// The stored page and root are only compared here, not dereferenced, so they may name a page that
// is already gone. The serial catches changes to the object model under an unchanged root, which
// would otherwise leave stale object pointers in the rows.
bool CQZ_MivoControlLayersUI::RowsOutOfDate(PAGE_DATA* page) {
    return !rowsBuilt || rebuildCounter > 0 || page != rowsPage ||
           (page != nullptr ? page->root.get() : nullptr) != rowsRoot ||
           GetObjectModelSerial() != rowsSerial;
}

int CQZ_MivoControlLayersUI::GetRowCount() {
    // Refreshes the cache before counting, so the methods that go through GetRowCount, such as
    // GetRow and GetRowsHeight, see current rows.
    if (PAGE_DATA* page = CurrentPage(); RowsOutOfDate(page)) BuildRows(page);
    return static_cast<int>(rows.size());
}

int CQZ_MivoControlLayersUI::GetRowsHeight() {
    return kLayerRowHeight * GetRowCount();
}

// An index outside the rows gives null rather than an error; SelectRow relies on this to turn a
// click on nothing into an empty selection.
CQZ_MivoObject* CQZ_MivoControlLayersUI::GetRow(int index) {
    const int count = GetRowCount();
    return index >= 0 && index < count ? rows[static_cast<std::size_t>(index)] : nullptr;
}

// The number of rows that do not fit, which is how far the list can scroll. Only whole rows count
// as visible: with 10 rows and a view of 8 rows plus one pixel, the result is 2. A negative height
// counts as 0. With rebuild false the cached rows are used as they are.
int CQZ_MivoControlLayersUI::GetOverflowRows(int viewHeight, bool rebuild) {
    if (rebuild) BuildRows(CurrentPage());
    const int visible = std::max(0, viewHeight) / kLayerRowHeight;
    return std::max(0, static_cast<int>(rows.size()) - visible);
}

int CQZ_MivoControlLayersUI::GetScrollPos() {
    return GetSectionScrollPos();
}

// The bar position is a row index, not pixels. Without a panel the list stays at row 0.
int CQZ_MivoControlLayersUI::GetSectionScrollPos() {
    return panel != nullptr ? panel->GetBarPos() : 0;
}

void CQZ_MivoControlLayersUI::SetSectionScrollPos(int position) {
    if (panel == nullptr) return;
    panel->SetBarPos(position);
    panel->ScrollListToBar();
}

// The list takes the focus on a click, so keys typed afterwards arrive here; passing them on keeps
// the mat's keyboard commands working.
void CQZ_MivoControlLayersUI::ForwardKeyDown(UINT key) {
    if (workspace == nullptr) return;
    if (CQZ_MivoControlMatUI* mat = workspace->GetMatView()) mat->OnKeyDown(key);
}

void CQZ_MivoControlLayersUI::ForwardChar(const MSG& message) {
    if (workspace == nullptr) return;
    if (CQZ_MivoControlMatUI* mat = workspace->GetMatView()) mat->OnChar(message);
}

// Zero means that the base surface must be rendered before it is shown. This version only records
// that; the window class also paints at once.
void CQZ_MivoControlLayersUI::Redraw() {
    presented = 0;
}

void CQZ_MivoControlLayersUI::SetPresentOverlay(bool overlay) {
    presented = overlay ? 1 : 0;
}

void CQZ_MivoControlLayersUI::SelectRow(int index) {
    SelectObject(GetRow(index));
}

// Replaces the selection by this object. A null or invisible object leaves the selection empty,
// and the workspace is told in either case.
void CQZ_MivoControlLayersUI::SelectObject(CQZ_MivoObject* object) {
    PAGE_DATA* page = CurrentPage();
    SELECTION_SET* selection = GetPageSelection(page);
    if (selection == nullptr) return;
    selection->Clear();
    if (object != nullptr && object->IsVisible()) selection->Add(object, false, false);
    if (workspace != nullptr) workspace->OnSelectionChanged();
    RedrawMat();
}

// Unlike SelectObject, this also selects a hidden object and leaves the mat undrawn, so a caller
// that wants the mat to follow must redraw it.
void CQZ_MivoControlLayersUI::SelectOnlyRow(int index) {
    SELECTION_SET* selection = GetPageSelection(CurrentPage());
    CQZ_MivoObject* object = GetRow(index);
    if (selection == nullptr) return;
    selection->Clear();
    if (object != nullptr) selection->Add(object, false, false);
    if (workspace != nullptr) workspace->OnSelectionChanged();
}

// --- Mouse ------------------------------------------------------------------------------

bool CQZ_MivoControlLayersUI::OnLButtonDown(int x, int y, bool shift) {
    pressSelected = false;
    PAGE_DATA* page = CurrentPage();
    if (page == nullptr) return false;
    SELECTION_SET* selection = GetPageSelection(page);
    BuildRows(page);
    // The division gives the row within the view and the bar position shifts it into the whole
    // list: with the bar at 3, a press in the second visible row hits index 4.
    const int row = GetScrollPos() + y / kLayerRowHeight;
    CQZ_MivoObject* object = row >= 0 && row < static_cast<int>(rows.size())
                                 ? rows[static_cast<std::size_t>(row)]
                                 : nullptr;
    if (object == nullptr) {
        // Below the last row: nothing is selected, and the side bar keeps
        // the section it shows.
        page->ClearSelection();
        pressedObject = nullptr;
        Redraw();
        RedrawMat();
        // A reference to the global preference itself, not a copy, so the saved value must be put
        // back after the notification or the user's setting would stay off.
        bool& autoSwitch = CQZ_Preferences::Global().auto_prop_tabs;
        const bool saved = autoSwitch;
        autoSwitch = false;
        if (workspace != nullptr) workspace->OnSelectionChanged();
        autoSwitch = saved;
        return false;
    }
    if (x >= 4 && x < 20) {
        object->SetVisible(!object->visible);
        // Hiding or locking an object drops the page's whole selection, not just this object;
        // showing or unlocking leaves the selection alone.
        if (!object->visible) page->ClearSelection();
        Redraw();
        RedrawMat();
        return true;
    }
    if (x >= 20 && x < 36) {
        object->SetLocked(!object->locked);
        if (object->locked) page->ClearSelection();
        Redraw();
        RedrawMat();
        return true;
    }
    if (x >= 40 && x < 48) {
        // DrawRow paints no colour box for a folder, so a click there is accepted without effect.
        if (object->type == OBJECT_TYPE_FOLDER) return true;
        // A copy of the colour, so a cancelled picker leaves the object unchanged. A chosen colour
        // goes to the layer the object belongs to, or to the object itself when it has none.
        CQZ_Color chosen = object->LayerColor();
        if (PickColor(chosen)) {
            CQZ_MivoObject* layer = object->GetLayer();
            (layer != nullptr ? layer : object)->SetLayerColor(chosen);
        }
        Redraw();
        RedrawMat();
        return true;
    }
    if (x >= kLayerIconColumn) {
        // An unselected row is selected on the press, so that a drag starting now moves it. A row
        // already selected leaves the selection intact, which lets several selected rows be
        // dragged together; OnLButtonUp narrows the selection if no drag follows.
        if (!object->IsSelected() && selection != nullptr) {
            if (!shift) selection->Clear();
            selection->Add(object, shift, false);
            if (workspace != nullptr) workspace->OnSelectionChanged();
            RedrawMat();
            pressSelected = true;
        }
        // Must match arrowX in DrawRow, or clicks would miss the arrow that is shown. The
        // selection step above has already run, so folding an unselected row also selects it.
        const int arrow = 90 + kLayerIndent * object->GetDepth();
        if (IsLayerGroupKind(object) && x > arrow && x < arrow + kLayerIndent) {
            object->expanded = !object->expanded;
            // The expanded flag is written directly, so the cache is marked stale by hand and
            // rebuilt before the scroll range and the drawing use it.
            InvalidateRows();
            BuildRows(page);
            if (panel != nullptr) panel->UpdateScrollRange();
            Redraw();
            return true;
        }
        Redraw();
        pressedObject = object;
        pressPoint = POINT{x, y};
        currentPoint = pressPoint;
        dragState = LAYER_DRAG_PRESSED;
        // Clears the target of an earlier drag, so no old gap remains until OnMouseMove finds a
        // new one.
        drop = LAYER_DROP_GAP{0, 0, -1};
        return true;
    }
    Redraw();
    return true;
}

// A press becomes a drag once the pointer is more than kLayerClickSlop pixels away on either axis,
// so a slightly shaky click stays a click. Coming back within that distance does not undo it. Each
// further move finds the gap again and shows it in the overlay.
void CQZ_MivoControlLayersUI::OnMouseMove(int x, int y) {
    currentPoint = POINT{x, y};
    if (dragState == LAYER_DRAG_PRESSED) {
        if (std::abs(x - pressPoint.x) > kLayerClickSlop || std::abs(y - pressPoint.y) > kLayerClickSlop)
            dragState = LAYER_DRAG_DRAGGING;
    }
    if (dragState != LAYER_DRAG_DRAGGING) return;
    // Called for its side effect: it refreshes the rows if needed before HitTestDropGap reads
    // them.
    GetRowCount();
    drop = HitTestDropGap(rows, GetScrollPos(), x, y);
    DrawDropIndicator(drop.gapRow, drop.level);
    SetPresentOverlay(true);
}

// Builds the overlay from the last rendered base. Here gapRow is a position in the view,
// multiplied by the row height without the scroll position; drop.gap is the value OnLButtonUp
// passes on for the move.
void CQZ_MivoControlLayersUI::DrawDropIndicator(int gapRow, int level) {
    if (baseSurface.context == nullptr || overlaySurface.context == nullptr) return;
    // Copying the whole base also wipes the indicator of the previous move, so the rows need not
    // be drawn again during a drag.
    DrawSurfaceImageAt(&baseSurface, 0, 0, 0, 0, surfaceWidth, surfaceHeight, &overlaySurface);
    cairo_t* cr = overlaySurface.context;
    // Each level shifts the start of the line right by two indents, so the user sees how deep the
    // drop would land. The small square is solid black at level 0 and white with a black frame at
    // deeper levels.
    const double x0 = kLayerDropLevelX + 2.0 * kLayerIndent * level;
    const double y = static_cast<double>(gapRow) * kLayerRowHeight;
    cairo_save(cr);
    cairo_set_line_width(cr, 1.0);
    SetColor(cr, 0.0);
    cairo_move_to(cr, x0, y + 0.5);
    cairo_line_to(cr, surfaceWidth, y + 0.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, x0 + 0.5, y - 2 + 0.5, 3, 3);
    if (level == 0) {
        cairo_fill_preserve(cr);
    } else {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        SetColor(cr, 0.0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Finishes what the press began: a drag moves the selection, while a plain click reduces it to the
// pressed row. The state is reset to idle before any early return, so a lost page cannot leave a
// drag running.
void CQZ_MivoControlLayersUI::OnLButtonUp(int, int, bool shift) {
    const LAYER_DRAG_STATE state = dragState;
    dragState = LAYER_DRAG_IDLE;
    PAGE_DATA* page = CurrentPage();
    if (page == nullptr) return;
    if (state == LAYER_DRAG_DRAGGING) {
        // Uses the gap found by the last move, which is also the one the indicator showed; the
        // release coordinates are ignored.
        MoveSelectionToGap(drop.gap, drop.level);
        SetPresentOverlay(false);
        return;
    }
    if (state != LAYER_DRAG_PRESSED || pressedObject == nullptr || !pressedObject->IsSelected())
        return;
    SELECTION_SET* selection = GetPageSelection(page);
    if (selection == nullptr) return;
    // Without shift the selection shrinks to the pressed row, even if several were selected. With
    // shift, the row is passed to Add here only if the press did not already add it; otherwise one
    // click would be applied twice.
    if (!shift) {
        selection->Clear();
        selection->Add(pressedObject, false, false);
    } else if (!pressSelected) {
        selection->Add(pressedObject, true, false);
    }
    if (workspace != nullptr) workspace->OnSelectionChanged();
    RedrawMat();
    Redraw();
}

void CQZ_MivoControlLayersUI::OnLButtonDblClk(int x, int y) {
    if (x < kLayerIconColumn || x >= ClientWidth()) return;
    CQZ_MivoObject* object = GetRow(GetScrollPos() + y / kLayerRowHeight);
    // Left of 102 plus the indentation lie the thumbnail and the fold arrow, where a double click
    // opens nothing. The kind icon starts at 106 and the name at 126, so both open the properties.
    if (object == nullptr || x <= 102 + kLayerIndent * object->GetDepth()) return;
    if (panel != nullptr) {
        panel->OpenLayerProperties(object);
    } else if (workspace != nullptr) {
        workspace->OnLayerProperties(object);
    }
}

// Moves the selected objects to the place FindDropTarget works out from gap and level. A refused
// drop or a missing target changes nothing, but the mat and section are still redrawn.
void CQZ_MivoControlLayersUI::MoveSelectionToGap(int gap, int level) {
    PAGE_DATA* page = CurrentPage();
    if (page == nullptr) return;
    // The rows are built afresh, because the gap is resolved against them and they may have
    // changed since the drag's last move.
    BuildRows(page);
    const LAYER_DROP_TARGET where = FindDropTarget(rows, gap, level);
    if (!where.refused && where.target != nullptr && workspace != nullptr) {
        SetChangeCounter(0);
        CQZ_String name;
        name.LoadResource(res::IDS_UNDO_MOVE_LAYER);
        std::unique_ptr<CQZ_UndoAction_Mivo> action = workspace->CreateUndoAction(name, 0);
        // The snapshot must be taken before the move, as it holds the state that undo returns to.
        if (action != nullptr) action->BeginEdit(UNDO_EDIT_SNAPSHOT);
        if (page->MoveSelectionInto(where.target, where.sibling)) {
            // Numbers and bounds are brought up to date before EndEdit, so they are part of the
            // finished edit. If the move fails, the action is not handed over and is destroyed at
            // the end of this block.
            page->RenumberObjects();
            if (page->root != nullptr) page->root->RefreshBoundsFromChildren();
            if (action != nullptr) {
                action->EndEdit(UNDO_EDIT_SNAPSHOT);
                workspace->AddUndoAction(std::move(action));
            }
        }
        InvalidateRows();
    }
    RedrawMat();
    RefreshSection();
}

// --- Drawing ----------------------------------------------------------------------------

void CQZ_MivoControlLayersUI::EnsureSurfaces(int height) {
    // The width is at least the present one, so the surfaces only grow. From 400 by 1000, a client
    // width of 500 gives 500 by 1000, and a later width of 300 keeps that.
    const int width = std::max(1, std::max(surfaceWidth, ClientWidth()));
    if (height <= surfaceHeight && width <= surfaceWidth && baseSurface.context != nullptr) return;
    surfaceWidth = width;
    surfaceHeight = std::max(surfaceHeight, height);
    SetupDrawSurface(&baseSurface, surfaceWidth, surfaceHeight, DRAW_SURFACE_WINDOW);
    SetupDrawSurface(&overlaySurface, surfaceWidth, surfaceHeight, DRAW_SURFACE_WINDOW);
    // Setting up the surface again is followed by selecting the font again, as in Initialize;
    // DrawRow writes names without choosing a font itself.
    SetDrawSurfaceFont(&baseSurface, &font);
}

// Draws the fixed part of a row once per state: the normal one at the top of the picture and the
// selected one a row height below. DrawRowBackground picks between them by this offset, so the two
// must stay in step.
void CQZ_MivoControlLayersUI::PrepareRowTemplates() {
    SetupDrawSurface(&templateSurface, kTemplateWidth, 2 * kLayerRowHeight, DRAW_SURFACE_IMAGE);
    cairo_t* cr = templateSurface.context;
    if (cr == nullptr) return;
    for (int selected = 0; selected < 2; ++selected) {
        const double top = selected * kLayerRowHeight;
        const double bottom = top + kLayerRowHeight - 1;
        cairo_save(cr);
        const COLORREF fill = selected ? kRowSelected : kRowNormal;
        cairo_set_source_rgb(cr, GetRValue(fill) / 255.0, GetGValue(fill) / 255.0,
                             GetBValue(fill) / 255.0);
        cairo_rectangle(cr, 0, top, kTemplateWidth, kLayerRowHeight);
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.0);
        SetColor(cr, 0.502);
        Line(cr, 0, bottom, kTemplateWidth - 1, bottom);
        // White on the left and top and dark grey on the right and bottom make the icon area look
        // raised; the black line after it divides it from the name area.
        SetColor(cr, 1.0);
        Line(cr, 0, bottom - 1, 0, top);
        Line(cr, 0, top, kLayerIconColumn - 1, top);
        SetColor(cr, 0.314);
        Line(cr, kLayerIconColumn - 1, top, kLayerIconColumn - 1, bottom - 1);
        Line(cr, kLayerIconColumn - 1, bottom - 1, 1, bottom - 1);
        SetColor(cr, 0.0);
        Line(cr, kLayerIconColumn, top, kLayerIconColumn, bottom);
        // The centres of the eye slot (4 + 8) and the lock slot (20 + 8). DrawRow paints the icons
        // over these crosses, so a cross shows where the object is hidden or unlocked.
        Cross(cr, 12, static_cast<int>(top) + kLayerRowHeight / 2);
        Cross(cr, 28, static_cast<int>(top) + kLayerRowHeight / 2);
        cairo_restore(cr);
    }
    cairo_surface_flush(templateSurface.surface);
}

void CQZ_MivoControlLayersUI::DrawRowBackground(const RECT& rect, bool selected) {
    cairo_t* cr = baseSurface.context;
    if (cr == nullptr || templateSurface.surface == nullptr) return;
    const int width = rect.right - rect.left;
    // The template is 600 wide; a wider row repeats its right part.
    for (int x = 0; x < width; x += kTemplateWidth - kLayerIconColumn - 1) {
        // Later pieces skip the icon area, so its bevel and dividing line are not repeated. For a
        // width of 700 the first piece covers 0 to 599 and the second starts at 599 -
        // kLayerIconColumn, overlapping the first in plain row colour and reaching the right edge.
        const int sourceX = x == 0 ? 0 : kLayerIconColumn + 1;
        const int span = std::min(kTemplateWidth - sourceX, width - x);
        // The templates are opaque: a plain copy.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        // The source is placed so that its column sourceX lands at the left of this piece; for a
        // selected row it moves up one row height, bringing the lower template into the rectangle.
        cairo_set_source_surface(cr, templateSurface.surface, rect.left + x - sourceX,
                                 rect.top - (selected ? kLayerRowHeight : 0));
        cairo_rectangle(cr, rect.left + x, rect.top, span, kLayerRowHeight);
        cairo_fill(cr);
        // Back to normal blending, which the transparent icon pictures drawn next depend on.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
}

void CQZ_MivoControlLayersUI::DrawIcon(LAYER_LIST_ICON which, int x, int y) {
    // Prefers the prepared picture, which spares a GDI drawing call for each icon; the HICON is
    // the fallback. If neither could be made, nothing is drawn.
    if (cairo_surface_t* picture = iconPictures[which]) {
        cairo_t* cr = baseSurface.context;
        cairo_set_source_surface(cr, picture, x, y);
        cairo_rectangle(cr, x, y, kIconSize, kIconSize);
        cairo_fill(cr);
    } else if (icons[which] != nullptr) {
        DrawSurfaceIcon(&baseSurface, icons[which], x, y, kIconSize, kIconSize);
    }
}

void CQZ_MivoControlLayersUI::DrawRow(CQZ_MivoObject* object, RECT rect) {
    // Marks the object as shown in this pass, which keeps PurgeThumbnails from dropping its entry.
    thumbnailUse[object] = true;
    rect.right = std::max<int>(rect.right, ClientWidth());
    DrawRowBackground(rect, object->IsSelected());
    const int top = rect.top;
    const int depth = object->GetDepth();
    const int iconY = top + (kLayerRowHeight - kIconSize) / 2;
    if (object->visible) DrawIcon(LAYER_ICON_EYE, 4, top + 8);
    if (object->locked) DrawIcon(LAYER_ICON_LOCK, 20, top + 8);
    cairo_t* cr = baseSurface.context;
    if (object->type != OBJECT_TYPE_FOLDER) {
        const CQZ_Color& c = object->LayerColor();
        cairo_save(cr);
        cairo_rectangle(cr, 40, top + 4, 8, kLayerRowHeight - 8);
        cairo_set_source_rgb(cr, c.red, c.green, c.blue);
        // Keeps the path after filling, so the same rectangle can be outlined in black.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.0);
        SetColor(cr, 0.0);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    if (DRAW_SURFACE* thumbnail = object->GetThumbnail(); thumbnail != nullptr && thumbnail->surface) {
        // Thumbnails are drawn on a filled background: a plain copy.
        const int x = 60 + kLayerIndent * depth;
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, thumbnail->surface, x, top + 3);
        cairo_rectangle(cr, x, top + 3, kThumbnailSize, kThumbnailSize);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    // These offsets leave small gaps at depth 0: the thumbnail covers 60 to 85, the arrow 90 to
    // 105, the kind icon 106 to 121, and the name starts at 126. Each depth shifts them all by
    // kLayerIndent. OnLButtonDown and OnLButtonDblClk use matching numbers.
    const int arrowX = 90 + kLayerIndent * depth;
    const int kindX = 106 + kLayerIndent * depth;
    LAYER_LIST_ICON kind = LAYER_ICON_OBJECT;
    if (IsLayerGroupKind(object)) {
        DrawIcon(object->expanded ? LAYER_ICON_ARROW_DOWN : LAYER_ICON_ARROW_RIGHT, arrowX, iconY);
        if (object->type == OBJECT_TYPE_GROUP)
            kind = object->expanded ? LAYER_ICON_GROUP_OPEN : LAYER_ICON_GROUP_CLOSED;
        else
            kind = object->expanded ? LAYER_ICON_FOLDER_OPEN : LAYER_ICON_FOLDER_CLOSED;
    } else if (object->type == OBJECT_TYPE_TEXT) {
        kind = LAYER_ICON_TEXT;
    }
    DrawIcon(kind, kindX, iconY);
    // The name on its baseline, left-aligned: no measuring needed.
    const int nameX = 126 + kLayerIndent * depth;
    // Cairo's text call takes UTF-8, while object names are held as UTF-16.
    const std::string name = Utf16ToUtf8(object->name.view());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, nameX, top + kLayerRowHeight - 12);
    cairo_show_text(cr, name.c_str());
}

// Limits the thumbnails kept for rows that are out of view. Nothing happens until more than
// kThumbnailKeepLimit entries are unused; then that many unused ones stay and the rest go. With
// the limit plus 3 unused entries, 3 are erased.
void CQZ_MivoControlLayersUI::PurgeThumbnails() {
    std::size_t unused = 0;
    for (const auto& [object, used] : thumbnailUse)
        if (!used) ++unused;
    if (unused <= kThumbnailKeepLimit) return;
    std::size_t kept = 0;
    for (auto it = thumbnailUse.begin(); it != thumbnailUse.end();) {
        // The order of the test matters: entries in use pass first and do not consume the
        // allowance for unused ones.
        if (it->second || kept++ < kThumbnailKeepLimit) {
            ++it;
            continue;
        }
        // An object still in the page: its thumbnail is drawn again on demand.
        if (std::find(rows.begin(), rows.end(), it->first) != rows.end()) it->first->FreeThumbnail();
        it = thumbnailUse.erase(it);
    }
}

// Draws the visible rows into the base surface; putting it on screen is left to Present. The order
// is fixed: current rows, scroll position, surface size, background, rows, then the thumbnail
// purge.
void CQZ_MivoControlLayersUI::Render() {
    if (!initialized) Initialize();
    // Scrolling, hovering and selecting draw again over the same rows: the
    // page is walked only after it changed.
    if (PAGE_DATA* page = CurrentPage(); RowsOutOfDate(page)) BuildRows(page);
    rebuildCounter = 0;
    const int height = ClientHeight();
    // Rounded up so that a partly visible last row is drawn too: a height of 8 rows plus one pixel
    // gives 9.
    const int visibleRows = (height + kLayerRowHeight - 1) / kLayerRowHeight;
    int first = GetScrollPos();
    const int count = static_cast<int>(rows.size());
    // The list may have become shorter than the scroll position. With 10 rows left, a position of
    // 10 and 8 visible rows, the view steps back to 2 and shows rows 2 to 9.
    if (first > 0 && first >= count) {
        first = std::max(0, first - visibleRows);
        SetSectionScrollPos(first);
    }
    EnsureSurfaces(visibleRows * kLayerRowHeight);
    const int width = ClientWidth();
    // Only the part the window shows.
    FillDrawSurfaceRect(&baseSurface, RECT{0, 0, width, visibleRows * kLayerRowHeight},
                        kListBackground);
    // The flags describe a single pass: all are cleared here, DrawRow sets those it draws, and
    // PurgeThumbnails reads the result.
    for (auto& entry : thumbnailUse) entry.second = false;
    for (int i = 0; i < visibleRows && first + i < count; ++i) {
        const int top = i * kLayerRowHeight;
        DrawRow(rows[static_cast<std::size_t>(first + i)], RECT{0, top, width, top + kLayerRowHeight});
    }
    PurgeThumbnails();
    cairo_surface_flush(baseSurface.surface);
    if (count != lastRowCount) {
        // Stored before the panel is called, so if updating the range leads to another Render, the
        // counts already agree and the call is not repeated.
        lastRowCount = count;
        if (panel != nullptr) panel->UpdateScrollRange();
    }
}

// --- The window -------------------------------------------------------------------------

void RegisterLayersListClasses() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterPickerControlClass(kListClass, &CQZ_MivoControlLayers::WindowProc, nullptr);
    RegisterPickerControlClass(kHeaderClass, &CQZ_MivoControlLayerHeader::WindowProc,
                               CreateSolidBrush(kHeaderBackground));
}

CQZ_MivoControlLayers::CQZ_MivoControlLayers(CQZ_MivoWorkspaceUI* owner)
    : CQZ_MivoControlLayersUI(owner) {
    RegisterLayersListClasses();
}

CQZ_MivoControlLayers::~CQZ_MivoControlLayers() {
    // Removes the pointer stored by OnAttached, so messages that arrive after this object is gone
    // cannot reach it; the procedure passes them to DefWindowProcW when it finds no control.
    if (window != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

bool CQZ_MivoControlLayers::OnAttached() {
    // The cast to CQZ_Control comes first because the list has more than one base: the address of
    // that part can differ from the address of the whole object.
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    Initialize();
    return true;
}

void CQZ_MivoControlLayers::Initialize() {
    CQZ_MivoControlLayersUI::Initialize();
    if (window == nullptr) return;
    const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
    // Windows sends WM_LBUTTONDBLCLK only to classes with CS_DBLCLKS. The style belongs to the
    // window class, so it applies to every window of that class.
    SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DBLCLKS));
    // The host scrolls in steps of one row, matching GetContentSize, which gives its height in
    // rows.
    if (host != nullptr) host->lineHeight = kLayerRowHeight;
}

// Falls back to the surface width while there is no window or its size cannot be read;
// ClientHeight does the same with its fixed eight rows.
int CQZ_MivoControlLayers::ClientWidth() {
    RECT client{};
    if (window == nullptr || !::platform::GetClientRect(window, &client))
        return CQZ_MivoControlLayersUI::ClientWidth();
    return client.right - client.left;
}

int CQZ_MivoControlLayers::ClientHeight() {
    RECT client{};
    if (window == nullptr || !::platform::GetClientRect(window, &client))
        return CQZ_MivoControlLayersUI::ClientHeight();
    return client.bottom - client.top;
}

bool CQZ_MivoControlLayers::PickColor(CQZ_Color& color) {
    CQZ_ColorPickerService* picker = GetColorPickerService();
    // The parent of the list is given as owner window, where the windowless version passes null.
    HWND owner = window != nullptr ? GetParent(window) : nullptr;
    return picker != nullptr && picker->PickColor(owner, &color) == 1;
}

// Copies the chosen surface to the window without rendering; the caller runs Render first when
// presented is 0. Source and target rectangles are equal, so nothing is scaled.
void CQZ_MivoControlLayers::Present(HDC dc) {
    DRAW_SURFACE& shown = presented == 1 ? overlaySurface : baseSurface;
    if (shown.context == nullptr) return;
    const int width = ClientWidth(), height = ClientHeight();
    SetStretchBltMode(dc, HALFTONE);
    StretchDrawSurface(&shown, RECT{0, 0, width, height}, dc, RECT{0, 0, width, height});
}

// Paints at once instead of waiting for WM_PAINT, so a drag indicator or a changed selection is
// visible immediately. Rendering is skipped while the overlay is shown, since it was already
// composed from the base.
void CQZ_MivoControlLayers::PaintNow() {
    if (window == nullptr) return;
    // A list laid out while hidden (the main window's start-up) is drawn by
    // its first paint, once it shows.
    if (!::platform::IsWindowVisible(window)) {
        ::platform::InvalidateRect(window, nullptr, 0);
        return;
    }
    if (presented == 0) Render();
    HDC dc = GetDC(window);
    Present(dc);
    ReleaseDC(window, dc);
}

void CQZ_MivoControlLayers::Redraw() {
    CQZ_MivoControlLayersUI::Redraw();
    PaintNow();
}

void CQZ_MivoControlLayers::SetPresentOverlay(bool overlay) {
    CQZ_MivoControlLayersUI::SetPresentOverlay(overlay);
    PaintNow();
}

// The height is a number of rows, not pixels; the width is a fixed nominal value.
void CQZ_MivoControlLayers::GetContentSize(int& width, int& height) {
    width = 100;
    height = GetRowCount();
}

// The target position is ignored, because Render reads the current one from the panel's bar.
void CQZ_MivoControlLayers::ScrollContentTo(int, int) {
    Redraw();
}

void CQZ_MivoControlLayers::OnLayoutChanged(bool) {
    Redraw();
}

// Unpacks window messages for the list's own methods. Messages it does not handle, and those
// arriving while no control is stored for the window, go to DefWindowProcW.
LRESULT CQZ_MivoControlLayers::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* list = PickerControlOf<CQZ_MivoControlLayers>(hwnd);
    if (list == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    // The high bit tells whether the key is down; the low bit is a toggle state and must not count
    // as shift.
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (list->presented == 0) list->Render();
        list->Present(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Claims that the background is erased. Render fills the whole visible area itself, so a
    // separate erase would only cause flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return kWantsAllKeys;
    case WM_KEYDOWN: list->ForwardKeyDown(static_cast<UINT>(wParam)); return 0;
    case WM_CHAR: {
        // The message is put together again because OnChar expects a whole MSG; its time and
        // cursor position stay zero.
        MSG typed{};
        typed.hwnd = hwnd;
        typed.message = message;
        typed.wParam = wParam;
        typed.lParam = lParam;
        list->ForwardChar(typed);
        return 0;
    }
    case WM_MOUSEWHEEL:
        if (list->panel != nullptr)
            list->panel->ScrollByWheel(static_cast<short>((wParam >> 16) & 0xFFFF));
        return 0;
    case WM_MOUSEMOVE: {
        const POINT p = MousePoint(lParam);
        list->OnMouseMove(p.x, p.y);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        const POINT p = MousePoint(lParam);
        // The mouse is captured only when a drag may follow, so moves and the release still arrive
        // outside the window. Clicks on the eye, lock, colour box or fold arrow do not capture it.
        if (list->OnLButtonDown(p.x, p.y, shift) && list->dragState == LAYER_DRAG_PRESSED)
            ::platform::SetCapture(hwnd);
        return 0;
    }
    case WM_LBUTTONUP: {
        SetFocus(hwnd);
        ::platform::ReleaseCapture();
        const POINT p = MousePoint(lParam);
        list->OnLButtonUp(p.x, p.y, shift);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        SetFocus(hwnd);
        const POINT p = MousePoint(lParam);
        list->OnLButtonDblClk(p.x, p.y);
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// --- The header -------------------------------------------------------------------------

CQZ_MivoControlLayerHeader::CQZ_MivoControlLayerHeader() {
    RegisterLayersListClasses();
}

CQZ_MivoControlLayerHeader::~CQZ_MivoControlLayerHeader() {
    if (window != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (eye != nullptr) DestroyIcon(eye);
    if (lock != nullptr) DestroyIcon(lock);
    font.Release();
}

bool CQZ_MivoControlLayerHeader::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    // Icons already loaded survive a second attach, while the font is released and set up anew.
    if (eye == nullptr) eye = LoadListIcon(res::IDI_LAYERS_EYE);
    if (lock == nullptr) lock = LoadListIcon(res::IDI_LAYERS_LOCK);
    font.Release();
    font.Init();
    font.SetFontSize(11);
    return true;
}

// Composes the header on a temporary surface and copies it over in one step, so no half-drawn
// state is visible.
void CQZ_MivoControlLayerHeader::Paint(HDC dc) {
    RECT client{};
    ::platform::GetClientRect(window, &client);
    const int w = client.right, h = client.bottom;
    DRAW_SURFACE surface{};
    InitDrawSurface(&surface);
    if (!SetupDrawSurface(&surface, std::max(1, w), std::max(1, h), DRAW_SURFACE_WINDOW)) return;
    // The two shades meet at half the height. With an odd height the lower band gets the extra
    // pixel: 25 splits into 12 and 13.
    FillDrawSurfaceRect(&surface, RECT{0, 0, w, h / 2}, ChromeShade(kHeaderTop));
    FillDrawSurfaceRect(&surface, RECT{0, h / 2, w, h}, ChromeShade(kHeaderBottom));
    const int iconY = (h - kIconSize) / 2;
    // Line art turned over on the dark chrome.
    const bool dark = DesktopLookIsDark();
    // Eye and lock land at 4 and 20, straight above the columns DrawRow uses for them.
    int x = 4;
    for (HICON icon : {eye, lock}) {
        // The dark variant is a new icon made for this paint and destroyed after drawing; the
        // loaded icon stays untouched. If no variant can be made, the normal icon is drawn.
        HICON shown = dark && icon != nullptr ? MakeIconForDarkChrome(icon) : nullptr;
        if (shown != nullptr || icon != nullptr)
            DrawSurfaceIcon(&surface, shown != nullptr ? shown : icon, x, iconY, kIconSize, kIconSize);
        if (shown != nullptr) DestroyIcon(shown);
        // Advances even when an icon is missing, so the other one keeps its column.
        x += kIconSize;
    }
    SetDrawSurfaceFont(&surface, &font);
    SetDrawSurfaceColor(&surface, dark ? 0xFFFFFF : 0x000000);
    CQZ_String caption;
    caption.LoadResource(res::IDS_LAYER_NAME_CAPTION);
    DrawSurfaceTextInRect(&surface, caption.c_str(), RECT{72, 4, 272, 4 + font.GetFontSize()},
                          DRAW_TEXT_LEFT);
    // The right edge lies outside: the menu button continues the header.
    DrawSurfaceRectFrame(&surface, RECT{0, 0, w + 1, h}, ChromeShade(kHeaderFrame));
    cairo_surface_flush(surface.surface);
    BlitDrawSurface(&surface, 0, 0, dc, 0, 0, w, h);
    FreeDrawSurface(&surface);
}

LRESULT CQZ_MivoControlLayerHeader::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    auto* header = PickerControlOf<CQZ_MivoControlLayerHeader>(hwnd);
    if (header != nullptr && message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        header->Paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Paint covers the whole client area, so erasing first is suppressed.
    if (header != nullptr && message == WM_ERASEBKGND) return 1;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
