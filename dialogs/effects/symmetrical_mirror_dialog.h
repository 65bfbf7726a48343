#pragma once
// CQZ_MivoSymmetricalMirrorDialog: Effects > "Symmetrical Mirror". One side
// of a vertical or horizontal axis of the selected objects is replaced by
// the mirror image of the other. The input preview shows the selection with
// the axis and a shade over the side that goes; the user drags the axis or
// types it into Center X and Y. "Update Preview" mirrors copies into the
// output preview; OK mirrors the objects themselves as one step "FX" that
// holds the page before and after; Cancel leaves the page and the history
// as they were.
#include <cstdint>
#include <memory>
#include <vector>

#include "appcontrols/preview/object_preview_scrollable.h"
#include "appcontrols/preview/symmetrical_mirror_preview.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
class SELECTION_SET;

class CQZ_MivoSymmetricalMirrorDialog : public CQZ_Dialog,
                                        public CQZ_MivoSymmetricalMirrorAxisOwner {
public:
    CQZ_MivoSymmetricalMirrorDialog(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoSymmetricalMirrorDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    // The typed centres go to the input preview; always true.
    bool ApplyControls() override;
    bool OnInitDialog() override;
    // Enter in a centre box takes the value and runs OK.
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;
    bool OnSize(int width, int height) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    // CQZ_MivoSymmetricalMirrorAxisOwner.
    CQZ_ControlEditBox* CenterBox(bool verticalAxis) override;
    double AxisUnitFactor() override { return unitFactor; }

    // OK hands the step to the workspace; anything else drops it.
    virtual void Finish(std::int32_t result);
    virtual void MakeWorkingCopies();
    virtual void FreeWorkingCopies();
    virtual void OnMirrorTypeChanged();
    virtual void OnCenterLineClicked() {}
    // The selected objects mirrored, recorded by the step. True.
    virtual bool ApplyMirror();
    // Copies mirrored into the output preview.
    virtual void PreviewResult();
    // 0 inches, 1 millimetres, 2 centimetres, on both centre boxes.
    virtual void SetUnits(std::int32_t unit);

    // Zoom minus a step, never below a tenth; the view keeps its corner.
    void ZoomOutPreview(CQZ_MivoControlObjectPreviewScrollable& preview);
    // The objects and their margins fill the view, scrolled to their corner.
    void FitPreview(CQZ_MivoControlObjectPreviewScrollable& preview);
    int MirrorType();

    CQZ_ControlDropList mirrorList;
    CQZ_ControlCheckBox centerLineCheck;
    CQZ_ControlEditBoxMeasure centerXBox, centerYBox;
    CQZ_ControlButton inputZoomIn, inputZoomOut, inputFit;
    CQZ_ControlButton outputZoomIn, outputZoomOut, outputFit;
    // Before the previews: the previews let go of their hosts when they go.
    CQZ_ControlScrollBar inputVertical, inputHorizontal, outputVertical, outputHorizontal;
    CQZ_ControlScrollView inputScroll, outputScroll;
    CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable inputPreview{this};
    CQZ_MivoControlObjectPreviewScrollable outputPreview;
    // Each a folder holding one clone of a selected object.
    std::vector<std::unique_ptr<CQZ_MivoObject>> workingCopies;
    std::vector<CQZ_MivoObject*> copyList;
    std::vector<CQZ_MivoObject*> selectedObjects;
    CONTROL_LAYOUT layout;
    platform::RECT openingClient{};
    std::unique_ptr<CQZ_UndoAction_Mivo> undoAction;
    CQZ_MivoWorkspaceUI* workspace;
    SELECTION_SET* selection;
    double unitFactor = 1.0;

private:
    void AddLayout(std::uint32_t item, bool right, bool bottom, bool wide, bool high);
    void AddHalfLayout(std::uint32_t item, double move, double grow);
    // The mirror on the objects (their owners' transforms baked first).
    void RunMirror(const std::vector<CQZ_MivoObject*>& objects);
    void OnInputScrolled(long position);
    void OnOutputScrolled(long position);
    void ClearPreviews();
};
