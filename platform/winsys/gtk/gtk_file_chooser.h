#pragma once
// The desktop's own file chooser (bookmarks, recent places, thumbnails) for
// the layer's file and folder dialogs. While it is up, the layer's message
// loop keeps running, so the program's windows still paint and time.
#include <gtk/gtk.h>

#include <optional>

#include "platform/winsys/file_chooser.h"

namespace platform::gtk {

// A filter row of the chooser: it shows the names that match any of the
// row's patterns, without regard to case. The reference is floating, as
// gtk_file_filter_new gives it.
GtkFileFilter* MakeFileFilter(const FILE_CHOOSER_FILTER& row);

std::optional<FILE_CHOOSER_RESULT> RunGtkFileChooser(GtkWindow* parent,
                                                     const FILE_CHOOSER_REQUEST& request);

}  // namespace platform::gtk
