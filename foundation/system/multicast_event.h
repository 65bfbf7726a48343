#pragma once
// The toolkit's multicast event: an object owns one event per thing that can
// happen to it, any number of listeners attach handlers, and firing calls
// every handler with one argument. It sits at the bottom of the program
// because the worker-thread parameters of this library carry events too.
//
// Handlers are called in the order of their addresses, not of their adding.
// Every registration answers the handler, through which it can be removed
// again; a listener that dies before the event removes its handlers
// (RemoveHandler, or RemoveHandlersOf itself), so that none is left
// pointing at it. A handler removed while the event fires is skipped and
// freed when the firing ends.
#include <cstddef>
#include <cstring>
#include <set>
#include <type_traits>
#include <vector>

// One registration. A bound handler calls a member operation of its receiver
// through the invoker; a free handler (no receiver) calls the function kept
// in `callable` with the argument alone.
struct EVENT_HANDLER {
    alignas(std::max_align_t) unsigned char callable[32] = {};
    void* receiver = nullptr;
    void (*invoker)(EVENT_HANDLER* handler, void* argument) = nullptr;
    bool removed = false;  // taken out while its event fired; freed afterwards
};

// What every event has whatever its argument type: the flags, the handler
// set and the clean-up.
class CQZ_EventBase {
public:
    CQZ_EventBase() = default;
    CQZ_EventBase(const CQZ_EventBase&) = delete;
    CQZ_EventBase& operator=(const CQZ_EventBase&) = delete;
    virtual ~CQZ_EventBase();

    // Takes ownership of the handler.
    EVENT_HANDLER* AddHandler(EVENT_HANDLER* handler);
    // Frees one handler; false when the event does not hold it.
    bool RemoveHandler(EVENT_HANDLER* handler);
    // Frees every handler bound to the receiver; answers how many.
    std::size_t RemoveHandlersOf(const void* receiver);
    // Frees every handler; the event stays usable.
    void RemoveAllHandlers();
    std::size_t HandlerCount() const;

    bool firing = false;
    bool enabled = true;

protected:
    // Ordered by address, as the handlers are called in that order.
    std::set<EVENT_HANDLER*> handlers_;
    std::vector<EVENT_HANDLER*> removedWhileFiring_;

    // Called when a firing ends: frees what was removed meanwhile.
    void FinishFiring();
    void Retire(EVENT_HANDLER* handler);
};

template <class T>
class TQZ_Event : public CQZ_EventBase {
public:
    using Argument = T;
    using Function = void (*)(T);
    template <class R>
    using Method = void (R::*)(T);

    using CQZ_EventBase::AddHandler;

    template <class R>
    EVENT_HANDLER* AddHandler(R* receiver, Method<R> method) {
        static_assert(sizeof(Method<R>) <= sizeof(EVENT_HANDLER::callable));
        auto* handler = new EVENT_HANDLER;
        std::memcpy(handler->callable, &method, sizeof method);
        handler->receiver = receiver;
        handler->invoker = &InvokeMethod<R>;
        return AddHandler(handler);
    }

    EVENT_HANDLER* AddHandler(Function function) {
        auto* handler = new EVENT_HANDLER;
        std::memcpy(handler->callable, &function, sizeof function);
        return AddHandler(handler);
    }

    // Calls every handler present when it starts, in set order; false (and
    // nothing called) while firing, disabled or without handlers.
    bool Fire(T argument) {
        if (firing || !enabled || handlers_.empty()) return false;
        firing = true;
        std::size_t count = handlers_.size();
        auto it = handlers_.begin();
        while (count-- > 0 && it != handlers_.end()) {
            EVENT_HANDLER* handler = *it;
            ++it;  // the next one is found before this one runs
            Call(handler, argument);
        }
        firing = false;
        FinishFiring();
        return true;
    }

    // Like Fire, but a single handler is called at once, whatever the flags
    // (it may dispatch the event again from inside itself); with more, the
    // walk goes on to the end of the set, handlers added meanwhile included
    // when they lie beyond the one it goes to next (found before each call).
    void Dispatch(T argument) {
        if (handlers_.size() == 1) {
            EVENT_HANDLER* only = *handlers_.begin();
            if (!only->removed) Call(only, argument);
            if (!firing) FinishFiring();
            return;
        }
        if (firing || !enabled || handlers_.empty()) return;
        firing = true;
        for (auto it = handlers_.begin(); it != handlers_.end();) {
            EVENT_HANDLER* handler = *it;
            ++it;
            Call(handler, argument);
        }
        firing = false;
        FinishFiring();
    }

    // This event's handlers (freed first) become the source's, which is left
    // empty; nothing happens when both are the same event. Not for a source
    // that is firing.
    void TakeHandlers(TQZ_Event& source) {
        if (&source == this) return;
        RemoveAllHandlers();
        handlers_ = std::move(source.handlers_);
        source.handlers_.clear();
    }

private:
    using Stored = std::remove_reference_t<T>;

    static void* Address(T& argument) {
        return const_cast<void*>(static_cast<const volatile void*>(std::addressof(argument)));
    }

    template <class R>
    static void InvokeMethod(EVENT_HANDLER* handler, void* argument) {
        Method<R> method;
        std::memcpy(&method, handler->callable, sizeof method);
        (static_cast<R*>(handler->receiver)->*method)(
            static_cast<T>(*static_cast<Stored*>(argument)));
    }

    void Call(EVENT_HANDLER* handler, T& argument) {
        if (handler->removed) return;
        if (handler->receiver != nullptr || handler->invoker != nullptr) {
            handler->invoker(handler, Address(argument));
            return;
        }
        Function function;
        std::memcpy(&function, handler->callable, sizeof function);
        if (function != nullptr) function(static_cast<T>(argument));
    }
};
