// The file dialog's cloud drives: the current session set's Google Drive and
// SkyDrive sessions report their requests to the dialog's hooks.
#include <cstring>

#include "ui/events/online_request_events.h"
#include "ui/file_dialog/file_dialog.h"

namespace {

// The request events the dialog listens to: the second to the eighth.
constexpr int kFirstRequestEvent = 1;
constexpr int kRequestHookCount = 7;

// A handler calling the dialog's request hook of one kind with the request's
// data (the events carry a pointer to it).
EVENT_HANDLER* MakeRequestHandler(CQZ_FileDialog* dialog, int kind) {
    auto* handler = new EVENT_HANDLER;
    handler->receiver = dialog;
    static_assert(sizeof kind <= sizeof handler->callable);
    std::memcpy(handler->callable, &kind, sizeof kind);
    handler->invoker = [](EVENT_HANDLER* self, void* argument) {
        int hookKind = 0;
        std::memcpy(&hookKind, self->callable, sizeof hookKind);
        static_cast<CQZ_FileDialog*>(self->receiver)
            ->OnCloudRequest(hookKind, *static_cast<void**>(argument));
    };
    return handler;
}

}  // namespace

CQZ_FileDialog::~CQZ_FileDialog() {
    // No session may call a dialog that is gone.
    for (CLOUD_SESSION_SET* set : CloudSessionSets()) {
        if (set == nullptr) continue;
        for (CQZ_OnlineRequestEvents* session : set->sessions) {
            if (session == nullptr) continue;
            for (int i = 0; i < CQZ_OnlineRequestEvents::kRequestEventCount; ++i)
                session->RequestEvent(i).RemoveHandlersOf(this);
        }
    }
}

bool CQZ_FileDialog::BrowseGoogleDrive() {
    return BrowseDrive(CLOUD_SESSION_GOOGLE_DRIVE, false, &CQZ_FileDialog::OnGoogleDriveSignedIn);
}

bool CQZ_FileDialog::BrowseSkyDrive() {
    return BrowseDrive(CLOUD_SESSION_SKYDRIVE, true, &CQZ_FileDialog::OnSkyDriveSignedIn);
}

bool CQZ_FileDialog::BrowseDrive(int sessionIndex, bool answerWithoutSession,
                                 void (CQZ_FileDialog::*signedIn)()) {
    CLOUD_SESSION_SET* set = CurrentCloudSessionSet();
    RemoveSessionSetHandlers(set);
    CQZ_OnlineRequestEvents* session = set != nullptr ? set->sessions[sessionIndex] : nullptr;
    if (session == nullptr) return answerWithoutSession;
    for (int kind = 0; kind < kRequestHookCount; ++kind)
        session->RequestEvent(kFirstRequestEvent + kind).AddHandler(MakeRequestHandler(this, kind));
    if (session->IsReady()) return true;
    session->BeginSignIn(1);
    session->StartSignIn(this, [this, signedIn] { (this->*signedIn)(); });
    return answerWithoutSession;
}
