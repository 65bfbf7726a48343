/*
 * Builds an owned element tree from XML text with expat, lets callers look up, add, change and
 * free its parts, and prints the tree back. Loading reads the input stream in blocks and feeds
 * them to expat, whose handlers work on the parser's stack of open elements: a start tag pushes,
 * text goes to the top, an end tag pops. The root joins the tree only when it ends, so until then
 * the stack alone leads to it. Handlers have no return value for expat, so they report trouble
 * through the parser's failed flag. Printing walks the tree and sends the text to an output
 * stream.
 */
#include "foundation/xml/xml_tree.h"

#include <expat.h>

#include <cstdlib>
#include <cstring>

// One open element on the parser's stack. The record only points at the element: popping frees the
// record and leaves the element to its parent, the tree or the function that popped it.
struct XML_TREE_PARSER_STATE {
    XML_TREE_ELEMENT* element;
    XML_TREE_PARSER_STATE* next;
};

namespace {

constexpr std::size_t kChunkSize = 1024;

// Null means either null input or no memory. Callers that must tell these apart test the input
// first or pass an empty string in its place.
char* CopyText(const char* text) {
    if (!text) return nullptr;
    const std::size_t n = std::strlen(text);
    auto* copy = static_cast<char*>(std::malloc(n + 1));
    if (copy) std::memcpy(copy, text, n + 1);
    return copy;
}

// Appends bytes to a growing buffer that keeps a terminating zero.
bool AppendBytes(char*& buffer, std::size_t& length, std::size_t& capacity, const char* bytes,
                 std::size_t n) {
    // The extra byte is for the terminating zero, which `length` doesn't count. An empty buffer
    // given 100 bytes needs 101, so the capacity goes from 64 to 128. Doubling keeps the copying
    // low when text comes in many small pieces.
    if (length + n + 1 > capacity) {
        std::size_t grown = capacity ? capacity : 64;
        while (grown < length + n + 1) grown *= 2;
        auto* bigger = static_cast<char*>(std::realloc(buffer, grown));
        // realloc leaves the old block alone on failure, so the buffer stays valid and its owner
        // frees it later.
        if (!bigger) return false;
        buffer = bigger;
        capacity = grown;
    }
    std::memcpy(buffer + length, bytes, n);
    length += n;
    buffer[length] = 0;
    return true;
}

// A fixed set rather than isspace, so the locale has no say, and the bytes of multi-byte UTF-8
// characters, which are 0x80 or above, don't match.
bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Trailing characters that are C white space, then leading space, line feed,
// carriage return, tab and vertical tab. Empty contents are dropped.
void TrimContents(XML_TREE_ELEMENT* element) {
    if (!element->contents) return;
    std::size_t end = element->contentsLength;
    while (end > 0 && IsCSpace(element->contents[end - 1])) --end;
    std::size_t start = 0;
    while (start < end && std::strchr(" \n\r\t\v", element->contents[start]) != nullptr) ++start;
    // White space alone becomes null contents, which lets PrintElement write a childless element
    // as a self-closed tag.
    if (start == end) {
        std::free(element->contents);
        element->contents = nullptr;
        element->contentsLength = element->contentsCapacity = 0;
        return;
    }
    // The ranges can overlap, so this must be memmove. For "\n  ab \n" the seven bytes give end 5
    // and start 3: two bytes move to the front and the length becomes 2. The block keeps its
    // capacity.
    std::memmove(element->contents, element->contents + start, end - start);
    element->contentsLength = end - start;
    element->contents[element->contentsLength] = 0;
}

char* TrimmedCopy(const char* text, std::size_t length) {
    std::size_t start = 0;
    while (start < length && IsCSpace(text[start])) ++start;
    while (length > start && IsCSpace(text[length - 1])) --length;
    if (start == length) return nullptr;
    auto* copy = static_cast<char*>(std::malloc(length - start + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, text + start, length - start);
    copy[length - start] = 0;
    return copy;
}

// Frees the element's own parts, not its children or its list node.
void FreeElementRecord(XML_TREE_ELEMENT* element) {
    for (XML_TREE_ATTRIBUTE_NODE* node = element->firstAttribute; node;) {
        XML_TREE_ATTRIBUTE_NODE* next = node->next;
        std::free(node->item->name);
        std::free(node->item->value);
        std::free(node->item);
        std::free(node);
        node = next;
    }
    std::free(element->name);
    std::free(element->contents);
    std::free(element);
}

// XML_FALSE makes the stop final instead of a pause, so the running XML_Parse ends with an error.
// Handlers return right after this call; what they left on the stack or in the tree is freed by
// LoadXmlTree.
void Fail(XML_TREE_PARSER* parser) {
    parser->failed = true;
    XML_StopParser(static_cast<XML_Parser>(parser->expat), XML_FALSE);
}

// The stack must not be empty. Depth goes down with the pop so that it stays equal to the number
// of open elements, which OnStart checks against the limit.
void PopElement(XML_TREE_PARSER* parser) {
    XML_TREE_PARSER_STATE* top = parser->stack;
    parser->stack = top->next;
    --parser->depth;
    std::free(top);
}

void XMLCALL OnDeclaration(void* user, const XML_Char* version, const XML_Char* encoding,
                           int standalone) {
    auto* parser = static_cast<XML_TREE_PARSER*>(user);
    // A declaration comes before the root, so the tree is made here. Without one, OnEnd makes it
    // and the defaults of CreateXmlTree stand.
    if (!parser->tree && !(parser->tree = CreateXmlTree())) return Fail(parser);
    XML_TREE* tree = parser->tree;
    if (version) {
        // The copy is made before the old string is freed, so a failure leaves the tree with a
        // string that can still be freed.
        char* copy = CopyText(version);
        if (!copy) return Fail(parser);
        std::free(tree->version);
        tree->version = copy;
    }
    if (encoding) {
        char* copy = CopyText(encoding);
        if (!copy) return Fail(parser);
        std::free(tree->encoding);
        tree->encoding = copy;
    }
    // Expat passes -1 when the attribute is absent, 0 for "no" and 1 for "yes". Adding one gives
    // 0, 1 and 2, so a zero-filled tree already reads as not given.
    tree->standalone = standalone + 1;
}

void XMLCALL OnDefault(void* user, const XML_Char* text, int length) {
    auto* parser = static_cast<XML_TREE_PARSER*>(user);
    // Comments and processing instructions inside the root arrive here too and are dropped. Those
    // after the root are collected, but the tree has its preamble by then, and the next reset
    // frees them.
    if (parser->stack || length <= 0) return;
    if (!AppendBytes(parser->preamble, parser->preambleLength, parser->preambleCapacity, text,
                     static_cast<std::size_t>(length)))
        Fail(parser);
}

void XMLCALL OnStart(void* user, const XML_Char* name, const XML_Char** attributes) {
    auto* parser = static_cast<XML_TREE_PARSER*>(user);
    // Checked before anything is allocated: with 2048 elements open, the next start tag fails.
    // This also bounds the recursion of PrintElement for a loaded tree.
    if (parser->depth >= kXmlTreeMaxDepth) return Fail(parser);
    XML_TREE_ELEMENT* element = nullptr;
    if (parser->stack)
        element = AddXmlChild(parser->stack->element, name);
    else
        element = CreateXmlTreeElement(name);
    if (!element) return Fail(parser);
    auto* state =
        static_cast<XML_TREE_PARSER_STATE*>(std::calloc(1, sizeof(XML_TREE_PARSER_STATE)));
    // The element isn't on the stack yet, so a reset would not find a new root; it has to be freed
    // here. For a child, FreeXmlTreeElement also takes it out of its parent's list.
    if (!state) {
        FreeXmlTreeElement(element);
        return Fail(parser);
    }
    state->element = element;
    state->next = parser->stack;
    parser->stack = state;
    ++parser->depth;
    // The element is on the stack before its attributes are set, so a failure here needs no
    // cleanup of its own: the reset frees it. Expat gives names and values in turn, ended by a
    // null, so "id", "7", null makes one round.
    for (int i = 0; attributes && attributes[i]; i += 2) {
        if (!SetXmlAttribute(element, attributes[i], attributes[i + 1])) return Fail(parser);
    }
}

void XMLCALL OnText(void* user, const XML_Char* text, int length) {
    auto* parser = static_cast<XML_TREE_PARSER*>(user);
    if (!parser->stack || length <= 0) return;
    XML_TREE_ELEMENT* element = parser->stack->element;
    // Expat may hand over one run of text in several calls, for example at a line break or at the
    // end of a block, so each piece is added to what is already there.
    if (!AppendBytes(element->contents, element->contentsLength, element->contentsCapacity, text,
                     static_cast<std::size_t>(length)))
        Fail(parser);
}

void XMLCALL OnEnd(void* user, const XML_Char*) {
    auto* parser = static_cast<XML_TREE_PARSER*>(user);
    // Expat can still report the end of an empty tag after its start handler stopped the parse, so
    // the stack may be empty here if the root was never pushed.
    if (!parser->stack) return;
    XML_TREE_ELEMENT* element = parser->stack->element;
    PopElement(parser);
    // Trimming waits for the end tag because the text is complete only then. Trimming single
    // pieces would lose the spaces between them.
    if (parser->ignoreWhiteSpace) TrimContents(element);
    // Worked out before the callback runs. The callback may free an element that has a parent,
    // since nothing below touches that element again, but it must leave the root allocated,
    // because the code below stores or frees it.
    const bool isRoot = parser->stack == nullptr;
    if (parser->elementCallback && !parser->elementCallback(parser, element, parser->elementUser)) {
        if (isRoot) FreeXmlTreeElement(element);  // not yet held by the tree or a parent
        return Fail(parser);
    }
    if (!isRoot) return;
    if (!parser->tree && !(parser->tree = CreateXmlTree())) {
        FreeXmlTreeElement(element);
        return Fail(parser);
    }
    std::free(parser->tree->preamble);
    parser->tree->preamble =
        parser->preamble ? TrimmedCopy(parser->preamble, parser->preambleLength) : nullptr;
    std::free(parser->preamble);
    parser->preamble = nullptr;
    parser->preambleLength = parser->preambleCapacity = 0;
    if (parser->tree->root) FreeXmlTreeElement(parser->tree->root);
    parser->tree->root = element;
    // Input after the root is still to be checked, so the load can fail even when this callback
    // returns true. LoadXmlTree then frees the tree, so the callback must not keep the pointer for
    // itself.
    if (parser->treeCallback && !parser->treeCallback(parser, parser->tree, parser->treeUser))
        Fail(parser);
}

void InstallHandlers(XML_TREE_PARSER* parser) {
    auto p = static_cast<XML_Parser>(parser->expat);
    XML_SetUserData(p, parser);
    XML_SetXmlDeclHandler(p, OnDeclaration);
    // The non-expanding default handler: references to entities declared in
    // the document are reported here and never expanded.
    XML_SetDefaultHandler(p, OnDefault);
    XML_SetElementHandler(p, OnStart, OnEnd);
    XML_SetCharacterDataHandler(p, OnText);
}

bool OnlyWhiteSpace(const char* chunk, std::size_t length) {
    for (std::size_t i = 0; i < length && chunk[i]; ++i) {
        if (!IsCSpace(chunk[i])) return false;
    }
    return true;
}

// Stream operations over a C file.
std::size_t FileRead(XML_TREE_STREAM* stream, char* buffer, std::size_t size) {
    std::size_t n = 0;
    // A closed stream reads as empty, and FileEnd reports its end, so a load from it stops instead
    // of looping.
    if (!stream->state->closed) n = std::fread(buffer, 1, size, stream->state->file);
    buffer[n] = 0;
    return n;
}

std::size_t FileWrite(XML_TREE_STREAM* stream, const char* bytes, std::size_t size) {
    if (stream->state->closed) return 0;
    return std::fwrite(bytes, 1, size, stream->state->file);
}

bool FileEnd(XML_TREE_STREAM* stream) {
    // feof turns true only after a read has run into the end, so this has to be asked after a
    // read, as LoadXmlTree does.
    return stream->state->closed || std::feof(stream->state->file);
}

bool FileError(XML_TREE_STREAM* stream) {
    return !stream->state->closed && std::ferror(stream->state->file);
}

bool CloseFile(XML_TREE_STREAM* stream, bool input) {
    XML_TREE_STREAM_STATE* state = stream->state;
    if (state->closed) return true;
    // Set before closing because fclose gives up the file even when it fails. A second close, such
    // as the one in DestroyStream, then does nothing and returns true.
    state->closed = true;
    std::FILE* f = state->file;
    if (input ? f == stdin : (f == stdout || f == stderr)) return std::fflush(f) == 0 || input;
    return std::fclose(f) == 0;
}

bool CloseInput(XML_TREE_STREAM* stream) {
    return CloseFile(stream, true);
}
bool CloseOutput(XML_TREE_STREAM* stream) {
    return CloseFile(stream, false);
}

void DestroyStream(XML_TREE_STREAM* stream) {
    if (!stream->state) return;
    // The result of close is lost here, so a caller that must know whether the last bytes reached
    // the file calls close first. Once the state is null a second destroy does nothing, but the
    // other operations can no longer be used.
    stream->close(stream);
    std::free(stream->state);
    stream->state = nullptr;
}

XML_TREE_STREAM* MakeStream(std::FILE* file, bool input) {
    if (!file) return nullptr;
    auto* stream = static_cast<XML_TREE_STREAM*>(std::calloc(1, sizeof(XML_TREE_STREAM)));
    auto* state =
        static_cast<XML_TREE_STREAM_STATE*>(std::calloc(1, sizeof(XML_TREE_STREAM_STATE)));
    // free accepts null, so one branch covers either failure. The file isn't closed and stays with
    // the caller.
    if (!stream || !state) {
        std::free(stream);
        std::free(state);
        return nullptr;
    }
    state->file = file;
    stream->state = state;
    // The operation for the other direction stays null, which LoadXmlTree and PrintXmlTree test to
    // refuse the wrong kind of stream.
    if (input)
        stream->read = FileRead;
    else
        stream->write = FileWrite;
    stream->endReached = FileEnd;
    stream->error = FileError;
    stream->close = input ? CloseInput : CloseOutput;
    stream->destroy = DestroyStream;
    return stream;
}

// Printing.
bool Put(XML_TREE_PRINTER* printer, const char* bytes, std::size_t n) {
    // A short write counts as a failure. Zero bytes succeed without calling the stream, so
    // PutEscaped can pass empty runs.
    return n == 0 || printer->output->write(printer->output, bytes, n) == n;
}
bool Put(XML_TREE_PRINTER* printer, const char* text) {
    return !text || Put(printer, text, std::strlen(text));
}

bool PutEscaped(XML_TREE_PRINTER* printer, const char* text) {
    if (!text) return true;
    // `run` marks the start of the text not yet written, so plain characters go out in one piece.
    // For "a&b" the loop writes "a" and then the entity, and the last Put writes "b".
    const char* run = text;
    for (const char* p = text; *p; ++p) {
        const char* entity = nullptr;
        switch (*p) {
        case '"': entity = "&quot;"; break;
        case '\'': entity = "&apos;"; break;
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        default: continue;
        }
        if (!Put(printer, run, static_cast<std::size_t>(p - run)) || !Put(printer, entity))
            return false;
        run = p + 1;
    }
    return Put(printer, run);
}

bool PutIndent(XML_TREE_PRINTER* printer, std::int32_t depth) {
    if (!printer->indent) return true;
    // The product is taken in 64 bits so that it can't overflow. Depth 3 and width 2 give 6
    // spaces; a width of zero or less gives none.
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(depth) * printer->indentWidth; ++i) {
        if (!Put(printer, " ", 1)) return false;
    }
    return true;
}

bool PutNewLine(XML_TREE_PRINTER* printer) {
    return !printer->indent || Put(printer, "\n", 1);
}

bool PutAttribute(XML_TREE_PRINTER* printer, const char* name, const char* value) {
    return Put(printer, " ", 1) && Put(printer, name) && Put(printer, "=\"", 2) &&
           PutEscaped(printer, value) && Put(printer, "\"", 1);
}

bool PrintElement(XML_TREE_PRINTER* printer, const XML_TREE_ELEMENT* element, std::int32_t depth) {
    printer->depth = depth;
    if (!PutIndent(printer, depth) || !Put(printer, "<", 1) || !Put(printer, element->name))
        return false;
    for (const XML_TREE_ATTRIBUTE_NODE* node = element->firstAttribute; node; node = node->next) {
        if (!PutAttribute(printer, node->item->name, node->item->value)) return false;
    }
    const bool hasChildren = element->firstChild != nullptr;
    if (!element->contents && !hasChildren) return Put(printer, "/>", 2) && PutNewLine(printer);
    if (!Put(printer, ">", 1)) return false;
    // Line breaks and indents go inside an element only when it has children. A childless element
    // keeps its text tight against the tags, because added space would be read back as text by a
    // parser that doesn't trim.
    if (hasChildren && !PutNewLine(printer)) return false;
    if (element->contents) {
        if (hasChildren && !PutIndent(printer, depth + 1)) return false;
        if (!PutEscaped(printer, element->contents)) return false;
        if (hasChildren && !PutNewLine(printer)) return false;
    }
    for (const XML_TREE_CHILD_NODE* node = element->firstChild; node; node = node->next) {
        if (!PrintElement(printer, node->item, depth + 1)) return false;
    }
    // Printing the children left their depth here, so it is set back for the end tag.
    printer->depth = depth;
    if (hasChildren && !PutIndent(printer, depth)) return false;
    return Put(printer, "</", 2) && Put(printer, element->name) && Put(printer, ">", 1) &&
           PutNewLine(printer);
}

}  // namespace

XML_TREE_PARSER* CreateXmlTreeParser() {
    auto* parser = static_cast<XML_TREE_PARSER*>(std::calloc(1, sizeof(XML_TREE_PARSER)));
    if (!parser) return nullptr;
    // With no encoding given, expat works it out from the document itself.
    parser->expat = XML_ParserCreate(nullptr);
    if (!parser->expat) {
        std::free(parser);
        return nullptr;
    }
    parser->ignoreWhiteSpace = true;
    InstallHandlers(parser);
    return parser;
}

// Brings the parser back to where a load can begin, also after a load that failed half-way.
// ignoreWhiteSpace and both callbacks are kept, so they need setting only once.
void ResetXmlTreeParser(XML_TREE_PARSER* parser) {
    if (!parser) return;
    // Innermost first: each element leaves its parent's list as it goes.
    while (parser->stack) {
        XML_TREE_ELEMENT* element = parser->stack->element;
        PopElement(parser);
        FreeXmlTreeElement(element);
    }
    parser->depth = 0;
    std::free(parser->preamble);
    parser->preamble = nullptr;
    parser->preambleLength = parser->preambleCapacity = 0;
    parser->failed = false;
    XML_ParserReset(static_cast<XML_Parser>(parser->expat), nullptr);
    // XML_ParserReset clears the handlers and the user data, so without this the next load would
    // build nothing.
    InstallHandlers(parser);
    // Forgotten, not freed: the tree must have been taken over before the reset, as LoadXmlTree
    // does on success and on failure.
    parser->tree = nullptr;
}

void FreeXmlTreeParser(XML_TREE_PARSER* parser) {
    if (!parser) return;
    ResetXmlTreeParser(parser);
    XML_ParserFree(static_cast<XML_Parser>(parser->expat));
    std::free(parser);
}

XML_TREE* LoadXmlTree(XML_TREE_PARSER* parser, XML_TREE_STREAM* input) {
    if (!parser || !input || !input->read) return nullptr;
    ResetXmlTreeParser(parser);
    auto p = static_cast<XML_Parser>(parser->expat);
    char chunk[kChunkSize + 1];
    bool ok = true;
    for (;;) {
        const std::size_t n = input->read(input, chunk, kChunkSize);
        // Tested before the block is parsed, so a read that broke off isn't taken for the end of
        // the document.
        if (input->error(input)) {
            ok = false;
            break;
        }
        // A file of exactly 1024 bytes fills the first read without reaching the end. The second
        // read returns 0 bytes and sets the end, and expat still gets its final call, which it
        // needs to report an unfinished document.
        const bool last = input->endReached(input);
        if (!last && OnlyWhiteSpace(chunk, n)) continue;
        if (XML_Parse(p, chunk, static_cast<int>(n), last ? XML_TRUE : XML_FALSE) !=
                XML_STATUS_OK ||
            parser->failed) {
            ok = false;
            break;
        }
        if (last) break;
    }
    // Kept aside because the reset clears the parser's pointer. After a failure the open elements
    // are freed with the stack and the tree after them; nothing is freed twice, since a root joins
    // the tree only once it is off the stack.
    XML_TREE* tree = parser->tree;
    if (ok && tree && tree->root) {
        parser->tree = nullptr;
        ResetXmlTreeParser(parser);
        return tree;
    }
    ResetXmlTreeParser(parser);
    FreeXmlTree(tree);
    return nullptr;
}

XML_TREE* CreateXmlTree() {
    auto* tree = static_cast<XML_TREE*>(std::calloc(1, sizeof(XML_TREE)));
    if (!tree) return nullptr;
    tree->version = CopyText("1.0");
    tree->encoding = CopyText("UTF-8");
    // The record came zero-filled, so FreeXmlTree can take it half made.
    if (!tree->version || !tree->encoding) {
        FreeXmlTree(tree);
        return nullptr;
    }
    return tree;
}

void FreeXmlTree(XML_TREE* tree) {
    if (!tree) return;
    // FreeXmlTreeElement doesn't clear the tree's root pointer. A caller that frees or replaces
    // the root must update the pointer itself, or the old root is freed again here.
    if (tree->root) FreeXmlTreeElement(tree->root);
    std::free(tree->version);
    std::free(tree->encoding);
    std::free(tree->preamble);
    std::free(tree);
}

XML_TREE_ELEMENT* CreateXmlTreeElement(const char* name) {
    auto* element = static_cast<XML_TREE_ELEMENT*>(std::calloc(1, sizeof(XML_TREE_ELEMENT)));
    if (!element) return nullptr;
    element->name = CopyText(name ? name : "");
    if (!element->name) {
        std::free(element);
        return nullptr;
    }
    return element;
}

// Looks at direct children only, in list order, and returns the first whose name matches byte for
// byte. The result still belongs to the tree.
XML_TREE_ELEMENT* FindXmlChild(const XML_TREE_ELEMENT* element, const char* name) {
    if (!element || !name) return nullptr;
    for (XML_TREE_CHILD_NODE* node = element->firstChild; node; node = node->next) {
        if (std::strcmp(node->item->name, name) == 0) return node->item;
    }
    return nullptr;
}

XML_TREE_ATTRIBUTE* FindXmlAttribute(const XML_TREE_ELEMENT* element, const char* name) {
    if (!element || !name) return nullptr;
    for (XML_TREE_ATTRIBUTE_NODE* node = element->firstAttribute; node; node = node->next) {
        if (std::strcmp(node->item->name, name) == 0) return node->item;
    }
    return nullptr;
}

XML_TREE_ELEMENT* AddXmlChild(XML_TREE_ELEMENT* element, const char* name) {
    if (!element) return nullptr;
    XML_TREE_ELEMENT* child = CreateXmlTreeElement(name);
    auto* node = static_cast<XML_TREE_CHILD_NODE*>(std::calloc(1, sizeof(XML_TREE_CHILD_NODE)));
    // The child isn't linked yet and has no children, so freeing its record is enough, and the
    // parent is unchanged.
    if (!child || !node) {
        if (child) FreeElementRecord(child);
        std::free(node);
        return nullptr;
    }
    node->item = child;
    node->previous = element->lastChild;
    if (element->lastChild)
        element->lastChild->next = node;
    else
        element->firstChild = node;
    element->lastChild = node;
    ++element->childCount;
    child->parent = element;
    child->node = node;
    return child;
}

XML_TREE_ATTRIBUTE* SetXmlAttribute(XML_TREE_ELEMENT* element, const char* name,
                                    const char* value) {
    if (!element || !name) return nullptr;
    // Copied before the old value is freed, so `value` may point into the attribute being changed,
    // and a failure leaves the old value in place. A changed attribute keeps its position in the
    // list.
    char* copy = CopyText(value ? value : "");
    if (!copy) return nullptr;
    if (XML_TREE_ATTRIBUTE* existing = FindXmlAttribute(element, name)) {
        std::free(existing->value);
        existing->value = copy;
        return existing;
    }
    auto* attribute = static_cast<XML_TREE_ATTRIBUTE*>(std::calloc(1, sizeof(XML_TREE_ATTRIBUTE)));
    auto* node =
        static_cast<XML_TREE_ATTRIBUTE_NODE*>(std::calloc(1, sizeof(XML_TREE_ATTRIBUTE_NODE)));
    char* nameCopy = CopyText(name);
    if (!attribute || !node || !nameCopy) {
        std::free(attribute);
        std::free(node);
        std::free(nameCopy);
        std::free(copy);
        return nullptr;
    }
    attribute->name = nameCopy;
    attribute->value = copy;
    attribute->element = element;
    node->item = attribute;
    node->previous = element->lastAttribute;
    if (element->lastAttribute)
        element->lastAttribute->next = node;
    else
        element->firstAttribute = node;
    element->lastAttribute = node;
    ++element->attributeCount;
    return attribute;
}

void FreeXmlTreeElement(XML_TREE_ELEMENT* element) {
    if (!element) return;
    // Detach from the parent first, then free the subtree without recursion.
    if (XML_TREE_ELEMENT* parent = element->parent) {
        XML_TREE_CHILD_NODE* node = element->node;
        if (node->previous)
            node->previous->next = node->next;
        else
            parent->firstChild = node->next;
        if (node->next)
            node->next->previous = node->previous;
        else
            parent->lastChild = node->previous;
        --parent->childCount;
        std::free(node);
        element->parent = nullptr;
        element->node = nullptr;
    }
    XML_TREE_ELEMENT* current = element;
    while (current) {
        if (XML_TREE_CHILD_NODE* first = current->firstChild) {
            // Go down to the first child, unlinking it so that we come back up once.
            current->firstChild = first->next;
            if (first->next)
                first->next->previous = nullptr;
            else
                current->lastChild = nullptr;
            --current->childCount;
            XML_TREE_ELEMENT* child = first->item;
            std::free(first);
            child->node = nullptr;
            current = child;
            continue;
        }
        // The parent link left in each child is the way back up, and the walk ends at the element
        // it began with. If that element has children b and c, and b holds d, the records are
        // freed in the order d, b, c and then the element itself.
        XML_TREE_ELEMENT* parent = current == element ? nullptr : current->parent;
        FreeElementRecord(current);
        current = parent;
    }
}

XML_TREE_STREAM* OpenXmlTreeInput(std::FILE* file) {
    return MakeStream(file, true);
}
XML_TREE_STREAM* OpenXmlTreeOutput(std::FILE* file) {
    return MakeStream(file, false);
}

bool PrintXmlTree(XML_TREE_PRINTER* printer, const XML_TREE* tree) {
    if (!printer || !printer->output || !printer->output->write || !tree) return false;
    if (!Put(printer, "<?xml") ||
        !PutAttribute(printer, "version", tree->version ? tree->version : ""))
        return false;
    if (tree->encoding && !PutAttribute(printer, "encoding", tree->encoding)) return false;
    // Any other value, such as the 0 of a new tree, leaves the attribute out.
    if (tree->standalone == 1 || tree->standalone == 2) {
        if (!PutAttribute(printer, "standalone", tree->standalone == 2 ? "yes" : "no"))
            return false;
    }
    if (!Put(printer, "?>") || (printer->indent && !Put(printer, "\n\n"))) return false;
    if (tree->preamble) {
        // Written without escaping because it is markup already, such as comments or a document
        // type.
        if (!Put(printer, tree->preamble) || (printer->indent && !Put(printer, "\n\n")))
            return false;
    }
    // A tree without a root prints only its head, and that counts as success.
    return !tree->root || PrintElement(printer, tree->root, 0);
}
