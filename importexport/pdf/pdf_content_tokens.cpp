/*
 * Cuts a content stream into operands and operators with one cursor, next_, that moves forward
 * until it meets end_. ReadNext picks its branch from the first byte of a token: names, numbers
 * and operators are cut where TokenEnd says, while strings, arrays and dictionaries are measured
 * by ObjectEnd and parsed from that span alone. Reading the operator "ID" sets inlineData_, and
 * the next call then goes to ReadInlineData instead. A returned keyword points into token_, which
 * the next operator or number overwrites.
 */
#include "importexport/pdf/pdf_content_tokens.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool IsSpace(char c) {
    return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}

bool IsDelimiter(char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
           c == '}' || c == '/' || c == '%';
}

// The end of the comment at `from` (its line break left).
const char* CommentEnd(const char* from, const char* end) {
    while (from < end && *from != 10 && *from != 13) ++from;
    return from;
}

// The end of the literal string whose "(" is at `from`; the end of the
// bytes when it is not closed.
const char* StringEnd(const char* from, const char* end) {
    // The opening parenthesis itself takes the depth to 1, so "(a(b)c)" counts 1, 2, 1, 0 and ends
    // after its last byte.
    int depth = 0;
    for (const char* p = from; p < end; ++p) {
        // The byte after a backslash is passed unread, so "\)" does not close the string and "\("
        // does not open a level.
        if (*p == '\\') {
            ++p;
        } else if (*p == '(') {
            ++depth;
        } else if (*p == ')' && --depth == 0) {
            return p + 1;
        }
    }
    return end;
}

// PoDoFo's number forms: digits and signs, a point making a real.
enum class NumberKind { None, Integer, Real };
// Only the characters are looked at, not their order: "1-2" counts as an integer and "1.2.3" as a
// real, while "1e5" is no number and becomes an operator.
NumberKind KindOf(const std::string& token) {
    NumberKind kind = NumberKind::Integer;
    for (const char c : token) {
        if (c == '.')
            kind = NumberKind::Real;
        else if (!((c >= '0' && c <= '9') || c == '-' || c == '+'))
            return NumberKind::None;
    }
    return kind;
}

// A real as a C++ stream reads it in the classic locale: one optional sign,
// then digits with at most one point; what follows is left.
bool ReadReal(const std::string& token, double& value) {
    const char* p = token.data();
    const char* end = p + token.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // from_chars accepts a minus of its own, so without this test "--5.0" would pass as a number.
    if (p == end || *p == '+' || *p == '-') return false;
    // The fixed format takes no exponent. Stopping before the end is no error, so "1.2.3" gives
    // 1.2, but "." alone has no digits and fails.
    const auto [stop, error] = std::from_chars(p, end, value, std::chars_format::fixed);
    if (error != std::errc() || stop == p) return false;
    if (negative) value = -value;
    return true;
}

}  // namespace

void PdfContentTokens::SkipSpaceAndComments() {
    while (next_ < end_) {
        if (IsSpace(*next_))
            ++next_;
        else if (*next_ == '%')
            next_ = CommentEnd(next_, end_);
        else
            break;
    }
}

// Returns `from` itself when no plain character stands there; ReadNext takes that for the empty
// name and ReferenceFollows for a missing number.
const char* PdfContentTokens::TokenEnd(const char* from) const {
    while (from < end_ && !IsSpace(*from) && !IsDelimiter(*from)) ++from;
    return from;
}

const char* PdfContentTokens::ObjectEnd(const char* from) const {
    // The closers still owed, innermost last; a closer of another kind is
    // an error PoDoFo's parser meets within the span.
    std::vector<char> owed;
    // Strings and comments are passed whole so that brackets within them are not counted: in
    // "[(])]" the first "]" belongs to the string and the last one ends the array.
    const char* p = from;
    while (p < end_) {
        const char c = *p;
        if (c == '(') {
            p = StringEnd(p, end_);
        } else if (c == '%') {
            p = CommentEnd(p, end_);
        } else if (c == '<' && p + 1 < end_ && p[1] == '<') {
            owed.push_back('>');
            p += 2;
        } else if (c == '<') {
            const void* close = std::memchr(p, '>', static_cast<std::size_t>(end_ - p));
            p = close ? static_cast<const char*>(close) + 1 : end_;
        } else if (c == '[') {
            owed.push_back(']');
            ++p;
        } else if (c == ']' || (c == '>' && p + 1 < end_ && p[1] == '>')) {
            // A closer that does not match the innermost opener is stepped over without being
            // taken off, so "[>>]" still runs to its "]".
            const bool matches = !owed.empty() && owed.back() == (c == ']' ? ']' : '>');
            p += c == ']' ? 1 : 2;
            if (matches) owed.pop_back();
        } else {
            ++p;
        }
        // A string or hex string owes no closer, so standing alone it ends after the first step;
        // within an array the loop goes on.
        if (owed.empty()) return p;
    }
    return end_;
}

bool PdfContentTokens::ReferenceFollows() const {
    // Looks ahead with a pointer of its own and leaves next_ alone. After the "1" of "1 0 R" it
    // finds "0" and "R" and says true; after the "1" of "1 0 0 rg" the second token found is "0"
    // and it says false.
    const char* p = next_;
    const auto skip = [&] {
        while (p < end_ && (IsSpace(*p) || *p == '%')) p = *p == '%' ? CommentEnd(p, end_) : p + 1;
    };
    skip();
    const char* second = p;
    p = TokenEnd(p);
    if (p == second) return false;
    const std::string number(second, p);
    char* stop = nullptr;
    std::strtoll(number.c_str(), &stop, 10);
    if (stop == number.c_str()) return false;
    skip();
    const char* third = p;
    p = TokenEnd(p);
    return p - third == 1 && *third == 'R';
}

bool PdfContentTokens::ReadInlineData(PoDoFo::EPdfContentsType& type,
                                      PoDoFo::PdfVariant& variant) {
    // One white-space byte ends "ID"; the data runs to an "EI" followed by
    // white space or the end, which is left to be read as the operator.
    if (next_ < end_ && IsSpace(*next_)) ++next_;
    // White space before "EI" stays in the data: "ID ab", a line feed and "EI Q" give the three
    // bytes "ab" and line feed.
    for (const char* p = next_; p + 1 < end_; ++p) {
        if (p[0] == 'E' && p[1] == 'I' && (p + 2 == end_ || IsSpace(p[2]))) {
            variant = PoDoFo::PdfData(next_, static_cast<std::size_t>(p - next_));
            next_ = p;
            // Must be cleared here, or the next call would look for image data again instead of
            // returning the "EI" operator.
            inlineData_ = false;
            type = PoDoFo::ePdfContentsType_ImageData;
            return true;
        }
    }
    // Without an "EI" the rest of the stream is used up, and later calls return false too.
    next_ = end_;
    return false;
}

bool PdfContentTokens::ReadNext(PoDoFo::EPdfContentsType& type, const char*& keyword,
                                PoDoFo::PdfVariant& variant) {
    keyword = nullptr;
    // Both outputs are reset first: a null keyword marks an operand, and the empty variant set
    // here is what a "null" token returns.
    variant = PoDoFo::PdfVariant();
    if (inlineData_) return ReadInlineData(type, variant);
    SkipSpaceAndComments();
    if (next_ >= end_) return false;
    type = PoDoFo::ePdfContentsType_Variant;
    const char c = *next_;
    if (c == '/') {
        ++next_;
        // "/" before white space, a delimiter or the end is the empty name.
        const char* start = next_;
        // A comment straight after the slash is passed over along with the space behind it, and
        // the name starts at what follows.
        if (start < end_ && *start == '%') {
            SkipSpaceAndComments();
            start = next_;
        }
        next_ = TokenEnd(start);
        variant = next_ == start ? PoDoFo::PdfName() : PoDoFo::PdfName::FromEscaped(std::string(start, next_));
        return true;
    }
    const bool opensObject = c == '(' || c == '[' || c == '<';
    if (opensObject) {
        const char* end = ObjectEnd(next_);
        PoDoFo::PdfTokenizer parser(next_, static_cast<std::size_t>(end - next_));
        // Moved on before parsing, so the cursor is already behind the object if the parser
        // throws.
        next_ = end;
        parser.GetNextVariant(variant, nullptr);
        return true;
    }
    if (IsDelimiter(c)) {
        // ")", "]", "{", "}", ">" and ">>" come as operators.
        const std::size_t length = c == '>' && next_ + 1 < end_ && next_[1] == '>' ? 2 : 1;
        token_.assign(next_, length);
        next_ += length;
        type = PoDoFo::ePdfContentsType_Keyword;
        keyword = token_.c_str();
        return true;
    }
    const char* start = next_;
    next_ = TokenEnd(start);
    token_.assign(start, next_);
    // Just the first four characters are compared, so a longer token that begins with "null" is
    // null as well; "true" and "false" below work the same way.
    if (token_.compare(0, 4, "null") == 0) return true;
    if (token_.compare(0, 4, "true") == 0) {
        variant = PoDoFo::PdfVariant(true);
        return true;
    }
    if (token_.compare(0, 5, "false") == 0) {
        variant = PoDoFo::PdfVariant(false);
        return true;
    }
    switch (KindOf(token_)) {
    case NumberKind::Real: {
        double value = 0;
        if (!ReadReal(token_, value))
            PODOFO_RAISE_ERROR_INFO(PoDoFo::ePdfError_InvalidDataType, token_.c_str());
        variant = PoDoFo::PdfVariant(value);
        return true;
    }
    case NumberKind::Integer:
        // Checked before the value is accepted, because a reference is only recognised by the two
        // tokens behind its first number.
        if (ReferenceFollows())
            PODOFO_RAISE_ERROR_INFO(PoDoFo::ePdfError_InvalidDataType,
                                    "references are invalid in content streams");
        // strtoll stops at the first character it cannot use, so "12-3" gives 12 and a lone "-"
        // gives 0; a number out of range is held at the 64-bit limit.
        variant = PoDoFo::PdfVariant(static_cast<PoDoFo::pdf_int64>(std::strtoll(token_.c_str(), nullptr, 10)));
        return true;
    case NumberKind::None: break;
    }
    type = PoDoFo::ePdfContentsType_Keyword;
    keyword = token_.c_str();
    // The operator itself is still returned now; the flag takes effect on the next call.
    if (token_ == "ID") inlineData_ = true;
    return true;
}
