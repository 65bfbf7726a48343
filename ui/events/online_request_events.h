#pragma once
// Clearing the request events of the online sessions before a new request,
// so that handlers of an earlier request never fire again. The sessions
// belong to the online services; what the toolkit needs of them (their ten
// request events, the readiness query and the interactive sign-in) is
// reached through this interface, and their sets through the list below,
// which the online services fill.
#include <functional>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/system/multicast_event.h"

class CQZ_Dialog;

class CQZ_OnlineRequestEvents {
public:
    static constexpr int kRequestEventCount = 10;
    virtual ~CQZ_OnlineRequestEvents() = default;
    // The request event of one kind, 0 to 9; fired with the request's data.
    virtual CQZ_EventBase& RequestEvent(int index) = 0;
    // Logs in with the stored account; true when that succeeded.
    virtual bool IsReady() = 0;
    // The two steps that begin an interactive sign-in: the first is given 1,
    // the second the asking dialog and what to call when the sign-in ends.
    virtual void BeginSignIn(int value) = 0;
    virtual void StartSignIn(CQZ_Dialog* dialog, std::function<void()> finished) = 0;
};

// A set of sessions kept by the online services: the first set not in use
// is the current one. Sessions in order: data held in memory, DropBox,
// Google Drive, SkyDrive; any may be null.
struct CLOUD_SESSION_SET {
    bool inUse = false;
    CQZ_OnlineRequestEvents* sessions[4] = {};
};
enum : int {
    CLOUD_SESSION_MEMORY = 0,
    CLOUD_SESSION_DROPBOX = 1,
    CLOUD_SESSION_GOOGLE_DRIVE = 2,
    CLOUD_SESSION_SKYDRIVE = 3,
};

// The process-wide list of session sets; the online services add and remove
// theirs (the sets stay theirs).
std::vector<CLOUD_SESSION_SET*>& CloudSessionSets();
// The first set not in use, else the first; null without any.
CLOUD_SESSION_SET* CurrentCloudSessionSet();

// Clears the second to the eighth request event; the first, ninth and tenth
// keep their handlers. Nothing for a null session.
void RemoveRequestHandlers(CQZ_OnlineRequestEvents* session);
// For each present session, in the order second, third, fourth, first.
void RemoveSessionSetHandlers(CLOUD_SESSION_SET* set);
// The session that serves a file reference: the first for data held in
// memory, else the second, third or fourth for DropBox, Google Drive or
// SkyDrive data (tested in that order); null for a local file or none.
CQZ_OnlineRequestEvents* SessionForEntry(CLOUD_SESSION_SET* set, const CQZ_FilePath* path);
