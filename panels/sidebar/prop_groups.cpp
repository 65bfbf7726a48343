/*
 * Stacks the side bar's sections in resizable groups: a column owns groups from top to bottom, and
 * a group shows the window of its current entry in a container beside a scroll bar. Entries are
 * only pointed to, by a docked and a floating group, and their state tells which of the two is
 * showing them. Control runs through PROP_GROUP::Select, which detaches the old section, lays out
 * the group and attaches the new one. The columns do the arithmetic on y and height, and the
 * windows follow when Layout runs. Sections must leave a container before it is destroyed, because
 * Windows destroys child windows along with their parent.
 */
#include "panels/sidebar/prop_groups.h"

#include <algorithm>

#include "foundation/system/memory_bitmap.h"
#include "panels/sidebar/prop_sections.h"
#include "panels/sidebar/prop_side_bar.h"
#include "panels/sidebar/prop_view.h"
#include "panels/sidebar/strip_painting.h"

using namespace platform;

namespace {

constexpr const char16_t* kContainerClassName = u"WNDCLASS_CONTROLMIVOPROPVIEWCONTAINERVIEW";

// The control ids of the groups' scroll bars.
std::uint32_t NextControlId() {
    static std::uint32_t counter = 0x6000;
    // Incremented before use, so the first id handed out is 0x6001. The counter is shared by all
    // groups and never goes back, so a recreated scroll bar gets a new id.
    return ++counter;
}

LRESULT ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* group = reinterpret_cast<PROP_GROUP*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // The pointer is stored only after CreateWindowExW returns and is cleared before the window is
    // destroyed, so messages sent during creation and destruction take this default path instead
    // of reaching the group.
    if (group == nullptr || group->container != hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client{};
        GetClientRect(hwnd, &client);
        // What the section leaves below it shows the sections' own face,
        // not a black box.
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Reports the background as erased; WM_PAINT fills the whole client area itself, so erasing
    // first would only add flicker.
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterContainerClass() {
    // The static initialiser runs once per process, so each PROP_GROUP constructor can call this
    // without registering the class again.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ContainerProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
        wc.hbrBackground = GetSysColorBrush(COLOR_MENU);
        wc.lpszClassName = kContainerClassName;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}

int CellHeightOf(const CQZ_MivoPropSideBarUI_Entry* entry) {
    return entry->type == PROP_ENTRY_HANDLE ? kPropHandleCellHeight : kPropCellHeight;
}

CQZ_MivoPropertiesSectionWindow4* FloatingWindowOf(const CQZ_MivoPropSideBarUI_Entry* entry) {
    return entry != nullptr && entry->section != nullptr ? entry->section->floatingWindow.get()
                                                         : nullptr;
}

bool ShowsModally(CQZ_MivoPropertiesSectionWindow4* floating) {
    return floating != nullptr && floating->runningModally;
}

void RaiseWindow(HWND w) {
    SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// A null window counts as height 0, which lets the callers measure entries without a section and
// missing containers without a test of their own.
int ClientHeightOf(HWND w) {
    RECT r{};
    if (w != nullptr) GetClientRect(w, &r);
    return r.bottom - r.top;
}

}  // namespace

// Entries.

CQZ_MivoPropSideBarUI_Entry::CQZ_MivoPropSideBarUI_Entry(std::int32_t entryType) : type(entryType) {
    // The first picture exists from the start, so index 0 is there for Paint to fall back on.
    images.push_back(std::make_unique<CQZ_ImagePng>());
}

CQZ_MivoPropSideBarUI_Entry::~CQZ_MivoPropSideBarUI_Entry() = default;

void CQZ_MivoPropSideBarUI_Entry::SetSelected(bool value) {
    selected = value;
}

// The second picture is made on first request. The entry keeps ownership, and later calls return
// the same object.
CQZ_ImagePng* CQZ_MivoPropSideBarUI_Entry::GetSecondImage() {
    while (images.size() < 2) images.push_back(std::make_unique<CQZ_ImagePng>());
    return images[1].get();
}

int CQZ_MivoPropSideBarUI_Entry::CellHeight() const {
    return CellHeightOf(this);
}

HWND CQZ_MivoPropSideBarUI_Entry::SectionWindow() const {
    return section != nullptr ? section->GetHwnd() : nullptr;
}

PROP_GROUP* CQZ_MivoPropSideBarUI_Entry::ShowingGroup() const {
    return state == PROP_ENTRY_FLOATING ? floatingGroup : dockedGroup;
}

// Binds the section without taking ownership. If the section has a floating window object that has
// no window yet, the window is created here under the main window, which needs the section's
// broadcast. Layers and hints entries are marked as not scrolling: they are sized to the container
// instead of being moved within it.
void CQZ_MivoPropSideBarUI_Entry::SetSection(CQZ_MivoPropertiesSectionUI4* bound) {
    section = bound;
    if (CQZ_MivoPropertiesSectionWindow4* floating = FloatingWindowOf(this)) {
        if (floating->GetHwnd() == nullptr && section->broadcast != nullptr)
            floating->Create(section->broadcast->mainWindow);
    }
    scrolls = type != PROP_ENTRY_LAYERS && type != PROP_ENTRY_HINTS;
}

// Moves the section between its docked and floating groups. Nothing happens unless the entry has
// been added to both groups and the state really changes.
void CQZ_MivoPropSideBarUI_Entry::SetState(std::int32_t newState) {
    if (newState == state || dockedGroup == nullptr || floatingGroup == nullptr) return;
    if (newState == PROP_ENTRY_FLOATING) {
        // The state changes before any selection, so the search below already passes over this
        // entry and ShowingGroup already answers with the floating group.
        state = PROP_ENTRY_FLOATING;
        PROP_GROUP* docked = dockedGroup;
        // The transition flag is needed because this entry already counts as floating: a plain
        // Select would take its section to be in the floating window and leave it in the docked
        // container.
        docked->Select(nullptr, PROP_SELECT_TRANSITION);
        CQZ_MivoPropSideBarUI_Entry* firstDocked = nullptr;
        for (CQZ_MivoPropSideBarUI_Entry* e : docked->entries) {
            if (e->state == PROP_ENTRY_DOCKED) {
                firstDocked = e;
                break;
            }
        }
        // The docked group does not stay empty if another docked entry can take over. The click
        // flag has no special effect on a docked entry, so this runs as an ordinary selection.
        if (firstDocked != nullptr)
            docked->Select(firstDocked, PROP_SELECT_CLICK | PROP_SELECT_RESET_SCROLL);
        floatingGroup->Select(this, PROP_SELECT_TRANSITION | PROP_SELECT_RESET_SCROLL);
        floatingGroup->splitBar.enabled = false;
    } else {
        state = PROP_ENTRY_DOCKED;
        // Empties the floating group first, which detaches the section and hides the floating
        // window unless it is running modally; only then does the docked group take the section.
        floatingGroup->Select(nullptr, PROP_SELECT_TRANSITION);
        dockedGroup->Select(this, PROP_SELECT_TRANSITION);
    }
    if (dockedGroup->column != nullptr && dockedGroup->column->sideBar != nullptr)
        dockedGroup->column->sideBar->RefreshAll();
}

// Puts the section's window into the group's container at its top left corner. The group must
// already be laid out, since both the fit and the scroll range are taken from the container's
// present size.
void CQZ_MivoPropSideBarUI_Entry::AttachToGroup(PROP_GROUP* group) {
    HWND w = SectionWindow();
    if (w == nullptr || group == nullptr || group->container == nullptr) return;
    section->UpdateControls();
    SetParent(w, group->container);
    SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EnableWindow(w, true);
    ShowWindow(w, SW_SHOW);
    if (scrolls) {
        group->scrollBar.Show(true);
    } else {
        group->scrollBar.Show(false);
        section->FitToContainer();
    }
    UpdateScrollRange();
}

void CQZ_MivoPropSideBarUI_Entry::UpdateScrollRange() {
    if (!scrolls) return;
    PROP_GROUP* group = ShowingGroup();
    HWND w = SectionWindow();
    if (group == nullptr || group->container == nullptr || w == nullptr) return;
    // The range is the part of the section that does not fit: a section 500 high in a container
    // 300 high scrolls by up to 200, and one that fits gives 0.
    const int range = std::max(0, ClientHeightOf(w) - ClientHeightOf(group->container));
    if (group->scrollBar.window != nullptr) group->scrollBar.SetMaximum(range);
}

// Parks the window, disabled and hidden, under the message-only parent. It stays alive there
// without a container and can be attached again later.
void CQZ_MivoPropSideBarUI_Entry::DetachSection() {
    HWND w = SectionWindow();
    if (w == nullptr) return;
    EnableWindow(w, false);
    ShowWindow(w, SW_HIDE);
    SetParent(w, HWND_MESSAGE);
}

void CQZ_MivoPropSideBarUI_Entry::Paint(CQZ_MemoryBitmap& target, const CQZ_ImagePng* highlight,
                                        int x, int y) const {
    // The highlight goes down first so that the icon lies on top of it. A floating entry gets no
    // highlight in the strip even while it is selected.
    if (selected && state == PROP_ENTRY_DOCKED && highlight != nullptr)
        PaintStripPicture(target, *highlight, x, y);
    if (images.empty()) return;
    // A negative or too large imageIndex falls back to the first picture.
    const std::size_t index =
        imageIndex >= 0 && static_cast<std::size_t>(imageIndex) < images.size() ? imageIndex : 0;
    PaintStripPicture(target, *images[index], x, y);
}

// Groups.

PROP_GROUP::PROP_GROUP(PROP_GROUP_COLUMN* owner) : column(owner) {
    // The handle is an entry that is not in the entries list. Its dockedGroup lets code holding
    // only the handle find the group, as MergeAll does through MergeWithNext.
    resizeHandle.dockedGroup = this;
    splitBar.group = this;
    RegisterContainerClass();
}

PROP_GROUP::~PROP_GROUP() {
    DestroyWindows();
    scrollBar.DestroyWindow();
}

bool PROP_GROUP::ViewRect(RECT& rect) const {
    if (column == nullptr || column->view == nullptr || column->view->window == nullptr)
        return false;
    rect = RECT{};
    GetClientRect(column->view->window, &rect);
    return true;
}

// Creates the container, scroll bar and split bar as siblings in the column's view window. It
// fails without a view window; a docked column that has no view yet takes the side bar's main
// view. The sizes set here are provisional, and Layout later takes off the header and the bottom
// band.
bool PROP_GROUP::CreateWindows(const RECT& /*viewRect*/) {
    if (column == nullptr) return false;
    if (column->view == nullptr && !column->floating && column->sideBar != nullptr)
        column->view = column->sideBar->mainView;
    RECT view{};
    if (!ViewRect(view)) return false;
    HWND viewWindow = column->view->window;
    container = CreateWindowExW(0, kContainerClassName, u"", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE,
                                0, y + kPropHeaderHeight, view.right - view.left - kPropScrollWidth,
                                height, viewWindow, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (container == nullptr) return false;
    SetWindowLongPtrW(container, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    scrollBar.CreateVertical(viewWindow, NextControlId(),
                             RECT{view.right - kPropScrollWidth, y + kPropHeaderHeight, view.right,
                                  y + height});
    scrollBar.lineStep = 1;
    // Removing the handler first keeps a repeated call from attaching it twice, which would run
    // OnScrollEvent twice per movement.
    scrollBar.positionEvent.RemoveHandlersOf(this);
    scrollBar.positionEvent.AddHandler(this, &PROP_GROUP::OnScrollEvent);
    splitBar.CreateIn(viewWindow, RECT{0, y + height, view.right - view.left,
                                       y + height + splitBar.Thickness()});
    return true;
}

// Can be called repeatedly: the container is set to null once destroyed. The scroll bar stays
// until the destructor.
void PROP_GROUP::DestroyWindows() {
    splitBar.DestroyWindow();
    if (container != nullptr) {
        // A section shown here outlives the container.
        for (CQZ_MivoPropSideBarUI_Entry* e : entries) {
            HWND w = e->SectionWindow();
            // Only sections whose parent is this very container are detached; an entry listed here
            // may be showing in its other group's container.
            if (w != nullptr && GetParent(w) == container) e->DetachSection();
        }
        // Cuts the link to the group before destruction, so the last messages no longer reach it.
        SetWindowLongPtrW(container, GWLP_USERDATA, 0);
        platform::DestroyWindow(container);
        container = nullptr;
    }
}

// Places the windows from y and height, which must be settled beforehand. A section that does not
// scroll gets the full width, with the scroll bar shrunk to nothing; with no current entry the bar
// keeps its width. Inner heights are held at 0 or more, so a very low group never passes a
// negative size.
void PROP_GROUP::Layout() {
    RECT view{};
    if (!ViewRect(view)) return;
    const int scrollWidth = current != nullptr && !current->scrolls ? 0 : kPropScrollWidth;
    const int inner = height - kPropHeaderHeight - kPropBottomBand;
    if (scrollBar.window != nullptr)
        MoveWindow(scrollBar.window, view.right - scrollWidth, y + kPropHeaderHeight, scrollWidth,
                   std::max(inner, 0), true);
    const int containerWidth = view.right - scrollWidth - view.left;
    if (container != nullptr)
        MoveWindow(container, view.left, y + kPropHeaderHeight, containerWidth, std::max(inner, 0),
                   true);
    if (splitBar.window != nullptr)
        MoveWindow(splitBar.window, view.left, y + height - kPropBottomBand, view.right - view.left,
                   splitBar.Thickness(), true);
    if (current == nullptr) return;
    if (current->scrolls) {
        // A new container height changes how much of the section is hidden, so the range is
        // computed again.
        current->UpdateScrollRange();
    } else if (HWND w = current->SectionWindow()) {
        SetWindowPos(w, nullptr, 0, 0, containerWidth, std::max(inner, 0),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        current->section->OnSize(containerWidth, std::max(inner, 0));
    }
}

void PROP_GROUP::OnScroll(int position) {
    if (current == nullptr) return;
    // Scrolling slides the whole section window up inside the container: position 40 puts its top
    // at -40, and the container clips the rest.
    if (HWND w = current->SectionWindow())
        SetWindowPos(w, nullptr, 0, -position, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Adds a pointer, not ownership, and records this group as the entry's floating or docked one
// depending on the column. The minimum height grows by one cell and its spacing, and the height is
// raised to it if needed. The restack only updates y values; windows of groups below stay put
// until their own Layout.
bool PROP_GROUP::AddEntry(CQZ_MivoPropSideBarUI_Entry* entry, bool layout) {
    if (entry == nullptr) return false;
    if (column != nullptr && column->floating)
        entry->floatingGroup = this;
    else
        entry->dockedGroup = this;
    entries.push_back(entry);
    minimumHeight += spacing + CellHeightOf(entry);
    if (height < minimumHeight) height = minimumHeight;
    if (column != nullptr) column->Restack(false);
    if (layout) Layout();
    return true;
}

// Lowers the minimum height but leaves the height and the current entry alone. A caller removing
// the current entry must select something else first, as SplitBefore and MergeWithNext do.
bool PROP_GROUP::RemoveEntry(CQZ_MivoPropSideBarUI_Entry* entry) {
    if (entry == nullptr) return false;
    const auto it = std::find(entries.begin(), entries.end(), entry);
    if (it == entries.end()) return false;
    entry->dockedGroup = nullptr;
    entries.erase(it);
    minimumHeight -= spacing + CellHeightOf(entry);
    if (column != nullptr) column->Restack(false);
    return true;
}

// The height at which the tallest section of the group would show without scrolling, header and
// bottom band included. Entries without a window count as 0.
int PROP_GROUP::FitHeight() const {
    int tallest = 0;
    for (const CQZ_MivoPropSideBarUI_Entry* e : entries)
        tallest = std::max(tallest, ClientHeightOf(e->SectionWindow()));
    return tallest + kPropBottomBand + kPropHeaderHeight;
}

// The top of a cell in column coordinates, before the strip's scroll offset. With y 100, a header
// of 10, cells of 30 and spacing 4, index 2 gives 100 + 10 + 2 * 34 = 178. An index past the end
// gives the place after the last cell.
int PROP_GROUP::CellTop(int index) const {
    int top = y + headerHeight;
    for (int k = 0; k < index && k < static_cast<int>(entries.size()); ++k)
        top += CellHeightOf(entries[k]) + spacing;
    return top;
}

// Expects column coordinates. Cells are tested before the bottom band, so an icon reaching into
// the band wins over the resize handle. The spacing between cells belongs to no entry.
CQZ_MivoPropSideBarUI_Entry* PROP_GROUP::EntryAt(int pointY) {
    int top = y + headerHeight;
    for (CQZ_MivoPropSideBarUI_Entry* e : entries) {
        const int cell = CellHeightOf(e);
        if (pointY >= top && pointY < top + cell) return e;
        top += cell + spacing;
    }
    if (pointY > y + height - bottomBand && pointY < y + height) return &resizeHandle;
    return nullptr;
}

// Takes one of four paths, tested in this order: a click on a floating entry, a transition between
// docked and floating, a request for a floating entry, and the ordinary selection. The click and
// request paths leave the current entry as it is and only bring the floating window forward.
bool PROP_GROUP::Select(CQZ_MivoPropSideBarUI_Entry* entry, unsigned flags) {
    // A click on a floating entry shows its window again.
    if ((flags & PROP_SELECT_CLICK) && entry != nullptr && entry->state == PROP_ENTRY_FLOATING) {
        entry->SetSelected(true);
        CQZ_MivoPropertiesSectionWindow4* floating = FloatingWindowOf(entry);
        if (floating != nullptr && floating->GetHwnd() != nullptr) {
            if (!ShowsModally(floating)) ShowWindow(floating->GetHwnd(), SW_SHOW);
            RaiseWindow(floating->GetHwnd());
        }
        return true;
    }
    if (flags & PROP_SELECT_TRANSITION) {
        CQZ_MivoPropSideBarUI_Entry* previous = current;
        if (previous != nullptr) {
            previous->SetSelected(false);
            // Detached whatever its state says, because SetState has already changed the state by
            // the time it calls here.
            previous->DetachSection();
        }
        // An emptied floating group has nothing left to show, so its window is hidden; one that is
        // running modally is left visible.
        if (entry == nullptr && column != nullptr && column->floating && previous != nullptr) {
            CQZ_MivoPropertiesSectionWindow4* floating = FloatingWindowOf(previous);
            if (floating != nullptr && floating->GetHwnd() != nullptr && !ShowsModally(floating))
                ShowWindow(floating->GetHwnd(), SW_HIDE);
        }
        current = entry;
        if (entry == nullptr) return true;
        entry->SetSelected(true);
        // Layout reads current, so it follows the assignment above, and it comes before the
        // attach, which measures the container.
        Layout();
        entry->AttachToGroup(this);
        if (flags & PROP_SELECT_RESET_SCROLL) {
            if (scrollBar.window != nullptr) scrollBar.SetPosition(0);
            OnScroll(0);
        }
        if (column != nullptr && column->floating && entry->state == PROP_ENTRY_FLOATING) {
            CQZ_MivoPropertiesSectionWindow4* floating = FloatingWindowOf(entry);
            if (floating != nullptr && floating->GetHwnd() != nullptr) {
                RECT client{};
                GetClientRect(floating->GetHwnd(), &client);
                // The floating window is given its present client size again, so that it arranges
                // itself around the newly attached section before it is shown.
                floating->OnSize(client.right - client.left, client.bottom - client.top);
                if (!ShowsModally(floating)) ShowWindow(floating->GetHwnd(), SW_SHOW);
                RaiseWindow(floating->GetHwnd());
            }
        }
        return true;
    }
    if ((flags & PROP_SELECT_REQUEST) && entry != nullptr && entry->state == PROP_ENTRY_FLOATING) {
        // A hidden floating window stays hidden.
        CQZ_MivoPropertiesSectionWindow4* floating = FloatingWindowOf(entry);
        if (floating != nullptr && floating->GetHwnd() != nullptr &&
            IsWindowVisible(floating->GetHwnd())) {
            entry->SetSelected(true);
            RaiseWindow(floating->GetHwnd());
        }
        return true;
    }
    if (current != nullptr) {
        current->SetSelected(false);
        // The section of a floating entry is showing in the floating window, so choosing another
        // entry here must not take it away.
        if (current->state != PROP_ENTRY_FLOATING) current->DetachSection();
    }
    current = entry;
    if (entry == nullptr) return true;
    entry->SetSelected(true);
    if (entry->state == PROP_ENTRY_FLOATING) {
        CQZ_MivoPropertiesSectionWindow4* floating = FloatingWindowOf(entry);
        if (floating != nullptr && floating->GetHwnd() != nullptr &&
            IsWindowVisible(floating->GetHwnd()))
            RaiseWindow(floating->GetHwnd());
        return true;
    }
    // Choosing the entry that is already current detaches and attaches it again; EnsureMinHeights
    // uses this to refit a section after its group's height changed.
    Layout();
    entry->AttachToGroup(this);
    if (flags & PROP_SELECT_RESET_SCROLL) {
        if (scrollBar.window != nullptr) scrollBar.SetPosition(0);
        OnScroll(0);
    }
    return true;
}

// Columns.

PROP_GROUP_COLUMN::~PROP_GROUP_COLUMN() {
    Clear();
}

int PROP_GROUP_COLUMN::IndexOf(const PROP_GROUP* group) const {
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].get() == group) return static_cast<int>(i);
    return -1;
}

int PROP_GROUP_COLUMN::StripClientHeight() const {
    return sideBar != nullptr ? sideBar->ClientHeight() : 0;
}

int PROP_GROUP_COLUMN::StripHeight() const {
    return sideBar != nullptr && sideBar->window != nullptr ? sideBar->GetHeight() : 0;
}

// Sets each y to the sum of the heights above it, so the groups lie without gaps. Without layout
// only the numbers change, which suits several edits in a row that end in one Restack(true).
void PROP_GROUP_COLUMN::Restack(bool layout) {
    int top = 0;
    for (const std::unique_ptr<PROP_GROUP>& g : groups) {
        g->y = top;
        top += g->height;
        if (layout) g->Layout();
    }
}

// Moves the border between a group and the next one. Growth is limited by the strip's client
// height and by the next group's minimum; shrinking stops at the group's own minimum and gives the
// freed pixels to the next group.
void PROP_GROUP_COLUMN::SetGroupHeight(PROP_GROUP* group, int h) {
    const int index = IndexOf(group);
    if (index < 0) return;
    PROP_GROUP* next =
        index + 1 < static_cast<int>(groups.size()) ? groups[index + 1].get() : nullptr;
    if (h > group->height) {
        const int limit = StripClientHeight();
        if (group->y + h > limit) h = limit - group->y;
        const int growth = h - group->height;
        if (next != nullptr) {
            next->height -= growth;
            if (next->height < next->minimumHeight) {
                // Returns what the next group cannot give. Growing from 200 to 280 against a
                // neighbour of 150 with minimum 100 would leave it 70, so h drops by 30 to 250 and
                // the neighbour keeps 100; the total stays 350.
                h -= next->minimumHeight - next->height;
                next->height = next->minimumHeight;
            }
        }
    } else if (h < group->height) {
        h = std::max(h, group->minimumHeight);
        if (next != nullptr) next->height += group->height - h;
    }
    group->height = h;
    group->Layout();
    int top = group->y + group->height;
    for (std::size_t i = index + 1; i < groups.size(); ++i) {
        groups[i]->y = top;
        top += groups[i]->height;
        groups[i]->Layout();
    }
}

// Unlike SetGroupHeight, growth here draws on all groups below, starting with the last.
void PROP_GROUP_COLUMN::ResizeGroupFromBelow(PROP_GROUP* group, int h) {
    const int index = IndexOf(group);
    if (index < 0) return;
    const int last = static_cast<int>(groups.size()) - 1;
    const int change = h - group->height;
    if (change > 0) {
        if (index == last) {
            // The last group has none below to take from, so it takes all the free strip height,
            // whatever height was asked for.
            const int free = StripClientHeight() - group->y - group->height;
            if (free > 0) group->height += free;
            group->Layout();
            return;
        }
        int rest = change;
        for (int j = last; j > index && rest > 0; --j) {
            PROP_GROUP* giver = groups[j].get();
            const int give = std::min(giver->SpareHeight(), rest);
            if (give <= 0) continue;
            // The giver keeps its bottom edge and the groups between move down by the same amount.
            // To grow by 40 with spare heights of 20 in B and 30 in C below, C gives 30 and moves
            // down 30, B moves down 30, then gives 10 and moves down 10. The groups still touch.
            giver->height -= give;
            giver->y += give;
            for (int k = index + 1; k < j; ++k) groups[k]->y += give;
            rest -= give;
        }
        // Whatever no group could give is taken off the requested height.
        h -= rest;
    } else if (change < 0) {
        h = std::max(h, group->minimumHeight);
        if (index < last) {
            PROP_GROUP* next = groups[index + 1].get();
            next->height += group->height - h;
            next->y -= group->height - h;
        }
    }
    if (change != 0) {
        group->height = h;
        group->Layout();
    }
    for (int k = index + 1; k <= last; ++k) groups[k]->Layout();
}

// Finds room for a group that came out taller than its place: first from the free strip below the
// last group, then from spare heights, bottom group first. The second pass changes heights but no
// y, so the caller must restack afterwards, as SplitBefore does.
void PROP_GROUP_COLUMN::AbsorbOverflow(PROP_GROUP* group, int overflow) {
    if (groups.empty()) return;
    const int index = IndexOf(group);
    const PROP_GROUP* lastGroup = groups.back().get();
    const int free = StripHeight() - (lastGroup->y + lastGroup->height);
    if (free > 0) {
        const int moved = std::min(free, overflow);
        for (int j = static_cast<int>(groups.size()) - 1; j > index; --j) groups[j]->y += moved;
        overflow -= moved;
    }
    for (int j = static_cast<int>(groups.size()) - 1; j >= 0 && overflow > 0; --j) {
        const int give = std::min(overflow, groups[j]->SpareHeight());
        if (give <= 0) continue;
        groups[j]->height -= give;
        overflow -= give;
    }
}

// Works upwards so that a shortfall passes to the group above. A group of 40 with minimum 60 grows
// to 60 and starts 20 higher, and the group above loses 20, which may bring that one under its
// minimum in turn.
void PROP_GROUP_COLUMN::EnsureMinHeights() {
    int carried = 0;
    for (int j = static_cast<int>(groups.size()) - 1; j >= 0; --j) {
        PROP_GROUP* g = groups[j].get();
        const bool lost = carried > 0;
        if (lost) g->height -= carried;
        g->Layout();
        if (g->height < g->minimumHeight) {
            const int shortfall = g->minimumHeight - g->height;
            g->height = g->minimumHeight;
            g->y -= shortfall;
            g->Layout();
            // Selecting the current entry again reattaches its section to the container's new
            // size.
            g->Select(g->current, 0);
            carried = shortfall;
        } else {
            carried = 0;
            if (lost) g->Select(g->current, 0);
        }
    }
}

// An index out of range is clamped to either end. The column owns the new group; the returned
// pointer is valid until the group is removed. Its windows were created before y was known, so a
// later Layout has to place them.
PROP_GROUP* PROP_GROUP_COLUMN::InsertGroup(int index) {
    auto group = std::make_unique<PROP_GROUP>(this);
    PROP_GROUP* made = group.get();
    made->CreateWindows(RECT{});
    const int at = std::clamp(index, 0, static_cast<int>(groups.size()));
    groups.insert(groups.begin() + at, std::move(group));
    Restack(false);
    return made;
}

bool PROP_GROUP_COLUMN::RemoveGroup(PROP_GROUP* group) {
    const int index = IndexOf(group);
    if (index < 0) return false;
    // Held here until the function returns, so the group leaves the list and the others close up
    // before its windows go. The pointer passed in is dangling afterwards. Entries still in the
    // group would keep pointing to it, so they should be moved out first.
    std::unique_ptr<PROP_GROUP> taken = std::move(groups[index]);
    groups.erase(groups.begin() + index);
    Restack(false);
    taken->DestroyWindows();
    return true;
}

// Moves the entry and all those after it into a new group directly below. It refuses the first
// entry, which would leave the old group empty, and entries not in the list, such as the resize
// handle.
bool PROP_GROUP_COLUMN::SplitBefore(CQZ_MivoPropSideBarUI_Entry* entry) {
    if (entry == nullptr) return false;
    PROP_GROUP* g = entry->dockedGroup;
    const int index = IndexOf(g);
    if (index < 0 || g->entries.empty() || g->entries.front() == entry) return false;
    const auto at = std::find(g->entries.begin(), g->entries.end(), entry);
    if (at == g->entries.end()) return false;
    const int oldHeight = g->height;
    // A copy, because RemoveEntry changes the list being walked.
    const std::vector<CQZ_MivoPropSideBarUI_Entry*> moved(at, g->entries.end());
    // The first entry stays behind, so selecting it ensures that current is not one of the entries
    // about to move.
    g->Select(g->entries.front(), 0);
    // All removals come before the additions: RemoveEntry clears dockedGroup and would otherwise
    // wipe the pointer to the new group.
    for (CQZ_MivoPropSideBarUI_Entry* e : moved) g->RemoveEntry(e);
    g->height = g->minimumHeight;
    g->Layout();
    Restack(false);
    PROP_GROUP* made = InsertGroup(index + 1);
    for (CQZ_MivoPropSideBarUI_Entry* e : moved) made->AddEntry(e, false);
    // The old group shrinks to its minimum and the new one gets the rest. From 400 with 120 kept,
    // room is 280. From 200 only 80 is left, so a new group with minimum 90 is made 90 high and
    // the missing 10 are absorbed elsewhere.
    const int room = oldHeight - g->height;
    made->height = std::max(room, made->minimumHeight);
    if (made->minimumHeight > room) AbsorbOverflow(made, made->minimumHeight - room);
    Restack(true);
    made->Select(entry, 0);
    return true;
}

// Takes the entries of the group below into this entry's group, whose own selection stays. The
// entry only serves to find the group, so a resize handle will do.
bool PROP_GROUP_COLUMN::MergeWithNext(CQZ_MivoPropSideBarUI_Entry* entry) {
    if (entry == nullptr) return false;
    PROP_GROUP* g = entry->dockedGroup;
    const int index = IndexOf(g);
    if (index < 0 || index + 1 >= static_cast<int>(groups.size())) return false;
    PROP_GROUP* next = groups[index + 1].get();
    // Detaches the section on show before its container is destroyed and before its entry moves.
    next->Select(nullptr, 0);
    const std::vector<CQZ_MivoPropSideBarUI_Entry*> moved = next->entries;
    for (CQZ_MivoPropSideBarUI_Entry* e : moved) next->RemoveEntry(e);
    const int nextHeight = next->height;
    RemoveGroup(next);
    const int before = g->height;
    for (CQZ_MivoPropSideBarUI_Entry* e : moved) g->AddEntry(e, false);
    // Overrides any growth from AddEntry so that the column's total is unchanged: 300 and 150
    // become 450.
    g->height = before + nextHeight;
    g->Layout();
    Restack(true);
    return true;
}

void PROP_GROUP_COLUMN::MergeAll() {
    // From the bottom up, each merge removes the last group and the indices above stay valid,
    // until one group holds all the entries.
    for (int i = static_cast<int>(groups.size()) - 1; i >= 1; --i) {
        if (i < static_cast<int>(groups.size())) MergeWithNext(&groups[i - 1]->resizeHandle);
    }
}

// Adjusts widths only, keeping container heights and y values. The scroll bar's width is read from
// its window, so a bar that Layout shrank to 0 counts as 0.
void PROP_GROUP_COLUMN::FitWidth(const RECT& viewRect) {
    const int width = viewRect.right - viewRect.left;
    for (const std::unique_ptr<PROP_GROUP>& g : groups) {
        int scrollWidth = 0;
        if (g->current == nullptr || g->current->scrolls) {
            RECT bar{};
            if (g->scrollBar.window != nullptr) GetClientRect(g->scrollBar.window, &bar);
            scrollWidth = bar.right - bar.left;
        }
        if (g->container != nullptr)
            SetWindowPos(g->container, nullptr, 0, 0, width - scrollWidth,
                         ClientHeightOf(g->container), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (g->scrollBar.window != nullptr)
            SetWindowPos(g->scrollBar.window, nullptr, width - scrollWidth, g->y + kPropHeaderHeight,
                         0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (g->splitBar.window != nullptr)
            SetWindowPos(g->splitBar.window, nullptr, 0, 0, width, g->splitBar.Thickness(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (g->current == nullptr) continue;
        if (g->current->scrolls) {
            g->current->UpdateScrollRange();
        } else if (HWND w = g->current->SectionWindow()) {
            const int h = ClientHeightOf(g->container);
            SetWindowPos(w, nullptr, 0, 0, width, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            g->current->section->OnSize(width, h);
        }
    }
}

void PROP_GROUP_COLUMN::InvalidateAll() {
    for (const std::unique_ptr<PROP_GROUP>& g : groups) {
        // The container clips its children, so invalidating it would not repaint the section; each
        // window is invalidated by itself.
        if (g->current != nullptr && g->current->SectionWindow() != nullptr)
            InvalidateRect(g->current->SectionWindow(), nullptr, true);
        if (g->splitBar.window != nullptr) InvalidateRect(g->splitBar.window, nullptr, true);
        if (g->container != nullptr) InvalidateRect(g->container, nullptr, true);
    }
}

void PROP_GROUP_COLUMN::Clear() {
    for (const std::unique_ptr<PROP_GROUP>& g : groups) {
        g->DestroyWindows();
        // The entries outlive the column's groups.
        for (CQZ_MivoPropSideBarUI_Entry* e : g->entries) {
            // An entry's other group may live in another column, so only pointers to the group
            // being destroyed are cleared.
            if (e->floatingGroup == g.get()) e->floatingGroup = nullptr;
            if (e->dockedGroup == g.get()) e->dockedGroup = nullptr;
        }
    }
    groups.clear();
}

void PROP_GROUP_COLUMN::Paint(CQZ_MemoryBitmap& target, const CQZ_ImagePng* highlight) const {
    for (const std::unique_ptr<PROP_GROUP>& g : groups) {
        for (std::size_t k = 0; k < g->entries.size(); ++k)
            g->entries[k]->Paint(target, highlight, 0,
                                 g->CellTop(static_cast<int>(k)) - scrollOffset);
        // A group shorter than its icons has its band below the last.
        int bandTop = g->y + g->height - kPropBottomBand;
        if (!g->entries.empty()) {
            const int last = static_cast<int>(g->entries.size()) - 1;
            bandTop = std::max(bandTop, g->CellTop(last) + CellHeightOf(g->entries.back()));
        }
        if (target.surface != nullptr)
            PaintGroupBand(target.surface->dc, target.width, bandTop - scrollOffset,
                           kPropBottomBand);
    }
}

// Counts icons that reach below their group, with the band under them, just as Paint draws them,
// so that scrolling can bring them into view.
int PROP_GROUP_COLUMN::ContentBottom() const {
    int bottom = 0;
    for (const std::unique_ptr<PROP_GROUP>& g : groups) {
        bottom = std::max(bottom, g->y + g->height);
        if (!g->entries.empty()) {
            const int last = static_cast<int>(g->entries.size()) - 1;
            bottom = std::max(bottom, g->CellTop(last) + CellHeightOf(g->entries.back()) +
                                          kPropBottomBand);
        }
    }
    return bottom;
}

int PROP_GROUP_COLUMN::ScrollRange() const {
    return std::max(0, ContentBottom() - StripClientHeight());
}

bool PROP_GROUP_COLUMN::ScrollBy(int pixels) {
    // With a range of 120 and an offset of 100, scrolling by 50 stops at 120 and returns true; a
    // further 50 changes nothing and returns false. A call with 0 pulls the offset back after the
    // range has shrunk.
    const int offset = std::clamp(scrollOffset + pixels, 0, ScrollRange());
    if (offset == scrollOffset) return false;
    scrollOffset = offset;
    return true;
}

PROP_GROUP* PROP_GROUP_COLUMN::GroupAt(int pointY) {
    for (const std::unique_ptr<PROP_GROUP>& g : groups)
        if (pointY >= g->y && pointY < g->y + g->height) return g.get();
    return nullptr;
}

CQZ_MivoPropSideBarUI_Entry* PROP_GROUP_COLUMN::EntryAt(int pointY) {
    // The point comes in strip coordinates; adding the offset undoes the shift that Paint
    // subtracts.
    const int y = pointY + scrollOffset;
    PROP_GROUP* g = GroupAt(y);
    // Past the last group: the icons it holds beyond its height.
    if (g == nullptr && !groups.empty() && y >= groups.back()->y) g = groups.back().get();
    return g != nullptr ? g->EntryAt(y) : nullptr;
}
