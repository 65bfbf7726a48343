/*
 * Handlers leave the set through Retire, which frees them at once, or only marks and queues them
 * while the event is firing. The removal operations pick the handlers and leave that choice to it.
 * FinishFiring then erases and frees the queue once the walk is over.
 */
#include "foundation/system/multicast_event.h"

CQZ_EventBase::~CQZ_EventBase() {
    firing = false;
    RemoveAllHandlers();
    FinishFiring();
}

EVENT_HANDLER* CQZ_EventBase::AddHandler(EVENT_HANDLER* handler) {
    if (handler != nullptr) handlers_.insert(handler);
    return handler;
}

void CQZ_EventBase::Retire(EVENT_HANDLER* handler) {
    if (firing) {
        // The walk may be standing on it: skip it now, free it afterwards.
        if (!handler->removed) {
            handler->removed = true;
            removedWhileFiring_.push_back(handler);
        }
        return;
    }
    handlers_.erase(handler);
    delete handler;
}

bool CQZ_EventBase::RemoveHandler(EVENT_HANDLER* handler) {
    if (handler == nullptr || handlers_.count(handler) == 0 || handler->removed) return false;
    Retire(handler);
    return true;
}

std::size_t CQZ_EventBase::RemoveHandlersOf(const void* receiver) {
    std::vector<EVENT_HANDLER*> bound;
    for (EVENT_HANDLER* handler : handlers_) {
        if (handler->receiver == receiver && receiver != nullptr && !handler->removed) {
            bound.push_back(handler);
        }
    }
    for (EVENT_HANDLER* handler : bound) Retire(handler);
    return bound.size();
}

void CQZ_EventBase::RemoveAllHandlers() {
    // A copy is walked because Retire erases from the set, which would invalidate the iterator of
    // a loop over the set itself.
    const std::vector<EVENT_HANDLER*> all(handlers_.begin(), handlers_.end());
    for (EVENT_HANDLER* handler : all) Retire(handler);
}

std::size_t CQZ_EventBase::HandlerCount() const {
    // Handlers removed during a firing stay in the set until it ends: three handlers with one
    // queued count as two.
    return handlers_.size() - removedWhileFiring_.size();
}

void CQZ_EventBase::FinishFiring() {
    for (EVENT_HANDLER* handler : removedWhileFiring_) {
        handlers_.erase(handler);
        delete handler;
    }
    removedWhileFiring_.clear();
}
