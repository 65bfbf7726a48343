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
    if (path->memoryData != nullptr) return set->sessions[0];
    if (path->dropBox != nullptr) return set->sessions[1];
    if (path->googleDrive != nullptr) return set->sessions[2];
    if (path->skyDrive != nullptr) return set->sessions[3];
    return nullptr;
}
