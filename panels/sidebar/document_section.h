#pragma once
// The Document section of the side bar: page size, orientation and units of
// the current document, the grid, the guidelines, the workspace's
// transparency and the outlines-only view. Page sizes, orientation, units
// and the switches go through the main window's own commands, so the menus
// and the side bar stay in step; no edit here records an undo step.
#include <cstdint>
#include <vector>

#include "panels/sidebar/prop_sections.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/measure_box.h"

struct PROJECT_DOCUMENT;
struct CUSTOM_MAT_SIZE_STORE;
class CQZ_MivoWorkspaceUI;

// The mat template window behind the "Set Template" button, which the design
// library installs at start-up; true when it ended with OK. Null removes it.
using MatTemplateWindowRunner = bool (*)(CQZ_MivoWorkspaceUI& window);
void SetMatTemplateWindowRunner(MatTemplateWindowRunner runner);
MatTemplateWindowRunner GetMatTemplateWindowRunner();

class CQZ_MivoPropertiesSectionUI4Document : public CQZ_MivoPropertiesSectionUI4 {
public:
    explicit CQZ_MivoPropertiesSectionUI4Document(CQZ_MivoPropertiesUI4* owner);
    ~CQZ_MivoPropertiesSectionUI4Document() override;

    std::uint32_t TemplateId() const override;
    std::uint32_t DialogNumber() const override { return 5002; }
    bool CreateSectionControls() override;
    bool InitSectionControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void OnUnitsChanged() override;

    virtual PROJECT_DOCUMENT* Document();
    // The store of the user's custom page sizes (null: none listed).
    virtual CUSTOM_MAT_SIZE_STORE* CustomPageSizes();
    // Runs one of the main window's commands (page sizes, orientation,
    // units, switches).
    virtual void RunCommand(std::uint32_t commandId);

    virtual void RefreshShowGrid();
    virtual void RefreshShowGuidelines();
    virtual void SelectPageSize();
    virtual void SetUnits(std::int32_t documentUnits);
    // The key of a fixed entry; key 0 for the separator.
    virtual int KeyAt(int index);
    // The entry that holds the key, or -1.
    virtual int FindKeyIndex(int key);
    virtual void FillPageSizeList();
    void AppendCustomPageSizes();
    virtual void OnPageSizeSelected();
    virtual void OnOrientationSelected();
    virtual void OnUnitsSelected();
    virtual void OnShowGrid();
    void ApplyAlpha();
    void OnGridDistanceEdited();
    void OnGridSubdivisionsEdited();
    void OnGridDistanceStepped(CQZ_ControlEditBox* box);
    void OnGridSubdivisionsStepped(CQZ_ControlEditBox* box);

    double unitFactor = 1.0;
    std::vector<int> pageSizeKeys;
    int fixedEntryCount = 0;
    int customEntryCount = 0;
    CQZ_ControlDropList pageSizeList, orientationList, unitsList;
    CQZ_ControlCheckBox showGrid, showGuidelines, outlinesOnly;
    CQZ_ControlEditBoxMeasure gridDistanceBox;
    CQZ_ControlEditBox gridSubdivisionsBox;
    CQZ_ControlButton editGuidelines;
    platform::HWND alphaSlider = nullptr;

protected:
    virtual void RedrawMat();
};
