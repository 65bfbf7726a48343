#pragma once
// Clearing the request events of the online sessions before a new request,
// so that handlers of an earlier request never fire again. The sessions
// belong to the online services; what the toolkit needs of them is their ten
// request events, through this interface.
#include "foundation/files/file_path.h"
#include "foundation/system/multicast_event.h"

class CQZ_OnlineRequestEvents {
public:
    static constexpr int kRequestEventCount = 10;
    virtual ~CQZ_OnlineRequestEvents() = default;
    // The request event of one kind, 0 to 9.
    virtual CQZ_EventBase& RequestEvent(int index) = 0;
};

// A set of sessions kept by the online services: the first set not in use
// is the current one. Sessions in order: data held in memory, DropBox,
// Google Drive, SkyDrive; any may be null.
struct CLOUD_SESSION_SET {
    bool inUse = false;
    CQZ_OnlineRequestEvents* sessions[4] = {};
};

// Clears the second to the eighth request event; the first, ninth and tenth
// keep their handlers. Nothing for a null session.
void RemoveRequestHandlers(CQZ_OnlineRequestEvents* session);
// For each present session, in the order second, third, fourth, first.
void RemoveSessionSetHandlers(CLOUD_SESSION_SET* set);
// The session that serves a file reference: the first for data held in
// memory, else the second, third or fourth for DropBox, Google Drive or
// SkyDrive data (tested in that order); null for a local file or none.
CQZ_OnlineRequestEvents* SessionForEntry(CLOUD_SESSION_SET* set, const CQZ_FilePath* path);
