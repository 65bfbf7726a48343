#pragma once
// The desktop's own file chooser (bookmarks, recent places, thumbnails) for
// the layer's file and folder dialogs. While it is up, the layer's message
// loop keeps running, so the program's windows still paint and time.
#include <gtk/gtk.h>

#include <optional>

#include "platform/winsys/file_chooser.h"

namespace platform::gtk {

std::optional<FILE_CHOOSER_RESULT> RunGtkFileChooser(GtkWindow* parent,
                                                     const FILE_CHOOSER_REQUEST& request);

}  // namespace platform::gtk
