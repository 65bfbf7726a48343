#pragma once
// The Style section of the side bar: the appearance style (normal, shadow,
// blackout and their corner kinds) with the shadow size, the weld flag, the
// cut line type the primary cutter offers, its tool, and the clipping of a
// group. Each change is one undo step. The cut line type list keeps the key
// of every entry, so an entry shows and applies its own type whatever order
// and gaps the cutter's types come in.
#include <cstdint>
#include <memory>
#include <vector>

#include "panels/sidebar/prop_sections.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/measure_box.h"

struct PROJECT_DOCUMENT;
struct PAGE_DATA;
class SELECTION_SET;
class CQZ_MivoCutter;
class CQZ_UndoAction_Mivo;

// The last row of a list while the selected objects differ in its value.
inline constexpr const char16_t* kStyleListMixedMarker = u"---------";

// One row of the style list: the object style and the shadow corner type
// it sets (-1: the corner type stays).
struct STYLE_LIST_ROW {
    std::uint32_t textId;
    std::int32_t style;
    std::int32_t cornerType;
};
inline constexpr int kStyleRowCount = 8;
extern const STYLE_LIST_ROW kStyleRows[kStyleRowCount];
// The row that shows a style with a corner type; kStyleRowCount (the
// marker) for a mixed style or corner type.
int StyleRowOf(std::int32_t style, std::int32_t cornerType, bool mixed);
// The string of a cut/draw type's entry; 0 for a type without one
// (creasing), which gets no entry.
std::uint32_t CutTypeTextId(std::int32_t key);

class CQZ_MivoPropertiesSectionUI4Style : public CQZ_MivoPropertiesSectionUI4 {
public:
    explicit CQZ_MivoPropertiesSectionUI4Style(CQZ_MivoPropertiesUI4* owner);
    ~CQZ_MivoPropertiesSectionUI4Style() override;

    std::uint32_t TemplateId() const override;
    std::uint32_t DialogNumber() const override { return 5001; }
    bool CreateSectionControls() override;
    bool InitSectionControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void OnUnitsChanged() override;
    void OnCutterChanged() override;

    CQZ_MivoWorkspaceUI* Workspace();
    PROJECT_DOCUMENT* Document();
    SELECTION_SET* Selection();
    // The current cutter of the user's cutter list, or null.
    static CQZ_MivoCutter* PrimaryCutter();

    void SetUnits(std::int32_t documentUnits);
    // The cut/draw type of a cut line type entry; -1 for the marker or an
    // index outside the list.
    std::int32_t KeyAt(int index) const;
    // The entry of a cut/draw type: the marker's for 10 (differing types),
    // -1 for a type the list does not offer.
    int ListIndexOfCutType(std::int32_t type) const;
    void ApplyShadowSize();
    void CommitMiter();
    void OnWeld();
    void OnCutLineTypeSelected();
    void OnStyleSelected();
    void ShowCutTypeMixed(bool mixed);
    void ShowStyleMixed(bool mixed);
    void ShowToolMixed(bool mixed);
    void ShowPresetMixed(bool mixed);
    void OnToolSelected();
    void OnClippingSelected();
    void EnableControls(bool enable);
    void FillPresetList();
    // The preset list follows the selection's common preset (after a tool
    // change and when the cut settings or the presets changed).
    void RefreshPresetSelection();

    double unitFactor = 1.0;
    int toolCount = 1;
    int presetCount = 1;
    // One per cut line type entry, in list order.
    std::vector<std::int32_t> cutTypeKeys;
    bool styleMarker = false, cutTypeMarker = false, toolMarker = false, presetMarker = false;
    CQZ_ControlDropList styleList, cutTypeList, toolList, clipList, presetList;
    CQZ_ControlEditBoxMeasure sizeBox;
    CQZ_ControlEditBox miterBox;
    CQZ_ControlCheckBox weldBox;
    CQZ_ControlButton editPresets;

protected:
    virtual void RedrawMat();

private:
    // An undo action of the string, begun with the counter at zero; null
    // without a workspace.
    std::unique_ptr<CQZ_UndoAction_Mivo> BeginEdit(std::uint32_t nameId);
    // Records the action when the counter moved; true then.
    bool FinishEdit(std::unique_ptr<CQZ_UndoAction_Mivo> action);
    void ShowShadowControls(std::int32_t style, std::int32_t cornerType);
    void ShowMarker(CQZ_ControlDropList& list, bool& shown, bool mixed, int at);
    void SelectCommonPreset(std::int32_t commonCutType);
    void OnSizeStepped(CQZ_ControlEditBox* box);
};
