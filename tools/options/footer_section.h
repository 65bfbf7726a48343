#pragma once
// CQZ_MivoFooterSectionUI: the base of every section of the options bar and
// itself the empty grey section. A section attaches its controls
// (CreateControls), sets them up (InitControls), fills them from the
// options each time it is shown (UpdateControls) and stores what the user
// changes (OnCommand, OnControlNotify).
#include <cstdint>

#include "ui/dialogs/dialog.h"

enum CQZ_DisplayUnits : std::int32_t;
enum class MEASURE_UNIT : int;
class CQZ_MivoFooterUI;
class CQZ_ToolWorkspace;
class CQZ_ControlEditBox;
class SELECTION_SET;
struct PROJECT_DOCUMENT;

// The document's display unit; inches without a document.
CQZ_DisplayUnits DocumentDisplayUnits(const PROJECT_DOCUMENT* document);
// The measure box unit of a display unit (inches, millimetres, centimetres).
MEASURE_UNIT MeasureUnitOf(CQZ_DisplayUnits unit);
// The display unit's factor from inches and its unit text, those of its
// measure box unit; false for another unit, which leaves both.
bool DocumentUnitFactor(CQZ_DisplayUnits unit, double& factor, const char16_t*& unitText);

class CQZ_MivoFooterSectionUI : public CQZ_Dialog {
public:
    explicit CQZ_MivoFooterSectionUI(CQZ_MivoFooterUI* footer);
    ~CQZ_MivoFooterSectionUI() override;

    virtual void ShowSelection(SELECTION_SET*) {}
    virtual void OnShow(bool) {}
    virtual bool IsSectionReady() { return true; }
    // An edit box's value changed (typed, stepped or committed).
    virtual void OnEditValueChanged(CQZ_ControlEditBox*) {}

    bool OnInitDialog() override;
    bool OnPaint(DIALOG_MESSAGE& message) override;
    bool OnEraseBkgnd(platform::HDC) override { return true; }
    platform::HBRUSH OnCtlColorStatic(platform::HDC dc, platform::HWND control) override;
    platform::HBRUSH OnCtlColorBtn(platform::HDC dc, platform::HWND control) override;

    // The workspace, its document and the document's unit factor.
    CQZ_ToolWorkspace* Workspace() const;
    PROJECT_DOCUMENT* Document() const;
    // The mat view's current tool re-reads its options.
    void ApplyToolOptions() const;

    platform::COLORREF backgroundColor = 0xCCCCCC;  // RGB(204, 204, 204)
    CQZ_MivoFooterUI* owner = nullptr;
};
