#pragma once
// Work memory that the outline engine keeps between operations goes back to
// the system once the program has been idle for a while: a drag reuses it from
// one mouse move to the next, an idle program holds none of it.

// Called by the message loop when its queue has run empty.
void NoteMessageLoopIdle();

// How long the loop stays idle before the memory is released.
constexpr unsigned kIdleMemoryReleaseMilliseconds = 5000;
