/*
 * Lets the user set up how a page's design is divided into tiles, and can make document pages from
 * those tiles. Edits go to the working copy in tiling; OK and export write it back to the page's
 * tiling, cancel does not. Columns and rows share their handlers through AXIS, a bundle of
 * pointers to one axis's controls and fields. A handler reads its control, changes the field,
 * recomputes the grid where the layout depends on it and has the preview redraw its overlay. In
 * the other direction, the preview calls RefreshGridControls after a mouse edit.
 */
#include "dialogs/tiling/tiling_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dialogs/generators/generator_units.h"
#include "dialogs/transform/object_transform_dialog.h"
#include "editing/autosave/auto_save.h"
#include "editing/undo/undo_action.h"
#include "foundation/files/program_folders.h"
#include "foundation/prefs/preferences.h"
#include "geometry/units.h"
#include "model/document/project_document.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "shapeops/chop.h"
#include "workspace/window/later_subsystems.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Undo actions of page edits.
constexpr std::int32_t kTilingPageUndoKind = 1;

// The tool buttons in edit-mode order, with their icons.
constexpr std::uint32_t kTilingToolButtons[5] = {
    res::IDC_TILING_TOOL_LINE_HORIZONTAL, res::IDC_TILING_TOOL_SPLIT_HORIZONTAL,
    res::IDC_TILING_TOOL_LINE_VERTICAL, res::IDC_TILING_TOOL_SPLIT_VERTICAL,
    res::IDC_TILING_TOOL_REMOVE};
constexpr std::uint32_t kTilingToolIcons[5] = {res::IDI_TILING_LINE_HORIZONTAL,
                                         res::IDI_TILING_SPLIT_HORIZONTAL,
                                         res::IDI_TILING_LINE_VERTICAL,
                                         res::IDI_TILING_SPLIT_VERTICAL, res::IDI_TILING_REMOVE};

// The null test comes first because a control that was never attached would otherwise match a
// notification that carries no window.
bool IsTilingControl(const CQZ_Control& control, HWND window) {
    return control.window != nullptr && control.window == window;
}

bool TilingChecked(const CQZ_Control& box) {
    return box.window != nullptr &&
           SendMessageW(box.window, BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED);
}

void SetTilingChecked(CQZ_Control& box, bool on) {
    if (box.window != nullptr)
        SendMessageW(box.window, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void HideTilingControl(CQZ_Control& control, bool hidden) {
    if (control.window != nullptr) ShowWindow(control.window, hidden ? SW_HIDE : SW_SHOW);
}

std::u16string TileNumberText(int number) {
    std::u16string text;
    // Decimal digits and the minus sign are ASCII, so each char widens to one UTF-16 unit with the
    // same value.
    for (char c : std::to_string(number)) text += static_cast<char16_t>(c);
    return text;
}

double ClampToRange(double value, const TILING_BOX_RANGE& range) {
    return std::clamp(value, range.minimum, range.maximum);
}

}  // namespace

// Minimum, maximum and spin step in the unit shown to the user, not in the stored one. The minimum
// is above zero, so a typed size cannot give tiles without extent.
TILING_BOX_RANGE TilingSizeRange(std::int32_t documentUnit) {
    switch (documentUnit) {
    case 1: return {0.1, 5000.0, 1.0};
    case 2: return {0.1, 5000.0, 0.5};
    default: return {0.1, 500.0, 0.1};
    }
}

// Also in the shown unit. Unlike a tile size, an overlap may be zero.
TILING_BOX_RANGE TilingOverlapRange(std::int32_t documentUnit) {
    switch (documentUnit) {
    case 1: return {0.0, 5000.0, 1.0};
    case 2: return {0.0, 500.0, 0.5};
    default: return {0.0, 100.0, 0.1};
    }
}

int ClampTileCount(double typed) {
    // NaN and the infinities are turned away before the cast to int, which is undefined for them.
    if (!std::isfinite(typed)) return kTileCountMinimum;
    // The fraction is cut off, not rounded: 3.9 counts as 3. The limits are applied while the
    // value is still a double, so a huge input such as 1e12 ends at kTileCountMaximum and never
    // overflows the int.
    const double whole = std::trunc(typed);
    return static_cast<int>(std::clamp(whole, static_cast<double>(kTileCountMinimum),
                                       static_cast<double>(kTileCountMaximum)));
}

// The preview's constructor just stores this pointer, as the dialog is not fully built yet. It
// first looks into the dialog when it is attached.
CQZ_MivoTilingDialog::CQZ_MivoTilingDialog(CQZ_MivoWorkspaceUI* owner,
                                           CQZ_MivoTilingData* edited)
    : preview(this), hintBrowser(CreateWebBrowserControl()), workspace(owner),
      pageTiling(edited) {
    // Reset gives the working copy a defined state for the case that there is no page tiling to
    // copy.
    tiling.Reset();
    if (pageTiling != nullptr) tiling.Assign(*pageTiling);
}

CQZ_MivoTilingDialog::~CQZ_MivoTilingDialog() {
    // The preview was given the address of pageObjects, so it is detached before the members are
    // destroyed.
    preview.SetObjects(nullptr, 0);
    ClearControlLayout(layout);
}

// The initializers must follow the order in which AXIS declares its members. The value box and the
// overlap box have the same type, so swapping them would still compile. Writes through the
// pointers land directly in tiling.
CQZ_MivoTilingDialog::AXIS CQZ_MivoTilingDialog::Columns() {
    return {&columnModeList,        &columnValueBox,       &overlapColumnsCheck,
            &columnOverlapBox,      &tiling.columnType,    &tiling.columnCount,
            &tiling.columnWidth,    &tiling.columnOverlapOn, &tiling.columnOverlap};
}

CQZ_MivoTilingDialog::AXIS CQZ_MivoTilingDialog::Rows() {
    return {&rowModeList,       &rowValueBox,        &overlapRowsCheck, &rowOverlapBox,
            &tiling.rowType,    &tiling.rowCount,    &tiling.rowHeight, &tiling.rowOverlapOn,
            &tiling.rowOverlap};
}

// The result can be null, with or without a workspace, so callers test it.
PAGE_DATA* CQZ_MivoTilingDialog::CurrentPage() {
    return workspace != nullptr ? workspace->CurrentEditPage() : nullptr;
}

bool CQZ_MivoTilingDialog::CreateControls() {
    columnModeList.AttachToDlgItem(res::IDC_TILING_COLUMN_MODE, window, dialogNumber);
    rowModeList.AttachToDlgItem(res::IDC_TILING_ROW_MODE, window, dialogNumber);
    overlapColumnsCheck.AttachToDlgItem(res::IDC_TILING_OVERLAP_COLUMNS, window, dialogNumber);
    overlapRowsCheck.AttachToDlgItem(res::IDC_TILING_OVERLAP_ROWS, window, dialogNumber);
    columnOverlapBox.AttachToDlgItem(res::IDC_TILING_COLUMN_OVERLAP, window, dialogNumber);
    rowOverlapBox.AttachToDlgItem(res::IDC_TILING_ROW_OVERLAP, window, dialogNumber);
    columnValueBox.AttachToDlgItem(res::IDC_TILING_COLUMN_VALUE, window, dialogNumber);
    rowValueBox.AttachToDlgItem(res::IDC_TILING_ROW_VALUE, window, dialogNumber);
    preview.AttachToDlgItem(res::IDC_TILING_PREVIEW, window, dialogNumber);
    okButton.AttachToDlgItem(IDOK, window, dialogNumber);
    cancelButton.AttachToDlgItem(IDCANCEL, window, dialogNumber);
    resetButton.AttachToDlgItem(res::IDC_TILING_RESET, window, dialogNumber);
    exportButton.AttachToDlgItem(res::IDC_TILING_EXPORT, window, dialogNumber);
    makePagesButton.AttachToDlgItem(res::IDC_TILING_MAKE_PAGES, window, dialogNumber);
    for (int i = 0; i < 5; ++i) toolButtons[i].AttachToDlgItem(kTilingToolButtons[i], window, dialogNumber);
    if (hintBrowser) hintBrowser->AttachToDlgItem(res::IDC_TILING_HINTS, window);
    return true;
}

bool CQZ_MivoTilingDialog::InitControls() {
    for (int i = 0; i < 5; ++i) toolButtons[i].SetIcon(kTilingToolIcons[i]);
    // These ranges are just starting values. SetUnits replaces them for the overlaps, and
    // SetUpValueBox for a count or a size.
    SetUpGeneratorBox(*this, columnValueBox, EDIT_FILTER::UnsignedDecimal, 0.0, 100.0, 1.0);
    SetUpGeneratorBox(*this, rowValueBox, EDIT_FILTER::UnsignedDecimal, 0.0, 100.0, 1.0);
    SetUpGeneratorBox(*this, columnOverlapBox, EDIT_FILTER::UnsignedDecimal, 0.0, 100.0, 0.1);
    SetUpGeneratorBox(*this, rowOverlapBox, EDIT_FILTER::UnsignedDecimal, 0.0, 100.0, 0.1);
    for (CQZ_ControlDropList* list : {&columnModeList, &rowModeList}) {
        list->ResetContent();
        // The order of the entries is fixed: a list index is used directly as the layout type, by
        // SetCurSel when showing and by OnModeChanged when reading. So the entries stand as even,
        // fixed, custom.
        list->AddStringById(res::IDS_TILING_EVENLY_SPACED);
        list->AddStringById(list == &columnModeList ? res::IDS_TILING_FIXED_WIDTH
                                                    : res::IDS_TILING_FIXED_HEIGHT);
        list->AddStringById(res::IDS_ROTATED_CUSTOM);
        GiveListRoom(*list);
    }
    return true;
}

void CQZ_MivoTilingDialog::SetUnits(std::int32_t unit) {
    // An unknown unit falls back to 0, which keeps documentUnit between 0 and 2.
    documentUnit = (unit >= 0 && unit <= 2) ? unit : 0;
    const DOCUMENT_UNIT_FACTOR shown = DocumentUnitFactor(documentUnit);
    // Stored lengths are multiplied by this factor for display, and typed ones are divided by it.
    // With a factor of 25.4, a stored 2 is shown as 50.8, and a typed 50.8 is stored as 2.
    unitFactor = shown.factor;
    const TILING_BOX_RANGE overlap = TilingOverlapRange(documentUnit);
    for (CQZ_ControlEditBoxMeasure* box : {&columnOverlapBox, &rowOverlapBox}) {
        box->unitText = CQZ_String(shown.text);
        box->unit = shown.boxUnit;
        box->CreateSpinArrows(overlap.minimum, overlap.maximum, overlap.step);
    }
}

// One box serves as a count or as a length, so filter, unit text and spin limits change together.
// This must run before ShowValue writes the number. A custom layout has no single value, and the
// box is hidden.
void CQZ_MivoTilingDialog::SetUpValueBox(const AXIS& axis) {
    CQZ_ControlEditBoxMeasure& box = *axis.valueBox;
    switch (*axis.mode) {
    case TILE_LAYOUT_EVEN:
        box.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedInteger));
        box.unitText = CQZ_String(u"");
        box.CreateSpinArrows(kTileCountMinimum, kTileCountMaximum, 1.0);
        HideTilingControl(box, false);
        break;
    case TILE_LAYOUT_FIXED: {
        const DOCUMENT_UNIT_FACTOR shown = DocumentUnitFactor(documentUnit);
        const TILING_BOX_RANGE range = TilingSizeRange(documentUnit);
        box.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
        box.unitText = CQZ_String(shown.text);
        box.unit = shown.boxUnit;
        box.CreateSpinArrows(range.minimum, range.maximum, range.step);
        HideTilingControl(box, false);
        break;
    }
    default: HideTilingControl(box, true); break;
    }
}

void CQZ_MivoTilingDialog::ShowValue(const AXIS& axis) {
    CQZ_ControlEditBoxMeasure& box = *axis.valueBox;
    if (*axis.mode == TILE_LAYOUT_EVEN) {
        // A bare whole number: the measure box would add a blank and a unit.
        box.value = *axis.count;
        box.CQZ_ControlEditBox::SetText(TileNumberText(*axis.count).c_str(), true);
    } else if (*axis.mode == TILE_LAYOUT_FIXED) {
        box.SetDouble(*axis.size * unitFactor, 0, 3, true);
    }
}

void CQZ_MivoTilingDialog::ShowColumnValue() {
    ShowValue(Columns());
}

void CQZ_MivoTilingDialog::ShowRowValue() {
    ShowValue(Rows());
}

void CQZ_MivoTilingDialog::ShowOverlap(const AXIS& axis) {
    axis.overlapBox->SetDouble(*axis.overlap * unitFactor, 0, 3, true);
    // Switching the overlap off just hides its box. The stored length stays and is there again
    // when the check is set.
    HideTilingControl(*axis.overlapBox, !*axis.overlapOn);
}

void CQZ_MivoTilingDialog::UpdateControls() {
    // Units come first, because the value and overlap boxes below are filled with documentUnit and
    // unitFactor.
    SetUnits(GeneratorDocumentUnit(workspace));
    PAGE_DATA* page = CurrentPage();
    if (page != nullptr) tiling.BuildTiles(page);
    SetEditMode(TILE_EDIT_LINE_HORIZONTAL);
    // This method runs again after a reset; without the clear, each object would be listed twice.
    // The pointers are borrowed from the page, which keeps the objects.
    pageObjects.clear();
    if (page != nullptr && page->root != nullptr)
        for (CQZ_MivoObject* child : page->root->children) pageObjects.push_back(child);
    preview.SetObjects(&pageObjects, 0);
    for (const AXIS& axis : {Columns(), Rows()}) {
        axis.list->SetCurSel(*axis.mode);
        SetUpValueBox(axis);
        ShowValue(axis);
        SetTilingChecked(*axis.overlapCheck, *axis.overlapOn);
        ShowOverlap(axis);
    }
}

// For changes made with the mouse, which may have turned an axis custom. UpdateControls would not
// do here: it would put the edit mode back to the horizontal line and hand the preview its objects
// again.
void CQZ_MivoTilingDialog::RefreshGridControls() {
    for (const AXIS& axis : {Columns(), Rows()}) {
        axis.list->SetCurSel(*axis.mode);
        SetUpValueBox(axis);
        ShowValue(axis);
    }
}

bool CQZ_MivoTilingDialog::OnInitDialog() {
    // The order counts: the controls need their windows before InitControls fills them, and the
    // lists need their entries before UpdateControls selects one.
    CreateControls();
    InitControls();
    // This size is the reference for OnSize, so it is taken before the layout moves anything.
    GetClientRect(window, &initialClient);
    AddControlLayoutEntry(layout, &preview, false, false, true, true);
    const struct {
        int id;
        bool right;
    } follows[] = {{IDOK, true},
                   {IDCANCEL, true},
                   {static_cast<int>(res::IDC_TILING_RESET), false},
                   {static_cast<int>(res::IDC_TILING_EXPORT), false},
                   {static_cast<int>(res::IDC_TILING_MAKE_PAGES), false}};
    for (const auto& follow : follows) {
        const HWND item = GetDlgItem(window, follow.id);
        // A missing item is skipped whole, since entries.back() below must be the placeholder made
        // for this very item.
        if (item == nullptr) continue;
        CreateControlPlaceholder(layout, item, true, false, false);
        layout.entries.back()->followsRight = follow.right;
    }
    if (hintBrowser && hintBrowser->GetWindow() != nullptr) {
        CreateControlPlaceholder(layout, hintBrowser->GetWindow(), false, false, true);
        layout.entries.back()->followsRight = true;
    }
    UpdateControls();
    CQZ_FilePath page;
    GetLocalizedHtmlPath(u"tiles", GetHintPagesFolder({u"Tiles"}), page);
    if (hintBrowser) hintBrowser->OpenLocalFileInBrowser(page);
    return true;
}

bool CQZ_MivoTilingDialog::OnSize(int width, int height) {
    // A size message can arrive before OnInitDialog has filled the layout and measured
    // initialClient, and there is nothing to arrange then.
    if (layout.entries.empty()) return false;
    // Just the growth over the initial size is passed on. With an initial width of 600, a width of
    // 750 gives 150 and a width of 500 gives 0, so the controls do not shrink below their first
    // layout.
    ApplyControlLayout(layout, std::max(0, width - initialClient.right),
                       std::max(0, height - initialClient.bottom));
    // Rebuild presents nothing and leaves out the tiles, so RedrawOverlay has to follow it.
    preview.Rebuild();
    preview.RedrawOverlay();
    return true;
}

bool CQZ_MivoTilingDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}

void CQZ_MivoTilingDialog::SetEditMode(int mode) {
    editMode = std::clamp(mode, 0, 4);
    // Each of the five buttons is set, not just the new one, so they act like radio buttons, and a
    // click on the active tool leaves it checked.
    for (int i = 0; i < 5; ++i) SetTilingChecked(toolButtons[i], i == editMode);
}

bool CQZ_MivoTilingDialog::OnValueTyped(const AXIS& axis) {
    CQZ_ControlEditBoxMeasure& box = *axis.valueBox;
    double typed = 0.0;
    // Text that cannot be read as a number changes neither the tiling nor the box.
    if (!ReadGeneratorNumber(box, typed)) return false;
    if (*axis.mode == TILE_LAYOUT_EVEN) {
        const int count = ClampTileCount(typed);
        if (count != *axis.count) {
            *axis.count = count;
            tiling.ComputeTileGrid();
        }
        // The box is rewritten even when the count stayed the same, so that a fraction or a number
        // beyond the limits gives way to the accepted count.
        ShowValue(axis);
    } else if (*axis.mode == TILE_LAYOUT_FIXED) {
        // The limits are in the shown unit, so the clamp comes before the division. In unit 1, a
        // typed 9000 becomes 5000 and is then divided by unitFactor.
        const double size = ClampToRange(typed, TilingSizeRange(documentUnit)) / unitFactor;
        if (size != *axis.size) {
            *axis.size = size;
            tiling.ComputeTileGrid();
        }
        ShowValue(axis);
    } else {
        return false;
    }
    preview.RedrawOverlay();
    return true;
}

// No ComputeTileGrid follows, as the tiles keep their bounds. MakePages adds the overlap to them
// when it cuts.
void CQZ_MivoTilingDialog::OnOverlapTyped(const AXIS& axis) {
    double typed = 0.0;
    if (!ReadGeneratorNumber(*axis.overlapBox, typed)) return;
    *axis.overlap = ClampToRange(typed, TilingOverlapRange(documentUnit)) / unitFactor;
    ShowOverlap(axis);
    preview.RedrawOverlay();
}

void CQZ_MivoTilingDialog::OnOverlapChecked(const AXIS& axis) {
    *axis.overlapOn = TilingChecked(*axis.overlapCheck);
    ShowOverlap(axis);
    preview.RedrawOverlay();
}

bool CQZ_MivoTilingDialog::OnControlNotify(WPARAM, LPARAM control) {
    const HWND sender = reinterpret_cast<HWND>(control);
    // The loop goes over temporary AXIS bundles. Their const covers the pointers and not the
    // fields behind them, so the handlers can still write to tiling.
    for (const AXIS& axis : {Columns(), Rows()}) {
        if (IsTilingControl(*axis.valueBox, sender)) {
            OnValueTyped(axis);
            return true;
        }
        if (IsTilingControl(*axis.overlapBox, sender)) {
            OnOverlapTyped(axis);
            return true;
        }
    }
    // False tells the caller that the sender is none of the four edit boxes handled here.
    return false;
}

void CQZ_MivoTilingDialog::OnModeChanged(const AXIS& axis) {
    const int chosen = axis.list->GetCurSel();
    // A combo box without a selection reports -1, which this test rejects along with other values
    // that are no layout type.
    if (chosen < TILE_LAYOUT_EVEN || chosen > TILE_LAYOUT_CUSTOM) return;
    if (chosen != *axis.mode) {
        *axis.mode = chosen;
        tiling.ComputeTileGrid();
    }
    // The box is prepared for the new layout before its value is shown, because a count and a
    // length need different filters and units.
    SetUpValueBox(axis);
    ShowValue(axis);
    preview.RedrawOverlay();
}

void CQZ_MivoTilingDialog::OnColumnModeChanged() {
    OnModeChanged(Columns());
}

void CQZ_MivoTilingDialog::OnRowModeChanged() {
    OnModeChanged(Rows());
}

// Puts both axes back to one even tile. The overlap switches and lengths are not touched.
void CQZ_MivoTilingDialog::ResetGrid() {
    auto setIfChanged = [this](std::int32_t& field, std::int32_t value) {
        if (field == value) return;
        field = value;
        tiling.ComputeTileGrid();
    };
    setIfChanged(tiling.columnType, TILE_LAYOUT_EVEN);
    setIfChanged(tiling.columnCount, 1);
    setIfChanged(tiling.rowType, TILE_LAYOUT_EVEN);
    setIfChanged(tiling.rowCount, 1);
    // Hand-made splits go too: one tile over the design.
    tiling.ClearTiles();
    if (PAGE_DATA* page = CurrentPage()) tiling.BuildTiles(page);
    preview.RedrawOverlay();
    // This comes last so that the controls show the fields just reset. It also makes the
    // horizontal line the active tool again.
    UpdateControls();
}

void CQZ_MivoTilingDialog::MakePages() {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    // The source page is held in a local because the loop below moves currentPage to each new
    // page. Read from the document inside the loop, the second tile would be cut from the first
    // tile's page.
    PAGE_DATA* source = document != nullptr ? document->currentPage : nullptr;
    if (source == nullptr) {
        Finish(IDOK);
        return;
    }
    workspace->EndToolOperation();
    CQZ_String undoName;
    if (!undoName.LoadResource(res::IDS_ADD_PAGE)) undoName = CQZ_String(u"");
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace->CreateUndoAction(undoName, kTilingPageUndoKind);
    // The undo action may be null. The pages are then made without an undo step, which is why each
    // use is guarded.
    if (action != nullptr) action->BeginEdit(0);

    int made = 0;
    // The overlap is scaled by 96 to match the tile edges, which the chop call divides by 96
    // again. The cast drops the fraction: 0.13 becomes 12.48 and then 12.
    const std::int32_t columnOverlap =
        tiling.columnOverlapOn ? static_cast<std::int32_t>(tiling.columnOverlap * 96.0) : 0;
    const std::int32_t rowOverlap =
        tiling.rowOverlapOn ? static_cast<std::int32_t>(tiling.rowOverlap * 96.0) : 0;
    for (const auto& tile : tiling.tiles) {
        if (tile == nullptr) continue;
        // The overlap is added on both sides, so neighbours share a strip of twice its width. With
        // 12, a tile from 0 to 100 becomes -12 to 112 and the next one, from 100 to 200, becomes
        // 88 to 212; both hold 88 to 112.
        const double left = tile->left - columnOverlap, right = tile->right + columnOverlap;
        const double top = tile->top - rowOverlap, bottom = tile->bottom + rowOverlap;
        auto page = std::make_unique<PAGE_DATA>(document);
        page->name = CQZ_String((u"Tile " + TileNumberText(made + 1)).c_str());
        page->CopyObjectsFrom(source);
        // The chop leaves the page whole when nothing meets the tile, so a
        // tile that meets nothing makes no page (and takes no number).
        int met = 0;
        if (page->root != nullptr) {
            CQZ_MivoObjectUtilsChop chop;
            // The chop works from its own list of child pointers, which stays as it is even if the
            // page's children change during the cut.
            std::vector<CQZ_MivoObject*> children(page->root->children.begin(),
                                                  page->root->children.end());
            chop.AddObjects(children, LEAVES_ALL);
            met = chop.Run(left / 96.0, top / 96.0, right / 96.0, bottom / 96.0);
        }
        // The page still belongs to its unique_ptr here, so skipping the tile also destroys the
        // copy, and the document never sees it.
        if (met == 0) continue;
        // Taken before the move, which hands the page to the document and leaves the unique_ptr
        // null.
        PAGE_DATA* added = page.get();
        document->pages.push_back(std::move(page));
        document->currentPage = added;
        if (action != nullptr) action->RecordAddPage(added);
        ++made;
    }
    workspace->RedrawPageBar();
    workspace->RedrawMat(MAT_REDRAW_BACKGROUND);
    if (workspace->panels) workspace->panels->RefreshLayersSection(false);
    workspace->RebuildPageMenu();
    if (action != nullptr) {
        action->CommitItems();
        // If no page was made, the action is destroyed at the end of the method, and the undo list
        // gets no empty step.
        if (made > 0) {
            action->EndEdit(0);
            workspace->AddUndoAction(std::move(action));
        }
    }
    if (made > 0) AutoSaveDocument(document, AUTO_SAVE_ALL_PAGES);
    Finish(IDOK);
}

void CQZ_MivoTilingDialog::Finish(INT_PTR result) {
    // The preview gives up the page's objects before the modal loop is told to end.
    preview.SetObjects(nullptr, 0);
    EndModal(result);
}

bool CQZ_MivoTilingDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low word is the control's id; the high word of a WM_COMMAND parameter carries the
    // notification code.
    const std::uint32_t id = commandId & 0xFFFF;
    for (int i = 0; i < 5; ++i) {
        if (id == kTilingToolButtons[i]) {
            SetEditMode(i);
            return true;
        }
    }
    switch (id) {
    case IDOK:
        if (pageTiling != nullptr) pageTiling->Assign(tiling);
        Finish(IDOK);
        return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    case res::IDC_TILING_OVERLAP_COLUMNS: OnOverlapChecked(Columns()); return true;
    case res::IDC_TILING_OVERLAP_ROWS: OnOverlapChecked(Rows()); return true;
    case res::IDC_TILING_COLUMN_MODE:
    case res::IDC_TILING_ROW_MODE:
        // Combo boxes also report focus changes and the opening of their list this way. Only a new
        // selection is acted on, and the rest count as handled.
        if (HIWORD(message.wParam) == CBN_SELCHANGE) {
            if (id == res::IDC_TILING_COLUMN_MODE)
                OnColumnModeChanged();
            else
                OnRowModeChanged();
        }
        return true;
    case res::IDC_TILING_RESET: ResetGrid(); return true;
    case res::IDC_TILING_EXPORT:
        // The edited tiling is stored first because the export call receives just a kind, not the
        // working copy. The preview is detached before the export dialog opens, so it holds no
        // page objects while that dialog runs.
        if (pageTiling != nullptr) pageTiling->Assign(tiling);
        preview.SetObjects(nullptr, 0);
        if (workspace != nullptr) workspace->RunExportDialog(EXPORT_KIND_TILES);
        EndModal(IDOK);
        return true;
    case res::IDC_TILING_MAKE_PAGES: MakePages(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}
