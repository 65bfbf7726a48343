// The page and document commands of the main window: the page dialog for a
// new or the current page, deleting the current page as one undo step,
// duplicating, selecting and moving pages, the page items of the page menu,
// and switching and moving the open documents.
#include <string>

#include "editing/autosave/auto_save.h"
#include "editing/undo/undo_action.h"
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/command_table.h"
#include "workspace/window/page_view_dialogs.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The page dialog's template and log number.
constexpr std::uint32_t kPageDialogTemplate = 263;
constexpr std::uint32_t kPageDialogNumber = 2106;
// Undo actions of page edits.
constexpr std::int32_t kPageEditKind = 1;

// The mat view's text caret switched off.
void SwitchCaretOff(CQZ_MivoWorkspaceUI& workspace) {
    if (CQZ_MivoControlMatUI* view = workspace.GetMatView()) view->SetCaretActive(false);
}

}  // namespace

// A null page asks for a new page, as AddPage does. The result is null when no dialogs are
// installed, which RunPageDialog accepts.
std::unique_ptr<CQZ_Dialog> CQZ_MivoWorkspaceUI::CreatePageDialog(PAGE_DATA* page) {
    if (!pageViewDialogs) return nullptr;
    return pageViewDialogs->MakePageDialog(*this, page);
}

// Owns the dialog and runs it to its end; a dialog that was not confirmed triggers no autosave.
void CQZ_MivoWorkspaceUI::RunPageDialog(std::unique_ptr<CQZ_Dialog> dialog) {
    if (!dialog) return;
    const INT_PTR answer =
        dialog->DoModal(MAKEINTRESOURCEW(kPageDialogTemplate), window, kPageDialogNumber, nullptr);
    // A confirmed page dialog has made or changed a page: the snapshot of
    // every page follows, as after any change to the pages.
    if (answer == IDOK) AutoSaveDocument(GetCurrentDocument(), AUTO_SAVE_ALL_PAGES);
}

void CQZ_MivoWorkspaceUI::AddPage() {
    if (GetCurrentDocument() == nullptr) return;
    EndToolOperation();
    RunPageDialog(CreatePageDialog(nullptr));
}

void CQZ_MivoWorkspaceUI::ShowPageProperties() {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return;
    EndToolOperation();
    RunPageDialog(CreatePageDialog(page));
}

void CQZ_MivoWorkspaceUI::DeletePage() {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return;
    // Starts as No, so a box that closes without storing an answer deletes nothing.
    int answer = IDNO;
    ShowMessageBoxById(
        InitMessageBox(new MESSAGE_BOX, window, MB_YESNO | MB_ICONEXCLAMATION, nullptr, &answer),
        res::IDS_DELETE_PAGE_TITLE, res::IDS_DELETE_PAGE_PROMPT,
        page->name.c_str() != nullptr ? page->name.c_str() : u"");
    OnDeletePageAnswer(answer);
}

// Looks up the document and page afresh instead of taking them from DeletePage. The change counter
// is zeroed before the deletion, so a nonzero value afterwards shows that this deletion changed
// something.
void CQZ_MivoWorkspaceUI::OnDeletePageAnswer(int answer) {
    if (answer != IDYES) return;
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr || document->currentPage == nullptr) return;
    EndToolOperation();
    SetChangeCounter(0);
    CQZ_String name;
    name.LoadResource(res::IDS_DELETE_PAGE);
    std::unique_ptr<CQZ_UndoAction_Mivo> action = CreateUndoAction(name, kPageEditKind);
    // The action may be null; the page is then deleted without an undo record.
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_ITEMS);
    SwitchCaretOff(*this);
    document->DeletePage(document->currentPage, action.get());
    // Without a history the document still keeps a page.
    if (document->pages.empty()) {
        document->pages.push_back(std::make_unique<PAGE_DATA>(document));
        document->currentPage = document->pages.back().get();
    }
    UpdatePropertySections();
    RedrawPageBar();
    RebuildPageMenu();
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
    // The window has been refreshed by this point in either case. What follows needs a counted
    // change and an action to store.
    if (GetChangeCounter() == 0 || action == nullptr) return;
    SetChangeCounter(0);
    action->CommitItems();
    action->EndEdit(UNDO_EDIT_ITEMS);
    AddUndoAction(std::move(action));
    AutoSaveDocument(document, AUTO_SAVE_ALL_PAGES);
}

// The copy goes to the end of the page list, not next to its original, and becomes the current
// page. A page named "Leaf" gives "Leaf (Copy)".
void CQZ_MivoWorkspaceUI::DuplicatePage() {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
    if (page == nullptr) return;
    auto copy = std::make_unique<PAGE_DATA>(document);
    copy->CopyObjectsFrom(page);
    std::u16string name = page->name.c_str() != nullptr ? page->name.c_str() : u"";
    name += u" (Copy)";
    copy->name.Assign(std::u16string_view(name));
    document->pages.push_back(std::move(copy));
    // Taken from the list, because `copy` is empty once it has been moved.
    document->currentPage = document->pages.back().get();
    RedrawMat(MAT_REDRAW_NONE);
    RedrawPageBar();
}

void CQZ_MivoWorkspaceUI::SelectPage(std::int32_t index) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    PAGE_DATA* before = document->currentPage;
    // An index out of range keeps the current page, but the refresh below still runs. With three
    // pages, 0 to 2 are accepted. The negative test comes first because the cast would turn -1
    // into a huge number.
    if (index >= 0 && static_cast<std::size_t>(index) < document->pages.size())
        document->currentPage = document->pages[static_cast<std::size_t>(index)].get();
    // The caret belongs to text on the page being left, so choosing the same page again leaves it
    // on.
    if (document->currentPage != before) SwitchCaretOff(*this);
    UpdatePropertySections();
    RedrawMat(MAT_REDRAW_BACKGROUND);
    RedrawPageBar();
    UpdatePropertiesBar(false);
    RebuildPageMenu();
}

// Autosaves only after a successful move; a refused one returns false and leaves the saved state
// alone.
bool CQZ_MivoWorkspaceUI::MovePage(std::int32_t from, std::int32_t to) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr || !document->MovePage(from, to)) return false;
    AutoSaveDocument(document, AUTO_SAVE_ALL_PAGES);
    return true;
}

void CQZ_MivoWorkspaceUI::RebuildPageMenu() {
    if (pageMenu.menu == nullptr) return;
    // Removes from the end down to pageMenuBaseCount, so the menu's fixed items at the front stay.
    // Without this, repeated calls would pile up page entries.
    while (pageMenu.ItemCount() > pageMenuBaseCount)
        pageMenu.RemoveItemAt(pageMenu.ItemCount() - 1);
    pageMenuItemCount = 0;
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    std::int32_t index = 0;
    for (const auto& page : document->pages) {
        // Ids follow the page order: the third page gets kPageCommandFirst + 2, so subtracting
        // kPageCommandFirst gives the index SelectPage takes. The menu must be rebuilt when pages
        // change, or ids and pages drift apart.
        const auto id = static_cast<std::uint32_t>(kPageCommandFirst + index);
        pageMenu.AppendItem(static_cast<std::int32_t>(id),
                            page->name.c_str() != nullptr ? page->name.c_str() : u"", false);
        if (page.get() == document->currentPage) pageMenu.SetItemChecked(id, false, true);
        ++index;
    }
    pageMenuItemCount = index;
}

void CQZ_MivoWorkspaceUI::ActivateDocumentAt(std::int32_t index) {
    // Must run before currentDocument changes, since it stores the view's center in whichever
    // document is current. It runs even if the index is then refused.
    SaveViewCentre();
    if (documents == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= documents->documents.size())
        return;
    PROJECT_DOCUMENT* document = documents->documents[static_cast<std::size_t>(index)].get();
    // Choosing the document that is already current skips the activation work.
    if (document == documents->currentDocument) return;
    documents->currentDocument = document;
    OnDocumentActivated(2);
}

bool CQZ_MivoWorkspaceUI::MoveDocument(std::int32_t from, std::int32_t to) {
    return documents != nullptr && documents->MoveDocument(from, to);
}

// The center is written straight into the document's own fields, so open documents keep separate
// view positions. Without a document or a mat view nothing is stored.
void CQZ_MivoWorkspaceUI::SaveViewCentre() {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    CQZ_MivoControlMatUI* view = GetMatView();
    if (document == nullptr || view == nullptr) return;
    view->GetMatCenterDocPoint(document->viewCentreX, document->viewCentreY);
}
