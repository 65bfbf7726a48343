#pragma once
// CQZ_MivoHpglCommandBuilder: what the cutter model writes into a device's
// command list. The device output implements it; the cut order sorter sends
// every sorted path through it (tests record the calls).
#include "geometry/path/cut_output.h"

class CQZ_LogFile;
class CQZ_ToolDataRecord;
class CQZ_MivoCutMaterialPreset;

// The path commands themselves come through the inherited sink, which
// BEZIER_PATH::SendToDevice drives.
class CQZ_MivoHpglCommandBuilder : public CQZ_MivoCutCommandSink {
public:
    ~CQZ_MivoHpglCommandBuilder() override = default;

    // The cut log the following commands write to; null for none.
    virtual void SetLog(CQZ_LogFile* log) = 0;

    // Each appends the action command of its name.
    virtual void AddCutActionCut() = 0;
    virtual void AddCutActionDraw() = 0;
    virtual void AddCutActionScore() = 0;
    virtual void AddCutActionFlexCutSumma() = 0;
    virtual void AddCutActionFlexCutPexa() = 0;
    virtual void AddCutActionCreasing() = 0;

    // Appends a tool data command holding the record (null too) and remembers
    // it as the last tool data, and as the first when none came before.
    virtual void AddToolData(CQZ_ToolDataRecord* toolData) = 0;
    // Makes the preset (null too) the current one and appends a preset command.
    virtual void AddMaterialPreset(CQZ_MivoCutMaterialPreset* preset) = 0;
};
