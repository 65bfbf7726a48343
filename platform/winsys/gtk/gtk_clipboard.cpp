/*
 * Carries clipboard contents between the layer and the GTK clipboard in both directions. Going
 * out, Publish keeps the items and offers only their targets, and OnGet converts an item when a
 * requester asks for it. Coming in, an owner change by another program starts a Collection, whose
 * OnTargets asks for text, image and registered formats and whose last answer hands the gathered
 * items to the layer. Both directions advance one generation counter, so a collection overtaken by
 * a newer event is dropped when it finishes.
 */
#include "platform/winsys/gtk/gtk_clipboard.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/text/utf.h"

namespace platform::gtk {

namespace {

using winsys::ClipboardItem;

// An image or private target carries the plain index and a text target the index plus this value:
// item 2 offered as text has info 0x10002, which OnGet turns back into 2.
constexpr guint kTextInfo = 0x10000;  // info values below it index the items

// Little-endian read without a bounds check: the caller must make sure that at + 3 lies inside the
// vector.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// A packed DIB as a picture, through gdk-pixbuf's BMP reader (a file header
// is put in front); null when it cannot be read.
GdkPixbuf* PixbufFromDib(const std::vector<std::uint8_t>& dib) {
    // The fixed fields read below reach up to byte 35, so this size check has to come before them.
    if (dib.size() < 40) return nullptr;
    const std::uint32_t headerSize = ReadU32(dib, 0);
    const unsigned bitCount = dib[14] | (dib[15] << 8);
    const std::uint32_t compression = ReadU32(dib, 16);
    const std::uint32_t colorsUsed = ReadU32(dib, 32);
    if (headerSize < 40 || headerSize > dib.size() || colorsUsed > 256) return nullptr;
    // Where the pixels start, counted from the front of the file: file header, DIB header, masks,
    // then 4 bytes per palette entry. An 8-bit picture with a 40-byte header and colorsUsed 0
    // gives 14 + 40 + 4 * 256 = 1078; a 24-bit one without a palette gives 54.
    std::uint64_t offset = 14 + std::uint64_t{headerSize};
    if (headerSize == 40 && compression == 3) offset += 12;  // the three masks
    offset += 4ull * (colorsUsed != 0 ? colorsUsed : (bitCount <= 8 ? 1u << bitCount : 0u));
    const std::uint64_t fileSize = 14 + dib.size();
    std::vector<std::uint8_t> file{'B', 'M'};
    // Completes the 14-byte file header after the two letters: file size, a zero reserved field
    // and the pixel offset, each as four little-endian bytes.
    for (std::uint64_t v : {fileSize, std::uint64_t{0}, offset})
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    file.insert(file.end(), dib.begin(), dib.end());
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("bmp", nullptr);
    if (loader == nullptr) return nullptr;
    const bool read = gdk_pixbuf_loader_write(loader, file.data(), file.size(), nullptr);
    // Closed even when the write failed, since a loader has to be closed before its last reference
    // goes.
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* picture = read && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    // The loader owns the picture, so a reference of its own keeps it alive past the unref below;
    // the caller must release it.
    if (picture != nullptr) g_object_ref(picture);
    g_object_unref(loader);
    return picture;
}

// The reverse of PixbufFromDib: GTK's picture is saved as a BMP and the 14-byte file header is cut
// off. The result is empty when saving fails, which OnImage takes as no picture.
std::vector<std::uint8_t> DibFromPixbuf(GdkPixbuf* picture) {
    gchar* buffer = nullptr;
    gsize size = 0;
    std::vector<std::uint8_t> dib;
    if (gdk_pixbuf_save_to_buffer(picture, &buffer, &size, "bmp", nullptr, nullptr) && size > 14)
        dib.assign(reinterpret_cast<std::uint8_t*>(buffer) + 14,
                   reinterpret_cast<std::uint8_t*>(buffer) + size);
    g_free(buffer);
    return dib;
}

// Gives UTF-8 for either text format. Bytes that are not CF_UNICODETEXT are passed on unconverted
// up to the first NUL, or whole when there is none.
std::string TextOf(const ClipboardItem& item) {
    if (item.format == CF_UNICODETEXT)
        return Utf16ToUtf8(WideTextOfBytes(item.bytes.data(), item.bytes.size()));
    const std::string narrow(item.bytes.begin(), item.bytes.end());
    return narrow.substr(0, narrow.find('\0'));
}

// The buffer has room for a terminating zero unit, which the zero fill supplies: "ab" becomes 6
// bytes.
ClipboardItem UnicodeItem(const char* utf8) {
    const std::u16string text = Utf8ToUtf16(utf8);
    ClipboardItem item{CF_UNICODETEXT, {}, {}};
    item.bytes.resize((text.size() + 1) * 2, 0);
    std::memcpy(item.bytes.data(), text.data(), text.size() * 2);
    return item;
}

// The registered (private) format names the layer knows.
std::vector<std::u16string> RegisteredNames() {
    std::vector<std::u16string> names;
    for (UINT id = kFirstRegisteredClipboardFormat; id <= kLastRegisteredClipboardFormat; ++id) {
        char16_t name[256];
        const int length = GetClipboardFormatNameW(id, name, 256);
        // The first id without a name ends the search, so the names are found only as long as ids
        // are handed out without gaps.
        if (length <= 0) break;
        names.emplace_back(name, length);
    }
    return names;
}

// One collection of another program's clipboard: requests run in parallel
// and the result goes to the layer when the last one has answered.
struct Collection {
    unsigned generation;
    const unsigned* current;
    int pending = 0;
    std::vector<ClipboardItem> items;

    // Each request calls this exactly once, whether or not it brought data. The last call deletes
    // the collection, so a caller must not touch it afterwards.
    void Done() {
        if (--pending > 0) return;
        // If the collection began at generation 5 and Publish has since made it 6, its items are
        // stale and must not replace the newer contents.
        if (generation == *current) winsys::DesktopClipboardChanged(items);
        delete this;
    }
};

void OnText(GtkClipboard*, const gchar* text, gpointer data) {
    auto* collection = static_cast<Collection*>(data);
    if (text != nullptr) collection->items.push_back(UnicodeItem(text));
    collection->Done();
}

void OnImage(GtkClipboard*, GdkPixbuf* picture, gpointer data) {
    auto* collection = static_cast<Collection*>(data);
    if (picture != nullptr) {
        ClipboardItem item{CF_DIB, {}, DibFromPixbuf(picture)};
        if (!item.bytes.empty()) collection->items.push_back(std::move(item));
    }
    collection->Done();
}

struct PrivateRequest {
    Collection* collection;
    std::u16string name;
};

void OnPrivate(GtkClipboard*, GtkSelectionData* data, gpointer request) {
    // Frees the request on return; the collection is not owned by it and ends through Done.
    std::unique_ptr<PrivateRequest> r(static_cast<PrivateRequest*>(request));
    const gint length = gtk_selection_data_get_length(data);
    // A negative length means the request failed; zero is a valid answer and yields an item
    // without bytes.
    if (length >= 0) {
        const guchar* bytes = gtk_selection_data_get_data(data);
        r->collection->items.push_back(
            ClipboardItem{RegisterClipboardFormatW(r->name.c_str()), r->name,
                          std::vector<std::uint8_t>(bytes, bytes + length)});
    }
    r->collection->Done();
}

void OnTargets(GtkClipboard* clipboard, GdkAtom* atoms, gint count, gpointer data) {
    auto* collection = static_cast<Collection*>(data);
    // Without this hold, a request answered at once could bring the count to zero and delete the
    // collection while later requests still need it.
    ++collection->pending;  // held until every request is made
    if (atoms != nullptr && gtk_targets_include_text(atoms, count)) {
        ++collection->pending;
        gtk_clipboard_request_text(clipboard, OnText, collection);
    }
    if (atoms != nullptr && gtk_targets_include_image(atoms, count, FALSE)) {
        ++collection->pending;
        gtk_clipboard_request_image(clipboard, OnImage, collection);
    }
    for (const std::u16string& name : RegisteredNames()) {
        const GdkAtom atom = gdk_atom_intern(Utf16ToUtf8(name).c_str(), FALSE);
        if (std::find(atoms, atoms + count, atom) == atoms + count) continue;
        ++collection->pending;
        gtk_clipboard_request_contents(clipboard, atom, OnPrivate,
                                       new PrivateRequest{collection, name});
    }
    // Gives up the hold. When nothing was requested, the count falls from 1 to 0 here and the
    // layer receives an empty list.
    collection->Done();
}

}  // namespace

GtkClipboardBridge::GtkClipboardBridge()
    : clipboard_(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD)),
      owner_(static_cast<GObject*>(g_object_new(G_TYPE_OBJECT, nullptr))) {
    g_signal_connect(clipboard_, "owner-change", G_CALLBACK(OnOwnerChange), this);
}

GtkClipboardBridge::~GtkClipboardBridge() {
    g_signal_handlers_disconnect_by_data(clipboard_, this);
    g_object_unref(owner_);
}

void GtkClipboardBridge::Publish(std::vector<ClipboardItem> items) {
    // Makes any collection still under way stale, so that its late answers cannot overwrite what
    // the program has just published.
    ++generation_;
    offered_ = std::move(items);
    // A Wayland compositor without keyboard or pointer has no clipboard to
    // offer on (GTK would crash trying); the program's own clipboard holds.
    if (gdk_display_get_default_seat(gdk_display_get_default()) == nullptr) return;
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    bool text = false;
    for (size_t i = 0; i < offered_.size(); ++i) {
        const ClipboardItem& item = offered_[i];
        // Only the first text item is offered, whichever of the two formats it has; GTK's text
        // targets all lead to that one.
        if ((item.format == CF_UNICODETEXT || item.format == CF_TEXT) && !text) {
            gtk_target_list_add_text_targets(targets, kTextInfo + static_cast<guint>(i));
            text = true;
        } else if (item.format == CF_DIB) {
            gtk_target_list_add_image_targets(targets, static_cast<guint>(i), TRUE);
        } else if (!item.name.empty()) {
            gtk_target_list_add(targets, gdk_atom_intern(Utf16ToUtf8(item.name).c_str(), FALSE), 0,
                                static_cast<guint>(i));
        }
    }
    gint count = 0;
    GtkTargetEntry* entries = gtk_target_table_new_from_list(targets, &count);
    // GTK hands the callbacks the owner object instead of the bridge, so OnGet finds its way back
    // through this entry.
    g_object_set_data(owner_, "bridge", this);
    if (count > 0) {
        gtk_clipboard_set_with_owner(clipboard_, entries, count, OnGet, OnClear, owner_);
    } else {
        // With no target to offer, an earlier offer is withdrawn instead of staying up with
        // outdated targets.
        gtk_clipboard_clear(clipboard_);
    }
    gtk_target_table_free(entries, count);
    gtk_target_list_unref(targets);
}

void GtkClipboardBridge::OnGet(GtkClipboard*, GtkSelectionData* data, guint info, gpointer owner) {
    auto* self = static_cast<GtkClipboardBridge*>(g_object_get_data(G_OBJECT(owner), "bridge"));
    const bool text = info >= kTextInfo;
    const size_t index = text ? info - kTextInfo : info;
    // Returning without setting data leaves the request unanswered with content, which the
    // requester sees as a failed conversion.
    if (self == nullptr || index >= self->offered_.size()) return;
    const ClipboardItem& item = self->offered_[index];
    if (text) {
        const std::string utf8 = TextOf(item);
        gtk_selection_data_set_text(data, utf8.c_str(), static_cast<gint>(utf8.size()));
    } else if (item.format == CF_DIB) {
        if (GdkPixbuf* picture = PixbufFromDib(item.bytes)) {
            gtk_selection_data_set_pixbuf(data, picture);
            g_object_unref(picture);
        }
    } else {
        // The 8 is the unit size in bits: private formats travel as plain bytes, with no byte
        // swapping.
        gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8, item.bytes.data(),
                               static_cast<gint>(item.bytes.size()));
    }
}

void GtkClipboardBridge::OnClear(GtkClipboard*, gpointer) {}

void GtkClipboardBridge::OnOwnerChange(GtkClipboard* clipboard, GdkEvent*, gpointer self) {
    auto* bridge = static_cast<GtkClipboardBridge*>(self);
    // Publishing also raises this signal; without the owner comparison the program would collect
    // its own offer back.
    if (gtk_clipboard_get_owner(clipboard) == bridge->owner_) return;  // our own offer
    bridge->Collect();
}

void GtkClipboardBridge::Collect() {
    // Advancing the generation first makes an earlier unfinished collection stale, so of several
    // quick owner changes only the latest reaches the layer.
    auto* collection = new Collection{++generation_, &generation_, 0, {}};
    gtk_clipboard_request_targets(clipboard_, OnTargets, collection);
}

}  // namespace platform::gtk
