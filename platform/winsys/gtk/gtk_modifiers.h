#pragma once
// The modifier keys (Shift, Ctrl, Alt) as the layer was last told of them,
// brought in line with the modifiers each GTK event reports: a modifier
// released while another window had the keyboard (a file chooser, another
// program) would otherwise stay held for the layer.
#include <gdk/gdk.h>

#include <utility>
#include <vector>

#include "platform/winsys/gdi/win_types.h"

namespace platform::gtk {

class ModifierTracker {
public:
    // The key transitions (virtual key, down) that make the layer's view
    // match `state` (GDK modifier bits before the event); the modifier that
    // is the event's own key (`eventKey`) is left to the event.
    std::vector<std::pair<UINT, bool>> Reconcile(guint state, UINT eventKey);
    // Records a key handed to the layer.
    void Delivered(UINT virtualKey, bool down);

private:
    bool down_[3] = {false, false, false};  // Shift, Ctrl, Alt
};

}  // namespace platform::gtk
