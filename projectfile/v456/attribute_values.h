#pragma once
// Small value writers and readers the attribute elements share: one
// attribute as a blank, its name and its quoted value, and the word lists of
// enumerations (a value outside its list is written empty; a word outside
// it leaves the value unchanged).
#include <cstdint>
#include <cstring>
#include <span>

#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/object/color_values.h"

namespace mesk_attr {

// The word of each value of an enumeration, from `first` on.
struct WORD_LIST {
    std::span<const char* const> words;
    std::int32_t first = 0;

    // Null for a value outside the list.
    const char* WordOf(std::int32_t value) const {
        const std::int64_t index = static_cast<std::int64_t>(value) - first;
        if (index < 0 || index >= static_cast<std::int64_t>(words.size())) return nullptr;
        return words[static_cast<std::size_t>(index)];
    }
    // False, leaving the value, for a word outside the list (compared exactly).
    bool ValueOf(const CQZ_String& word, std::int32_t& value) const {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (words[i] != nullptr && word.IsEqualAnsi(words[i])) {
                value = first + static_cast<std::int32_t>(i);
                return true;
            }
        }
        return false;
    }
    // The same for the file's UTF-8 text: the words are ASCII, so the bytes
    // match exactly when the characters do.
    bool ValueOfText(const char* word, std::int32_t& value) const {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (words[i] != nullptr && std::strcmp(word, words[i]) == 0) {
                value = first + static_cast<std::int32_t>(i);
                return true;
            }
        }
        return false;
    }
};

inline void WriteDouble(CQZ_XmlWriter& writer, const char* name, double value) {
    writer << " " << name << "=\"";
    writer.WriteDouble(value);
    writer << "\"";
}
inline void WriteBool(CQZ_XmlWriter& writer, const char* name, bool value) {
    writer << " " << name << "=\"" << (value ? "true" : "false") << "\"";
}
inline void WriteInt(CQZ_XmlWriter& writer, const char* name, std::int32_t value) {
    writer << " " << name << "=\"";
    writer.AddInt32(value) << "\"";
}
inline void WriteUInt(CQZ_XmlWriter& writer, const char* name, std::uint32_t value) {
    writer << " " << name << "=\"";
    writer.AddUInt32(value) << "\"";
}
inline void WriteText(CQZ_XmlWriter& writer, const char* name, const CQZ_String& value) {
    writer << " " << name << "=\"";
    writer.WriteEscapedString(value);
    writer << "\"";
}
inline void WriteWord(CQZ_XmlWriter& writer, const char* name, const WORD_LIST& list,
                      std::int32_t value) {
    const char* word = list.WordOf(value);
    writer << " " << name << "=\"" << (word != nullptr ? word : "") << "\"";
}
// The colour as 0x00BBGGRR in decimal (a CMYK colour as its RGB equivalent).
inline void WriteColorRef(CQZ_XmlWriter& writer, const char* name, CQZ_Color colour) {
    WriteUInt(writer, name, colour.ToColorRef());
}

// Each reader leaves the value unchanged when the attribute is absent. The
// numbers are read straight from the file's text: an open reads tens of
// attributes per object, and a cursor per attribute was most of its
// allocations.
inline bool ReadDouble(const CQZ_XmlElement& element, const char* name, double& value) {
    const char* text = element.FindAttribute(name);
    if (!text) return false;
    value = CQZ_XmlElement::DoubleFromText(text);
    return true;
}
inline bool ReadInt(const CQZ_XmlElement& element, const char* name, std::int32_t& value) {
    const char* text = element.FindAttribute(name);
    if (!text) return false;
    value = CQZ_XmlElement::IntFromText(text);
    return true;
}
inline bool ReadUInt(const CQZ_XmlElement& element, const char* name, std::uint32_t& value) {
    const char* text = element.FindAttribute(name);
    if (!text) return false;
    value = CQZ_XmlElement::UIntFromText(text);
    return true;
}
template <typename Flag>
inline bool ReadBool(const CQZ_XmlElement& element, const char* name, Flag& value) {
    const char* text = element.FindAttribute(name);
    if (!text) return false;
    value = static_cast<Flag>(CQZ_XmlElement::BoolFromText(text));
    return true;
}
inline bool ReadWord(const CQZ_XmlElement& element, const char* name, const WORD_LIST& list,
                     std::int32_t& value) {
    const char* text = element.FindAttribute(name);
    if (!text) return false;
    return list.ValueOfText(text, value);
}
// 0x00BBGGRR unpacked into an RGB colour.
inline bool ReadColorRef(const CQZ_XmlElement& element, const char* name, CQZ_Color& colour) {
    const char* text = element.FindAttribute(name);
    if (!text) return false;
    colour = ColorFromColorRef(CQZ_XmlElement::UIntFromText(text));
    return true;
}

}  // namespace mesk_attr
