#pragma once
// The cut settings windows of the main window: the Cut Settings dialog (with
// what it asks of the main window), Manage My Cutters and Cutting Machine
// Not Found. The main window's set of cut dialogs (cut_dialogs.h) runs them.
#include <cstdint>

#include "platform/winsys/winsys.h"

class CQZ_MivoCutJobList;
class CQZ_MivoCutUI;
class CQZ_MivoDevice;
class CQZ_MivoWorkspaceUI;
struct PROJECT_DOCUMENT;

// Template 612 over the main window; the end code goes to the cut UI. True.
bool RunCutSettingsWindow(CQZ_MivoWorkspaceUI& workspace, CQZ_MivoCutUI& cutUI,
                          PROJECT_DOCUMENT* document, CQZ_MivoCutJobList& jobs,
                          CQZ_MivoDevice& device);
// Template 571; after Done with changes the preferences are saved and the
// cutter menu and the current cutter follow. True.
bool RunCutterManagerWindow(CQZ_MivoWorkspaceUI& workspace);
// Template 912 or 423 over the owner. True.
bool RunCutterNotFoundWindow(std::int32_t modelKind, std::uint32_t templateId,
                             platform::HWND owner);
