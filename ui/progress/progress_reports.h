#pragma once
// The progress interfaces the cut job and the import and publish workers
// report through. Their defaults store the flags and otherwise do nothing;
// the cut progress dialog and the import and publish progress dialogs
// implement them (talking to their windows by messages, as these are called
// from worker threads).
#include <atomic>
#include <cstdint>

#include "foundation/text/wide_string.h"

class CQZ_MivoProgress {
public:
    CQZ_MivoProgress() = default;
    CQZ_MivoProgress(const CQZ_MivoProgress&) = delete;
    CQZ_MivoProgress& operator=(const CQZ_MivoProgress&) = delete;
    virtual ~CQZ_MivoProgress() = default;

    // Clears the run's flags, position and status text; pause hidden stays.
    virtual void Reset();
    virtual void SetStatusTextById(std::uint32_t /*stringId*/) {}
    virtual void SetStatusText(const CQZ_String& /*text*/) {}
    virtual void SetRange(int /*minimum*/, int /*maximum*/) {}
    virtual int GetPosition() { return 0; }
    virtual void SetPosition(int /*position*/) {}
    virtual void Advance(int /*delta*/) {}
    virtual void SetCancelled(bool value) { cancelled = value; }
    virtual void SetCancelEnabled(bool value) { cancelEnabled = value; }
    virtual void SetPauseEnabled(bool value) { pauseEnabled = value; }
    virtual void SetFirstExtraFlag(bool value) { firstExtraFlag = value; }
    virtual void SetSecondExtraFlag(bool value) { secondExtraFlag = value; }
    virtual void ShowDoneButton(bool value) { doneButtonShown = value; }
    virtual void SetDonePressed(bool value) { donePressed = value; }
    // Hides Pause for good: pause hidden set, pause enabled cleared.
    virtual void HidePause();
    virtual void ReleaseRecord(void* /*record*/) {}
    virtual void Finish() {}
    virtual void ReenablePause() {}

    // Set on the main thread and polled by the worker: atomic.
    std::atomic<bool> cancelled{false};
    std::atomic<bool> paused{false};
    std::atomic<bool> done{false};
    std::atomic<bool> cancelEnabled{false};
    std::atomic<bool> pauseEnabled{false};
    std::atomic<bool> firstExtraFlag{false};
    std::atomic<bool> secondExtraFlag{false};
    std::atomic<bool> doneButtonShown{false};
    std::atomic<bool> donePressed{false};
    std::atomic<bool> pauseReenablePending{false};
    std::atomic<bool> pauseHidden{false};
};

class CQZ_MivoPublishProgress {
public:
    CQZ_MivoPublishProgress() = default;
    CQZ_MivoPublishProgress(const CQZ_MivoPublishProgress&) = delete;
    CQZ_MivoPublishProgress& operator=(const CQZ_MivoPublishProgress&) = delete;
    virtual ~CQZ_MivoPublishProgress() = default;

    // Clears the three flags, the position and the status text.
    virtual void Reset();
    virtual void SetStatusTextById(std::uint32_t /*stringId*/) {}
    virtual void SetStatusText(const CQZ_String& /*text*/) {}
    virtual void SetRange(int /*minimum*/, int /*maximum*/) {}
    virtual int GetPosition() { return 0; }
    virtual void SetPosition(int /*position*/) {}
    virtual void Advance(int /*delta*/) {}
    virtual void SetCancelEnabled(bool value) { cancelEnabled = value; }
    virtual void SetCancelled(bool value) { cancelled = value; }
    // Stores done; true also calls Finish.
    virtual void SetDone(bool value);
    virtual void Finish() {}

    // Set on the main thread and polled by the worker: atomic.
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::atomic<bool> cancelEnabled{false};
};
