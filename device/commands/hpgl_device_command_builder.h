#pragma once
// CQZ_MivoHpglDeviceCommandBuilder: the HPGL device's command builder. The
// cut order sorter and the path emitter pour a job into it; it turns each
// call into a command, collects outline segments into a pending cut path,
// keeps the bounding box of every point and hands each command to its list.
#include <cstdint>

#include "cutter/output/hpgl_command_builder.h"
#include "device/commands/hpgl_command_list.h"

class CQZ_MivoCutterMapping;
class CQZ_MivoCutterSettings;
class CQZ_MivoObject;
class CQZ_MivoCutterSettingsToolData;

class CQZ_MivoHpglDeviceCommandBuilder : public CQZ_MivoHpglCommandBuilder {
public:
    explicit CQZ_MivoHpglDeviceCommandBuilder(CQZ_MivoCutterSettings* settings);
    ~CQZ_MivoHpglDeviceCommandBuilder() override;
    CQZ_MivoHpglDeviceCommandBuilder(const CQZ_MivoHpglDeviceCommandBuilder&) = delete;
    CQZ_MivoHpglDeviceCommandBuilder& operator=(const CQZ_MivoHpglDeviceCommandBuilder&) = delete;

    // Empties the list and the point count; the bounds stay until the next point.
    virtual void Clear();
    // Clear with the bounds at zero. True.
    virtual bool Reset();
    virtual void SetColor(std::int32_t colour);
    virtual void SetZDepth(std::int32_t depth);
    virtual void SetMultiCutPasses(std::int32_t passes);
    virtual bool MarkLastPoint(std::int32_t pass);
    virtual void SetMaterialPreset(CQZ_MivoCutMaterialPreset* preset);
    virtual void SetToolData(CQZ_MivoCutterSettingsToolData* toolData);
    CQZ_MivoCutterSettingsToolData* GetFirstToolData() const { return firstToolData; }
    CQZ_MivoCutterSettingsToolData* GetToolData() const { return currentToolData; }
    virtual void EndPath(bool closed);
    // Appends an engraving command for the object; the nodes of its first own
    // path, in device coordinates, widen the bounds. No cut path is built.
    virtual void EngraveImage(CQZ_MivoObject* object, CQZ_MivoCutterMapping* cutter);
    // Mirrors the list about the centre; nothing when neither flag is set.
    virtual void ApplyMirrorAbout(bool flipY, bool flipX, double centreX, double centreY);
    // The same about the centre of the bounds.
    virtual void ApplyMirror(bool flipY, bool flipX);
    virtual std::int32_t GetCommandCount() const;
    void GetBounds(double& minX, double& minY, double& maxX, double& maxY) const;

    CQZ_MivoHpglCommandList& GetCommandList() { return commandList; }
    const CQZ_MivoHpglCommandList& GetCommandList() const { return commandList; }
    CQZ_MivoCutterSettings* GetSettings() const { return settings; }

    // The cutter model's calls.
    CQZ_LogFile* GetLog() override { return log; }
    void SetLog(CQZ_LogFile* newLog) override { log = newLog; }
    int GetCutPassCount() override;
    void BeginBlackout() override;
    void EndBlackout() override;
    void BeginPierce() override;
    void EndPierce() override;
    void SetPassCount(int passes) override { SetMultiCutPasses(passes); }
    bool MarkPassStart(int pass) override { return MarkLastPoint(pass); }
    void MoveTo(double x, double y) override;
    void LineTo(double x0, double y0, double x1, double y1) override;
    void CurveTo(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                 double y3) override;
    void EndCutPath(bool closed) override { EndPath(closed); }
    void AddCutActionCut() override;
    void AddCutActionDraw() override;
    void AddCutActionScore() override;
    void AddCutActionFlexCutSumma() override;
    void AddCutActionFlexCutPexa() override;
    void AddCutActionCreasing() override;
    // Tool data that is not the cutter settings' (none) leaves the blade
    // compensation values as they are.
    void AddToolData(CQZ_ToolDataRecord* toolData) override;
    void AddMaterialPreset(CQZ_MivoCutMaterialPreset* preset) override { SetMaterialPreset(preset); }

    // Cleared by the device when it builds; nothing here reads them.
    bool secondOption = true;
    bool firstOption = false;

private:
    void UpdateBounds(double x, double y);
    void WidenBounds(double x, double y);
    CQZ_MivoHpglCommandCutPath& PendingPath();

    CQZ_MivoCutterSettings* settings;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    std::int32_t pointCount = 0;
    bool pierceMode = false;
    CQZ_MivoCutMaterialPreset* materialPreset = nullptr;
    CQZ_MivoCutterSettingsToolData* firstToolData = nullptr;
    CQZ_MivoCutterSettingsToolData* currentToolData = nullptr;
    CQZ_LogFile* log = nullptr;
    CQZ_MivoHpglCommandList commandList{this};
    CQZ_MivoHpglCommandCutPath* pendingPath = nullptr;  // owned until EndPath
    std::ptrdiff_t lastPoint = CQZ_MivoHpglCommandCutPath::kNoPoint;
};
