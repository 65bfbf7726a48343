#pragma once
// Synthetic input and screenshots on the X server behind GTK (kept apart so
// Xlib's macros stay out of the tests).
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <functional>
#include <string>

namespace x_input {

// Starts the GTK display for a test: no accessibility bus and settings kept
// in memory, so nothing of the user's desktop is touched. False without a
// display.
bool StartDisplay();

// How many of the X server's pixels make one of GTK's logical pixels (the
// layer's pixels) each way: GDK_SCALE.
int Scale();
// Positions are in the layer's (GTK's logical) pixels, whatever the
// display's scale factor.
void MovePointer(int x, int y);
void Button(int button, bool down);
// A key by its X key-symbol name ("h", "Shift_L", "F2").
void Key(const std::string& keysym, bool down);
// A character the layout lacks as typing tools type it: a spare key code
// bound to the symbol for the moment of the press. `whileBound` runs between
// the press and the undoing of the binding, with a server time at or after
// the press's (read through `gdkWindow`, a shown window's); nothing reads the
// display's events meanwhile.
void PressBoundForAMoment(void* gdkWindow, const std::string& keysym,
                          const std::function<void(unsigned code, unsigned long time)>& whileBound);
// The client message a window manager sends when the user closes the window.
void SendDeleteRequest(void* gdkWindow);
// Whether the window is viewable as a second client of the X server sees it:
// what GTK holds back in its own connection's buffer does not count.
bool ViewableToOtherClients(void* gdkWindow);
// A frame of the test's own, as a window manager puts around a window it
// takes: a window at the root's corner that the window moves into, at the
// frame's corner; the frame's X id.
unsigned long PutInFrame(void* gdkWindow);
// Moves the frame, as the manager then places it (logical pixels).
void MoveFrame(unsigned long frame, int x, int y);
// Sizes the window inside its frame (logical pixels): the server reports
// its place in the frame.
void SizeInFrame(void* gdkWindow, int width, int height);
// Takes the window back onto the root, where the frame shows it, and
// destroys the frame.
void RemoveFrame(void* gdkWindow, unsigned long frame);
// The window's WM_CLASS as "name.class".
std::string WindowClass(void* gdkWindow);
// Pixels of the root window, at the display's density (a logical pixel is
// scale x scale of them); the caller unrefs.
GdkPixbuf* Screenshot(int x, int y, int width, int height);
void Sync();

}  // namespace x_input
