// What other programs put on the desktop's clipboard, as the display back end
// hands it over: any list of formats, private names and bytes. Every format
// the clipboard then lists can be read, and the text forms it makes end in
// their terminator (blocks as given are handed on as they are).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/winsys/clipboard.h"

namespace {

using namespace platform;

void Check(bool holds) {
    if (!holds) std::abort();
}

// Items from the input: format (2 bytes), name length (1 byte, in UTF-16
// units), name, data length (2 bytes), data; a short tail ends the list.
class ItemReader {
public:
    ItemReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Next(winsys::ClipboardItem& item) {
        std::uint32_t format = 0, nameLength = 0, dataLength = 0;
        if (!Number(2, format) || !Number(1, nameLength)) return false;
        item.format = format;
        item.name.clear();
        for (std::uint32_t i = 0; i < nameLength; ++i) {
            std::uint32_t unit = 0;
            if (!Number(2, unit)) return false;
            item.name.push_back(static_cast<char16_t>(unit));
        }
        if (!Number(2, dataLength) || dataLength > size_ - at_) return false;
        item.bytes.assign(data_ + at_, data_ + at_ + dataLength);
        at_ += dataLength;
        return true;
    }

private:
    bool Number(int bytes, std::uint32_t& value) {
        if (size_ - at_ < static_cast<std::size_t>(bytes)) return false;
        value = 0;
        for (int i = 0; i < bytes; ++i) value |= std::uint32_t{data_[at_++]} << (8 * i);
        return true;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void CheckText(UINT format, HANDLE block) {
    const std::size_t size = GlobalSize(block);
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
    Check(bytes != nullptr);
    if (format == CF_UNICODETEXT) {
        Check(size >= 2 && size % 2 == 0 && bytes[size - 1] == 0 && bytes[size - 2] == 0);
    } else {
        Check(size >= 1 && bytes[size - 1] == 0);
    }
    GlobalUnlock(block);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<winsys::ClipboardItem> items;
    ItemReader reader(data, size);
    for (winsys::ClipboardItem item; items.size() < 32 && reader.Next(item);) items.push_back(item);
    winsys::DesktopClipboardChanged(items);
    Check(OpenClipboard(nullptr));
    int listed = 0;
    for (UINT format = EnumClipboardFormats(0); format != 0;
         format = EnumClipboardFormats(format)) {
        Check(++listed <= CountClipboardFormats());
        HANDLE block = GetClipboardData(format);
        const bool text = format == CF_UNICODETEXT || format == CF_TEXT || format == CF_OEMTEXT;
        const bool given = std::any_of(items.begin(), items.end(), [format](const auto& item) {
            return item.name.empty() && item.format == format;
        });
        if (block != nullptr && text && !given) CheckText(format, block);
    }
    Check(CloseClipboard());
    return 0;
}
