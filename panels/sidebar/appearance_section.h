#pragma once
// The Fill and stroke section of the side bar: the fill (none, colour,
// pattern, gradient, opacity) and the stroke (none, colour, pen colour,
// opacity, width, join, miter limit, end cap, line style) of the selection,
// or of new objects while nothing is selected. Every change of a selection
// is one undo step; with nothing selected only the defaults change.
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "appcontrols/swatch/swatch_buttons.h"
#include "panels/sidebar/prop_sections.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/measure_box.h"

struct DASH_PATTERN;
struct PROJECT_DOCUMENT;
struct STYLE_RECORD;
class SELECTION_SET;
class CQZ_MivoObject;
class CQZ_UndoAction_Mivo;

class CQZ_MivoPropertiesSectionUI4Appearance : public CQZ_MivoPropertiesSectionUI4,
                                               public SWATCH_EDITORS {
public:
    explicit CQZ_MivoPropertiesSectionUI4Appearance(CQZ_MivoPropertiesUI4* owner);
    ~CQZ_MivoPropertiesSectionUI4Appearance() override;

    std::uint32_t TemplateId() const override;
    std::uint32_t DialogNumber() const override { return 5001; }
    bool CreateSectionControls() override;
    bool InitSectionControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnDrawItem(platform::WPARAM controlId, platform::DRAWITEMSTRUCT* item) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;

    // The current document and its page's selection (null without one).
    virtual PROJECT_DOCUMENT* Document();
    virtual SELECTION_SET* Selection();
    // The line styles the list shows (the user stroke set's patterns).
    virtual std::vector<DASH_PATTERN*> LineStyles();

    virtual void OnEditValueChanged(CQZ_ControlEditBox* box);
    // The swatch buttons' editors.
    void ChoosePenColor(CQZ_MivoControlStrokeButton4& button) override;
    void ChoosePattern(CQZ_MivoControlFillButton4& button) override;
    void EditGradient(CQZ_MivoControlFillButton4& button) override;
    // Pattern Fill; from a fill-kind change with that change's action,
    // which the dialog finishes (OK) or which is undone (cancel).
    virtual void ChoosePatternFromKindChange(std::unique_ptr<CQZ_UndoAction_Mivo> action);
    virtual void RestoreFillDisplay();
    virtual void FillLineStyleList();
    virtual void DrawLineStyleItem(platform::DRAWITEMSTRUCT* item);
    virtual void MeasureLineStyleItem(platform::MEASUREITEMSTRUCT* item);
    virtual void UpdateFillControls(SELECTION_SET& selection);
    virtual void UpdateStrokeControls(SELECTION_SET& selection);
    virtual void OnFillKindChanged();
    virtual void OnStrokeKindChanged();
    virtual void ApplyLineStyle();
    virtual void EditLineStyle();
    virtual void ApplyFillColor();
    virtual void ApplyStrokeColor();
    virtual void SetFillKindMixed(bool on);
    virtual void SetStrokeKindMixed(bool on);
    virtual void EnableSelectionControls(bool on);
    void ApplyFillOpacity();
    void ApplyStrokeOpacity();
    void ApplyStrokeWidth();
    void ApplyJoin(std::uint32_t controlId);
    void ApplyMiterLimit();
    void ApplyCap(std::uint32_t controlId);

    // Selected objects, a folder counting its members.
    int SelectionCount();
    int SliderPosition(platform::HWND slider);
    void SetSliderPosition(platform::HWND slider, int position);

    CQZ_ControlDropList fillKindList, strokeKindList, lineStyleList;
    CQZ_MivoControlFillButton4 fillButton{this};
    CQZ_MivoControlStrokeButton4 strokeButton{this};
    CQZ_Control fillOpacitySlider, strokeOpacitySlider;
    CQZ_ControlEditBoxMeasure fillOpacityBox, strokeOpacityBox;
    // The width as a plain number; a typed length unit ("2 mm") converts.
    CQZ_ControlEditBox widthBox, miterBox;
    // Miter, Round, Bevel; Butt, Round, Square.
    std::array<CQZ_ControlButtonSticky, 3> joinButtons, capButtons;
    CQZ_ControlButton editLineStyleButton;
    // What the fill showed before a fill-kind change opened Pattern Fill.
    std::int32_t shownFillKind = 0;
    bool shownFillMixed = false;
    bool patternFromKindChange = false;
    platform::HBRUSH highlightBrush = nullptr;
    platform::HBRUSH backgroundBrush = nullptr;

protected:
    // The protocol of one edit: with a current page the change runs on
    // the selection between the recorded items of the mode and the commit;
    // a change that changed something becomes one undo step named by the
    // string. True when something changed.
    bool EditSelection(std::uint32_t nameId, std::int32_t mode,
                       const std::function<void(SELECTION_SET&)>& change, bool refreshLayers);
    // An undo action of the string, or null (no main window).
    virtual std::unique_ptr<CQZ_UndoAction_Mivo> CreateUndoAction(std::uint32_t nameId);
    // The document's undo manager takes the finished action.
    virtual void AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action);
    virtual void RedrawMat();
    virtual void RefreshLayers();
    // Shows the fill kind's face on the button: the given colour, the
    // pattern's picture, the gradient (a new default one when none).
    void ShowFill(std::int32_t kind, SELECTION_SET* selection);
    void ShowStroke(std::int32_t kind, SELECTION_SET* selection);
    void ShowDefaults();
    void CheckOne(std::array<CQZ_ControlButtonSticky, 3>& buttons, int which);
    void ShowOpacity(CQZ_ControlEditBoxMeasure& box, platform::HWND slider, double fraction);
    void ShowWidth(double width);
    void ShowMiter(double miter, int places);
};
