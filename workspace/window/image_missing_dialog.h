#pragma once
// CQZ_MivoImageMissingDialog: "Image Missing" names a picture file that a
// project refers to but that cannot be found, and lets the user point to
// its new place ("Relocate...", ending with OK and the chosen path) or go
// on without it ("Ignore"). Cancelling the file dialog keeps it open.
#include <cstdint>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "model/document/missing_images.h"
#include "platform/winsys/gdi/win_types.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoImageMissingDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoImageMissingDialog(const CQZ_String& missing);

    bool OnInitDialog() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;
    // The picture chooser; a chosen file ends the dialog with OK.
    void Relocate();

    CQZ_String missingName;
    CQZ_FilePath chosenPath;  // empty until a file is chosen
};

// The log number of the dialog's runs.
inline constexpr std::uint32_t kImageMissingDialogNumber = 2241;

// Asks about every entry in key order, each relocated entry taking the
// chosen path; when any was relocated, the images of every entry reload
// their pictures. Answers how many were relocated.
int AskForMissingImages(platform::HWND owner, MISSING_IMAGE_MAP& missing);
