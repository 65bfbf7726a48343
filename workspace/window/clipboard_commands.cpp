// The Edit menu's clipboard and selection commands of the main window: Copy,
// Cut, Paste, Paste in Place, Paste (Auto Fill), Select All and Deselect
// All. Copied objects stay in the window's copy buffer; the system
// clipboard only receives the program's object marker.
#include "editing/copy/copy_commands.h"
#include "editing/selection/selection_set.h"
#include "foundation/system/clipboard.h"
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "platform/winsys/menu.h"
#include "workspace/window/document_undo.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The Paste in Place and Paste (Auto Fill) items of the Edit menu.
constexpr UINT kPasteInPlaceItem = 32946;
constexpr UINT kPasteAutoFillItem = 32983;

}  // namespace

// Null without a document or a current page; the commands below test this first and then do
// nothing.
PAGE_DATA* CQZ_MivoWorkspaceUI::CurrentEditPage() {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    return document != nullptr ? document->currentPage : nullptr;
}

// The two items set here paste from the copy buffer alone, so they follow its state and not that
// of the system clipboard.
void CQZ_MivoWorkspaceUI::EnableBufferPasteItems(bool filled) {
    EnablePasteItems(filled);
    // EnablePasteItems has run by now, so a window without an Edit menu still gets that part.
    if (editMenu.menu == nullptr) return;
    const UINT state = filled ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(editMenu.menu, kPasteInPlaceItem, MF_BYCOMMAND | state);
    EnableMenuItem(editMenu.menu, kPasteAutoFillItem, MF_BYCOMMAND | state);
}

void CQZ_MivoWorkspaceUI::OnEditCopy() {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return;
    CQZ_Clipboard clipboard;
    // The command's result drives the Paste items: false greys them, true enables them.
    EnableBufferPasteItems(CopyCommand(copyBuffer, page, &clipboard));
}

void CQZ_MivoWorkspaceUI::OnEditCut() {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return;
    CQZ_UndoManager_Mivo* manager = DocumentUndoManager(page->document);
    // The newest undo action serves as a marker. A cut that records something puts another action
    // there, so comparing the two pointers afterwards shows whether the page changed.
    const CQZ_UndoActionBase* before = manager != nullptr ? manager->GetUndoAction() : nullptr;
    CQZ_Clipboard clipboard;
    const bool filled =
        CutCommand(copyBuffer, page, documents != nullptr ? &FontCache() : nullptr, &clipboard);
    // Runs even when nothing was cut, unlike the updates after the test below.
    RefreshDocumentPanels(false);
    // An unchanged cut leaves the history and the Paste items alone.
    if (manager == nullptr || manager->GetUndoAction() == before) return;
    UpdateUndoMenu();
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
    EnableBufferPasteItems(filled);
}

// Shared by Paste, which passes true, and Paste in Place, which passes false. The selection, the
// mat and the properties bar are refreshed even when nothing was added; the undo menu only when
// something was.
void CQZ_MivoWorkspaceUI::PasteBuffer(bool repeat) {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return;
    const bool added =
        PasteCommand(copyBuffer, page, repeat, documents != nullptr ? &FontCache() : nullptr);
    OnSelectionChanged();
    if (added) {
        UpdateUndoMenu();
        if (repeat) RefreshDocumentPanels(false);
    }
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
}

void CQZ_MivoWorkspaceUI::OnEditPaste() {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return;
    CQZ_Clipboard clipboard;
    // One source is chosen per paste: clipboard text, a clipboard bitmap or the window's own
    // copied objects. Any other answer pastes nothing.
    switch (PasteSourceOf(&clipboard, copyBuffer)) {
    case PASTE_SOURCE_TEXT: {
        CQZ_String text;
        if (clipboard.GetText(text, GetHwnd())) InsertClipboardText(text);
        return;
    }
    case PASTE_SOURCE_BITMAP: {
        CQZ_FilePath file;
        if (clipboard.GetImageFile(file, GetHwnd()) && !file.IsEmpty()) {
            // The bitmap arrives as a file and takes the ordinary import path; the file must exist
            // until the import returns, so it is deleted only afterwards.
            ImportFileWithProgress(file);
            // The image keeps a copy of its own: the pasted file is not needed.
            file.DeleteFile();
        }
        return;
    }
    case PASTE_SOURCE_OBJECTS: PasteBuffer(true); return;
    default: return;
    }
}

void CQZ_MivoWorkspaceUI::OnEditPasteInPlace() {
    PasteBuffer(false);
}

void CQZ_MivoWorkspaceUI::OnEditPasteAutoFill() {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return;
    // Ends a tool operation still under way before the paste changes the page.
    EndToolOperation();
    const bool added = PasteFillCommand(copyBuffer, page);
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
    if (added) UpdateUndoMenu();
}

void CQZ_MivoWorkspaceUI::OnEditSelectAll() {
    if (CurrentEditPage() == nullptr) return;
    if (CQZ_MivoControlMatUI* view = GetMatView()) view->SelectAll();
}

void CQZ_MivoWorkspaceUI::OnEditDeselectAll() {
    if (CurrentEditPage() == nullptr) return;
    if (CQZ_MivoControlMatUI* view = GetMatView()) view->DeselectAll();
}

void CQZ_MivoWorkspaceUI::SelectSameFill() {
    CQZ_MivoControlMatUI* view = GetMatView();
    if (CurrentEditPage() == nullptr || view == nullptr) return;
    view->SelectSameFill();
    // Comes after the view has changed the selection, so the menus are adjusted to the new one.
    AdjustObjectMenus(true, GetPageSelection(CurrentEditPage()));
}

void CQZ_MivoWorkspaceUI::SelectSameStroke() {
    CQZ_MivoControlMatUI* view = GetMatView();
    if (CurrentEditPage() == nullptr || view == nullptr) return;
    view->SelectSameStroke();
    AdjustObjectMenus(true, GetPageSelection(CurrentEditPage()));
}
