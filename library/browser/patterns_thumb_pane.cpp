/*
 * Shows one folder's patterns as a grid that can be zoomed and scrolled, and in the library kind
 * also as a list with a search box. The kind is fixed at construction, and HasList() guards the
 * controls that the other kind does not attach. ShowFolder remembers the folder and fills the view
 * in use, and SetViewMode uses that memory to fill the other view after a switch. Picks from the
 * list and requests from the views are forwarded to the host, while zooming and scrolling stay
 * inside the pane.
 */
#include "library/browser/patterns_thumb_pane.h"

#include <algorithm>

#include "library/browser/patterns_content_panes.h"
#include "library/browser/thumb_pane.h"
#include "library/entries/file_entry.h"
#include "library/managers/library_managers.h"
#include "model/object/object.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

constexpr std::uint32_t kPatternFilesThumbsNumber = 2925;
constexpr std::uint32_t kPatternImagesThumbsNumber = 2929;

}  // namespace

// The grid's class is chosen here, but the list member is built in both kinds. In the picture kind
// it never gets a window, so code that uses it must check HasList() first.
CQZ_MivoMyPatternsThumbView::CQZ_MivoMyPatternsThumbView(CQZ_MivoMyPatternsViewUI* host,
                                                         bool images)
    : host(host), list(this), images(images) {
    if (images)
        grid = std::make_unique<CQZ_MivoControlMyPatternsThumbnails_Image>(this);
    else
        grid = std::make_unique<CQZ_MivoControlMyPatternsThumbnails_MyPatterns>(this);
}

// The scroll bar outlives this body as a member, so its handler is removed while the pane is still
// whole.
CQZ_MivoMyPatternsThumbView::~CQZ_MivoMyPatternsThumbView() {
    scrollBar.positionEvent.RemoveHandlersOf(this);
}

bool CQZ_MivoMyPatternsThumbView::CreateIn(HWND parentWindow) {
    return images ? CreateDialogFromTemplateId(res::IDD_PATTERNS_IMAGE_THUMBS, parentWindow,
                                               kPatternImagesThumbsNumber)
                  : CreateDialogFromTemplateId(res::IDD_PATTERNS_THUMBS, parentWindow,
                                               kPatternFilesThumbsNumber);
}

bool CQZ_MivoMyPatternsThumbView::OnInitDialog() {
    // The pattern views own their context menus: nothing is loaded here.
    scrollBar.AttachToDlgItem(res::IDC_THUMBS_SCROLL, window, dialogNumber);
    scrollBar.lineStep = 1;
    scrollBar.positionEvent.AddHandler(this, &CQZ_MivoMyPatternsThumbView::OnScrollPosition);
    GetClientRect(window, &initialClient);
    if (HasList()) {
        listSwitch.AttachToDlgItem(res::IDC_THUMBS_SHOW_LIST, window, dialogNumber);
        listSwitch.SetIcon(res::IDI_PALETTE_LIST_VIEW);
        thumbnailsSwitch.AttachToDlgItem(res::IDC_THUMBS_SHOW_THUMBS, window, dialogNumber);
        thumbnailsSwitch.SetIcon(res::IDI_PALETTE_GRID_VIEW);
    }
    statusText.AttachToDlgItem(res::IDC_THUMBS_STATUS, window, dialogNumber);
    SetWindowTextW(statusText.window, u"");
    if (HasList()) {
        searchBox.AttachToDlgItem(res::IDC_THUMBS_SEARCH, window, dialogNumber);
        searchBox.SetText(u"", false);
        searchBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::None));
        searchBox.returnFlags |= EDIT_RETURN_NEXT_CONTROL;
        searchBox.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &searchBox);
        searchBox.ownerDialog = this;
        searchButton.AttachToDlgItem(res::IDC_THUMBS_SEARCH_BUTTON, window, dialogNumber);
        searchButton.SetIconById(res::IDI_LIBRARY_SEARCH);
        list.AttachToDlgItem(res::IDC_THUMBS_LIST, window, dialogNumber);
    }
    // The grid is attached before the slider is set up because ApplyZoom, a few lines on, lays out
    // and draws the grid straight away.
    grid->AttachToDlgItem(res::IDC_THUMBS_GRID, window, dialogNumber);
    zoomSlider.AttachToDlgItem(res::IDC_THUMBS_ZOOM, window, dialogNumber);
    // A trackbar takes its minimum in the low word and its maximum in the high word; the 1 asks
    // for a redraw. Setting the position by message sends no scroll notification, so ApplyZoom is
    // called by hand to give the grid its first zoom.
    SendMessageW(zoomSlider.window, TBM_SETRANGE, 1,
                 MAKELPARAM(kThumbZoomMinimum, kThumbZoomMaximum));
    SendMessageW(zoomSlider.window, TBM_SETPOS, 1, kThumbZoomStart);
    ApplyZoom();

    AddControlLayoutEntry(layout, &zoomSlider, false, true, true, false);
    if (HasList()) {
        AddControlLayoutEntry(layout, &searchButton, true, false, false, false);
        AddControlLayoutEntry(layout, &searchBox, false, false, true, false);
        AddControlLayoutEntry(layout, &list, false, false, true, true);
        AddControlLayoutEntry(layout, &statusText, false, false, false, false);
    }
    AddControlLayoutEntry(layout, grid.get(), false, false, true, true);
    AddControlLayoutEntry(layout, &scrollBar, true, false, false, true);
    if (HasList()) {
        // No refresh is asked for, since this only sets which controls are visible for the initial
        // mode.
        SetViewMode(viewMode, false);
    } else {
        // SetViewMode returns at once without a list, so the picture kind has to show its controls
        // here.
        for (CQZ_Control* control : {static_cast<CQZ_Control*>(grid.get()),
                                     static_cast<CQZ_Control*>(&scrollBar),
                                     static_cast<CQZ_Control*>(&zoomSlider),
                                     static_cast<CQZ_Control*>(&statusText)})
            control->Show(true);
    }
    return true;
}

// Reads the slider afresh on each call, so callers pass no position and a repeated call gives the
// same zoom. The zoom has to be set before the layout that depends on it, and the layout done
// before the drawing.
void CQZ_MivoMyPatternsThumbView::ApplyZoom() {
    grid->SetZoom(ThumbPaneZoom(zoomSlider));
    grid->Layout(true, false);
    grid->PresentNow();
}

// A null entry clears the status text.
void CQZ_MivoMyPatternsThumbView::ShowEntryName(CQZ_MivoFileEntry* entry) {
    ShowStatusText(entry != nullptr ? entry->title.ToWString() : std::u16string());
}

void CQZ_MivoMyPatternsThumbView::ShowStatusText(const std::u16string& text) {
    ShowThumbPaneStatus(statusText, text);
}

int CQZ_MivoMyPatternsThumbView::GetScrollPosition() {
    return ThumbPaneScrollPosition(scrollBar);
}

void CQZ_MivoMyPatternsThumbView::SetScrollRange(int maximum) {
    SetThumbPaneScrollRange(scrollBar, maximum);
}

void CQZ_MivoMyPatternsThumbView::OnScrollPosition(long position) {
    RedrawThumbnails(static_cast<int>(position));
}

// The position is not used: GetScrollPosition reads it from the scroll bar when a view asks.
// Scrolling leaves the zoom as it is.
void CQZ_MivoMyPatternsThumbView::RedrawThumbnails(int) {
    grid->Layout(false, false);
    grid->PresentNow();
}

void CQZ_MivoMyPatternsThumbView::ShowFolder(CQZ_MivoFileEntry* folder) {
    // Stored even when null, so that a later switch of view shows the same folder or the same
    // nothing.
    shownFolder = folder;
    // The view not in use keeps its earlier folder until SetViewMode refreshes it. Code that
    // changes viewMode must therefore call this again before the other view can be relied on.
    if (HasList() && viewMode == THUMB_VIEW_LIST)
        list.SetFolder(folder);
    else
        grid->SetFolder(folder);
    grid->PresentNow();
}

// Takes ownership: the caller must not use the object afterwards. Null is allowed, as deleting
// null does nothing.
void CQZ_MivoMyPatternsThumbView::InsertObject(CQZ_MivoObject* object) {
    delete object;
}

// A null entry clears the status text and is still passed to the host.
void CQZ_MivoMyPatternsThumbView::ActivateEntry(CQZ_MivoFileEntry* entry) {
    ShowEntryName(entry);
    if (host != nullptr) host->ActivateEntry(entry);
}

void CQZ_MivoMyPatternsThumbView::Search() {
    if (!HasList() || searchBox.window == nullptr || host == nullptr) return;
    CQZ_String typed;
    searchBox.GetTextFull(typed);
    std::u16string text(typed.view());
    // Text beyond the limit is cut off and the search goes ahead with the rest.
    if (text.size() > kLongestSearchText) text.resize(kLongestSearchText);
    if (!text.empty()) host->Search(text);
}

// The mode is stored before ShowFolder runs, because ShowFolder reads it to pick the view.
// Switching to the list, for example, sets viewMode to 1, hides the grid, scroll bar, slider and
// status text, and then loads shownFolder into the list. A mode that is neither of the two changes
// no visibility, and ShowFolder treats it as the grid.
void CQZ_MivoMyPatternsThumbView::SetViewMode(int mode, bool refresh) {
    if (!HasList()) return;
    viewMode = mode;
    if (mode == THUMB_VIEW_THUMBNAILS || mode == THUMB_VIEW_LIST) {
        const bool thumbnails = mode == THUMB_VIEW_THUMBNAILS;
        list.Show(!thumbnails);
        for (CQZ_Control* control : {static_cast<CQZ_Control*>(grid.get()),
                                     static_cast<CQZ_Control*>(&scrollBar),
                                     static_cast<CQZ_Control*>(&zoomSlider),
                                     static_cast<CQZ_Control*>(&statusText)})
            control->Show(thumbnails);
    }
    if (refresh) ShowFolder(shownFolder);
}

void CQZ_MivoMyPatternsThumbView::ActivateListSelection() {
    ActivateEntry(list.GetEntry(list.GetSelectedIndex()));
}

bool CQZ_MivoMyPatternsThumbView::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // In the picture kind these ids are not handled here and go on to the base dialog.
    if (HasList()) {
        switch (commandId & 0xFFFF) {
        case res::IDC_THUMBS_SEARCH_BUTTON: Search(); return true;
        case res::IDC_THUMBS_SHOW_LIST: SetViewMode(THUMB_VIEW_LIST, true); return true;
        case res::IDC_THUMBS_SHOW_THUMBS: SetViewMode(THUMB_VIEW_THUMBNAILS, true); return true;
        case res::IDC_THUMBS_LIST: ActivateListSelection(); return true;
        default: break;
        }
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoMyPatternsThumbView::OnSize(int width, int height) {
    // Passes on growth over the size measured in OnInitDialog. From an initial 300 by 400, a new
    // size of 340 by 380 gives 40 and -20, and the -20 becomes 0.
    ApplyControlLayout(layout, std::max(width + initialClient.left - initialClient.right, 0),
                       std::max(height + initialClient.top - initialClient.bottom, 0));
    return true;
}

bool CQZ_MivoMyPatternsThumbView::OnNotify(WPARAM controlId, NMHDR* header) {
    // The slider can report through a notification as well as through OnHScroll. Both end in
    // ApplyZoom, which reads the current position, so handling both does no harm.
    if (controlId == res::IDC_THUMBS_ZOOM) {
        ApplyZoom();
        return true;
    }
    // A single click is enough to pick a pattern in the list. The header is tested for null before
    // its code is read.
    if (controlId == res::IDC_THUMBS_LIST && HasList() && header != nullptr &&
        header->code == NM_CLICK) {
        ActivateListSelection();
        return true;
    }
    return CQZ_Dialog::OnNotify(controlId, header);
}

bool CQZ_MivoMyPatternsThumbView::OnHScroll(WPARAM wParam, HWND control) {
    // A window's own scroll bar sends a null control, which would equal the slider's handle if the
    // slider had no window; the null test rules that match out.
    if (control != nullptr && control == zoomSlider.window) {
        ApplyZoom();
        return true;
    }
    return CQZ_Dialog::OnHScroll(wParam, control);
}

// A notification from the search box starts a search, whatever its code. The base dialog still
// receives it afterwards.
bool CQZ_MivoMyPatternsThumbView::OnControlNotify(WPARAM code, LPARAM control) {
    if (HasList() && searchBox.window != nullptr &&
        reinterpret_cast<HWND>(control) == searchBox.window)
        Search();
    return CQZ_Dialog::OnControlNotify(code, control);
}

// Returns a reference and so has no value for a missing host: the pane must have one before a view
// asks for the selection.
CQZ_MivoFileEntrySelection& CQZ_MivoMyPatternsThumbView::GetSelection() {
    return host->GetSelection();
}

CQZ_MivoMyLibraryManager* CQZ_MivoMyPatternsThumbView::GetManager() {
    if (host == nullptr) return nullptr;
    return host->Manager();
}

void CQZ_MivoMyPatternsThumbView::AddToFavorites(CQZ_MivoFileEntry* entry, bool refresh) {
    if (host != nullptr) host->AddToFavorites(entry, refresh);
}

void CQZ_MivoMyPatternsThumbView::RemoveFromFavorites(CQZ_MivoFileEntry* entry) {
    if (host != nullptr) host->RemoveFromFavorites(entry);
}

void CQZ_MivoMyPatternsThumbView::ForgetDeletedEntry(CQZ_MivoFileEntry* entry) {
    if (host != nullptr) host->ForgetDeletedEntry(entry);
}

// The host's workspace travels as an untyped pointer, so the receiver must know what it points to.
// It is null without a host.
void* CQZ_MivoMyPatternsThumbView::GetContentContext() {
    return host != nullptr ? host->Workspace() : nullptr;
}

void CQZ_MivoMyPatternsThumbView::RunTagsDialog(CQZ_MivoFileEntry* entry) {
    if (host != nullptr) host->RunTagsDialog(entry);
}

// Without a host the result is 0, which is also what the Windows menu call returns when nothing is
// chosen.
std::uint32_t CQZ_MivoMyPatternsThumbView::TrackContextMenu(
    std::uint32_t menuId, const std::vector<std::uint32_t>& grayed) {
    return host != nullptr ? host->TrackContextMenu(menuId, grayed) : 0;
}

void CQZ_MivoMyPatternsThumbView::ShowError(std::uint32_t captionId, std::uint32_t textId,
                                            int code) {
    if (host != nullptr) host->ShowError(captionId, textId, code);
}
