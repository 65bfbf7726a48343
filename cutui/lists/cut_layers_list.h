#pragma once
// CQZ_MivoControlCutLayers: the layers pane's list of the job list's
// material-preset groups: per row a check mark, a thumbnail of the group's
// objects and its name ("< Default >" for the unnamed group, " (Tool 2)"
// after the name of a group for the second tool holder). A group's child
// groups follow it when it is expanded. Choosing a row tells the pane,
// which shows that group's preset; toggling and reordering change the
// groups and ask the dialog to refresh the cut.
//
// The rows the list counts are the rows it shows (a collapsed group's
// children are not counted), so scrolling and drop targets never reach
// past the last row shown. A drag moves top groups only: a child row does
// not move, and a drop among a group's children lands after that group.
#include <vector>

#include "cutter/jobs/material_groups.h"
#include "cutui/lists/cut_row_list.h"

inline constexpr char16_t kCutLayersClassName[] = u"WNDCLASS_CONTROLCUTLAYERS";

class CQZ_MivoControlCutLayers : public CQZ_MivoCutRowList {
public:
    explicit CQZ_MivoControlCutLayers(CQZ_MivoCutListOwner* owner);
    ~CQZ_MivoControlCutLayers() override;

    bool OnAttached() override;
    void SetGroups(CQZ_MivoCutByMaterialPreset::CUT_MATERIAL_PRESET_GROUPS* newGroups);

    int RowCount() override;
    void RebuildRows() override;
    bool IsCurrentRow(int index) override;
    bool IsRowChecked(int index) override;
    bool ChooseRow(int index) override;
    void ToggleRow(int index) override;
    void MoveRow(int from, int to) override;
    void AfterToggle() override;
    void AfterDrop() override;
    void DrawRowContent(int index, const platform::RECT& row) override;

    // The text of a row: the name or "< Default >", and " (Tool 2)" for
    // the second tool holder.
    static std::u16string RowText(const CUT_MATERIAL_GROUP& group);

    std::vector<CUT_MATERIAL_GROUP*> rows;
    CUT_MATERIAL_GROUP* currentGroup = nullptr;
    CQZ_MivoCutByMaterialPreset::CUT_MATERIAL_PRESET_GROUPS* groups = nullptr;
    DRAW_SURFACE smallSurface{};

private:
    CUT_MATERIAL_GROUP* GroupAt(int index);
    // The index among the top groups that a row index stands for when a
    // group is dropped there.
    int TopGroupIndexForRow(int row);
};

CUT_ROW_LAYOUT CutLayersLayout();
