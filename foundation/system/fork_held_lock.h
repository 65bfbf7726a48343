#pragma once
// Locks of state that lives as long as the process and that a forked child
// may still touch (the guarded PDF import runs its steps in one): every such
// lock is taken over each fork and let go on both sides after it, so the
// child never inherits one held by a thread it does not have.
#include <mutex>

// A new lock of that kind, never destroyed. Code under one of these locks
// must not take another of them.
std::mutex& NewForkHeldLock();
