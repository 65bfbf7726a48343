/*
 * Shows and edits the format of text in a side bar section: font, size, spacing, rotation and
 * justification. UpdateControls copies the shared glyph attributes into the controls, with a
 * marker row or an empty box for mixed values. A change in a control comes in through OnCommand or
 * OnControlNotify, is stored in those same attributes and is run on the selection by RunTextEdit,
 * which keeps an undo step only when something changed. CreateSectionControls has to run before
 * InitSectionControls, and SetUnits before lengths are shown or read, because both directions go
 * through unitFactor.
 */
#include "panels/sidebar/text_section.h"

#include <cmath>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/document/tool_data.h"
#include "model/object/object_counters.h"
#include "model/text/font_cache.h"
#include "model/text/glyph_attributes.h"
#include "model/text/text_justify_format.h"
#include "panels/sidebar/prop_groups.h"
#include "panels/sidebar/prop_measures.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/controls/drop_list_fit.h"
#include "ui/controls/tooltips.h"
#include "workspace/window/workspace_dialogs.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Indexed by justification kind, in the same order as justifyButtons and the control ids in
// CreateSectionControls. A change of order in one place has to be made in the others too.
constexpr std::uint32_t kJustifyIcons[4] = {res::IDI_JUSTIFY_LEFT, res::IDI_JUSTIFY_CENTER,
                                            res::IDI_JUSTIFY_RIGHT, res::IDI_JUSTIFY_FULL};

// SelectFont's flags of the main window: the font goes to the selected
// texts and the font menu; with kFontUndoStep as one undo step.
constexpr std::uint32_t kFontMenuOnly = 0x2;
constexpr std::uint32_t kFontUndoStep = 0x8;

// In inches: ParseSize compares it with the value after the unit conversion, so the limit is the
// same size whatever unit the box shows.
constexpr double kSmallestTextSize = 0.05;
constexpr double kSpinLimit = 99999.0;
constexpr int kPlaces = 2;
// The marker row's index equals the number of real entries, here the three sizing modes in rows 0
// to 2. A new mode in InitSectionControls has to raise it, or the marker would be taken for that
// mode.
constexpr int kSizingMarkerRow = 3;
// Two real entries, rows 0 and 1, come before this one.
constexpr int kRotationMarkerRow = 2;

// Returns a reference to shared attributes, not a copy: what a handler writes through it is what
// UpdateControls shows next, with or without a selected text.
GLYPH_ATTRIBUTES& Current() {
    return DefaultGlyphAttributes();
}

// A list's marker row (the last one) shown and selected, or gone with the
// value selected.
void ShowListValue(CQZ_ControlDropList& list, bool mixed, int markerRow, int value) {
    // The count tells whether the marker is there already, so repeated calls add it once. For the
    // sizing list with marker row 3, a count of 3 means no marker and a count of 4 means it is
    // present.
    if (mixed) {
        if (list.GetCount() < markerRow + 1) list.AddString(kTextListMixedMarker);
        list.SetCurSel(markerRow);
        return;
    }
    // Without the count test a list that has no marker would be asked to delete a row it does not
    // have.
    if (list.GetCount() > markerRow) list.DeleteString(markerRow);
    list.SetCurSel(value);
}

// Also serves percentages and angles; the caller has already scaled the value to what the box
// shows. A mixed value leaves the box empty rather than showing one text's number for all of them.
void ShowLength(CQZ_ControlEditBox& box, bool mixed, double value) {
    if (mixed) box.ClearText();
    else box.SetDouble(value, 0, kPlaces, true);
}

}  // namespace

// preferredHeight has to be set before InitSectionControls runs, since FitWindowToPreferredHeight
// is called at its end.
CQZ_MivoPropertiesSectionUI4Text::CQZ_MivoPropertiesSectionUI4Text(CQZ_MivoPropertiesUI4* owner)
    : CQZ_MivoPropertiesSectionUI4(owner, PROP_ENTRY_TEXT) {
    preferredHeight = 320;
}

CQZ_MivoPropertiesSectionUI4Text::~CQZ_MivoPropertiesSectionUI4Text() = default;

std::uint32_t CQZ_MivoPropertiesSectionUI4Text::TemplateId() const {
    return res::IDD_PROP_TEXT;
}

// Null until the section has a broadcast with a workspace. The other accessors build on this one
// and pass the null on, so handlers test only the object they need.
CQZ_MivoWorkspaceUI* CQZ_MivoPropertiesSectionUI4Text::Workspace() {
    return broadcast != nullptr ? broadcast->workspace : nullptr;
}

PROJECT_DOCUMENT* CQZ_MivoPropertiesSectionUI4Text::Document() {
    CQZ_MivoWorkspaceUI* workspace = Workspace();
    return workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
}

// The edit page is asked for only when a document is open; without one the result is null, and
// Selection() is null as well.
PAGE_DATA* CQZ_MivoPropertiesSectionUI4Text::Page() {
    CQZ_MivoWorkspaceUI* workspace = Workspace();
    return workspace != nullptr && Document() != nullptr ? workspace->CurrentEditPage() : nullptr;
}

SELECTION_SET* CQZ_MivoPropertiesSectionUI4Text::Selection() {
    PAGE_DATA* page = Page();
    return page != nullptr ? GetPageSelection(page) : nullptr;
}

// The documents member is tested before FontCache() is called, because that call yields a
// reference and could not report a missing cache. Callers get null instead.
FONT_CACHE* CQZ_MivoPropertiesSectionUI4Text::Fonts() {
    CQZ_MivoWorkspaceUI* workspace = Workspace();
    return workspace != nullptr && workspace->documents != nullptr ? &workspace->FontCache()
                                                                   : nullptr;
}

// Maps a view number to the cache's own list, so the pointer refers to live data that changes as
// fonts are added or removed. A number without a case of its own gives the full list; null means
// there is no cache.
const FONT_LIST* CQZ_MivoPropertiesSectionUI4Text::ViewFonts(std::int32_t view) {
    FONT_CACHE* fonts = Fonts();
    if (fonts == nullptr) return nullptr;
    switch (view) {
    case TEXT_FONT_VIEW_FAVORITES: return &fonts->favoriteFonts;
    case TEXT_FONT_VIEW_PROJECT: return &fonts->documentFonts;
    case TEXT_FONT_VIEW_RECENT: return &fonts->recentFonts;
    default: return &fonts->allFonts;
    }
}

// Set-up.

bool CQZ_MivoPropertiesSectionUI4Text::CreateSectionControls() {
    // Each wrapper gets its window here. The steps below that read a window member, such as the
    // drop list placement and the tooltip table, have to stay after these calls.
    viewList.AttachToDlgItem(res::IDC_TEXT_VIEW, window, dialogNumber);
    fontList.AttachToDlgItem(res::IDC_TEXT_FONT, window, dialogNumber);
    favoriteButton.AttachToDlgItem(res::IDC_TEXT_FAVORITE, window, dialogNumber);
    boldButton.AttachToDlgItem(res::IDC_TEXT_BOLD, window, dialogNumber);
    italicButton.AttachToDlgItem(res::IDC_TEXT_ITALIC, window, dialogNumber);
    reloadButton.AttachToDlgItem(res::IDC_TEXT_RELOAD, window, dialogNumber);
    loadFontButton.AttachToDlgItem(res::IDC_TEXT_LOAD_FONT, window, dialogNumber);
    // Same order as the justification kinds: OnCommand and ShowJustification rely on button i
    // standing for kind i.
    const std::uint32_t justifyIds[4] = {res::IDC_TEXT_JUSTIFY_LEFT, res::IDC_TEXT_JUSTIFY_CENTER,
                                         res::IDC_TEXT_JUSTIFY_RIGHT, res::IDC_TEXT_JUSTIFY_FULL};
    for (int i = 0; i < 4; ++i) justifyButtons[i].AttachToDlgItem(justifyIds[i], window, dialogNumber);
    justifyOptions.AttachToDlgItem(res::IDC_TEXT_JUSTIFY_OPTIONS, window, dialogNumber);
    sizingList.AttachToDlgItem(res::IDC_TEXT_SIZING, window, dialogNumber);
    sizeBox.AttachToDlgItem(res::IDC_TEXT_SIZE, window, dialogNumber);
    widthBox.AttachToDlgItem(res::IDC_TEXT_WIDTH, window, dialogNumber);
    trackingBox.AttachToDlgItem(res::IDC_TEXT_TRACKING, window, dialogNumber);
    leadingBox.AttachToDlgItem(res::IDC_TEXT_LEADING, window, dialogNumber);
    offsetBox.AttachToDlgItem(res::IDC_TEXT_VOFFSET, window, dialogNumber);
    rotationTypeList.AttachToDlgItem(res::IDC_TEXT_ROTATION_TYPE, window, dialogNumber);
    rotateBox.AttachToDlgItem(res::IDC_TEXT_ROTATE, window, dialogNumber);
    skewBox.AttachToDlgItem(res::IDC_TEXT_SKEW, window, dialogNumber);
    KeepDropListOnMonitor(fontList.window);
    CreateTooltipWindow(tooltipWindow, window);
    const struct {
        HWND control;
        std::uint32_t tip;
    } tips[] = {
        {viewList.window, res::IDS_TIP_FONT_VIEW},
        {fontList.window, res::IDS_TIP_FONT_LIST},
        {favoriteButton.window, res::IDS_TIP_FAVORITE_FONT},
        {boldButton.window, res::IDS_TIP_BOLD_FONT},
        {italicButton.window, res::IDS_TIP_ITALIC_FONT},
        {reloadButton.window, res::IDS_TIP_RELOAD_FONTS},
        {loadFontButton.window, res::IDS_TIP_LOAD_FONT_FILE},
        {justifyButtons[0].window, res::IDS_TIP_JUSTIFY_LEFT},
        {justifyButtons[1].window, res::IDS_TIP_JUSTIFY_CENTER},
        {justifyButtons[2].window, res::IDS_TIP_JUSTIFY_RIGHT},
        {sizeBox.window, res::IDS_TIP_TEXT_SIZE},
        {widthBox.window, res::IDS_TIP_TEXT_WIDTH},
        {trackingBox.window, res::IDS_TIP_TEXT_TRACKING},
        {leadingBox.window, res::IDS_TIP_TEXT_LEADING},
        {offsetBox.window, res::IDS_TIP_TEXT_VOFFSET},
        {rotationTypeList.window, res::IDS_TIP_TEXT_ROTATION_TYPE},
        {rotateBox.window, res::IDS_TIP_TEXT_ROTATE},
        {skewBox.window, res::IDS_TIP_TEXT_SKEW},
    };
    for (const auto& tip : tips) AddTooltipById(tooltipWindow, tip.control, tip.tip);
    return true;
}

// Fills lists and sets filters, units, spin ranges and hooks on controls that are already
// attached. The last steps show the current font and fit the window to preferredHeight.
bool CQZ_MivoPropertiesSectionUI4Text::InitSectionControls() {
    // Also sets fontView, which the font selection and the favorite button go by. It names the
    // same view as row 0, selected in the view list further down.
    FillFontList(TEXT_FONT_VIEW_ALL);
    boldButton.SetIcon(res::IDI_FONT_BOLD);
    italicButton.SetIcon(res::IDI_FONT_ITALIC);
    reloadButton.SetIconById(res::IDI_REFRESH_PORTS);
    loadFontButton.SetIconById(res::IDI_LOAD_FONT_FILE);
    justifyOptions.SetIconById(res::IDI_PEN_MENU);
    for (int i = 0; i < 4; ++i) justifyButtons[i].SetIcon(kJustifyIcons[i]);
    // OnViewSelected passes the chosen row on as the view number, so the order of these strings
    // has to match the TEXT_FONT_VIEW values.
    viewList.ResetContent();
    viewList.AddStringById(res::IDS_FONT_VIEW_ALL);
    viewList.AddStringById(res::IDS_FONT_VIEW_FAVORITES);
    viewList.AddStringById(res::IDS_FONT_VIEW_PROJECT);
    viewList.SetCurSel(0);
    // Rows are the values of fixedSizeMode: UpdateControls selects by the stored value and
    // OnSizingSelected stores the row. Reordering the strings would change the meaning of both.
    sizingList.ResetContent();
    sizingList.AddStringById(res::IDS_TEXT_SIZING_STANDARD);
    sizingList.AddStringById(res::IDS_TEXT_SIZING_FIXED);
    sizingList.AddStringById(res::IDS_TEXT_SIZING_PROPORTIONAL);
    sizingList.SetCurSel(0);
    // Row 0 and row 1 are the two values of rotateType. The skew box goes with row 1, and
    // ApplyRotate carries the angle over to the skew in row 0.
    rotationTypeList.ResetContent();
    rotationTypeList.AddStringById(res::IDS_TEXT_ROTATION_ROTATE);
    rotationTypeList.AddStringById(res::IDS_TEXT_ROTATION_SKEW);
    rotationTypeList.SetCurSel(0);
    CQZ_ControlEditBoxMeasure* measures[5] = {&sizeBox, &widthBox, &trackingBox, &leadingBox,
                                              &offsetBox};
    for (CQZ_ControlEditBoxMeasure* box : measures) {
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
    }
    for (CQZ_ControlEditBox* box : {&rotateBox, &skewBox})
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::SignedDecimal));
    // Spin steps are in the unit the box shows, not in inches. ParseSize still applies its own
    // lower limit to whatever value results.
    sizeBox.CreateSpinArrows(0.1, kSpinLimit, 0.1);
    widthBox.CreateSpinArrows(-kSpinLimit, kSpinLimit, 5);
    trackingBox.CreateSpinArrows(-kSpinLimit, kSpinLimit, 5);
    leadingBox.CreateSpinArrows(-kSpinLimit, kSpinLimit, 0.1);
    offsetBox.CreateSpinArrows(-kSpinLimit, kSpinLimit, 0.1);
    rotateBox.CreateSpinArrows(-360, 360, 10);
    skewBox.CreateSpinArrows(-360, 360, 10);
    // Width and tracking are percentages, so their unit is set once here, and SetUnits leaves
    // these two boxes out.
    widthBox.SetUnit(static_cast<int>(MEASURE_UNIT::Percent), false);
    trackingBox.SetUnit(static_cast<int>(MEASURE_UNIT::Percent), false);
    CQZ_ControlEditBox* boxes[7] = {&sizeBox,  &widthBox,  &trackingBox, &leadingBox,
                                    &offsetBox, &rotateBox, &skewBox};
    // Every box gets the same wiring: the owner dialog and hook for its notifications, and the
    // value event for spin steps. A box left out of this array would have its steps ignored by
    // OnBoxStepped.
    for (CQZ_ControlEditBox* box : boxes) {
        box->returnFlags |= EDIT_RETURN_NEXT_CONTROL;
        box->SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, box);
        box->ownerDialog = this;
        box->valueEvent.AddHandler(this, &CQZ_MivoPropertiesSectionUI4Text::OnBoxStepped);
    }
    // Both start hidden. The options button appears only for full justification and the skew box
    // only for rotation type 1.
    justifyOptions.Show(false);
    skewBox.Show(false);
    // Display only: the false keeps this from sending a font to the workspace while the section is
    // still being set up.
    const GLYPH_ATTRIBUTES& current = Current();
    SelectFont(current.IsMixed(GLYPH_ATTRIBUTE_FONT) ? nullptr : &current.font, false);
    FitWindowToPreferredHeight();
    return true;
}

// Sets the factor and unit for the three length boxes. A document unit without an entry falls back
// to entry 0, which has to exist because it is used without a further test.
void CQZ_MivoPropertiesSectionUI4Text::SetUnits(std::int32_t documentUnits) {
    const SIDE_BAR_UNIT* unit = SideBarUnitOf(documentUnits);
    if (unit == nullptr) unit = SideBarUnitOf(0);
    // The factor goes with the unit the boxes show, so that a value typed
    // before the next refresh is read in that unit.
    unitFactor = unit->perInch;
    for (CQZ_ControlEditBoxMeasure* box : {&sizeBox, &leadingBox, &offsetBox})
        box->SetUnit(unit->measureUnit, true);
}

// Changes the unit only; without an open document the boxes keep the unit they have.
void CQZ_MivoPropertiesSectionUI4Text::OnUnitsChanged() {
    if (PROJECT_DOCUMENT* document = Document()) SetUnits(document->displayUnits);
}

// Showing the current format.

void CQZ_MivoPropertiesSectionUI4Text::ShowJustification(std::int32_t kind) {
    // A kind outside the four known ones leaves the buttons as they are instead of unchecking them
    // all.
    if (kind < TEXT_JUSTIFY_LEFT || kind > TEXT_JUSTIFY_FULL) return;
    for (int i = 0; i < 4; ++i) {
        // Full justification checks Right as well.
        const bool on = i == kind || (kind == TEXT_JUSTIFY_FULL && i == TEXT_JUSTIFY_RIGHT);
        SendMessageW(justifyButtons[i].window, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    justifyOptions.Show(kind == TEXT_JUSTIFY_FULL);
}

// Copies the shared attributes into the controls and changes nothing in the document. Without a
// document the controls keep what they show.
void CQZ_MivoPropertiesSectionUI4Text::UpdateControls() {
    PROJECT_DOCUMENT* document = Document();
    if (document == nullptr) return;
    // Has to come first, since the lengths below are multiplied by unitFactor. With 25.4 units per
    // inch, a font size of 0.5 inch is shown as 12.7.
    SetUnits(document->displayUnits);
    const GLYPH_ATTRIBUTES& current = Current();
    ShowListValue(sizingList, current.IsMixed(GLYPH_ATTRIBUTE_FIXED_SIZE_MODE), kSizingMarkerRow,
                  current.fixedSizeMode);
    ShowJustification(current.justification);
    // A null font asks SelectFont for the marker row; the false keeps a refresh from applying a
    // font to the texts.
    SelectFont(current.IsMixed(GLYPH_ATTRIBUTE_FONT) ? nullptr : &current.font, false);
    SendMessageW(boldButton.window, BM_SETCHECK, current.font.bold ? BST_CHECKED : BST_UNCHECKED,
                 0);
    SendMessageW(italicButton.window, BM_SETCHECK,
                 current.font.italic ? BST_CHECKED : BST_UNCHECKED, 0);
    ShowLength(sizeBox, current.IsMixed(GLYPH_ATTRIBUTE_FONT_SIZE), current.fontSize * unitFactor);
    // Tracking and width are kept as fractions and shown as percentages, so 0.25 appears as 25.
    // ParsePercent reverses this.
    ShowLength(trackingBox, current.IsMixed(GLYPH_ATTRIBUTE_TRACKING), current.tracking * 100);
    ShowLength(leadingBox, current.IsMixed(GLYPH_ATTRIBUTE_LINE_SPACING),
               current.lineSpacing * unitFactor);
    ShowLength(offsetBox, current.IsMixed(GLYPH_ATTRIBUTE_VOFFSET), current.vOffset * unitFactor);
    ShowLength(widthBox, current.IsMixed(GLYPH_ATTRIBUTE_WIDTH), current.width * 100);
    const bool rotationMixed = current.IsMixed(GLYPH_ATTRIBUTE_ROTATE_TYPE);
    ShowListValue(rotationTypeList, rotationMixed, kRotationMarkerRow, current.rotateType);
    // With mixed rotation types the skew box stays hidden, even if the stored rotateType happens
    // to be 1.
    skewBox.Show(!rotationMixed && current.rotateType == 1);
    ShowLength(rotateBox, current.IsMixed(GLYPH_ATTRIBUTE_ROTATE), current.rotate);
    ShowLength(skewBox, current.IsMixed(GLYPH_ATTRIBUTE_SKEW), current.skew);
}

// The font list.

void CQZ_MivoPropertiesSectionUI4Text::RemoveFontMarker() {
    if (markerCount == 0) return;
    fontList.DeleteString(0);
    markerCount = 0;
}

// Shows a font in the list, or the marker for a null font. With apply set, it also passes the font
// shown to the workspace, which may then be the view's first font and not the one asked for.
void CQZ_MivoPropertiesSectionUI4Text::SelectFont(const FONT_INFO* font, bool apply) {
    if (font == nullptr) {
        // Inserted only once, so markerCount never exceeds 1 and later row calculations stay
        // right.
        if (markerCount == 0) {
            fontList.InsertString(kFontListMixedMarker, 0);
            markerCount = 1;
        }
        fontList.SetCurSel(0);
        return;
    }
    const FONT_LIST* fonts = ViewFonts(fontView);
    FONT_CACHE* cache = Fonts();
    // The index is a position in the view's font list, without the marker; -1 when there is no
    // cache.
    int index = cache != nullptr ? cache->FindInList(*font, fontView) : -1;
    const FONT_INFO* shown = font;
    if (index < 0) {
        // Not in the view: its first font, when it has one.
        if (fonts == nullptr || fonts->empty()) {
            // An empty view has nothing to select, so the marker goes and no row is chosen.
            RemoveFontMarker();
            return;
        }
        index = 0;
        shown = (*fonts)[0].get();
    }
    // Has to precede the selection, as index does not count the marker. With rows marker, A, B and
    // index 1 for B, selecting row 1 too early would show A.
    RemoveFontMarker();
    fontList.SetCurSel(index);
    CQZ_MivoWorkspaceUI* workspace = Workspace();
    if (apply && workspace != nullptr) workspace->SelectFont(shown, index, kFontMenuOnly);
}

// Rebuilds the list for a view and makes it the current one. It may be called at any time, because
// the selection is worked out anew from the current attributes at the end.
void CQZ_MivoPropertiesSectionUI4Text::FillFontList(std::int32_t view) {
    fontView = view;
    favoriteButton.SetIconById(view == TEXT_FONT_VIEW_FAVORITES ? res::IDI_FONT_FAVORITE_REMOVE
                                                                : res::IDI_FONT_FAVORITE_ADD);
    fontList.ResetContent();
    // ResetContent took the marker away while markerCount still says 1. Putting it back first
    // keeps the two in step, so that SelectFont can keep or delete row 0 correctly.
    if (markerCount == 1) fontList.AddString(kFontListMixedMarker);
    std::vector<const FONT_INFO*> listed;
    if (const FONT_LIST* fonts = ViewFonts(view)) {
        for (const std::unique_ptr<FONT_INFO>& font : *fonts) {
            if (font == nullptr) continue;
            // The samples are collected in the order the rows are added, since OnDrawItem finds a
            // row's sample by its position.
            listed.push_back(font.get());
            fontList.AddString(font->name.c_str());
        }
    }
    // The samples hold pointers to the cache's font records, which is why RefreshFontList drops
    // the sample of a removed font before it rebuilds.
    fontSamples.Build(listed, window);
    const GLYPH_ATTRIBUTES& current = Current();
    SelectFont(current.IsMixed(GLYPH_ATTRIBUTE_FONT) ? nullptr : &current.font, false);
    SendMessageW(fontList.window, CB_SETDROPPEDWIDTH, kFontSampleRowWidth, 0);
}

void CQZ_MivoPropertiesSectionUI4Text::RefreshFontList(std::int32_t view, std::int32_t index,
                                                       bool added) {
    // A view that is not on show needs no work: FillFontList reads the cache's list afresh when
    // the user switches to it.
    if (view != fontView) return;
    // The font shown stays shown wherever the change moved it; when it
    // went, the view's first font is shown.
    // A removed font's record is gone already: its row is not read.
    std::unique_ptr<FONT_INFO> shown;
    // With the marker selected this is 0 - 1 = -1, which stands for no font; nothing is then kept
    // and FillFontList decides what to show.
    const int row = fontList.GetCurSel() - markerCount;
    const FONT_SAMPLE_ITEM* item = fontSamples.ItemAt(row);
    // The font is copied because the samples are rebuilt below. If font 2 is removed while row 4
    // is shown, row 4 is copied and found again at row 3; if row 2 itself was shown, its record is
    // left untouched.
    if (item != nullptr && item->font != nullptr && (added || row != index))
        shown = CopyOfFont(*item->font);
    // Removes the sample of the font that has gone, so no sample points to its record during the
    // rebuild.
    if (!added && index >= 0) fontSamples.RemoveAt(index);
    FillFontList(view);
    // Overrides the choice FillFontList made from the current attributes. The font is looked up by
    // its contents, so its new position does not matter.
    if (shown != nullptr) SelectFont(shown.get(), false);
}

void CQZ_MivoPropertiesSectionUI4Text::RefreshFavoriteFonts(std::int32_t index, bool added) {
    RefreshFontList(TEXT_FONT_VIEW_FAVORITES, index, added);
}

void CQZ_MivoPropertiesSectionUI4Text::RefreshProjectFonts(std::int32_t index, bool added) {
    RefreshFontList(TEXT_FONT_VIEW_PROJECT, index, added);
}

void CQZ_MivoPropertiesSectionUI4Text::RefreshFourthFontList(std::int32_t index, bool added) {
    RefreshFontList(TEXT_FONT_VIEW_RECENT, index, added);
}

// Applies the picked font as one undo step and updates the font menu. Picking the marker gives row
// -1 and changes nothing.
void CQZ_MivoPropertiesSectionUI4Text::OnFontSelected() {
    const int row = fontList.GetCurSel() - markerCount;
    const FONT_LIST* fonts = ViewFonts(fontView);
    if (fonts == nullptr || row < 0 || row >= static_cast<int>(fonts->size())) return;
    const FONT_INFO* font = (*fonts)[static_cast<std::size_t>(row)].get();
    if (CQZ_MivoWorkspaceUI* workspace = Workspace())
        workspace->SelectFont(font, row, kFontUndoStep | kFontMenuOnly);
    // A real font has been chosen, so the marker goes. The row is then selected again because the
    // fonts moved up: combo row 3 with the marker is font 2, which ends up in row 2.
    RemoveFontMarker();
    fontList.SetCurSel(row);
}

void CQZ_MivoPropertiesSectionUI4Text::OnViewSelected() {
    const int view = viewList.GetCurSel();
    if (view >= 0) FillFontList(view);
}

// Removes the selected font from the favorites when that view is shown and adds it to them in any
// other view, matching the icon FillFontList sets.
void CQZ_MivoPropertiesSectionUI4Text::OnFavoriteButton() {
    const int row = fontList.GetCurSel() - markerCount;
    const FONT_LIST* fonts = ViewFonts(fontView);
    FONT_CACHE* cache = Fonts();
    if (cache == nullptr || fonts == nullptr || row < 0 || row >= static_cast<int>(fonts->size()))
        return;
    // The copy outlives the list entry, which the removal below may destroy while the cache is
    // still comparing against the font it was given.
    const std::unique_ptr<FONT_INFO> font = CopyOfFont(*(*fonts)[static_cast<std::size_t>(row)]);
    if (fontView == TEXT_FONT_VIEW_FAVORITES) {
        const int index = cache->RemoveFavoriteFont(font.get());
        // A negative index means the favorites did not change, so the list is left alone.
        if (index >= 0) RefreshFavoriteFonts(index, false);
    } else {
        const int index = cache->AddFavoriteFont(font.get());
        if (index >= 0) RefreshFavoriteFonts(index, true);
    }
}

// Reloads first, then returns to the full view. Selecting a combo box row from code sends no
// CBN_SELCHANGE, so the list has to be filled explicitly.
void CQZ_MivoPropertiesSectionUI4Text::ReloadFonts() {
    if (CQZ_MivoWorkspaceUI* workspace = Workspace()) workspace->ReloadFontList();
    viewList.SetCurSel(TEXT_FONT_VIEW_ALL);
    FillFontList(TEXT_FONT_VIEW_ALL);
}

void CQZ_MivoPropertiesSectionUI4Text::LoadFontFile() {
    if (CQZ_MivoWorkspaceUI* workspace = Workspace()) workspace->RunLoadFontDialog();
}

// Uses constants alone, so it gives a valid answer even before the list is attached or filled.
void CQZ_MivoPropertiesSectionUI4Text::MeasureFontItem(MEASUREITEMSTRUCT& measure) {
    measure.itemWidth = kFontSampleRowWidth;
    measure.itemHeight = kFontSampleRowHeight;
}

// Answers the measuring of the font list here and leaves every other message to the base class.
bool CQZ_MivoPropertiesSectionUI4Text::PreTranslateMessage(DIALOG_MESSAGE& message) {
    if (message.message == WM_MEASUREITEM && message.wParam == res::IDC_TEXT_FONT &&
        message.lParam != 0) {
        MeasureFontItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam));
        return true;
    }
    return CQZ_MivoPropertiesSectionUI4::PreTranslateMessage(message);
}

bool CQZ_MivoPropertiesSectionUI4Text::OnDrawItem(WPARAM controlId, DRAWITEMSTRUCT* item) {
    if (controlId != res::IDC_TEXT_FONT || item == nullptr)
        return CQZ_MivoPropertiesSectionUI4::OnDrawItem(controlId, item);
    // Widened to a signed type before the subtraction: itemID is unsigned, and marker row 0 has to
    // become -1 instead of a huge row number.
    const std::int64_t row = static_cast<std::int64_t>(item->itemID) - markerCount;
    if (FONT_SAMPLE_ITEM* sample = fontSamples.ItemAt(row)) {
        sample->Draw(*item, 0);
    } else if (item->itemID != static_cast<UINT>(-1)) {
        // The marker row: its text in the list's colours.
        const bool selected = (item->itemState & ODS_SELECTED) != 0;
        FillRect(item->hDC, &item->rcItem,
                 GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        SetTextColor(item->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        SetBkMode(item->hDC, TRANSPARENT);
        RECT r = item->rcItem;
        r.left += 2;
        DrawTextW(item->hDC, kFontListMixedMarker, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    return true;
}

// Edits.

bool CQZ_MivoPropertiesSectionUI4Text::WholeTexts(bool arrowOnly) {
    PROJECT_DOCUMENT* document = Document();
    const std::int32_t tool = document != nullptr ? document->toolData.toolType : TOOL_TYPE_ARROW;
    return arrowOnly ? tool == TOOL_TYPE_ARROW
                     : (tool == TOOL_TYPE_ARROW || tool == TOOL_TYPE_ARROW_NODE);
}

// Runs one edit on the selected texts as a single undo step and returns true only when that step
// was recorded. An empty selection, or one with anything but texts in it, is left alone and the
// edit is never called.
bool CQZ_MivoPropertiesSectionUI4Text::RunTextEdit(
    std::uint32_t nameId, const std::function<void(SELECTION_SET&, CQZ_UndoAction_Mivo*)>& edit) {
    SELECTION_SET* selection = Selection();
    CQZ_MivoWorkspaceUI* workspace = Workspace();
    if (selection == nullptr || workspace == nullptr || selection->objects.empty() ||
        !selection->AreAllTexts())
        return false;
    CQZ_String name;
    name.LoadResource(nameId);
    std::unique_ptr<CQZ_UndoAction_Mivo> action = workspace->CreateUndoAction(name, 0);
    // The edit may be handed a null action, so callers pass the pointer on without using it
    // themselves.
    if (action != nullptr) action->BeginEdit(0);
    // The counter is shared, so it is zeroed first; otherwise an earlier change would make an edit
    // without effect look like a change.
    SetChangeCounter(0);
    edit(*selection, action.get());
    // Comes before the counter is read, so changes counted while the attachments are refreshed
    // belong to the same step.
    selection->RefreshAttachments(REBUILD_NONE);
    const bool changed = GetChangeCounter() != 0;
    SetChangeCounter(0);
    // An edit that changed nothing drops its action here, so the user gets no empty undo step.
    if (!changed || action == nullptr) return false;
    // Items are committed and the edit ended before the action is handed over; after the move it
    // belongs to the workspace.
    action->CommitItems();
    action->EndEdit(0);
    workspace->AddUndoAction(std::move(action));
    return true;
}

void CQZ_MivoPropertiesSectionUI4Text::RedrawMat() {
    if (CQZ_MivoWorkspaceUI* workspace = Workspace()) workspace->RedrawMat(MAT_REDRAW_NONE);
}

// Called after a recorded edit. With update set, the sections are refreshed through the broadcast,
// or only this one when there is none. Callers that refresh the font size display afterwards pass
// false, to avoid doing it twice.
void CQZ_MivoPropertiesSectionUI4Text::AfterEdit(bool update) {
    RedrawMat();
    if (CQZ_MivoWorkspaceUI* workspace = Workspace()) workspace->RefreshPropertiesPanel();
    if (!update) return;
    if (broadcast != nullptr) broadcast->UpdateFromSelection();
    else UpdateControls();
}

// Reads a length in the displayed unit and gives inches: 12.7 at 25.4 units per inch becomes 0.5.
// Unreadable or non-finite input restores the box's text and leaves the output untouched; a factor
// of zero or less is refused before the division.
bool CQZ_MivoPropertiesSectionUI4Text::ParseLength(CQZ_ControlEditBoxMeasure& box,
                                                   double& inches) {
    double typed = 0.0;
    if (!box.GetDouble(typed) || !std::isfinite(typed) || unitFactor <= 0.0) {
        box.RefreshText();
        return false;
    }
    inches = typed / unitFactor;
    return true;
}

// Needs no unit factor: 150 in the box becomes 1.5. On failure the box is restored, as in
// ParseLength.
bool CQZ_MivoPropertiesSectionUI4Text::ParsePercent(CQZ_ControlEditBoxMeasure& box,
                                                    double& fraction) {
    double typed = 0.0;
    if (!box.GetDouble(typed) || !std::isfinite(typed)) {
        box.RefreshText();
        return false;
    }
    fraction = typed / 100.0;
    return true;
}

bool CQZ_MivoPropertiesSectionUI4Text::ParseSize(double& inches) {
    if (!ParseLength(sizeBox, inches)) return false;
    // Small, zero and negative sizes are raised, not refused: 0.01 inch becomes 0.05. The box
    // itself is not rewritten here.
    if (inches < kSmallestTextSize) inches = kSmallestTextSize;
    return true;
}

bool CQZ_MivoPropertiesSectionUI4Text::ParseLeading(double& inches) {
    return ParseLength(leadingBox, inches);
}

bool CQZ_MivoPropertiesSectionUI4Text::ParseVerticalOffset(double& inches) {
    return ParseLength(offsetBox, inches);
}

bool CQZ_MivoPropertiesSectionUI4Text::ParseWidth(double& fraction) {
    return ParsePercent(widthBox, fraction);
}

bool CQZ_MivoPropertiesSectionUI4Text::ParseTracking(double& fraction) {
    return ParsePercent(trackingBox, fraction);
}

// Stores the size as the current one even when no text is selected; RunTextEdit then simply does
// nothing.
void CQZ_MivoPropertiesSectionUI4Text::ApplySize() {
    double size = 0.0;
    if (!ParseSize(size) || size <= 0.0) return;
    GLYPH_ATTRIBUTES& current = Current();
    current.fontSize = size;
    current.mixed[GLYPH_ATTRIBUTE_FONT_SIZE] = 0;
    const bool whole = WholeTexts(false);
    if (RunTextEdit(res::IDS_UNDO_TEXT_SIZE, [&](SELECTION_SET& s, CQZ_UndoAction_Mivo* a) {
            s.SetGlyphSize(size, whole, a);
        }))
        AfterEdit(false);
    // The font menu's size and the status bar follow, as do the sections.
    if (CQZ_MivoWorkspaceUI* workspace = Workspace()) workspace->RefreshFontSizeDisplay();
    else UpdateControls();
}

// Changes the sizing mode and takes over a size typed but not yet applied. If that size cannot be
// read, the mode is still changed.
void CQZ_MivoPropertiesSectionUI4Text::OnSizingSelected() {
    const int mode = sizingList.GetCurSel();
    // The marker row is no mode, so choosing it leaves everything as it is.
    if (mode < 0 || mode >= kSizingMarkerRow) return;
    double size = 0.0;
    GLYPH_ATTRIBUTES& current = Current();
    if (ParseSize(size)) {
        current.fontSize = size;
        current.mixed[GLYPH_ATTRIBUTE_FONT_SIZE] = 0;
    }
    current.fixedSizeMode = mode;
    current.mixed[GLYPH_ATTRIBUTE_FIXED_SIZE_MODE] = 0;
    const bool whole = WholeTexts(false);
    if (RunTextEdit(res::IDS_UNDO_TEXT_SIZE, [&](SELECTION_SET& s, CQZ_UndoAction_Mivo* a) {
            s.SetGlyphSizeMode(mode, whole, a);
        }))
        AfterEdit(false);
    if (CQZ_MivoWorkspaceUI* workspace = Workspace()) workspace->RefreshFontSizeDisplay();
    else UpdateControls();
}

void CQZ_MivoPropertiesSectionUI4Text::ApplyWidth() {
    double width = 0.0;
    if (!ParseWidth(width)) return;
    SELECTION_SET* selection = Selection();
    // Unlike the size, the width is stored only after this check, so a selection with other
    // objects leaves the current attributes unchanged.
    if (selection == nullptr || !selection->AreAllTexts()) return;
    GLYPH_ATTRIBUTES& current = Current();
    if (width > 0.0) {
        current.width = width;
        current.mixed[GLYPH_ATTRIBUTE_WIDTH] = 0;
    }
    const bool whole = WholeTexts(false);
    if (RunTextEdit(res::IDS_UNDO_CHARACTER_WIDTH, [&](SELECTION_SET& s, CQZ_UndoAction_Mivo* a) {
            s.SetGlyphWidth(width, whole, a);
        }))
        AfterEdit(true);
}

// Zero and negative tracking are accepted; the box's percentage is stored as a fraction, so 5
// becomes 0.05.
void CQZ_MivoPropertiesSectionUI4Text::ApplyTracking() {
    double tracking = 0.0;
    if (!ParseTracking(tracking)) return;
    SELECTION_SET* selection = Selection();
    if (selection == nullptr || !selection->AreAllTexts()) return;
    GLYPH_ATTRIBUTES& current = Current();
    current.tracking = tracking;
    // Clearing the mixed flag makes the next UpdateControls show the new value rather than an
    // empty box.
    current.mixed[GLYPH_ATTRIBUTE_TRACKING] = 0;
    const bool whole = WholeTexts(false);
    if (RunTextEdit(res::IDS_UNDO_TEXT_TRACKING, [&](SELECTION_SET& s, CQZ_UndoAction_Mivo* a) {
            s.SetGlyphTracking(tracking, whole, a);
        }))
        AfterEdit(true);
}

void CQZ_MivoPropertiesSectionUI4Text::ApplyLeading() {
    double leading = 0.0;
    if (!ParseLeading(leading)) return;
    SELECTION_SET* selection = Selection();
    if (selection == nullptr || !selection->AreAllTexts()) return;
    GLYPH_ATTRIBUTES& current = Current();
    current.lineSpacing = leading;
    current.mixed[GLYPH_ATTRIBUTE_LINE_SPACING] = 0;
    // Line spacing takes no whole-text flag, so the active tool makes no difference to this edit.
    if (RunTextEdit(res::IDS_UNDO_TEXT_LEADING, [&](SELECTION_SET& s, CQZ_UndoAction_Mivo* a) {
            s.SetLineSpacing(leading, a);
        }))
        AfterEdit(true);
}

// The offset is signed and kept in inches, like the leading.
void CQZ_MivoPropertiesSectionUI4Text::ApplyVerticalOffset() {
    double offset = 0.0;
    if (!ParseVerticalOffset(offset)) return;
    SELECTION_SET* selection = Selection();
    if (selection == nullptr || !selection->AreAllTexts()) return;
    GLYPH_ATTRIBUTES& current = Current();
    current.vOffset = offset;
    current.mixed[GLYPH_ATTRIBUTE_VOFFSET] = 0;
    const bool whole = WholeTexts(false);
    if (RunTextEdit(res::IDS_UNDO_TEXT_VOFFSET, [&](SELECTION_SET& s, CQZ_UndoAction_Mivo* a) {
            s.SetGlyphVerticalOffset(offset, whole, a);
        }))
        AfterEdit(true);
}

void CQZ_MivoPropertiesSectionUI4Text::ApplyRotate() {
    GLYPH_ATTRIBUTES& current = Current();
    double angle = 0.0;
    if (current.IsMixed(GLYPH_ATTRIBUTE_ROTATE)) {
        angle = current.rotate;
    } else if (!rotateBox.GetDouble(angle) || !std::isfinite(angle)) {
        rotateBox.RefreshText();
        return;
    }
    SELECTION_SET* selection = Selection();
    if (selection == nullptr || !selection->AreAllTexts()) return;
    current.rotate = angle;
    current.mixed[GLYPH_ATTRIBUTE_ROTATE] = 0;
    // Plain rotation turns the characters as a whole: the skew follows.
    if (rotationTypeList.GetCurSel() == 0) {
        current.skew = angle;
        current.mixed[GLYPH_ATTRIBUTE_SKEW] = 0;
    }
    const bool whole = WholeTexts(false);
    if (RunTextEdit(res::IDS_UNDO_TEXT_ROTATE, [&](SELECTION_SET& s, CQZ_UndoAction_Mivo* a) {
            s.SetGlyphRotation(angle, whole, a);
        }))
        AfterEdit(true);
}

// Angles are stored as typed, without scaling, and UpdateControls shows them the same way. Only
// the skew changes here; the rotation is left alone.
void CQZ_MivoPropertiesSectionUI4Text::ApplySkew() {
    double angle = 0.0;
    if (!skewBox.GetDouble(angle) || !std::isfinite(angle)) {
        skewBox.RefreshText();
        return;
    }
    SELECTION_SET* selection = Selection();
    if (selection == nullptr || !selection->AreAllTexts()) return;
    GLYPH_ATTRIBUTES& current = Current();
    current.skew = angle;
    current.mixed[GLYPH_ATTRIBUTE_SKEW] = 0;
    const bool whole = WholeTexts(false);
    if (RunTextEdit(res::IDS_UNDO_TEXT_SKEW, [&](SELECTION_SET& s, CQZ_UndoAction_Mivo* a) {
            s.SetGlyphSkew(angle, whole, a);
        }))
        AfterEdit(true);
}

void CQZ_MivoPropertiesSectionUI4Text::OnRotationTypeSelected() {
    const int type = rotationTypeList.GetCurSel();
    // The marker row changes nothing.
    if (type < 0 || type >= kRotationMarkerRow) return;
    // The box follows the list at once, even when there is no text selection to change.
    skewBox.Show(type == 1);
    SELECTION_SET* selection = Selection();
    if (selection == nullptr || !selection->AreAllTexts()) return;
    GLYPH_ATTRIBUTES& current = Current();
    current.rotateType = type;
    current.mixed[GLYPH_ATTRIBUTE_ROTATE_TYPE] = 0;
    const bool whole = WholeTexts(true);
    RunTextEdit(res::IDS_UNDO_TEXT_ROTATE, [&](SELECTION_SET& s, CQZ_UndoAction_Mivo* a) {
        s.SetGlyphRotateMode(type, whole, a);
    });
}

// Shared by the bold and italic buttons. The button's own check state is read as the wanted value,
// so it has to have toggled before this runs.
void CQZ_MivoPropertiesSectionUI4Text::OnStyleFlag(bool bold) {
    CQZ_ControlButtonSticky& button = bold ? boldButton : italicButton;
    const bool on = SendMessageW(button.window, BM_GETCHECK, 0, 0) == BST_CHECKED;
    SELECTION_SET* selection = Selection();
    if (selection == nullptr || !selection->AreAllTexts()) return;
    GLYPH_ATTRIBUTES& current = Current();
    (bold ? current.font.bold : current.font.italic) = on ? 1 : 0;
    const bool whole = WholeTexts(true);
    FONT_CACHE* cache = Fonts();
    RunTextEdit(bold ? res::IDS_UNDO_BOLD_TEXT : res::IDS_UNDO_ITALIC_TEXT,
                [&](SELECTION_SET& s, CQZ_UndoAction_Mivo* a) {
                    // The whole current font is passed on, with the flag just written into it, so
                    // that write has to come before the edit.
                    s.SetFont(&current.font, nullptr, whole, a, cache);
                });
    RedrawMat();
}

void CQZ_MivoPropertiesSectionUI4Text::OnBold() {
    OnStyleFlag(true);
}

void CQZ_MivoPropertiesSectionUI4Text::OnItalic() {
    OnStyleFlag(false);
}

// Unlike the box handlers, it checks its button and stores the kind before looking at the
// selection, so the choice also becomes the current one when no text is selected.
void CQZ_MivoPropertiesSectionUI4Text::Justify(std::int32_t kind) {
    for (int i = 0; i < 4; ++i)
        SendMessageW(justifyButtons[i].window, BM_SETCHECK, i == kind ? BST_CHECKED : BST_UNCHECKED,
                     0);
    justifyOptions.Show(kind == TEXT_JUSTIFY_FULL);
    GLYPH_ATTRIBUTES& current = Current();
    current.justification = kind;
    current.mixed[GLYPH_ATTRIBUTE_JUSTIFICATION] = 0;
    RunTextEdit(res::IDS_UNDO_TEXT_JUSTIFICATION, [&](SELECTION_SET& s, CQZ_UndoAction_Mivo* a) {
        s.SetJustification(kind, a);
    });
    RedrawMat();
    if (CQZ_MivoWorkspaceUI* workspace = Workspace()) workspace->RefreshPropertiesPanel();
}

void CQZ_MivoPropertiesSectionUI4Text::OpenJustificationDialog() {
    CQZ_MivoWorkspaceUI* workspace = Workspace();
    PAGE_DATA* page = Page();
    if (workspace == nullptr || page == nullptr) return;
    std::unique_ptr<CQZ_Dialog> dialog =
        CreateWorkspaceDialog(WORKSPACE_DIALOG_TEXT_JUSTIFICATION, *workspace, page);
    const WORKSPACE_DIALOG_SHOW* show = FindWorkspaceDialogShow(WORKSPACE_DIALOG_TEXT_JUSTIFICATION);
    // The dialog object and its show record come from separate lookups, and both are needed: the
    // record supplies the template id and number for DoModal.
    if (dialog == nullptr || show == nullptr) return;
    dialog->DoModal(MAKEINTRESOURCEW(show->templateId), window, show->logNumber, nullptr);
}

// Notifications.

void CQZ_MivoPropertiesSectionUI4Text::OnBoxStepped(CQZ_ControlEditBox* box) {
    // Sends a spin step down the same path as a typed value. The code is 0 because OnControlNotify
    // ignores it, and a null box becomes a null sender, which is turned away there.
    OnControlNotify(0, reinterpret_cast<LPARAM>(box != nullptr ? box->window : nullptr));
}

// Finds the box by its window handle and applies its value. False tells the caller that the sender
// is not one of these seven boxes.
bool CQZ_MivoPropertiesSectionUI4Text::OnControlNotify(WPARAM, LPARAM control) {
    const HWND sender = reinterpret_cast<HWND>(control);
    if (sender == nullptr) return false;
    if (sender == sizeBox.window) ApplySize();
    else if (sender == widthBox.window) ApplyWidth();
    else if (sender == trackingBox.window) ApplyTracking();
    else if (sender == leadingBox.window) ApplyLeading();
    else if (sender == offsetBox.window) ApplyVerticalOffset();
    else if (sender == rotateBox.window) ApplyRotate();
    else if (sender == skewBox.window) ApplySkew();
    else return false;
    return true;
}

bool CQZ_MivoPropertiesSectionUI4Text::OnCommand(std::uint32_t commandId,
                                                 DIALOG_MESSAGE& message) {
    // The low word is the control id; the notification code is taken from the high word of the
    // message's wParam.
    const std::uint32_t id = commandId & 0xFFFF;
    const bool selectionChange = HIWORD(message.wParam) == CBN_SELCHANGE;
    switch (id) {
    // The lists act only on a changed selection, but their other notifications, such as opening or
    // closing, are reported as handled too.
    case res::IDC_TEXT_FONT:
        if (selectionChange) OnFontSelected();
        return true;
    case res::IDC_TEXT_VIEW:
        if (selectionChange) OnViewSelected();
        return true;
    case res::IDC_TEXT_ROTATION_TYPE:
        if (selectionChange) OnRotationTypeSelected();
        return true;
    case res::IDC_TEXT_SIZING:
        if (selectionChange) OnSizingSelected();
        return true;
    case res::IDC_TEXT_FAVORITE: OnFavoriteButton(); return true;
    case res::IDC_TEXT_BOLD: OnBold(); return true;
    case res::IDC_TEXT_ITALIC: OnItalic(); return true;
    case res::IDC_TEXT_RELOAD: ReloadFonts(); return true;
    case res::IDC_TEXT_LOAD_FONT: LoadFontFile(); return true;
    case res::IDC_TEXT_JUSTIFY_LEFT: Justify(TEXT_JUSTIFY_LEFT); return true;
    case res::IDC_TEXT_JUSTIFY_CENTER: Justify(TEXT_JUSTIFY_CENTER); return true;
    case res::IDC_TEXT_JUSTIFY_RIGHT: Justify(TEXT_JUSTIFY_RIGHT); return true;
    case res::IDC_TEXT_JUSTIFY_FULL: Justify(TEXT_JUSTIFY_FULL); return true;
    case res::IDC_TEXT_JUSTIFY_OPTIONS: OpenJustificationDialog(); return true;
    default: return false;
    }
}
