/*
 * Runs one thumbnail pane as a dialog: a zoomable, scrollable grid and, for the kinds that have a
 * list, a list mode with a search box. The owner calls CreateIn, then ShowFolder; OnInitDialog
 * binds the child controls and records the sizes that later layout starts from. Zoom, wheel and
 * scroll input ends in a grid redraw, while clicks in the list go through ActivateEntry, which
 * opens a project or places a design on the workspace's page. The folder shown, the view mode and
 * the scroll bar are the state these paths share.
 */
#include "library/browser/thumb_pane.h"
#include "library/browser/pane_keys.h"

#include <algorithm>

#include "foundation/system/color.h"
#include "library/container/digi_file.h"
#include "library/container/tag_contents.h"
#include "library/entries/design_entry.h"
#include "library/entries/file_entry.h"
#include "model/object/object.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "tools/base/tool_workspace.h"

using namespace platform;

namespace {

// The dialog numbers the content panes create the kinds' windows with.
struct PANE_TEMPLATE {
    std::uint32_t templateId;
    std::uint32_t dialogNumber;
};

// Any kind other than fonts and projects gets the designs template.
PANE_TEMPLATE TemplateOf(THUMB_GRID_KIND kind) {
    switch (kind) {
    case THUMB_KIND_FONTS: return {res::IDD_LIBRARY_THUMBS_FONTS, 2183};
    case THUMB_KIND_PROJECTS: return {res::IDD_LIBRARY_THUMBS_PROJECTS, 2186};
    default: return {res::IDD_LIBRARY_THUMBS_DESIGNS, 2167};
    }
}

// Library designs are placed as print-and-cut lines without fill, drawn in
// red, whatever they were made with.
constexpr int kLibraryCutDrawType = 3;
constexpr int kNoFill = 0;

CQZ_Color LibraryStrokeColour() {
    CQZ_Color colour{};
    colour.red = 1;
    colour.alpha = 1;
    colour.model = 1;
    return colour;
}

}  // namespace

// The list and the grid both receive this view as their host, so it must outlive them; as members
// they satisfy that. Only the designs grid may open a design into its parts.
CQZ_MivoMyLibraryThumbView::CQZ_MivoMyLibraryThumbView(CQZ_MivoThumbPaneHost* host,
                                                       THUMB_GRID_KIND kind)
    : host(host), list(this), grid(this, kind), kind(kind) {
    grid.SetPartsEnabled(kind == THUMB_KIND_DESIGNS);
}

// The scroll bar's event holds a handler bound to this object, so it is taken off before the
// members are destroyed.
CQZ_MivoMyLibraryThumbView::~CQZ_MivoMyLibraryThumbView() {
    scrollBar.positionEvent.RemoveHandlersOf(this);
}

bool CQZ_MivoMyLibraryThumbView::CreateIn(HWND parentWindow) {
    const PANE_TEMPLATE pane = TemplateOf(kind);
    return CreateDialogFromTemplateId(pane.templateId, parentWindow, pane.dialogNumber);
}

// Order matters here: the controls are attached first, then the slider gets its range and
// position, then ApplyZoom reads that position back into the grid. The layout entries come after
// that, and the controls are shown last.
bool CQZ_MivoMyLibraryThumbView::OnInitDialog() {
    // The item and favourites menus belong to the content pane, which tracks
    // them for the views.
    scrollBar.AttachToDlgItem(res::IDC_THUMBS_SCROLL, window, dialogNumber);
    scrollBar.lineStep = 1;
    scrollBar.positionEvent.AddHandler(this, &CQZ_MivoMyLibraryThumbView::OnScrollPosition);
    // OnSize measures growth against this first client size, so it has to be taken before any
    // resize is laid out.
    platform::GetClientRect(window, &initialClient);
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
        // Free text; Return moves the focus on, and the lost focus searches.
        searchBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::None));
        searchBox.returnFlags |= EDIT_RETURN_NEXT_CONTROL;
        searchBox.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &searchBox);
        searchBox.ownerDialog = this;
        searchButton.AttachToDlgItem(res::IDC_THUMBS_SEARCH_BUTTON, window, dialogNumber);
        searchButton.SetIconById(res::IDI_LIBRARY_SEARCH);
        list.AttachToDlgItem(res::IDC_THUMBS_LIST, window, dialogNumber);
    }
    grid.AttachToDlgItem(res::IDC_THUMBS_GRID, window, dialogNumber);
    zoomSlider.AttachToDlgItem(res::IDC_THUMBS_ZOOM, window, dialogNumber);
    // The range goes first because a trackbar limits a new position to the range it has at that
    // moment.
    SendMessageW(zoomSlider.window, TBM_SETRANGE, 1, MAKELPARAM(kThumbZoomMinimum, kThumbZoomMaximum));
    SendMessageW(zoomSlider.window, TBM_SETPOS, 1, kThumbZoomStart);
    ApplyZoom();

    AddControlLayoutEntry(layout, &zoomSlider, false, true, true, false);
    if (HasList()) {
        AddControlLayoutEntry(layout, &searchButton, true, false, false, false);
        // The layout keeps a control's client size, which for the search box
        // is its height less its sunken border: the first resize would clip
        // the typed text. It keeps the box's whole height instead.
        LAYOUT_ENTRY* entry = AddControlLayoutEntry(layout, &searchBox, false, false, true, false);
        if (entry != nullptr) {
            // The window rectangle includes the border, which the client size leaves out.
            RECT outer{};
            searchBox.GetWindowRect(outer);
            entry->width = outer.right - outer.left;
            entry->height = outer.bottom - outer.top;
        }
        // Both branches add the same two entries with the same flags; only their order differs.
        if (kind == THUMB_KIND_PROJECTS) {
            AddControlLayoutEntry(layout, &statusText, false, false, false, false);
            AddControlLayoutEntry(layout, &list, false, false, true, true);
        } else {
            AddControlLayoutEntry(layout, &list, false, false, true, true);
            AddControlLayoutEntry(layout, &statusText, false, false, false, false);
        }
    } else {
        AddControlLayoutEntry(layout, &statusText, false, false, false, false);
    }
    AddControlLayoutEntry(layout, &grid, false, false, true, true);
    AddControlLayoutEntry(layout, &scrollBar, true, false, false, true);
    if (HasList()) {
        // Applies the current mode's visibility only; false leaves the folder alone.
        SetViewMode(viewMode, false);
    } else {
        // SetViewMode returns at once for a kind without a list, so its controls are shown here.
        for (CQZ_Control* control : {static_cast<CQZ_Control*>(&grid),
                                     static_cast<CQZ_Control*>(&scrollBar),
                                     static_cast<CQZ_Control*>(&zoomSlider),
                                     static_cast<CQZ_Control*>(&statusText)})
            control->Show(true);
    }
    return true;
}

// UpdateWindow paints the new text at once instead of leaving it until the message queue is idle,
// so it appears even when slow work follows. Before the dialog has its controls the call does
// nothing.
void ShowThumbPaneStatus(CQZ_ControlStaticText& statusText, const std::u16string& text) {
    if (statusText.window == nullptr) return;
    SetWindowTextW(statusText.window, text.c_str());
    UpdateWindow(statusText.window);
}

// The slider counts in tenths: position 15 is zoom 1.5, which ComputeThumbGridGeometry turns into
// cells of 150 pixels.
double ThumbPaneZoom(CQZ_ControlSlider& zoomSlider) {
    return static_cast<int>(SendMessageW(zoomSlider.window, TBM_GETPOS, 0, 0)) / 10.0;
}

int ThumbPaneScrollPosition(CQZ_ControlScrollBar2& scrollBar) {
    return scrollBar.window != nullptr ? scrollBar.GetPosition() : 0;
}

// A new range starts from the top again. Content that fits the window can give a negative maximum,
// which becomes 0.
void SetThumbPaneScrollRange(CQZ_ControlScrollBar2& scrollBar, int maximum) {
    if (scrollBar.window == nullptr) return;
    scrollBar.SetMaximum(std::max(maximum, 0));
    scrollBar.SetPosition(0);
}

// Reads the slider itself rather than taking a value, so the start-up code, OnNotify and OnHScroll
// can all call it the same way.
void CQZ_MivoMyLibraryThumbView::ApplyZoom() {
    grid.SetZoom(ThumbPaneZoom(zoomSlider));
    grid.PresentNow();
}

// A null entry clears the status line.
void CQZ_MivoMyLibraryThumbView::ShowEntryName(CQZ_MivoFileEntry* entry) {
    ShowStatusText(entry != nullptr ? entry->title.ToWString() : std::u16string());
}

void CQZ_MivoMyLibraryThumbView::ShowStatusText(const std::u16string& text) {
    ShowThumbPaneStatus(statusText, text);
}

int CQZ_MivoMyLibraryThumbView::GetScrollPosition() {
    return ThumbPaneScrollPosition(scrollBar);
}

void CQZ_MivoMyLibraryThumbView::SetScrollRange(int maximum) {
    SetThumbPaneScrollRange(scrollBar, maximum);
}

void CQZ_MivoMyLibraryThumbView::OnScrollPosition(long position) {
    RedrawThumbnails(static_cast<int>(position));
}

// The position passed in is not used; GetScrollPosition reads the current one from the bar. Fonts
// are laid out again on each scroll step, while the other kinds only invalidate what is already
// laid out.
void CQZ_MivoMyLibraryThumbView::RedrawThumbnails(int) {
    if (kind == THUMB_KIND_FONTS) {
        grid.Layout(false, false);
    } else {
        grid.Invalidate(3);
    }
    grid.PresentNow();
}

void CQZ_MivoMyLibraryThumbView::ShowFolder(CQZ_MivoFileEntry* folder) {
    if (kind == THUMB_KIND_FONTS) {
        // Only a change to a different font unloads the previous one, so showing the same font
        // again keeps its loaded content. After ClearFolder there is no previous folder, and the
        // next call does not touch the old one.
        if (shownFolder != nullptr && shownFolder != folder) shownFolder->UnloadContent();
        shownFolder = folder;
        grid.SetFolder(folder);
        ShowEntryName(folder);
        grid.PresentNow();
        return;
    }
    shownFolder = folder;
    // Only the view in use is filled. The other one keeps its earlier folder until SetViewMode
    // switches to it with a refresh.
    if (viewMode == THUMB_VIEW_LIST)
        list.SetFolder(folder);
    else if (viewMode == THUMB_VIEW_THUMBNAILS)
        grid.SetFolder(folder);
    grid.PresentNow();
}

// Does nothing for fonts, nor before a first folder or after ClearFolder.
void CQZ_MivoMyLibraryThumbView::RefreshFolder() {
    if (kind != THUMB_KIND_FONTS && shownFolder != nullptr) ShowFolder(shownFolder);
}

void CQZ_MivoMyLibraryThumbView::ClearFolder() {
    // Nothing shows a folder again without ShowFolder, which the grid's
    // window does not need to be disabled for.
    shownFolder = nullptr;
}

void CQZ_MivoMyLibraryThumbView::GetContentSize(int& width, int& height) {
    width = grid.ContentWidth();
    height = grid.ContentHeight();
}

// Without a workspace the context comes from the host instead.
void* CQZ_MivoMyLibraryThumbView::GetContentContext() {
    CQZ_MivoLibraryWorkspace* workspace = Workspace();
    return workspace != nullptr ? workspace->GetContentContext() : host->GetContentContext();
}

// Takes ownership of the object. It is destroyed on return, early returns included, unless the
// page accepted it in the default case; glyphs and project objects are therefore only lent to the
// workspace for the length of the call.
void CQZ_MivoMyLibraryThumbView::InsertObject(CQZ_MivoObject* object) {
    std::unique_ptr<CQZ_MivoObject> owned(object);
    CQZ_MivoLibraryWorkspace* workspace = Workspace();
    if (owned == nullptr || workspace == nullptr) return;
    switch (kind) {
    case THUMB_KIND_FONTS: workspace->AddGlyphToPage(owned.get()); break;
    case THUMB_KIND_PROJECTS: workspace->AddObjectToPage(owned.get(), PAGE_INSERT_COPY); break;
    default:
        // The page takes the part when it answers true.
        if (workspace->AddObjectToPage(owned.get(), PAGE_INSERT_AT_QUARTER)) owned.release();
        break;
    }
}

// The name is shown before the workspace is checked, so the status line follows the selection even
// when nothing can be placed, and a null entry clears it. In the projects pane only project
// entries react; the designs pane chooses by the entry's kind.
void CQZ_MivoMyLibraryThumbView::ActivateEntry(CQZ_MivoFileEntry* entry) {
    if (kind == THUMB_KIND_FONTS) return;
    ShowEntryName(entry);
    CQZ_MivoLibraryWorkspace* workspace = Workspace();
    if (entry == nullptr || workspace == nullptr) return;
    if (kind == THUMB_KIND_PROJECTS) {
        if (entry->kind == MIVO_ENTRY_PROJECT) workspace->OpenProjectFile(entry->path);
        return;
    }
    switch (entry->kind) {
    case MIVO_ENTRY_SVG: {
        CQZ_MivoObject* design = entry->GetContent(nullptr);
        if (design == nullptr) return;
        // The entry keeps its design; each activation places a new copy.
        design->SetCutDrawType(kLibraryCutDrawType);
        workspace->AddObjectToPage(design, PAGE_INSERT_COPY | PAGE_INSERT_AT_QUARTER);
        break;
    }
    case MIVO_ENTRY_PROJECT: workspace->OpenProjectFile(entry->path); break;
    case MIVO_ENTRY_DESIGN: ActivateDesign(entry); break;
    default: break;
    }
}

// Loads the design afresh from its file on each activation, so the restyling below never reaches
// an object the entry holds. Entries of another class, and those without a container or contents
// tag, are ignored.
void CQZ_MivoMyLibraryThumbView::ActivateDesign(CQZ_MivoFileEntry* entry) {
    auto* design = dynamic_cast<CQZ_MivoFileEntryMivo*>(entry);
    CQZ_MivoLibraryWorkspace* workspace = Workspace();
    if (design == nullptr || design->Container() == nullptr || workspace == nullptr) return;
    CQZ_MivoDigiFile_TagContents* contents = design->Container()->GetContentsTag();
    if (contents == nullptr) return;
    void* context = workspace->GetContentContext();
    // A part of a bundle is read from its place in the bundle file alone.
    std::unique_ptr<CQZ_MivoObject> loaded(
        design->bundlePart != 0
            ? contents->LoadDesignAt(entry->path, design->partOffset, design->partLength, context)
            : contents->LoadDesign(entry->path, context));
    if (loaded == nullptr) return;
    loaded->SetCutDrawType(kLibraryCutDrawType);
    loaded->SetFillType(kNoFill);
    loaded->SetStrokeColor(LibraryStrokeColour());
    // The page owns the design only when it answers true; otherwise the unique_ptr deletes it
    // here.
    if (workspace->AddObjectToPage(loaded.get(), PAGE_INSERT_AT_QUARTER)) loaded.release();
}

// Reached from the search button and from the search box's own notification. Longer text is cut to
// kLongestSearchText UTF-16 units, and an empty box starts no search, so clearing it leaves the
// shown folder as it is.
void CQZ_MivoMyLibraryThumbView::Search() {
    if (!HasList() || searchBox.window == nullptr) return;
    CQZ_String typed;
    searchBox.GetTextFull(typed);
    std::u16string text(typed.view());
    if (text.size() > kLongestSearchText) text.resize(kLongestSearchText);
    if (!text.empty()) host->Search(text);
}

// The mode is stored before the refresh because ShowFolder reads it to choose which view to fill.
// A mode that is neither list nor thumbnails changes no visibility and fills neither view.
void CQZ_MivoMyLibraryThumbView::SetViewMode(int mode, bool refresh) {
    if (!HasList()) return;
    viewMode = mode;
    if (mode == THUMB_VIEW_THUMBNAILS || mode == THUMB_VIEW_LIST) {
        const bool thumbnails = mode == THUMB_VIEW_THUMBNAILS;
        list.Show(!thumbnails);
        // The slider, scroll bar and status line serve the grid alone, so they disappear with it
        // in list mode.
        for (CQZ_Control* control : {static_cast<CQZ_Control*>(&grid),
                                     static_cast<CQZ_Control*>(&scrollBar),
                                     static_cast<CQZ_Control*>(&zoomSlider),
                                     static_cast<CQZ_Control*>(&statusText)})
            control->Show(thumbnails);
    }
    // With no folder shown this passes null, which empties the list in list mode.
    if (refresh) ShowFolder(shownFolder);
}

void CQZ_MivoMyLibraryThumbView::ActivateListSelection() {
    ActivateEntry(list.GetEntry(list.GetSelectedIndex()));
}

// Handles wheel messages addressed to the dialog window itself. Turning the wheel forward gives a
// positive delta and moves towards the top. The message goes on to the base class in either case.
bool CQZ_MivoMyLibraryThumbView::PreTranslateMessage(DIALOG_MESSAGE& message) {
    if (message.message == WM_MOUSEWHEEL && message.window == window) {
        const int delta = GET_WHEEL_DELTA_WPARAM(message.wParam);
        if (delta != 0) {
            const int position = scrollBar.GetPosition();
            // A step beyond the range leaves the bar where it is.
            scrollBar.SetPosition(delta > 0 ? position - kThumbWheelStep
                                            : position + kThumbWheelStep);
            // The position is read back from the bar, since the bar may have refused the step.
            RedrawThumbnails(scrollBar.GetPosition());
        }
    }
    return CQZ_Dialog::PreTranslateMessage(message);
}

bool CQZ_MivoMyLibraryThumbView::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // Close keys are tried before the pane's own commands, for every kind.
    if (ForwardCloseKeysToWindow(window, commandId)) return true;
    if (HasList()) {
        // The low word holds the control id; the mask drops the notification code above it.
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

// The layout works from the growth since OnInitDialog, never below 0. With a first client area of
// 300 x 400, a resize to 380 x 350 passes 80 and 0, so the controls do not shrink below their
// starting height.
bool CQZ_MivoMyLibraryThumbView::OnSize(int width, int height) {
    ApplyControlLayout(
        layout, std::max(width + initialClient.left - initialClient.right, 0),
        std::max(height + initialClient.top - initialClient.bottom, 0));
    return true;
}

bool CQZ_MivoMyLibraryThumbView::OnNotify(WPARAM controlId, NMHDR* header) {
    // The slider reports here and through OnHScroll; both simply read its position again, so
    // handling one movement twice gives the same zoom.
    if (controlId == res::IDC_THUMBS_ZOOM) {
        ApplyZoom();
        return true;
    }
    if (controlId == res::IDC_THUMBS_LIST && HasList() && header != nullptr) {
        // A single click is enough to activate. The entry comes from the list's selection, not
        // from the row named in the notification.
        if (header->code == NM_CLICK) {
            ActivateListSelection();
            return true;
        }
        if (header->code == NM_RCLICK) {
            list.ShowContextMenu(list.GetEntry(list.GetSelectedIndex()), 0, 0);
            return true;
        }
    }
    return CQZ_Dialog::OnNotify(controlId, header);
}

bool CQZ_MivoMyLibraryThumbView::OnHScroll(WPARAM wParam, HWND control) {
    // Messages from a window's own scroll bar carry no control handle; without the null test they
    // would match a slider that has no window yet.
    if (control != nullptr && control == zoomSlider.window) {
        ApplyZoom();
        return true;
    }
    return CQZ_Dialog::OnHScroll(wParam, control);
}

// Any notification code from the search box starts a search, and the base class still receives the
// message afterwards.
bool CQZ_MivoMyLibraryThumbView::OnControlNotify(WPARAM code, LPARAM control) {
    if (HasList() && searchBox.window != nullptr &&
        reinterpret_cast<HWND>(control) == searchBox.window)
        Search();
    return CQZ_Dialog::OnControlNotify(code, control);
}
