/*
 * Arms one single-shot timer when the message loop runs dry while spare sweep memory exists; a
 * pending timer is neither restarted nor doubled, and its callback frees the memory.
 */
#include "workspace/startup/idle_memory.h"

#include "geometry/livarot/shape.h"
#include "platform/winsys/timers.h"

namespace {

using platform::DWORD;
using platform::HWND;
using platform::UINT;
using platform::UINT_PTR;

UINT_PTR releaseTimer = 0;

void ReleaseWhenIdle(HWND, UINT, UINT_PTR id, DWORD) {
    platform::KillTimer(nullptr, id);
    releaseTimer = 0;
    livarot::ReleaseSweepMemory();
}

}  // namespace

void NoteMessageLoopIdle() {
    if (releaseTimer != 0 || livarot::SpareSweepMemory() == 0) return;
    releaseTimer = platform::SetTimer(nullptr, 0, kIdleMemoryReleaseMilliseconds, ReleaseWhenIdle);
}
