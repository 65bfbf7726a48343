/*
 * Holds one queued store file and fills it from order data, either the attributes of an XML
 * element or a colon-separated line. The name setters keep the extension in step, while the file
 * path and the failure reason are copied in and out under one lock, because a download thread can
 * write them while a window reads. Progress changes are passed on to the manager, which calls its
 * handler.
 */
#include "online/download/download_item.h"

#include <charconv>

#include "foundation/xml/xml_reader.h"
#include "online/download/download_manager.h"
#include "platform/text/utf.h"

namespace {

// The whole text has to be a decimal number: "42" gives 42, while "", "42x", "-1" and a value
// above 4294967295 are refused.
bool ParseUnsigned(std::string_view text, std::uint32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ReadText(const CQZ_XmlElement& element, const char* name, std::u16string& value) {
    CQZ_XmlElement attribute;
    if (!element.GetAttribute(name, attribute)) return false;
    value = attribute.GetTextString();
    return true;
}

bool ReadNumber(const CQZ_XmlElement& element, const char* name, std::uint32_t& value) {
    std::u16string text;
    return ReadText(element, name, text) && ParseUnsigned(platform::Utf16ToUtf8(text), value);
}

// "rose.v2.mivo" gives "mivo"; a text without a dot, or ending in one, gives an empty extension.
std::u16string AfterLastDot(const std::u16string& text) {
    const std::size_t dot = text.rfind(u'.');
    return dot == std::u16string::npos ? std::u16string() : text.substr(dot + 1);
}

}  // namespace

bool IsSafeEntryName(const std::u16string& name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    for (char16_t c : name)
        if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\') return false;
    return true;
}

bool CQZ_MivoDownloadManagerItem::ReadXml(const CQZ_XmlElement& element) {
    std::uint32_t kValue = 0;
    std::uint32_t sizeValue = 0;
    // Reading stops at the first bad attribute and what was stored before it stays, so an item
    // that returns false is to be dropped, as AddItemsFromXml does.
    if (!ReadNumber(element, "i", id)) return false;
    if (!ReadNumber(element, "k", kValue)) return false;
    if (!ReadNumber(element, "s", sizeValue)) return false;
    if (!ReadText(element, "ft", fileType)) return false;
    if (!ReadText(element, "c", c)) return false;
    if (!ReadText(element, "n", name)) return false;
    k = static_cast<std::int32_t>(kValue);
    size = static_cast<std::int32_t>(sizeValue);
    ReadText(element, "a", a);
    ReadText(element, "cn", cn);
    return id != 0;
}

bool CQZ_MivoDownloadManagerItem::ParseText(const std::string& text) {
    if (text.size() < 3) return false;
    std::size_t from = 0;
    std::string_view fields[4];
    // "17:2:4096:mivo:rose.mivo" yields id 17, k 2, size 4096 and type "mivo", and from ends at
    // 15, where the name starts. Only four colons are consumed, so the name may hold more.
    for (std::string_view& field : fields) {
        const std::size_t colon = text.find(':', from);
        if (colon == std::string::npos) return false;
        field = std::string_view(text).substr(from, colon - from);
        from = colon + 1;
    }
    std::uint32_t kValue = 0;
    std::uint32_t sizeValue = 0;
    if (!ParseUnsigned(fields[0], id) || !ParseUnsigned(fields[1], kValue) ||
        !ParseUnsigned(fields[2], sizeValue))
        return false;
    k = static_cast<std::int32_t>(kValue);
    size = static_cast<std::int32_t>(sizeValue);
    fileType = platform::Utf8ToUtf16(fields[3]);
    if (from >= text.size() || id == 0) return false;
    SetName(platform::Utf8ToUtf16(std::string_view(text).substr(from)));
    return true;
}

void CQZ_MivoDownloadManagerItem::SetName(const std::u16string& value) {
    name = value;
    extension = AfterLastDot(value);
}

void CQZ_MivoDownloadManagerItem::SetFilePath(const CQZ_FilePath& path) {
    std::lock_guard<std::mutex> hold(fileLock);
    file = path;
}

CQZ_FilePath CQZ_MivoDownloadManagerItem::GetFilePath() const {
    std::lock_guard<std::mutex> hold(fileLock);
    return file;
}

std::u16string CQZ_MivoDownloadManagerItem::GetFailureReason() const {
    std::lock_guard<std::mutex> hold(fileLock);
    return failureReason;
}

void CQZ_MivoDownloadManagerItem::SetFailureReason(const std::u16string& reason) {
    std::lock_guard<std::mutex> hold(fileLock);
    failureReason = reason;
}

void CQZ_MivoDownloadManagerItem::SetServerFileName(const std::u16string& value) {
    serverFileName = value;
    extension = AfterLastDot(value);
}

std::u16string CQZ_MivoDownloadManagerItem::FormatFolderName() const {
    return cn + u" (" + a + u")";
}

std::int32_t CQZ_MivoDownloadManagerItem::GetShownProgress() const {
    switch (state) {
    case DOWNLOAD_DOWNLOADING: return progress;
    case DOWNLOAD_FINISHED: return 100;
    default: return 0;
    }
}

void CQZ_MivoDownloadManagerItem::SetProgress(std::int32_t percent) {
    if (percent > 100) percent = 100;
    // A repeated percentage ends here, so the manager hears of changes only. The new value is
    // stored before the report, so the handler reads it.
    if (percent == progress) return;
    progress = percent;
    if (manager) manager->NotifyItemChanged(this);
}
