#pragma once
// Strings: arrays whose every element is an integer holding one character,
// so "get", "put" and "copy" treat them like arrays. The text field keeps a
// flat copy for the operations that want bytes. Characters stored through
// SetText and SetElementChar are signed bytes: 233 reads back as -23.
#include <cstdint>
#include <string>
#include <vector>

#include "importexport/postscript/ps_array.h"

class CQZ_PostscriptVM_Object_String : public CQZ_PostscriptVM_Object_Array {
public:
    // `count` characters 0, text empty.
    explicit CQZ_PostscriptVM_Object_String(int32_t count = 0);
    // One element per byte, holding 0 to 255; the text is the bytes.
    CQZ_PostscriptVM_Object_String(const uint8_t* bytes, size_t length);

    // As the array's, for string destinations; answers a new string sharing
    // this string's cells.
    CQZ_PostscriptVM_Object* CopyInto(CQZ_PostscriptVM_Object* destination) override;
    // The leading decimal integer of the text, 0 without one.
    int32_t GetInt() override;
    // The leading number of the text, 0 without one.
    double GetReal() override;
    // Rebuilds the text from the elements, up to the first empty cell.
    std::string GetText() override;
    // Overwrites the first characters (adding cells past the end); the
    // characters past the new text stay.
    bool SetText(const char* newText) override;

    int32_t GetCount() const { return static_cast<int32_t>(elements.size()); }
    // The element bytes up to the first empty cell.
    std::vector<uint8_t> GetBytesTerminated() const;
    // The bytes the string stands for; false when it stands for none.
    virtual bool GetBytes(std::vector<uint8_t>& bytes);
    // Stores the value cut to a signed byte; false out of range.
    bool SetElementChar(int32_t index, int32_t value);
    // A new string sharing `count` cells from `index`; null when they do not
    // all exist.
    CQZ_PostscriptVM_Object_String* GetInterval(int32_t index, int32_t count) override;
};

// The raw characters of an ASCII85 string "<~...~>"; GetBytes decodes them.
class CQZ_PostscriptVM_Object_StringAscii85 : public CQZ_PostscriptVM_Object_String {
public:
    using CQZ_PostscriptVM_Object_String::CQZ_PostscriptVM_Object_String;
    // False when the characters do not decode or decode to no byte.
    bool GetBytes(std::vector<uint8_t>& bytes) override;
};

// The hexadecimal digits of a data string as read, white space removed;
// GetBytes decodes them (an odd last digit as if followed by 0).
class CQZ_PostscriptVM_Object_StringHexData : public CQZ_PostscriptVM_Object_String {
public:
    using CQZ_PostscriptVM_Object_String::CQZ_PostscriptVM_Object_String;
    bool GetBytes(std::vector<uint8_t>& bytes) override;
};

// The data lines of a binary section and the section's first line.
class CQZ_PostscriptVM_Object_StringBinaryData : public CQZ_PostscriptVM_Object_String {
public:
    using CQZ_PostscriptVM_Object_String::CQZ_PostscriptVM_Object_String;

    std::string headerLine;
};

// ASCII85 characters to bytes: keeps "!".."u" and "z", drops the rest (white
// space) and stops at the "~" of the "~>" end marker. False when nothing
// decodes.
bool DecodeAscii85Characters(const uint8_t* data, size_t length, std::vector<uint8_t>& bytes);
