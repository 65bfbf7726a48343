#pragma once
// The image-effect dialog of a kind (IMAGE_FX_DIALOG_KIND) over a selection;
// null for any other kind.
#include <cstdint>
#include <memory>

class CQZ_Dialog;
class CQZ_MivoWorkspaceUI;
class SELECTION_SET;

std::unique_ptr<CQZ_Dialog> MakeImageEffectDialog(std::int32_t kind,
                                                  CQZ_MivoWorkspaceUI& workspace,
                                                  SELECTION_SET* selection);
