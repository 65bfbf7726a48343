#pragma once
// CQZ_XmlReaderSAX reads an XML file as a sequence of start tags without
// building a document, so that one element can be picked out of a large
// file cheaply: the parser stops right after each start tag and reads the
// file on only as far as the next request needs, one 1,024-byte chunk at a time.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"

struct XML_ParserStruct;

// One start tag. Its attribute pointers point into its own text, so it is
// not copyable (a copy would point into the original); moving keeps them
// valid, as the strings stay where the moved vector's storage is.
struct XML_SAX_ELEMENT {
    XML_SAX_ELEMENT() = default;
    XML_SAX_ELEMENT(const XML_SAX_ELEMENT&) = delete;
    XML_SAX_ELEMENT& operator=(const XML_SAX_ELEMENT&) = delete;
    XML_SAX_ELEMENT(XML_SAX_ELEMENT&&) = default;
    XML_SAX_ELEMENT& operator=(XML_SAX_ELEMENT&&) = default;

    CQZ_String name;
    // Name and value pointers (UTF-8), alternating, ended by a null name.
    // Copies owned by the element.
    std::vector<const char*> attributes;
    bool ended = false;

    bool IsNamed(const char* wanted) const;
    // The value of the first attribute of that name, or null.
    const char* FindAttribute(const char* wanted) const;
    // The "data" attribute decoded from Base64 (line breaks and spaces
    // skipped) into a new block, freed with delete[], with a zero byte after
    // the data; null when there is no such attribute or nothing decodes.
    std::uint8_t* GetDataAttribute(std::uint32_t& size) const;

    std::vector<std::string> attributeText;  // the storage behind `attributes`
};

class CQZ_XmlReaderSAX {
public:
    static constexpr std::size_t kChunkSize = 1024;
    // Files are streamed, so the cap is only against absurd sizes.
    static constexpr std::uint64_t kMaxFileSize = 0xFFFFFFFFu;

    CQZ_XmlReaderSAX() = default;
    virtual ~CQZ_XmlReaderSAX();
    CQZ_XmlReaderSAX(const CQZ_XmlReaderSAX&) = delete;
    CQZ_XmlReaderSAX& operator=(const CQZ_XmlReaderSAX&) = delete;

    bool OpenFile(const CQZ_FilePath& file);
    // Reads from a file the caller keeps open and closes.
    bool OpenStream(std::FILE* file);
    // The next element whose start tag is reached; null at the end of the
    // input and from a parse error on. Valid until the next call.
    XML_SAX_ELEMENT* ReadNext();
    void Close();

    std::uint64_t BytesRead() const { return totalRead_; }
    std::size_t StackDepth() const { return stack_.size(); }

private:
    bool Start(std::FILE* file, bool owned);
    static void StartElement(void* user, const char* name, const char** attributes);
    static void EndElement(void* user, const char* name);
    void PopEnded();

    std::vector<std::unique_ptr<XML_SAX_ELEMENT>> stack_;
    XML_ParserStruct* parser_ = nullptr;
    CQZ_FilePath file_;
    std::FILE* stream_ = nullptr;
    bool ownsStream_ = false;
    std::vector<char> buffer_;
    std::size_t lastLength_ = 0;
    std::uint64_t totalRead_ = 0;
    XML_SAX_ELEMENT* current_ = nullptr;
    bool failed_ = false;
};
