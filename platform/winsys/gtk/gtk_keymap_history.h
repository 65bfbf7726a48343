#pragma once
// Key symbols bound to a key code for a moment. On-screen keyboards and
// typing tools (xdotool) type a character the layout lacks by binding it to a
// spare key code, pressing that key and unbinding it a few milliseconds
// later. GDK looks the code up when it reads the press, which a busy program
// does after the unbinding or the next binding: the press comes without a
// symbol, or with the next one's. A thread of its
// own notes each binding as the map changes, with the server's time, so the
// press can be given the symbol its key had when it was pressed.
#include <gdk/gdk.h>

#include <cstdint>
#include <deque>
#include <mutex>

namespace platform::gtk {

class KEYMAP_HISTORY {
public:
    // The key code's symbols (plain and shifted; 0 for none) from the
    // server time `time` on.
    void Record(std::uint32_t time, std::uint16_t keycode, guint plain, guint shifted);
    // For a press of the key code at `time`: the symbol it had then, with
    // Shift held or not; 0 when none is known. Each binding serves one
    // press, the earliest first, as a tool binds a code anew for each
    // character, often within one millisecond; a binding undone in the
    // millisecond of the press still counts. Every press of a code is to be
    // told, also when its symbol is known otherwise.
    guint TakeSymbolAt(std::uint16_t keycode, std::uint32_t time, bool shift);
    // What such a press would take, leaving it there.
    guint SymbolAt(std::uint16_t keycode, std::uint32_t time, bool shift) const;

private:
    struct Binding {
        std::uint32_t time;
        std::uint16_t keycode;
        guint plain, shifted;
        bool taken;
    };
    static constexpr std::size_t kKept = 64;
    // Where the binding a press would take is; the count when none.
    std::size_t FindLocked(std::uint16_t keycode, std::uint32_t time) const;
    static guint SymbolOf(const Binding& binding, bool shift);
    mutable std::mutex lock_;
    std::deque<Binding> bindings_;
};

// Starts noting the X display's key map changes (once; nothing off X).
void WatchKeymapChanges(GdkDisplay* display);
// The history the watch keeps (GTK's thread only). The watch connects on its
// own thread; this waits until it listens to the map's changes.
KEYMAP_HISTORY& KeymapHistory();

}  // namespace platform::gtk
