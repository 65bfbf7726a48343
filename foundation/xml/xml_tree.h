#pragma once
// A small changeable XML element tree with its own expat loader and an
// indenting printer, in plain C style: records come zero-filled from calloc,
// strings are owned zero-terminated UTF-8 copies, streams are function tables
// over C files that the caller opened. Used to rewrite one element of a file
// (the metadata inside SVG designs) and print the file again.
#include <cstddef>
#include <cstdint>
#include <cstdio>

struct XML_TREE_ELEMENT;
struct XML_TREE_ATTRIBUTE;

struct XML_TREE_CHILD_NODE {
    XML_TREE_ELEMENT* item;
    XML_TREE_CHILD_NODE* previous;
    XML_TREE_CHILD_NODE* next;
};

struct XML_TREE_ATTRIBUTE_NODE {
    XML_TREE_ATTRIBUTE* item;
    XML_TREE_ATTRIBUTE_NODE* previous;
    XML_TREE_ATTRIBUTE_NODE* next;
};

struct XML_TREE_ATTRIBUTE {
    char* name;
    char* value;
    XML_TREE_ELEMENT* element;
};

struct XML_TREE_ELEMENT {
    char* name;
    char* contents;  // character data, all pieces in document order; may be null
    XML_TREE_ELEMENT* parent;
    XML_TREE_CHILD_NODE* node;  // this element's node in the parent's list
    std::uint32_t childCount;
    XML_TREE_CHILD_NODE* firstChild;
    XML_TREE_CHILD_NODE* lastChild;
    std::uint32_t attributeCount;
    XML_TREE_ATTRIBUTE_NODE* firstAttribute;
    XML_TREE_ATTRIBUTE_NODE* lastAttribute;
    std::size_t contentsLength;    // bytes in contents
    std::size_t contentsCapacity;  // bytes allocated for contents
};

struct XML_TREE {
    char* version;   // "1.0" unless a declaration says otherwise
    char* encoding;  // "UTF-8" by default
    char* preamble;  // raw text before the root (comments, document type...), trimmed; may be null
    std::int32_t standalone;  // 0 not given, 1 "no", 2 "yes"
    XML_TREE_ELEMENT* root;
};

// Input streams read; output streams write. Both: end reached, error, close
// (false when closing the file failed; never closes the standard streams),
// destroy (closes when still open and frees the state; the caller frees the
// stream record with free()).
struct XML_TREE_STREAM_STATE {
    std::FILE* file;
    bool closed;
};

struct XML_TREE_STREAM {
    // Reads up to `size` bytes and stores a zero byte after them (the buffer
    // holds size + 1 bytes). Input streams only.
    std::size_t (*read)(XML_TREE_STREAM* stream, char* buffer, std::size_t size);
    // Writes the bytes, returning how many were written. Output streams only.
    std::size_t (*write)(XML_TREE_STREAM* stream, const char* bytes, std::size_t size);
    bool (*endReached)(XML_TREE_STREAM* stream);
    bool (*error)(XML_TREE_STREAM* stream);
    bool (*close)(XML_TREE_STREAM* stream);
    void (*destroy)(XML_TREE_STREAM* stream);
    XML_TREE_STREAM_STATE* state;
};

struct XML_TREE_PARSER;
// Called with each finished element; false aborts the load.
using XmlTreeElementCallback = bool (*)(XML_TREE_PARSER* parser, XML_TREE_ELEMENT* element,
                                        void* user);
// Called when the root element ends; false aborts the load.
using XmlTreeCallback = bool (*)(XML_TREE_PARSER* parser, XML_TREE* tree, void* user);

struct XML_TREE_PARSER_STATE;

struct XML_TREE_PARSER {
    void* expat;  // XML_Parser
    XML_TREE* tree;
    char* preamble;  // text collected while no element is open
    std::size_t preambleLength;
    std::size_t preambleCapacity;
    XML_TREE_PARSER_STATE* stack;  // open elements, innermost first
    std::uint32_t depth;
    bool ignoreWhiteSpace;
    XmlTreeElementCallback elementCallback;
    void* elementUser;
    XmlTreeCallback treeCallback;
    void* treeUser;
    bool failed;
};

struct XML_TREE_PRINTER {
    bool indent;
    std::int32_t depth;
    std::int32_t indentWidth;
    XML_TREE_STREAM* output;
};

// Nesting deeper than this is refused: the tree is freed and printed recursively.
constexpr std::uint32_t kXmlTreeMaxDepth = 2048;

XML_TREE_PARSER* CreateXmlTreeParser();
// Parses the whole stream; the tree belongs to the caller (FreeXmlTree), or
// null after a failure (the partial tree is freed).
XML_TREE* LoadXmlTree(XML_TREE_PARSER* parser, XML_TREE_STREAM* input);
void ResetXmlTreeParser(XML_TREE_PARSER* parser);
void FreeXmlTreeParser(XML_TREE_PARSER* parser);

XML_TREE* CreateXmlTree();
// Frees the root element, the strings and the record.
void FreeXmlTree(XML_TREE* tree);
XML_TREE_ELEMENT* FindXmlChild(const XML_TREE_ELEMENT* element, const char* name);
XML_TREE_ATTRIBUTE* FindXmlAttribute(const XML_TREE_ELEMENT* element, const char* name);
XML_TREE_ELEMENT* AddXmlChild(XML_TREE_ELEMENT* element, const char* name);
XML_TREE_ATTRIBUTE* SetXmlAttribute(XML_TREE_ELEMENT* element, const char* name, const char* value);
// Frees the element with its children and attributes, removing it from its parent.
void FreeXmlTreeElement(XML_TREE_ELEMENT* element);
// A new element with no parent (used for a tree's root).
XML_TREE_ELEMENT* CreateXmlTreeElement(const char* name);

XML_TREE_STREAM* OpenXmlTreeInput(std::FILE* file);
XML_TREE_STREAM* OpenXmlTreeOutput(std::FILE* file);
// Writes the whole tree; false when a write fails.
bool PrintXmlTree(XML_TREE_PRINTER* printer, const XML_TREE* tree);
