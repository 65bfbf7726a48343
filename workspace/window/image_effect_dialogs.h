#pragma once
// The Image menu's effect dialogs: each command asks the installed dialog
// factory for the image-effect dialog of its kind (made for the current
// page's selection), runs it modally with the kind's template, the main
// window as owner and log number 2215, and deletes it. What the dialog
// changes it does itself, as one undo step of its own.
#include <cstdint>
#include <memory>

class CQZ_Dialog;
class CQZ_MivoWorkspaceUI;

inline constexpr std::uint32_t kImageEffectDialogLogNumber = 2215;

// The template of the kind's dialog (1 to 4); 0 for any other kind.
std::uint32_t ImageEffectDialogTemplate(std::int32_t kind);

// Runs the dialog of the kind modally and deletes it; a null dialog or a
// kind without a template shows nothing.
void ShowImageEffectDialog(CQZ_MivoWorkspaceUI& workspace, std::int32_t kind,
                           std::unique_ptr<CQZ_Dialog> dialog);

// The command of an image effect: with a current page, the factory's
// dialog of the kind for that page's selection, shown as
// ShowImageEffectDialog does.
void RunImageEffectCommand(CQZ_MivoWorkspaceUI& workspace, std::int32_t kind);
