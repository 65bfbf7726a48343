// The effect dialogs by kind.
#include "dialogs/effects/effect_dialog_factory.h"

#include "dialogs/effects/edge_warp_dialogs.h"
#include "dialogs/effects/extrude_dialog.h"
#include "dialogs/effects/nest_dialog.h"
#include "dialogs/effects/rotate_3d_dialog.h"
#include "dialogs/effects/shadow_dialogs.h"
#include "dialogs/effects/single_value_dialogs.h"
#include "dialogs/effects/wrapper_dialog.h"
#include "workspace/window/effect_dialogs.h"
#include "workspace/window/workspace_ui.h"

// Builds the dialog for an effect kind and hands it to the caller, who owns it and decides when to
// show it. A single switch maps the kind to a concrete class, and the result travels back as the
// common CQZ_Dialog base. The dialogs take the workspace as a pointer, so the workspace has to
// outlive the dialog made here. Nothing is cached: two calls with the same kind give two separate
// dialogs.
std::unique_ptr<CQZ_Dialog> MakeEffectDialog(std::int32_t kind, CQZ_MivoWorkspaceUI& workspace,
                                             SELECTION_SET* selection) {
    CQZ_MivoWorkspaceUI* owner = &workspace;
    switch (kind) {
    case FX_DIALOG_3D_ROTATE: return std::make_unique<CQZ_MivoFxDialog_3dRotate>(owner, selection);
    case FX_DIALOG_BARREL_DISTORTION:
        return std::make_unique<CQZ_MivoFxDialog_BarrelDistortion>(owner, selection);
    case FX_DIALOG_PERSPECTIVE:
        return std::make_unique<CQZ_MivoFxDialog_Perspective>(owner, selection);
    case FX_DIALOG_RANDOM_EDGE:
        return std::make_unique<CQZ_MivoFxDialog_RandomEdge>(owner, selection);
    case FX_DIALOG_SPHERICAL_MAP:
        return std::make_unique<CQZ_MivoFxDialog_SphericalMap>(owner, selection);
    case FX_DIALOG_TITLE_CRAWL:
        return std::make_unique<CQZ_MivoFxDialog_TitleCrawl>(owner, selection);
    case FX_DIALOG_TUNA_CAN: return std::make_unique<CQZ_MivoFxDialog_TunaCan>(owner, selection);
    case FX_DIALOG_WAVE: return std::make_unique<CQZ_MivoFxDialog_Wave>(owner, selection);
    case FX_DIALOG_ARCH: return std::make_unique<CQZ_MivoFxDialog_Arch>(owner, selection);
    case FX_DIALOG_BULGE: return std::make_unique<CQZ_MivoFxDialog_Bulge>(owner, selection);
    case FX_DIALOG_BRIDGE_WARP:
        return std::make_unique<CQZ_MivoFxDialog_BridgeWarp>(owner, selection);
    case FX_DIALOG_WRAPPER: return std::make_unique<CQZ_MivoFxDialog_Wrapper>(owner, selection);
    case FX_DIALOG_CAST_SHADOW:
        return std::make_unique<CQZ_MivoFxDialog_CastShadow>(owner, selection);
    case FX_DIALOG_DROP_SHADOW:
        return std::make_unique<CQZ_MivoFxDialog_DropShadow>(owner, selection);
    case FX_DIALOG_NEST: return std::make_unique<CQZ_MivoFxDialog_Nest>(owner, selection);
    // The extrude dialog takes a page instead of a selection, so the selection argument goes
    // unused here. The page is the one being edited at this moment; the dialog later looks up that
    // page's selection itself.
    case kExtrudeDialogKind:
        return std::make_unique<CQZ_MivoFxExtrudeDialog>(owner, workspace.CurrentEditPage());
    default: return nullptr;
    }
}
