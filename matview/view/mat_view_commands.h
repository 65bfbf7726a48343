#pragma once
// CQZ_MatViewCommands: the main window's command side as the mat view uses
// it: its command dispatch (the context menus' choices arrive there exactly
// as main menu commands do), its select-tool operation, its status text, and
// the menu preparations whose logic it owns.
#include <cstdint>

class CQZ_Menu;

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
};
