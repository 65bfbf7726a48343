#pragma once
// The object model's program-wide counters and defaults. Main thread only:
// nothing here is atomic.
#include <cstdint>

// Every construction of any object takes the next id; ids start at 1 and are
// never reused during a run.
uint32_t TakeNextObjectId();
// The id the next construction will take.
uint32_t PeekNextObjectId();
// Raises the next id above an id that came from elsewhere (a file read, a
// snapshot), so no new object ever takes it; never lowers it.
void KeepNextObjectIdAbove(uint32_t id);

// Raised by every change to what an object looks like or cuts. A caller sets
// it to 0, runs an operation and tests it to learn whether anything changed.
uint32_t GetChangeCounter();
void SetChangeCounter(uint32_t value);
void CountChange();

// Raised by every counted change, every object made or destroyed and every
// child put into or taken out of a parent; never lowered or reset. A cache
// of object pointers (the layers list's rows) that saw this value still
// holds live objects in the same tree while it is unchanged.
uint64_t GetObjectModelSerial();
void RaiseObjectModelSerial();

// Start values of keepAspectRatio (false) and shadowSize (0.05 inch) for
// objects constructed afterwards; the main window copies them from the
// preferences.
bool GetDefaultKeepAspectRatio();
void SetDefaultKeepAspectRatio(bool keep);
double GetDefaultShadowSize();
void SetDefaultShadowSize(double inches);
