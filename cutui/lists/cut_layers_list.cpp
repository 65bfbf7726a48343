/*
 * Shows a two-level set of material groups as one flat run of rows in the shared row list.
 * Flattening decides which groups are rows, and drawing, clicks and counting work from that
 * result, while a drag is translated back into positions among the top groups. Choosing a row
 * reports the group to the owner; toggling or dropping changes the groups and then asks the owner
 * for a refresh.
 */
#include "cutui/lists/cut_layers_list.h"

#include "cutter/jobs/color_groups.h"
#include "cutui/lists/cut_group_rows.h"
#include "cutui/lists/cut_list_owner.h"

using namespace platform;

namespace {

constexpr int kRowHeight = 32;
constexpr int kTextGap = 12;
constexpr int kSmallWidth = 24, kSmallHeight = 16;

}  // namespace

// The grip cell is narrower than the colour list's because no swatch sits in it; thumbnails begin
// at 32 or 56.
CUT_ROW_LAYOUT CutLayersLayout() {
    CUT_ROW_LAYOUT layout;
    layout.rowHeight = kRowHeight;
    layout.gripWidth = 28;
    layout.listWidth = 400;
    layout.checkIconTop = 8;
    layout.gripMarkTop = 16;
    return layout;
}

CQZ_MivoControlCutLayers::CQZ_MivoControlCutLayers(CQZ_MivoCutListOwner* forOwner)
    : CQZ_MivoCutRowList(CutLayersLayout(), forOwner) {
    InitDrawSurface(&smallSurface);
    RegisterCutRowListClass(kCutLayersClassName);
}

CQZ_MivoControlCutLayers::~CQZ_MivoControlCutLayers() {
    FreeDrawSurface(&smallSurface);
}

bool CQZ_MivoControlCutLayers::OnAttached() {
    if (SetupDrawSurface(&smallSurface, kSmallWidth, kSmallHeight, DRAW_SURFACE_WINDOW))
        FillDrawSurface(&smallSurface, 0xFFFFFF);
    return CQZ_MivoCutRowList::OnAttached();
}

// The selection is cleared without telling the owner, which hears of a group only through
// ChooseRow.
void CQZ_MivoControlCutLayers::SetGroups(
    CQZ_MivoCutByMaterialPreset::CUT_MATERIAL_PRESET_GROUPS* newGroups) {
    groups = newGroups;
    currentGroup = nullptr;
    RebuildRows();
    UpdateScrollMaximum();
    if (host != nullptr) host->SetScrollPosition(0, 0);
}

// Counts flattened rows rather than top groups, since expanding a group changes the number of rows
// but not the number of top groups.
int CQZ_MivoControlCutLayers::RowCount() {
    RebuildRows();
    return static_cast<int>(rows.size());
}

void CQZ_MivoControlCutLayers::RebuildRows() {
    rows.clear();
    if (groups != nullptr) groups->FlattenGroups(rows);
}

CUT_MATERIAL_GROUP* CQZ_MivoControlCutLayers::GroupAt(int index) {
    RebuildRows();
    if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
    return rows[static_cast<std::size_t>(index)];
}

bool CQZ_MivoControlCutLayers::IsCurrentRow(int index) {
    return index >= 0 && index < static_cast<int>(rows.size()) &&
           rows[static_cast<std::size_t>(index)] == currentGroup;
}

bool CQZ_MivoControlCutLayers::IsRowChecked(int index) {
    return index >= 0 && index < static_cast<int>(rows.size()) &&
           rows[static_cast<std::size_t>(index)]->enabled != 0;
}

// The owner is told about a miss too, with null, so its controls do not stay on the earlier group.
bool CQZ_MivoControlCutLayers::ChooseRow(int index) {
    currentGroup = GroupAt(index);
    if (owner != nullptr) owner->OnLayerGroupChosen(currentGroup);
    return currentGroup != nullptr;
}

void CQZ_MivoControlCutLayers::ToggleRow(int index) {
    if (CUT_MATERIAL_GROUP* group = GroupAt(index)) group->SetEnabled(group->enabled == 0);
}

// `row` must not be negative: MoveRow checks `from` through GroupAt first, and the base clamps the
// drop target to 0 or more.
int CQZ_MivoControlCutLayers::TopGroupIndexForRow(int row) {
    RebuildRows();
    if (groups == nullptr) return 0;
    if (row >= static_cast<int>(rows.size())) return static_cast<int>(groups->groups.size());
    const CUT_MATERIAL_GROUP* group = rows[static_cast<std::size_t>(row)];
    const bool child = group->parent != nullptr;
    const CUT_MATERIAL_GROUP* top = child ? group->parent : group;
    for (std::size_t i = 0; i < groups->groups.size(); ++i) {
        // With A expanded to a1 and a2 and followed by B, the rows are A, a1, a2, B. Row 3 gives 1
        // for B, row 1 gives 0 + 1 = 1, the place after A, and row 4 gives 2, the end.
        if (groups->groups[i].get() == top) return static_cast<int>(i) + (child ? 1 : 0);
    }
    return static_cast<int>(groups->groups.size());
}

// Both indexes are translated before the reorder, because it works on top groups and not on rows.
void CQZ_MivoControlCutLayers::MoveRow(int from, int to) {
    CUT_MATERIAL_GROUP* moving = GroupAt(from);
    if (groups == nullptr || moving == nullptr || moving->parent != nullptr) return;
    ReorderCutGroupObject(groups->groups, TopGroupIndexForRow(from), TopGroupIndexForRow(to));
}

void CQZ_MivoControlCutLayers::AfterToggle() {
    if (owner != nullptr) owner->RefreshCutSettings(1);
}

void CQZ_MivoControlCutLayers::AfterDrop() {
    if (owner != nullptr) owner->RefreshCutSettings(1);
}

// An unnamed group with tool number 1 reads "< Default > (Tool 2)"; tool number 0 adds nothing.
std::u16string CQZ_MivoControlCutLayers::RowText(const CUT_MATERIAL_GROUP& group) {
    std::u16string text(group.name.view());
    if (text.empty()) text = u"< Default >";
    if (group.toolNumber > 0) text += u" (Tool 2)";
    return text;
}

void CQZ_MivoControlCutLayers::DrawRowContent(int index, const RECT& row) {
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    const CUT_MATERIAL_GROUP& group = *rows[static_cast<std::size_t>(index)];
    // A group with an object of its own is indented by 24 pixels more than one without.
    const int left = group.object != nullptr ? 56 : 32;
    const RECT outer{left, row.top + 3, left + 26, row.top + 29};
    const RECT inner{outer.left + 2, outer.top + 2, outer.right - 2, outer.bottom - 2};
    std::vector<CQZ_MivoObject*> objects;
    if (group.object != nullptr) objects.push_back(group.object);
    // Children are read from the group itself, so a collapsed group still pictures their objects.
    for (const auto& child : group.children) {
        if (child->object != nullptr) objects.push_back(child->object);
    }
    DrawCutRowThumbnail(&listSurface, outer, inner, objects);
    const std::u16string text = RowText(group);
    // In a 32-pixel row the text box ends 20 pixels below the row's top, and the text starts 12
    // pixels right of the thumbnail.
    const int baseline = row.top + layout.rowHeight / 2 + 4;
    SetDrawSurfaceColor(&listSurface, 0x000000);
    DrawSurfaceTextInRect(&listSurface, text.c_str(),
                          RECT{outer.right + kTextGap, row.top, row.right, baseline}, 0);
}
