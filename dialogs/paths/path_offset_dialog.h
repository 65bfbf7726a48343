#pragma once
// CQZ_MivoPathOffsetDialog: Path > "Offset Path...": the outlines of the
// selected objects grown outwards, or shrunk inwards with Inset Offset, by
// a distance, with regular (mitred), rounded or bevelled corners. The edit
// opens with the dialog (a snapshot of the page) and is recorded as one
// step "Path offset" on OK; Cancel records nothing. The settings are kept
// in the preferences ("path_offset_inch", "path_offset_miter",
// "path_offset_inset", "path_offset_type").
#include <cstdint>
#include <memory>

#include "shapeops/object_offset.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
struct PAGE_DATA;

// Corner styles in the order of the Type list; the stored join type runs
// the other way (2 - index).
enum OFFSET_TYPE_INDEX : std::int32_t {
    OFFSET_TYPE_REGULAR = 0,
    OFFSET_TYPE_ROUNDED = 1,
    OFFSET_TYPE_BEVEL = 2,
};

class CQZ_MivoPathOffsetDialog : public CQZ_Dialog {
public:
    // Opens the edit of the page.
    CQZ_MivoPathOffsetDialog(CQZ_MivoWorkspaceUI* workspace, PAGE_DATA* page);
    ~CQZ_MivoPathOffsetDialog() override;

    bool OnInitDialog() override;
    void UpdateControls() override;
    // The distance (in the document unit) and the miter limit; false when
    // either does not read as a number.
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    // A box's value changed: the preview follows.
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    // The slider: the distance in 1/96 inch.
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;

    // The document unit: 0 inches, 1 millimetres, 2 centimetres.
    void SetUnits(std::int32_t unit);
    // The operation run with the dialog's settings.
    bool RunOffset(bool final);
    // The live preview: every object's offset outline shown on the mat,
    // without re-fit, after each change of the settings.
    void UpdatePreview();
    void HidePreview();
    void OnInsetToggled();
    void OnTypeChanged();
    // OK: the outlines replaced and the settings kept; false keeps the
    // dialog open.
    bool Commit();
    void Finish(std::int32_t result);

    CQZ_MivoWorkspaceUI* workspace;
    PAGE_DATA* page;
    CQZ_ControlEditBoxMeasure distanceBox;
    CQZ_ControlEditBox miterBox;
    double unitFactor = 1.0;
    std::int32_t typeIndex = OFFSET_TYPE_REGULAR;
    double distance = 0.0;  // inches
    double miterLimit = 1.0;
    std::unique_ptr<CQZ_UndoAction_Mivo> action;
    CQZ_MivoObjectUtilsOffset operation;
};

