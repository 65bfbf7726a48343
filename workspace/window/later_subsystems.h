#pragma once
// What the main window needs of the subsystems that plug into it later (the
// side bar and panels, the dialogs, the design library, the online services,
// the devices, import and export): small interfaces it holds by pointer.
// Until one is installed its place stays empty and its commands do nothing.

// The bars and panels around the mat (quick bar, tool palette, status bar,
// project bar, properties panel and side bar).
class CQZ_WorkspacePanels {
public:
    virtual ~CQZ_WorkspacePanels() = default;
    virtual void CreatePanels() = 0;
};

// The update framework: checks a feed for a newer version; never downloads
// or runs anything.
class CQZ_UpdateChecker {
public:
    virtual ~CQZ_UpdateChecker() = default;
    // Starts checking the feed; the callbacks may run on another thread.
    virtual void Start(const char* feedAddress, bool (*canShutdown)(), void (*shutdownRequest)()) = 0;
    virtual void Stop() = 0;
    // Checks the feed now and shows the outcome to the user (Help > Check
    // for Updates).
    virtual void CheckWithUserInterface() = 0;
};
