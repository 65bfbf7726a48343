#pragma once
// CQZ_ToolWorkspace: what the drawing tools ask of the main window: undo
// actions, the selection's announcements, redraws, the status bar, the tool
// choice, zoom and scroll, new objects and glyphs, fills picked from the mat
// and the text format. The main window implements it; the tools' tests use
// a recording stand-in.
#include <cstdint>
#include <memory>

#include "matview/view/mat_render_flags.h"

class CQZ_MivoControlMatUI;
class CQZ_MivoObject;

class CQZ_UndoAction_Mivo;
class SELECTION_SET;
struct PROJECT_DOCUMENT;
struct CQZ_String;
struct GLYPH_ATTRIBUTES;

// How a new object goes onto the page (AddNewObject, and the main window's
// AddObjectToPage); the placements are tried in this order.
enum PAGE_INSERT_FLAGS : std::uint32_t {
    PAGE_INSERT_NONE = 0,           // as it is, one undo step, selected alone
    PAGE_INSERT_COPY = 0x1,         // a copy goes onto the page; the caller keeps the object
    PAGE_INSERT_AT_ORIGIN = 0x20,   // placed at (0, 0)
    PAGE_INSERT_AT_QUARTER = 0x40,  // at the mat view's quarter point
    PAGE_INSERT_NO_UNDO = 0x80,
    PAGE_INSERT_AT_POINT = 0x100,         // at (x, y), starting a new placement box
    PAGE_INSERT_BESIDE_PREVIOUS = 0x200,  // right of the placement box, which grows
    PAGE_INSERT_NO_REFRESH = 0x400,       // no redraw and no selection notice
    PAGE_INSERT_PRINT_AND_CUT = 0x800,    // made the cut line of print and cut
};

// PickFillFrom, PickStrokeFrom.
enum PICK_STYLE_MODE : std::int32_t {
    PICK_STYLE_APPLY = 1,    // the object's fill (stroke) goes to the selection
    PICK_STYLE_PREVIEW = 2,  // the selection's own fill (stroke) is shown again
};

class CQZ_ToolWorkspace {
public:
    virtual ~CQZ_ToolWorkspace() = default;

    // The open document, or null.
    virtual PROJECT_DOCUMENT* GetCurrentDocument() = 0;
    virtual CQZ_MivoControlMatUI* GetMatView() = 0;

    // A new action for the current document (null without one): the first
    // step of every undoable edit.
    virtual std::unique_ptr<CQZ_UndoAction_Mivo> CreateUndoAction(const CQZ_String& name,
                                                                  std::int32_t kind) = 0;
    // Hands a finished action to the document's undo manager: the last step.
    virtual void AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action) = 0;

    // Deletes the selected objects as one step "Delete shape" (nothing
    // without a document or page). The signature is the mat view's
    // CQZ_MatViewCommands::DeleteSelection, so that one operation of the main
    // window serves both.
    virtual void DeleteSelection() = 0;
    virtual void OnSelectionChanged(SELECTION_SET* selection, bool flag) = 0;
    // Selects the next (1) or previous (-1) object of the page; false
    // without a document or page.
    virtual bool SelectNextObject(std::int32_t direction) = 0;

    // The mat view's Redraw (MAT_REDRAW_* flags).
    virtual void RedrawMat(MAT_REDRAW_FLAGS flags) = 0;
    virtual void RefreshProperties(bool flag) = 0;
    virtual void UpdatePropertiesPanel() = 0;
    virtual void SetStatusText(const char16_t* text) = 0;
    // The pointer position in display units (" %.2f, %.2f").
    virtual void ShowCursorPosition(double x, double y) = 0;
    // The ruler's line (inches, start and end) for the ruler section of the
    // options bar; nothing while another section is shown.
    virtual void ShowMeasurement(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/) {}

    // Stores the tool id in the document, highlights the palette button and
    // makes the tool current with a fresh tool stack.
    virtual void SetTool(std::int32_t toolId, bool flag) = 0;
    virtual void EndPreview(bool flag) = 0;
    virtual bool OnCommand(std::uint32_t commandId) = 0;

    // The mat's scroll bars in pixels; SetScrollPosition makes negative
    // positions 0 and lets the view follow.
    virtual void GetScrollPosition(std::int32_t& x, std::int32_t& y) = 0;
    virtual void SetScrollPosition(std::int32_t x, std::int32_t y) = 0;
    // When 0.01 < zoom < 100 the zoom becomes the document's; the view is
    // zoomed to the document's zoom centred on (x, y) inches.
    virtual void SetZoomAt(double zoom, double x, double y) = 0;

    // A new object on the current page as one step "Add shape" (flags
    // PAGE_INSERT_FLAGS); on true the page owns it, on false the caller.
    virtual bool AddNewObject(CQZ_MivoObject* object, std::uint32_t flags, double x, double y) = 0;
    // One glyph of the current text format for the text tool id, as one
    // step "Add text".
    virtual void AddGlyph(char32_t character, std::int32_t toolId) = 0;
    virtual void DeleteGlyphs(bool backwards) = 0;

    // The eyedropper's picks (PICK_STYLE_MODE); the action, when given,
    // records the changed appearances.
    virtual void PickFillFrom(CQZ_MivoObject* object, double x, double y, std::int32_t mode,
                              CQZ_UndoAction_Mivo* action) = 0;
    virtual void PickStrokeFrom(CQZ_MivoObject* object, std::int32_t mode,
                                CQZ_UndoAction_Mivo* action) = 0;

    // The current text format (GLYPH_ATTRIBUTES).
    virtual void SetCurrentFont(const GLYPH_ATTRIBUTES& format) = 0;
    virtual void SetCurrentTextFormat(const GLYPH_ATTRIBUTES& format) = 0;
    virtual void ApplyTextFormat(const GLYPH_ATTRIBUTES& format, std::int32_t index,
                                 std::uint32_t flags) = 0;
    // The format new characters get (here the model's default attributes).
    virtual const GLYPH_ATTRIBUTES& GetCurrentTextFormat();
    // The pinned text format flag: set when the user gave the selected texts
    // a font or text setting while the straight text tool was current; the
    // text tools then keep the current format instead of the caret's.
    virtual bool IsTextFormatPinned() { return false; }
    virtual void SetTextFormatPinned(bool) {}
    // An error box over the main window.
    virtual void ShowErrorBox(const char16_t* /*caption*/, const char16_t* /*text*/) {}
};
