#pragma once
// CQZ_MivoRenameDialog: asks for a name on behalf of any caller (gradient
// presets, pens, pen sets). The caller's request gives the caption, the
// prompt, the start text and a validator that accepts or refuses the name
// on OK; a refusal (the validator shows its own message) keeps the dialog
// open with the text as typed.
#include <cstdint>

#include "foundation/text/wide_string.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

// Answers whether `text` may be used; `mode` tells the caller's kinds of
// request apart, `owner` is the prompt's window for the validator's boxes.
using RenameValidator = bool (*)(const CQZ_String& text, std::int32_t mode,
                                 platform::HWND owner, void* userData);

struct RENAME_REQUEST {
    RenameValidator validator = nullptr;  // none: any text is accepted
    void* userData = nullptr;
    std::uint32_t captionId = 0;  // string-table ids
    std::uint32_t promptId = 0;
    CQZ_String text;  // in: shown at opening; out: the accepted name
    std::int32_t mode = 0;

    // A zero record with an empty text.
    void Init() { *this = RENAME_REQUEST{}; }
};

// The longest name the box hands over.
constexpr std::size_t kLongestRenameText = 512;

class CQZ_MivoRenameDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoRenameDialog(RENAME_REQUEST* request) : request(request) {}

    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;

    CQZ_ControlStaticText prompt;
    CQZ_ControlEditBox nameBox;
    RENAME_REQUEST* request;  // not owned
};

// Runs the prompt modally over `owner`; true when a name was accepted (it
// is then the request's text).
bool RunRenameDialog(RENAME_REQUEST& request, platform::HWND owner);
