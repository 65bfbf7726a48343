#pragma once
// The dialogs this library brings to the main window: installed once, the
// main window's Move, Rotate, Scale, Duplicate, Duplicate Rotated, Send
// Layer To Page, page properties, Guidelines, New Project and Project Info
// commands open them.
#include <functional>
#include <memory>

class CQZ_MivoControlFillButton4;
class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;

void InstallWorkspaceDialogs();

// Pattern Fill lives with the design library, above this library, which
// installs its window here. The arguments are those of
// CQZ_WorkspaceDialogFactory::ChoosePatternFill; an empty function removes it.
using PATTERN_FILL_CHOOSER = std::function<bool(
    CQZ_MivoWorkspaceUI&, CQZ_MivoControlFillButton4*, std::unique_ptr<CQZ_UndoAction_Mivo>&)>;
void SetPatternFillChooser(PATTERN_FILL_CHOOSER chooser);
