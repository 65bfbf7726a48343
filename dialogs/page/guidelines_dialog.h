#pragma once
// CQZ_MivoGuidelinesDialog: "Guidelines": the horizontal and vertical
// guidelines of a page in two lists, and one guideline's type, position,
// colour, Lock and Visible to add, modify or remove. Every change goes into
// the page at once and the mat is redrawn; there is no undo step, and OK
// and Cancel both keep what was done.
#include <vector>

#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_list_view.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoGuideline;
class CQZ_MivoWorkspaceUI;
struct PAGE_DATA;

class CQZ_MivoGuidelinesDialog : public CQZ_Dialog {
public:
    CQZ_MivoGuidelinesDialog(CQZ_MivoWorkspaceUI* workspace, PAGE_DATA* page);

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    // The document unit (0 inches, 1 mm, 2 cm) for the boxes and lists.
    virtual void SetUnits(std::int32_t documentUnit);

    void FillHorizontalList();
    void FillVerticalList();
    void OnHorizontalListClick();
    void OnVerticalListClick();
    // A guideline from the controls; a duplicate of one of its type is
    // dropped.
    void AddGuideline();
    void RemoveGuideline();
    // Changing the type moves the guideline to the other list.
    void ModifyGuideline();
    void RemoveAll(bool horizontal);

    CQZ_MivoWorkspaceUI* workspace;
    PAGE_DATA* page;
    double unitFactor = 1.0;
    CQZ_MivoGuideline* current = nullptr;  // in the page's lists
    CQZ_ControlListView horizontalList, verticalList;
    CQZ_ControlDropList typeList;
    CQZ_ControlEditBoxMeasure xBox, yBox;
    CQZ_ControlColorButton colorButton;

private:
    void FillList(CQZ_ControlListView& list, bool horizontal);
    void OnListClick(bool horizontal);
    void ShowGuideline(const CQZ_MivoGuideline& guideline);
    // Type-independent fields from the controls (a box without a number
    // leaves its coordinate).
    void ReadControlsInto(CQZ_MivoGuideline& guideline);
    void EnableEditing();
    void Redraw();
};
