/*
 * A zero-terminated UTF-16 string that owns its heap buffer, with helpers for vectors of such
 * strings. Most changes end in Assign, which gets room from Reserve and copies the text in;
 * AppendChars and Trim build a new buffer themselves. The capacity counts units with the
 * terminator included, and the methods rely on text never being null. Conversions from other
 * encodings produce a temporary UTF-16 string first, and resource texts come from the language
 * module or else from the program.
 */
#include "foundation/text/wide_string.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "foundation/text/language_module.h"
#include "platform/core/pointer_vector.h"
#include "platform/text/utf.h"
#include "platform/text/wide_format.h"

namespace {

// Resource strings are read into a buffer of 256 units, terminator included.
constexpr std::size_t kResourceStringMax = 255;

// An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
void CopyUnits(char16_t* dest, const char16_t* src, std::size_t count) {
    if (count) std::memcpy(dest, src, count * sizeof(char16_t));
}

}  // namespace

CQZ_String::CQZ_String() {
    Reserve(1);
}

CQZ_String::CQZ_String(std::u16string_view wide) {
    Assign(wide);
}

CQZ_String::~CQZ_String() {
    ReleaseOwnedPointer(text);
    ResetCapacity();
}

CQZ_String::CQZ_String(const CQZ_String& other) {
    AssignString(other);
}

// Takes over the buffer and gives the source a fresh one-unit empty string, so the source remains
// usable and its destructor has its own buffer to free.
CQZ_String::CQZ_String(CQZ_String&& other) noexcept : text(other.text), capacity(other.capacity) {
    other.text = new char16_t[1]{0};
    other.capacity = 1;
}

CQZ_String& CQZ_String::operator=(const CQZ_String& other) {
    if (this != &other) AssignString(other);
    return *this;
}

// Swapping hands the old buffer to the source, which frees it later. The source then holds this
// string's former text and is not empty.
CQZ_String& CQZ_String::operator=(CQZ_String&& other) noexcept {
    if (this != &other) {
        std::swap(text, other.text);
        std::swap(capacity, other.capacity);
    }
    return *this;
}

CQZ_String CQZ_String::InitFromWide(const char16_t* wide) {
    CQZ_String s;
    s.Assign(wide);
    return s;
}

CQZ_String CQZ_String::InitFromAnsi(const char* ansi) {
    CQZ_String s;
    s.AssignAnsi(ansi);
    return s;
}

CQZ_String CQZ_String::FromUtf8(std::string_view utf8) {
    return CQZ_String(platform::Utf8ToUtf16(utf8));
}

// Does nothing when the buffer is already large enough, leaving the text in place. Otherwise the
// old text is lost, so a caller that needs it must copy it first. A request for 0 becomes 1 to
// leave room for the terminator.
void CQZ_String::Reserve(std::uint32_t n) {
    if (text && capacity >= n) return;
    if (n == 0) n = 1;
    ReleaseOwnedPointer(text);
    text = new char16_t[n];
    text[0] = 0;
    capacity = n;
}

bool CQZ_String::Assign(std::u16string_view wide) {
    const std::size_t length = wide.size();
    // memcpy needs ranges that do not overlap, so a view into our own buffer takes the other
    // branch. With "abcd" held, assigning the view "bcd" would copy units 1 to 3 onto units 0 to
    // 2.
    if (!text || wide.data() < text || wide.data() >= text + capacity) {
        Reserve(static_cast<std::uint32_t>(length + 1));
        CopyUnits(text, wide.data(), length);
        text[length] = 0;
    } else {
        // Assigning part of our own buffer: copy before the buffer is replaced.
        const std::u16string copy(wide);
        Reserve(static_cast<std::uint32_t>(length + 1));
        CopyUnits(text, copy.data(), length);
        text[length] = 0;
    }
    return true;
}

bool CQZ_String::Assign(const char16_t* wide) {
    // Null empties the string but returns false, so a caller can tell it from an empty text, which
    // returns true.
    if (!wide) {
        Assign(std::u16string_view());
        return false;
    }
    return Assign(std::u16string_view(wide));
}

bool CQZ_String::AssignString(const CQZ_String& other) {
    if (&other == this) return true;
    // Goes through the pointer overload, so the copy ends at the first zero unit.
    return Assign(other.text);
}

bool CQZ_String::AssignAnsi(const char* ansi) {
    if (!ansi) {
        Assign(std::u16string_view());
        return false;
    }
    return Assign(platform::AnsiToUtf16(ansi));
}

bool CQZ_String::AssignUtf8(const char* utf8) {
    if (!utf8) {
        Assign(std::u16string_view());
        return false;
    }
    return Assign(platform::Utf8ToUtf16(utf8));
}

// Unlike Assign, null leaves the text as it was. The joined text is built apart from the buffer,
// so the argument may point into this very string.
bool CQZ_String::Append(const char16_t* wide) {
    if (!wide) return false;
    std::u16string joined(text);
    joined.append(wide);
    return Assign(std::u16string_view(joined));
}

bool CQZ_String::AppendString(const CQZ_String& other) {
    return Append(other.text);
}

bool CQZ_String::AppendChars(const char16_t* chars, std::uint32_t count) {
    if (!chars) return false;
    const std::uint32_t oldContent = capacity - 1;
    char16_t* grown = new char16_t[capacity + count];
    CopyUnits(grown, text, oldContent);
    CopyUnits(grown + oldContent, chars, count);
    grown[oldContent + count] = 0;
    ReleaseOwnedPointer(text);
    text = grown;
    capacity += count;
    return true;
}

bool CQZ_String::Format(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    // The result is complete before the buffer is touched, so an argument may be this string's own
    // text.
    const std::u16string result = platform::VFormatWide(format, args);
    va_end(args);
    return Assign(std::u16string_view(result));
}

// Prefers the language module's text and falls back to the program's own. An empty entry counts as
// not found in either place. When neither has a text the result is false and the string keeps its
// old value.
bool CQZ_String::LoadResource(std::uint32_t id) {
    std::u16string found;
    std::u16string builtIn;
    const bool hasBuiltIn = platform::ProgramModule().FindString(id, builtIn) && !builtIn.empty();
    const platform::ResourceModule* language = GetLanguageModule();
    bool ok = language && language->FindString(id, found) && !found.empty();
    // Texts are used as format texts: a translation that would take other
    // arguments than the program's own text (a damaged or hostile bundle)
    // gives way to the built-in text.
    if (ok && hasBuiltIn &&
        platform::FormatArgumentKinds(found.c_str()) !=
            platform::FormatArgumentKinds(builtIn.c_str())) {
        ok = false;
    }
    if (!ok) {
        if (!hasBuiltIn) return false;
        found = std::move(builtIn);
    }
    // Longer texts are cut, not refused: one of 300 units keeps its first 255.
    if (found.size() > kResourceStringMax) found.resize(kResourceStringMax);
    return Assign(std::u16string_view(found));
}

// A null argument compares as an empty string, so it equals an empty text. Without `exact`, letter
// case is ignored.
bool CQZ_String::IsEqual(const char16_t* other, bool exact) const {
    const std::u16string_view rhs = other ? std::u16string_view(other) : std::u16string_view();
    if (exact) return view() == rhs;
    return platform::WideCompareNoCase(view(), rhs) == 0;
}

bool CQZ_String::IsEqualAnsi(const char* ansi) const {
    const std::u16string converted = ansi ? platform::AnsiToUtf16(ansi) : std::u16string();
    return view() == converted;
}

// Looks for white space only within the first `length` units, limited to the real length. For " ab
// " with length 4, one space is found at each end, keep is 2 and the new buffer has 3 units.
void CQZ_String::Trim(std::uint32_t length) {
    length = std::min<std::uint32_t>(length, Length());
    std::uint32_t leading = 0;
    while (leading < length && platform::IsWideSpace(text[leading])) ++leading;
    std::uint32_t trailing = 0;
    while (trailing < length && platform::IsWideSpace(text[length - 1 - trailing])) ++trailing;
    if (leading == 0 && trailing == 0) return;
    // With nothing but white space both counts equal length, and the unsigned subtraction below
    // would wrap: 3 - 3 - 3 is a huge number. The buffer stays and only its terminator moves to
    // the front.
    if (leading >= length) {
        text[0] = 0;
        return;
    }
    const std::uint32_t keep = length - leading - trailing;
    char16_t* middle = new char16_t[keep + 1];
    CopyUnits(middle, text + leading, keep);
    middle[keep] = 0;
    ReleaseOwnedPointer(text);
    text = middle;
    capacity = keep + 1;
}

// The caller owns the array, which ends in two zero bytes: a text of 3 UTF-8 bytes takes 5.
std::unique_ptr<char[]> CQZ_String::ToUtf8() const {
    const std::string utf8 = ToUtf8String();
    auto result = std::make_unique<char[]>(utf8.size() + 2);
    std::memcpy(result.get(), utf8.data(), utf8.size());
    result[utf8.size()] = 0;
    result[utf8.size() + 1] = 0;
    return result;
}

std::string CQZ_String::ToUtf8String() const {
    return platform::Utf16ToUtf8(view());
}

// Counts up to the terminator on each call and does not use the capacity, which may be larger than
// the text needs.
std::uint32_t CQZ_String::Length() const {
    return static_cast<std::uint32_t>(platform::WideLength(text));
}

std::string NarrowFromWide(const std::u16string& wide) {
    return platform::Utf16ToUtf8(wide);
}

std::u16string WideFromNarrow(const std::string& narrow) {
    return platform::Utf8ToUtf16(narrow);
}

// Null and empty text write nothing and leave the stream's state alone. The stream is returned so
// that calls can be chained.
std::ostream& WriteUtf8ToStream(std::ostream& stream, const char16_t* text) {
    if (text && *text) {
        const std::string utf8 = platform::Utf16ToUtf8(text);
        stream.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
    }
    return stream;
}

void ClearStringVector(CQZ_StringVector& strings) {
    DeleteAllPointers(strings);
}

void DeleteStringVector(CQZ_StringVector& strings) {
    DestroyPointerVector(strings);
}

// The vector holds plain pointers, so each entry is its own heap copy and later changes to value
// do not reach it. Duplicates are added again.
void AddToStringVector(CQZ_StringVector& strings, const CQZ_String& value) {
    auto* copy = new CQZ_String();
    copy->Assign(value.text);
    strings.push_back(copy);
}

// Null text still adds an entry, an empty string, so positions stay in step with the calls.
void AddTextToStringVector(CQZ_StringVector& strings, const char16_t* text) {
    strings.push_back(new CQZ_String(CQZ_String::InitFromWide(text)));
}

// Returns the index of the first match, with letter case counting, or -1 when there is none. Null
// entries are skipped but still count towards the index.
int FindInStringVector(const CQZ_StringVector& strings, const CQZ_String& value) {
    for (std::size_t i = 0; i < strings.size(); ++i)
        if (strings[i] && strings[i]->IsEqual(value.text, true)) return static_cast<int>(i);
    return -1;
}
