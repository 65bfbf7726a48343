/*
 * Keeps the clipboard as a list of global memory blocks, at most one per format, in one
 * process-wide state behind a single mutex. Helpers that take the state expect the caller to hold
 * that mutex. A thread changes the contents between OpenClipboard and CloseClipboard; closing
 * counts the change, hands copies to the display back end and posts to the listeners. Contents
 * from the desktop replace the list at once when the clipboard is closed, and otherwise wait in
 * `pendingDesktop` for the close, where a change made by the program wins over them.
 */
#include "platform/winsys/clipboard.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

#include "platform/text/utf.h"
#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window.h"

namespace platform {

namespace {

struct Entry {
    UINT format = 0;
    HGLOBAL block = nullptr;
    bool synthesised = false;  // made from another text format on request
};

struct ClipboardState {
    std::mutex lock;
    DWORD openThread = 0;  // 0: closed
    HWND openWindow = nullptr;
    HWND owner = nullptr;
    // Set by EmptyClipboard and SetClipboardData; CloseClipboard reads it to decide whether there
    // is anything to count and publish.
    bool changedWhileOpen = false;
    std::vector<Entry> entries;
    // Names are only ever appended, so an id stays valid for the life of the process: index 0 is
    // 0xC000, index 2 is 0xC002.
    std::vector<std::u16string> registeredNames;  // index + first id
    std::vector<HWND> listeners;
    // Goes up once per session that changed something, not once per block, and once per
    // replacement from the desktop.
    DWORD sequence = 1;
    // Only the latest desktop contents are kept; a second report during the same session
    // overwrites the first.
    std::optional<std::vector<winsys::ClipboardItem>> pendingDesktop;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

using Guard = std::lock_guard<std::mutex>;

bool IsTextFormat(UINT format) {
    return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT;
}

bool OpenedByCaller(const ClipboardState& state) {
    return state.openThread != 0 && state.openThread == GetCurrentThreadId();
}

// The pointer leads into the `entries` vector: adding or erasing an entry makes it invalid.
Entry* FindEntry(ClipboardState& state, UINT format) {
    auto found = std::find_if(state.entries.begin(), state.entries.end(),
                              [format](const Entry& e) { return e.format == format; });
    return found != state.entries.end() ? &*found : nullptr;
}

// Frees synthesised blocks too, so handles given out earlier by GetClipboardData are dead after
// this.
void FreeEntries(ClipboardState& state) {
    for (const Entry& entry : state.entries) GlobalFree(entry.block);
    state.entries.clear();
}

std::vector<std::uint8_t> BlockBytes(HGLOBAL block) {
    const std::size_t size = GlobalSize(block);
    const auto* data = static_cast<const std::uint8_t*>(GlobalLock(block));
    std::vector<std::uint8_t> bytes;
    if (data) bytes.assign(data, data + size);
    GlobalUnlock(block);
    return bytes;
}

HGLOBAL BlockFromBytes(const void* data, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return nullptr;
    if (size > 0) std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    return block;
}

bool IsBlock(HGLOBAL block) {
    if (!GlobalLock(block)) return false;
    GlobalUnlock(block);
    return true;
}

// The text of a block up to its first terminator (or its end).
std::u16string WideTextOf(HGLOBAL block) {
    const std::vector<std::uint8_t> bytes = BlockBytes(block);
    return WideTextOfBytes(bytes.data(), bytes.size());
}

std::string NarrowTextOf(HGLOBAL block) {
    const std::vector<std::uint8_t> bytes = BlockBytes(block);
    std::string text(bytes.begin(), bytes.end());
    // Without a terminator find answers npos, and substr then keeps the whole text.
    return text.substr(0, text.find('\0'));
}

// A text format made from the first text format the clipboard holds.
HGLOBAL SynthesiseText(ClipboardState& state, UINT wanted) {
    const Entry* source = nullptr;
    // UTF-16 is preferred as the source. Synthesised entries are passed over, so a text is made
    // from what was really put there and not from another conversion.
    for (UINT format : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT}) {
        const Entry* entry = FindEntry(state, format);
        if (entry && !entry->synthesised) {
            source = entry;
            break;
        }
    }
    if (!source) return nullptr;
    std::u16string text = source->format == CF_UNICODETEXT
                              ? WideTextOf(source->block)
                              : AnsiToUtf16(NarrowTextOf(source->block));
    HGLOBAL block = nullptr;
    if (wanted == CF_UNICODETEXT) {
        // The size counts the terminator: "ab" takes 6 bytes here and 3 in the narrow branch.
        block = BlockFromBytes(text.c_str(), (text.size() + 1) * sizeof(char16_t));
    } else {
        const std::string narrow = Utf16ToUtf8(text);
        block = BlockFromBytes(narrow.c_str(), narrow.size() + 1);
    }
    // The clipboard keeps the block, so a second request finds it through FindEntry. The mark
    // keeps it out of format lists and published contents. `source` must not be used after this,
    // as the vector may have moved.
    if (block) state.entries.push_back({wanted, block, true});
    return block;
}

bool HasRealText(const ClipboardState& state) {
    return std::any_of(state.entries.begin(), state.entries.end(),
                       [](const Entry& e) { return IsTextFormat(e.format) && !e.synthesised; });
}

// Formats in the order a reader sees them: what was put there, then the
// text forms that can be made from it.
std::vector<UINT> ListedFormats(const ClipboardState& state) {
    // With CF_TEXT and CF_DIB stored, the answer is CF_TEXT, CF_DIB, CF_UNICODETEXT, CF_OEMTEXT.
    // The list is the same whether or not a text form has already been synthesised.
    std::vector<UINT> formats;
    for (const Entry& entry : state.entries) {
        if (!entry.synthesised) formats.push_back(entry.format);
    }
    if (HasRealText(state)) {
        for (UINT format : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT}) {
            if (std::find(formats.begin(), formats.end(), format) == formats.end())
                formats.push_back(format);
        }
    }
    return formats;
}

// Only the letters A to Z are folded; accented capitals stay distinct from their small forms.
std::u16string Folded(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& c : folded) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return folded;
}

UINT RegisterLocked(ClipboardState& state, std::u16string_view name) {
    if (name.empty()) return 0;
    const std::u16string key = Folded(name);
    for (std::size_t i = 0; i < state.registeredNames.size(); ++i) {
        if (Folded(state.registeredNames[i]) == key)
            return kFirstRegisteredClipboardFormat + static_cast<UINT>(i);
    }
    // The difference is 16383, one less than the number of ids, hence the test with `>`: the
    // 16384th name still fits and gets 0xFFFF.
    const std::size_t capacity = kLastRegisteredClipboardFormat - kFirstRegisteredClipboardFormat;
    if (state.registeredNames.size() > capacity) return 0;
    // The first spelling is stored, and that is what GetClipboardFormatNameW gives back for every
    // later spelling.
    state.registeredNames.emplace_back(name);
    return kFirstRegisteredClipboardFormat + static_cast<UINT>(state.registeredNames.size() - 1);
}

std::u16string NameLocked(const ClipboardState& state, UINT format) {
    if (format < kFirstRegisteredClipboardFormat) return {};
    const std::size_t index = format - kFirstRegisteredClipboardFormat;
    return index < state.registeredNames.size() ? state.registeredNames[index] : std::u16string();
}

void ReplaceFromDesktopLocked(ClipboardState& state,
                              const std::vector<winsys::ClipboardItem>& items) {
    FreeEntries(state);
    state.owner = nullptr;
    for (const winsys::ClipboardItem& item : items) {
        // For a named item the number it carries is ignored; the name decides the id, and is
        // registered here if it is new.
        const UINT format = item.name.empty() ? item.format : RegisterLocked(state, item.name);
        // Zero means no id was left for the name. Of two items with the same format the first one
        // stays.
        if (format == 0 || FindEntry(state, format)) continue;
        if (HGLOBAL block = BlockFromBytes(item.bytes.data(), item.bytes.size()))
            state.entries.push_back({format, block, false});
    }
    ++state.sequence;
}

std::vector<winsys::ClipboardItem> ContentsLocked(const ClipboardState& state) {
    std::vector<winsys::ClipboardItem> items;
    for (const Entry& entry : state.entries) {
        if (entry.synthesised) continue;
        // The bytes are copied, so the result can be used after the lock is released and the
        // blocks are freed.
        items.push_back({entry.format, NameLocked(state, entry.format), BlockBytes(entry.block)});
    }
    return items;
}

void NotifyListeners(const std::vector<HWND>& listeners) {
    // Posted rather than sent, so the thread that changed the clipboard does not wait for the
    // listeners.
    for (HWND window : listeners) PostMessageW(window, WM_CLIPBOARDUPDATE, 0, 0);
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
    ClipboardState& state = State();
    Guard guard(state.lock);
    if (state.openThread != 0 && !OpenedByCaller(state)) return false;
    // Only a first opening clears the flag. The same thread may open again, which just replaces
    // the window, and the changes it has made so far still count; a single close then ends the
    // session.
    if (state.openThread == 0) state.changedWhileOpen = false;
    state.openThread = GetCurrentThreadId();
    state.openWindow = owner;
    return true;
}

BOOL CloseClipboard() {
    ClipboardState& state = State();
    std::vector<HWND> listeners;
    std::optional<std::vector<winsys::ClipboardItem>> published;
    {
        Guard guard(state.lock);
        if (!OpenedByCaller(state)) return false;
        state.openThread = 0;
        state.openWindow = nullptr;
        if (state.changedWhileOpen) {
            ++state.sequence;
            published = ContentsLocked(state);
            state.pendingDesktop.reset();  // this program's copy is the newer one
        } else if (state.pendingDesktop) {
            ReplaceFromDesktopLocked(state, *state.pendingDesktop);
            state.pendingDesktop.reset();
        } else {
            // Nothing changed: the sequence number stays and no listener hears of it.
            return true;
        }
        listeners = state.listeners;
    }
    // Done after the lock is released: the mutex is not recursive, so a back end that called
    // ClipboardContents from here would otherwise block itself.
    if (published) winsys::Backend().ClipboardPublished(*published);
    NotifyListeners(listeners);
    return true;
}

BOOL EmptyClipboard() {
    ClipboardState& state = State();
    Guard guard(state.lock);
    if (!OpenedByCaller(state)) return false;
    FreeEntries(state);
    state.owner = state.openWindow;
    state.changedWhileOpen = true;
    return true;
}

HANDLE SetClipboardData(UINT format, HANDLE block) {
    ClipboardState& state = State();
    Guard guard(state.lock);
    if (!OpenedByCaller(state) || format == 0 || !IsBlock(block)) return nullptr;
    if (Entry* entry = FindEntry(state, format)) {
        // Handing in the block the format already holds, for instance one taken from
        // GetClipboardData and edited, must not free it.
        if (entry->block != block) GlobalFree(entry->block);
        entry->block = block;
        entry->synthesised = false;
    } else {
        state.entries.push_back({format, block, false});
    }
    // Text made from an earlier text is stale now.
    if (IsTextFormat(format)) {
        // The entry just stored has its mark cleared, so it survives this even when it took the
        // place of a synthesised one.
        std::erase_if(state.entries, [](const Entry& e) {
            if (!e.synthesised) return false;
            GlobalFree(e.block);
            return true;
        });
    }
    state.changedWhileOpen = true;
    return block;
}

HANDLE GetClipboardData(UINT format) {
    ClipboardState& state = State();
    Guard guard(state.lock);
    if (!OpenedByCaller(state)) return nullptr;
    if (const Entry* entry = FindEntry(state, format)) return entry->block;
    return IsTextFormat(format) ? SynthesiseText(state, format) : nullptr;
}

// Answers for text forms that could be made without making them, and does not need the clipboard
// open.
BOOL IsClipboardFormatAvailable(UINT format) {
    ClipboardState& state = State();
    Guard guard(state.lock);
    const std::vector<UINT> formats = ListedFormats(state);
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

UINT EnumClipboardFormats(UINT format) {
    ClipboardState& state = State();
    Guard guard(state.lock);
    if (!OpenedByCaller(state)) return 0;
    // The list is built afresh on each call and the place found by searching for `format`.
    // Fetching a synthesised text between two calls does not disturb the walk; a format that is
    // not listed ends it.
    const std::vector<UINT> formats = ListedFormats(state);
    if (format == 0) return formats.empty() ? 0 : formats.front();
    auto found = std::find(formats.begin(), formats.end(), format);
    if (found == formats.end() || ++found == formats.end()) return 0;
    return *found;
}

int CountClipboardFormats() {
    ClipboardState& state = State();
    Guard guard(state.lock);
    return static_cast<int>(ListedFormats(state).size());
}

UINT RegisterClipboardFormatW(const char16_t* name) {
    if (!name) return 0;
    ClipboardState& state = State();
    Guard guard(state.lock);
    return RegisterLocked(state, name);
}

int GetClipboardFormatNameW(UINT format, char16_t* buffer, int bufferCount) {
    if (!buffer || bufferCount <= 0) return 0;
    ClipboardState& state = State();
    Guard guard(state.lock);
    const std::u16string name = NameLocked(state, format);
    if (name.empty()) return 0;
    // One place is kept for the terminator: a buffer of 4 receives 3 characters of a longer name,
    // and 3 is the answer.
    const std::size_t count = std::min(name.size(), static_cast<std::size_t>(bufferCount - 1));
    std::copy_n(name.begin(), count, buffer);
    buffer[count] = u'\0';
    return static_cast<int>(count);
}

HWND GetClipboardOwner() {
    ClipboardState& state = State();
    Guard guard(state.lock);
    return state.owner;
}

HWND GetOpenClipboardWindow() {
    ClipboardState& state = State();
    Guard guard(state.lock);
    return state.openWindow;
}

DWORD GetClipboardSequenceNumber() {
    ClipboardState& state = State();
    Guard guard(state.lock);
    return state.sequence;
}

BOOL AddClipboardFormatListener(HWND window) {
    if (!IsWindow(window)) return false;
    ClipboardState& state = State();
    Guard guard(state.lock);
    // A window added twice is stored once, so it gets one message per change and a single removal
    // is enough.
    if (std::find(state.listeners.begin(), state.listeners.end(), window) == state.listeners.end())
        state.listeners.push_back(window);
    return true;
}

BOOL RemoveClipboardFormatListener(HWND window) {
    ClipboardState& state = State();
    Guard guard(state.lock);
    return std::erase(state.listeners, window) > 0;
}

namespace winsys {

std::vector<ClipboardItem> ClipboardContents() {
    ClipboardState& state = State();
    Guard guard(state.lock);
    return ContentsLocked(state);
}

void DesktopClipboardChanged(const std::vector<ClipboardItem>& items) {
    ClipboardState& state = State();
    std::vector<HWND> listeners;
    {
        Guard guard(state.lock);
        if (state.openThread != 0) {
            // The contents must not change under the thread that has the clipboard open, so they
            // wait for CloseClipboard, which also tells the listeners.
            state.pendingDesktop = items;
            return;
        }
        ReplaceFromDesktopLocked(state, items);
        listeners = state.listeners;
    }
    NotifyListeners(listeners);
}

}  // namespace winsys

}  // namespace platform
