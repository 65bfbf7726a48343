/*
 * Runs the strip of section icons: window messages reach SideBarProc, which passes them to the bar
 * kept in the window's user data, and the mouse handlers change the groups of the docked column.
 * Painting goes through one back buffer: Layout draws the column and the scroll arrows into it,
 * and WM_PAINT copies it to the screen. Construction fills the entries and links the columns to
 * the bar; OnAttached must then run before the strip reacts, as it stores the pointer, loads the
 * images and puts the entries into groups. The layout methods rebuild the groups by merging them
 * all, splitting again and giving the last group the remaining height.
 */
#include "panels/sidebar/prop_side_bar.h"

#include <algorithm>

#include "foundation/prefs/workspace_layout.h"
#include "foundation/text/log_file.h"
#include "panels/sidebar/prop_sections.h"
#include "panels/sidebar/prop_view.h"
#include "panels/sidebar/strip_painting.h"
#include "platform/winsys/desktop_look_chrome.h"
#include "resources/resource_ids.h"
#include "ui/controls/scroll_arrow.h"
#include "ui/dialogs/dialog.h"
#include "workspace/window/workspace_dialog.h"

using namespace platform;

namespace {

constexpr COLORREF kControlBrushColor = 0x97D5B3;
// The answer to WM_GETDLGCODE that keeps a dialog from taking keys for its own navigation while
// the strip has the focus.
constexpr LRESULT kWantAllKeys = 4;
// The band at each end of a scrolling strip, and its arrow.
constexpr int kStripArrowBand = 12;
constexpr COLORREF kStripArrow = 0x404040;

// Each half is sign-extended through short, because a captured mouse left of or above the strip
// gives negative coordinates: 0xFFFB must read as -5, not 65531.
POINT MousePointOf(LPARAM lParam) {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LRESULT SideBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The user data is null until OnAttached stores the bar, so messages sent while the window is
    // being created get the default handling.
    auto* bar = reinterpret_cast<CQZ_MivoPropSideBarUI*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (bar == nullptr || bar->window != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
    bool handled = false;
    // Taken for every message, but meaningful for client-area mouse messages alone; the wheel
    // message carries screen coordinates and its case does not use the point.
    const POINT p = MousePointOf(lParam);
    switch (message) {
    case WM_SIZE: bar->OnResize(static_cast<short>(HIWORD(lParam))); break;
    case WM_PAINT: {
        // Rendered before BeginPaint on every paint, so a changed size, display scale or desktop
        // look shows without a separate notification.
        bar->UpdateBackBuffer();
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (bar->backBuffer.surface != nullptr)
            BitBlt(dc, 0, 0, bar->backBuffer.width, bar->backBuffer.height,
                   bar->backBuffer.surface->dc, 0, 0, SRCCOPY);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Claims the background as erased: the back buffer covers the whole client area, and erasing
    // with the class brush first would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return kWantAllKeys;
    case WM_MOUSEMOVE: handled = bar->OnMouseMove(p.x, p.y); break;
    case WM_LBUTTONDOWN:
        // Windows sends wheel messages to the window with the focus, so a click on the strip lets
        // the wheel scroll it afterwards.
        SetFocus(hwnd);
        handled = bar->OnLButtonDown(p.x, p.y);
        break;
    case WM_LBUTTONUP: handled = bar->OnLButtonUp(); break;
    case WM_MOUSEWHEEL: handled = bar->OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam)); break;
    case WM_LBUTTONDBLCLK: handled = bar->OnLButtonDblClk(p.y); break;
    case WM_MOUSELEAVE: handled = bar->OnMouseLeave(); break;
    default: break;
    }
    // Of the mouse handlers, OnMouseWheel is the one that can answer true. A wheel turn it did not
    // use goes on to DefWindowProcW, which passes it to the parent window.
    if (handled) return 1;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterSideBarClass() {
    // The static's initializer runs once per process, so a second bar does not register the class
    // again.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        // Without CS_DBLCLKS Windows would send a second plain button press in place of
        // WM_LBUTTONDBLCLK, and splitting and merging could not be reached.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = SideBarProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
        wc.hbrBackground = CreateSolidBrush(kControlBrushColor);
        wc.lpszClassName = kPropSideBarClassName;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}

void Log(const char* text) {
    if (CQZ_LogFile* log = ActiveInitLog()) log->Printf("%s\n", text);
}

// The first images of the sections, types 2 to 8.
constexpr std::uint32_t kEntryImages[kPropSectionCount] = {
    res::IDB_PROP_DOCUMENT, res::IDB_PROP_POSITION_SIZE, res::IDB_PROP_FILL_STROKE,
    res::IDB_PROP_STYLE,    res::IDB_PROP_TEXT,          res::IDB_PROP_LAYERS,
    res::IDB_PROP_HINTS,
};

}  // namespace

// Entry i gets type PROP_ENTRY_DOCUMENT + i, and the lookups by type, the image table and the
// saved layout rely on that order. The window does not exist yet; CreateIn or OnAttached follows.
CQZ_MivoPropSideBarUI::CQZ_MivoPropSideBarUI(CQZ_MivoWorkspaceUI* owner) : workspace(owner) {
    RegisterSideBarClass();
    for (int i = 0; i < kPropSectionCount; ++i)
        entries[i] = std::make_unique<CQZ_MivoPropSideBarUI_Entry>(PROP_ENTRY_DOCUMENT + i);
    dockedColumn.sideBar = this;
    for (PROP_GROUP_COLUMN& column : floatingColumns) {
        column.sideBar = this;
        column.floating = true;
    }
}

// The groups hold plain pointers to the entries, so the columns are cleared while the entries
// still exist.
CQZ_MivoPropSideBarUI::~CQZ_MivoPropSideBarUI() {
    backBuffer.Release();
    for (PROP_GROUP_COLUMN& column : floatingColumns) column.Clear();
    dockedColumn.Clear();
    DestroyWindow();
}

// False when the window cannot be created, leaving the parent, id and ownership fields as they
// were. OnAttached comes last because it needs a live window.
bool CQZ_MivoPropSideBarUI::CreateIn(HWND parentWindow, std::uint32_t id, const RECT& rect) {
    if (!CreateControlWindow(parentWindow, id, rect, kPropSideBarClassName, u"", 0)) return false;
    parent = parentWindow;
    itemId = id;
    ownsWindow = true;
    return OnAttached();
}

// The order matters: the user data connects the window procedure, the images must be there for the
// first render, and the groups must hold their entries before the first one is selected.
bool CQZ_MivoPropSideBarUI::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetClassLongPtrW(window, GCL_STYLE,
                     static_cast<LONG_PTR>(GetClassLongPtrW(window, GCL_STYLE) | CS_DBLCLKS));
    LoadImages();
    CreateInitialGroup();
    UpdateBackBuffer();
    // Each entry now belongs to two groups, the docked one and the single group of its own
    // floating column, so a section can move between them without its entry being recreated.
    for (int i = 0; i < kPropSectionCount; ++i) {
        PROP_GROUP* group = floatingColumns[i].InsertGroup(0);
        group->AddEntry(entries[i].get(), true);
    }
    SelectFirstEntries();
    return true;
}

// Loads from the resources again at each call, so a change of desktop look starts from the
// original pixels and does not turn already turned greys over a second time.
void CQZ_MivoPropSideBarUI::LoadImages() {
    LoadPngResource(&highlight, res::IDB_PROP_HIGHLIGHT);
    for (int i = 0; i < kPropSectionCount; ++i)
        LoadPngResource(entries[i]->images.front().get(), kEntryImages[i]);
    LoadPngResource(entries[0]->GetSecondImage(), res::IDB_PROP_DOCUMENT_NOTES);
    // The icons' black line art would vanish on a dark desktop's strip:
    // their greys turned over, their colours kept.
    imagesForDarkLook = DesktopLookIsDark();
    if (!imagesForDarkLook) return;
    for (const auto& entry : entries) {
        for (const auto& image : entry->images) {
            // Images below 24 bits are left alone, as their pixels are not whole colour values.
            // The call gets a count of pixels, not bytes, and then 3 or 4 bytes per pixel.
            if (!image->HasPixels() || image->bitsPerPixel < 24) continue;
            TurnGreysOverForDarkChrome(image->pixels.data(),
                                       std::size_t{image->width} * image->height,
                                       image->bitsPerPixel / 8);
        }
    }
}

void CQZ_MivoPropSideBarUI::CreateInitialGroup() {
    PROP_GROUP* group = dockedColumn.InsertGroup(0);
    for (const auto& entry : entries) group->AddEntry(entry.get(), true);
}

// Selects the top entry of each docked group, so that no group with entries starts without a
// current section.
void CQZ_MivoPropSideBarUI::SelectFirstEntries() {
    for (const std::unique_ptr<PROP_GROUP>& group : dockedColumn.groups)
        if (!group->entries.empty()) group->Select(group->entries.front(), 0);
    RefreshAll();
}

int CQZ_MivoPropSideBarUI::ClientHeight() {
    if (window == nullptr) return 0;
    RECT r{};
    GetClientBounds(r);
    return r.bottom - r.top;
}

// The index is the type less the Document type: with Document as 2, type 7 is entries[5]. Other
// types, the drag handle's among them, give null.
CQZ_MivoPropSideBarUI_Entry* CQZ_MivoPropSideBarUI::EntryOfType(int type) {
    if (type < PROP_ENTRY_DOCUMENT || type > PROP_ENTRY_HINTS) return nullptr;
    return entries[type - PROP_ENTRY_DOCUMENT].get();
}

// Clamped, so a type outside the section range yields the first or last column rather than an
// index past the array.
PROP_GROUP_COLUMN& CQZ_MivoPropSideBarUI::FloatingColumnOf(
    const CQZ_MivoPropSideBarUI_Entry& entry) {
    return floatingColumns[std::clamp(entry.type - PROP_ENTRY_DOCUMENT, 0, kPropSectionCount - 1)];
}

// Draws into the buffer without touching the screen. The order is back to front: background, the
// black top and left lines, the groups, then the arrow bands, which must cover the icons beneath
// them.
void CQZ_MivoPropSideBarUI::Layout() {
    if (backBuffer.surface == nullptr) return;
    // A switch between light and dark desktop is noticed here, at the next render, and the icons
    // are reloaded to suit it.
    if (DesktopLookIsDark() != imagesForDarkLook) LoadImages();
    backBuffer.Fill(ChromeShade(kStripBackground));
    backBuffer.FillRect(RECT{0, 0, backBuffer.width, 1}, 0x000000);
    backBuffer.FillRect(RECT{0, 0, 1, backBuffer.height}, 0x000000);
    dockedColumn.Paint(backBuffer, &highlight);
    PaintScrollHints();
}

bool CQZ_MivoPropSideBarUI::ShowsUpArrow() const {
    return dockedColumn.scrollOffset > 0;
}

bool CQZ_MivoPropSideBarUI::ShowsDownArrow() const {
    return dockedColumn.scrollOffset < dockedColumn.ScrollRange();
}

// Bands start one pixel in, to keep the black edge lines. Their height is the one ClickScrollArrow
// tests against, so what is drawn and what can be clicked must change together.
void CQZ_MivoPropSideBarUI::PaintScrollHints() {
    if (backBuffer.surface == nullptr) return;
    // Over the icons, inside the strip's dark left edge; in a neutral grey
    // that no icon has.
    const COLORREF arrow = ChromeShade(kStripArrow);
    if (ShowsUpArrow()) {
        const RECT band{1, 1, backBuffer.width, kStripArrowBand};
        backBuffer.FillRect(band, ChromeShade(kStripBackground));
        PaintScrollArrow(backBuffer.surface->dc, band, true, arrow);
    }
    if (ShowsDownArrow()) {
        const RECT band{1, backBuffer.height - kStripArrowBand, backBuffer.width, backBuffer.height};
        backBuffer.FillRect(band, ChromeShade(kStripBackground));
        PaintScrollArrow(backBuffer.surface->dc, band, false, arrow);
    }
}

// Needed after any change of size or scale; Render alone keeps the buffer it finds. The contents
// are laid out again even when the buffer is kept.
bool CQZ_MivoPropSideBarUI::UpdateBackBuffer() {
    if (window == nullptr) return false;
    RECT client{};
    GetClientBounds(client);
    // At least one pixel each way, so a strip collapsed to nothing still gets a buffer of valid
    // size.
    const int w = std::max<int>(client.right - client.left, 1);
    const int h = std::max<int>(client.bottom - client.top, 1);
    // At the window's display scale, so that the icons, lines and arrows lie
    // on the display's own pixels on a scaled screen.
    const int scale = GetWindowPixelScale(window);
    bool recreated = false;
    if (backBuffer.surface == nullptr || backBuffer.width != w || backBuffer.height != h ||
        backBuffer.scale != scale) {
        backBuffer.Release();
        backBuffer.Create(w, h, 32, scale);
        recreated = true;
    }
    Layout();
    return recreated;
}

void CQZ_MivoPropSideBarUI::Render() {
    Layout();
    if (window != nullptr) InvalidateRect(window, nullptr, false);
}

void CQZ_MivoPropSideBarUI::RedrawMainView() {
    if (mainView != nullptr && mainView->window != nullptr)
        InvalidateRect(mainView->window, nullptr, true);
}

void CQZ_MivoPropSideBarUI::RefreshAll() {
    RedrawMainView();
    Render();
}

// In a 300 pixel strip a click at y 5 scrolls up and one at 288 or below scrolls down, each while
// its arrow shows. True even if the scroll moved nothing, so a click on a band does not select the
// icon hidden under it. Where the bands overlap in a very short strip, up wins.
bool CQZ_MivoPropSideBarUI::ClickScrollArrow(int y) {
    const bool up = ShowsUpArrow() && y < kStripArrowBand;
    const bool down = ShowsDownArrow() && y >= ClientHeight() - kStripArrowBand;
    if (!up && !down) return false;
    const int step = kPropCellHeight + kPropCellSpacing;
    if (dockedColumn.ScrollBy(up ? -step : step)) Render();
    return true;
}

// The arrows are tested first because they lie over the icons. A press on a group's handle starts
// a drag; a press on an icon selects its section and repaints both the strip and the main view.
bool CQZ_MivoPropSideBarUI::OnLButtonDown(int x, int y) {
    if (ClickScrollArrow(y)) return false;
    CQZ_MivoPropSideBarUI_Entry* entry = dockedColumn.EntryAt(y);
    if (entry == nullptr) return false;
    if (entry->type == PROP_ENTRY_HANDLE) {
        // The drag works from the pointer position and group height at the press.
        // ResizeGroupByDrag measures from these, so they stay unchanged until the next press on a
        // handle.
        dragStartY = y;
        dragStartHeight = entry->dockedGroup->height;
        pressPoint = POINT{x, y};
        draggedHandle = entry;
        dragging = true;
        // Capture keeps the moves and the release coming when the pointer leaves the narrow strip.
        SetCapture();
        return false;
    }
    entry->dockedGroup->Select(entry, PROP_SELECT_CLICK);
    RefreshAll();
    return false;
}

bool CQZ_MivoPropSideBarUI::OnMouseMove(int /*x*/, int y) {
    if (dragging && draggedHandle != nullptr) {
        // Asks for the pointer's present position instead of using the message's, which may lag
        // behind while resizing and repainting take time.
        POINT cursor{};
        platform::GetCursorPos(&cursor);
        ScreenToClient(window, &cursor);
        ResizeGroupByDrag(cursor.y, draggedHandle->dockedGroup);
        return false;
    }
    // Windows drops a leave request once it has been delivered, so it is made again on each move;
    // without it OnMouseLeave would not be called.
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    TrackMouseEvent(&track);
    CQZ_MivoPropSideBarUI_Entry* entry = dockedColumn.EntryAt(y);
    if (entry != nullptr && entry->type == PROP_ENTRY_HANDLE) {
        // Set on every move over a handle, since the default handling of WM_SETCURSOR puts the
        // class's arrow back in between. The flag limits the reset below to the first move off the
        // handle.
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZENS)));
        sizingCursor = true;
    } else if (sizingCursor) {
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
        sizingCursor = false;
    }
    return false;
}

bool CQZ_MivoPropSideBarUI::OnMouseLeave() {
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
    sizingCursor = false;
    return false;
}

// Clearing the dragging flag is what ends the drag: draggedHandle keeps its old pointer, which
// OnMouseMove uses only while the flag is set.
bool CQZ_MivoPropSideBarUI::OnLButtonUp() {
    ReleaseCapture();
    sizingCursor = false;
    if (dragging) Render();
    dragging = false;
    return false;
}

bool CQZ_MivoPropSideBarUI::OnLButtonDblClk(int y) {
    // The second of two quick clicks on an arrow scrolls as the first did.
    if (ClickScrollArrow(y)) return false;
    // Windows sends press, release, double click, release, so the first click has already selected
    // the icon or ended an empty drag, and the second press starts no new one. On a handle the
    // group joins the next; on an icon a new group begins there.
    CQZ_MivoPropSideBarUI_Entry* entry = dockedColumn.EntryAt(y);
    if (entry == nullptr) return false;
    if (entry->type == PROP_ENTRY_HANDLE)
        dockedColumn.MergeWithNext(entry);
    else
        dockedColumn.SplitBefore(entry);
    dockedColumn.EnsureMinHeights();
    RefreshAll();
    return false;
}

// The last group absorbs the change and the others keep their heights: with the last group at y
// 200, a strip of 600 gives it 400. Groups that no longer fit are dealt with afterwards.
void CQZ_MivoPropSideBarUI::OnResize(int height) {
    if (!dockedColumn.groups.empty()) {
        PROP_GROUP* last = dockedColumn.groups.back().get();
        dockedColumn.SetGroupHeight(last, height - last->y);
    }
    FitGroupsToStrip();
    RedrawMainView();
    UpdateBackBuffer();
    if (window != nullptr) InvalidateRect(window, nullptr, false);
}

// Three groups with minimums of 150 need 450, so in a strip of 400 they merge into one of height
// 400. Nothing here splits them again when the strip grows; that takes a double click or a layout
// call.
void CQZ_MivoPropSideBarUI::FitGroupsToStrip() {
    const int height = ClientHeight();
    if (height <= 0 || dockedColumn.groups.empty()) return;
    int needed = 0;
    for (const std::unique_ptr<PROP_GROUP>& group : dockedColumn.groups)
        needed += group->minimumHeight;
    if (dockedColumn.groups.size() > 1 && needed > height) dockedColumn.MergeAll();
    // Still compares the sum taken before the merge, so a merged group and a group that was alone
    // from the start are both set to the strip's height.
    if (needed > height) {
        // The one group as tall as the strip: its section shows whole in
        // the view, its icons past the strip's end scroll into it.
        PROP_GROUP* only = dockedColumn.groups.front().get();
        only->y = 0;
        only->height = std::max(height, kPropEmptyGroupHeight);
        only->Layout();
    }
    dockedColumn.ScrollBy(0);
}

// Turning the wheel away from the user gives a positive delta and scrolls up, hence the minus.
// With an icon and spacing of 30 pixels, a delta of 60 gives -15, while a delta of 3 rounds to 0
// and is left to the parent.
bool CQZ_MivoPropSideBarUI::OnMouseWheel(int delta) {
    // A notch (120) an icon and its spacing.
    const int step = -delta * (kPropCellHeight + kPropCellSpacing) / 120;
    if (step == 0 || !dockedColumn.ScrollBy(step)) return false;
    Render();
    return true;
}

// Always measured from the press, so rounding or a height limit met on the way does not add up: a
// group 200 high, pressed at 210 and dragged to 250, is asked to be 240.
void CQZ_MivoPropSideBarUI::ResizeGroupByDrag(int y, PROP_GROUP* group) {
    dockedColumn.SetGroupHeight(group, dragStartHeight + y - dragStartY);
    RefreshAll();
}

// The last group is stretched to the strip's lower end after the first is fitted; when both are
// the same group, the second height is the one that counts.
void CQZ_MivoPropSideBarUI::ResetToSingleGroup() {
    dockedColumn.MergeAll();
    if (dockedColumn.groups.empty()) return;
    PROP_GROUP* first = dockedColumn.groups.front().get();
    dockedColumn.SetGroupHeight(first, first->FitHeight());
    PROP_GROUP* last = dockedColumn.groups.back().get();
    dockedColumn.SetGroupHeight(last, ClientHeight() - last->y);
    RefreshAll();
}

// Two groups: the sections before Layers at their fitting height, then Layers and what follows it
// in the rest of the strip. The fit check comes after both heights are set and may merge them
// again on a short strip. Each step is logged if the start-up log is active.
void CQZ_MivoPropSideBarUI::ApplyAdvancedLayout() {
    Log("Prop Remove Splitters");
    dockedColumn.MergeAll();
    if (CQZ_MivoPropSideBarUI_Entry* layers = EntryOfType(PROP_ENTRY_LAYERS)) {
        Log("Prop Add Split");
        dockedColumn.SplitBefore(layers);
    }
    if (CQZ_LogFile* log = ActiveInitLog())
        log->Printf("Prop resize fit: %d\n", static_cast<int>(dockedColumn.groups.size()));
    if (dockedColumn.groups.empty()) return;
    PROP_GROUP* first = dockedColumn.groups.front().get();
    const int fit = first->FitHeight();
    if (CQZ_LogFile* log = ActiveInitLog()) log->Printf("Resize Group: %d\n", fit);
    dockedColumn.SetGroupHeight(first, fit);
    Log("Extend Group");
    PROP_GROUP* last = dockedColumn.groups.back().get();
    dockedColumn.SetGroupHeight(last, ClientHeight() - last->y);
    FitGroupsToStrip();
    Log("Prop redraw");
    RedrawMainView();
    Log("Prop redraw off");
    Layout();
    Log("Prop redraw screen");
    if (window != nullptr) InvalidateRect(window, nullptr, false);
    Log("Adv done");
}

// A group is stored as the type of its first entry plus its height, in two lists that must stay
// equally long. Groups of types 2 to 6 and 7 to 8, 400 and 200 high, give splits {2, 7} and
// heights {400, 200}.
void CQZ_MivoPropSideBarUI::SaveLayout(WORKSPACE_LAYOUT& layout) {
    layout.propSplits.clear();
    layout.propHeights.clear();
    for (const std::unique_ptr<PROP_GROUP>& group : dockedColumn.groups) {
        if (group->entries.empty()) continue;
        layout.propSplits.push_back(group->entries.front()->type);
        layout.propHeights.push_back(group->height);
    }
    for (int i = 0; i < kPropSectionCount; ++i) {
        CQZ_MivoPropSideBarUI_Entry* entry = entries[i].get();
        // A section without a floating window leaves its rectangle in the record as it was.
        if (entry->section == nullptr || entry->section->floatingWindow == nullptr ||
            entry->section->floatingWindow->GetHwnd() == nullptr)
            continue;
        WINDOW_PLACEMENT_RECORD r;
        entry->section->floatingWindow->SavePlacement(r);
        layout.popOutRect[i] = {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
    for (const std::unique_ptr<PROP_GROUP>& group : dockedColumn.groups)
        for (const CQZ_MivoPropSideBarUI_Entry* entry : group->entries)
            layout.popOut[entry->type - PROP_ENTRY_DOCUMENT] = entry->state == PROP_ENTRY_FLOATING;
}

// A null record, or lists of unequal length, leaves the present layout untouched. Otherwise the
// steps depend on each other: merge, split at the saved types, set the heights, stretch the last
// group, then float the sections and place their windows.
void CQZ_MivoPropSideBarUI::RestoreLayout(const WORKSPACE_LAYOUT* layout) {
    if (layout == nullptr || layout->propSplits.size() != layout->propHeights.size()) return;
    dockedColumn.MergeAll();
    for (std::int32_t type : layout->propSplits) {
        CQZ_MivoPropSideBarUI_Entry* found = nullptr;
        // Searched afresh for each type, because every split changes the groups. A type that is
        // not found is passed over.
        for (const std::unique_ptr<PROP_GROUP>& group : dockedColumn.groups) {
            for (CQZ_MivoPropSideBarUI_Entry* entry : group->entries) {
                if (entry->type == type) {
                    found = entry;
                    break;
                }
            }
            if (found != nullptr) break;
        }
        if (found != nullptr) dockedColumn.SplitBefore(found);
    }
    // Taken from the top down; heights beyond the number of groups are ignored.
    for (std::size_t i = 0; i < layout->propHeights.size(); ++i) {
        if (i < dockedColumn.groups.size())
            dockedColumn.ResizeGroupFromBelow(dockedColumn.groups[i].get(), layout->propHeights[i]);
    }
    // The strip may be taller or shorter than when the layout was saved, so the last group's saved
    // height gives way to what is left.
    if (!dockedColumn.groups.empty()) {
        PROP_GROUP* last = dockedColumn.groups.back().get();
        dockedColumn.SetGroupHeight(last, ClientHeight() - last->y);
    }
    FitGroupsToStrip();
    for (int i = 0; i < kPropSectionCount; ++i)
        if (layout->popOut[i]) entries[i]->SetState(PROP_ENTRY_FLOATING);
    for (int i = 0; i < kPropSectionCount; ++i) {
        CQZ_MivoPropSideBarUI_Entry* entry = entries[i].get();
        if (entry->section == nullptr || entry->section->floatingWindow == nullptr ||
            entry->section->floatingWindow->GetHwnd() == nullptr)
            continue;
        // Stored as position and size, used as edges: x 100 and width 300 give a right edge of
        // 400. The placement is applied after all states are set, and sections with no window are
        // skipped.
        const WORKSPACE_RECT& saved = layout->popOutRect[i];
        // A place saved on a larger screen comes back whole on this one.
        const RECT kept =
            KeepOnWorkArea(RECT{saved.x, saved.y, saved.x + saved.width, saved.y + saved.height});
        WINDOW_PLACEMENT_RECORD record{kept.left, kept.top, kept.right, kept.bottom};
        entry->section->floatingWindow->RestorePlacement(record, kPlacementKeepOnScreen);
    }
    RefreshAll();
}

// Brings every entry that is not docked back into its docked group. Entries go in type order, so
// of two returning to the same group the later type is selected last.
void CQZ_MivoPropSideBarUI::ApplyPendingEntryStates() {
    for (const auto& entry : entries) {
        if (entry->state == PROP_ENTRY_DOCKED) continue;
        // Remembered because the state is overwritten next: both Select calls must already find
        // the entry docked, yet only one that was floating has its floating group emptied of a
        // selection.
        const bool wasFloating = entry->state == PROP_ENTRY_FLOATING;
        entry->state = PROP_ENTRY_DOCKED;
        if (wasFloating && entry->floatingGroup != nullptr)
            entry->floatingGroup->Select(nullptr, PROP_SELECT_TRANSITION);
        if (entry->dockedGroup != nullptr)
            entry->dockedGroup->Select(entry.get(), PROP_SELECT_TRANSITION);
        RefreshAll();
    }
}

// The second image marks a document with notes; if it is absent, the index stays as it is.
void CQZ_MivoPropSideBarUI::RefreshDocumentGroup(bool hasNotes) {
    CQZ_MivoPropSideBarUI_Entry* document = entries[0].get();
    if (hasNotes) {
        if (document->images.size() >= 2) document->imageIndex = 1;
    } else if (!document->images.empty()) {
        document->imageIndex = 0;
    }
    Render();
}

// Follows the selection between Document and Position and size. With nothing selected, a group
// showing Position turns to Document; with something selected, Document turns to Position if they
// share a group.
void CQZ_MivoPropSideBarUI::AutoSwitchEntries(bool selectionEmpty) {
    CQZ_MivoPropSideBarUI_Entry* document = EntryOfType(PROP_ENTRY_DOCUMENT);
    CQZ_MivoPropSideBarUI_Entry* position = EntryOfType(PROP_ENTRY_POSITION);
    CQZ_MivoPropSideBarUI_Entry* layers = EntryOfType(PROP_ENTRY_LAYERS);
    auto switchTo = [this](PROP_GROUP* group, CQZ_MivoPropSideBarUI_Entry* entry) {
        group->Select(entry, PROP_SELECT_REQUEST);
        RefreshAll();
    };
    if (selectionEmpty) {
        PROP_GROUP* group = document->dockedGroup;
        if (group == nullptr) return;
        if (group->current == position) switchTo(group, document);
        // When Layers sits in another group, any other section gives way to Document too: with
        // Layers split off, a group showing Text switches. With all sections in one group, Text or
        // Layers stays in front.
        if (group != layers->dockedGroup && group->current != document) switchTo(group, document);
    } else {
        PROP_GROUP* group = position->dockedGroup;
        if (group != nullptr && group->current == document) switchTo(group, position);
    }
}

// Works on the docked group alone; an entry without one is left as it is.
void CQZ_MivoPropSideBarUI::ShowEntry(int type) {
    if (type < PROP_ENTRY_POSITION || type > PROP_ENTRY_HINTS) type = PROP_ENTRY_DOCUMENT;
    CQZ_MivoPropSideBarUI_Entry* entry = EntryOfType(type);
    if (entry->dockedGroup != nullptr) entry->dockedGroup->Select(entry, PROP_SELECT_REQUEST);
}
