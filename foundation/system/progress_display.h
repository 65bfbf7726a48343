#pragma once
// The please-wait window a worker's job runs behind, as the worker-thread
// parameters and the job's handlers use it: the calling thread runs it, the
// worker waits until it is ready, reports its position, asks whether the
// user cancelled, and closes it. The toolkit's progress HUD implements it;
// the operations carry the HUD's names.
class CQZ_ProgressDisplay {
public:
    virtual ~CQZ_ProgressDisplay() = default;
    // Calling thread: shows the window modally and returns when it has been
    // closed (at once when it cannot be shown).
    virtual bool Run() = 0;
    // Any thread: ends the window; nothing once it is gone.
    virtual bool Close() = 0;
    // Any thread: the window's bar position. A display without a bar keeps
    // none: it ignores positions and answers 0.
    virtual void SetPos(int /*position*/) {}
    virtual int GetPos() { return 0; }
    // Any thread: the Cancel button and its answer. A display without one
    // is never cancelled.
    virtual void EnableCancel(bool /*enable*/) {}
    virtual bool WasCancelled() { return false; }
    // Any thread: whether pressing Cancel ends the window at once.
    virtual void SetCloseOnCancel(bool /*close*/) {}
    // Any thread: the window exists and is visible.
    virtual bool IsReady() = 0;
};
