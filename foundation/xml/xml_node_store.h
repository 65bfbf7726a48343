#pragma once
// The compact element tree a document is read into: elements, attribute
// entries and texts live in a few large blocks owned by one store, names are
// shared strings of the parser's dictionary. A record never moves, so cursors
// hold plain pointers into it. A store may also be read while its document
// still arrives: its feed parses more of the input whenever a cursor asks for
// what has not been read yet.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _xmlDict;
struct XML_LIBRARY;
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
    std::uint32_t block : 31;  // the store's block holding the element record
    std::uint32_t open : 1;    // its end tag is still to come
};

// The rest of a document still being read into a store.
class CQZ_XmlNodeFeed {
public:
    virtual ~CQZ_XmlNodeFeed() = default;
    // Parses the next piece of the input into the store; false once the
    // input has ended or the parse has stopped.
    virtual bool Advance() = 0;
    // After the last Advance: true when the whole input was a well-formed
    // document.
    virtual bool Succeeded() const = 0;
};

class CQZ_XmlNodeStore {
public:
    // Keeps a reference to the dictionary the names come from, through the
    // library that made it (given whenever `names` is).
    CQZ_XmlNodeStore(const XML_LIBRARY* xml, _xmlDict* names);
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
    // A few freed blocks are kept for what is read next.
    void ReleaseChildren(const XML_NODE* parent, const XML_NODE* kept, std::uint32_t dropped,
                         std::uint32_t fromBlock);

    // Reading while the document arrives. The store owns its feed.
    void SetFeed(std::unique_ptr<CQZ_XmlNodeFeed> feed);
    // Reads on until the root element has started; false when it never does.
    bool WaitForRoot();
    // Reads on until `parent` has more than `count` children or is complete.
    void WaitForChildren(const XML_NODE* parent, std::uint32_t count);
    // Reads on until `node` is complete (or the input ends).
    void WaitForEnd(const XML_NODE* node);
    // Reads the rest of the input; true when the whole document was well
    // formed (always for a store loaded whole).
    bool Finish();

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

    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };

    void* Allocate(std::size_t size, std::size_t alignment);
    const char* CopyText(const char* text, std::size_t length);
    char* NewBlock(std::size_t size);
    bool Advance();

    const XML_LIBRARY* xml_;
    _xmlDict* names_;
    std::vector<Block> blocks_;
    std::vector<std::unique_ptr<char[]>> spare_;  // freed blocks of the usual size
    std::unique_ptr<CQZ_XmlNodeFeed> feed_;
    bool feedEnded_ = true;  // a store loaded whole has nothing more to read
    char* free_ = nullptr;
    std::size_t left_ = 0;
    std::vector<Frame> frames_;
    std::size_t depth_ = 0;
    XML_NODE* root_ = nullptr;
    XML_ATTRIBUTE_ENTRY* attributeAt_ = nullptr;
    std::uint32_t attributesLeft_ = 0;
};
