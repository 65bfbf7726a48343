#include "foundation/system/multicast_event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct Listener {
    explicit Listener(std::vector<const Listener*>* log) : log(log) {}
    ~Listener() {
        for (CQZ_EventBase* event : attached) event->RemoveHandlersOf(this);
    }
    void OnValue(int value) {
        log->push_back(this);
        last = value;
    }
    void Attach(TQZ_Event<int>& event) {
        event.AddHandler(this, &Listener::OnValue);
        attached.push_back(&event);
    }
    std::vector<const Listener*>* log;
    std::vector<CQZ_EventBase*> attached;
    int last = 0;
};

std::vector<int> freeCalls;
void FreeHandler(int value) {
    freeCalls.push_back(value);
}

TEST(MulticastEvent, WithoutHandlersNothingFires) {
    TQZ_Event<int> event;
    EXPECT_FALSE(event.firing);
    EXPECT_TRUE(event.enabled);
    EXPECT_FALSE(event.Fire(1));
    event.Dispatch(1);
    event.RemoveAllHandlers();
    EXPECT_EQ(event.HandlerCount(), 0u);
    freeCalls.clear();
    event.AddHandler(&FreeHandler);
    EXPECT_TRUE(event.Fire(5));
    EXPECT_EQ(freeCalls, std::vector<int>{5});
}

TEST(MulticastEvent, HandlersRunInAddressOrderOncePerRegistration) {
    std::vector<const Listener*> log;
    TQZ_Event<int> event;
    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<EVENT_HANDLER*> handlers;
    for (int i = 0; i < 5; ++i) {
        listeners.push_back(std::make_unique<Listener>(&log));
        handlers.push_back(event.AddHandler(listeners.back().get(), &Listener::OnValue));
    }
    // The same listener twice is called twice.
    handlers.push_back(event.AddHandler(listeners[0].get(), &Listener::OnValue));
    ASSERT_TRUE(event.Fire(9));
    ASSERT_EQ(log.size(), 6u);
    std::vector<std::pair<EVENT_HANDLER*, Listener*>> byAddress;
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        byAddress.emplace_back(handlers[i], listeners[i < 5 ? i : 0].get());
    }
    std::sort(byAddress.begin(), byAddress.end());
    for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i], byAddress[i].second) << i;
    EXPECT_EQ(listeners[3]->last, 9);
    event.enabled = false;
    EXPECT_FALSE(event.Fire(1));
}

TEST(MulticastEvent, FiringAgainFromInsideIsSkippedUnlessDispatchHasOneHandler) {
    TQZ_Event<int> event;
    struct Reentrant {
        TQZ_Event<int>* event;
        int depth = 0, calls = 0;
        bool dispatch = false;
        void On(int) {
            ++calls;
            if (depth++ < 2) dispatch ? event->Dispatch(0) : (void)event->Fire(0);
        }
    };
    Reentrant a{&event}, b{&event};
    event.AddHandler(&a, &Reentrant::On);
    // A lone handler is called without marking the event as firing: the
    // first Fire from inside runs, the one nested in it is skipped.
    event.Dispatch(0);
    EXPECT_EQ(a.calls, 2);
    a.dispatch = true;
    a.depth = 0;
    a.calls = 0;
    event.Dispatch(0);
    EXPECT_EQ(a.calls, 3);  // one handler: entered again
    event.AddHandler(&b, &Reentrant::On);
    b.dispatch = true;
    a.depth = b.depth = a.calls = b.calls = 0;
    EXPECT_TRUE(event.Fire(0));
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
}

TEST(MulticastEvent, ArgumentsReachFreeAndBoundHandlersAsGiven) {
    struct Target {
        std::string text;
        void Append(std::string& s) { s += "!"; }
    };
    TQZ_Event<std::string&> event;
    Target target;
    event.AddHandler(&target, &Target::Append);
    std::string value = "hi";
    event.Fire(value);
    EXPECT_EQ(value, "hi!");  // a reference argument is the caller's object
    TQZ_Event<void*> pointers;
    static void* seen = nullptr;
    pointers.AddHandler(+[](void* p) { seen = p; });
    int marker = 0;
    pointers.Dispatch(&marker);
    EXPECT_EQ(seen, &marker);
}

TEST(MulticastEvent, EveryHandlerCanBeRemovedSoNoneOutlivesItsListener) {
    std::vector<const Listener*> log;
    TQZ_Event<int> event;
    auto stays = std::make_unique<Listener>(&log);
    stays->Attach(event);
    {
        Listener dies(&log);
        dies.Attach(event);
        dies.Attach(event);
        EXPECT_EQ(event.HandlerCount(), 3u);
    }
    EXPECT_EQ(event.HandlerCount(), 1u);
    event.Fire(4);  // would touch the dead listener without the removal
    EXPECT_EQ(log, std::vector<const Listener*>{stays.get()});
    freeCalls.clear();
    EVENT_HANDLER* free = event.AddHandler(&FreeHandler);
    EXPECT_TRUE(event.RemoveHandler(free));
    EXPECT_FALSE(event.RemoveHandler(free));
    event.Fire(1);
    EXPECT_TRUE(freeCalls.empty());
}

TEST(MulticastEvent, HandlersRemovedDuringAFiringAreSkipped) {
    TQZ_Event<int> event;
    struct Remover {
        TQZ_Event<int>* event;
        std::vector<EVENT_HANDLER*> victims;
        int calls = 0;
        void On(int) {
            ++calls;
            for (EVENT_HANDLER* v : victims) event->RemoveHandler(v);
        }
    };
    Remover a{&event, {}, 0}, b{&event, {}, 0};
    EVENT_HANDLER* ha = event.AddHandler(&a, &Remover::On);
    EVENT_HANDLER* hb = event.AddHandler(&b, &Remover::On);
    // Whichever runs first removes the other, and itself.
    a.victims = {hb, ha};
    b.victims = {ha, hb};
    event.Fire(0);
    EXPECT_EQ(a.calls + b.calls, 1);
    EXPECT_EQ(event.HandlerCount(), 0u);
    event.AddHandler(&a, &Remover::On);
    a.victims.clear();
    EXPECT_TRUE(event.Fire(0));
}

// Handlers are called in the order of their addresses, and a walk finds the
// next handler before it calls one. So whether a handler added during a walk
// is reached depends on where the allocator put it: exactly when it lies after
// the handler the walk was to go to next. A spawner adds another one each time
// it is called, up to twenty, and works that out from every registration made
// so far.
struct SpawningWalk;
struct Spawner {
    SpawningWalk* walk;
    EVENT_HANDLER* handler = nullptr;
    bool reachable = false;
    int calls = 0;
    void On(int);
};
struct SpawningWalk {
    TQZ_Event<int> event;
    std::vector<std::unique_ptr<Spawner>> spawned;
    std::set<EVENT_HANDLER*> registered;  // ordered like the event's handlers
    void Add(Spawner& spawner) {
        spawner.handler = event.AddHandler(&spawner, &Spawner::On);
        registered.insert(spawner.handler);
    }
    void Restart() {
        event.RemoveAllHandlers();
        spawned.clear();
        registered.clear();
    }
};
void Spawner::On(int) {
    ++calls;
    if (walk->spawned.size() >= 20) return;
    const auto next = walk->registered.upper_bound(handler);
    walk->spawned.push_back(std::make_unique<Spawner>(Spawner{walk}));
    Spawner& added = *walk->spawned.back();
    walk->Add(added);
    added.reachable = next != walk->registered.end() &&
                      std::less<EVENT_HANDLER*>()(*next, added.handler);
}

TEST(MulticastEvent, DispatchAlsoCallsHandlersAddedDuringTheWalk) {
    SpawningWalk walk;
    Spawner first{&walk}, second{&walk};
    walk.Add(first);
    walk.Add(second);
    // Fire calls only the handlers counted at its start.
    walk.event.Fire(0);
    EXPECT_EQ(first.calls + second.calls, 2);
    int spawnedCalls = 0;
    for (auto& a : walk.spawned) spawnedCalls += a->calls;
    EXPECT_EQ(spawnedCalls, 0);
    // Dispatch walks on to the end of the set, meeting the handlers added
    // meanwhile that lie ahead of it.
    walk.Restart();
    first.calls = second.calls = 0;
    walk.Add(first);
    walk.Add(second);
    walk.event.Dispatch(0);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    ASSERT_FALSE(walk.spawned.empty());
    for (const auto& added : walk.spawned) {
        SCOPED_TRACE(testing::Message() << "spawned handler " << added->handler);
        EXPECT_EQ(added->calls, added->reachable ? 1 : 0);
    }
}

TEST(MulticastEvent, TakenHandlersLetAHandlerDeleteTheEventsOwner) {
    struct Owner {
        TQZ_Event<Owner*> closed;
    };
    auto* owner = new Owner;
    static bool deleted = false;
    owner->closed.AddHandler(+[](Owner* o) {
        delete o;
        deleted = true;
    });
    TQZ_Event<Owner*> temporary;
    temporary.TakeHandlers(owner->closed);
    EXPECT_EQ(owner->closed.HandlerCount(), 0u);
    temporary.TakeHandlers(temporary);  // the same event: nothing
    EXPECT_EQ(temporary.HandlerCount(), 1u);
    temporary.Dispatch(owner);
    EXPECT_TRUE(deleted);
}

}  // namespace
