#pragma once
// Mixed into the online windows: turns a request's result code into an
// error box and a result event, and asks the window for a sign-in.
#include <cstdint>

#include "foundation/system/multicast_event.h"
#include "platform/winsys/winsys.h"

class CQZ_MivoOnlineAccountErrorHandler {
public:
    virtual ~CQZ_MivoOnlineAccountErrorHandler() = default;

    virtual platform::HWND GetOwnerWindow() = 0;
    virtual platform::HWND GetWindow() = 0;
    virtual void ReportError(std::int32_t status, int flag);
    virtual void OnSignedIn() {}
    // 0: fires the result event with 0 and calls OnSignedIn; otherwise shows
    // the status's error box and fires the result event with the status.
    virtual void ShowOnlineError(std::int32_t status);
    virtual void RequestSignIn(int flag) { OpenSignInWindow(flag); }
    virtual void OpenSignInWindow(int) {}
    virtual void RefreshWindow() {}

    TQZ_Event<long> resultEvent;
};

// The string of a result code's error box; the sign-in-failed text (with the
// code as its argument) for codes without their own.
std::uint32_t OnlineErrorStringId(std::int32_t status);
