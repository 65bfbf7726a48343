#pragma once
// The effect dialog of a kind (FX_DIALOG_KIND) over a selection; null for a
// kind this library does not build yet.
#include <cstdint>
#include <memory>

class CQZ_Dialog;
class CQZ_MivoWorkspaceUI;
class SELECTION_SET;

std::unique_ptr<CQZ_Dialog> MakeEffectDialog(std::int32_t kind, CQZ_MivoWorkspaceUI& workspace,
                                             SELECTION_SET* selection);
