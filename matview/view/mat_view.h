#pragma once
// CQZ_MivoControlMatUI: the mat view, the canvas of the main window: its
// layout (mat block, margins, border and edge bands), the transform between
// document inches and view pixels, zoom and scroll, and the redraw into its
// off-screen surfaces: the mat background (mat_background.cpp, the brand
// artwork in mat_artwork.cpp, the furniture in mat_furniture.cpp), the
// objects (mat_redraw.cpp) and the ruler strips (mat_rulers.cpp).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/wide_string.h"
#include "matview/view/mat_artwork_style.h"
#include "matview/view/mat_render_flags.h"
#include "matview/view/mat_size_flags.h"
#include "matview/view/mat_units.h"
#include "model/render/render_flags.h"
#include "platform/winsys/gdi/win_types.h"
#include "ui/controls/control.h"
#include "ui/draw/draw_surface.h"
#include "ui/menus/menu.h"

class CQZ_MatViewCommands;
class CQZ_MatViewHost;
class CQZ_MivoToolUI;
class CQZ_MivoObject;
class CQZ_UndoAction;
class SELECTION_SET;
struct SNAP_HITS;
struct MAT_ARTWORK_LOOK;
struct PAGE_DATA;
struct PROJECT_DOCUMENT;

// The window class of the view's window.
inline constexpr const char16_t* kMatViewClassName = u"WNDCLASS_CONTROLMIVOPAGE";

// Drag modes of the view's own guideline drags (dragMode); the tools' modes
// lie below.
inline constexpr std::int32_t kDragNewHorizontalGuideline = 27;  // pressed in the top strip
inline constexpr std::int32_t kDragNewVerticalGuideline = 28;    // pressed in the left strip
inline constexpr std::int32_t kDragHorizontalGuideline = 29;
inline constexpr std::int32_t kDragVerticalGuideline = 30;

// One record of the cursor table: the cursor (null when none is loaded) and
// whether the view made it (and destroys it).
struct MAT_CURSOR_RECORD {
    bool loaded = false;
    platform::HCURSOR cursor = nullptr;
    bool owned = false;
};
inline constexpr int kMatCursorKinds = 36;
// The two records after the kinds: the tools' own cursors.
inline constexpr int kMatToolCursorA = kMatCursorKinds;
inline constexpr int kMatToolCursorB = kMatCursorKinds + 1;

// Flags of MoveSelectionLive.
inline constexpr std::int32_t MAT_MOVE_X = 0x1;
inline constexpr std::int32_t MAT_MOVE_Y = 0x2;
inline constexpr std::int32_t MAT_MOVE_45_DEGREES = 0x400;  // the move's direction to 45 degrees
// Handle bits of ResizeSelectionLive and ScaleSelectionLive.
inline constexpr std::int32_t MAT_HANDLE_TOP_LEFT = 0x1;
inline constexpr std::int32_t MAT_HANDLE_TOP_MIDDLE = 0x2;
inline constexpr std::int32_t MAT_HANDLE_TOP_RIGHT = 0x4;
inline constexpr std::int32_t MAT_HANDLE_MIDDLE_LEFT = 0x8;
inline constexpr std::int32_t MAT_HANDLE_MIDDLE_RIGHT = 0x10;
inline constexpr std::int32_t MAT_HANDLE_BOTTOM_LEFT = 0x20;
inline constexpr std::int32_t MAT_HANDLE_BOTTOM_MIDDLE = 0x40;
inline constexpr std::int32_t MAT_HANDLE_BOTTOM_RIGHT = 0x80;
inline constexpr std::int32_t MAT_HANDLE_CENTERED = 0x400;  // both sides move
// Flags of RotateSelectionLive.
inline constexpr std::int32_t MAT_ROTATE = 0x1;
inline constexpr std::int32_t MAT_SKEW_HORIZONTAL = 0x2;
inline constexpr std::int32_t MAT_SKEW_VERTICAL = 0x4;

// The eight grips of a frame, in the order the overlay draws them.
enum MAT_GRIP : std::int32_t {
    MAT_GRIP_NONE = 0,
    MAT_GRIP_TOP_LEFT = 1,
    MAT_GRIP_TOP_MIDDLE = 2,
    MAT_GRIP_TOP_RIGHT = 3,
    MAT_GRIP_MIDDLE_RIGHT = 4,
    MAT_GRIP_BOTTOM_RIGHT = 5,
    MAT_GRIP_BOTTOM_MIDDLE = 6,
    MAT_GRIP_BOTTOM_LEFT = 7,
    MAT_GRIP_MIDDLE_LEFT = 8,
};
inline constexpr int kMatGripCount = 8;
// Where the selection grips lie around a frame in view pixels (d, b, u, a:
// left, top, width, height): squares of 6 with grip_mode 1, 32 x 32 icons
// outside the frame otherwise; indexed by MAT_GRIP - 1.
std::array<platform::RECT, kMatGripCount> SelectionGripRects(double left, double top, double width,
                                                             double height, std::int32_t gripMode);
// The grip (MAT_GRIP) whose rectangle holds the point, right and bottom
// edges excluded; MAT_GRIP_NONE when none does.
std::int32_t HitTestGripRects(const std::array<platform::RECT, kMatGripCount>& grips,
                              std::int32_t x, std::int32_t y);

class CQZ_MivoControlMatUI : public CQZ_Control {
public:
    explicit CQZ_MivoControlMatUI(CQZ_MatViewHost* host);
    ~CQZ_MivoControlMatUI() override;

    // The control is bound to its window (a window of kMatViewClassName, by
    // AttachToDlgItem or AttachWindow): records the client size, stores the
    // view in the window's user data, asks for double clicks and shows a
    // 12 x 6 inch mat in the document's orientation.
    bool OnAttached() override;
    // Binds a window the caller made (not owned), then OnAttached.
    bool AttachWindow(platform::HWND window);
    // Forgets the window (its user data no longer names the view).
    void DetachWindow();

    // Input, given the client position and the key flags; true when handled.
    virtual bool OnLButtonDown(std::int32_t x, std::int32_t y, std::uint32_t flags);
    virtual bool OnLButtonUp(std::int32_t x, std::int32_t y, std::uint32_t flags);
    virtual bool OnLButtonDblClk(std::int32_t x, std::int32_t y, std::uint32_t flags);
    virtual bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t flags);
    virtual bool OnRButtonDown(std::int32_t x, std::int32_t y, std::uint32_t flags);
    virtual bool OnRButtonUp(std::int32_t x, std::int32_t y, std::uint32_t flags, std::int32_t extra);
    // A key went down (WM_KEYDOWN): HandleKey; false (default processing).
    bool OnKeyDown(platform::UINT key) override;
    // Any key released ends a temporary tool; false.
    bool OnKeyUp(platform::UINT key) override;
    virtual bool OnChar(const platform::MSG& message);
    // --- Caret and node edits (mat_caret.cpp) -------------------------------------------
    // One blink step (the caret timer's tick): draws the caret line onto the
    // window with an inverting pen when caretShown is set, else copies the
    // last drawn box back from screenSurface; inverts caretShown and answers
    // it.
    virtual bool BlinkCaret();
    // The same step; caretOnWindow tells whether the line is on the window.
    virtual bool ToggleCaretMark();
    // A text entry tool starts typing: text mode 2 and the typing cursor.
    virtual void BeginCaretTyping();
    // The caret line from the one selected text; unchanged without one.
    virtual void UpdateCaretFromText();
    // The node tool: the selected nodes deleted as one undo step (objects
    // left without paths leave the page with the groups they empty), and
    // the selected nodes moved by inches during a drag.
    virtual void DeleteSelectedNodes();
    virtual void MoveSelectedNodesBy(double dx, double dy);

    // --- Input routing (mat_input.cpp) --------------------------------------------------
    // The generic entries: each stores (x, y) as the last event position and
    // passes the event to the current tool; false without one.
    virtual bool OnDoubleClick(std::int32_t x, std::int32_t y, std::uint32_t keys);
    virtual bool OnRightDoubleClick(std::int32_t x, std::int32_t y, std::uint32_t keys);
    virtual bool OnPointerDown(std::int32_t x, std::int32_t y, std::uint32_t keys);
    virtual bool OnPointerMove(std::int32_t x, std::int32_t y, std::uint32_t keys);
    virtual bool OnPointerUp(std::int32_t x, std::int32_t y, std::uint32_t keys);
    virtual bool OnScrollWheel(std::int32_t x, std::int32_t y, std::uint32_t keys);
    virtual bool OnScrollWheelEnd(std::int32_t x, std::int32_t y, std::uint32_t keys);
    virtual bool OnMagnify(std::int32_t x, std::int32_t y, std::uint32_t keys);
    virtual bool OnMagnifyEnd(std::int32_t x, std::int32_t y, std::uint32_t keys);
    virtual bool OnGestureBegin(std::int32_t x, std::int32_t y, std::uint32_t keys);
    virtual bool OnGestureEnd(std::int32_t x, std::int32_t y, std::uint32_t keys);
    virtual bool OnRotate(std::int32_t x, std::int32_t y, std::uint32_t keys);
    virtual bool OnRotateEnd(std::int32_t x, std::int32_t y, std::uint32_t keys);
    // The zoom tool takes the wheel event until OnScrollWheelEnd.
    virtual bool BeginWheelZoom(std::int32_t x, std::int32_t y, std::uint32_t keys);
    // The key's operation (Backspace, Tab, Enter, the modifiers, Escape,
    // Space, the arrows, Execute, Delete); false for other keys.
    virtual bool HandleKey(std::uint32_t virtualKey);
    virtual void OnBackspace();
    virtual bool OnTab();
    virtual void OnEnter();
    virtual bool OnModifierKeys(std::uint32_t flags);
    virtual void OnEscape();
    virtual void OnArrowLeft();
    virtual void OnArrowRight();
    virtual void OnArrowUp();
    virtual void OnArrowDown();
    virtual void OnExecuteKey();
    virtual void OnDelete();
    // Shift 4, Ctrl 8, Alt 0x1004, as the keys are now.
    static std::uint32_t CurrentModifierFlags();
    static bool IsControlDown();
    static bool IsShiftDown();
    static bool IsAltDown();
    // Alt or the space bar.
    static bool IsSpaceDown();
    // The drag protocol the view and the tools share.
    virtual void BeginDrag(std::int32_t mode, std::int32_t x, std::int32_t y);
    // Keeps the action (after resetting the change counter) so that an
    // unfinished drag deletes it, then as BeginDrag.
    virtual void BeginToolDrag(std::int32_t x, std::int32_t y, std::int32_t mode,
                               std::unique_ptr<CQZ_UndoAction> action);
    virtual void EndDrag(bool notify);

    // --- Tools and cursors (mat_tools.cpp) ----------------------------------------------
    virtual bool SetTool(std::int32_t id, bool resetStack);
    // The tool object of a tool id; null for 5, 12 and ids outside 0 to 30.
    CQZ_MivoToolUI* GetToolByType(std::int32_t id) const;
    virtual void SetCursorKind(std::int32_t kind, bool force);
    // The cursor table: standard cursors from the system, the others from
    // the program's resources. Loading it empties it; each record is loaded
    // when its kind is first set (LoadCursorRecord, false when its cursor is
    // missing).
    bool LoadCursors();
    bool LoadCursorRecord(std::int32_t index);
    void FreeCursors();
    virtual bool PushTool(std::int32_t id);
    virtual void ClearToolStack();
    virtual void RestoreBaseTool();
    virtual bool PushHandTool();
    virtual bool PushArrowTool();
    virtual bool PushNodeTool();
    virtual bool PushZoomOutTool();
    virtual bool PushZoomTool();
    virtual bool OnSpace();
    virtual void OnToolShortcutA();
    virtual void OnToolShortcutB();
    // The tools finish what they are editing before a command runs.
    virtual void EndToolOperation();
    virtual void SetCaretActive(bool on);
    void SetCaretLine(double x0, double y0, double x1, double y1);

    // --- Guidelines (mat_guidelines.cpp) ------------------------------------------------
    // A press in a ruler strip at the raw position (x, y) and the position
    // plus the hot-spot offset.
    virtual void OnRulerPress(std::int32_t x, std::int32_t y, std::int32_t hotX, std::int32_t hotY);
    virtual void DragHorizontalGuideline(std::int32_t x, std::int32_t y);
    virtual void DragVerticalGuideline(std::int32_t x, std::int32_t y);
    virtual void DropGuideline(std::int32_t x, std::int32_t y);

    // --- Selection overlay (mat_overlay.cpp) ---------------------------------------------
    virtual void DrawDistortOverlay(DRAW_SURFACE* surface);
    // The crop frame x0, y0, x1, y1 in inches.
    virtual void DrawCropOverlay(DRAW_SURFACE* surface, const double rect[4]);
    // The grip icons (both sets); false when one is missing.
    bool LoadAllGripIcons();
    // Points gripIconOrder at the set (0 standard, 1 the alternative one).
    void LoadGripIcons(std::int32_t set);
    void FreeGripIcons();
    // The selection's frame in view pixels and its grips as DrawOverlay
    // draws them now; false when it draws no frame.
    bool GetSelectionGrips(double frame[4], std::array<platform::RECT, kMatGripCount>& grips);

    // --- Selection commands (mat_selection_commands.cpp) ----------------------------------
    // Select All through the current tool (the node tool also selects the
    // nodes); nothing without one.
    virtual void SelectAll();
    // Every object of the page with the selection's common fill (stroke),
    // or the default style's when nothing is selected.
    virtual void SelectSameFill();
    virtual void SelectSameStroke();
    virtual void DeselectAll();
    // Moves the selection (whole top-level objects) by arrow_key_increment:
    // 0 left, 1 right, 2 up, 3 down; one undo step "Nudge Object" when
    // anything moved.
    virtual void NudgeSelection(std::int32_t direction);

    // --- Live transforms of a drag (mat_live_transform.cpp) ------------------------------
    // Each call starts again from the transform states the tool saved when
    // the drag began (SELECTION_SET::BeginTransform), snaps, redraws only
    // the selection over the page image and shows the position and size.
    // Two factors of the start size; flags: handle bits, 0x400 about the
    // centre.
    virtual void ScaleSelectionLive(double factorX, double factorY, bool keepAspect,
                                    std::int32_t flags);
    // By an offset in document units from the start position.
    virtual void MoveSelectionBy(double dx, double dy);
    // The top-left to (x, y) inches; flags MAT_MOVE_*.
    virtual void MoveSelectionLive(double x, double y, std::int32_t flags);
    // By a handle (MAT_HANDLE_* bit, plus MAT_HANDLE_CENTERED): the four
    // values grow the edges in inches.
    virtual void ResizeSelectionLive(double growLeft, double growTop, double growRight,
                                     double growBottom, bool keepAspect, std::int32_t flags);
    // To the angle of (dx, dy) from the rotation centre, measured from
    // rotationStart; flags 1 rotate, 2 skew horizontally, 4 skew vertically.
    virtual void RotateSelectionLive(double dx, double dy, std::int32_t flags);
    // To rotationStart - delta degrees (the rotate gesture); the angle the
    // user sees (360 - angle in [0, 360)).
    virtual double RotateSelectionBy(double delta);
    // The names the drawing tools call them by.
    void MoveSelectionTo(double x, double y, std::int32_t flags) { MoveSelectionLive(x, y, flags); }
    void ResizeSelection(double growLeft, double growTop, double growRight, double growBottom,
                         bool keepAspect, std::int32_t flags) {
        ResizeSelectionLive(growLeft, growTop, growRight, growBottom, keepAspect, flags);
    }
    void RotateSelectionDrag(double dx, double dy, std::int32_t flags) {
        RotateSelectionLive(dx, dy, flags);
    }

    // --- Context menus (mat_context_menu.cpp) ---------------------------------------------
    // Loads the two menus from the resources (language module first).
    bool LoadContextMenus();
    void FreeContextMenus();
    // Hands a command id unchanged to the main window's command dispatch;
    // false without one.
    virtual bool ForwardCommand(std::uint32_t id);
    virtual void ShowContextMenu(std::int32_t x, std::int32_t y);
    virtual void ShowSelectionMenu(std::int32_t x, std::int32_t y);

    // Transform; x and y in inches unless said.
    void DocumentToView(double x, double y, double& vx, double& vy) const;
    void ViewToDocument(double vx, double vy, double& x, double& y) const;
    void DocumentRectToView(const double rect[4], platform::RECT& out) const;
    void DocUnitsRectToView(const platform::RECT& rect, platform::RECT& out) const;
    // True when the screen point falls on the mat (far edges included).
    bool ScreenToDocument(double screenX, double screenY, double& x, double& y) const;
    bool IsDocPointVisible(double x, double y) const;
    void GetClientCenterDocPoint(double& x, double& y) const;
    void GetMatCenterDocPoint(double& x, double& y) const;
    void GetMatQuarterDocPoint(double& x, double& y) const;
    double GetUnitFactor() const;
    // Scales and moves the surface's context so that drawing in document
    // units lands on view pixels.
    void ApplyViewTransform(DRAW_SURFACE* surface) const;
    // The pointer in client coordinates, and as a document point in inches.
    void GetCursorClientPos(double& x, double& y) const;
    void GetCursorDocPoint(double& x, double& y) const;
    // The window's rectangle relative to its parent's window rectangle.
    void GetWindowRectInParent(platform::RECT& out) const;

    // Layout; flags: bit 0 horizontal, 4 redraw now.
    void SetMatSize(double width, double height, MAT_SIZE_FLAGS flags);
    void SetCutArea(double width, double height, MAT_SIZE_FLAGS flags);
    void ReapplyMatSize(MAT_SIZE_FLAGS flags);
    void ComputeMatLayout(std::int32_t inchesX, std::int32_t inchesY, platform::RECT& out);
    void GetMatPixelSize(double inchesX, double inchesY, platform::RECT& out) const;
    // The mat block with its margins, in view pixels.
    void GetContentSize(int& width, int& height) override;
    void GetMatContentSize(std::int32_t& width, std::int32_t& height) const;
    void GetScrollRange(std::int32_t& x, std::int32_t& y) const;
    const platform::RECT& GetMatRect() const { return matRect; }
    std::int32_t GetMatOriginX() const { return matOriginX; }
    std::int32_t GetMatOriginY() const { return matOriginY; }
    std::int32_t GetMarginLeft() const { return marginLeft; }
    std::int32_t GetMarginTop() const { return marginTop; }
    std::int32_t GetRulerSize() const { return rulerSize; }
    void SetupScreenSurface(std::int32_t width, std::int32_t height);
    // The window's client size changed (WM_SIZE); false: default processing.
    bool OnSize(std::int32_t width, std::int32_t height);
    // A main window laid out while hidden passes its mat through several
    // sizes: between HoldSurfaces and MakeHeldSurfaces the surfaces stay one
    // pixel (drawing into them costs nothing) and are made once, at the size
    // the window has when it shows.
    void HoldSurfaces();
    void MakeHeldSurfaces();
    bool SurfacesHeld() const { return surfacesHeld; }
    // The surfaces are made at the window's display scale, so that the mat
    // shows its lines and text at the display's own pixels: when that scale
    // has changed since they were made, they are made again at it, drawn and
    // true is answered (the caller then redraws the view).
    bool FollowWindowScale();
    // The surfaces at the window's size and scale, blank, the rulers drawn.
    void RemakeSurfaces();
    void SetShowRulers(bool show, bool invalidate);

    // Zoom and scroll.
    void SetZoom(double zoom, bool redraw);
    void ZoomAt(double zoom, double x, double y);
    double ZoomToRect(const platform::RECT& rect, std::int32_t flag);
    // 1.0 fits the whole mat; above 1.0 the width only. Computes only.
    double GetFitZoom(double mode);
    double GetFreeSpace(double factor, double& x, double& y) const;
    void GetMatCenterOffset(double factor, double& x, double& y) const;
    // After the main window moved scrollX and scrollY: the background, the
    // page and the rulers again, presented.
    virtual void OnScroll();
    // The horizontal wheel (WM_MOUSEHWHEEL): 10 pixels to the right for a
    // positive delta, to the left for a negative one, as the main window
    // moves the mat up and down by the wheel.
    void ScrollByHorizontalWheel(std::int32_t delta);

    // --- Redraw (mat_redraw.cpp) ----------------------------------------------------
    // The redraw everybody outside the view asks for: the page (and with
    // MAT_REDRAW_BACKGROUND the mat) drawn again, composed and presented.
    // The control's Redraw() only invalidates the window.
    void RedrawView(MAT_REDRAW_FLAGS flags);
    // The layers into the surface (normally pageSurface), then its image
    // into screenSurface; nothing without a document and a current page.
    virtual void RenderObjects(DRAW_SURFACE* surface, MAT_RENDER_FLAGS flags);
    virtual void RenderPage(PAGE_DATA* page, DRAW_SURFACE* surface, MAT_RENDER_FLAGS flags);
    virtual void RenderObjectTree(CQZ_MivoObject* object, DRAW_SURFACE* surface,
                                  MAT_RENDER_FLAGS flags);
    virtual void RenderFrontObjects(DRAW_SURFACE* surface);
    virtual void RenderBackObjects(DRAW_SURFACE* surface);
    virtual void RenderMiddleObjects(DRAW_SURFACE* surface);
    // Objects a tool shows that are not (yet) on the page; the lists do not
    // own them unless ClearTemporaryObjects is asked to delete them.
    virtual void AddTemporaryObject(CQZ_MivoObject* object, MAT_OBJECT_LIST list);
    virtual void ClearTemporaryObjects(bool deleteObjects);
    // screenSurface to the window; PresentRect only while a drag holds
    // dragDC (null: the whole client area).
    virtual void Present();
    void PresentRect(const platform::RECT* rect);
    virtual void PresentDocumentRect(const double rect[4]);
    // The page again without looking at the preview mode or the edit surface.
    virtual void RepaintPage();
    // RepaintPage when the window exists.
    virtual void Refresh();
    // pageSurface into editSurface; tells the current tool.
    virtual void RefreshEditSurface();
    // The page's selection bounds in view pixels; false without a document
    // or page (the rectangle then stays as it was).
    bool GetSelectionBoundsOnScreen(platform::RECT& out);

    // Steps of the redraw that the guideline and selection-overlay drawings
    // fill in.
    virtual void DrawGuidelines(DRAW_SURFACE* surface);
    virtual void DrawOverlay(DRAW_SURFACE* surface);

    // --- Previews (mat_preview.cpp); flags MAT_PREVIEW_* ---------------------------------
    // The page as it will be cut, drawn, scored or printed, on the plain mat,
    // into previewSurface and presented; enters the preview mode.
    virtual void RenderCutPreview(const std::vector<CQZ_MivoObject*>& objects,
                                  const std::vector<CQZ_MivoObject*>& cutObjects,
                                  std::int32_t flags);
    // One object of the preview (a clip group clips its other children).
    virtual void RenderPreviewObject(CQZ_MivoObject* object, DRAW_SURFACE* surface,
                                     std::int32_t flags, RENDER_FLAGS renderFlags);
    // The mat, margins and marks without the page's objects.
    virtual void RenderPreview(std::int32_t flags);
    // kPreviewRegMarksFlag in renderFlags draws the marks.
    virtual void RenderPreviewPage(DRAW_SURFACE* surface, std::uint32_t renderFlags);
    virtual void RenderPlainPreview();
    virtual void RenderPrintPreview(DRAW_SURFACE* surface, std::uint32_t renderFlags);
    // The "Cut" and "Draw" swatches in the bottom-right corner.
    virtual void DrawPreviewLegend(DRAW_SURFACE* surface);
    // Under the view transform: the primary cutter's marks around the page,
    // with their distances while a preview is shown.
    virtual void DrawRegMarks(PROJECT_DOCUMENT* document, DRAW_SURFACE* surface);
    // Under the view transform (no offset) or in view pixels moved by the
    // offset's left and top: the printer's printable area, dashed.
    virtual void DrawPrintMargins(DRAW_SURFACE* surface, const platform::RECT* offset);
    virtual bool SavePreviewPng(const std::string& path);

    // --- Mat background (mat_background.cpp, mat_artwork.cpp) ------------------------
    virtual void DrawMatBackground(DRAW_SURFACE* surface);
    virtual void DrawPageDecorations(DRAW_SURFACE* surface);
    // The standard mat from the style, whose rectangles it fills in; leaves
    // the surface's state saved and translated by the scroll for the caller's
    // arrow and marker (the caller restores it).
    virtual void DrawStandardMat(MAT_ARTWORK_STYLE& style, DRAW_SURFACE* surface);
    // The artworks of the cutter brands, chosen by the document's matBrandId.
    virtual void DrawDefaultMat(DRAW_SURFACE* surface);
    virtual void DrawMatYeska(DRAW_SURFACE* surface);
    virtual void DrawMatKoala(DRAW_SURFACE* surface);
    virtual void DrawMatMyDigiDi(DRAW_SURFACE* surface);
    virtual void DrawMatVarnow(DRAW_SURFACE* surface);
    virtual void DrawMatBlackCat(DRAW_SURFACE* surface);
    virtual void DrawMatGazelle(DRAW_SURFACE* surface);
    virtual void DrawMatSilverBullet(DRAW_SURFACE* surface);
    virtual void DrawMatPexaICraft(DRAW_SURFACE* surface);
    virtual void DrawMatBrother(DRAW_SURFACE* surface);
    virtual void DrawMatCricut(DRAW_SURFACE* surface);
    virtual void DrawMatDovrin(DRAW_SURFACE* surface);
    virtual void DrawBrandedMat(DRAW_SURFACE* surface, const CQZ_String* caption);
    virtual void DrawMatPazzles(DRAW_SURFACE* surface, const CQZ_String* caption);
    virtual void DrawMatCraftRobo(DRAW_SURFACE* surface);
    virtual void DrawMatSilhouette(DRAW_SURFACE* surface);
    // Variant 1 or 2.
    virtual void DrawMatLunett(DRAW_SURFACE* surface, std::int32_t variant);
    // The caption is not shown.
    virtual void DrawMatSkyCut(DRAW_SURFACE* surface, const CQZ_String* caption);

    // --- Mat furniture (mat_furniture.cpp); integer view rectangles, COLORREF ----------
    virtual void DrawGrid(const platform::RECT& rect, std::uint32_t minorColor,
                          std::uint32_t majorColor, DRAW_SURFACE* surface);
    virtual void DrawCakeCircles(const platform::RECT& rect, std::uint32_t halfInchColor,
                                 std::uint32_t inchColor, DRAW_SURFACE* surface);
    virtual void DrawEdgeNumbers(const platform::RECT& column, const platform::RECT& row,
                                 std::uint32_t color, double pixelsPerInch,
                                 DRAW_SURFACE* surface);
    virtual void DrawEdgeTicks(const platform::RECT& column, const platform::RECT& row,
                               std::uint32_t color, double pixelsPerInch, DRAW_SURFACE* surface);
    virtual void DrawMatCaptions(const CQZ_String& text, const platform::RECT& rect,
                                 std::uint32_t color, DRAW_SURFACE* surface);
    // The numbers DrawEdgeNumbers shows, in the document's display unit.
    MAT_EDGE_LABELS ListEdgeNumbers(const platform::RECT& column, const platform::RECT& row,
                                    double pixelsPerInch) const;
    virtual void DrawCutAreaShade(const platform::RECT& rect, DRAW_SURFACE* surface);
    virtual void DrawRollerShade(const platform::RECT& rect, DRAW_SURFACE* surface);

    // --- Rulers (mat_rulers.cpp) ------------------------------------------------------
    virtual void RenderRulers();
    // The numbers of the horizontal or the vertical strip.
    std::vector<MAT_SCALE_LABEL> ListRulerLabels(bool horizontal) const;
    // The strips onto screenSurface with the pointer and selection marks;
    // with present, also to the window.
    virtual void DrawRulerMarks(bool present);
    virtual void PresentRulers();
    // With MAT_SIZE_REDRAW the mat is laid out again; otherwise the strips
    // are drawn again and presented.
    virtual void RefreshRulers(MAT_SIZE_FLAGS flags);
    virtual void InvalidateRulers();
    virtual void InvalidateViewRect(const platform::RECT& rect);

    platform::HWND GetHwnd() const { return window; }

    // Fields (the view's state, read by the tools and the main window).
    DRAW_SURFACE matSurface, pageSurface, screenSurface, previewSurface, editSurface;
    DRAW_SURFACE hRulerSurface, vRulerSurface;
    std::int32_t scrollX = 0, scrollY = 0;
    double matWidth = 0.0, matHeight = 0.0;
    double cutAreaWidth = 0.0, cutAreaHeight = 0.0;
    std::int32_t matInchesX = 0, matInchesY = 0;
    double matExtentX = 0.0, matExtentY = 0.0;
    platform::RECT matRect{};
    std::int32_t matOriginX = 0, matOriginY = 0;
    platform::RECT hRulerRect{}, vRulerRect{};
    double moveLimits[4] = {0, 0, 0, 0};
    CQZ_MatViewHost* workspace = nullptr;
    bool landscape = false;
    std::int32_t marginLeft = 0, marginTop = 0;
    std::int32_t borderX = 0, borderY = 0;
    std::int32_t edgeX = 0, edgeY = 0;
    std::int32_t tickLength = 0;
    std::int32_t edgeFontSize = 0;
    std::int32_t rulerSize = 0;
    double zoom = 1.0;
    bool showRulers = true;
    std::int32_t hotspotX = 0, hotspotY = 0;
    std::int32_t previewFlags = 0;
    bool previewMode = false;
    std::vector<CQZ_MivoObject*> previewObjects, previewCutObjects;
    std::vector<CQZ_MivoObject*> frontObjects, middleObjects, backObjects;
    std::int32_t clientWidth = 0, clientHeight = 0;
    bool surfacesHeld = false;  // see HoldSurfaces
    std::int32_t pixelScale = 1;  // the window's display scale the surfaces have
    CQZ_MivoToolUI* currentTool = nullptr;  // not owned
    CQZ_MivoToolUI* penTool = nullptr;      // not owned
    std::int32_t dragMode = 0;
    platform::HDC dragDC = nullptr;  // the window's device context while a drag holds it

    // Input and tools. The tool objects are made by the drawing tools and
    // handed to the view, which does not own them.
    CQZ_MatViewCommands* commands = nullptr;  // the main window's command side
    CQZ_MivoToolUI* previousTool = nullptr;   // the tool a wheel zoom replaced
    CQZ_MivoToolUI *arrowTool = nullptr, *nodeTool = nullptr, *textTool = nullptr,
                   *textVertTool = nullptr, *textPathTool = nullptr, *zoomTool = nullptr,
                   *zoomOutTool = nullptr, *handTool = nullptr, *distortTool = nullptr,
                   *knifeTool = nullptr, *eyeDropperTool = nullptr, *freehandTool = nullptr,
                   *lassoTool = nullptr, *brushTool = nullptr, *eraseTool = nullptr,
                   *gradientTool = nullptr, *rulerTool = nullptr, *cropTool = nullptr,
                   *rectTool = nullptr, *ellipseTool = nullptr, *starTool = nullptr,
                   *arrowShapeTool = nullptr, *triangleTool = nullptr, *roundRectTool = nullptr,
                   *polygonTool = nullptr, *bridgeTool = nullptr, *textArchTool = nullptr,
                   *spiralTool = nullptr;
    std::int32_t toolType = 0;
    std::vector<std::int32_t> toolStack;
    std::int32_t textMode = 0;
    std::array<MAT_CURSOR_RECORD, kMatCursorKinds + 2> cursors{};
    std::int32_t cursorKind = -1;
    std::int32_t captureMode = 0;
    // Set while the window procedure hands the view a key or a mouse event:
    // input that comes meanwhile (through a box or a dialog the handler ran,
    // with its own message loop) is dropped, so that no tool starts, tracks
    // or finishes a drag inside its own handler.
    bool handlingInput = false;
    // Pixels; a guideline drag keeps the last position in inches.
    double dragStartX = 0, dragStartY = 0, dragLastX = 0, dragLastY = 0;
    bool guidelineMoved = false;  // a guideline drag drew its line at least once
    std::unique_ptr<CQZ_UndoAction> dragFeedback;
    platform::HWND dragWindow = nullptr;  // the window a drag draws on (the view's)
    std::vector<CQZ_MivoObject*> dragObjects;
    std::int32_t lastEventX = 0, lastEventY = 0;
    bool caretShown = false;
    bool caretActive = false;  // the page's caret flag
    double caretLine[4] = {0, 0, 0, 0};  // document units
    double caretAnchorX = 0.0, caretAnchorY = 0.0;  // the document's text insertion point
    platform::RECT caretDrawnRect{};                // the box of the caret as last drawn
    bool caretOnWindow = false;                     // the caret line is on the window now
    platform::HPEN caretPen = nullptr;              // solid, 2 pixels, black
    // Grip icons: 215 to 222 first, then 666 to 668 and 670 to 677.
    std::vector<platform::HICON> gripIcons;
    std::array<platform::HICON, kMatGripCount> gripIconOrder{};
    std::int32_t gripIconSet = 0;
    CQZ_Menu contextMenu, selectionMenu;
    CQZ_Menu matSizeMenu, orientationMenu, materialSizeMenu, rulerUnitsMenu, pathMenu;
    CQZ_String cutterName;           // the current cutter's name, shown by brand 33
    // Live transforms: the selection's size in inches when the drag began
    // (set by the tool), the angle a rotation is measured from (degrees),
    // and the view rectangle the feedback last drew over.
    double scaleRefX = 0.0, scaleRefY = 0.0;
    double rotationStart = 0.0;
    platform::RECT dirtyRect{};

protected:
    // The open document and its current page, or null.
    PROJECT_DOCUMENT* CurrentDocument() const;
    PAGE_DATA* CurrentPage() const;

private:
    // Steps of the live transforms (mat_live_transform.cpp): a selection
    // frame in inches as a view rectangle widened for the feedback; the
    // status readout; the selection drawn under the view transform; the
    // feedback of a move or resize over the page image, presented.
    platform::RECT SelectionViewRect(double x, double y, double w, double h) const;
    void ShowSelectionReadout(SELECTION_SET& selection);
    void DrawLiveSelection(SELECTION_SET& selection, DRAW_SURFACE* surface, RENDER_FLAGS flags);
    void PresentLiveFeedback(SELECTION_SET& selection, const SNAP_HITS* hits,
                             const platform::RECT& startRect);
    // Rotates or skews to the angle (constrained while Ctrl is held) and
    // draws; the angle shown to the user.
    double RotateToAngle(double angle, std::int32_t flags);
    // The distance lines and labels around the marks (document units).
    void DrawMarkDistances(DRAW_SURFACE* surface, double x0, double y0, double x1, double y1);
    // A caret end (document units) in view pixels.
    void CaretEndToView(double x, double y, int& vx, int& vy) const;
    MAT_SIZE_FLAGS DocumentOrientationFlags() const;
    // The guideline drags of both directions (mat_guidelines.cpp).
    void DragGuideline(bool horizontal, std::int32_t x, std::int32_t y);
    void DocumentMatInches(double& w, double& h) const;
    // Steps of the artworks (mat_artwork.cpp).
    void DrawArtworkOnStandardMat(DRAW_SURFACE* surface, const MAT_ARTWORK_LOOK& look,
                                  const CQZ_String* caption);
    void FinishArtwork(DRAW_SURFACE* surface);
    void DrawReachableArea(const platform::RECT& cutArea, std::uint32_t color,
                           DRAW_SURFACE* surface);
};

// The class the main window builds: the same operations.
class CQZ_MivoControlMat : public CQZ_MivoControlMatUI {
public:
    using CQZ_MivoControlMatUI::CQZ_MivoControlMatUI;
};

// Registers the window class once per process; a failure is tried again by
// the next call.
bool RegisterMatViewClass();
platform::LRESULT MatWindowProc(platform::HWND window, platform::UINT message,
                                platform::WPARAM wParam, platform::LPARAM lParam);

// Flags of the previews: the nodes in the objects' own colours, the
// registration marks; and the render flags RenderPreview passes on.
inline constexpr std::int32_t MAT_PREVIEW_NODES = 0x1;
inline constexpr std::int32_t MAT_PREVIEW_REG_MARKS = 0x2;
inline constexpr std::uint32_t kPreviewNodesFlag = 0x100;
inline constexpr std::uint32_t kPreviewRegMarksFlag = 0x200;
// Whether the preview shows the object by its cut kind and the
// show_preview_* preferences (an object that cannot say is shown).
bool PassesPreviewKindFilter(CQZ_MivoObject* object);
struct MAT_PRINT_LAYOUT;
// The print margin rectangle in document units (96 an inch) for the
// printer's page, the mat's orientation and height (inches).
bool ComputePrintMarginRect(const MAT_PRINT_LAYOUT& layout, bool verticalMat, double matHeight,
                            platform::RECT& out);

// Where image and pattern fills anchor their patterns: the mat's view origin
// as last laid out.
void GetMatOrigin(double& x, double& y);
