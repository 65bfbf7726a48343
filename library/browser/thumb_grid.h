#pragma once
// CQZ_MivoControlMyLibraryThumbnailsUI: the thumbnail grid of the designs
// library. Only the visible entries are drawn, once each, into a strip at
// 100 %; rows are stretched from the strip onto the layer at the zoom; the
// screen surface is the layer plus the hover lift and the rubber band, and
// is what the window shows from the scroll remainder down. Selection,
// clicks, drags and the strip of a design's parts follow the mouse; the
// window procedure, capture and timers of the control feed it.
#include <cstdint>
#include <string>
#include <vector>

#include "library/browser/thumb_grid_geometry.h"
#include "library/browser/thumb_view.h"
#include "ui/draw/draw_surface.h"

class CQZ_MivoFileEntrySelection;
class CQZ_MivoObject;
struct FONT_GLYPH_SET;

// A named set of a design's parts, as the parts strip shows it: a caption,
// then its parts in rows.
struct THUMB_PART_GROUP {
    std::u16string name;
    int count = 0;
};

// Grid modes.
enum THUMB_GRID_MODE : int {
    THUMB_MODE_GRID = 0,
    THUMB_MODE_PARTS = 1,
    THUMB_MODE_OPENING = 2,
    THUMB_MODE_CLOSING = 3,
    THUMB_MODE_BUSY = 4,  // a folder is being set; the mouse is ignored
};

// Tracking states between a press and its release.
enum THUMB_TRACKING : int {
    THUMB_TRACK_NONE = 0,
    THUMB_TRACK_PRESSED = 1,   // on an entry; a drag may start
    THUMB_TRACK_MODIFIED = 2,  // with Shift or Ctrl
    THUMB_TRACK_DRAGGING = 3,
    THUMB_TRACK_RUBBER_BAND = 4,
};

// Grid kinds: designs (with parts), the glyphs of a font, project files,
// mat templates and patterns. The last two have no selection, rubber band,
// drag or parts: a press hands the entry to the pane.
enum THUMB_GRID_KIND : int {
    THUMB_KIND_DESIGNS,
    THUMB_KIND_FONTS,
    THUMB_KIND_PROJECTS,
    THUMB_KIND_CANVAS,
    THUMB_KIND_PATTERNS,
};

// Colours (COLORREF).
constexpr std::uint32_t kThumbBackground = 0x00DDDDDD;
constexpr std::uint32_t kThumbSelectionShade = 0x00888888;

class CQZ_MivoControlMyLibraryThumbnailsUI : public CQZ_MivoControlMyLibraryThumbView {
public:
    CQZ_MivoControlMyLibraryThumbnailsUI(CQZ_MivoThumbViewHost* host, THUMB_GRID_KIND kind);
    ~CQZ_MivoControlMyLibraryThumbnailsUI() override;

    bool Initialize() override;
    bool SetFolder(CQZ_MivoFileEntry* newFolder) override;
    bool Refresh() override;

    // The client size (the control's window reports it on each size change).
    void SetClientSize(int width, int height);
    void SetZoom(double factor);
    // Bit 0 relays out (bit 2 also resets the scroll), bit 1 shades the
    // selection; either copies the layer to the screen.
    void Invalidate(std::uint32_t flags);
    void Layout(bool resetScroll, bool rebuild);
    void BuildStrip(bool rebuild);
    // The fonts kind's strip: the glyphs shown from the first visible one,
    // each rendered grey into its frame.
    void BuildGlyphStrip(bool rebuild);
    void DrawSelection(DRAW_SURFACE* surface);
    // Copies the selected cells from the layer onto `surface` at their
    // places and answers their union; (0, 0, 1, 1) without a selection.
    platform::RECT DrawDragImage(DRAW_SURFACE* surface);

    // Activates the entry under a client point (the pane inserts or opens
    // it); false while a folder is being set or where no entry is.
    bool ActivateAt(int x, int y);

    // Mouse input in client coordinates; keys are MK_ flags. True when the
    // grid handled the event.
    bool OnMouseDown(int x, int y, std::uint32_t keys);
    bool OnMouseUp(int x, int y, std::uint32_t keys);
    bool OnDoubleClick(int x, int y, std::uint32_t keys);
    bool OnMouseMove(int x, int y, std::uint32_t keys);
    bool OnRightMouseUp(int x, int y, std::uint32_t keys);
    // The pending click's time is up (the double-click time passed).
    void OnClickTimer();
    // One tick of the parts animation (every 30 ms while it runs).
    void OnAnimationTimer();
    // The 2-second hover check; `cursorInside` tells whether the cursor is
    // over the grid's window.
    void OnHoverTimer(bool cursorInside);

    // Where the window's picture comes from: the screen surface, from the
    // scroll remainder down.
    DRAW_SURFACE* ScreenSurface() { return &screen; }
    int PresentOffset() const;
    const THUMB_GRID_GEOMETRY& Geometry() const { return geometry; }
    THUMB_HIT HitTest(int x, int y, std::uint32_t flags) const;

    THUMB_GRID_KIND Kind() const { return gridKind; }
    int Mode() const { return mode; }
    int Tracking() const { return tracking; }
    int PressedIndex() const { return pressedIndex; }
    int ExpandedIndex() const { return expandedIndex; }
    int HoverIndex() const { return hoverIndex; }
    bool ClickPending() const { return clickPending; }
    bool HoverTimerRunning() const { return hoverCount > 0; }
    // The picture that follows the cursor while the selection is dragged
    // (the selected cells, cut to their union), with the cursor's offset
    // into it; empty outside a drag.
    DRAW_SURFACE* DragPicture() { return &dragPicture; }
    int DragHotX() const { return dragHotX; }
    int DragHotY() const { return dragHotY; }
    int ContentWidth() const { return contentWidth; }
    int ContentHeight() const { return contentHeight; }
    int TotalRows() const { return totalRows; }
    void SetPartsEnabled(bool enabled) { partsEnabled = enabled; }

    // Screen coordinates of the client origin, for drops on the mat view.
    void SetScreenOrigin(int x, int y) {
        screenX = x;
        screenY = y;
    }

protected:
    // Timers of the window the grid lives in: the pending click (once, after
    // the double-click time), the parts animation (every 30 ms) and the
    // hover check (every 2 s). Without a window the host keeps the click
    // timer and the caller drives the others.
    virtual void StartClickTimer();
    virtual void StartAnimationTimer() {}
    virtual void StopAnimationTimer() {}
    virtual void StartHoverTimer() {}
    virtual void StopHoverTimer() {}

    int ScrollPosition() const;
    int EntryCount() const;
    // The fonts kind's glyph at a shown position (not owned); null past the
    // font's glyphs or outside a font folder.
    CQZ_MivoObject* GlyphAt(int index) const;
    // The font folder's glyphs, made on first use.
    FONT_GLYPH_SET* GlyphSet() const;
    void SelectAt(int x, int y, std::uint32_t keys);
    void ReleaseAt(int x, int y, std::uint32_t keys);
    void UpdateRubberBand(int x, int y);
    void DrawHover(int index, int x, int y, bool remove);
    void RemoveHover();
    // Tracking becomes a drag: the drag picture is cut from the layer.
    void BeginDrag(int x, int y);
    void OpenParts();
    void CloseParts();
    void StartAnimation();
    void CopyLayerToScreen();
    // Copies the layer rows around the part area onto the screen with the
    // lower piece `offset` pixels below the top of the part area.
    void DrawAnimationFrame(int offset);
    // Cells the entry strip holds, and where in it the template at a
    // position from the strip's first entry lies (x in pixels).
    int StripCapacity() const;
    int StripX(int relative) const;
    // Draws entry `entry`'s template into the entry strip at position `slot`.
    void DrawEntryTemplate(CQZ_MivoFileEntry* entry, int slot);
    bool PicksOnPress() const {
        return gridKind == THUMB_KIND_CANVAS || gridKind == THUMB_KIND_PATTERNS;
    }
    int MeasurePartArea() const;
    // The part groups of a design: its further-design sets in order (none
    // for other entries). A part is numbered across the groups.
    virtual std::vector<THUMB_PART_GROUP> PartGroups(CQZ_MivoFileEntry* entry) const;
    // Draws part `part` of the design into the 100 x 100 work surface; false
    // when it has no picture.
    virtual bool DrawPart(CQZ_MivoFileEntry* entry, int part, DRAW_SURFACE* target);
    // Draws the templates of the expanded design's parts side by side.
    void BuildPartStrip();
    // Rows a group takes in the part area (at most the visible rows).
    int GroupRows(int count) const;
    CQZ_MivoFileEntrySelection* Selection() const;

    THUMB_GRID_KIND gridKind;
    CQZ_MivoFileEntry* expandedEntry = nullptr;
    int expandedIndex = -1;
    int mode = THUMB_MODE_GRID;
    DRAW_SURFACE screen{}, layer{}, work{}, dragPicture{}, partStrip{};
    std::vector<THUMB_PART_GROUP> partGroups;  // of the expanded entry
    // The thumbnail frame and the several-parts mark; null when the program
    // lacks them (nothing is drawn then).
    platform::HICON frameIcon = nullptr;
    platform::HICON partsIcon = nullptr;
    // The entry strip: a ring of the visible rows of templates at 100 %,
    // kept over a scroll.
    DRAW_SURFACE strip{};
    DRAW_SURFACE* entryStrip = &strip;
    double zoom = 1.0;
    THUMB_GRID_GEOMETRY geometry;
    int totalRows = 0;
    int contentWidth = 0, contentHeight = 0;
    int clientWidth = 600, clientHeight = 600;
    int hoverIndex = -1, hoverX = 0, hoverY = 0, hoverCount = 0;
    int tracking = THUMB_TRACK_NONE;
    int pressX = 0, pressY = 0;
    int stripFirst = -1, stripCount = 0, stripColumns = -1, stripRows = -1;
    int pressedIndex = -1;
    bool clickPending = false;
    bool lastHitPart = false;
    bool doubleClickSeen = false;
    int doubleClicks = 0;
    bool partsEnabled = false;
    // Parts animation: the part area's height and how far the lower piece
    // has moved.
    int partAreaTop = 0, partAreaHeight = 0, animationOffset = 0;
    bool dragStarted = false;
    int dragHotX = 0, dragHotY = 0;
    int screenX = 0, screenY = 0;
};

// The grids of the mat template and pattern windows, without a window.
class CQZ_MivoControlMyCanvasThumbnailsUI : public CQZ_MivoControlMyLibraryThumbnailsUI {
public:
    explicit CQZ_MivoControlMyCanvasThumbnailsUI(CQZ_MivoThumbViewHost* host)
        : CQZ_MivoControlMyLibraryThumbnailsUI(host, THUMB_KIND_CANVAS) {}
};

class CQZ_MivoControlMyPatternsThumbnailsUI : public CQZ_MivoControlMyLibraryThumbnailsUI {
public:
    explicit CQZ_MivoControlMyPatternsThumbnailsUI(CQZ_MivoThumbViewHost* host)
        : CQZ_MivoControlMyLibraryThumbnailsUI(host, THUMB_KIND_PATTERNS) {}
};
