#pragma once
// CQZ_MivoHpglDeviceCommandBuilder: the HPGL device's command builder. The
// cut order sorter and the path emitter pour a job into it; it turns each
// call into a command, collects outline segments into a pending cut path,
// keeps the bounding box of every point and hands each command to its list.
#include <cstdint>

#include "device/commands/command_builder_base.h"
#include "device/commands/hpgl_command_list.h"

class CQZ_MivoHpglDeviceCommandBuilder : public CQZ_MivoCommandBuilderBase {
public:
    explicit CQZ_MivoHpglDeviceCommandBuilder(CQZ_MivoCutterSettings* settings);
    ~CQZ_MivoHpglDeviceCommandBuilder() override;

    // Empties the list and the point count; the bounds stay until the next point.
    void Clear() override;
    // Clear with the bounds at zero. True.
    bool Reset() override;
    void BeginBlackout() override;
    void EndBlackout() override;
    void BeginPierce() override;
    void EndPierce() override;
    void SetColor(std::int32_t colour) override;
    // Appends an engraving command for the object; the nodes of its first own
    // path, in device coordinates, widen the bounds. No cut path is built.
    void EngraveImage(CQZ_MivoObject* object, CQZ_MivoCutterMapping* cutter) override;
    void SetMultiCutPasses(std::int32_t passes) override;
    bool MarkLastPoint(std::int32_t pass) override;
    void SetZDepth(std::int32_t depth) override;
    void SetMaterialPreset(CQZ_MivoCutMaterialPreset* preset) override;
    void SetToolData(CQZ_MivoCutterSettingsToolData* toolData) override;
    void ActionDraw() override;
    void ActionCut() override;
    void ActionScore() override;
    void ActionFlexCutSumma() override;
    void ActionFlexCutPexa() override;
    void ActionCreasing() override;
    void MoveTo(double x, double y) override;
    void LineTo(double x0, double y0, double x1, double y1) override;
    void CurveTo(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                 double y3) override;
    void EndPath(bool closed) override;
    // Mirrors the list about the centre; nothing when neither flag is set.
    void ApplyMirrorAbout(bool flipY, bool flipX, double centreX, double centreY) override;
    // The same about the centre of the bounds.
    void ApplyMirror(bool flipY, bool flipX) override;
    std::int32_t GetCommandCount() const override;

    CQZ_MivoHpglCommandList& GetCommandList() { return commandList; }
    const CQZ_MivoHpglCommandList& GetCommandList() const { return commandList; }

private:
    void UpdateBounds(double x, double y);
    void WidenBounds(double x, double y);
    // The control points' box lies well within the bounds.
    bool HullInsideBounds(double x0, double y0, double x1, double y1, double x2, double y2,
                          double x3, double y3) const;
    CQZ_MivoHpglCommandCutPath& PendingPath();

    CQZ_MivoHpglCommandList commandList{this};
    CQZ_MivoHpglCommandCutPath* pendingPath = nullptr;  // owned until EndPath
    std::ptrdiff_t lastPoint = CQZ_MivoHpglCommandCutPath::kNoPoint;
};
