#pragma once
// A cloud session as the toolkit sees it: ten request events carrying a
// pointer to the request's data, a readiness answer set by the test, and the
// sign-in steps recorded (the last completion kept so the test can end the
// sign-in).
#include <functional>
#include <vector>

#include "ui/events/online_request_events.h"

namespace testing_support {

class FakeOnlineSession : public CQZ_OnlineRequestEvents {
public:
    CQZ_EventBase& RequestEvent(int index) override { return events[index]; }
    bool IsReady() override { return ready; }
    void BeginSignIn(int value) override { begun.push_back(value); }
    void StartSignIn(CQZ_Dialog* dialog, std::function<void()> finished) override {
        startedBy.push_back(dialog);
        finish = std::move(finished);
    }

    TQZ_Event<void*> events[kRequestEventCount];
    bool ready = false;
    std::vector<int> begun;
    std::vector<CQZ_Dialog*> startedBy;
    std::function<void()> finish;
};

}  // namespace testing_support
