#pragma once
// The compact element tree a document is read into: elements, attribute
// entries and texts live in a few large blocks owned by one store, names are
// shared strings of the parser's dictionary. Nothing in it changes once the
// document is complete, so cursors hold plain pointers into it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _xmlDict;
class CQZ_XmlNodeStore;

struct XML_ATTRIBUTE_ENTRY {
    const char* name;   // shared; "prefix:name" when the prefix is not declared
    const char* value;  // zero-terminated UTF-8
};

struct XML_NODE {
    const char* name;  // shared
    const XML_NODE* firstChild;
    const XML_NODE* next;
    const char* text;  // text, CDATA and entity texts joined; null when there is none
    // The start tag's attributes, then the defaults the document's DTD
    // declares for the element (from index `declaredFrom` on).
    const XML_ATTRIBUTE_ENTRY* attributes;
    CQZ_XmlNodeStore* store;
    std::uint32_t childCount;
    std::uint32_t attributeCount;
    std::uint32_t declaredFrom;
    std::uint32_t block;  // the store's block holding the element record
};

class CQZ_XmlNodeStore {
public:
    // Keeps a reference to the dictionary the names come from.
    explicit CQZ_XmlNodeStore(_xmlDict* names);
    ~CQZ_XmlNodeStore();
    CQZ_XmlNodeStore(const CQZ_XmlNodeStore&) = delete;
    CQZ_XmlNodeStore& operator=(const CQZ_XmlNodeStore&) = delete;

    // Building, in document order. Attributes are added right after their
    // element's start; text goes to the innermost open element. False when
    // the document is too deep.
    bool StartElement(const char* name, std::uint32_t attributeCount);
    void AddAttribute(const char* name, const char* value, std::size_t length,
                      bool declaredDefault);
    void AppendText(const char* text, std::size_t length);
    // The innermost open element's collected text, for entity expansions.
    std::string* OpenText();
    bool EndElement();

    // Drops the children of `parent` before its child `kept`, `dropped` of
    // them, and frees the blocks from `fromBlock` up to the one holding
    // `kept`: the caller knows those hold nothing but the dropped children.
    void ReleaseChildren(const XML_NODE* parent, const XML_NODE* kept, std::uint32_t dropped,
                         std::uint32_t fromBlock);

    std::size_t OpenDepth() const { return depth_; }
    const XML_NODE* Root() const { return root_; }
    _xmlDict* Names() const { return names_; }

    // Nesting deeper than this is refused.
    static constexpr std::size_t kMaxDepth = 1u << 16;

private:
    struct Frame {
        XML_NODE* node = nullptr;
        XML_NODE* lastChild = nullptr;
        std::string text;
    };

    void* Allocate(std::size_t size, std::size_t alignment);
    const char* CopyText(const char* text, std::size_t length);

    _xmlDict* names_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;
    std::size_t left_ = 0;
    std::vector<Frame> frames_;
    std::size_t depth_ = 0;
    XML_NODE* root_ = nullptr;
    XML_ATTRIBUTE_ENTRY* attributeAt_ = nullptr;
    std::uint32_t attributesLeft_ = 0;
};
