#pragma once
// The Effects menu's warp dialogs: each command asks the installed dialog
// factory for the dialog of its kind (made for the current page's
// selection), runs it modally with the kind's template, the main window as
// owner and log number 2982, and deletes it. What the dialog changes it does
// itself, as one undo step of its own.
#include <cstdint>
#include <memory>

class CQZ_Dialog;
class CQZ_MivoWorkspaceUI;

// The effect dialogs by kind; 8, 10, 12 and 13 are not used.
enum FX_DIALOG_KIND : std::int32_t {
    FX_DIALOG_NONE = 0,
    FX_DIALOG_3D_ROTATE = 1,
    FX_DIALOG_ARCH = 2,
    FX_DIALOG_BARREL_DISTORTION = 3,
    FX_DIALOG_BRIDGE_WARP = 4,
    FX_DIALOG_BULGE = 5,
    FX_DIALOG_CAST_SHADOW = 6,
    FX_DIALOG_DROP_SHADOW = 7,
    FX_DIALOG_PERSPECTIVE = 9,
    FX_DIALOG_RANDOM_EDGE = 11,
    FX_DIALOG_SPHERICAL_MAP = 14,
    FX_DIALOG_TITLE_CRAWL = 15,
    FX_DIALOG_TUNA_CAN = 16,
    FX_DIALOG_WAVE = 17,
    FX_DIALOG_WRAPPER = 18,
    FX_DIALOG_NEST = 19,  // run by its own command, not by kind
};

inline constexpr std::uint32_t kEffectDialogLogNumber = 2982;
// The Nest dialog runs under its own template and the log number it shares
// with Symmetrical Mirror.
inline constexpr std::uint32_t kNestDialogTemplate = 946;
inline constexpr std::uint32_t kNestDialogLogNumber = 2230;
// 3D Extrude is no effect dialog of a kind: the factory knows it by its
// template, and it runs with a log number of its own.
inline constexpr std::int32_t kExtrudeDialogKind = 497;
inline constexpr std::uint32_t kExtrudeDialogTemplate = 497;
inline constexpr std::uint32_t kExtrudeDialogLogNumber = 2920;

// The template of the kind's dialog; 0 for a kind without one.
std::uint32_t EffectDialogTemplate(std::int32_t kind);

// Runs the dialog of the kind modally and deletes it; a null dialog or a
// kind without a template shows nothing.
void ShowEffectDialog(CQZ_MivoWorkspaceUI& workspace, std::int32_t kind,
                      std::unique_ptr<CQZ_Dialog> dialog);

// The command of an effect: with a current page, the factory's dialog of
// the kind for that page's selection, shown as ShowEffectDialog does.
void RunEffectCommand(CQZ_MivoWorkspaceUI& workspace, std::int32_t kind);
