// The operations of the main window whose bodies are still to come: each does
// nothing (and answers that nothing happened) until its topic fills it in.
#include "workspace/window/workspace_commands.h"

// One line each, so that a body that arrives replaces exactly its line.
// clang-format off

// Workspace layouts and the library window.
void CQZ_MivoWorkspaceCommands::ToggleLibraryWindow() {}
void CQZ_MivoWorkspaceCommands::ApplyBasicLayout(bool) {}
void CQZ_MivoWorkspaceCommands::ApplyAdvancedLayout(bool) {}
void CQZ_MivoWorkspaceCommands::ApplyWorkspace(const WORKSPACE_LAYOUT&) {}
void CQZ_MivoWorkspaceCommands::SaveWorkspace() {}
void CQZ_MivoWorkspaceCommands::ManageWorkspaces() {}
void CQZ_MivoWorkspaceCommands::RebuildWorkspaceMenu() {}

// Toolbar and status bar.
void CQZ_MivoWorkspaceCommands::ToggleToolbar() {}
void CQZ_MivoWorkspaceCommands::ToggleStatusBar() {}

// Preferences.
void CQZ_MivoWorkspaceCommands::OnPreferences(std::int32_t) {}
void CQZ_MivoWorkspaceCommands::ApplyPreferences(bool) {}

// Dialogs of the main window.
void CQZ_MivoWorkspaceCommands::RunTraceImage() {}
void CQZ_MivoWorkspaceCommands::ShowProjectInfo() {}
void CQZ_MivoWorkspaceCommands::ShowPathDetails() {}
void CQZ_MivoWorkspaceCommands::RunWeeding() {}
void CQZ_MivoWorkspaceCommands::OpenTabletServerWindow() {}
void CQZ_MivoWorkspaceCommands::RunFcmBatchConvert() {}

// Opening and importing files.
bool CQZ_MivoWorkspaceCommands::RunImportDialog() { return false; }
bool CQZ_MivoWorkspaceCommands::RunPlaceImageDialog() { return false; }
bool CQZ_MivoWorkspaceCommands::RunLoadFontDialog() { return false; }

// Save and export dialogs.
bool CQZ_MivoWorkspaceCommands::RunExportDialog(std::int32_t) { return false; }
void CQZ_MivoWorkspaceCommands::SendToOlderProduct() {}

// View switches, mat and material sizes, orientation and units.

// Font menu, page pop-up and cutter menu.

// Tool switching, status bar texts and the properties side bar.
void CQZ_MivoWorkspaceCommands::RefreshFontSizeDisplay() {}

// Support commands: workspace/support/support_commands.cpp.

// Project file commands.

// Cutter and mat size menus.

// Online content.
void CQZ_MivoWorkspaceCommands::SyncPurchases(std::int32_t) {}
void CQZ_MivoWorkspaceCommands::ShowSignIn(std::int32_t) {}

// Undo glue.

// Clipboard and selection commands.

// Object commands.

// Align and distribute commands.

// Path commands.

// Dialog commands of the Object, Effects, Layer and Text menus.

// Document activation.

// Printing: the main window's class prints (print_commands.cpp).
void CQZ_MivoWorkspaceCommands::Print() {}

// Page and document commands.

// View commands: snapping, guidelines, preview mode and zoom.

// Effect and generator commands.

// clang-format on
