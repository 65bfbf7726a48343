#include "device/commands/command_builder_base.h"

#include "cutter/settings/tool_data.h"

int CQZ_MivoCommandBuilderBase::GetCutPassCount() {
    return currentToolData ? currentToolData->passes : 1;
}

void CQZ_MivoCommandBuilderBase::AddToolData(CQZ_ToolDataRecord* toolData) {
    SetToolData(dynamic_cast<CQZ_MivoCutterSettingsToolData*>(toolData));
}
