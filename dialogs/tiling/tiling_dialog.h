#pragma once
// CQZ_MivoTilingDialog: Effects > "Tiling". Edits how the current page's
// design is divided into tiles: columns and rows evenly spaced, of a fixed
// size or laid out by hand in the preview, with optional overlaps. The
// dialog works on its own copy of the page's tiling and writes it back on
// OK or Export only; Make Pages turns every tile that holds something into
// a page of its own ("Tile 1", "Tile 2", ...) as one undo step.
//
// Counts are kept inside 1..500 and sizes inside their boxes' ranges, also
// when typed: a count of 0 or a size of 0 never reaches the grid.
#include <cstdint>
#include <memory>
#include <vector>

#include "cutter/tiling/tiling_data.h"
#include "dialogs/tiling/tile_preview.h"
#include "ui/browser/web_browser_control.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;
struct PAGE_DATA;

// The edit modes of the tool buttons.
enum TILE_EDIT_MODE : int {
    TILE_EDIT_LINE_HORIZONTAL = 0,  // a horizontal line through all tiles
    TILE_EDIT_SPLIT_HORIZONTAL = 1,  // a horizontal split of one tile
    TILE_EDIT_LINE_VERTICAL = 2,
    TILE_EDIT_SPLIT_VERTICAL = 3,
    TILE_EDIT_REMOVE = 4,
};

// The range of a column or row count.
inline constexpr int kTileCountMinimum = 1;
inline constexpr int kTileCountMaximum = 500;

// What a value box allows in the document's unit.
struct TILING_BOX_RANGE {
    double minimum;
    double maximum;
    double step;
};
// The fixed width or height box (shown unit), by document unit.
TILING_BOX_RANGE TilingSizeRange(std::int32_t documentUnit);
// The overlap boxes (shown unit), by document unit.
TILING_BOX_RANGE TilingOverlapRange(std::int32_t documentUnit);
// A typed count brought into 1..500 (truncated towards zero first).
int ClampTileCount(double typed);

class CQZ_MivoTilingDialog : public CQZ_Dialog {
public:
    CQZ_MivoTilingDialog(CQZ_MivoWorkspaceUI* workspace, CQZ_MivoTilingData* pageTiling);
    ~CQZ_MivoTilingDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;

    // Factor, unit texts and the overlap boxes' range for the document unit.
    virtual void SetUnits(std::int32_t documentUnit);
    // Both mode lists and both value boxes from the edited tiling; the
    // preview calls it after a split or an edge drag.
    void RefreshGridControls();
    // The count (evenly spaced) or the width (fixed size) in its box; the
    // box is hidden for a custom layout. The row box likewise.
    void ShowColumnValue();
    void ShowRowValue();
    void OnColumnModeChanged();
    void OnRowModeChanged();
    // One column and one row again over the page's design; overlaps kept.
    void ResetGrid();
    // A page per tile that holds something; ends the dialog with OK.
    void MakePages();
    // The tool buttons' checked states for the mode.
    void SetEditMode(int mode);

    CQZ_ControlDropList columnModeList, rowModeList;
    CQZ_ControlCheckBox overlapColumnsCheck, overlapRowsCheck;
    CQZ_ControlEditBoxMeasure columnOverlapBox, rowOverlapBox;
    CQZ_ControlEditBoxMeasure columnValueBox, rowValueBox;
    CQZ_MivoControlTilePreview preview;
    CQZ_ControlButton okButton, cancelButton, resetButton, exportButton, makePagesButton;
    CQZ_ControlButtonSticky toolButtons[5];
    std::unique_ptr<CQZ_WebBrowserControl> hintBrowser;
    CONTROL_LAYOUT layout;
    platform::RECT initialClient{};
    CQZ_MivoWorkspaceUI* workspace = nullptr;
    CQZ_MivoTilingData* pageTiling = nullptr;
    CQZ_MivoTilingData tiling;
    int editMode = TILE_EDIT_LINE_HORIZONTAL;
    double unitFactor = 1.0;
    std::int32_t documentUnit = 0;

private:
    // One axis's list and value box.
    struct AXIS {
        CQZ_ControlDropList* list;
        CQZ_ControlEditBoxMeasure* valueBox;
        CQZ_ControlCheckBox* overlapCheck;
        CQZ_ControlEditBoxMeasure* overlapBox;
        std::int32_t* mode;
        std::int32_t* count;
        double* size;
        bool* overlapOn;
        double* overlap;
    };
    AXIS Columns();
    AXIS Rows();
    PAGE_DATA* CurrentPage();
    // The value box set up and filled for the axis's mode (hidden in Custom).
    void SetUpValueBox(const AXIS& axis);
    void ShowValue(const AXIS& axis);
    void ShowOverlap(const AXIS& axis);
    void OnModeChanged(const AXIS& axis);
    // A typed count or size; false when the box holds no number.
    bool OnValueTyped(const AXIS& axis);
    void OnOverlapTyped(const AXIS& axis);
    void OnOverlapChecked(const AXIS& axis);
    void Finish(platform::INT_PTR result);

    std::vector<CQZ_MivoObject*> pageObjects;
};
