#pragma once
// CQZ_MivoCommandBuilderBase: what a device's command builder keeps whatever
// commands it makes: the bounds of every point it was given, the tool data and
// material preset in force, pierce mode and the job log. Its operations do
// nothing; the HPGL builder makes them commands.
#include <cstdint>

#include "cutter/output/hpgl_command_builder.h"

class CQZ_MivoCutterMapping;
class CQZ_MivoCutterSettings;
class CQZ_MivoCutterSettingsToolData;
class CQZ_MivoObject;

class CQZ_MivoCommandBuilderBase : public CQZ_MivoHpglCommandBuilder {
public:
    explicit CQZ_MivoCommandBuilderBase(CQZ_MivoCutterSettings* settings) : settings(settings) {}
    ~CQZ_MivoCommandBuilderBase() override = default;
    CQZ_MivoCommandBuilderBase(const CQZ_MivoCommandBuilderBase&) = delete;
    CQZ_MivoCommandBuilderBase& operator=(const CQZ_MivoCommandBuilderBase&) = delete;

    virtual void Clear() {}
    virtual bool Reset() { return true; }
    virtual void SetColor(std::int32_t) {}
    virtual void EngraveImage(CQZ_MivoObject*, CQZ_MivoCutterMapping*) {}
    virtual void SetMultiCutPasses(std::int32_t) {}
    virtual bool MarkLastPoint(std::int32_t) { return false; }
    virtual void SetZDepth(std::int32_t) {}
    virtual void SetMaterialPreset(CQZ_MivoCutMaterialPreset*) {}
    // Remembers the tool data as the current one, and as the first when none yet.
    virtual void SetToolData(CQZ_MivoCutterSettingsToolData* toolData) {
        currentToolData = toolData;
        if (!firstToolData) firstToolData = toolData;
    }
    CQZ_MivoCutterSettingsToolData* GetFirstToolData() const { return firstToolData; }
    CQZ_MivoCutterSettingsToolData* GetToolData() const { return currentToolData; }
    virtual void ActionDraw() {}
    virtual void ActionCut() {}
    virtual void ActionScore() {}
    virtual void ActionFlexCutSumma() {}
    virtual void ActionFlexCutPexa() {}
    virtual void ActionCreasing() {}
    virtual void EndPath(bool) {}
    virtual void ApplyMirrorAbout(bool, bool, double, double) {}
    virtual void ApplyMirror(bool, bool) {}
    virtual std::int32_t GetCommandCount() const { return 0; }
    void GetBounds(double& outMinX, double& outMinY, double& outMaxX, double& outMaxY) const {
        outMinX = minX;
        outMinY = minY;
        outMaxX = maxX;
        outMaxY = maxY;
    }
    CQZ_MivoCutterSettings* GetSettings() const { return settings; }

    // The cutter model's calls, by the names above.
    CQZ_LogFile* GetLog() override { return log; }
    void SetLog(CQZ_LogFile* newLog) override { log = newLog; }
    int GetCutPassCount() override;
    void BeginBlackout() override {}
    void EndBlackout() override {}
    void BeginPierce() override {}
    void EndPierce() override {}
    void SetPassCount(int passes) override { SetMultiCutPasses(passes); }
    bool MarkPassStart(int pass) override { return MarkLastPoint(pass); }
    void MoveTo(double, double) override {}
    void LineTo(double, double, double, double) override {}
    void CurveTo(double, double, double, double, double, double, double, double) override {}
    void EndCutPath(bool closed) override { EndPath(closed); }
    void AddCutActionCut() override { ActionCut(); }
    void AddCutActionDraw() override { ActionDraw(); }
    void AddCutActionScore() override { ActionScore(); }
    void AddCutActionFlexCutSumma() override { ActionFlexCutSumma(); }
    void AddCutActionFlexCutPexa() override { ActionFlexCutPexa(); }
    void AddCutActionCreasing() override { ActionCreasing(); }
    // Tool data that is not the cutter settings' counts as none.
    void AddToolData(CQZ_ToolDataRecord* toolData) override;
    void AddMaterialPreset(CQZ_MivoCutMaterialPreset* preset) override {
        SetMaterialPreset(preset);
    }

    // Cleared by the device when it builds; nothing here reads them.
    bool secondOption = true;
    bool firstOption = false;

protected:
    CQZ_MivoCutterSettings* settings;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    std::int32_t pointCount = 0;  // bounds updates since the last Clear
    bool pierceMode = false;
    CQZ_MivoCutMaterialPreset* materialPreset = nullptr;
    CQZ_MivoCutterSettingsToolData* firstToolData = nullptr;
    CQZ_MivoCutterSettingsToolData* currentToolData = nullptr;
    CQZ_LogFile* log = nullptr;
};
