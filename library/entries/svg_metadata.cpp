/*
 * Writes the metadata element as text and splices it into an SVG document without building a tree.
 * A scanner cuts the text into adjoining items known by their byte offsets;
 * ReplaceSvgMetadataElement follows the depth of the tags to find the root's own metadata children
 * and the root's end, then copies the document around those ranges. The scan is complete before
 * the copy starts, so a document that cannot be followed is refused with no output made.
 */
#include "library/entries/svg_metadata.h"

#include <cstddef>
#include <string_view>

namespace {

// Works byte by byte on UTF-8: the characters replaced are ASCII, while the bytes of a longer
// character are all 0x80 or above, so none is split. An apostrophe can stay as it is because
// AppendAttribute encloses the value in double quotes.
void AppendEscapedAttribute(std::string& out, const CQZ_String& value) {
    for (const char c : value.ToUtf8String()) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // Attribute-value normalisation would turn these into spaces.
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
}

void AppendAttribute(std::string& out, const char* name, const CQZ_String& value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendEscapedAttribute(out, value);
    out += '"';
}

// A colon does not end a name, so a prefixed name is compared as a whole, prefix included.
bool IsNameEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// One markup item of the document, as the scanner meets it.
enum class ItemKind { Text, Skipped, StartTag, EmptyTag, EndTag };

// `name` views the scanned document's memory and is valid only as long as that text is.
struct ITEM {
    ItemKind kind = ItemKind::Text;
    std::size_t begin = 0, end = 0;  // [begin, end) in the document
    std::string_view name;           // tags only
};

// Keeps a view of the text, not a copy, so the document must outlive it. Next gives false both at
// the end and on malformed markup; the caller has to ask Failed after the loop to tell them apart.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // The next item from `at_`; false at the end or on a malformed item
    // (then `failed_` is set).
    bool Next(ITEM& item) {
        if (at_ >= text_.size()) return false;
        item = ITEM{};
        item.begin = at_;
        if (text_[at_] != '<') {
            const std::size_t lt = text_.find('<', at_);
            at_ = lt == std::string_view::npos ? text_.size() : lt;
            item.kind = ItemKind::Text;
            item.end = at_;
            return true;
        }
        const std::string_view rest = text_.substr(at_);
        // The order of these tests matters: comments and CDATA sections also begin like a
        // declaration, and an end tag that reached StartTag would fail there for its empty name.
        if (rest.starts_with("<!--")) return SkipTo(item, "-->", 4);
        if (rest.starts_with("<![CDATA[")) return SkipTo(item, "]]>", 9);
        if (rest.starts_with("<?")) return SkipTo(item, "?>", 2);
        if (rest.starts_with("<!")) return SkipDeclaration(item);
        if (rest.starts_with("</")) return EndTag(item);
        return StartTag(item);
    }
    bool Failed() const { return failed_; }

private:
    bool Fail() {
        failed_ = true;
        return false;
    }

    bool SkipTo(ITEM& item, std::string_view terminator, std::size_t opener) {
        // The search starts behind the opener so that the opener's own characters cannot count for
        // the terminator: a comment opener followed at once by '>' is still open.
        const std::size_t found = text_.find(terminator, at_ + opener);
        if (found == std::string_view::npos) return Fail();
        at_ = found + terminator.size();
        item.kind = ItemKind::Skipped;
        item.end = at_;
        return true;
    }

    // A DOCTYPE (or another declaration): quoted literals, and an internal
    // subset whose entity values and comments may hold any markup.
    bool SkipDeclaration(ITEM& item) {
        std::size_t i = at_ + 2;
        bool inSubset = false;
        while (i < text_.size()) {
            const char c = text_[i];
            if (c == '"' || c == '\'') {
                const std::size_t close = text_.find(c, i + 1);
                if (close == std::string_view::npos) return Fail();
                i = close + 1;
            } else if (inSubset && text_.substr(i).starts_with("<!--")) {
                // Comments are jumped whole, as an apostrophe inside one, as in "don't", would
                // otherwise open a literal and swallow the markup after it.
                const std::size_t close = text_.find("-->", i + 4);
                if (close == std::string_view::npos) return Fail();
                i = close + 3;
            } else if (c == '[' && !inSubset) {
                inSubset = true;
                ++i;
            } else if (c == ']' && inSubset) {
                inSubset = false;
                ++i;
            } else if (c == '>' && !inSubset) {
                // Only a '>' outside quotes and outside the subset gets here. One within an
                // entity's value is jumped with its literal, and one that closes a declaration in
                // the subset is stepped over as an ordinary character.
                at_ = i + 1;
                item.kind = ItemKind::Skipped;
                item.end = at_;
                return true;
            } else {
                ++i;
            }
        }
        return Fail();
    }

    bool EndTag(ITEM& item) {
        // End tags carry no attributes, so there are no quotes to mind and the first '>' closes
        // the tag.
        const std::size_t close = text_.find('>', at_ + 2);
        if (close == std::string_view::npos) return Fail();
        std::size_t nameEnd = at_ + 2;
        while (nameEnd < close && !IsNameEnd(text_[nameEnd])) ++nameEnd;
        item.kind = ItemKind::EndTag;
        item.name = text_.substr(at_ + 2, nameEnd - at_ - 2);
        at_ = close + 1;
        item.end = at_;
        return !item.name.empty() || Fail();
    }

    bool StartTag(ITEM& item) {
        std::size_t i = at_ + 1;
        while (i < text_.size() && !IsNameEnd(text_[i])) ++i;
        item.name = text_.substr(at_ + 1, i - at_ - 1);
        // Also catches a '<' followed by a blank or by the end of the text.
        if (item.name.empty()) return Fail();
        while (i < text_.size()) {
            const char c = text_[i];
            // Quoted values are jumped whole because they may hold a '>' that does not end the
            // tag.
            if (c == '"' || c == '\'') {
                const std::size_t close = text_.find(c, i + 1);
                if (close == std::string_view::npos) return Fail();
                i = close + 1;
            } else if (c == '>') {
                // The slash counts only directly before the '>'. One that ends a quoted value is
                // not mistaken for it, since the closing quote stands between them.
                item.kind = text_[i - 1] == '/' ? ItemKind::EmptyTag : ItemKind::StartTag;
                at_ = i + 1;
                item.end = at_;
                return true;
            } else {
                ++i;
            }
        }
        return Fail();
    }

    std::string_view text_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// UTF-8 (or ASCII) without NUL bytes: UTF-16 files would need re-encoding
// of the new element, which this rewrite does not do.
bool LooksLikeUtf8(const std::string& document) {
    if (document.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(document[0]);
        const auto b1 = static_cast<unsigned char>(document[1]);
        if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE)) return false;
    }
    // UTF-16 without a byte order mark shows itself here, as each ASCII character of the markup
    // then carries a zero byte.
    return document.find('\0') == std::string::npos;
}

}  // namespace

// The element and attribute names are those CQZ_MivoFileEntrySvg::ReadMetadata looks for, so both
// must change together. Empty fields and an empty keyword list are written too, which keeps the
// element's shape the same.
std::string FormatSvgMetadataElement(const SVG_METADATA& metadata) {
    std::string out = "<mivo_meta";
    AppendAttribute(out, "title", metadata.title);
    AppendAttribute(out, "artist", metadata.artist);
    AppendAttribute(out, "category", metadata.category);
    AppendAttribute(out, "description", metadata.description);
    out += "><keywords>";
    for (const CQZ_String& keyword : metadata.keywords) {
        out += "<kw";
        AppendAttribute(out, "val", keyword);
        out += "/>";
    }
    out += "</keywords></mivo_meta>";
    return out;
}

bool ReplaceSvgMetadataElement(const std::string& document, const std::string& element,
                               std::string& out) {
    if (!LooksLikeUtf8(document)) return false;
    Scanner scanner(document);
    ITEM item;
    // Number of elements open at this point: 0 outside the root, 1 directly inside it.
    int depth = 0;
    bool rootSeen = false;
    std::size_t rootEmptyTagBegin = std::string::npos, rootEmptyTagEnd = 0;
    std::size_t rootEndTag = std::string::npos;
    // Byte ranges of the root's "mivo_meta" children, in order.
    std::vector<std::pair<std::size_t, std::size_t>> removed;
    // Set while the scan is inside a metadata child of the root. Its descendants open at depth 2
    // or more, so they cannot overwrite it.
    std::size_t metaBegin = std::string::npos;
    while (scanner.Next(item)) {
        switch (item.kind) {
        case ItemKind::Text:
        case ItemKind::Skipped: break;
        case ItemKind::StartTag:
            if (depth == 0 && rootSeen) return false;  // a second root
            if (depth == 1 && item.name == "mivo_meta") metaBegin = item.begin;
            rootSeen = true;
            ++depth;
            break;
        case ItemKind::EmptyTag:
            if (depth == 0) {
                if (rootSeen) return false;
                rootSeen = true;
                // An empty root leaves the depth at 0 and has no end tag to insert before, so its
                // range is kept for a rewrite of its own.
                rootEmptyTagBegin = item.begin;
                rootEmptyTagEnd = item.end;
            } else if (depth == 1 && item.name == "mivo_meta") {
                removed.emplace_back(item.begin, item.end);
            }
            break;
        case ItemKind::EndTag:
            // An end tag with nothing open would take the depth below zero.
            if (depth == 0) return false;
            --depth;
            // Back at depth 1 with `metaBegin` set, this end tag closes the metadata child itself.
            // The end of its keyword list only brings the depth from 3 to 2 and passes by.
            if (depth == 1 && metaBegin != std::string::npos) {
                removed.emplace_back(metaBegin, item.end);
                metaBegin = std::string::npos;
            }
            if (depth == 0) rootEndTag = item.begin;
            break;
        }
    }
    // Elements still open at the end are refused as well. Past this line either the empty root tag
    // or `rootEndTag` is set, never both.
    if (scanner.Failed() || !rootSeen || depth != 0) return false;

    std::string result;
    result.reserve(document.size() + element.size() + 16);
    // First byte of the document not yet dealt with; moving it on without copying is how a range
    // is dropped.
    std::size_t copied = 0;
    auto copyUpTo = [&](std::size_t to) {
        result.append(document, copied, to - copied);
        copied = to;
    };
    if (rootEmptyTagBegin != std::string::npos) {
        // <svg .../> becomes <svg ...>element</svg>; every slash before the
        // '>' goes (<svg//> would otherwise stay an empty tag).
        std::size_t slash = rootEmptyTagEnd - 2;
        while (slash > rootEmptyTagBegin + 1 && document[slash - 1] == '/') --slash;
        // With a root tag of svg// at offset 0, seven bytes with its brackets, the end is 7;
        // `slash` starts at 5, steps back to 4, and the copy stops right after the name.
        copyUpTo(slash);
        // The name is taken from the document, so a prefixed root gets an end tag that matches.
        std::size_t nameEnd = rootEmptyTagBegin + 1;
        while (!IsNameEnd(document[nameEnd])) ++nameEnd;
        result += '>';
        result += element;
        result += "</";
        result.append(document, rootEmptyTagBegin + 1, nameEnd - rootEmptyTagBegin - 1);
        result += '>';
        copied = rootEmptyTagEnd;
    } else {
        // The ranges are in document order and do not overlap, so the gaps between them can be
        // copied in one run. White space around a removed child stays.
        for (const auto& [begin, end] : removed) {
            copyUpTo(begin);
            copied = end;
        }
        copyUpTo(rootEndTag);
        result += element;
    }
    copyUpTo(document.size());
    out.swap(result);
    return true;
}
