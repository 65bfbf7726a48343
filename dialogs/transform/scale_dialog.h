#pragma once
// CQZ_MivoObjectScaleDialog: Object > Transform > "Scale...": the selection
// resized to a width and height, or by percentages, as a whole about its
// top-left corner or object by object about each one's own; OK can resize
// every other page's objects by the same factors. One step "Scale object".
// An axis the selection has no extent on (a straight line) stays unscaled.
#include <map>

#include "dialogs/transform/object_transform_dialog.h"
#include "geometry/math/box_2d.h"

class CQZ_MivoObject;

enum SCALE_MODE : std::int32_t {
    SCALE_MODE_DIMENSIONS = 0,
    SCALE_MODE_PERCENTAGE = 1,
};

class CQZ_MivoObjectScaleDialog : public CQZ_MivoObjectTransformDialog {
public:
    using BOUNDS_MAP = std::map<CQZ_MivoObject*, BOX_2D>;  // inches

    explicit CQZ_MivoObjectScaleDialog(CQZ_MivoWorkspaceUI* workspace);

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    // A box without a number keeps the value it showed last.
    bool ApplyStep(bool refresh) override;

    // Converts the boxes between sizes and percentages.
    void ChangeMode(std::int32_t mode);
    // Each object of the selection to the boxes' size from its bounds in
    // the map, about its own top-left corner.
    void ScaleIndividually(SELECTION_SET& selection, const BOUNDS_MAP& bounds);
    static void FillBounds(SELECTION_SET& selection, BOUNDS_MAP& bounds);
    bool IsChecked(std::uint32_t id);
    void SetDimensionUnits();
    void SetPercentUnits();

    CQZ_ControlEditBoxMeasure widthBox, heightBox;
    double unitFactor = 1.0;
    double initialWidth = 0.0, initialHeight = 0.0;  // inches
    double initialLeft = 0.0, initialTop = 0.0;
    double currentWidth = 0.0, currentHeight = 0.0;
    double lastWidthPercent = 100.0, lastHeightPercent = 100.0;
    BOUNDS_MAP initialBounds;

protected:
    // Apply to all pages.
    void BeforeCommit(CQZ_UndoAction_Mivo& undo) override;
};
