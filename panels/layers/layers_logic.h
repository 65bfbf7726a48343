#pragma once
// CQZ_MivoLayersUI: the logic behind the side bar's Layers section. It owns
// the section's small buttons and its menu, carries out the layer commands
// of the main menu and of the section's menu button (add folder, duplicate,
// delete, show, hide, lock and unlock all, remove empty folders, Layer
// Properties), greys the menu's items afresh before each pop-up, and
// refreshes the list. The section derives from it and supplies what needs
// its windows: the list, the scroll bar and the refresh. Every operation
// needs a current document with a current page; without one it does nothing.
#include <cstdint>

#include "panels/layers/layers_button.h"
#include "ui/menus/menu.h"

class CQZ_MivoControlLayers;
class CQZ_MivoMenuButton;
class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;
class CQZ_Dialog;
struct PAGE_DATA;

class CQZ_MivoLayersUI {
public:
    explicit CQZ_MivoLayersUI(CQZ_MivoWorkspaceUI* workspace);
    virtual ~CQZ_MivoLayersUI();
    CQZ_MivoLayersUI(const CQZ_MivoLayersUI&) = delete;
    CQZ_MivoLayersUI& operator=(const CQZ_MivoLayersUI&) = delete;

    virtual CQZ_Dialog* GetSectionWindow() = 0;
    virtual CQZ_MivoControlLayers* GetLayersList() = 0;
    // The section's buttons: 1081 delete, 1082 nothing, 1083 add a folder;
    // false for other ids.
    virtual bool OnLayersCommand(std::uint32_t id);
    virtual void ScrollListToBar() {}
    virtual void SetBarPos(int /*position*/) {}
    virtual int GetBarPos() { return 0; }
    // A wheel turn over the list: one row per notch.
    virtual void ScrollByWheel(int /*delta*/) {}
    // Passes a command of the section's menu to the main window.
    virtual void ForwardCommand(std::uint32_t id);
    // The main window's layer commands that land here; false for the others.
    virtual bool RunLayerCommand(std::uint32_t id);
    // Layer Properties of the object, or of the selection without one.
    virtual void OpenLayerProperties(CQZ_MivoObject* object);
    virtual void RefreshList() {}
    virtual void UpdateScrollRange() {}
    virtual void DeleteSelected();
    virtual void AddLayerFolder();
    virtual void DuplicateLayers();
    virtual void SetAllVisible(bool visible);
    virtual void ToggleAllVisible();
    virtual void SetAllLocked(bool locked);
    virtual void ToggleAllLocked();
    // Removes every empty folder, nested ones too, as one undo step "Remove
    // empty layers" (none when nothing was removed).
    virtual void RemoveEmptyFolders();
    // Greys the menu's items by the page and the selection; false, so the
    // menu opens.
    virtual bool UpdateMenuState();
    // The answer to a delete question (6: Yes): the list and the mat show
    // the page again; the deletion itself is the caller's.
    virtual void OnDeleteAnswer(int answer);
    // The prepare hook of the menu button: UpdateMenuState of the logic.
    static bool PrepareMenu(CQZ_MivoMenuButton* button, void* logic);

    // The current page of the current document; null without one.
    PAGE_DATA* CurrentPage();
    // The selected objects, each folder counted by what it holds.
    int CountSelected();

    CQZ_MivoLayersButton deleteButton;
    CQZ_MivoLayersButton newLayerButton;
    CQZ_MivoLayersButton newFolderButton;
    CQZ_Menu layersMenu;
    CQZ_Menu spareMenu;
    CQZ_MivoWorkspaceUI* workspace;

protected:
    // Redraws the mat and refreshes the list.
    void AfterFlagChange();
};
