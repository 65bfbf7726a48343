#pragma once
// CQZ_MivoShadowLayerDialog: Effects > "Shadow Layer (Contour Cut)". An
// outline offset around (or, inset, inside) the selected objects, filled
// and stroked in a shadow colour, optionally repeated as several growing
// layers that fade towards an end colour. Variants: blackout (the holes
// removed), fabric outline (the offset follows a blurred, traced
// silhouette), outline only (no fill) and print-and-cut (the shadow is the
// cut line, the selection the printed part). The shadow is shown on the mat
// while the settings change; OK puts it into the page as "Shadow Layer",
// behind the backmost selected object (on top when inset), as one step
// "Shadow layer". Cancel leaves the document untouched.
#include <cstdint>
#include <memory>

#include "foundation/system/color.h"
#include "shapeops/object_offset.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
struct PAGE_DATA;

// The entries of the Type list.
enum SHADOW_LAYER_TYPE : std::int32_t {
    SHADOW_LAYER_MITERED = 0,
    SHADOW_LAYER_ROUNDED = 1,
    SHADOW_LAYER_STRAIGHT = 2,
};

// The shadow and end colours a selection suggests: three quarters and a
// tenth of its common fill's 8-bit components (black counts as mid grey).
// `query` is the common-fill answer; with QUERY_MIXED the colours stay.
void SuggestShadowColors(int query, const CQZ_Color& fill, CQZ_Color& shadow, CQZ_Color& end);
// The colour of a further layer: `fraction` of the way from start to end,
// each channel capped at 1, opaque RGB.
CQZ_Color ShadowLayerColor(const CQZ_Color& start, const CQZ_Color& end, double fraction);

class CQZ_MivoShadowLayerDialog : public CQZ_Dialog {
public:
    // Opens the edit of the page (one step "Shadow layer").
    CQZ_MivoShadowLayerDialog(CQZ_MivoWorkspaceUI* workspace, PAGE_DATA* page);
    ~CQZ_MivoShadowLayerDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    // The size and miter boxes into the settings; false when either holds
    // no number.
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;

    // 0 inches, 1 millimetres, 2 centimetres; other units show inches with
    // the factor kept.
    virtual void SetUnits(std::int32_t documentUnit);
    virtual void ApplyAndPreview();

    // The shadow of the current settings (kept as `shadow`); null when the
    // offset leaves nothing. `final` asks for the re-fitted outline.
    CQZ_MivoObject* BuildShadow(bool final);
    // Builds the shadow and shows it on the mat; an empty result leaves
    // the previous one.
    void UpdatePreview();
    void OnSizeEdited();
    void OnSliderMoved();
    void OnLayerCountEdited();
    void OnInsetToggled();
    void OnFabricOutlineToggled();
    void OnBlackoutToggled();
    void OnTypeChosen();
    void OnColorChosen();
    void OnEndColorChosen();
    // OK: false keeps the dialog open.
    bool ApplyShadow();
    void CancelShadow();

    // The offset's request for the current settings.
    OFFSET_SETTINGS OffsetRequest(bool final) const;
    bool Checked(std::uint32_t item) const;
    // The offset's sources again: the selection, or its fabric silhouette.
    void PrepareSources();
    void ShowSize();
    void ShowMiterRow();
    void EnableLayerControls();

    CQZ_MivoWorkspaceUI* workspace;
    PAGE_DATA* page;
    double unitFactor = 1.0;
    std::int32_t type = SHADOW_LAYER_MITERED;
    double size = 0.0;  // inches
    double miter = 1.0;
    CQZ_Color shadowColor{};
    CQZ_Color endColor{};
    std::int32_t layerCount = 1;
    double layerVariance = 1.0;
    bool outlineOnly = false;
    bool fabricPrepared = false;
    std::unique_ptr<CQZ_MivoObject> shadow;
    // False after a build that left nothing: the shadow held is of older
    // settings.
    bool shadowMatches = false;
    std::unique_ptr<CQZ_UndoAction_Mivo> action;
    CQZ_MivoObjectUtilsOffset operation;
    // The fabric silhouette while it is the offset's source.
    std::unique_ptr<CQZ_MivoObject> silhouette;

    CQZ_ControlEditBoxMeasure sizeBox;
    CQZ_ControlEditBox miterBox;
    CQZ_ControlEditBox layerCountBox;
    CQZ_ControlEditBox varianceBox;
    CQZ_ControlColorButton colorButton;
    CQZ_ControlColorButton endColorButton;
};
