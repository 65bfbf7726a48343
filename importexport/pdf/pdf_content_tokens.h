#pragma once
// A content stream read as operands and operators, token for token what
// PoDoFo's content tokenizer gives (the same variants, keywords, inline image
// data and errors), without its stream read one character at a time: numbers,
// names and operators are read straight from the bytes, and only strings,
// arrays and dictionaries are handed to PoDoFo's parser, each on its own.
#include <podofo/podofo.h>

#include <cstddef>
#include <string>

class PdfContentTokens {
public:
    PdfContentTokens(const char* content, std::size_t length)
        : next_(content), end_(content + length) {}

    // The next token; false at the end. `keyword` lasts until the next call.
    // Throws PoDoFo::PdfError where PoDoFo's tokenizer throws.
    bool ReadNext(PoDoFo::EPdfContentsType& type, const char*& keyword,
                  PoDoFo::PdfVariant& variant);

private:
    void SkipSpaceAndComments();
    // The end of the plain token starting at `from`.
    const char* TokenEnd(const char* from) const;
    // The end of the string, hex string, array or dictionary at `from`.
    const char* ObjectEnd(const char* from) const;
    // After an integer: whether "<integer> R" follows.
    bool ReferenceFollows() const;
    bool ReadInlineData(PoDoFo::EPdfContentsType& type, PoDoFo::PdfVariant& variant);

    const char* next_;
    const char* end_;
    std::string token_;
    bool inlineData_ = false;
};
