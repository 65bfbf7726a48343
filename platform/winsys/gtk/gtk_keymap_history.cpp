#include "platform/winsys/gtk/gtk_keymap_history.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform::gtk {

namespace {

// Whether server time `a` comes after `b` (the clock wraps every 49 days).
bool After(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a - b) > 0;
}

// Its own connection to the server, on its own thread, so it sees each map
// change while the binding still stands, however busy the program is. The
// thread opens the connection too: that costs round trips to the server,
// which start-up need not wait for.
class KeymapWatch {
public:
    explicit KeymapWatch(std::string displayName) {
        if (pipe(stop_) != 0) {
            stop_[0] = stop_[1] = -1;
            Settle();
            return;
        }
        thread_ = std::thread([this, name = std::move(displayName)] { Run(name); });
    }

    ~KeymapWatch() {
        if (thread_.joinable()) {
            const char byte = 0;
            if (write(stop_[1], &byte, 1) == 1) thread_.join();
            if (thread_.joinable()) thread_.detach();  // cannot happen: the pipe takes a byte
        }
        if (stop_[0] >= 0) close(stop_[0]);
        if (stop_[1] >= 0) close(stop_[1]);
    }

    KeymapWatch(const KeymapWatch&) = delete;
    KeymapWatch& operator=(const KeymapWatch&) = delete;

    // Returns once the watch listens to the map's changes (or cannot).
    void WaitUntilSettled() {
        if (settled_.load(std::memory_order_acquire)) return;
        std::unique_lock<std::mutex> guard(settleLock_);
        settledChanged_.wait(guard, [this] { return settled_.load(); });
    }

    KEYMAP_HISTORY history;

private:
    void Settle() {
        {
            const std::lock_guard<std::mutex> guard(settleLock_);
            settled_.store(true, std::memory_order_release);
        }
        settledChanged_.notify_all();
    }

    bool Listen(const std::string& displayName) {
        x_ = XOpenDisplay(displayName.c_str());
        if (x_ == nullptr) return false;
        int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        if (!XkbQueryExtension(x_, &opcode, &xkbEvent_, &error, &major, &minor) ||
            !XkbSelectEvents(x_, XkbUseCoreKbd, XkbMapNotifyMask, XkbMapNotifyMask)) {
            XCloseDisplay(x_);
            x_ = nullptr;
            return false;
        }
        // The selection has reached the server once this returns.
        XSync(x_, False);
        return true;
    }

    void Run(const std::string& displayName) {
        const bool listening = Listen(displayName);
        Settle();
        if (!listening) return;
        pollfd waits[2] = {{ConnectionNumber(x_), POLLIN, 0}, {stop_[0], POLLIN, 0}};
        for (;;) {
            Changes changes;
            while (XPending(x_) > 0) Take(changes);
            if (changes.last >= changes.first) Fetch(changes);
            if (poll(waits, 2, -1) < 0 && errno != EINTR) break;
            if (waits[1].revents != 0) break;
            if (waits[0].revents & (POLLERR | POLLHUP)) break;
        }
        XCloseDisplay(x_);
    }

    // Map changes read but not yet fetched: the key codes they touch and the
    // time of the latest.
    struct Changes {
        int first = 256, last = -1;
        std::uint32_t time = 0;
    };

    void Take(Changes& changes) {
        XEvent event;
        XNextEvent(x_, &event);
        if (event.type != xkbEvent_) return;
        const XkbEvent& xkb = reinterpret_cast<const XkbEvent&>(event);
        if (xkb.any.xkb_type != XkbMapNotify) return;
        const XkbMapNotifyEvent& map = xkb.map;
        if (!(map.changed & XkbKeySymsMask) || map.num_key_syms <= 0) return;
        const int first = map.first_key_sym;
        changes.first = std::min(changes.first, first);
        changes.last = std::max(changes.last, first + map.num_key_syms - 1);
        changes.time = static_cast<std::uint32_t>(map.time);
    }

    // The map as it stands now holds from the latest change on, as long as
    // no later change came before the answer (the events ahead of a reply are
    // read with it); else it is asked again.
    void Fetch(Changes& changes) {
        for (;;) {
            int perCode = 0;
            const int count = changes.last - changes.first + 1;
            KeySym* symbols =
                XGetKeyboardMapping(x_, static_cast<KeyCode>(changes.first), count, &perCode);
            if (XEventsQueued(x_, QueuedAlready) == 0) {
                if (symbols != nullptr) Record(changes, symbols, count, perCode);
                if (symbols != nullptr) XFree(symbols);
                return;
            }
            if (symbols != nullptr) XFree(symbols);
            while (XEventsQueued(x_, QueuedAlready) > 0) Take(changes);
        }
    }

    void Record(const Changes& changes, const KeySym* symbols, int count, int perCode) {
        for (int i = 0; i < count && perCode > 0; ++i) {
            const KeySym* code = symbols + static_cast<std::ptrdiff_t>(i) * perCode;
            guint plain = static_cast<guint>(code[0]);
            guint shifted = perCode > 1 ? static_cast<guint>(code[1]) : 0;
            // One symbol alone: a letter's shifted level is its capital.
            if (shifted == 0 && plain != 0) gdk_keyval_convert_case(plain, &plain, &shifted);
            history.Record(changes.time, static_cast<std::uint16_t>(changes.first + i), plain,
                           shifted);
        }
    }

    Display* x_ = nullptr;
    int xkbEvent_ = 0;
    int stop_[2] = {-1, -1};
    std::mutex settleLock_;
    std::condition_variable settledChanged_;
    std::atomic<bool> settled_{false};
    std::thread thread_;
};

std::unique_ptr<KeymapWatch>& Watch() {
    static std::unique_ptr<KeymapWatch> watch;
    return watch;
}

}  // namespace

void KEYMAP_HISTORY::Record(std::uint32_t time, std::uint16_t keycode, guint plain, guint shifted) {
    std::lock_guard<std::mutex> guard(lock_);
    bindings_.push_back(Binding{time, keycode, plain, shifted, false});
    if (bindings_.size() > kKept) bindings_.pop_front();
}

std::size_t KEYMAP_HISTORY::FindLocked(std::uint16_t keycode, std::uint32_t time) const {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& binding = bindings_[i];
        if (binding.keycode != keycode || binding.plain == 0 || binding.taken) continue;
        if (After(binding.time, time)) break;  // bound after the press
        // It stands until the code's next change.
        auto next =
            std::find_if(bindings_.begin() + static_cast<std::ptrdiff_t>(i) + 1, bindings_.end(),
                         [&](const Binding& later) { return later.keycode == keycode; });
        if (next == bindings_.end() || !After(time, next->time)) return i;
    }
    return bindings_.size();
}

guint KEYMAP_HISTORY::SymbolOf(const Binding& binding, bool shift) {
    return shift && binding.shifted != 0 ? binding.shifted : binding.plain;
}

guint KEYMAP_HISTORY::TakeSymbolAt(std::uint16_t keycode, std::uint32_t time, bool shift) {
    std::lock_guard<std::mutex> guard(lock_);
    const std::size_t found = FindLocked(keycode, time);
    if (found == bindings_.size()) return 0;
    bindings_[found].taken = true;
    return SymbolOf(bindings_[found], shift);
}

guint KEYMAP_HISTORY::SymbolAt(std::uint16_t keycode, std::uint32_t time, bool shift) const {
    std::lock_guard<std::mutex> guard(lock_);
    const std::size_t found = FindLocked(keycode, time);
    return found != bindings_.size() ? SymbolOf(bindings_[found], shift) : 0;
}

void WatchKeymapChanges(GdkDisplay* display) {
    if (Watch() != nullptr || display == nullptr || !GDK_IS_X11_DISPLAY(display)) return;
    const char* name = gdk_display_get_name(display);
    Watch() = std::make_unique<KeymapWatch>(name != nullptr ? name : "");
}

KEYMAP_HISTORY& KeymapHistory() {
    static KEYMAP_HISTORY none;
    if (Watch() == nullptr) return none;
    Watch()->WaitUntilSettled();
    return Watch()->history;
}

}  // namespace platform::gtk
