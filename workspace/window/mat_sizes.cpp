// The mat and material sizes of the current document: the presets of the
// Cutter > Page Size menu and of the mat's menus, the sizes handed to the mat
// view, the check marks of the size menus and the mat's scroll bars.
#include <algorithm>

#include "matview/matsizes/custom_mat_size_dialog.h"
#include "matview/matsizes/custom_mat_sizes.h"
#include "matview/view/mat_scroll_bars.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "platform/winsys/controls/scroll_bar_messages.h"
#include "resources/resource_ids.h"
#include "workspace/window/command_table.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// A preset: its command and its size in thousandths of an inch.
struct SIZE_PRESET {
    std::uint32_t commandId;
    // Width is stored first, whereas SetMatSize takes the height first; the callers swap the two.
    std::int32_t width, height;
};

// The mat presets. The 4.25-inch-high ones are the only fixed presets that
// get a check mark.
constexpr SIZE_PRESET kMatPresets[] = {
    {32795, 12000, 6000},  {32796, 12000, 12000}, {32797, 24000, 12000}, {33199, 11000, 8500},
    {33444, 16540, 11690}, {33445, 11690, 8270},  {33645, 1000, 4250},   {33646, 2000, 4250},
    {33647, 3000, 4250},   {33652, 4000, 4250},   {33649, 6000, 4250},   {33650, 8000, 4250},
    {33651, 12000, 4250},  {33653, 24000, 24000}, {33658, 10000, 8000},  {33659, 10500, 7500},
};
constexpr std::int32_t kCheckedPresetHeight = 4250;
// Has no entry in the preset table: it opens the dialog, and it is also the item marked when the
// mat matches nothing in the list.
constexpr std::uint32_t kCustomMatSizeItem = 33200;

constexpr SIZE_PRESET kMaterialPresets[] = {
    {33231, 12000, 12000}, {33232, 11000, 8500}, {33233, 8000, 8000},
    {33234, 6000, 6000},   {33235, 11690, 8270}, {33236, 24000, 12000},
};
constexpr std::uint32_t kCustomMaterialSizeItem = 33237;
// Less material than an inch either way is not taken.
constexpr std::int32_t kMinimumMaterial = 1000;

// The pointer leads into the constant table, so it stays valid and nobody frees it. An id that is
// not in the table gives nullptr.
template <std::size_t N>
const SIZE_PRESET* FindPreset(const SIZE_PRESET (&table)[N], std::uint32_t commandId) {
    for (const SIZE_PRESET& preset : table)
        if (preset.commandId == commandId) return &preset;
    return nullptr;
}

// The mat view's size mode for the document's orientation.
MAT_SIZE_FLAGS SizeMode(const PROJECT_DOCUMENT& document, bool redraw) {
    // Any orientation other than MAT_VERTICAL is treated as landscape.
    MAT_SIZE_FLAGS mode =
        document.orientation == MAT_VERTICAL ? MAT_SIZE_PORTRAIT : MAT_SIZE_LANDSCAPE;
    if (redraw) mode = mode | MAT_SIZE_REDRAW;
    return mode;
}

// The bars are child controls of the window, looked up on each call; nullptr comes back while the
// window does not exist, so callers test for it.
HWND ScrollBar(HWND window, bool horizontal) {
    return window != nullptr ? GetDlgItem(window, horizontal ? res::IDC_WORKSPACE_HSCROLL
                                                             : res::IDC_WORKSPACE_VSCROLL)
                             : nullptr;
}

}  // namespace

void CQZ_MivoWorkspaceUI::SetMatPresetCommand(std::uint32_t commandId) {
    if (commandId == kCustomMatSizeItem) {
        RunCustomMatSizeDialog();
        return;
    }
    const SIZE_PRESET* preset = FindPreset(kMatPresets, commandId);
    if (preset == nullptr) return;
    // A fixed size is no longer the named size of the mat size list.
    if (PROJECT_DOCUMENT* document = GetCurrentDocument()) document->matName.Assign(u"");
    // Command 33199, for example, is 11000 wide and 8500 high and becomes SetMatSize(8500, 11000).
    SetMatSize(preset->height, preset->width);
}

// Returns IDOK only when a size was applied; having no document counts as a cancel.
int CQZ_MivoWorkspaceUI::RunCustomMatSizeDialog() {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return IDCANCEL;
    const CUSTOM_MAT_SIZE_OUTCOME outcome = CQZ_MivoCustomMatSizeDialog::Run(
        GetHwnd(), document->matWidth, document->matHeight, document->displayUnits);
    // Named sizes saved or removed there count even when the dialog was
    // cancelled.
    if (outcome.presetsChanged) RebuildMatSizeMenu();
    if (!outcome.size) return IDCANCEL;
    // A size typed in is no named size of the list.
    document->matName.Assign(u"");
    SetMatSize(outcome.size->height, outcome.size->width);
    return IDOK;
}

void CQZ_MivoWorkspaceUI::SetMaterialPresetCommand(std::uint32_t commandId) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    // The present size is the starting point, so a command that is neither a preset nor the custom
    // item applies that size again, limited to the mat.
    std::int32_t width = document->materialWidth;
    std::int32_t height = document->materialHeight;
    if (commandId == kCustomMaterialSizeItem) {
        if (RunCustomMaterialSizeDialog(width, height) != IDOK) return;
    } else if (const SIZE_PRESET* preset = FindPreset(kMaterialPresets, commandId)) {
        width = preset->width;
        height = preset->height;
    }
    // Material cannot be larger than the mat. On a 12000 x 12000 mat, preset 33236 (24000 x 12000)
    // is cut to 12000 x 12000, and the mark then lands on 33231, since the marks go by the stored
    // size.
    width = std::min(width, document->matWidth);
    height = std::min(height, document->matHeight);
    // Tested after the limiting, so a mat under an inch either way refuses every material size.
    // Exactly 1000 still passes, and a refusal leaves the document untouched.
    if (width < kMinimumMaterial || height < kMinimumMaterial) return;
    document->materialWidth = width;
    document->materialHeight = height;
    // The document keeps thousandths of an inch while this call takes inches: 8500 becomes 8.5.
    // The document is written first because the check marks are read from it.
    ApplyMaterialSize(width / 1000.0, height / 1000.0, true);
}

// Bit 1 of the flags asks for a redraw and bit 2 for a zoom that fits the mat, so 3 asks for both.
// The size is only passed on to the view; the check marks come from the document, which must hold
// the new size already.
void CQZ_MivoWorkspaceUI::ApplyMatSize(double width, double height, std::uint32_t flags) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    CQZ_MivoControlMatUI* view = GetMatView();
    if (view != nullptr) view->SetMatSize(width, height, SizeMode(*document, (flags & 1) != 0));
    UpdateMatSizeChecks(nullptr);
    // The view must have its new size by now, since the ranges come from it. Only then are the
    // positions put back to 0.
    SyncScrollBars();
    SetScrollPositions(0, 0);
    if ((flags & 2) != 0 && view != nullptr) ShowZoom(view->GetFitZoom(1.0), 0.0, 0.0);
}

void CQZ_MivoWorkspaceUI::ApplyMaterialSize(double width, double height, bool redraw) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    if (CQZ_MivoControlMatUI* view = GetMatView())
        view->SetCutArea(width, height, SizeMode(*document, redraw));
    UpdateMaterialSizeChecks(nullptr);
}

// A null menu means the Cutter > Page Size menu; the mat view passes its own menu through
// PrepareMatSizeMenu. All marks are cleared first, so without a document none remains.
void CQZ_MivoWorkspaceUI::UpdateMatSizeChecks(CQZ_Menu* menu) {
    CQZ_Menu& target = menu != nullptr ? *menu : cutterPageSizeMenu;
    target.UncheckAllItems();
    const PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    // With the height settled, the width alone picks the preset: 6000 x 4250 marks 33649. A width
    // with no preset, such as 5000, goes on to the custom sizes below.
    if (document->matHeight == kCheckedPresetHeight) {
        for (const SIZE_PRESET& preset : kMatPresets) {
            if (preset.height != kCheckedPresetHeight || preset.width != document->matWidth)
                continue;
            target.SetItemChecked(preset.commandId, false, true);
            return;
        }
    }
    std::uint32_t item = kCustomMatSizeItem;
    if (const CUSTOM_MAT_SIZE_STORE* store = FindFreeMatSizeEntry()) {
        for (std::size_t index = 0; index < store->entries.size(); ++index) {
            const CUSTOM_MAT_SIZE* entry = store->entries[index].get();
            // Size and name must both agree, so of two entries with equal sizes only the one the
            // document names is marked.
            if (entry != nullptr && entry->width == document->matWidth &&
                entry->height == document->matHeight &&
                entry->name.IsEqual(document->matName.c_str(), false)) {
                // The command id is the entry's index added to the first id, so index 2 gives
                // kMatSizeCommandFirst + 2. The menu must number its items in the same order as
                // the store; a null entry still uses up its number.
                item = kMatSizeCommandFirst + static_cast<std::uint32_t>(index);
                break;
            }
        }
    }
    target.SetItemChecked(item, false, true);
}

void CQZ_MivoWorkspaceUI::UpdateMaterialSizeChecks(CQZ_Menu* menu) {
    CQZ_MivoControlMatUI* view = GetMatView();
    // Without a given menu the mat view's own material menu is used; with neither there is nothing
    // to mark.
    CQZ_Menu* target = menu != nullptr ? menu : view != nullptr ? &view->materialSizeMenu : nullptr;
    const PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (target == nullptr || document == nullptr) return;
    target->UncheckAllItems();
    std::uint32_t item = kCustomMaterialSizeItem;
    for (const SIZE_PRESET& preset : kMaterialPresets) {
        // Only an exact match marks a preset: 11000 x 8500 gives 33232, but the same size turned
        // round, 8500 x 11000, is marked as custom.
        if (preset.width == document->materialWidth && preset.height == document->materialHeight) {
            item = preset.commandId;
            break;
        }
    }
    target->SetItemChecked(item, false, true);
}

// A bar that does not exist reads as position 0.
void CQZ_MivoWorkspaceUI::GetScrollPositions(std::int32_t& x, std::int32_t& y) {
    HWND horizontal = ScrollBar(window, true);
    HWND vertical = ScrollBar(window, false);
    x = horizontal != nullptr ? GetScrollPos(horizontal, SB_CTL) : 0;
    y = vertical != nullptr ? GetScrollPos(vertical, SB_CTL) : 0;
}

void CQZ_MivoWorkspaceUI::SetScrollPositions(std::int32_t x, std::int32_t y) {
    // The value that comes back from each bar replaces the one asked for, and that is what
    // SetScrollPosition receives.
    x = MoveMatScrollBar(ScrollBar(window, true), x);
    y = MoveMatScrollBar(ScrollBar(window, false), y);
    SetScrollPosition(x, y);
}

// Run this after any change to the mat's size or orientation. Without a mat view the ranges stay
// as they were.
void CQZ_MivoWorkspaceUI::SyncScrollBars() {
    CQZ_MivoControlMatUI* view = GetMatView();
    if (view == nullptr) return;
    std::int32_t x = 0, y = 0;
    view->GetScrollRange(x, y);
    SetScrollRanges(x, y);
}
