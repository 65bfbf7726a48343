#include "model/object/object_counters.h"

namespace {

uint32_t g_nextObjectId = 1;
uint32_t g_changeCounter = 0;
bool g_defaultKeepAspectRatio = false;
double g_defaultShadowSize = 0.05;

}  // namespace

uint32_t TakeNextObjectId() {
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
