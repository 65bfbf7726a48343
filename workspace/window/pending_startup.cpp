// Operations of the main window that the start-up calls and that other parts
// of the main window provide (the menus and their states, the layouts, the
// document commands, the font menu). Until they do, these bodies stand in:
// each does nothing, except the title, which shows the product name and the
// current document's name.
#include "model/document/project_document.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

void CQZ_MivoWorkspaceUI::RebuildFontMenu() {}
void CQZ_MivoWorkspaceUI::ApplyOrientation() {}

