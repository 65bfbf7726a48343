#pragma once
// CQZ_MivoNewProjectDialog: "New Project": the name, mat size, orientation
// and unit of a new empty project. The sizes offered are seven fixed sizes
// 4.25 inches wide, the user's saved page sizes and a size typed by hand.
// OK hands the document to the open documents and makes it current;
// Cancel throws it away.
#include <memory>
#include <vector>

#include "ui/controls/control_drop_list.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
struct CUSTOM_MAT_SIZE;
struct PROJECT_DOCUMENT;

class CQZ_MivoNewProjectDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoNewProjectDialog(CQZ_MivoWorkspaceUI* workspace);
    ~CQZ_MivoNewProjectDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    // False keeps the dialog open: an empty name, or a typed size outside
    // the limits (with a message giving the range in the chosen unit).
    bool ApplyControls() override;
    bool OnInitDialog() override;
    // Enter in a box runs OK.
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    // The document unit: 0 inches, 1 millimetres, 2 centimetres.
    virtual void SetUnits(std::int32_t unit);
    virtual void OnPageSizeChanged();
    virtual void OnUnitsChanged();
    // The code of a fixed row (0 for the separator and any other row).
    virtual int GetPageSizeCode(int row);
    // The fixed row of the code; row 0 for an unknown code.
    virtual int FindPageSizeRow(int code);

    double unitFactor = 1.0;
    CQZ_ControlEditBox nameBox;
    CQZ_ControlEditBoxMeasure widthBox, heightBox;
    CQZ_ControlDropList pageSizeList, orientationList, unitsList;
    std::unique_ptr<PROJECT_DOCUMENT> document;  // until OK hands it over
    int customRowCount = 0;
    std::vector<int> pageSizeCodes;
    int fixedRowCount = 8;
    CQZ_MivoWorkspaceUI* workspace;

private:
    void RebuildCustomRows();
    // The saved page size of a custom row; null for any other row.
    const CUSTOM_MAT_SIZE* CustomEntry(int row);
    int CustomSizeRow();
    void ShowSize(double widthInches, double heightInches, int places);
    void HandOver();
    // A typed length outside 1 inch to the limit: the message, and false.
    bool CheckTypedLength(std::int32_t thousandths, std::int32_t limit);
};
