#pragma once
// The input method of a shown window (internal to the GTK display): key
// presses pass through GTK's input method context first, so dead keys,
// compose sequences and input methods of the desktop type what they would
// in any other program; their text reaches the layer as characters.
#include <gtk/gtk.h>

namespace platform::gtk {

// Gives the window an input method for its (realized) drawing area, whose
// context is set up at the window's first focus or key; the window owns it.
void AttachInputMethod(GtkWidget* window, GtkWidget* area);

// Offers a key event to the window's input method. True when the method took
// the press (what it composed, if anything, is delivered as characters);
// false when the key goes on to the layer as a key: every release, and every
// press the method typed as the key's own character.
bool InputMethodTakesKey(GtkWidget* window, GdkEventKey* event);

}  // namespace platform::gtk
