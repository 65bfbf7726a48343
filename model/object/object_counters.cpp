#include "model/object/object_counters.h"

#include <atomic>

namespace {

uint32_t g_nextObjectId = 1;
uint32_t g_changeCounter = 0;
// Atomic: work run on a worker thread (the progress dialogs' operations)
// may make and free objects, and a lost raise could bring back a value a
// cache has already seen.
std::atomic<uint64_t> g_modelSerial{0};
bool g_defaultKeepAspectRatio = false;
double g_defaultShadowSize = 0.05;

}  // namespace

uint32_t TakeNextObjectId() {
    RaiseObjectModelSerial();
    return g_nextObjectId++;
}

uint32_t PeekNextObjectId() {
    return g_nextObjectId;
}

void KeepNextObjectIdAbove(uint32_t id) {
    // The last id cannot be passed: the counter would wrap to ids in use.
    if (id >= g_nextObjectId && id != UINT32_MAX) g_nextObjectId = id + 1;
}

uint32_t GetChangeCounter() {
    return g_changeCounter;
}

void SetChangeCounter(uint32_t value) {
    g_changeCounter = value;
}

void CountChange() {
    ++g_changeCounter;
    RaiseObjectModelSerial();
}

uint64_t GetObjectModelSerial() {
    return g_modelSerial.load(std::memory_order_relaxed);
}

void RaiseObjectModelSerial() {
    g_modelSerial.fetch_add(1, std::memory_order_relaxed);
}

bool GetDefaultKeepAspectRatio() {
    return g_defaultKeepAspectRatio;
}

void SetDefaultKeepAspectRatio(bool keep) {
    g_defaultKeepAspectRatio = keep;
}

double GetDefaultShadowSize() {
    return g_defaultShadowSize;
}

void SetDefaultShadowSize(double inches) {
    g_defaultShadowSize = inches;
}
