/*
 * Shows the style, shadow, weld, cut type, tool, clip mode and preset of the selected objects and
 * writes changes back to them. UpdateControls asks the selection for common values; where objects
 * differ, a list can get an extra marker row and a box a question mark. Style, size, weld, cut
 * type and tool edits share one path: BeginEdit zeroes the change counter, old values are
 * recorded, the objects are changed, and FinishEdit keeps the action only if something was
 * counted. OnCutterChanged rebuilds the cutter's lists, whose lengths give the marker rows their
 * places.
 */
#include "panels/sidebar/style_section.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cutter/models/cutter.h"
#include "cutter/models/cutter_list.h"
#include "cutter/presets/cut_material_preset.h"
#include "cutter/presets/cut_material_preset_manager.h"
#include "cutter/settings/cutter_settings.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/object/style_types.h"
#include "panels/sidebar/prop_groups.h"
#include "panels/sidebar/prop_measures.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/controls/tooltips.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

// The order here is the order of the rows in the style list, so a list index is also an index into
// this table. StyleRowOf counts on Normal at row 0 and Blackout at row 4. A corner type of -1
// marks a style without shadow corners, which OnStyleSelected applies without touching the shadow
// type.
const STYLE_LIST_ROW kStyleRows[kStyleRowCount] = {
    {res::IDS_NORMAL, STYLE_NORMAL, -1},
    {res::IDS_SHADOW_LAYER_MITERED, STYLE_SHADOW, SHADOW_POINTED},
    {res::IDS_SHADOW_LAYER_ROUNDED, STYLE_SHADOW, SHADOW_ROUNDED},
    {res::IDS_SHADOW_LAYER_STRAIGHT, STYLE_SHADOW, SHADOW_STRAIGHT},
    {res::IDS_STYLE_BLACKOUT, STYLE_BLACKOUT, -1},
    {res::IDS_STYLE_SHADOW_BLACKOUT, STYLE_SHADOW_BLACKOUT, SHADOW_POINTED},
    {res::IDS_STYLE_SHADOW_BLACKOUT_ROUNDED, STYLE_SHADOW_BLACKOUT, SHADOW_ROUNDED},
    {res::IDS_STYLE_SHADOW_BLACKOUT_STRAIGHT, STYLE_SHADOW_BLACKOUT, SHADOW_STRAIGHT},
};

// Finds the list row for a style and its corners: a shadow with rounded corners gives 2, a shadow
// blackout with straight ones gives 7. Styles that are none of the known ones show as Normal. The
// result kStyleRowCount, one past the table, is the marker row; mixed values land there, and so
// does a shadow style whose corner type has no row.
int StyleRowOf(std::int32_t style, std::int32_t cornerType, bool mixed) {
    if (mixed || style == STYLE_MIXED) return kStyleRowCount;
    if (style == STYLE_BLACKOUT) return 4;
    if (style != STYLE_SHADOW && style != STYLE_SHADOW_BLACKOUT) return 0;
    for (int row = 0; row < kStyleRowCount; ++row)
        if (kStyleRows[row].style == style && kStyleRows[row].cornerType == cornerType) return row;
    return kStyleRowCount;
}

// A result of 0 means the type has no text. OnCutterChanged leaves such a type, for instance 8,
// out of the list.
std::uint32_t CutTypeTextId(std::int32_t key) {
    switch (key) {
    case 0: return res::IDS_CUT_TYPE_PRINT_AND_CUT;
    case 1: return res::IDS_PRESET_TYPE_DRAW;
    case 2: return res::IDS_CUT_TYPE_SCORE;
    case 3: return res::IDS_CUT_TYPE_CUT_ONLY;
    case 4: return res::IDS_CUT_TYPE_PRINT_ONLY;
    case 5: return res::IDS_CUT_TYPE_COLOR_LAYER;
    case 6: return res::IDS_CUT_TYPE_FLEXCUT_SUMMA;
    case 7: return res::IDS_CUT_TYPE_FLEXCUT_PEXA;
    case 9: return res::IDS_TRACE_EDIT_NONE;
    default: return 0;
    }
}

namespace {

// Lies outside the keys that CutTypeTextId knows, so it cannot be taken for a listed type;
// ListIndexOfCutType turns it into the marker row.
constexpr std::int32_t kMixedCutType = 10;
// The appearance items' modes.
constexpr std::int32_t kRecordStroke = 2;
constexpr std::int32_t kRecordWeld = 4;
constexpr std::int32_t kRecordCutType = 5;
constexpr std::int32_t kRecordTool = 6;
constexpr std::int32_t kRecordPreset = 7;
// The types a cutter's settings offer when no cutter is chosen.
const std::vector<std::int32_t> kGenericCutTypes = {0, 1, 3, 4};

constexpr int kPlaces = 3;

// The size box's arrows by the document's units.
void SizeSpinOf(std::int32_t documentUnits, double& maximum, double& step) {
    // Units without a case of their own get 10 and 0.1; the -1 that InitSectionControls passes
    // when there is no document ends up there too.
    switch (documentUnits) {
    case 0: maximum = 10, step = 0.05; break;
    case 1: maximum = 200, step = 5; break;
    case 2: maximum = 20, step = 0.2; break;
    default: maximum = 10, step = 0.1; break;
    }
}

bool IsShadowStyle(std::int32_t style) {
    return style == STYLE_SHADOW || style == STYLE_SHADOW_BLACKOUT;
}

}  // namespace

CQZ_MivoPropertiesSectionUI4Style::CQZ_MivoPropertiesSectionUI4Style(CQZ_MivoPropertiesUI4* owner)
    : CQZ_MivoPropertiesSectionUI4(owner, PROP_ENTRY_STYLE) {
    preferredHeight = 218;
}

CQZ_MivoPropertiesSectionUI4Style::~CQZ_MivoPropertiesSectionUI4Style() = default;

std::uint32_t CQZ_MivoPropertiesSectionUI4Style::TemplateId() const {
    return res::IDD_PROP_STYLE;
}

CQZ_MivoWorkspaceUI* CQZ_MivoPropertiesSectionUI4Style::Workspace() {
    return broadcast != nullptr ? broadcast->workspace : nullptr;
}

PROJECT_DOCUMENT* CQZ_MivoPropertiesSectionUI4Style::Document() {
    CQZ_MivoWorkspaceUI* workspace = Workspace();
    return workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
}

SELECTION_SET* CQZ_MivoPropertiesSectionUI4Style::Selection() {
    CQZ_MivoWorkspaceUI* workspace = Workspace();
    // The page selection is asked for only while a document is open, so callers have to expect
    // null and test for it before starting an edit.
    if (workspace == nullptr || Document() == nullptr) return nullptr;
    return GetPageSelection(workspace->CurrentEditPage());
}

CQZ_MivoCutter* CQZ_MivoPropertiesSectionUI4Style::PrimaryCutter() {
    CUTTER_LIST* list = FindCutterListById(kUserCutterListId);
    // Null when the list is not found or has no current cutter; the lists then fall back to the
    // generic cut types and a single tool.
    return list != nullptr ? list->current : nullptr;
}

// Set-up.

bool CQZ_MivoPropertiesSectionUI4Style::CreateSectionControls() {
    styleList.AttachToDlgItem(res::IDC_STYLE_LIST, window, dialogNumber);
    sizeBox.AttachToDlgItem(res::IDC_STYLE_SIZE, window, dialogNumber);
    miterBox.AttachToDlgItem(res::IDC_STYLE_MITER, window, dialogNumber);
    weldBox.AttachToDlgItem(res::IDC_STYLE_WELD, window, dialogNumber);
    cutTypeList.AttachToDlgItem(res::IDC_STYLE_CUT_TYPE, window, dialogNumber);
    toolList.AttachToDlgItem(res::IDC_STYLE_TOOL, window, dialogNumber);
    clipList.AttachToDlgItem(res::IDC_STYLE_CLIP, window, dialogNumber);
    presetList.AttachToDlgItem(res::IDC_STYLE_PRESET, window, dialogNumber);
    editPresets.AttachToDlgItem(res::IDC_STYLE_EDIT_PRESETS, window, dialogNumber);
    // The tooltips are tied to window handles, so they come after the controls have been attached
    // to their dialog items.
    CreateTooltipWindow(tooltipWindow, window);
    AddTooltipById(tooltipWindow, styleList.window, res::IDS_TIP_STYLE_LIST);
    AddTooltipById(tooltipWindow, sizeBox.window, res::IDS_TIP_SHADOW_SIZE);
    AddTooltipById(tooltipWindow, miterBox.window, res::IDS_TIP_MITER);
    AddTooltipById(tooltipWindow, weldBox.window, res::IDS_TIP_WELD);
    AddTooltipById(tooltipWindow, cutTypeList.window, res::IDS_TIP_CUT_LINE_TYPE);
    return true;
}

bool CQZ_MivoPropertiesSectionUI4Style::InitSectionControls() {
    styleList.ResetContent();
    // Added in table order, which is what lets OnStyleSelected use the chosen list index on
    // kStyleRows directly.
    for (const STYLE_LIST_ROW& row : kStyleRows) styleList.AddStringById(row.textId);
    styleList.SetCurSel(0);
    toolList.ResetContent();
    clipList.ResetContent();
    // OnClippingSelected switches on these row numbers, 0 for none, 1 for the path and 2 for the
    // mask, and UpdateControls selects the common clip mode as a row. The three lines must keep
    // their order.
    clipList.AddStringById(res::IDS_TRACE_EDIT_NONE);
    clipList.AddStringById(res::IDS_CLIP_PATH);
    clipList.AddStringById(res::IDS_CLIP_MASK);
    clipList.SetCurSel(0);
    presetList.ResetContent();
    // The preset controls stay hidden, yet the list behind them is still filled and selected,
    // because OnCutLineTypeSelected reads the current preset from its row.
    for (std::uint32_t id : {res::IDC_STYLE_PRESET_LABEL, res::IDC_STYLE_PRESET,
                             res::IDC_STYLE_EDIT_PRESETS})
        ShowWindow(GetDlgItem(window, static_cast<int>(id)), SW_HIDE);
    PROJECT_DOCUMENT* document = Document();
    double maximum = 10, step = 0.1;
    SizeSpinOf(document != nullptr ? document->displayUnits : -1, maximum, step);
    sizeBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::SignedDecimal));
    sizeBox.CreateSpinArrows(0, maximum, step);
    miterBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::SignedDecimal));
    miterBox.CreateSpinArrows(0, 10, 1);
    // The cast gives both elements the same pointer type, without which the braced list could not
    // be deduced.
    for (CQZ_ControlEditBox* box : {static_cast<CQZ_ControlEditBox*>(&sizeBox), &miterBox}) {
        box->returnFlags |= EDIT_RETURN_NEXT_CONTROL;
        box->SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, box);
        box->ownerDialog = this;
        // The arrows of both boxes end in the same handler, which tells them apart by the window
        // of the box it is given.
        box->valueEvent.AddHandler(this, &CQZ_MivoPropertiesSectionUI4Style::OnSizeStepped);
    }
    cutTypeList.ResetContent();
    // List and keys are always emptied together: row i of the list stands for the type in
    // cutTypeKeys[i]. Both stay empty until OnCutterChanged fills them.
    cutTypeKeys.clear();
    FitWindowToPreferredHeight();
    return true;
}

void CQZ_MivoPropertiesSectionUI4Style::SetUnits(std::int32_t documentUnits) {
    const SIDE_BAR_UNIT* unit = SideBarUnitOf(documentUnits);
    if (unit == nullptr) {
        sizeBox.SetUnit(SideBarUnitOf(0)->measureUnit, true);
        return;
    }
    // Sizes are kept in inches and shown multiplied by this factor. At 25.4 units per inch a
    // shadow of 0.5 shows as 12.7, and ApplyShadowSize divides by the same factor on the way back.
    unitFactor = unit->perInch;
    sizeBox.SetUnit(unit->measureUnit, true);
    double maximum = 10, step = 0.1;
    SizeSpinOf(documentUnits, maximum, step);
    // The arrows were created once with the limits of the units at that time, so a change of units
    // has to replace the maximum and the step.
    sizeBox.decimalMaximum = maximum;
    sizeBox.decimalStep = step;
}

void CQZ_MivoPropertiesSectionUI4Style::OnUnitsChanged() {
    if (PROJECT_DOCUMENT* document = Document()) SetUnits(document->displayUnits);
}

// Markers and keys.

void CQZ_MivoPropertiesSectionUI4Style::ShowMarker(CQZ_ControlDropList& list, bool& shown,
                                                   bool mixed, int at) {
    // The row is inserted or deleted only when the state changes, so repeated calls do not pile up
    // markers. The flag has to match the list's real content, and the index has to be the same for
    // removing as it was for inserting; otherwise a real entry would be deleted.
    if (mixed && !shown) {
        list.InsertString(kStyleListMixedMarker, at);
        shown = true;
    } else if (!mixed && shown) {
        list.DeleteString(at);
        shown = false;
    }
}

void CQZ_MivoPropertiesSectionUI4Style::ShowStyleMixed(bool mixed) {
    ShowMarker(styleList, styleMarker, mixed, kStyleRowCount);
}

void CQZ_MivoPropertiesSectionUI4Style::ShowCutTypeMixed(bool mixed) {
    // The marker goes right behind the last type, at the row ListIndexOfCutType returns for the
    // mixed type. It has no entry in cutTypeKeys.
    ShowMarker(cutTypeList, cutTypeMarker, mixed, static_cast<int>(cutTypeKeys.size()));
}

void CQZ_MivoPropertiesSectionUI4Style::ShowToolMixed(bool mixed) {
    ShowMarker(toolList, toolMarker, mixed, toolCount);
}

void CQZ_MivoPropertiesSectionUI4Style::ShowPresetMixed(bool mixed) {
    ShowMarker(presetList, presetMarker, mixed, presetCount);
}

std::int32_t CQZ_MivoPropertiesSectionUI4Style::KeyAt(int index) const {
    // Both an empty selection and the marker row give -1, which OnCutLineTypeSelected takes as no
    // type chosen.
    if (index < 0 || index >= static_cast<int>(cutTypeKeys.size())) return -1;
    return cutTypeKeys[static_cast<std::size_t>(index)];
}

int CQZ_MivoPropertiesSectionUI4Style::ListIndexOfCutType(std::int32_t type) const {
    // With the keys 0, 1, 3 and 4 in the list, type 3 is at row 2, the mixed type at row 4, and
    // type 2 gives -1 because it is not offered.
    if (type == kMixedCutType) return static_cast<int>(cutTypeKeys.size());
    for (std::size_t i = 0; i < cutTypeKeys.size(); ++i)
        if (cutTypeKeys[i] == type) return static_cast<int>(i);
    return -1;
}

// The cutter.

void CQZ_MivoPropertiesSectionUI4Style::OnCutterChanged() {
    CQZ_MivoCutter* cutter = PrimaryCutter();
    CQZ_MivoCutterSettings* settings = cutter != nullptr ? cutter->GetSettings() : nullptr;
    std::vector<std::int32_t> keys = kGenericCutTypes;
    toolCount = 1;
    if (settings != nullptr) {
        // A cutter that reports no tool holders still counts as having one tool.
        toolCount = std::max(1, settings->toolHolderCount);
        settings->GetCutDrawTypes(keys);
    }
    // The tool list is filled and shown only when there is a choice to make, that is from two
    // tools up.
    const bool tools = toolCount >= 2;
    toolList.ResetContent();
    // The reset has removed the marker row along with the others. If the flag stayed set,
    // ShowMarker would skip the next insertion or delete a real row.
    toolMarker = false;
    if (tools) {
        for (int i = 1; i <= toolCount; ++i) {
            const std::string number = std::to_string(i);
            // The number consists of ASCII digits only, so widening it character by character
            // gives correct UTF-16.
            toolList.AddString(std::u16string(number.begin(), number.end()).c_str());
        }
        toolList.SetCurSel(0);
    }
    toolList.Show(tools);
    ShowWindow(GetDlgItem(window, res::IDC_STYLE_TOOL_LABEL), tools ? SW_SHOW : SW_HIDE);
    // Only types with a text get an entry; each entry keeps its type.
    const int remembered = cutTypeList.GetCurSel();
    cutTypeList.ResetContent();
    cutTypeKeys.clear();
    cutTypeMarker = false;
    for (std::int32_t key : keys) {
        const std::uint32_t textId = CutTypeTextId(key);
        if (textId == 0) continue;
        cutTypeList.AddStringById(textId);
        cutTypeKeys.push_back(key);
    }
    // The row chosen before the reset is taken up again if the new list still reaches that far. If
    // the marker was selected and the list keeps its length, the row is one too high, and the
    // selection goes to type 0 instead.
    if (remembered >= 0 && remembered < static_cast<int>(cutTypeKeys.size()))
        cutTypeList.SetCurSel(remembered);
    else
        cutTypeList.SetCurSel(ListIndexOfCutType(0));
    for (std::uint32_t id : {res::IDC_STYLE_PRESET_LABEL, res::IDC_STYLE_PRESET,
                             res::IDC_STYLE_EDIT_PRESETS})
        ShowWindow(GetDlgItem(window, static_cast<int>(id)), SW_HIDE);
    FillPresetList();
}

void CQZ_MivoPropertiesSectionUI4Style::FillPresetList() {
    presetCount = 1;
    presetList.ResetContent();
    presetMarker = false;
    CQZ_MivoCutter* cutter = PrimaryCutter();
    CQZ_MivoCutterSettings* settings = cutter != nullptr ? cutter->GetSettings() : nullptr;
    if (settings == nullptr) return;
    std::vector<CQZ_String> names;
    settings->FillMaterialPresetList(names);
    for (const CQZ_String& name : names) presetList.AddString(name.c_str());
    // Counted straight after the refill, before a marker can be added, so the number covers the
    // presets alone and also gives the marker's row.
    presetCount = presetList.GetCount();
}

void CQZ_MivoPropertiesSectionUI4Style::SelectCommonPreset(std::int32_t commonCutType) {
    SELECTION_SET* selection = Selection();
    if (selection == nullptr) return;
    CQZ_MivoCutMaterialPreset common;
    const bool mixed = selection->GetCommonCutMaterialPreset(common) == QUERY_MIXED;
    // The marker has to be in the list before the next lines can select its row.
    ShowPresetMixed(mixed);
    if (mixed) {
        presetList.SetCurSel(presetCount);
        return;
    }
    CQZ_MivoCutter* cutter = PrimaryCutter();
    const int index = cutter != nullptr ? cutter->FindMaterialPresetIndex(&common) : -1;
    if (index >= 0) presetList.SetCurSel(index);
    else presetList.SetCurSel(commonCutType == 1 ? presetCount + 1 : presetCount);
}

void CQZ_MivoPropertiesSectionUI4Style::RefreshPresetSelection() {
    SELECTION_SET* selection = Selection();
    if (selection == nullptr) return;
    // The refill comes first because it clears the marker flag and sets presetCount, and
    // SelectCommonPreset relies on both.
    FillPresetList();
    int cutType = 0;
    selection->GetCommonCutDrawType(cutType);
    SelectCommonPreset(cutType);
}

// Showing the selection.

void CQZ_MivoPropertiesSectionUI4Style::ShowShadowControls(std::int32_t style,
                                                           std::int32_t cornerType) {
    const bool shadow = IsShadowStyle(style);
    // The miter limit matters only for pointed corners, so its box and label show for a shadow of
    // that kind and stay hidden for rounded and straight ones. Any style that has no shadow hides
    // the size as well.
    const bool miter = shadow && cornerType == SHADOW_POINTED;
    ShowWindow(GetDlgItem(window, res::IDC_STYLE_SIZE_LABEL), shadow ? SW_SHOW : SW_HIDE);
    sizeBox.Show(shadow);
    ShowWindow(GetDlgItem(window, res::IDC_STYLE_MITER_LABEL), miter ? SW_SHOW : SW_HIDE);
    miterBox.Show(miter);
}

void CQZ_MivoPropertiesSectionUI4Style::UpdateControls() {
    PROJECT_DOCUMENT* document = Document();
    if (document == nullptr) return;
    for (std::uint32_t id : {res::IDC_STYLE_PRESET_LABEL, res::IDC_STYLE_PRESET,
                             res::IDC_STYLE_EDIT_PRESETS})
        ShowWindow(GetDlgItem(window, static_cast<int>(id)), SW_HIDE);
    SetUnits(document->displayUnits);
    SELECTION_SET* selection = Selection();
    // A missing selection counts as zero objects, so the return below covers it and the code after
    // it can use the pointer without another test.
    const int count = selection != nullptr ? selection->CountLeafObjects(nullptr) : 0;
    if (count < 1) {
        cutTypeList.SetCurSel(ListIndexOfCutType(0));
        ShowShadowControls(STYLE_NORMAL, 0);
        EnableControls(false);
        return;
    }
    int style = STYLE_NORMAL, corner = SHADOW_POINTED;
    double size = 0.0, amount = 0.0;
    const bool styleMixed = selection->GetCommonLayerStyle(style) == QUERY_MIXED;
    const int cornerQuery = selection->GetCommonShadowType(corner);
    // No answer about corners is treated as pointed, whatever the call may have left in the
    // variable.
    if (cornerQuery == QUERY_EMPTY) corner = SHADOW_POINTED;
    const bool cornerMixed = cornerQuery == QUERY_MIXED;
    const bool sizeMixed = selection->GetCommonShadowSize(size) == QUERY_MIXED;
    const bool amountMixed = selection->GetCommonStyleAmount(amount) == QUERY_MIXED;
    // The style list joins style and corners in one row, so either of them can make it mixed: one
    // rounded and one straight shadow share a style but still need the marker.
    const bool anyStyleMixed = styleMixed || cornerMixed || style == STYLE_MIXED;
    // This comes before the selection is set, since the marker row may not exist until now.
    ShowStyleMixed(anyStyleMixed);
    styleList.SetCurSel(StyleRowOf(style, corner, anyStyleMixed));
    // The plain box's text: a measure box would read "?" as a number.
    if (sizeMixed) sizeBox.CQZ_ControlEditBox::SetText(u"?", true);
    else sizeBox.SetDouble(size * unitFactor, 0, kPlaces, true);
    if (amountMixed) miterBox.SetText(u"?", true);
    else miterBox.SetDouble(amount, 0, kPlaces, true);
    ShowShadowControls(style, corner);
    // Weld: checked or not when all agree, indeterminate otherwise.
    int weld = -1;
    // Folds the objects' answers into one value, where -1 means none seen yet and 2 means they
    // differ. Answers of 1, 1 and 0 lead to 1, 1 and then 2, and once the value is 2 no later
    // object changes it back.
    for (CQZ_MivoObject* object : selection->objects) {
        std::uint8_t flag = 0;
        const int answer = object->GetWeld(flag);
        const int value = answer == QUERY_MIXED ? 2 : (flag != 0 ? 1 : 0);
        weld = weld < 0 ? value : (weld == value ? weld : 2);
    }
    const WPARAM weldState =
        weld == 1 ? BST_CHECKED : (weld == 2 ? BST_INDETERMINATE : BST_UNCHECKED);
    // Setting the state by message is not a click, so showing the selection does not start a weld
    // edit.
    SendMessageW(weldBox.window, BM_SETCHECK, weldState, 0);
    int cutType = 0;
    const bool cutTypeMixed = selection->GetCommonCutDrawType(cutType) == QUERY_MIXED;
    ShowCutTypeMixed(cutTypeMixed);
    cutTypeList.SetCurSel(ListIndexOfCutType(cutTypeMixed ? kMixedCutType : cutType));
    int tool = 0;
    const bool toolMixed = selection->GetCommonToolIndex(tool) == QUERY_MIXED;
    ShowToolMixed(toolMixed);
    // The marker sits one past the last tool, so toolCount is its row; otherwise the tool index is
    // the row itself.
    toolList.SetCurSel(toolMixed ? toolCount : tool);
    int clip = 0;
    const int clipQuery = selection->GetCommonClipMode(clip);
    if (clipQuery == QUERY_EMPTY) clipList.SetCurSel(0);
    else if (clipQuery == QUERY_UNIFORM) clipList.SetCurSel(clip);
    SelectCommonPreset(cutType);
    EnableControls(true);
}

void CQZ_MivoPropertiesSectionUI4Style::EnableControls(bool enable) {
    // The list type is spelled out because the controls are of different classes and have only the
    // base pointer in common.
    for (CQZ_Control* control : std::initializer_list<CQZ_Control*>{
             &styleList, &sizeBox, &weldBox, &cutTypeList, &toolList, &presetList, &editPresets})
        if (control->window != nullptr) control->Enable(enable);
    bool clipping = false;
    if (SELECTION_SET* selection = enable ? Selection() : nullptr) {
        const std::vector<CQZ_MivoObject*>& objects = selection->objects;
        // Clipping takes at least two shapes: two selected objects, or a single group with two or
        // more children. When the section is being disabled the selection is not even asked for,
        // and the list is disabled too.
        clipping = objects.size() >= 2 ||
                   (objects.size() == 1 && objects[0]->type == OBJECT_TYPE_GROUP &&
                    objects[0]->children.size() >= 2);
    }
    clipList.Enable(clipping);
}

// Edits.

std::unique_ptr<CQZ_UndoAction_Mivo> CQZ_MivoPropertiesSectionUI4Style::BeginEdit(
    std::uint32_t nameId) {
    CQZ_MivoWorkspaceUI* workspace = Workspace();
    if (workspace == nullptr) return nullptr;
    CQZ_String name;
    name.LoadResource(nameId);
    std::unique_ptr<CQZ_UndoAction_Mivo> action = workspace->CreateUndoAction(name, 0);
    if (action != nullptr) action->BeginEdit(0);
    // The counter is shared, so it may still hold earlier changes. Starting from zero lets
    // FinishEdit tell whether this edit changed anything.
    SetChangeCounter(0);
    return action;
}

bool CQZ_MivoPropertiesSectionUI4Style::FinishEdit(std::unique_ptr<CQZ_UndoAction_Mivo> action) {
    CQZ_MivoWorkspaceUI* workspace = Workspace();
    // Has to be read before the next line clears it for whatever edit comes after.
    const bool changed = GetChangeCounter() != 0;
    SetChangeCounter(0);
    // An edit that counted no change is dropped here together with its action, so it leaves no
    // empty step in the undo list.
    if (!changed || action == nullptr || workspace == nullptr) return false;
    // The items are committed and the edit is ended before the workspace takes ownership; after
    // the move the pointer is empty.
    action->CommitItems();
    action->EndEdit(0);
    workspace->AddUndoAction(std::move(action));
    return true;
}

void CQZ_MivoPropertiesSectionUI4Style::RedrawMat() {
    if (CQZ_MivoWorkspaceUI* workspace = Workspace()) workspace->RedrawMat(MAT_REDRAW_NONE);
}

void CQZ_MivoPropertiesSectionUI4Style::OnStyleSelected() {
    SELECTION_SET* selection = Selection();
    // The action is begun only when there is a selection, so the single null test below covers
    // both cases.
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        selection != nullptr ? BeginEdit(res::IDS_UNDO_STYLE) : nullptr;
    if (action == nullptr) return;
    // Recorded before anything is changed, because undo needs the old values.
    selection->RecordAppearanceItems(*action);
    const int row = styleList.GetCurSel();
    // Choosing the marker row, or having no row at all, applies Normal, the first entry of the
    // table. It also keeps the index within the table's bounds.
    const bool marker = row < 0 || row >= kStyleRowCount;
    const STYLE_LIST_ROW& chosen = kStyleRows[marker ? 0 : row];
    if (chosen.cornerType < 0) {
        selection->SetLayerStyle(chosen.style, true);
    } else {
        selection->BakeParentTransforms(TRANSFORM_NONE);
        selection->SetLayerStyle(chosen.style, false);
        selection->SetShadowType(chosen.cornerType);
    }
    // The objects have just been given one style, so the marker no longer applies. If it was the
    // chosen row, the selection disappears with it and is moved to Normal.
    ShowStyleMixed(false);
    if (marker) styleList.SetCurSel(0);
    selection->RefreshAttachments(REBUILD_NONE);
    if (FinishEdit(std::move(action))) {
        RedrawMat();
        if (CQZ_MivoWorkspaceUI* workspace = Workspace()) workspace->RefreshPropertiesPanel();
    }
    ShowShadowControls(chosen.style, chosen.cornerType);
}

void CQZ_MivoPropertiesSectionUI4Style::ApplyShadowSize() {
    SELECTION_SET* selection = Selection();
    double typed = 0.0;
    // A question mark stands for differing sizes and must not overwrite them, and a text that is
    // not a finite number is ignored as well. The test of the factor protects the division below.
    if (selection == nullptr || sizeBox.IsQuestionMark() || !sizeBox.GetDouble(typed) ||
        !std::isfinite(typed) || unitFactor <= 0.0)
        return;
    const double inches = typed / unitFactor;
    std::unique_ptr<CQZ_UndoAction_Mivo> action = BeginEdit(res::IDS_UNDO_SHADOW_SIZE);
    if (action == nullptr) return;
    selection->RecordAppearanceItems(*action);
    selection->SetShadowSize(inches);
    // Done after the size is set and before the edit is finished, so changes it counts belong to
    // the same undo step.
    selection->RefreshAttachments(REBUILD_NONE);
    int corner = 0;
    ShowStyleMixed(selection->GetCommonShadowType(corner) == QUERY_MIXED);
    if (FinishEdit(std::move(action))) {
        RedrawMat();
        if (CQZ_MivoWorkspaceUI* workspace = Workspace()) workspace->RefreshPropertiesPanel();
    }
}

void CQZ_MivoPropertiesSectionUI4Style::CommitMiter() {
    // The corner limit is read and not applied: what it should change on
    // the objects is not settled.
    double value = 0.0;
    if (!miterBox.IsQuestionMark()) miterBox.GetDouble(value);
}

void CQZ_MivoPropertiesSectionUI4Style::OnWeld() {
    SELECTION_SET* selection = Selection();
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        selection != nullptr ? BeginEdit(res::IDS_UNDO_WELD) : nullptr;
    if (action == nullptr) return;
    selection->RecordSimpleAppearanceItems(*action, kRecordWeld);
    // Only a checked box sets the weld; an indeterminate one counts as unchecked and clears it on
    // the selected objects.
    const bool checked = SendMessageW(weldBox.window, BM_GETCHECK, 0, 0) == BST_CHECKED;
    for (CQZ_MivoObject* object : selection->objects) object->SetWeld(checked ? 1 : 0);
    FinishEdit(std::move(action));
}

void CQZ_MivoPropertiesSectionUI4Style::OnCutLineTypeSelected() {
    SELECTION_SET* selection = Selection();
    const std::int32_t type = KeyAt(cutTypeList.GetCurSel());
    // The marker row changes nothing.
    if (selection == nullptr || type < 0) return;
    std::unique_ptr<CQZ_UndoAction_Mivo> action = BeginEdit(res::IDS_UNDO_CUT_DRAW);
    if (action == nullptr) return;
    // The preset and the stroke may follow the type: they are kept too.
    selection->RecordSimpleAppearanceItems(*action, kRecordCutType);
    selection->RecordSimpleAppearanceItems(*action, kRecordPreset);
    selection->RecordSimpleAppearanceItems(*action, kRecordStroke);
    selection->SetCutDrawType(type);
    CQZ_MivoCutter* cutter = PrimaryCutter();
    const int row = presetList.GetCurSel();
    // Row 0 and the marker row yield no preset here: with a presetCount of 4 only the rows 1 to 3
    // are looked up.
    CQZ_MivoCutMaterialPreset* current =
        cutter != nullptr && row > 0 && row < presetCount ? cutter->GetMaterialPresetAt(row)
                                                          : nullptr;
    const bool currentDraws = current != nullptr && current->GetAction() == PRESET_ACTION_DRAW;
    // Type 1 needs a preset that draws. If the current one does not, the manager's first such
    // preset is selected and given to the objects; if there is none, the preset stays as it is.
    // The stroke type is set in either case.
    if (type == 1) {
        if (!currentDraws) {
            CQZ_MivoCutMaterialPresetManager* manager =
                cutter != nullptr ? cutter->GetMaterialPresetManager() : nullptr;
            int index = -1;
            CQZ_MivoCutMaterialPreset* draw =
                manager != nullptr ? manager->GetFirstDrawPreset(&index) : nullptr;
            if (draw != nullptr) {
                ShowPresetMixed(false);
                presetList.SetCurSel(index);
                selection->SetCutMaterialPreset(draw);
            }
        }
        selection->SetStrokeType(2);
    } else if ((type == 0 || type == 2 || type == 3) && currentDraws) {
        // The types 0, 2 and 3 take a drawing preset off the objects again. Other types, such as
        // 4, leave it in place.
        ShowPresetMixed(false);
        presetList.SetCurSel(presetCount);
        selection->SetCutMaterialPreset(nullptr);
    }
    if (FinishEdit(std::move(action))) RedrawMat();
}

void CQZ_MivoPropertiesSectionUI4Style::OnToolSelected() {
    const int index = toolList.GetCurSel();
    // The marker's row equals toolCount, so choosing it changes neither the cutter nor the
    // objects.
    if (index < 0 || index >= toolCount) return;
    CQZ_MivoCutter* cutter = PrimaryCutter();
    if (CQZ_MivoCutterSettings* settings = cutter != nullptr ? cutter->GetSettings() : nullptr)
        settings->SetCurrentToolHolder(index);
    SELECTION_SET* selection = Selection();
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        selection != nullptr ? BeginEdit(res::IDS_UNDO_TOOL) : nullptr;
    if (action != nullptr) {
        selection->RecordSimpleAppearanceItems(*action, kRecordTool);
        for (CQZ_MivoObject* object : selection->objects) object->SetToolIndex(index);
        FinishEdit(std::move(action));
    }
    // Runs last, so that the preset list is rebuilt with the new holder and the new tool indexes
    // already in place.
    RefreshPresetSelection();
}

void CQZ_MivoPropertiesSectionUI4Style::OnClippingSelected() {
    CQZ_MivoWorkspaceUI* workspace = Workspace();
    if (workspace == nullptr) return;
    // The work is left to the workspace's own object commands, so no undo action is begun here.
    // Without a valid row the method returns before the menus are adjusted.
    switch (clipList.GetCurSel()) {
    case 0: workspace->OnObjectReleaseClip(); break;
    case 1: workspace->OnObjectSetClipPath(); break;
    case 2: workspace->OnObjectSetMask(); break;
    default: return;
    }
    workspace->AdjustObjectMenus(true, Selection());
}

// Notifications.

void CQZ_MivoPropertiesSectionUI4Style::OnSizeStepped(CQZ_ControlEditBox* box) {
    // An arrow step takes the same path as a notification from the box, with its window as the
    // sender. A null box becomes a null sender, which is turned down there.
    OnControlNotify(0, reinterpret_cast<LPARAM>(box != nullptr ? box->window : nullptr));
}

bool CQZ_MivoPropertiesSectionUI4Style::OnControlNotify(WPARAM, LPARAM control) {
    const HWND sender = reinterpret_cast<HWND>(control);
    if (sender == nullptr) return false;
    if (sender == sizeBox.window) ApplyShadowSize();
    else if (sender == miterBox.window) CommitMiter();
    else return false;
    return true;
}

bool CQZ_MivoPropertiesSectionUI4Style::OnCommand(std::uint32_t commandId,
                                                  DIALOG_MESSAGE& message) {
    // The high word of wParam holds the notification code. Other codes, such as the list opening
    // or gaining focus, are reported as handled but start no edit.
    const bool selectionChange = HIWORD(message.wParam) == CBN_SELCHANGE;
    switch (commandId & 0xFFFF) {
    case res::IDC_STYLE_LIST:
        if (selectionChange) OnStyleSelected();
        return true;
    case res::IDC_STYLE_CUT_TYPE:
        if (selectionChange) OnCutLineTypeSelected();
        return true;
    case res::IDC_STYLE_TOOL:
        if (selectionChange) OnToolSelected();
        return true;
    case res::IDC_STYLE_CLIP:
        if (selectionChange) OnClippingSelected();
        return true;
    case res::IDC_STYLE_PRESET: return true;  // the list is never shown
    case res::IDC_STYLE_WELD: OnWeld(); return true;
    case res::IDC_STYLE_EDIT_PRESETS: return true;
    default: return false;
    }
}
