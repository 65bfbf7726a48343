/*
 * Asks a single OK or Cancel question that lists the titles one to a line, and reduces the answer
 * to IDOK or IDCANCEL.
 */
#include "online/publish/publish_replace_question.h"

#include "platform/winsys/dialog.h"
#include "ui/dialogs/message_box.h"

platform::INT_PTR AskReplaceDesigns(platform::HWND owner, const std::vector<CQZ_String>& titles) {
    std::u16string text = u"These designs exist already. Replace their files?\n";
    for (const CQZ_String& title : titles) text += u"\n" + std::u16string(title.view());
    // Preset to Cancel, so that an answer that is never written does not replace files.
    int answer = platform::IDCANCEL;
    ShowMessageText(InitMessageBox(new MESSAGE_BOX, owner, platform::MB_OKCANCEL | platform::MB_ICONQUESTION,
                                   nullptr, &answer),
                    u"Replace Designs", text.c_str());
    return answer == platform::IDOK ? platform::IDOK : platform::IDCANCEL;
}
