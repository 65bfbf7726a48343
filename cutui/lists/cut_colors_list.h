#pragma once
// CQZ_MivoControlCutColors: the cut-by-colour pane's list of the job list's
// colour groups: per row a check mark, a swatch of the group's colour (white
// with a red diagonal for no colour, the pattern's picture for a pattern)
// and a thumbnail of the group's objects. Toggling and reordering rows
// changes the groups themselves and asks the dialog to refresh the cut.
#include <vector>

#include "cutter/jobs/color_groups.h"
#include "cutui/lists/cut_row_list.h"

inline constexpr char16_t kCutColorsClassName[] = u"WNDCLASS_CONTROLCUTCOLORS";

class CQZ_MivoControlCutColors : public CQZ_MivoCutRowList {
public:
    explicit CQZ_MivoControlCutColors(CQZ_MivoCutListOwner* owner);
    ~CQZ_MivoControlCutColors() override;

    bool OnAttached() override;
    // Shows these groups (not owned) from the top.
    void SetGroups(CQZ_MivoCutByColor::CUT_COLOR_GROUPS* newGroups);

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

    std::vector<CUT_COLOR_GROUP*> rows;
    CUT_COLOR_GROUP* currentGroup = nullptr;
    CQZ_MivoCutByColor::CUT_COLOR_GROUPS* groups = nullptr;
    // A small white scratch surface (24 x 16).
    DRAW_SURFACE smallSurface{};

private:
    CUT_COLOR_GROUP* GroupAt(int index);
    void DrawSwatch(const CUT_COLOR_GROUP& group, const platform::RECT& box);
};

// The row layout of the colour list.
CUT_ROW_LAYOUT CutColorsLayout();
