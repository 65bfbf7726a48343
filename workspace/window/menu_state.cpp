// The enabled, greyed and checked states of the main window's menus: each
// adjuster reads the current document, its current page and the page's
// selection and sets the items it owns. Without a current document or page
// an adjuster's "enabled" flag counts as false.
#include <initializer_list>

#include "editing/selection/selection_set.h"
#include "model/document/data_list.h"
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "platform/winsys/menu.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The item changes are skipped when the menu has no handle.
void EnableItems(CQZ_Menu& menu, std::initializer_list<UINT> commandIds, bool enable) {
    if (menu.menu == nullptr) return;
    // An id the menu does not hold is not found and changes nothing, so the lists may name items
    // that UpdateMenus has taken out, such as 33517.
    for (UINT id : commandIds)
        EnableMenuItem(menu.menu, id, MF_BYCOMMAND | (enable ? UINT{MF_ENABLED} : UINT{MF_GRAYED}));
}

void EnableWholeMenu(CQZ_Menu& menu, bool enable) {
    if (menu.menu != nullptr) menu.EnableAllItems(enable);
}

PAGE_DATA* CurrentPageOf(PROJECT_DOCUMENT* document) {
    return document != nullptr ? document->currentPage : nullptr;
}

// A page without a selection object, or with one of another type, gives nullptr, which Measure
// accepts.
SELECTION_SET* SelectionOf(PAGE_DATA* page) {
    return page != nullptr ? dynamic_cast<SELECTION_SET*>(page->selection.get()) : nullptr;
}

// The selection measures the menu rules read.
struct SELECTION_MEASURES {
    int count = 0;  // a selected folder counts its leaves
    int raw = 0;    // listed objects
    bool singleGroup = false;
    bool allTexts = false;
    bool severalParts = false;
    bool hasAttachments = false;
    bool clipCapable = false;
    int firstClipMode = 0;
};

// A null selection gives all zeros and falses, so the rules built on the result grey their items
// without testing for null themselves.
SELECTION_MEASURES Measure(SELECTION_SET* selection) {
    SELECTION_MEASURES m;
    if (selection == nullptr) return m;
    std::vector<CQZ_MivoObject*>& objects = selection->GetObjects();
    m.raw = static_cast<int>(objects.size());
    // The two counts differ for folders: one selected folder with three leaves has raw 1 and count
    // 3.
    m.count = selection->CountLeafObjects(nullptr);
    m.singleGroup = selection->IsSingleGroupLike();
    m.allTexts = selection->AreAllTexts();
    m.severalParts = selection->HasSeveralParts();
    for (CQZ_MivoObject* object : objects)
        if (object != nullptr && object->HasAttachments()) m.hasAttachments = true;
    // Either two listed objects or one group with at least two children will do. The size tests
    // come first, so objects[0] is not read from an empty list.
    m.clipCapable =
        m.raw >= 2 || (m.raw == 1 && objects[0] != nullptr &&
                       objects[0]->type == OBJECT_TYPE_GROUP && objects[0]->children.size() >= 2);
    // Only the first listed object is asked. If it is no group, or GetClipMode returns something
    // other than 0, the mode stays 0 and neither of the two mode items is enabled.
    if (m.raw >= 1 && objects[0] != nullptr && objects[0]->type == OBJECT_TYPE_GROUP) {
        int mode = 0;
        if (objects[0]->GetClipMode(mode) == 0) m.firstClipMode = mode;
    }
    return m;
}

}  // namespace

// Counts listed objects, so a folder is one here, unlike in the leaf count that enables the menu
// items.
std::int32_t CQZ_MivoWorkspaceUI::CountSelectedObjects() {
    SELECTION_SET* selection = SelectionOf(CurrentPageOf(GetCurrentDocument()));
    return selection != nullptr ? static_cast<std::int32_t>(selection->GetObjects().size()) : 0;
}

void CQZ_MivoWorkspaceUI::AdjustFileMenu(bool enabled) {
    const bool e = enabled && CurrentPageOf(GetCurrentDocument()) != nullptr;
    EnableItems(fileMenu, {57602, 33617, 33618, 32831, 33148, 32884, 33517, 33337, 57607}, e);
    // These three stay enabled even without a document, whatever the flag says; UpdateMenus
    // enables the same ones at the start.
    EnableItems(fileMenu, {57603, 32784, 33126}, true);
}

// Only the presence of a page counts here. AdjustObjectMenus also sets Cut and Copy, but by the
// selection, so whichever of the two runs last decides those items.
void CQZ_MivoWorkspaceUI::AdjustEditMenu(bool enabled) {
    const bool e = enabled && CurrentPageOf(GetCurrentDocument()) != nullptr;
    EnableUndoItems(e);
    EnableRedoItems(e);
    EnableCutItems(e);
    EnableCopyItems(e);
    EnablePasteItems(e);
    EnableItems(editMenu, {32828, 32945}, e);
}

void CQZ_MivoWorkspaceUI::EnableUndoItems(bool enabled) {
    EnableItems(editMenu, {57643}, enabled);
}
void CQZ_MivoWorkspaceUI::EnableRedoItems(bool enabled) {
    EnableItems(editMenu, {57644}, enabled);
}
void CQZ_MivoWorkspaceUI::EnableCutItems(bool enabled) {
    EnableItems(editMenu, {57635}, enabled);
}
void CQZ_MivoWorkspaceUI::EnableCopyItems(bool enabled) {
    EnableItems(editMenu, {57634}, enabled);
}
void CQZ_MivoWorkspaceUI::EnablePasteItems(bool enabled) {
    EnableItems(editMenu, {57637}, enabled);
}

// Still works after BuildMenus has taken the page menu off the bar, because the member keeps the
// handle.
void CQZ_MivoWorkspaceUI::EnablePageMenu(bool enabled) {
    EnableWholeMenu(pageMenu, enabled && CurrentPageOf(GetCurrentDocument()) != nullptr);
}
void CQZ_MivoWorkspaceUI::EnableTextMenu(bool enabled) {
    EnableWholeMenu(textMenu, enabled && CurrentPageOf(GetCurrentDocument()) != nullptr);
}
void CQZ_MivoWorkspaceUI::EnableViewMenu(bool enabled) {
    EnableWholeMenu(viewMenu, enabled && CurrentPageOf(GetCurrentDocument()) != nullptr);
}
void CQZ_MivoWorkspaceUI::EnableCutterMenu(bool enabled) {
    EnableWholeMenu(cutterMenu, enabled && CurrentPageOf(GetCurrentDocument()) != nullptr);
}
void CQZ_MivoWorkspaceUI::EnableWindowMenu(bool enabled) {
    EnableWholeMenu(windowMenu, enabled && CurrentPageOf(GetCurrentDocument()) != nullptr);
}

// Reads the page only to decide whether anything may be enabled; the measures come from the
// selection passed in, which has to belong to the current page. With the flag off or no page, that
// selection is ignored and all the items handled here are greyed.
void CQZ_MivoWorkspaceUI::AdjustObjectMenus(bool enabled, SELECTION_SET* selection) {
    const bool e = enabled && CurrentPageOf(GetCurrentDocument()) != nullptr;
    const SELECTION_MEASURES m = Measure(e ? selection : nullptr);
    const bool any = e && m.count >= 1;
    // Goes by leaves, so a single folder holding two objects already enables the items meant for
    // several.
    const bool several = e && m.count >= 2;
    EnableItems(objectMenu, {32893, 32894}, e);
    EnableWholeMenu(transformMenu, e);
    EnableWholeMenu(arrangeMenu, e);
    EnableItems(objectMenu, {32885}, several);
    EnableWholeMenu(distributeMenu, several);
    EnableItems(objectMenu, {32886}, e && m.singleGroup);
    EnableItems(objectMenu, {32888, 32891, 33130, 33458, 32967}, any);
    EnableWholeMenu(alignmentMenu, any);
    EnableCutItems(any);
    EnableCopyItems(any);
    EnableItems(objectMenu, {33548}, e && m.hasAttachments);
    EnableItems(objectMenu, {33055}, e && m.severalParts);
    EnableItems(objectMenu, {33567, 33565}, e && m.clipCapable);
    // The clip mode of the first object has one value, so at most one of these two items is
    // enabled, and with mode 0 neither is.
    EnableItems(objectMenu, {33564}, e && m.firstClipMode == 1);
    EnableItems(objectMenu, {33566}, e && m.firstClipMode == 2);
    EnableItems(effectsMenu,
                {33131, 33152, 33209, 33328, 33343, 33446, 33448, 33477, 33447, 33431, 33439, 33438,
                 33437, 33482, 33483, 33602, 33574, 33575},
                any);
    EnableItems(effectsMenu, {33513, 33515}, several);
    EnableItems(effectsMenu, {33429, 33419, 33582, 33579}, e);
    EnableItems(textMenu, {32996, 33488}, e && m.allTexts);
}

void CQZ_MivoWorkspaceUI::AdjustPathMenu(bool enabled, SELECTION_SET* selection) {
    (void)enabled;
    (void)selection;
    // Both arguments are ignored: the current selection is looked up again, so the menu bar and
    // the mat view's path menu follow the same rules.
    AdjustPathMenuItems(pathMenu);
}

void CQZ_MivoWorkspaceUI::AdjustPathMenuItems(CQZ_Menu& menu) {
    if (menu.menu == nullptr) return;
    PAGE_DATA* page = CurrentPageOf(GetCurrentDocument());
    if (page == nullptr) {
        menu.EnableAllItems(false);
        return;
    }
    SELECTION_SET* selection = SelectionOf(page);
    const SELECTION_MEASURES m = Measure(selection);
    const std::vector<CQZ_MivoObject*>* objects =
        selection != nullptr ? &selection->GetObjects() : nullptr;
    // A raw count above 0 means there is a selection, so objects is not null where it is read. A
    // single object needs two children but, unlike in clipCapable, need not be a group. The name
    // ends in an underscore because union is a keyword.
    const bool union_ = m.raw > 1 || (m.raw == 1 && (*objects)[0] != nullptr &&
                                      (*objects)[0]->children.size() >= 2);
    EnableItems(menu, {32985}, union_);
    // Needs exactly two leaves: two plain objects or one folder of two will do, while a third leaf
    // greys these items again.
    EnableItems(menu, {32986, 32994, 32992, 32993}, m.count == 2);
    EnableItems(menu, {32990, 33322, 33014, 33365, 33475, 33519, 33568}, m.count >= 1);
    // Without a current page every item is greyed by position, so Object
    // to Path comes back with a selection as its neighbours do.
    EnableItems(menu, {33325}, m.count >= 1);
}

void CQZ_MivoWorkspaceUI::AdjustLayerMenu() {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    PAGE_DATA* page = CurrentPageOf(document);
    const bool sel = page != nullptr && Measure(SelectionOf(page)).count >= 1;
    EnableItems(layerMenu, {32861, 33110, 33111, 33112, 33115, 33113, 33114}, page != nullptr);
    EnableItems(layerMenu, {32860, 33059, 33106, 33107, 33108, 33109, 32940}, sel);
    // sel is true only with a page, and so with a document; testing it first keeps a null document
    // from being read. The item also needs a second page.
    EnableItems(layerMenu, {32949}, sel && document->pages.size() > 1);
}

// Removes the old document items from the bottom up and appends the present list. The menu's last
// separator must stay in place, as it is what stops the removal; this is why UpdateMenus tidies
// this menu with keepLast set.
void CQZ_MivoWorkspaceUI::RebuildDocumentMenu() {
    if (windowMenu.menu == nullptr) return;
    // The document items follow the menu's last separator.
    for (int last = GetMenuItemCount(windowMenu.menu) - 1; last >= 0; --last) {
        char16_t text[8] = {};
        // A separator has no text and gives 0. Only empty or not matters, so eight characters are
        // enough for names of any length.
        if (GetMenuStringW(windowMenu.menu, static_cast<UINT>(last), text, 8, MF_BYPOSITION) <= 0)
            break;
        DeleteMenu(windowMenu.menu, static_cast<UINT>(last), MF_BYPOSITION);
    }
    if (documents == nullptr) return;
    for (std::size_t i = 0; i < documents->documents.size(); ++i) {
        PROJECT_DOCUMENT* document = documents->documents[i].get();
        // The id is the document's index plus 4000, so the third document gets 4002. It holds only
        // while the order of the list stands; after documents open or close the menu has to be
        // rebuilt.
        const auto id = static_cast<std::int32_t>(4000 + i);
        windowMenu.AppendItem(id, document->name.c_str(), false);
        if (document == documents->currentDocument)
            windowMenu.SetItemChecked(static_cast<std::uint32_t>(id), false, true);
    }
}
