/*
 * Compares the modifier bits of an event with the remembered state and reports the differences as
 * key transitions; Reconcile and Delivered both update that state.
 */
#include "platform/winsys/gtk/gtk_modifiers.h"

#include "platform/winsys/virtual_keys.h"

namespace platform::gtk {

namespace {

struct MODIFIER {
    UINT virtualKey;
    guint mask;
};

// Same order as down_, which shares the index.
constexpr MODIFIER kModifiers[3] = {
    {VK_SHIFT, GDK_SHIFT_MASK}, {VK_CONTROL, GDK_CONTROL_MASK}, {VK_MENU, GDK_MOD1_MASK}};

}  // namespace

std::vector<std::pair<UINT, bool>> ModifierTracker::Reconcile(guint state, UINT eventKey) {
    std::vector<std::pair<UINT, bool>> changes;
    for (int i = 0; i < 3; ++i) {
        if (kModifiers[i].virtualKey == eventKey) continue;
        const bool held = (state & kModifiers[i].mask) != 0;
        if (held == down_[i]) continue;
        // Recorded at once, so the caller has to pass the change on: a repeated call with the same
        // state returns nothing.
        down_[i] = held;
        changes.emplace_back(kModifiers[i].virtualKey, held);
    }
    return changes;
}

void ModifierTracker::Delivered(UINT virtualKey, bool down) {
    for (int i = 0; i < 3; ++i)
        if (kModifiers[i].virtualKey == virtualKey) down_[i] = down;
}

}  // namespace platform::gtk
