// The image-effect dialogs by kind.
#include "dialogs/effects/image_fx_dialog_factory.h"

#include "dialogs/effects/image_fx_dialogs.h"

// Maps an IMAGE_FX_DIALOG_KIND value to its concrete dialog class through a switch; each dialog
// gets the workspace as a pointer and the selection as passed, null included.
std::unique_ptr<CQZ_Dialog> MakeImageEffectDialog(std::int32_t kind,
                                                  CQZ_MivoWorkspaceUI& workspace,
                                                  SELECTION_SET* selection) {
    // Each class's constructor sets its own kind to the same constant as its case, so a new dialog
    // needs both to agree.
    switch (kind) {
    case IMAGE_FX_DIALOG_BLACK_WHITE:
        return std::make_unique<CQZ_MivoImageFxDialog_BlackWhite>(&workspace, selection);
    case IMAGE_FX_DIALOG_BRIGHTNESS:
        return std::make_unique<CQZ_MivoImageFxDialog_Brightness>(&workspace, selection);
    case IMAGE_FX_DIALOG_GRAYSCALE:
        return std::make_unique<CQZ_MivoImageFxDialog_Grayscale>(&workspace, selection);
    case IMAGE_FX_DIALOG_HALFTONE:
        return std::make_unique<CQZ_MivoImageFxDialog_Halftone>(&workspace, selection);
    // Callers must test the result, since a kind with no case comes back as null.
    default: return nullptr;
    }
}
