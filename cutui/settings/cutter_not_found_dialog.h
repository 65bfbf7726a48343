#pragma once
// CQZ_MivoCutterNotFoundDialog: "Cutting Machine Not Found", the message
// that the cutter could not be reached and what to check, for a cable
// (template 423) or a network connection (912).
#include <cstdint>

#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoCutterNotFoundDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoCutterNotFoundDialog(std::int32_t modelKind) : modelKind(modelKind) {}

    // Runs the template modally over the owner.
    platform::INT_PTR RunModal(std::uint32_t templateId, platform::HWND owner);

    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;

    CQZ_ControlStaticText message;
    std::int32_t modelKind = 0;
};
