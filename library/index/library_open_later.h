#pragma once
// The library's databases and the trees of the user's folders are put off at
// start-up until the main window is drawn. Whoever looks the indexes or the
// library managers up before that gets them opened at once, on the thread
// that put them off.
#include <functional>

// `open` runs at the first look-up; empty: nothing waits.
void PutOffLibraryOpen(std::function<void()> open);
// Runs what waits, once; nothing on another thread or when nothing waits.
void OpenPutOffLibraries();
