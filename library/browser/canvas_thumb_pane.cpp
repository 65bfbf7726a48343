/*
 * Shows the entries of one folder either as a list or as a grid of thumbnails, with a search box,
 * a zoom slider and a status line. Commands, notifications and scroll messages come in from the
 * controls, and picks and searches go out through the host. ShowFolder remembers the folder and
 * fills only the view that viewMode names; SetViewMode shows that view and can have the remembered
 * folder loaded into it. Zooming and scrolling both end in a new layout of the grid, which takes
 * the scroll position back from this pane.
 */
#include "library/browser/canvas_thumb_pane.h"

#include <algorithm>
#include <memory>

#include "library/entries/file_entry.h"
#include "model/object/object.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "tools/base/tool_workspace.h"

using namespace platform;

namespace {

// The dialog number the Templates pane creates the pane with.
constexpr std::uint32_t kCanvasThumbsNumber = 2224;

}  // namespace

// Both views get this pane as their host. The pane's own host may be null; the methods that use it
// check first.
CQZ_MivoMyCanvasThumbView::CQZ_MivoMyCanvasThumbView(CQZ_MivoCanvasThumbPaneHost* host)
    : host(host), list(this), grid(this) {}

CQZ_MivoMyCanvasThumbView::~CQZ_MivoMyCanvasThumbView() {
    scrollBar.positionEvent.RemoveHandlersOf(this);
}

bool CQZ_MivoMyCanvasThumbView::CreateIn(HWND parentWindow) {
    return CreateDialogFromTemplateId(res::IDD_MAT_TEMPLATE_THUMBS, parentWindow,
                                      kCanvasThumbsNumber);
}

bool CQZ_MivoMyCanvasThumbView::OnInitDialog() {
    // The item and favourites menus (358 and 421) belong to the Templates
    // pane, which tracks them for the views.
    scrollBar.AttachToDlgItem(res::IDC_THUMBS_SCROLL, window, dialogNumber);
    scrollBar.lineStep = 1;
    scrollBar.positionEvent.AddHandler(this, &CQZ_MivoMyCanvasThumbView::OnScrollPosition);
    // Taken before any control is laid out, as the base size from which OnSize measures growth.
    platform::GetClientRect(window, &initialClient);
    listSwitch.AttachToDlgItem(res::IDC_THUMBS_SHOW_LIST, window, dialogNumber);
    listSwitch.SetIcon(res::IDI_PALETTE_LIST_VIEW);
    thumbnailsSwitch.AttachToDlgItem(res::IDC_THUMBS_SHOW_THUMBS, window, dialogNumber);
    thumbnailsSwitch.SetIcon(res::IDI_PALETTE_GRID_VIEW);
    statusText.AttachToDlgItem(res::IDC_THUMBS_STATUS, window, dialogNumber);
    SetWindowTextW(statusText.window, u"");
    searchBox.AttachToDlgItem(res::IDC_THUMBS_SEARCH, window, dialogNumber);
    searchBox.SetText(u"", false);
    searchBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::None));
    searchBox.returnFlags |= EDIT_RETURN_NEXT_CONTROL;
    searchBox.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &searchBox);
    searchBox.ownerDialog = this;
    searchButton.AttachToDlgItem(res::IDC_THUMBS_SEARCH_BUTTON, window, dialogNumber);
    searchButton.SetIconById(res::IDI_LIBRARY_SEARCH);
    list.AttachToDlgItem(res::IDC_THUMBS_LIST, window, dialogNumber);
    grid.AttachToDlgItem(res::IDC_THUMBS_GRID, window, dialogNumber);
    zoomSlider.AttachToDlgItem(res::IDC_THUMBS_ZOOM, window, dialogNumber);
    // The range is set before the position, since a trackbar holds its position within the range
    // it has at that moment.
    SendMessageW(zoomSlider.window, TBM_SETRANGE, 1, MAKELPARAM(kThumbZoomMinimum, kThumbZoomMaximum));
    SendMessageW(zoomSlider.window, TBM_SETPOS, 1, kThumbZoomStart);
    // Setting the position from code sends no scroll message, so the starting zoom has to be
    // handed to the grid here.
    ApplyZoom();

    AddControlLayoutEntry(layout, &zoomSlider, false, true, true, false);
    AddControlLayoutEntry(layout, &searchButton, true, false, false, false);
    AddControlLayoutEntry(layout, &searchBox, false, false, true, false);
    AddControlLayoutEntry(layout, &list, false, false, true, true);
    AddControlLayoutEntry(layout, &statusText, false, false, false, false);
    AddControlLayoutEntry(layout, &grid, false, false, true, true);
    AddControlLayoutEntry(layout, &scrollBar, true, false, false, true);
    // Only sets which controls are visible; without the refresh no view is filled, as no folder
    // has been chosen yet.
    SetViewMode(viewMode, false);
    return true;
}

// Reads the zoom from the slider itself, so the first setup, OnNotify and OnHScroll can share it
// without passing a position.
void CQZ_MivoMyCanvasThumbView::ApplyZoom() {
    // Stores the zoom and lays the grid out from the top.
    grid.SetZoom(ThumbPaneZoom(zoomSlider));
    grid.PresentNow();
}

// Null clears the status line, because it is shown as an empty text.
void CQZ_MivoMyCanvasThumbView::ShowEntryName(CQZ_MivoFileEntry* entry) {
    ShowStatusText(entry != nullptr ? entry->title.ToWString() : std::u16string());
}

void CQZ_MivoMyCanvasThumbView::ShowStatusText(const std::u16string& text) {
    ShowThumbPaneStatus(statusText, text);
}

int CQZ_MivoMyCanvasThumbView::GetScrollPosition() {
    return ThumbPaneScrollPosition(scrollBar);
}

void CQZ_MivoMyCanvasThumbView::SetScrollRange(int maximum) {
    SetThumbPaneScrollRange(scrollBar, maximum);
}

void CQZ_MivoMyCanvasThumbView::OnScrollPosition(long position) {
    RedrawThumbnails(static_cast<int>(position));
}

// The position passed in is ignored. The layout must come before the repaint, or the grid would
// draw its thumbnails at their old places.
void CQZ_MivoMyCanvasThumbView::RedrawThumbnails(int) {
    // The grid reads the scroll position from this pane as it lays out.
    grid.Layout(false, false);
    if (grid.window != nullptr) InvalidateRect(grid.window, nullptr, 1);
    grid.PresentNow();
}

void CQZ_MivoMyCanvasThumbView::ShowFolder(CQZ_MivoFileEntry* folder) {
    // Kept even when null and whatever the mode, so a later switch of view can load the same
    // folder into the other view.
    shownFolder = folder;
    if (viewMode == THUMB_VIEW_LIST)
        list.SetFolder(folder);
    else if (viewMode == THUMB_VIEW_THUMBNAILS)
        grid.SetFolder(folder);
    grid.PresentNow();
}

void CQZ_MivoMyCanvasThumbView::InsertObject(CQZ_MivoObject* object) {
    // Takes ownership at once, so the object is also freed on the early return. It is destroyed
    // when this method ends, and the caller must not use its pointer afterwards.
    std::unique_ptr<CQZ_MivoObject> owned(object);
    CQZ_MivoLibraryWorkspace* workspace = host != nullptr ? host->GetWorkspace() : nullptr;
    if (owned == nullptr || workspace == nullptr) return;
    workspace->AddObjectToPage(owned.get(), PAGE_INSERT_COPY | PAGE_INSERT_AT_QUARTER);
}

// A null entry is passed on as well: the status line is cleared and the host is told of null.
void CQZ_MivoMyCanvasThumbView::ActivateEntry(CQZ_MivoFileEntry* entry) {
    ShowEntryName(entry);
    if (host != nullptr) host->ChooseTemplate(entry);
}

void CQZ_MivoMyCanvasThumbView::Search() {
    if (searchBox.window == nullptr) return;
    CQZ_String typed;
    searchBox.GetTextFull(typed);
    std::u16string text(typed.view());
    // A longer text is cut without notice. An empty one starts no search and leaves the view as it
    // is, while a single space still counts as text.
    if (text.size() > kLongestSearchText) text.resize(kLongestSearchText);
    if (!text.empty() && host != nullptr) host->Search(text);
}

void CQZ_MivoMyCanvasThumbView::SetViewMode(int mode, bool refresh) {
    // Stored before anything else, because ShowFolder below picks the view to fill by it. A value
    // that is neither of the two modes is stored too, but changes no control's visibility and
    // fills no view.
    viewMode = mode;
    if (mode == THUMB_VIEW_THUMBNAILS || mode == THUMB_VIEW_LIST) {
        const bool thumbnails = mode == THUMB_VIEW_THUMBNAILS;
        list.Show(!thumbnails);
        // The scroll bar, slider and status line serve the grid only, so they come and go with it;
        // in list mode a picked entry's name is set but not seen.
        for (CQZ_Control* control : {static_cast<CQZ_Control*>(&grid),
                                     static_cast<CQZ_Control*>(&scrollBar),
                                     static_cast<CQZ_Control*>(&zoomSlider),
                                     static_cast<CQZ_Control*>(&statusText)})
            control->Show(thumbnails);
    }
    if (refresh) ShowFolder(shownFolder);
}

void CQZ_MivoMyCanvasThumbView::ActivateListSelection() {
    ActivateEntry(list.GetEntry(list.GetSelectedIndex()));
}

bool CQZ_MivoMyCanvasThumbView::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case res::IDC_THUMBS_SEARCH_BUTTON: Search(); return true;
    case res::IDC_THUMBS_SHOW_LIST: SetViewMode(THUMB_VIEW_LIST, true); return true;
    case res::IDC_THUMBS_SHOW_THUMBS: SetViewMode(THUMB_VIEW_THUMBNAILS, true); return true;
    // The notification code was masked off, so any command from the list activates its selection;
    // a click that comes as NM_CLICK does the same through OnNotify.
    case res::IDC_THUMBS_LIST: ActivateListSelection(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoMyCanvasThumbView::OnSize(int width, int height) {
    // A pane made smaller than it was at creation counts as growth 0, so the layout is never asked
    // for a negative amount.
    ApplyControlLayout(layout, std::max(width + initialClient.left - initialClient.right, 0),
                       std::max(height + initialClient.top - initialClient.bottom, 0));
    return true;
}

bool CQZ_MivoMyCanvasThumbView::OnNotify(WPARAM controlId, NMHDR* header) {
    // Any notification from the slider applies the zoom, whatever its code, and the header is not
    // read. From the list only a click is taken; the rest goes to the base dialog.
    if (controlId == res::IDC_THUMBS_ZOOM) {
        ApplyZoom();
        return true;
    }
    if (controlId == res::IDC_THUMBS_LIST && header != nullptr && header->code == NM_CLICK) {
        ActivateListSelection();
        return true;
    }
    return CQZ_Dialog::OnNotify(controlId, header);
}

bool CQZ_MivoMyCanvasThumbView::OnHScroll(WPARAM wParam, HWND control) {
    // A trackbar sends its own window with the message, while a window's standard scroll bar sends
    // null. The null check keeps such a message from matching a slider that has no window yet.
    if (control != nullptr && control == zoomSlider.window) {
        ApplyZoom();
        return true;
    }
    return CQZ_Dialog::OnHScroll(wParam, control);
}

bool CQZ_MivoMyCanvasThumbView::OnControlNotify(WPARAM code, LPARAM control) {
    // Every code from the search box starts a search, and the base dialog still gets the
    // notification afterwards. The window check stops a null control from matching before the box
    // is attached.
    if (searchBox.window != nullptr && reinterpret_cast<HWND>(control) == searchBox.window) Search();
    return CQZ_Dialog::OnControlNotify(code, control);
}
