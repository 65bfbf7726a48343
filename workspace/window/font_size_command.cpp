// Text > Size: the sizes 1 to 10 and "Other...".
#include "workspace/window/workspace_dialog.h"

void CQZ_MivoWorkspaceDialog::SetFontSizeCommand(std::uint32_t commandId) { (void)commandId; }
