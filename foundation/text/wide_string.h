#pragma once
// CQZ_String: the program's own growable UTF-16 string, NUL-terminated, with
// an explicit capacity (terminator included). Never holds a null buffer.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Frees the one owned array of a single-pointer owner and nulls the pointer.
template <typename T>
void ReleaseOwnedPointer(T*& owned) {
    if (owned) {
        delete[] owned;
        owned = nullptr;
    }
}

struct CQZ_String {
    char16_t* text = nullptr;
    std::uint32_t capacity = 0;

    // Construct: the empty text in a buffer of capacity 1.
    CQZ_String();
    explicit CQZ_String(std::u16string_view wide);
    ~CQZ_String();
    CQZ_String(const CQZ_String& other);
    CQZ_String(CQZ_String&& other) noexcept;
    CQZ_String& operator=(const CQZ_String& other);
    CQZ_String& operator=(CQZ_String&& other) noexcept;

    // Always a valid string, also for a null argument.
    static CQZ_String InitFromWide(const char16_t* wide);
    static CQZ_String InitFromAnsi(const char* ansi);
    static CQZ_String FromUtf8(std::string_view utf8);

    // Sets the capacity to 0 without touching the buffer (destruction only).
    void ResetCapacity() { capacity = 0; }

    // Makes room for n characters; the old text is not kept.
    void Reserve(std::uint32_t n);

    // Assignment; a null argument assigns the empty text and returns false.
    bool Assign(const char16_t* wide);
    bool Assign(std::u16string_view wide);
    bool AssignString(const CQZ_String& other);
    bool AssignAnsi(const char* ansi);
    bool AssignUtf8(const char* utf8);

    bool Append(const char16_t* wide);
    bool AppendString(const CQZ_String& other);
    // List mode: the content is the first capacity - 1 units, NULs included.
    bool AppendChars(const char16_t* chars, std::uint32_t count);

    // printf-style formatting with a wide format text (see platform/text/wide_format.h).
    bool Format(const char16_t* format, ...);
    // String-table entry from the language module, then the program's own module.
    bool LoadResource(std::uint32_t id);

    bool IsEqual(const char16_t* other, bool exact) const;
    bool IsEqualAnsi(const char* ansi) const;

    // Strips leading and trailing whitespace; `length` is the text length.
    void Trim(std::uint32_t length);
    void Trim() { Trim(Length()); }

    // The UTF-8 form with its terminator (never null).
    std::unique_ptr<char[]> ToUtf8() const;
    std::string ToUtf8String() const;
    std::u16string ToWString() const { return std::u16string(text); }

    const char16_t* c_str() const { return text; }
    std::u16string_view view() const { return std::u16string_view(text); }
    std::uint32_t Length() const;
    bool IsEmpty() const { return text[0] == 0; }
};

// Narrow text is UTF-8 on Linux; invalid input becomes U+FFFD.
std::string NarrowFromWide(const std::u16string& wide);
std::u16string WideFromNarrow(const std::string& narrow);

// Writes the UTF-8 form of a non-empty text (no terminator, no byte-order mark).
std::ostream& WriteUtf8ToStream(std::ostream& stream, const char16_t* text);

// Vectors of heap strings owned by the vector.
using CQZ_StringVector = std::vector<CQZ_String*>;
void DeleteStringVector(CQZ_StringVector& strings);
void ClearStringVector(CQZ_StringVector& strings);
void AddToStringVector(CQZ_StringVector& strings, const CQZ_String& value);
void AddTextToStringVector(CQZ_StringVector& strings, const char16_t* text);
int FindInStringVector(const CQZ_StringVector& strings, const CQZ_String& value);
