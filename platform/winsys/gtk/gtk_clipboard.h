#pragma once
// Carries the layer's clipboard to and from the desktop's: what the program
// copies is offered as text, as a picture (from CF_DIB) and under the names
// of its private formats; what other programs copy comes back as Unicode
// text, CF_DIB and those private formats (internal to the GTK display).
#include <gtk/gtk.h>

#include <vector>

#include "platform/winsys/clipboard.h"

namespace platform::gtk {

class GtkClipboardBridge {
public:
    GtkClipboardBridge();
    ~GtkClipboardBridge();
    GtkClipboardBridge(const GtkClipboardBridge&) = delete;
    GtkClipboardBridge& operator=(const GtkClipboardBridge&) = delete;

    // Display thread only.
    void Publish(std::vector<winsys::ClipboardItem> items);

private:
    static void OnOwnerChange(GtkClipboard* clipboard, GdkEvent* event, gpointer self);
    static void OnGet(GtkClipboard* clipboard, GtkSelectionData* data, guint info, gpointer self);
    static void OnClear(GtkClipboard* clipboard, gpointer self);
    void Collect();

    GtkClipboard* clipboard_;
    GObject* owner_;  // tells our own offers from other programs'
    std::vector<winsys::ClipboardItem> offered_;
    unsigned generation_ = 0;  // a newer change makes older collections stale
};

}  // namespace platform::gtk
