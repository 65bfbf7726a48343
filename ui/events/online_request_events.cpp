/*
 * Removes request handlers from online sessions and chooses which session or set serves a request.
 * The shared list holds plain pointers that are read on each search, so a set must leave the list
 * before it is destroyed.
 */
#include "ui/events/online_request_events.h"

void RemoveRequestHandlers(CQZ_OnlineRequestEvents* session) {
    if (session == nullptr) return;
    for (int index = 1; index <= 7; ++index) session->RequestEvent(index).RemoveAllHandlers();
}

void RemoveSessionSetHandlers(CLOUD_SESSION_SET* set) {
    if (set == nullptr) return;
    for (int index : {1, 2, 3, 0}) RemoveRequestHandlers(set->sessions[index]);
}

CQZ_OnlineRequestEvents* SessionForEntry(CLOUD_SESSION_SET* set, const CQZ_FilePath* path) {
    if (set == nullptr || path == nullptr) return nullptr;
    if (path->memoryData != nullptr) return set->sessions[CLOUD_SESSION_MEMORY];
    if (path->dropBox != nullptr) return set->sessions[CLOUD_SESSION_DROPBOX];
    if (path->googleDrive != nullptr) return set->sessions[CLOUD_SESSION_GOOGLE_DRIVE];
    if (path->skyDrive != nullptr) return set->sessions[CLOUD_SESSION_SKYDRIVE];
    return nullptr;
}

std::vector<CLOUD_SESSION_SET*>& CloudSessionSets() {
    // Built on the first call, so the list can be used even while other static objects are being
    // set up.
    static std::vector<CLOUD_SESSION_SET*> sets;
    return sets;
}

CLOUD_SESSION_SET* CurrentCloudSessionSet() {
    const std::vector<CLOUD_SESSION_SET*>& sets = CloudSessionSets();
    for (CLOUD_SESSION_SET* set : sets) {
        if (set != nullptr && !set->inUse) return set;
    }
    // With all sets in use the first one is shared; the result is null if that entry is null.
    return sets.empty() ? nullptr : sets.front();
}
