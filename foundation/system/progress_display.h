#pragma once
// The please-wait window a worker's job runs behind, as the worker-thread
// parameters use it. The toolkit's progress display implements it.
class CQZ_ProgressDisplay {
public:
    virtual ~CQZ_ProgressDisplay() = default;
    // Shows the window modally on the calling thread and returns when it has
    // been closed.
    virtual bool Show() = 0;
    // Ends the window; any thread may call it. Nothing once it is gone.
    virtual bool Close() = 0;
    // True while the window exists and is visible; any thread may ask.
    virtual bool IsVisible() = 0;
};
