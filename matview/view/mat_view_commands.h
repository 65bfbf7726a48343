#pragma once
// CQZ_MatViewCommands: the main window's command side as the mat view uses
// it: its command dispatch (the context menus' choices arrive there exactly
// as main menu commands do), its select-tool operation, its status text, and
// the menu preparations whose logic it owns.
#include <cstdint>
#include <memory>

#include "foundation/text/wide_string.h"

class CQZ_Menu;
class CQZ_UndoAction_Mivo;

// The main window printer's page as the print margins of a preview show
// it: paper and margins in inches, the printer's name as the caption and
// the layout kind the printer record keeps (0 unless set).
struct MAT_PRINT_LAYOUT {
    double paperWidth = 0.0, paperHeight = 0.0;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    CQZ_String caption;
    std::int32_t layoutKind = 0;
};

class CQZ_MatViewCommands {
public:
    virtual ~CQZ_MatViewCommands() = default;
    // A command id as the main menu sends it; 0 (a dismissed menu) is ignored
    // there. True when handled.
    virtual bool OnCommand(std::uint32_t id) = 0;
    // Stores the tool id in the document and calls the view's SetTool with a
    // fresh tool stack.
    virtual void SelectTool(std::int32_t toolId) = 0;
    // The text of the status bar's pointer field.
    virtual void SetStatusText(const char16_t* text) = 0;
    // Ends the page preview mode of the view.
    virtual void ClosePreview() = 0;
    // Deletes the selection (the Delete key of a tool) and shows the new one.
    virtual void DeleteSelection() = 0;
    // The selection changed: the main window updates what shows it.
    virtual void SelectionChanged() = 0;
    // Checks, enables and greys the items of the sub-menus it owns: the mat
    // sizes, the material sizes, the ruler units and the path operations.
    virtual void PrepareMatSizeMenu(CQZ_Menu& menu) = 0;
    virtual void PrepareMaterialSizeMenu(CQZ_Menu& menu) = 0;
    virtual void PrepareRulerUnitsMenu(CQZ_Menu& menu) = 0;
    virtual void PreparePathMenu(CQZ_Menu& menu) = 0;

    // The undo protocol of the open document: a new action with the name
    // (not begun; null without a document), and a finished action that the
    // document's undo manager takes.
    virtual std::unique_ptr<CQZ_UndoAction_Mivo> CreateUndoAction(const CQZ_String& name) = 0;
    virtual void AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action) = 0;
    // The selection moved or changed size: the side bar shows its position
    // and size again.
    virtual void RefreshSelectionGeometry() = 0;
    // The side bar's lists again (true: rebuilt even when nothing counted
    // a change).
    virtual void UpdatePropertiesBar(bool force) = 0;
    // The status bar's position and size text of a live transform, and its
    // rotation text.
    virtual void SetSelectionReadout(const char16_t* text) = 0;
    virtual void SetRotationText(const char16_t* text) = 0;
    // The printer's page for the print margins; false without a printer.
    virtual bool GetPrintLayout(MAT_PRINT_LAYOUT& out) = 0;
};
