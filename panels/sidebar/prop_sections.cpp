/*
 * Builds the seven sections of the properties side bar with their floating windows, and passes
 * changes of selection, units and cutter on to them. The broadcast object owns the sections, while
 * the side bar's entries and columns are only pointed to, so the side bar must exist before it and
 * outlive it. Construction makes the objects and ties each floating window to its column;
 * CreateSectionWindows later makes the section windows and binds them to their entries.
 * Destruction undoes these links before a section goes.
 */
#include "panels/sidebar/prop_sections.h"

#include <algorithm>

#include "foundation/text/wide_string.h"
#include "panels/sidebar/appearance_section.h"
#include "panels/sidebar/document_section.h"
#include "panels/sidebar/hints_section.h"
#include "panels/sidebar/layers_section.h"
#include "panels/sidebar/position_section.h"
#include "panels/sidebar/prop_groups.h"
#include "panels/sidebar/prop_side_bar.h"
#include "panels/sidebar/style_section.h"
#include "panels/sidebar/text_section.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/controls/tooltip_messages.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// Shared by the floating windows of all sections, whichever section they hold.
constexpr std::uint32_t kFloatingDialogNumber = 2233;

// What each section is until its own controls exist: type, preferred
// height and dialog number, in the broadcast object's order.
struct SECTION_INFO {
    std::int32_t type;
    std::int32_t height;
    std::uint32_t number;
};
// The row order is also the order of the sections array, and BroadcastSections picks by position,
// so moving a row changes which sections are told of changes. The constructor reads height and
// number only for a type without a class of its own.
constexpr SECTION_INFO kSections[7] = {
    {PROP_ENTRY_DOCUMENT, 220, 5002}, {PROP_ENTRY_TEXT, 320, 5004},
    {PROP_ENTRY_APPEARANCE, 218, 5001}, {PROP_ENTRY_STYLE, 218, 5001},
    {PROP_ENTRY_POSITION, 270, 5000}, {PROP_ENTRY_HINTS, 100, 5007},
    {PROP_ENTRY_LAYERS, 100, 5008},
};

// Hints has no case of its own, so a type not listed gets its caption too.
std::uint32_t CaptionIdOf(int type) {
    switch (type) {
    case PROP_ENTRY_DOCUMENT: return res::IDS_PROP_DOCUMENT;
    case PROP_ENTRY_POSITION: return res::IDS_PROP_POSITION_SIZE;
    case PROP_ENTRY_APPEARANCE: return res::IDS_PROP_FILL_STROKE;
    case PROP_ENTRY_STYLE: return res::IDS_PROP_STYLE;
    case PROP_ENTRY_TEXT: return res::IDS_PROP_TEXT;
    case PROP_ENTRY_LAYERS: return res::IDS_PROP_LAYERS;
    default: return res::IDS_PROP_HINTS;
    }
}

// Answers a column that the side bar keeps, not a new one. Without an owner, side bar or entry the
// result is null, and the floating window then works with no column.
PROP_GROUP_COLUMN* FloatingColumnFor(CQZ_MivoPropertiesUI4* owner, std::int32_t type) {
    if (owner == nullptr || owner->sideBar == nullptr) return nullptr;
    CQZ_MivoPropSideBarUI_Entry* entry = owner->sideBar->EntryOfType(type);
    return entry != nullptr ? &owner->sideBar->FloatingColumnOf(*entry) : nullptr;
}

}  // namespace

// Floating window.

CQZ_MivoPropertiesSectionWindow4::CQZ_MivoPropertiesSectionWindow4(CQZ_MivoPropertiesUI4* owner,
                                                                   PROP_GROUP_COLUMN* column)
    : view(owner != nullptr ? owner->workspace : nullptr, column), broadcast(owner) {
    // The link runs both ways: the view knows its column, and the column's groups reach their view
    // through this pointer. The destructor has to take it back.
    if (column != nullptr) column->view = &view;
}

CQZ_MivoPropertiesSectionWindow4::~CQZ_MivoPropertiesSectionWindow4() {
    // The column is not owned here and can live on, so it must not keep a pointer to this view. It
    // is cleared while the view's window still exists, and left alone if it has since been given
    // another view.
    if (view.column != nullptr && view.column->view == &view) {
        view.column->Clear();
        view.column->view = nullptr;
    }
    view.DestroyWindow();
}

bool CQZ_MivoPropertiesSectionWindow4::Create(HWND ownerWindow) {
    return CreateModeless(MAKEINTRESOURCEW(res::IDD_PROP_SECTION_WINDOW), ownerWindow,
                          kFloatingDialogNumber);
}

bool CQZ_MivoPropertiesSectionWindow4::OnInitDialog() {
    CreateWindowControls();
    preferredHeight = GetPreferredHeight();
    return true;
}

bool CQZ_MivoPropertiesSectionWindow4::CreateWindowControls() {
    if (!view.AttachToDlgItem(res::IDC_PROP_SECTION_WINDOW_VIEW, window, dialogNumber)) return false;
    // The column's groups were made before the view had a window: they get
    // their container, scroll bar and split bar now.
    if (PROP_GROUP_COLUMN* column = view.column) {
        RECT r{};
        GetClientRect(view.window, &r);
        // Groups that already have a container are passed over, so their windows are not made
        // twice.
        for (const std::unique_ptr<PROP_GROUP>& group : column->groups)
            if (group->container == nullptr) group->CreateWindows(r);
    }
    return true;
}

// Closing hides a modeless window instead of destroying it, so the section and its groups stay for
// the next showing. The first entry is deselected before Render, so that the strip is drawn from
// the new state.
bool CQZ_MivoPropertiesSectionWindow4::OnClose() {
    PROP_GROUP_COLUMN* column = view.column;
    if (column != nullptr && !column->groups.empty()) {
        PROP_GROUP* group = column->groups.front().get();
        if (!group->entries.empty()) group->entries.front()->SetSelected(false);
    }
    if (column != nullptr && column->sideBar != nullptr) column->sideBar->Render();
    if (!runningModally && window != nullptr) ShowWindow(window, SW_HIDE);
    return true;
}

// The view is sized first, then the last group is given what remains below its top, and the groups
// above are not resized here. With a height of 500 and the last group at y 200, it gets 300.
bool CQZ_MivoPropertiesSectionWindow4::OnSize(int width, int height) {
    view.SetBounds(RECT{0, 0, width, height});
    PROP_GROUP_COLUMN* column = view.column;
    if (column != nullptr && !column->groups.empty()) {
        PROP_GROUP* last = column->groups.back().get();
        column->SetGroupHeight(last, height - last->y);
    }
    return false;
}

// Section base.

CQZ_MivoPropertiesSectionUI4::CQZ_MivoPropertiesSectionUI4(CQZ_MivoPropertiesUI4* owner,
                                                           std::int32_t type)
    : broadcast(owner), entryType(type) {
    // The column is looked up through the owner's side bar, so the owner must have that pointer
    // set before it makes a section. CQZ_MivoPropertiesUI4 does so in its initialiser list, ahead
    // of the constructor body.
    floatingWindow =
        std::make_unique<CQZ_MivoPropertiesSectionWindow4>(owner, FloatingColumnFor(owner, type));
}

CQZ_MivoPropertiesSectionUI4::~CQZ_MivoPropertiesSectionUI4() {
    // Reset by hand so that the floating window goes before the tooltip and the other members,
    // rather than at the end with them.
    floatingWindow.reset();
    if (tooltipWindow != nullptr) {
        SendMessageW(tooltipWindow, TTM_ACTIVATE, false, 0);
        platform::DestroyWindow(tooltipWindow);
        tooltipWindow = nullptr;
    }
}

// The order matters for derived sections: the controls are created, then filled, and the height is
// asked for last, when both steps are done.
bool CQZ_MivoPropertiesSectionUI4::OnInitDialog() {
    CreateSectionControls();
    InitSectionControls();
    preferredHeight = GetPreferredHeight();
    return true;
}

// Only ever grows the window. A preferred height of 220 in a window 270 high becomes 270 and
// changes nothing, while 300 stretches the window to 300. Width and position stay.
void CQZ_MivoPropertiesSectionUI4::FitWindowToPreferredHeight() {
    RECT r{};
    if (window == nullptr || !GetWindowRect(window, &r)) return;
    preferredHeight = std::max<std::int32_t>(preferredHeight, r.bottom - r.top);
    SetWindowPos(window, nullptr, 0, 0, r.right - r.left, preferredHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Losing the focus counts only when the edit control's modify flag is set, so tabbing through an
// untouched field reports nothing. Other codes pass without asking the control.
bool CQZ_MivoPropertiesSectionUI4::NotifiesFocusLoss(HWND control, std::uint32_t code) {
    return code != EN_KILLFOCUS || SendMessageW(control, EM_GETMODIFY, 0, 0) != 0;
}

// A change of focus is reported as a control notification with the new control in the first
// argument and the old one in the second. The member is updated afterwards, so the handler still
// finds the old control in it. Setting the same control again reports nothing.
void CQZ_MivoPropertiesSectionUI4::SetFocusedControl(HWND control) {
    if (control != focusedControl)
        OnControlNotify(reinterpret_cast<WPARAM>(control), reinterpret_cast<LPARAM>(focusedControl));
    focusedControl = control;
}

// Stand-in section.

CQZ_MivoPropertiesSectionStandIn::CQZ_MivoPropertiesSectionStandIn(CQZ_MivoPropertiesUI4* owner,
                                                                   std::int32_t type,
                                                                   std::int32_t height,
                                                                   std::uint32_t number)
    : CQZ_MivoPropertiesSectionUI4(owner, type), dialogNumberOfSection(number) {
    // Set before the window exists because CreateSectionControls sizes the window from it.
    preferredHeight = height;
}

std::uint32_t CQZ_MivoPropertiesSectionStandIn::TemplateId() const {
    return res::IDD_PROP_SECTION_STAND_IN;
}

bool CQZ_MivoPropertiesSectionStandIn::CreateSectionControls() {
    CQZ_String caption;
    caption.LoadResource(CaptionIdOf(entryType));
    if (HWND label = GetDlgItem(window, res::IDC_PROP_STAND_IN_TEXT))
        SetWindowTextW(label, caption.c_str());
    // As tall as the section it stands for, so that the layouts measure it.
    RECT r{};
    GetWindowRect(window, &r);
    SetWindowPos(window, nullptr, 0, 0, r.right - r.left, preferredHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

bool CQZ_MivoPropertiesSectionStandIn::OnSize(int, int) {
    return false;
}

// Broadcast object.

CQZ_MivoPropertiesUI4::CQZ_MivoPropertiesUI4(CQZ_MivoWorkspaceUI* owner,
                                             CQZ_MivoPropSideBarUI* strip)
    : workspace(owner), sideBar(strip) {
    // Slot i always takes the type of row i. Only the objects and their floating window objects
    // arise here; the section windows wait for CreateSectionWindows.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (kSections[i].type == PROP_ENTRY_POSITION) {
            sections[i] = std::make_unique<CQZ_MivoPropertiesSectionUI4PosSize>(this);
            continue;
        }
        if (kSections[i].type == PROP_ENTRY_LAYERS) {
            sections[i] = std::make_unique<CQZ_MivoPropertiesSectionUI4Layers>(this);
            continue;
        }
        if (kSections[i].type == PROP_ENTRY_APPEARANCE) {
            sections[i] = std::make_unique<CQZ_MivoPropertiesSectionUI4Appearance>(this);
            continue;
        }
        if (kSections[i].type == PROP_ENTRY_STYLE) {
            sections[i] = std::make_unique<CQZ_MivoPropertiesSectionUI4Style>(this);
            continue;
        }
        if (kSections[i].type == PROP_ENTRY_TEXT) {
            sections[i] = std::make_unique<CQZ_MivoPropertiesSectionUI4Text>(this);
            continue;
        }
        if (kSections[i].type == PROP_ENTRY_DOCUMENT) {
            sections[i] = std::make_unique<CQZ_MivoPropertiesSectionUI4Document>(this);
            continue;
        }
        if (kSections[i].type == PROP_ENTRY_HINTS) {
            sections[i] = std::make_unique<CQZ_MivoPropertiesSectionUI4Hints>(this);
            continue;
        }
        // Reached by a type without a branch above; the table then supplies its height and dialog
        // number.
        sections[i] = std::make_unique<CQZ_MivoPropertiesSectionStandIn>(
            this, kSections[i].type, kSections[i].height, kSections[i].number);
    }
}

CQZ_MivoPropertiesUI4::~CQZ_MivoPropertiesUI4() {
    for (std::unique_ptr<CQZ_MivoPropertiesSectionUI4>& section : sections) {
        // The side bar outlives the sections: its entries forget them.
        if (sideBar != nullptr) {
            CQZ_MivoPropSideBarUI_Entry* entry = sideBar->EntryOfType(section->entryType);
            // An entry that has been bound to another section keeps its pointer.
            if (entry != nullptr && entry->section == section.get()) entry->section = nullptr;
        }
        // Destroying a section also destroys its floating window, which clears its column in the
        // side bar. This is why the side bar must still be alive at this point.
        section.reset();
    }
}

// Works in two passes, so that the creation of all section windows has been tried before the first
// entry is bound. SetSection goes on to create the entry's floating window.
bool CQZ_MivoPropertiesUI4::CreateSectionWindows(CQZ_Dialog* mainDialog) {
    mainWindow = mainDialog != nullptr ? mainDialog->GetHwnd() : nullptr;
    for (const std::unique_ptr<CQZ_MivoPropertiesSectionUI4>& section : sections)
        section->CreateChild(MAKEINTRESOURCEW(section->TemplateId()), nullptr, mainDialog,
                             section->DialogNumber(), false);
    for (const std::unique_ptr<CQZ_MivoPropertiesSectionUI4>& section : sections) {
        // Without a side bar the sections keep their windows but are bound to no entry.
        if (sideBar == nullptr) break;
        if (CQZ_MivoPropSideBarUI_Entry* entry = sideBar->EntryOfType(section->entryType))
            entry->SetSection(section.get());
    }
    return true;
}

// Null for a type that has no section, such as the resize handle.
CQZ_MivoPropertiesSectionUI4* CQZ_MivoPropertiesUI4::SectionOfType(int type) {
    for (const std::unique_ptr<CQZ_MivoPropertiesSectionUI4>& section : sections)
        if (section->entryType == type) return section.get();
    return nullptr;
}

// The first five rows of kSections: Document, Text, Appearance, Style and Position. Hints and
// Layers lie behind them and so get none of the three notifications below.
std::array<CQZ_MivoPropertiesSectionUI4*, 5> CQZ_MivoPropertiesUI4::BroadcastSections() {
    return {sections[0].get(), sections[1].get(), sections[2].get(), sections[3].get(),
            sections[4].get()};
}

// Hints stays usable while the others are disabled. A section whose window does not exist is
// passed over, so a call before CreateSectionWindows has no effect.
void CQZ_MivoPropertiesUI4::EnableSections(bool enable) {
    for (const std::unique_ptr<CQZ_MivoPropertiesSectionUI4>& section : sections) {
        if (section->entryType == PROP_ENTRY_HINTS || section->GetHwnd() == nullptr) continue;
        EnableWindow(section->GetHwnd(), enable ? true : false);
    }
}

void CQZ_MivoPropertiesUI4::UpdateFromSelection() {
    for (CQZ_MivoPropertiesSectionUI4* section : BroadcastSections()) section->UpdateControls();
}

void CQZ_MivoPropertiesUI4::NotifyUnitsChanged() {
    for (CQZ_MivoPropertiesSectionUI4* section : BroadcastSections()) section->OnUnitsChanged();
}

void CQZ_MivoPropertiesUI4::NotifyCutterChanged() {
    for (CQZ_MivoPropertiesSectionUI4* section : BroadcastSections()) section->OnCutterChanged();
}

// Only ever brings the section up; a call with false hides nothing.
void CQZ_MivoPropertiesUI4::ShowTextSection(bool show) {
    if (!show || sideBar == nullptr) return;
    CQZ_MivoPropSideBarUI_Entry* text = sideBar->EntryOfType(PROP_ENTRY_TEXT);
    CQZ_MivoPropSideBarUI_Entry* layers = sideBar->EntryOfType(PROP_ENTRY_LAYERS);
    // A group shows one entry at a time, so bringing up Text in the group it shares with Layers
    // could cover Layers; the group is then left as it is. Two entries without a docked group
    // compare equal as well and also end here.
    if (text->dockedGroup == layers->dockedGroup) return;
    sideBar->ShowEntry(PROP_ENTRY_TEXT);
    sideBar->RefreshAll();
}
