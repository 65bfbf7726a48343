#pragma once
// The auto-save snapshot catches up once the user pauses: a document with
// changes that no snapshot holds (the cadence snapshot comes only every so
// many edits, never for typing) has all its pages written after it has been
// left alone for a moment, so that a crash loses at most the last moments.

// Called by the message loop when its queue has run empty.
void NoteIdleForSnapshots();
