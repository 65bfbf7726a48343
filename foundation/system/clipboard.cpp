#include "foundation/system/clipboard.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/codecs/dib_file.h"
#include "foundation/files/file_path.h"
#include "foundation/files/program_folders.h"
#include "foundation/system/clipboard_picture.h"
#include "platform/text/utf.h"

using namespace platform;

namespace {

// Names the temporary files of pasted pictures.
std::atomic<int> g_pastedPictureCounter{0};

// Closes the clipboard on every way out of an operation that opened it.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) : open_(OpenClipboard(owner)) {}
    ~OpenedClipboard() {
        if (open_) CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_;
};

// A locked clipboard block as bytes.
class LockedBlock {
public:
    explicit LockedBlock(HANDLE block)
        : block_(block),
          data_(static_cast<const std::uint8_t*>(GlobalLock(block))),
          size_(data_ ? GlobalSize(block) : 0) {}
    ~LockedBlock() {
        if (data_) GlobalUnlock(block_);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    HANDLE block_;
    const std::uint8_t* data_;
    std::size_t size_;
};

bool PutBlock(UINT format, const void* bytes, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    if (!block) return false;
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    if (SetClipboardData(format, block)) return true;
    GlobalFree(block);
    return false;
}

// Text up to the first terminator inside the block; never past its end.
std::u16string WideText(const LockedBlock& block) {
    return platform::WideTextOfBytes(block.data(), block.size());
}

std::string NarrowText(const LockedBlock& block) {
    std::string text(reinterpret_cast<const char*>(block.data()), block.size());
    return text.substr(0, text.find('\0'));
}

HANDLE FetchDib() {
    if (HANDLE dib = GetClipboardData(CF_DIB)) return dib;
    return GetClipboardData(CF_DIBV5);
}

bool IsPictureFormat(UINT format) {
    return format == CF_BITMAP || format == CF_DIB || format == CF_DIBV5;
}

// Only the plain 32-bit layout is read: B, G, R, A bytes, uncompressed (or
// bit fields holding exactly those bytes).
bool IsPlain32Bit(const std::uint8_t* dib, const DIB_LAYOUT& layout) {
    if (layout.bitCount != 32) return false;
    if (layout.compression == 0) return true;
    // The masks follow a 40-byte header, or sit inside one of 52 bytes or more.
    if (layout.headerSize != 40 && layout.headerSize < 52) return false;
    auto mask = [dib](int i) {
        const std::uint8_t* p = dib + 40 + 4 * i;
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    };
    return mask(0) == 0x00FF0000u && mask(1) == 0x0000FF00u && mask(2) == 0x000000FFu;
}

}  // namespace

bool CQZ_Clipboard::StartListening(HWND window) {
    AddClipboardFormatListener(window);
    return true;
}

bool CQZ_Clipboard::StopListening(HWND window) {
    RemoveClipboardFormatListener(window);
    return true;
}

bool CQZ_Clipboard::Clear() {
    OpenedClipboard clipboard(nullptr);
    if (!clipboard.IsOpen()) return false;
    EmptyClipboard();
    return true;
}

bool CQZ_Clipboard::SetText(const CQZ_String& text, HWND window) {
    return SetTextW(text.text, window);
}

bool CQZ_Clipboard::SetTextW(const char16_t* text, HWND window) {
    OpenedClipboard clipboard(window);
    if (!clipboard.IsOpen()) return false;
    EmptyClipboard();
    const std::u16string copy = text ? text : u"";
    return PutBlock(CF_UNICODETEXT, copy.c_str(), (copy.size() + 1) * sizeof(char16_t));
}

bool CQZ_Clipboard::TouchText() {
    OpenedClipboard clipboard(nullptr);
    if (clipboard.IsOpen()) {
        LockedBlock wide(GetClipboardData(CF_UNICODETEXT));
        LockedBlock narrow(GetClipboardData(CF_TEXT));
    }
    return true;
}

bool CQZ_Clipboard::GetText(CQZ_String& out, HWND window) {
    OpenedClipboard clipboard(window);
    if (!clipboard.IsOpen()) return false;
    if (HANDLE wide = GetClipboardData(CF_UNICODETEXT)) {
        LockedBlock block(wide);
        if (block.data()) {
            out.Assign(std::u16string_view(WideText(block)));
            return true;
        }
    }
    for (UINT format : {CF_TEXT, CF_OEMTEXT}) {
        if (!IsClipboardFormatAvailable(format)) continue;
        LockedBlock block(GetClipboardData(format));
        if (!block.data()) continue;
        out.AssignAnsi(NarrowText(block).c_str());
        return true;
    }
    return false;
}

bool CQZ_Clipboard::GetImageFile(CQZ_FilePath& out, HWND window) {
    OpenedClipboard clipboard(window);
    if (!clipboard.IsOpen()) return true;
    HANDLE dib = FetchDib();
    if (!dib) return false;
    const std::string digits = std::to_string(g_pastedPictureCounter++);
    const std::u16string name = u"cb" + std::u16string(digits.begin(), digits.end()) + u".bmp";
    LockedBlock block(dib);
    CQZ_FilePath target;
    if (!MakeTempFilePath(target, name.c_str(), true)) return false;
    if (!SaveDibToBmpFile(block.data(), block.size(), target)) return false;
    out = target;
    return true;
}

bool CQZ_Clipboard::GetBitmap(CQZ_ClipboardPicture& out, HWND window) {
    OpenedClipboard clipboard(window);
    if (!clipboard.IsOpen()) return true;
    HANDLE dib = FetchDib();
    if (!dib) return false;
    out.Clear();
    LockedBlock block(dib);
    DIB_LAYOUT layout;
    if (!ParseDib(block.data(), block.size(), layout) || !IsPlain32Bit(block.data(), layout))
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(layout.width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(layout.height));
    for (std::int32_t row = 0; row < layout.height; ++row) {
        const std::int32_t sourceRow = layout.topDown ? row : layout.height - 1 - row;
        const std::uint8_t* source = block.data() + layout.pixelOffset +
                                     layout.rowBytes * static_cast<std::size_t>(sourceRow);
        std::uint8_t* target = pixels.data() + rowBytes * static_cast<std::size_t>(row);
        for (std::int32_t x = 0; x < layout.width; ++x, source += 4, target += 4) {
            target[0] = source[3];
            target[1] = source[2];
            target[2] = source[1];
            target[3] = source[0];
        }
    }
    out.SetPixels(layout.width, layout.height, 32, std::move(pixels));
    return true;
}

int CQZ_Clipboard::QueryFormats(int kinds, UINT& format, HWND window) {
    OpenedClipboard clipboard(window);
    if (!clipboard.IsOpen()) return CLIPBOARD_NONE;
    for (UINT listed = EnumClipboardFormats(0); listed != 0;
         listed = EnumClipboardFormats(listed)) {
        const bool text = listed == CF_TEXT || listed == CF_OEMTEXT || listed == CF_UNICODETEXT;
        if (text && (kinds & CLIPBOARD_WANT_TEXT)) {
            format = listed;
            return CLIPBOARD_TEXT;
        }
        // This system's pictures come as DIBs; a bitmap handle is never put there.
        if (IsPictureFormat(listed) && (kinds & CLIPBOARD_WANT_BITMAP)) {
            format = listed;
            return CLIPBOARD_BITMAP;
        }
        if (!text && !IsPictureFormat(listed) && (kinds & CLIPBOARD_WANT_PRIVATE)) {
            for (const auto& [name, id] : formats_) {
                if (id != listed) continue;
                format = listed;
                return CLIPBOARD_PRIVATE;
            }
        }
    }
    return CLIPBOARD_NONE;
}

int CQZ_Clipboard::EnumerateFormats() {
    // Walking without opening yields nothing; kept for the callers that ask.
    return 0;
}

bool CQZ_Clipboard::RegisterFormat(const char16_t* name, std::uint32_t /*typeCode*/) {
    if (!name) return false;
    const UINT id = RegisterClipboardFormatW(name);
    if (id == 0) return false;
    formats_[name] = id;
    return true;
}

bool CQZ_Clipboard::IsAvailable(int kind) {
    if (kind == CLIPBOARD_TEXT) {
        return IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_UNICODETEXT) ||
               IsClipboardFormatAvailable(CF_OEMTEXT);
    }
    if (kind == CLIPBOARD_BITMAP) {
        return IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_DIB) ||
               IsClipboardFormatAvailable(CF_DIBV5);
    }
    return false;
}

bool CQZ_Clipboard::Reserved() {
    return true;
}

bool CQZ_Clipboard::SetObjectData(const std::uint32_t* value, HWND window) {
    const UINT format = FormatId(kClipboardObjectFormatName);
    if (format == 0 || !value) return false;
    OpenedClipboard clipboard(window);
    if (!clipboard.IsOpen()) return false;
    EmptyClipboard();
    return PutBlock(format, value, sizeof *value);
}

UINT CQZ_Clipboard::FormatId(const std::u16string& name) const {
    const auto found = formats_.find(name);
    return found != formats_.end() ? found->second : 0;
}
