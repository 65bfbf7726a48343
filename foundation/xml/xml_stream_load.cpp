#include "foundation/xml/xml_stream_load.h"

#include <libxml/parserInternals.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/xml/xml_library.h"

namespace {

// No error output and no built-in size limits (embedded pictures exceed
// them), never the network. Entity substitution, DTD loading and recovery
// stay off.
constexpr int kParseOptions =
    XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE | XML_PARSE_NONET;

// Entities may expand the document this much at most; more is an attack.
constexpr std::uint64_t kExpansionAllowance = 16u << 20;
constexpr std::uint64_t kExpansionFactor = 8;
constexpr int kMaxEntityDepth = 40;

// libxml2 counts input sizes in int.
constexpr std::size_t kMaxDocumentSize = INT_MAX;

std::uint64_t ExpansionLimit(std::size_t inputSize) {
    return kExpansionAllowance + kExpansionFactor * static_cast<std::uint64_t>(inputSize);
}

// Text of a node list as libxml2 gives it "in line": text and CDATA as they
// are, entity references replaced by their entity's text. Other nodes are skipped.
void AppendListText(const XML_LIBRARY& xml, xmlDocPtr doc, xmlNodePtr list, std::string& out,
                    int depth);

void AppendEntityText(const XML_LIBRARY& xml, xmlDocPtr doc, xmlEntityPtr entity, std::string& out,
                      int depth) {
    if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) {
        if (entity->content) out += reinterpret_cast<const char*>(entity->content);
    } else if (depth < kMaxEntityDepth) {
        AppendListText(xml, doc, entity->children, out, depth + 1);
    }
}

void AppendListText(const XML_LIBRARY& xml, xmlDocPtr doc, xmlNodePtr list, std::string& out,
                    int depth) {
    for (xmlNodePtr n = list; n; n = n->next) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            if (n->content) out += reinterpret_cast<const char*>(n->content);
        } else if (n->type == XML_ENTITY_REF_NODE) {
            if (xmlEntityPtr entity = xml.getDocEntity(doc, n->name)) {
                AppendEntityText(xml, doc, entity, out, depth);
            } else if (n->content) {
                out += reinterpret_cast<const char*>(n->content);
            }
        }
    }
}

// Sizes of entity expansions, remembered per entity, saturating above the limit.
class ExpansionMeter {
public:
    ExpansionMeter(const XML_LIBRARY& xml, std::uint64_t limit) : xml_(xml), limit_(limit) {}

    std::uint64_t limit() const { return limit_; }

    std::uint64_t Add(std::uint64_t a, std::uint64_t b) const {
        return a + b > limit_ ? limit_ + 1 : a + b;
    }

    std::uint64_t EntitySize(xmlDocPtr doc, xmlEntityPtr entity, int depth) {
        if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY)
            return static_cast<std::uint64_t>(entity->length);
        if (depth > kMaxEntityDepth || active_.count(entity)) return limit_ + 1;
        if (auto known = sizes_.find(entity); known != sizes_.end()) return known->second;
        active_.insert(entity);
        const std::uint64_t size = ListSize(doc, entity->children, depth + 1);
        active_.erase(entity);
        sizes_[entity] = size;
        return size;
    }

    std::uint64_t ReferenceSize(xmlDocPtr doc, xmlNodePtr ref, int depth) {
        if (xmlEntityPtr entity = xml_.getDocEntity(doc, ref->name))
            return EntitySize(doc, entity, depth);
        return ref->content ? std::strlen(reinterpret_cast<const char*>(ref->content)) : 0;
    }

private:
    std::uint64_t ListSize(xmlDocPtr doc, xmlNodePtr list, int depth) {
        std::uint64_t size = 0;
        for (xmlNodePtr n = list; n && size <= limit_; n = n->next) {
            if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
                if (n->content)
                    size = Add(size, std::strlen(reinterpret_cast<const char*>(n->content)));
            } else if (n->type == XML_ENTITY_REF_NODE) {
                size = Add(size, ReferenceSize(doc, n, depth));
            }
        }
        return size;
    }

    const XML_LIBRARY& xml_;
    std::uint64_t limit_;
    std::unordered_map<xmlEntityPtr, std::uint64_t> sizes_;
    std::unordered_set<xmlEntityPtr> active_;
};

struct DeclaredDefault {
    const char* name;  // shared
    std::string value;
};

// The state of one parse, reached from the parser context's private pointer
// (libxml2 hands that on to the contexts it opens for entity contents).
struct StreamLoad {
    StreamLoad(const XML_LIBRARY& library, std::size_t inputSize)
        : xml(library), meter(library, ExpansionLimit(inputSize)) {}

    const XML_LIBRARY& xml;

    // The parser expands entities inside attribute values by itself, and
    // without its size limits that expansion is unbounded: every entity it
    // looks up is charged against this budget, and the parse stops when it
    // runs out.
    getEntitySAXFunc originalGetEntity = nullptr;
    std::uint64_t lookedUp = 0;
    bool budgetExceeded = false;

    // Expansions this reader makes itself, of all references together.
    ExpansionMeter meter;
    std::uint64_t expanded = 0;

    xmlParserCtxtPtr main = nullptr;
    // libxml2's own handlers, for the entity contents it parses apart.
    xmlSAXHandler original{};
    // The store read into: made at the first element when the document is
    // loaded whole, given beforehand when it is read while it arrives.
    std::unique_ptr<CQZ_XmlNodeStore> owned;
    CQZ_XmlNodeStore* store = nullptr;
    bool failed = false;
    std::string value;

    bool defaultsRead = false;
    std::unordered_map<std::string, std::vector<DeclaredDefault>> defaults;
};

StreamLoad* LoadOf(void* context) {
    return static_cast<StreamLoad*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

void Fail(StreamLoad* load) {
    load->failed = true;
    load->xml.stopParser(load->main);
}

xmlEntityPtr GuardedGetEntity(void* context, const xmlChar* name) {
    StreamLoad* load = LoadOf(context);
    if (load->budgetExceeded) return nullptr;
    xmlEntityPtr entity = load->originalGetEntity(context, name);
    if (entity && entity->etype != XML_INTERNAL_PREDEFINED_ENTITY) {
        load->lookedUp += static_cast<std::uint64_t>(entity->length) + 1;
        if (load->lookedUp > load->meter.limit()) {
            load->budgetExceeded = true;
            load->xml.stopParser(static_cast<xmlParserCtxtPtr>(context));
            return nullptr;
        }
    }
    return entity;
}

// External entities and DTDs are never fetched.
xmlParserInputPtr RefuseExternal(void*, const xmlChar*, const xmlChar*) {
    return nullptr;
}
void IgnoreExternalSubset(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

// Charges the expansion of `size` bytes; false (and the parse stopped) past the limit.
bool Charge(StreamLoad* load, std::uint64_t size) {
    load->expanded = load->meter.Add(load->expanded, size);
    if (load->expanded <= load->meter.limit()) return true;
    Fail(load);
    return false;
}

// Attribute defaults the internal subset declares, per element name, read
// once when the first element starts (the subset is complete by then).
void ReadDeclaredDefaults(StreamLoad* load, xmlParserCtxtPtr ctxt) {
    load->defaultsRead = true;
    xmlDocPtr doc = ctxt->myDoc;
    if (!doc || !doc->intSubset || !doc->intSubset->attributes) return;
    struct Scan {
        StreamLoad* load;
        xmlDictPtr dict;
    } scan{load, ctxt->dict};
    load->xml.hashScan(
        static_cast<xmlHashTablePtr>(doc->intSubset->attributes),
        [](void* payload, void* data, const xmlChar*) {
            const auto* declared = static_cast<xmlAttributePtr>(payload);
            auto* scan = static_cast<Scan*>(data);
            if (!declared || !declared->defaultValue || !declared->elem || !declared->name) return;
            const XML_LIBRARY& xml = scan->load->xml;
            const xmlChar* name =
                declared->prefix ? xml.dictQLookup(scan->dict, declared->prefix, declared->name)
                                 : xml.dictLookup(scan->dict, declared->name, -1);
            if (!name) return;
            scan->load->defaults[reinterpret_cast<const char*>(declared->elem)].push_back(
                {reinterpret_cast<const char*>(name),
                 reinterpret_cast<const char*>(declared->defaultValue)});
        },
        &scan);
}

// A value with references: libxml2 leaves entity references (and "&" made
// by a reference) in it for the tree builder to resolve; this resolves them
// as that builder and the tree's text reading would.
bool ResolveValue(StreamLoad* load, xmlParserCtxtPtr ctxt, const xmlChar* value, int length) {
    load->value.clear();
    xmlNodePtr list = load->xml.stringLenGetNodeList(ctxt->myDoc, value, length);
    std::uint64_t size = 0;
    for (xmlNodePtr n = list; n; n = n->next) {
        if (n->type == XML_ENTITY_REF_NODE)
            size = load->meter.Add(size, load->meter.ReferenceSize(ctxt->myDoc, n, 0));
    }
    const bool within = Charge(load, size);
    if (within) AppendListText(load->xml, ctxt->myDoc, list, load->value, 0);
    if (list) load->xml.freeNodeList(list);
    return within;
}

void StartElement(void* context, const xmlChar* localName, const xmlChar* prefix,
                  const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                  int attributeCount, int defaultedCount, const xmlChar** attributes) {
    StreamLoad* load = LoadOf(context);
    auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
    if (ctxt != load->main) {
        load->original.startElementNs(context, localName, prefix, uri, namespaceCount, namespaces,
                                      attributeCount, defaultedCount, attributes);
        return;
    }
    if (load->failed) return;
    if (!load->store) {
        load->owned = std::make_unique<CQZ_XmlNodeStore>(&load->xml, ctxt->dict);
        load->store = load->owned.get();
    }
    if (!load->defaultsRead) ReadDeclaredDefaults(load, ctxt);
    // An undeclared prefix stays part of the name, as in libxml2's own tree.
    const xmlChar* name =
        prefix && !uri ? load->xml.dictQLookup(ctxt->dict, prefix, localName) : localName;
    if (!name) return Fail(load);
    const std::vector<DeclaredDefault>* declared = nullptr;
    if (!load->defaults.empty()) {
        auto found = load->defaults.find(reinterpret_cast<const char*>(name));
        if (found != load->defaults.end()) declared = &found->second;
    }
    // The parser passes the DTD's defaults last; libxml2's tree leaves them
    // out (they are found through the DTD instead, as `declared` here).
    if (defaultedCount > 0 && (ctxt->loadsubset & XML_COMPLETE_ATTRS) == 0)
        attributeCount -= defaultedCount;
    const std::size_t count =
        static_cast<std::size_t>(attributeCount) + (declared ? declared->size() : 0);
    CQZ_XmlNodeStore& store = *load->store;
    if (count > UINT32_MAX ||
        !store.StartElement(reinterpret_cast<const char*>(name), static_cast<std::uint32_t>(count)))
        return Fail(load);
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** at = attributes + 5 * static_cast<std::size_t>(i);
        const xmlChar* attributeName =
            at[1] && !at[2] ? load->xml.dictQLookup(ctxt->dict, at[1], at[0]) : at[0];
        if (!attributeName) return Fail(load);
        const auto length = static_cast<int>(at[4] - at[3]);
        const char* text = reinterpret_cast<const char*>(at[3]);
        if (std::memchr(text, '&', static_cast<std::size_t>(length))) {
            if (!ResolveValue(load, ctxt, at[3], length)) return;
            store.AddAttribute(reinterpret_cast<const char*>(attributeName), load->value.data(),
                               load->value.size(), false);
        } else {
            store.AddAttribute(reinterpret_cast<const char*>(attributeName), text,
                               static_cast<std::size_t>(length), false);
        }
    }
    if (declared) {
        for (const DeclaredDefault& d : *declared)
            store.AddAttribute(d.name, d.value.data(), d.value.size(), true);
    }
}

void EndElement(void* context, const xmlChar* localName, const xmlChar* prefix,
                const xmlChar* uri) {
    StreamLoad* load = LoadOf(context);
    if (context != load->main) {
        load->original.endElementNs(context, localName, prefix, uri);
        return;
    }
    if (!load->failed && (!load->store || !load->store->EndElement())) Fail(load);
}

void AppendText(StreamLoad* load, const xmlChar* text, int length) {
    if (!load->failed && load->store)
        load->store->AppendText(reinterpret_cast<const char*>(text),
                                static_cast<std::size_t>(length));
}

void Characters(void* context, const xmlChar* text, int length) {
    StreamLoad* load = LoadOf(context);
    if (context != load->main)
        load->original.characters(context, text, length);
    else
        AppendText(load, text, length);
}

void IgnorableWhitespace(void* context, const xmlChar* text, int length) {
    StreamLoad* load = LoadOf(context);
    if (context != load->main) load->original.ignorableWhitespace(context, text, length);
}

void CdataBlock(void* context, const xmlChar* text, int length) {
    StreamLoad* load = LoadOf(context);
    if (context != load->main)
        load->original.cdataBlock(context, text, length);
    else
        AppendText(load, text, length);
}

void Reference(void* context, const xmlChar* name) {
    StreamLoad* load = LoadOf(context);
    auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
    if (ctxt != load->main) {
        load->original.reference(context, name);
        return;
    }
    if (load->failed || !load->store) return;
    xmlEntityPtr entity = load->xml.getDocEntity(ctxt->myDoc, name);
    std::string* text = load->store->OpenText();
    if (!entity || !text) return;
    if (!Charge(load, load->meter.EntitySize(ctxt->myDoc, entity, 0))) return;
    AppendEntityText(load->xml, ctxt->myDoc, entity, *text, 0);
}

// Comments and processing instructions in the content are not kept.
void Comment(void* context, const xmlChar* text) {
    StreamLoad* load = LoadOf(context);
    auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
    if (ctxt != load->main || ctxt->inSubset) load->original.comment(context, text);
}

void ProcessingInstruction(void* context, const xmlChar* target, const xmlChar* data) {
    StreamLoad* load = LoadOf(context);
    auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
    if (ctxt != load->main || ctxt->inSubset)
        load->original.processingInstruction(context, target, data);
}

class ParserContext {
public:
    // Takes over `ctxt`, a fresh context (a whole-document or a push parser).
    ParserContext(StreamLoad& load, xmlParserCtxtPtr ctxt) : xml_(load.xml), ctxt_(ctxt) {
        if (!ctxt_ || !ctxt_->sax || ctxt_->sax->initialized != XML_SAX2_MAGIC) return;
        xmlSAXHandler* sax = ctxt_->sax;
        load.original = *sax;
        if (!sax->getEntity || !sax->startElementNs || !sax->endElementNs || !sax->characters ||
            !sax->cdataBlock || !sax->reference || !sax->comment || !sax->processingInstruction)
            return;
        load.originalGetEntity = sax->getEntity;
        load.main = ctxt_;
        sax->getEntity = GuardedGetEntity;
        sax->resolveEntity = RefuseExternal;
        sax->externalSubset = IgnoreExternalSubset;
        sax->startElementNs = StartElement;
        sax->endElementNs = EndElement;
        // Blanks are kept, so libxml2 passes white space as characters.
        const bool blanksAsCharacters = sax->ignorableWhitespace == sax->characters;
        sax->characters = Characters;
        sax->ignorableWhitespace = blanksAsCharacters ? Characters : IgnorableWhitespace;
        sax->cdataBlock = CdataBlock;
        sax->reference = Reference;
        sax->comment = Comment;
        sax->processingInstruction = ProcessingInstruction;
        ctxt_->_private = &load;
        ready_ = true;
    }
    ~ParserContext() {
        if (ctxt_) xml_.freeParserCtxt(ctxt_);
    }
    ParserContext(const ParserContext&) = delete;
    ParserContext& operator=(const ParserContext&) = delete;

    xmlParserCtxtPtr get() const { return ready_ ? ctxt_ : nullptr; }

    // A parse stopped short (over a budget, halted, or an error) must not
    // hand out what it read, even when libxml2 still calls it well formed.
    bool Failed(const StreamLoad& load) const {
        return !ctxt_ || load.failed || load.budgetExceeded || ctxt_->errNo == XML_ERR_USER_STOP ||
               !ctxt_->wellFormed || ctxt_->disableSAX;
    }

private:
    const XML_LIBRARY& xml_;
    xmlParserCtxtPtr ctxt_;
    bool ready_ = false;
};

template <typename Parse>
std::unique_ptr<CQZ_XmlNodeStore> Load(std::size_t inputSize, std::string* error, Parse parse) {
    const XML_LIBRARY* xml = EnsureXmlLibrary(error);
    if (!xml) return nullptr;
    StreamLoad load(*xml, inputSize);
    ParserContext context(load, xml->newParserCtxt());
    if (!context.get()) return nullptr;
    // The document libxml2 returns holds only the DTD: the entities are
    // resolved by now.
    xmlDocPtr parsed = parse(*xml, context.get());
    const bool failed = !parsed || context.Failed(load);
    if (parsed) xml->freeDoc(parsed);
    if (failed || !load.store || !load.store->Root() || load.store->OpenDepth() != 0)
        return nullptr;
    return std::move(load.owned);
}

// Input is read and parsed this much at a time; libxml2's input buffer grows
// to a few pieces, so a small piece keeps a streamed open lean.
constexpr std::size_t kFeedPiece = 16u << 10;

// A file parsed piece by piece with libxml2's push parser, as a store's
// cursors ask for more of it.
class FileFeed final : public CQZ_XmlNodeFeed {
public:
    // `xml` is set up (EnsureXmlLibrary).
    FileFeed(const XML_LIBRARY& xml, int descriptor, std::size_t size)
        : descriptor_(descriptor), load_(xml, size), context_(load_, NewPushContext(xml)) {}
    ~FileFeed() override {
        if (context_.get() && context_.get()->myDoc) {
            load_.xml.freeDoc(context_.get()->myDoc);
            context_.get()->myDoc = nullptr;
        }
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    FileFeed(const FileFeed&) = delete;
    FileFeed& operator=(const FileFeed&) = delete;

    // False when the parser could not be set up.
    bool Attach(CQZ_XmlNodeStore* store) {
        if (!context_.get() || context_.get()->dict != store->Names()) return false;
        load_.store = store;
        return true;
    }

    bool Advance() override {
        if (ended_) return false;
        xmlParserCtxtPtr ctxt = context_.get();
        const std::size_t want = std::min(kFeedPiece, kMaxDocumentSize - read_);
        ssize_t got = 0;
        if (want > 0) {
            do {
                got = ::read(descriptor_, piece_, want);
            } while (got < 0 && errno == EINTR);
        }
        if (got < 0) {
            load_.failed = true;
            return End();
        }
        read_ += static_cast<std::size_t>(got);
        load_.xml.parseChunk(ctxt, piece_, static_cast<int>(got), got == 0 ? 1 : 0);
        if (got == 0 || context_.Failed(load_)) return End();
        return true;
    }

    bool Succeeded() const override { return succeeded_; }

    _xmlDict* Names() const { return context_.get() ? context_.get()->dict : nullptr; }

private:
    static xmlParserCtxtPtr NewPushContext(const XML_LIBRARY& xml) {
        xmlParserCtxtPtr ctxt = xml.createPushParserCtxt(nullptr, nullptr, nullptr, 0, nullptr);
        if (ctxt) xml.ctxtUseOptions(ctxt, kParseOptions);
        return ctxt;
    }

    bool End() {
        ended_ = true;
        CQZ_XmlNodeStore* store = load_.store;
        succeeded_ = !context_.Failed(load_) && store && store->Root() && store->OpenDepth() == 0;
        // Whatever follows is never parsed: the descriptor goes now.
        ::close(descriptor_);
        descriptor_ = -1;
        return false;
    }

    int descriptor_;
    StreamLoad load_;
    ParserContext context_;
    std::size_t read_ = 0;
    bool ended_ = false;
    bool succeeded_ = false;
    char piece_[kFeedPiece];
};

}  // namespace

std::unique_ptr<CQZ_XmlNodeStore> StreamXmlFromDescriptor(int descriptor, std::size_t size,
                                                          std::string* error) {
    if (descriptor < 0) return nullptr;
    const XML_LIBRARY* xml = size > kMaxDocumentSize ? nullptr : EnsureXmlLibrary(error);
    if (!xml) {
        ::close(descriptor);
        return nullptr;
    }
    auto feed = std::make_unique<FileFeed>(*xml, descriptor, size);
    if (!feed->Names()) return nullptr;
    auto store = std::make_unique<CQZ_XmlNodeStore>(xml, feed->Names());
    if (!feed->Attach(store.get())) return nullptr;
    store->SetFeed(std::move(feed));
    // The root's start tag is read before the store is handed out.
    if (!store->WaitForRoot()) return nullptr;
    return store;
}

std::unique_ptr<CQZ_XmlNodeStore> LoadXmlFromDescriptor(int descriptor, std::size_t size,
                                                        std::string* error) {
    if (descriptor < 0 || size > kMaxDocumentSize) return nullptr;
    return Load(size, error, [&](const XML_LIBRARY& xml, xmlParserCtxtPtr ctxt) {
        return xml.ctxtReadFd(ctxt, descriptor, nullptr, nullptr, kParseOptions);
    });
}

std::unique_ptr<CQZ_XmlNodeStore> LoadXmlFromMemory(const char* bytes, std::size_t length,
                                                    std::string* error) {
    if (!bytes || length > kMaxDocumentSize) return nullptr;
    return Load(length, error, [&](const XML_LIBRARY& xml, xmlParserCtxtPtr ctxt) {
        return xml.ctxtReadMemory(ctxt, bytes, static_cast<int>(length), nullptr, nullptr,
                                  kParseOptions);
    });
}
