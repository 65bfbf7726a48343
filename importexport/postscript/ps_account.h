#pragma once
// What one interpreter context has made: its live objects against a budget,
// and the counters that number its dictionaries and paths. Each context has
// its own, so two contexts on two threads never share a counter.
//
// Objects are made deep inside operators that know nothing of a context, so
// the context that runs on a thread makes its account the thread's active one
// (CQZ_PostscriptAccountScope); every object made meanwhile is counted there
// and remembers where it was counted. A context is used by one thread at a
// time, so the counts need no lock.
#include <cstdint>
#include <unordered_set>

class CQZ_PostscriptVM_Object;

class CQZ_PostscriptVM_Account {
public:
    explicit CQZ_PostscriptVM_Account(int64_t objectLimit) : liveLimit(objectLimit) {}
    CQZ_PostscriptVM_Account(const CQZ_PostscriptVM_Account&) = delete;
    CQZ_PostscriptVM_Account& operator=(const CQZ_PostscriptVM_Account&) = delete;

    // Whether `count` more objects fit the budget; when they do not, the
    // account is marked exceeded and the caller makes none of them.
    bool Reserve(int64_t count);
    void ObjectMade();
    void ObjectDestroyed();
    // Points of paths count like objects: a huge path ends the run at the
    // budget. Freeing them never deletes the account (the path itself is
    // counted as an object).
    void PointsMade(int64_t count);
    void PointsFreed(int64_t count) { liveObjects -= count; }
    // The context lets go of its account: it goes at once when no object
    // counted in it is alive, else with the last such object.
    void Abandon();

    int64_t liveObjects = 0;
    int64_t liveLimit;
    bool exceeded = false;
    bool abandoned = false;
    uint32_t nextDictSerial = 1;
    uint32_t nextPathId = 1;
    uint32_t executedNames = 0;
    // The live dictionaries and arrays counted here: what may hold a
    // reference cycle ("/d 1 dict def d /d d put") that reference counts
    // never free (see BreakPostscriptCycles).
    std::unordered_set<CQZ_PostscriptVM_Object*> containers;
};

// The account of the context that runs on this thread, or null.
CQZ_PostscriptVM_Account* ActivePostscriptAccount();

// Makes an account the thread's active one for the scope's lifetime.
class CQZ_PostscriptAccountScope {
public:
    explicit CQZ_PostscriptAccountScope(CQZ_PostscriptVM_Account* account);
    ~CQZ_PostscriptAccountScope();
    CQZ_PostscriptAccountScope(const CQZ_PostscriptAccountScope&) = delete;
    CQZ_PostscriptAccountScope& operator=(const CQZ_PostscriptAccountScope&) = delete;

private:
    CQZ_PostscriptVM_Account* previous;
};

// The serial of a new dictionary: from the active account, or, for a
// dictionary made outside any context, from a process-wide atomic counter.
uint32_t NextPostscriptDictSerial();
// Restarts the process-wide counter at 1 (tests).
void ResetPostscriptDictSerial();
