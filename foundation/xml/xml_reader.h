#pragma once
// CQZ_XmlReader loads a whole XML document with libxml2's SAX parser into a
// compact element tree (xml_node_store.h) and hands it out through element
// cursors (CQZ_XmlElement); OpenFileStreamed instead reads the tree as the
// cursors walk it. Documents are read as hostile
// input: no network, no external DTD or entity loading, no entity
// substitution by the parser, and a document whose entities would expand
// far beyond its own size is refused (a parse stopped part-way fails: its
// partial tree is never handed out). Files open through the platform's
// outside-file guard (regular files only, never waiting on a pipe). Large
// text and attributes (embedded pictures) are read without libxml2's default
// size limits.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "foundation/xml/xml_node_store.h"

struct CQZ_Color;
struct CQZ_XmlElement;

enum : std::int32_t {
    XML_ENCODING_UNKNOWN = 0,
    XML_ENCODING_UTF8 = 1,
    XML_ENCODING_UTF16 = 2,
};

struct XML_DOCUMENT {
    std::unique_ptr<CQZ_XmlNodeStore> store;  // null until a document loaded
    CQZ_FilePath file;                        // set by OpenFile, empty after OpenMemory
};

class CQZ_XmlReader {
public:
    CQZ_XmlReader() = default;
    virtual ~CQZ_XmlReader();
    CQZ_XmlReader(const CQZ_XmlReader&) = delete;
    CQZ_XmlReader& operator=(const CQZ_XmlReader&) = delete;

    // True when a well-formed document with a root element was loaded.
    bool OpenFile(const CQZ_FilePath& file);
    // For large documents read once, front to back: reads only up to the
    // root's start tag and the rest as the cursors ask for it, so that what
    // is built from the first elements can be built while the rest is still
    // unread. A fault further on ends the document there (cursors then find
    // no more); only Finish tells whether the whole file was well formed.
    bool OpenFileStreamed(const CQZ_FilePath& file);
    // True when the block is a well-formed document.
    bool OpenMemory(const void* bytes, std::size_t length);
    // Reads what is left of a streamed document; true when the whole
    // document was well formed (always after OpenFile and OpenMemory).
    bool Finish();
    // The first child of the document that is an element.
    bool GetRootElement(CQZ_XmlElement& element) const;

    XML_DOCUMENT document;
    // From the root's "encoding" attribute: "UTF-8" 1, "UTF-16" 2, other 0.
    std::int32_t encoding = XML_ENCODING_UNKNOWN;
    // After an Open that failed because the XML library could not be
    // loaded: the library's reason (naming its file). Empty otherwise.
    std::string error;

private:
    bool Adopt(std::unique_ptr<CQZ_XmlNodeStore> loaded);
};

// The children of one element, walked by index. Walking the indexes in
// order costs one step each.
struct XML_CHILD_LIST {
    const XML_NODE* base = nullptr;
    // Of a streamed element still being read: the children read so far,
    // growing as GetChild reads on.
    mutable std::uint32_t count = 0;

    bool GetChild(std::uint32_t index, CQZ_XmlElement& child) const;
    // For large documents read once: frees the children before `index`
    // once a reader has built them. This list keeps its indexes but finds
    // those children no more; lists made afterwards start at `index`; any
    // other cursor on them or inside them must not be used again.
    void ReleaseBefore(std::uint32_t index);

private:
    mutable const XML_NODE* lastNode_ = nullptr;
    mutable std::uint32_t lastIndex_ = 0;
    const XML_NODE* firstKept_ = nullptr;
    std::uint32_t firstKeptIndex_ = 0;
    std::uint32_t firstChildBlock_ = 0;  // shared with what precedes the children
};

// Either an element of a document or the text of one attribute value.
// Cursors must not outlive the reader that loaded the document.
struct CQZ_XmlElement {
    const XML_NODE* node = nullptr;  // null for a value cursor
    CQZ_String text;                 // a value cursor's text

    void GetName(CQZ_String& name) const;
    void GetChildList(XML_CHILD_LIST& list) const;
    // False when the element has no attribute of that name (the caller keeps
    // its default); otherwise `value` holds the attribute's text.
    bool GetAttribute(const char* name, CQZ_XmlElement& value) const;
    // The attribute's value as the file holds it (UTF-8), without a cursor:
    // null when absent. It lives as long as the element's record.
    const char* FindAttribute(const char* name) const;

    // A value cursor: false when its text is empty. An element: its text,
    // CDATA and entity texts joined (comments and child elements are
    // skipped); true also when there is none.
    bool GetText(CQZ_String& out) const;
    std::u16string GetTextString() const;
    // C conversions with base 0 ("0x1F" is 31, "010" is 8); the defaults only
    // when GetText is false.
    std::int32_t GetInt(std::int32_t defaultValue) const;
    std::uint32_t GetUInt() const;
    double GetDouble(double defaultValue) const;
    // "true" in any case.
    bool GetBool() const;
    // Reads "rgb;r;g;b" and "cmyk;c;m;y;k"; see the implementation for the rules.
    bool GetColor(CQZ_Color& color) const;
    // The conversions of GetInt, GetUInt, GetDouble and GetBool on UTF-8 text
    // such as FindAttribute gives ("" reads as 0 and false, as an empty
    // value cursor does).
    static std::int32_t IntFromText(const char* text);
    static std::uint32_t UIntFromText(const char* text);
    static double DoubleFromText(const char* text);
    static bool BoolFromText(const char* text);
    // The text decoded from unbroken Base64 into a new block the caller frees
    // with delete[] (one zero byte more with `terminator`); null when GetText
    // is false.
    std::uint8_t* GetBase64Data(std::uint32_t& size, bool terminator) const;
};
