/*
 * Turns a module handle and a resource name into an icon, cursor, bitmap or dialog template. A
 * picture load finds the module behind the handle, reads the name as a number, looks up the
 * picture, decodes its PNG into a surface of its own (scaled if a size is given) and builds the
 * GDI object from that. A lookup or decode that fails gives null and sets the last error. Two
 * process-wide tables are shared between threads, each behind its own mutex: module handles, and
 * decoded pictures kept so that repeated loads skip the decoder.
 */
#include "platform/winsys/resource_access.h"

#include <cairo.h>

#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/internal/class_table.h"
#include "platform/winsys/message_box.h"

namespace platform {

namespace {

// The two maps mirror each other, one per direction, so an entry must go into both under the lock.
// Entries are not removed, and a handle stays valid once given out.
struct ModuleTable {
    std::mutex lock;
    std::map<const ResourceModule*, HINSTANCE> handles;
    std::map<HINSTANCE, const ResourceModule*> modules;
    // Handles are made-up numbers, not addresses to read from. They go up by 0x10000: the first is
    // 0x10000000, the second 0x10010000.
    std::uintptr_t next = 0x10000000;
};

ModuleTable& Modules() {
    static ModuleTable table;
    return table;
}

// Read position for cairo's stream callback. The bytes are borrowed and must outlive the decoding.
struct PngReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t offset = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    // The offset does not pass the size, so the subtraction cannot wrap. With 10 bytes, offset 8
    // and a request for 4, the 2 left are too few: the read fails and copies nothing.
    if (reader->bytes->size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes->data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// Pictures decoded at their own size, by their PNG's bytes: many controls
// load the same few icons, and a decode costs more than the copy each load
// makes of it. Kept for the process's life, up to a bound.
class DecodedPictures {
public:
    // A new reference, or null when the picture is not kept.
    cairo_surface_t* Find(const std::vector<std::uint8_t>& png) {
        const std::lock_guard<std::mutex> guard(lock_);
        const auto found = images_.find(KeyOf(png));
        // The reference is taken while the lock is held, and the caller must destroy it.
        return found != images_.end() ? cairo_surface_reference(found->second) : nullptr;
    }
    void Keep(const std::vector<std::uint8_t>& png, cairo_surface_t* image) {
        // Counts the decoded pixels, row padding included, not the PNG used as key: 32 by 32 at 4
        // bytes a pixel adds 4096.
        const std::size_t size = static_cast<std::size_t>(cairo_image_surface_get_stride(image)) *
                                 static_cast<std::size_t>(cairo_image_surface_get_height(image));
        const std::lock_guard<std::mutex> guard(lock_);
        // Past the bound of 8 MiB a picture is simply not kept. Nothing is thrown out to make
        // room, and the caller's own reference still works.
        if (bytes_ + size > kMaxBytes) return;
        // The reference taken here belongs to the map when the insert succeeds. When the key is
        // already there, it must be given back, which the other branch does.
        if (images_.try_emplace(std::string(KeyOf(png)), cairo_surface_reference(image)).second) {
            bytes_ += size;
        } else {
            cairo_surface_destroy(image);  // another thread kept it first
        }
    }

private:
    static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;
    // The key is the PNG's full content, so equal pictures from different modules share one entry.
    // The view points into the vector; Keep copies it into a string, while Find looks it up
    // without a copy.
    static std::string_view KeyOf(const std::vector<std::uint8_t>& png) {
        return {reinterpret_cast<const char*>(png.data()), png.size()};
    }

    std::mutex lock_;
    std::map<std::string, cairo_surface_t*, std::less<>> images_;
    std::size_t bytes_ = 0;
};

DecodedPictures& Decoded() {
    // Never destroyed: a picture may be loaded while the program exits.
    static DecodedPictures* const pictures = new DecodedPictures;
    return *pictures;
}

// A surface of the caller's own with the kept picture's pixels: the kept one
// is only ever read byte by byte, so loads on several threads never draw
// from one surface at once.
cairo_surface_t* CopyOf(cairo_surface_t* kept) {
    // Gives null when the copy cannot be made.
    const cairo_format_t format = cairo_image_surface_get_format(kept);
    const int width = cairo_image_surface_get_width(kept);
    const int height = cairo_image_surface_get_height(kept);
    cairo_surface_t* copy = cairo_image_surface_create(format, width, height);
    // Cairo reports a failed creation as a surface in an error state, not as null, and that
    // surface is destroyed too. The strides must agree because all rows are copied in one block.
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_stride(copy) != cairo_image_surface_get_stride(kept)) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    // Cairo asks for a flush before its pixels are touched directly and for mark_dirty after they
    // were written.
    cairo_surface_flush(copy);
    std::memcpy(cairo_image_surface_get_data(copy), cairo_image_surface_get_data(kept),
                static_cast<std::size_t>(cairo_image_surface_get_stride(kept)) *
                    static_cast<std::size_t>(height));
    cairo_surface_mark_dirty(copy);
    return copy;
}

// The kept decoding of the picture (a new reference), decoded and kept now
// if it was not; null when the PNG cannot be decoded.
cairo_surface_t* KeptDecoding(const PictureResource& picture) {
    // Two threads that both miss here each decode the picture; Keep takes the first, and the other
    // thread goes on with its own.
    if (cairo_surface_t* kept = Decoded().Find(picture.png)) return kept;
    PngReader reader{&picture.png};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    // Done before the surface is shared, so that other threads find finished pixels in its memory.
    cairo_surface_flush(image);
    Decoded().Keep(picture.png, image);
    return image;
}

// The picture at its own size, a surface of the caller's; null when the PNG
// cannot be decoded.
cairo_surface_t* DecodeWhole(const PictureResource& picture) {
    cairo_surface_t* kept = KeptDecoding(picture);
    if (kept == nullptr) return nullptr;
    cairo_surface_t* copy = CopyOf(kept);
    // Gives back only this call's reference: a kept picture lives on in the table, and one that
    // was over the bound is freed here.
    cairo_surface_destroy(kept);
    return copy;
}

// The picture as a cairo ARGB32 surface, scaled when a size is given; null
// when the PNG cannot be decoded. The caller destroys it.
cairo_surface_t* DecodePicture(const PictureResource& picture, int width, int height) {
    cairo_surface_t* image = DecodeWhole(picture);
    if (image == nullptr) return nullptr;
    const int sourceWidth = cairo_image_surface_get_width(image);
    const int sourceHeight = cairo_image_surface_get_height(image);
    // Each side falls back on its own: a 32 by 32 picture asked for at width 16 and height 0 comes
    // out 16 by 32.
    const int outWidth = width > 0 ? width : sourceWidth;
    const int outHeight = height > 0 ? height : sourceHeight;
    // Most pictures are used at their own size: no further copy then.
    if (outWidth == sourceWidth && outHeight == sourceHeight &&
        cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32)
        return image;
    // Also reached at the picture's own size when the PNG decoded to another format: drawing it
    // here converts it to ARGB32, the four bytes a pixel that BitmapFromPicture copies.
    cairo_surface_t* scaled = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, outWidth, outHeight);
    cairo_t* cr = cairo_create(scaled);
    // The scale has to be set before the source, as cairo fixes the source's position with the
    // transform in force at that moment. From 32 to 16 the factor is 0.5.
    cairo_scale(cr, static_cast<double>(outWidth) / sourceWidth,
                static_cast<double>(outHeight) / sourceHeight);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    // Callers read the bytes directly, so pending drawing has to be finished first.
    cairo_surface_flush(scaled);
    return scaled;
}

// An unknown handle, a name that is not a number and a missing picture all end the same way, null
// with the last error set. The id is read only after ResourceIdOf has filled it.
const PictureResource* FindPicture(HINSTANCE instance, const char16_t* name, PictureKind kind) {
    std::uint32_t id = 0;
    const ResourceModule* module = ResourcesOf(instance);
    const PictureResource* picture =
        module != nullptr && ResourceIdOf(name, id) ? module->FindPicture(kind, id) : nullptr;
    if (picture == nullptr) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return picture;
}

// Icons and cursors share this path, told apart by the flag. Width and height of 0 keep the
// picture's own size.
HICON IconFromPicture(const PictureResource& picture, bool isIcon, int width, int height) {
    cairo_surface_t* image = DecodePicture(picture, width, height);
    if (image == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    HICON icon = CreateIconFromSurface(image, isIcon, picture.hotX, picture.hotY);
    cairo_surface_destroy(image);
    return icon;
}

HBITMAP BitmapFromPicture(const PictureResource& picture, int width, int height) {
    cairo_surface_t* image = DecodePicture(picture, width, height);
    if (image == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const int w = cairo_image_surface_get_width(image);
    const int h = cairo_image_surface_get_height(image);
    BITMAPINFO info;
    info.bmiHeader.biWidth = w;
    // A negative height makes the bitmap top-down, so its row 0 is the top one, as in cairo, and
    // rows can be copied in order.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        // Copied row by row because cairo's stride may be larger than the row, while a 32-bit
        // bitmap packs rows at width times 4: a width of 3 takes 12 bytes.
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<unsigned char*>(bits) + y * w * 4, data + y * stride, w * 4u);
        // The pixels were written straight into memory, so this has to come after the last row.
        SyncBitmapFromMemory(bitmap);
    }
    cairo_surface_destroy(image);
    return bitmap;
}

}  // namespace

// Gives a module its handle on first use and the same one from then on. Null and the program's own
// module both map to the program's handle and do not enter the table.
HINSTANCE ModuleHandleOf(const ResourceModule* module) {
    if (module == nullptr || module == &ProgramModule()) return winsys::ProgramModule();
    ModuleTable& table = Modules();
    // Held from the search to the insert, so two threads asking for a new module get one handle.
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.handles.find(module);
    if (found != table.handles.end()) return found->second;
    auto handle = reinterpret_cast<HINSTANCE>(table.next);
    table.next += 0x10000;
    table.handles[module] = handle;
    table.modules[handle] = module;
    return handle;
}

// The way back from ModuleHandleOf. A handle that was not given out yields null, which the lookups
// report as not found.
const ResourceModule* ResourcesOf(HINSTANCE instance) {
    if (instance == nullptr || instance == winsys::ProgramModule()) return &ProgramModule();
    ModuleTable& table = Modules();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.modules.find(instance);
    return found != table.modules.end() ? found->second : nullptr;
}

// Accepts a number packed in the pointer or the text form "#101", which gives 101. Other names are
// refused, and the id is left unchanged on failure.
bool ResourceIdOf(const char16_t* name, std::uint32_t& id) {
    if (name == nullptr) return false;
    // Must be tested before the name is read as text: such a pointer is just a small number and
    // cannot be followed.
    if (IS_INTRESOURCE(name)) {
        id = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(name));
        return true;
    }
    if (name[0] != u'#' || name[1] == 0) return false;
    std::uint32_t value = 0;
    for (const char16_t* c = name + 1; *c; ++c) {
        if (*c < u'0' || *c > u'9') return false;
        value = value * 10 + static_cast<std::uint32_t>(*c - u'0');
        // Checked after each digit, so the value does not go above 655359 before it is refused and
        // cannot overflow. "#65535" passes and "#65536" does not.
        if (value > 0xFFFF) return false;
    }
    id = value;
    return true;
}

HICON LoadIconW(HINSTANCE instance, const char16_t* name) {
    if (instance == nullptr) {
        // The system's own icons; they are shared and never destroyed.
        HICON icon = IS_INTRESOURCE(name)
                         ? SystemIcon(static_cast<int>(reinterpret_cast<std::uintptr_t>(name)))
                         : nullptr;
        if (icon == nullptr) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return icon;
    }
    // Unlike a system icon, this one is built anew on each call, so the caller has it to destroy.
    const PictureResource* picture = FindPicture(instance, name, PictureKind::Icon);
    return picture != nullptr ? IconFromPicture(*picture, true, 0, 0) : nullptr;
}

HBITMAP LoadBitmapW(HINSTANCE instance, const char16_t* name) {
    // A null instance means the program's own pictures here, not the system's as in LoadIconW.
    const PictureResource* picture = FindPicture(instance, name, PictureKind::Picture);
    return picture != nullptr ? BitmapFromPicture(*picture, 0, 0) : nullptr;
}

HCURSOR LoadResourceCursor(HINSTANCE instance, const char16_t* name) {
    const PictureResource* picture = FindPicture(instance, name, PictureKind::Cursor);
    return picture != nullptr ? IconFromPicture(*picture, false, 0, 0) : nullptr;
}

HCURSOR LoadCursorW(HINSTANCE module, const char16_t* name) {
    // With a module the name is looked up in its resources; a null module means the standard
    // cursors.
    if (module != nullptr) return LoadResourceCursor(module, name);
    return LoadStandardCursor(name);
}

HANDLE LoadImageW(HINSTANCE instance, const char16_t* name, UINT type, int width, int height,
                  UINT /*flags*/) {
    // Looks in the resources even when the instance is null, in which case the program's module is
    // used; the system icons and standard cursors are not reached from here.
    switch (type) {
    case IMAGE_BITMAP: {
        const PictureResource* picture = FindPicture(instance, name, PictureKind::Picture);
        return picture != nullptr ? BitmapFromPicture(*picture, width, height) : nullptr;
    }
    case IMAGE_ICON:
    case IMAGE_CURSOR: {
        const PictureKind kind = type == IMAGE_ICON ? PictureKind::Icon : PictureKind::Cursor;
        const PictureResource* picture = FindPicture(instance, name, kind);
        return picture != nullptr ? IconFromPicture(*picture, type == IMAGE_ICON, width, height)
                                  : nullptr;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

// Any kind other than IMAGE_BITMAP is loaded as an icon. DestroyControlImage makes the same
// choice, so it must be given the same kind, or the handle goes to the wrong destroy call.
HANDLE LoadControlImage(HINSTANCE instance, const char16_t* name, WPARAM kind) {
    return kind == IMAGE_BITMAP ? static_cast<HANDLE>(LoadBitmapW(instance, name))
                                : static_cast<HANDLE>(LoadIconW(instance, name));
}

void DestroyControlImage(HANDLE image, WPARAM kind) {
    if (image == nullptr) return;
    if (kind == IMAGE_BITMAP) {
        DeleteObject(image);
    } else {
        DestroyIcon(static_cast<HICON>(image));
    }
}

const DialogTemplate* FindDialogTemplate(HINSTANCE instance, const char16_t* name) {
    std::uint32_t id = 0;
    const ResourceModule* module = ResourcesOf(instance);
    // The same lookup as for pictures: the id is used only once the name has been read as a
    // number, and each failure ends in null with the last error set.
    const DialogTemplate* dialog =
        module != nullptr && ResourceIdOf(name, id) ? module->FindDialog(id) : nullptr;
    if (dialog == nullptr) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return dialog;
}

}  // namespace platform
