/*
 * Opens an XML document from a file or a memory block and turns its tree into names, texts,
 * numbers, colours and bytes. The Open methods drop the old store first and pass the loader's
 * result to Adopt, which takes ownership, so an open ends the life of cursors from the document
 * before. GetRootElement gives the first cursor; child lists then follow the sibling links and
 * attributes are found by a linear search. On a streamed document GetChild and the text getters
 * make the store parse more input, even though they are const. Number getters fetch the text
 * through NumberText and convert it with the static ...FromText functions.
 */
#include "foundation/xml/xml_reader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <vector>

#include "foundation/codecs/base64.h"
#include "foundation/system/color.h"
#include "foundation/xml/xml_stream_load.h"
#include "platform/files/outside_file.h"
#include "platform/text/c_locale.h"
#include "platform/text/utf.h"

namespace {

// libxml2 counts input sizes in int.
constexpr std::size_t kMaxDocumentSize = INT_MAX;

bool NoDigitsAfterSign(const std::string& text, std::size_t at) {
    // strchr also matches the terminating NUL of its list, so a NUL character here counts as "no
    // digits" too.
    return at >= text.size() || std::strchr(" \t\n\v\f\r+-", text[at]) != nullptr;
}

// wcstoul's 32-bit result: a leading "-" negates, values past 32 bits give the largest.
std::uint32_t ParseUnsigned32(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::strchr(" \t\n\v\f\r", text[at]) && text[at]) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
        // strtoull would skip whitespace and take a second sign here, so "- 5" and "+-5" are
        // turned away as 0 before it sees them.
        if (NoDigitsAfterSign(text, at)) return 0;
    }
    std::size_t used = 0;
    const std::string digits = text.substr(at);
    if (!digits.empty() && digits[0] == '-') return 0;
    char* end = nullptr;
    // strtoull sets errno only on overflow and never clears it, so an old ERANGE would make a good
    // number look too large.
    errno = 0;
    const unsigned long long magnitude = std::strtoull(digits.c_str(), &end, 0);
    used = static_cast<std::size_t>(end - digits.c_str());
    if (used == 0) return 0;
    // The limit applies to the magnitude, before the sign: "-5000000000" gives 0xFFFFFFFF, while
    // "-1" passes and wraps to the same value through 0 - 1.
    if (errno == ERANGE || magnitude > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    const auto value = static_cast<std::uint32_t>(magnitude);
    return negative ? static_cast<std::uint32_t>(0u - value) : value;
}

// The "C" locale the number getters parse under, made once.
locale_t NumberLocale() {
    // A function-local static is initialised once even when several threads arrive together. The
    // locale is kept until the process ends, so callers must not free it.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

// The text the number getters parse, NUL-terminated, without the round trip
// through UTF-16 that GetText takes (an open reads tens of numbers per
// object): an element's own bytes, or a value cursor's text copied into
// `scratch`, where a character beyond ASCII, which no number holds, becomes
// a byte no number holds either. Null where GetText is false.
const char* NumberText(const CQZ_XmlElement& element, std::string& scratch) {
    if (element.node) {
        // The store attaches an element's text only when its end tag is read, so a streamed
        // element has to be complete before node->text means anything.
        element.node->store->WaitForEnd(element.node);
        return element.node->text ? element.node->text : "";
    }
    if (element.text.IsEmpty()) return nullptr;
    const std::u16string_view text = element.text.view();
    scratch.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        scratch[i] = text[i] < 0x80 ? static_cast<char>(text[i]) : '\x7f';
    }
    // The result points into `scratch`, so the caller's string must outlive its use of the
    // pointer.
    return scratch.c_str();
}

// An attribute's name against the one asked for: the first letters first,
// since a reader asks an element with many attributes for each in turn.
bool SameName(const char* stored, const char* wanted) {
    return stored[0] == wanted[0] && std::strcmp(stored, wanted) == 0;
}

// "true" in any case, compared in ASCII: no other letter lowers to these.
bool IsTrueText(const char* text) {
    static constexpr char kTrue[] = "true";
    for (int i = 0; i < 4; ++i) {
        // Setting bit 0x20 lowers an ASCII capital. A shorter text fails at its NUL (0 | 0x20 is a
        // space), so nothing is read past the end.
        if ((text[i] | 0x20) != kTrue[i]) return false;
    }
    return text[4] == 0;
}

// Empty pieces are dropped, not returned as empty tokens: "rgb;;1;2" gives three tokens, "rgb",
// "1" and "2".
std::vector<std::string> SplitTokens(const std::string& text, char separator) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > start) tokens.push_back(text.substr(start, stop - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return tokens;
}

}  // namespace

CQZ_XmlReader::~CQZ_XmlReader() = default;

// Null means the load failed and leaves the reader without a document. A store that is not null
// must already have its root, since the root is read here at once.
bool CQZ_XmlReader::Adopt(std::unique_ptr<CQZ_XmlNodeStore> loaded) {
    if (!loaded) return false;
    document.store = std::move(loaded);
    const XML_NODE* root = document.store->Root();
    for (std::uint32_t i = 0; i < root->attributeCount; ++i) {
        const XML_ATTRIBUTE_ENTRY& attribute = root->attributes[i];
        if (std::strcmp(attribute.name, "encoding") != 0) continue;
        // Only a value the start tag gives counts, not a declared default.
        if (i >= root->declaredFrom) break;
        if (std::strcmp(attribute.value, "UTF-8") == 0)
            encoding = XML_ENCODING_UTF8;
        else if (std::strcmp(attribute.value, "UTF-16") == 0)
            encoding = XML_ENCODING_UTF16;
        else
            encoding = XML_ENCODING_UNKNOWN;
        break;
    }
    return true;
}

bool CQZ_XmlReader::OpenFile(const CQZ_FilePath& file) {
    document.store.reset();
    document.file.Assign(file);
    error.clear();
    platform::OutsideFile input;
    if (input.Open(file.GetPathUtf8(), kMaxDocumentSize) != 0) return false;
    return Adopt(
        LoadXmlFromDescriptor(input.Descriptor(), static_cast<std::size_t>(input.Size()), &error));
}

bool CQZ_XmlReader::OpenFileStreamed(const CQZ_FilePath& file) {
    document.store.reset();
    document.file.Assign(file);
    error.clear();
    platform::OutsideFile input;
    if (input.Open(file.GetPathUtf8(), kMaxDocumentSize) != 0) return false;
    const auto size = static_cast<std::size_t>(input.Size());
    // Parsing goes on after this function returns, so the descriptor is handed over instead of
    // lent as in OpenFile.
    return Adopt(StreamXmlFromDescriptor(input.ReleaseDescriptor(), size, &error));
}

bool CQZ_XmlReader::Finish() {
    return document.store && document.store->Finish();
}

bool CQZ_XmlReader::OpenMemory(const void* bytes, std::size_t length) {
    document.store.reset();
    document.file.Destroy();
    error.clear();
    return Adopt(LoadXmlFromMemory(static_cast<const char*>(bytes), length, &error));
}

bool CQZ_XmlReader::GetRootElement(CQZ_XmlElement& element) const {
    element.node = document.store ? document.store->Root() : nullptr;
    return element.node != nullptr;
}

bool XML_CHILD_LIST::GetChild(std::uint32_t index, CQZ_XmlElement& child) const {
    if (!base || index < firstKeptIndex_) return false;
    // A streamed element may have gained children since the list was made.
    if (base->open) base->store->WaitForChildren(base, index - firstKeptIndex_);
    // childCount falls when children are released, so the dropped ones are added back: with 10
    // released and 5 still linked, count is 15 and the indexes stay the same.
    count = std::max(count, base->childCount + firstKeptIndex_);
    if (index >= count) return false;
    const XML_NODE* node = nullptr;
    std::uint32_t at = 0;
    // Resumes from the child found last, which makes a forward walk one step per child. The links
    // go forward only, so a smaller index starts again from the first child kept.
    if (lastNode_ && lastIndex_ <= index) {
        node = lastNode_;
        at = lastIndex_;
    } else if (firstKept_) {
        node = firstKept_;
        at = firstKeptIndex_;
    } else {
        node = base->firstChild;
    }
    for (; node && at < index; ++at) node = node->next;
    if (!node) return false;
    lastNode_ = node;
    lastIndex_ = index;
    child.node = node;
    return true;
}

void XML_CHILD_LIST::ReleaseBefore(std::uint32_t index) {
    // Children dropped through another list leave this one as it is.
    if (!base || (firstKept_ && base->firstChild != firstKept_)) return;
    CQZ_XmlElement kept;
    // The child at `index` must exist, since it becomes the new first child; the last child can
    // therefore never be released this way. The call may read a streamed document on, and it moves
    // the remembered position to the kept child, so that position never points into a freed block.
    if (index <= firstKeptIndex_ || !GetChild(index, kept)) return;
    // The first child's block also holds the parent's own record; later
    // blocks hold children only, the one of the first child kept included
    // up to that child.
    if (!firstKept_) firstChildBlock_ = base->firstChild->block;
    // Example: with the first child in block 3 and the kept one in block 6, blocks 4 and 5 go.
    // Releasing next up to a child in block 9 starts at max(6, 4) and frees 6 to 8. While the kept
    // child is still in block 3, max(3, 4) protects that block.
    const std::uint32_t from =
        firstKept_ ? std::max(firstKept_->block, firstChildBlock_ + 1) : firstChildBlock_ + 1;
    base->store->ReleaseChildren(base, kept.node, index - firstKeptIndex_, from);
    // This must match the parent's new firstChild, because the next call compares the two to see
    // whether another list has released children.
    firstKept_ = kept.node;
    firstKeptIndex_ = index;
}

void CQZ_XmlElement::GetName(CQZ_String& name) const {
    name.AssignAnsi(node && node->name ? node->name : "");
}

void CQZ_XmlElement::GetChildList(XML_CHILD_LIST& list) const {
    // Starting from a fresh list clears the remembered position and the release state, which
    // belong to the element listed before.
    list = XML_CHILD_LIST();
    list.base = node;
    list.count = node ? node->childCount : 0;
}

bool CQZ_XmlElement::GetAttribute(const char* name, CQZ_XmlElement& value) const {
    // A null node is what marks `value` as a value cursor. It is cleared before the search, so
    // `value` must not be the cursor being asked.
    value.node = nullptr;
    if (node && name) {
        for (std::uint32_t i = 0; i < node->attributeCount; ++i) {
            const XML_ATTRIBUTE_ENTRY& attribute = node->attributes[i];
            if (SameName(attribute.name, name)) {
                value.text.AssignUtf8(attribute.value);
                return true;
            }
        }
    }
    value.text.Assign(std::u16string_view());
    return false;
}

const char* CQZ_XmlElement::FindAttribute(const char* name) const {
    if (!node || !name) return nullptr;
    for (std::uint32_t i = 0; i < node->attributeCount; ++i) {
        const XML_ATTRIBUTE_ENTRY& attribute = node->attributes[i];
        if (SameName(attribute.name, name)) return attribute.value ? attribute.value : "";
    }
    return nullptr;
}

bool CQZ_XmlElement::GetText(CQZ_String& out) const {
    if (!node) {
        out.AssignString(text);
        // An empty value cursor counts as having no text while an empty element does not, so
        // GetInt(7) gives 7 for an empty attribute but 0 for an empty element.
        return !text.IsEmpty();
    }
    node->store->WaitForEnd(node);
    out.AssignUtf8(node->text ? node->text : "");
    return true;
}

std::u16string CQZ_XmlElement::GetTextString() const {
    CQZ_String value;
    if (!GetText(value)) return std::u16string();
    return value.ToWString();
}

std::int32_t CQZ_XmlElement::IntFromText(const char* text) {
    // wcstol on a 32-bit long: out-of-range values give its limits.
    const long long parsed = strtoll_l(text, nullptr, 0, NumberLocale());
    if (parsed > INT32_MAX) return INT32_MAX;
    if (parsed < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(parsed);
}

std::uint32_t CQZ_XmlElement::UIntFromText(const char* text) {
    return ParseUnsigned32(text);
}

double CQZ_XmlElement::DoubleFromText(const char* text) {
    // The fixed locale keeps the point as decimal sign whatever the process locale is: "1.5" is
    // 1.5, and "1,5" stops at the comma and gives 1.
    return strtod_l(text, nullptr, NumberLocale());
}

bool CQZ_XmlElement::BoolFromText(const char* text) {
    return IsTrueText(text);
}

std::int32_t CQZ_XmlElement::GetInt(std::int32_t defaultValue) const {
    std::string scratch;
    const char* value = NumberText(*this, scratch);
    return value ? IntFromText(value) : defaultValue;
}

std::uint32_t CQZ_XmlElement::GetUInt() const {
    std::string scratch;
    const char* value = NumberText(*this, scratch);
    return value ? UIntFromText(value) : 0;
}

double CQZ_XmlElement::GetDouble(double defaultValue) const {
    std::string scratch;
    const char* value = NumberText(*this, scratch);
    return value ? DoubleFromText(value) : defaultValue;
}

bool CQZ_XmlElement::GetBool() const {
    if (node) {
        std::string scratch;
        // NumberText is never null for an element, so its result can go straight on; for an empty
        // value cursor it would be null.
        return IsTrueText(NumberText(*this, scratch));
    }
    CQZ_String value;
    return GetText(value) && platform::WideCompareNoCase(value.view(), u"true") == 0;
}

bool CQZ_XmlElement::GetColor(CQZ_Color& color) const {
    CQZ_String value;
    // The result is not needed: an empty text splits into no tokens, which leaves the colour alone
    // and returns true.
    GetText(value);
    const std::vector<std::string> tokens = SplitTokens(value.ToUtf8String(), ';');
    if (tokens.empty()) return true;
    double channel[4] = {};
    if (tokens[0] == "rgb") {
        color.model = COLOR_MODEL_RGB;
        // The model name counts as a token, so three channels need four. Further tokens are
        // ignored.
        if (tokens.size() < 4) return false;
        for (int i = 0; i < 3; ++i) channel[i] = platform::ParseDoubleC(tokens[1 + i]);
        color.SetRgb(channel[0], channel[1], channel[2]);
        return true;
    }
    if (tokens[0] == "cmyk") {
        color.model = COLOR_MODEL_CMYK;
        if (tokens.size() < 5) return false;
        for (int i = 0; i < 4; ++i) channel[i] = platform::ParseDoubleC(tokens[1 + i]);
        color.SetCmyk(channel[0], channel[1], channel[2], channel[3]);
        return true;
    }
    return true;  // a model this reader does not know leaves the colour alone
}

std::uint8_t* CQZ_XmlElement::GetBase64Data(std::uint32_t& size, bool terminator) const {
    size = 0;
    CQZ_String value;
    if (!GetText(value)) return nullptr;
    CQZ_ByteVector bytes;
    Base64DecodeText(value.c_str(), bytes);
    // The extra byte is allocated with or without `terminator`, but never counted in `size`. Text
    // that decodes to nothing thus gives a block with size 0, which the caller must still free;
    // null is kept for missing text.
    auto* block = new std::uint8_t[bytes.size() + 1];
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    if (terminator) block[bytes.size()] = 0;
    size = static_cast<std::uint32_t>(bytes.size());
    return block;
}
