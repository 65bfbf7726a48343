#include "online/account/online_error_handler.h"

#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

std::uint32_t OnlineErrorStringId(std::int32_t status) {
    switch (status) {
    case 1:
        return res::IDS_ONLINE_NOT_ACTIVATED;
    case 6:
        return res::IDS_ONLINE_CONNECTION_FAILED;
    case 7:
        return res::IDS_ONLINE_INVALID_CREDENTIALS;
    default:
        return res::IDS_ONLINE_SIGN_IN_FAILED;
    }
}

void CQZ_MivoOnlineAccountErrorHandler::ReportError(std::int32_t status, int) {
    ShowOnlineError(status);
}

void CQZ_MivoOnlineAccountErrorHandler::ShowOnlineError(std::int32_t status) {
    if (status == 0) {
        resultEvent.Fire(0);
        OnSignedIn();
        return;
    }
    ShowErrorBoxById(GetOwnerWindow(), res::IDS_ERROR, OnlineErrorStringId(status),
                     static_cast<int>(status));
    resultEvent.Fire(status);
}
