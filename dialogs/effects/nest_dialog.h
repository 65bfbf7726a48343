#pragma once
// CQZ_MivoFxDialog_Nest: Effects > "Nest". Packs the current page's objects
// into an area (the mat by default) with the nesting operation, which runs
// on a worker thread behind the please-wait window. "Update Preview" shows
// the layout in the dialog's own preview; OK applies the placements to the
// objects as one step "Nest" (none when nothing moved), running once first
// unless a preview already made the layout for the current settings. A
// setting changed after a preview makes OK run again. Cancel leaves the
// design as it was: runs move only the operation's own copies.
#include <cstdint>
#include <memory>

#include "dialogs/effects/fx_dialog.h"
#include "appcontrols/preview/nest_preview.h"
#include "shapeops/nesting/nest_operation.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/controls/measure_box.h"
#include "ui/progress/dialog_worker.h"

class CQZ_UndoAction_Mivo;

class CQZ_MivoFxDialog_Nest : public CQZ_MivoFxDialog {
public:
    CQZ_MivoFxDialog_Nest(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoFxDialog_Nest() override;

    bool CreateControls() override;
    bool InitControls() override;
    void SetUnits(std::int32_t documentUnit) override;
    void OnUnitsChanged(int boxUnit) override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnOK() override;
    bool OnCancel() override;
    void Preview() override;
    // Only ends the modal loop: the dialog keeps no "FX" step.
    void Finish(std::int32_t result) override;

    virtual void OnNestWorkStarted() {}
    // On the worker thread: one nesting run with the settings.
    virtual void RunNestWork();
    // On the main thread once the run has ended.
    virtual void OnNestWorkDone(CQZ_DialogWorkerThreadParams* params);
    // One run behind the please-wait window; returns when it has ended.
    void StartNestWork(bool preview);

    CQZ_DialogWorkerThreadParams workerParams;
    // Before the preview: it lets go of its host when it goes.
    CQZ_ControlScrollBar verticalBar, horizontalBar;
    CQZ_ControlScrollView previewScroll;
    CQZ_MivoControlFxNestPreview previewControl;
    CQZ_ControlButton zoomInButton, zoomOutButton, fitPageButton, fitAreaButton;
    CQZ_ControlEditBoxMeasure areaWidthBox, areaHeightBox, spacingBox;
    CQZ_ControlEditBox maxRotationsBox, fitThresholdBox;
    NEST_SETTINGS settings;
    CQZ_MivoObjectUtilsNest nest;
    // No layout yet for the current settings: OK must run first.
    bool needsRun = true;
    bool previewRun = false;
    // The step OK records ("Nest"), open while the placements are applied.
    std::unique_ptr<CQZ_UndoAction_Mivo> nestAction;

private:
    void OnPreviewScrolled(long position);
    // The objects on the sheet, drawn at once.
    void ShowObjects(const std::vector<CQZ_MivoObject*>& shown);
    void PrepareIfNeeded();
    // The placements of the last run applied to the objects as the step.
    void ApplyLayout();
    // A stored value that differs marks the settings changed and the layout
    // stale.
    void Store(double& field, double value);
    void Store(std::int32_t& field, std::int32_t value);
    void Store(bool& field, bool value);
    void StoreFitThreshold(std::int32_t value);
    void ShowSettings();
};
