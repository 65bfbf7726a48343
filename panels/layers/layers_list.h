#pragma once
// The layers list of the side bar: the current page's objects as a tree of
// rows, each with its visibility and lock, colour swatch, thumbnail, expand
// arrow, kind icon and name. The list selects, shows and hides, locks,
// colours, expands and reorders objects by drag and drop (one undo step
// "Move layer"), and opens Layer Properties on a double click. A render
// rebuilds the rows from the page when the page, its root or the object
// model's serial changed since they were built, so the list follows page
// switches and edits without being told and a plain redraw walks nothing.
// The header control above it shows the column captions.
#include <cstdint>
#include <map>
#include <vector>

#include "foundation/system/color.h"
#include "foundation/system/measure_dc.h"
#include "panels/layers/layer_rows.h"
#include "ui/controls/control.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/draw/draw_surface.h"

class CQZ_MivoLayersUI;
class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;
struct PAGE_DATA;

// What a press on the list is doing.
enum LAYER_DRAG_STATE : int {
    LAYER_DRAG_IDLE = 0,
    LAYER_DRAG_PRESSED = 1,
    LAYER_DRAG_DRAGGING = 2,
};

// The list's 16 x 16 icons, in the order the list loads them.
enum LAYER_LIST_ICON : int {
    LAYER_ICON_EYE,
    LAYER_ICON_LOCK,
    LAYER_ICON_ARROW_RIGHT,
    LAYER_ICON_ARROW_DOWN,
    LAYER_ICON_GROUP_CLOSED,
    LAYER_ICON_GROUP_OPEN,
    LAYER_ICON_FOLDER_CLOSED,
    LAYER_ICON_FOLDER_OPEN,
    LAYER_ICON_TEXT,
    LAYER_ICON_OBJECT,
    LAYER_ICON_COUNT
};

// The thumbnails drawn in the last render, and how many unused ones are
// kept before the others are freed.
using THUMBNAIL_USE_MAP = std::map<CQZ_MivoObject*, bool>;
constexpr std::size_t kThumbnailKeepLimit = 10;

class CQZ_MivoControlLayersUI {
public:
    explicit CQZ_MivoControlLayersUI(CQZ_MivoWorkspaceUI* workspace);
    virtual ~CQZ_MivoControlLayersUI();
    CQZ_MivoControlLayersUI(const CQZ_MivoControlLayersUI&) = delete;
    CQZ_MivoControlLayersUI& operator=(const CQZ_MivoControlLayersUI&) = delete;

    virtual void InvalidateRows();
    // Icons, surfaces (400 x 1000), font and row templates.
    virtual void Initialize();
    // Renders and copies the presented surface onto the window.
    virtual void PaintNow() {}
    // Mouse input in list coordinates; `shift` is the Shift key's state.
    virtual bool OnLButtonDown(int x, int y, bool shift);
    virtual void OnLButtonUp(int x, int y, bool shift);
    virtual void OnMouseMove(int x, int y);
    virtual void OnLButtonDblClk(int x, int y);
    virtual void SelectRow(int index);
    virtual void SelectObject(CQZ_MivoObject* object);
    virtual void SelectOnlyRow(int index);
    // Moves the page's selected objects to the gap at the level as one undo
    // step; a refused drop moves nothing.
    virtual void MoveSelectionToGap(int gap, int level);
    virtual int GetRowCount();
    virtual int GetRowsHeight();
    // The row's object; null out of range.
    virtual CQZ_MivoObject* GetRow(int index);
    // The rows that do not fit in the view height (rounded up), 0 when all
    // fit; with rebuild the rows are built first.
    virtual int GetOverflowRows(int viewHeight, bool rebuild);
    virtual void Redraw();
    // The first visible row.
    virtual int GetScrollPos();
    // Keys and characters typed into the list go to the mat view.
    virtual void ForwardKeyDown(platform::UINT key);
    virtual void ForwardChar(const platform::MSG& message);
    virtual int GetSectionScrollPos();
    virtual void SetSectionScrollPos(int position);
    virtual void BuildRows(PAGE_DATA* page);
    // Whether the rows were built for another page, before an invalidation
    // or before any object changed, was made or was freed.
    bool RowsOutOfDate(PAGE_DATA* page);
    virtual void DrawRowBackground(const platform::RECT& rect, bool selected);
    virtual void PrepareRowTemplates();
    // Draws the visible rows into the base surface.
    virtual void Render();
    virtual void SetPresentOverlay(bool overlay);

    // What the list works on and with.
    virtual PAGE_DATA* CurrentPage();
    virtual int ClientWidth();
    virtual int ClientHeight();
    // The colour picker over the list; true on OK with the choice in `color`.
    virtual bool PickColor(CQZ_Color& color);
    // The mat and the Layers section follow a change.
    void RedrawMat();
    void RefreshSection();
    // The drop indicator on the overlay (gap row among the visible rows).
    void DrawDropIndicator(int gapRow, int level);

    CQZ_MivoWorkspaceUI* workspace;
    // The section's logic, for scrolling and refreshing (not owned).
    CQZ_MivoLayersUI* panel = nullptr;
    std::vector<CQZ_MivoObject*> rows;
    int rowCounter = 0;
    int rebuildCounter = 1;
    // What the rows were built from.
    bool rowsBuilt = false;
    PAGE_DATA* rowsPage = nullptr;
    CQZ_MivoObject* rowsRoot = nullptr;
    std::uint64_t rowsSerial = 0;
    DRAW_SURFACE baseSurface{};
    DRAW_SURFACE overlaySurface{};
    DRAW_SURFACE templateSurface{};
    int surfaceWidth = 400;
    int surfaceHeight = 1000;
    int presented = 0;  // 0 the base surface, 1 the overlay
    int lastRowCount = -1;
    platform::HICON icons[LAYER_ICON_COUNT] = {};
    // The icons' pictures for cairo (null where the icon has none): drawn
    // with cairo, a row needs no trip through the device context.
    cairo_surface_t* iconPictures[LAYER_ICON_COUNT] = {};
    THUMBNAIL_USE_MAP thumbnailUse;
    LAYER_DRAG_STATE dragState = LAYER_DRAG_IDLE;
    CQZ_MivoObject* pressedObject = nullptr;
    platform::POINT pressPoint{0, 0};
    platform::POINT currentPoint{0, 0};
    LAYER_DROP_GAP drop{0, 0, -1};
    bool pressSelected = false;
    CQZ_MeasureDC font;
    bool initialized = false;

protected:
    void DrawIcon(LAYER_LIST_ICON which, int x, int y);
    void DrawRow(CQZ_MivoObject* object, platform::RECT rect);
    void PurgeThumbnails();
    void EnsureSurfaces(int height);
};

// The list's window ("WNDCLASS_CONTROLMIVOLAYER") inside the section's
// scroll view, which scrolls it by rows.
class CQZ_MivoControlLayers : public CQZ_MivoControlLayersUI, public CQZ_ControlScrollViewContent {
public:
    explicit CQZ_MivoControlLayers(CQZ_MivoWorkspaceUI* workspace);
    ~CQZ_MivoControlLayers() override;

    bool OnAttached() override;
    void Initialize() override;
    void PaintNow() override;
    void Redraw() override;
    void SetPresentOverlay(bool overlay) override;
    int ClientWidth() override;
    int ClientHeight() override;
    bool PickColor(CQZ_Color& color) override;
    // Copies the presented surface onto the window's device context.
    void Present(platform::HDC dc);

    // As scroll-view content: 100 wide, one unit per row.
    void GetContentSize(int& width, int& height) override;
    void ScrollContentTo(int x, int y) override;
    void OnLayoutChanged(bool changed) override;

    static platform::LRESULT WindowProc(platform::HWND window, platform::UINT message,
                                        platform::WPARAM wParam, platform::LPARAM lParam);
};

// The header row over the list ("WNDCLASS_CONTROLLAYERHEADER"): the eye
// and padlock over their columns and the caption "Layer Name".
class CQZ_MivoControlLayerHeader : public CQZ_Control {
public:
    CQZ_MivoControlLayerHeader();
    ~CQZ_MivoControlLayerHeader() override;
    bool OnAttached() override;
    // Draws the header into the device context at the client size.
    void Paint(platform::HDC dc);

    static platform::LRESULT WindowProc(platform::HWND window, platform::UINT message,
                                        platform::WPARAM wParam, platform::LPARAM lParam);

    platform::HICON eye = nullptr;
    platform::HICON lock = nullptr;
    CQZ_MeasureDC font;
};

// Registers the list's and the header's window classes (once).
void RegisterLayersListClasses();
