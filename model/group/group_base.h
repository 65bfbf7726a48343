#pragma once
// CQZ_MivoObjectGroup_Base: the base of every container kind (groups,
// folders, group paths, canvas groups, texts). A container has no appearance
// of its own: a question asked of it asks its children and merges their
// answers (see group_merge.h), a change asked of it reaches every child. So
// the side bar, the tools and the selection treat a group like one object
// and show "mixed" where its children differ.
#include "model/object/object.h"

class CQZ_MivoObjectGroup_Base : public CQZ_MivoObject {
public:
    // Deletes the children, each unlinked from this group first.
    ~CQZ_MivoObjectGroup_Base() override;

    // A container, also while it has no children.
    bool HasChildObjects() override { return true; }

    // --- Binary form: the child records, each made by its type byte -----------
    bool ReadChildrenBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key,
                            uint32_t count) override;

    // --- Appearance over the children ---------------------------------------------
    void SwapFillAndStroke() override;
    int GetFillColor(CQZ_Color& colour) override;
    void SetFillColor(const CQZ_Color& colour) override;
    int GetFillType(int& result) override;
    void SetFillType(int newType) override;
    int GetStrokeColor(CQZ_Color& colour) override;
    void SetStrokeColor(const CQZ_Color& colour) override;
    int GetStrokeType(int& result) override;
    void SetStrokeType(int newType) override;
    int GetGradient(CQZ_MivoGradient*& result) override;
    // Every child takes its own fitted copy; always true.
    bool SetGradient(const CQZ_MivoGradient* source, const BOX_2D* fitTo) override;
    void UpdateGradient(double x0, double y0, double x1, double y1) override;
    int GetPen(CQZ_PenRecord*& result) override;
    void SetPen(const CQZ_PenRecord* source) override;
    int GetStrokeWidth(double& result) override;
    bool SetStrokeWidth(double width) override;
    // Without children: the group's own alpha, answering QUERY_EMPTY.
    int GetFillAlpha(double& result) override;
    // Also kept as the group's own alpha.
    bool SetFillAlpha(double alpha) override;
    int GetStrokeAlpha(double& result) override;
    bool SetStrokeAlpha(double alpha) override;
    int GetStrokeCap(int& result) override;
    void SetStrokeCap(int cap) override;
    int GetStrokeJoin(int& result) override;
    void SetStrokeJoin(int join) override;
    int GetStrokeMiter(double& result) override;
    bool SetStrokeMiter(double miter) override;
    int GetCutDrawType(int& result) override;
    void SetCutDrawType(int newType) override;

    // --- Options, preset sizes and the cut material preset ------------------------
    int QueryReference(const void*& result) override;
    bool QueryAllFlag(int question) override;
    int GetOptionA(bool& value) override;
    // Also kept as the group's own option.
    void SetOptionA(bool value) override;
    int GetOptionB(bool& value) override;
    void SetOptionB(bool value) override;
    int GetWidthMode(int& mode) override;
    bool SetWidthMode(int mode) override;
    int GetPresetWidth(double& width) override;
    bool SetPresetWidth(double width) override;
    int GetHeightMode(int& mode) override;
    bool SetHeightMode(int mode) override;
    int GetPresetHeight(double& height) override;
    bool SetPresetHeight(double height) override;
    int GetTextOption(bool& value) override;
    void SetTextOption(bool value) override;
    // Uniform when every child answers alike with an equal preset.
    int DescribeCutMaterialPreset(CQZ_CutMaterialPresetRecord& out) override;
    bool SetCutMaterialPreset(const CQZ_CutMaterialPresetRecord* preset) override;
    void ChangeDrawToCut() override;
    void ChangeToDraw() override;

    // --- Outline edits -----------------------------------------------------------------
    void ReversePaths() override;
    void CloseOpenPaths() override;
    void RemoveInnerPaths() override;

    // --- Style and keys ----------------------------------------------------------------
    // A group path's text on a path takes the style and the shadow type for
    // the pair; its path stays as drawn. The shadow setters and the custom
    // stroke refresh the children through the group's transform.
    void SetStyle(int newStyle, bool rebuild) override;
    int GetStyle(int& result) override;
    bool SetShadowSize(double inches) override;
    int GetShadowSize(double& result) override;
    int GetStyleAmount(double& result) override;
    bool SetStyleAmount(double amount) override;
    int GetShadowType(int& result) override;
    void SetShadowType(int newType, bool rebuild) override;
    int GetFillRule(int& rule) override;
    void SetFillRule(int rule) override;
    int GetBlendMode(int& mode) override;
    void SetBlendMode(int mode) override;
    int GetWeld(uint8_t& value) override;
    // Also kept as the group's own weld flag.
    void SetWeld(int value) override;
    int GetToolIndex(int& index) override;
    // Also kept as the group's own tool number, as given.
    int SetToolIndex(int index) override;

    // --- Attachments ---------------------------------------------------------------------
    void SetCustomStroke(DASH_PATTERN* pattern, bool build) override;
    // Every child builds; true when one did. All append to the same vector.
    bool BuildDashObjects(std::vector<CQZ_MivoObject*>* separate) override;
    bool HasRhinestoneObject() override;
    bool SetRhinestoneSettings(const RHINESTONE_SETTINGS* settings, bool build) override;
    void RebuildRhinestones(REBUILD_FLAGS flags) override;
    bool SetLatticeSettings(const LATTICE_SETTINGS* settings, bool build) override;
    // A group has no settings of its own to report.
    LATTICE_SETTINGS* GetLatticeSettings() override { return nullptr; }
    void RebuildLattice() override;
    bool SetLineFillSettings(const CQZ_LineFillSettingsRecord* settings, bool build,
                             void* extra) override;
    CQZ_LineFillSettingsRecord* GetLineFillSettings() override { return nullptr; }
    void RebuildLineFill() override;
    bool SetPierceSettings(const double* interval, bool build) override;
    const double* GetPierceSettings() override { return nullptr; }
    void RebuildPierce() override;
    bool SetPatternFill(const CQZ_PatternFillRecord* fill) override;
    int QueryPatternFill(CQZ_PatternFillRecord*& result) override;

private:
    // The text on a path of a group path's pair, or null.
    CQZ_MivoObject* TextOnPathOfPair();
    // The children take the group's transform again.
    void RefreshChildren();
};
