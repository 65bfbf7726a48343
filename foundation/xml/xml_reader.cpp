#include "foundation/xml/xml_reader.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/codecs/base64.h"
#include "foundation/system/color.h"
#include "foundation/xml/xml_library.h"
#include "platform/files/outside_file.h"
#include "platform/text/c_locale.h"
#include "platform/text/utf.h"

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

// The parser expands entities inside attribute values by itself, and without
// its size limits that expansion is unbounded: every entity it looks up is
// charged against the budget, and the parse stops when it runs out.
struct EntityBudget {
    getEntitySAXFunc original;
    std::uint64_t used;
    std::uint64_t limit;
    bool exceeded;
};

xmlEntityPtr GuardedGetEntity(void* context, const xmlChar* name) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
    auto* budget = static_cast<EntityBudget*>(ctxt->_private);
    if (budget->exceeded) return nullptr;
    xmlEntityPtr entity = budget->original(context, name);
    if (entity && entity->etype != XML_INTERNAL_PREDEFINED_ENTITY) {
        budget->used += static_cast<std::uint64_t>(entity->length) + 1;
        if (budget->used > budget->limit) {
            budget->exceeded = true;
            xmlStopParser(ctxt);
            return nullptr;
        }
    }
    return entity;
}

xmlDocPtr Discard(xmlDocPtr parsed) {
    if (parsed) xmlFreeDoc(parsed);
    return nullptr;
}

// External entities and DTDs are never fetched.
xmlParserInputPtr RefuseExternal(void*, const xmlChar*, const xmlChar*) {
    return nullptr;
}
void IgnoreExternalSubset(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

class ParserContext {
public:
    explicit ParserContext(std::size_t inputSize) : ctxt_(xmlNewParserCtxt()) {
        if (!ctxt_ || !ctxt_->sax) return;
        budget_ = {ctxt_->sax->getEntity, 0, ExpansionLimit(inputSize), false};
        if (budget_.original) ctxt_->sax->getEntity = GuardedGetEntity;
        ctxt_->sax->resolveEntity = RefuseExternal;
        ctxt_->sax->externalSubset = IgnoreExternalSubset;
        ctxt_->_private = &budget_;
    }
    ~ParserContext() {
        if (ctxt_) xmlFreeParserCtxt(ctxt_);
    }
    ParserContext(const ParserContext&) = delete;
    ParserContext& operator=(const ParserContext&) = delete;

    xmlParserCtxtPtr get() const {
        return ctxt_ && ctxt_->sax && budget_.original ? ctxt_ : nullptr;
    }

    // A parse stopped short (over the budget, halted, or an error) leaves a
    // partial tree that libxml2 may still call well formed.
    bool Failed() const {
        return !ctxt_ || budget_.exceeded || ctxt_->errNo == XML_ERR_USER_STOP ||
               !ctxt_->wellFormed || ctxt_->disableSAX;
    }

private:
    xmlParserCtxtPtr ctxt_;
    EntityBudget budget_{};
};

// Sizes of entity expansions, remembered per entity, saturating above the limit.
class ExpansionMeter {
public:
    ExpansionMeter(xmlDocPtr doc, std::uint64_t limit) : doc_(doc), limit_(limit) {}

    // True when every entity reference of the document together stays
    // within the limit once expanded.
    bool DocumentWithinLimit() {
        std::uint64_t total = 0;
        std::vector<xmlNodePtr> pending;
        for (xmlNodePtr n = doc_->children; n; n = n->next) pending.push_back(n);
        while (!pending.empty()) {
            xmlNodePtr node = pending.back();
            pending.pop_back();
            if (node->type == XML_ENTITY_REF_NODE) {
                total = Add(total, ReferenceSize(node, 0));
                if (total > limit_) return false;
            } else if (node->type == XML_ELEMENT_NODE) {
                for (xmlNodePtr c = node->children; c; c = c->next) pending.push_back(c);
                for (xmlAttrPtr a = node->properties; a; a = a->next) {
                    for (xmlNodePtr c = a->children; c; c = c->next) pending.push_back(c);
                }
            }
        }
        return true;
    }

private:
    std::uint64_t Add(std::uint64_t a, std::uint64_t b) const {
        return a + b > limit_ ? limit_ + 1 : a + b;
    }

    std::uint64_t ReferenceSize(xmlNodePtr ref, int depth) {
        xmlEntityPtr entity = xmlGetDocEntity(doc_, ref->name);
        if (!entity)
            return ref->content ? std::strlen(reinterpret_cast<const char*>(ref->content)) : 0;
        if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY)
            return static_cast<std::uint64_t>(entity->length);
        if (depth > kMaxEntityDepth || active_.count(entity)) return limit_ + 1;
        if (auto known = sizes_.find(entity); known != sizes_.end()) return known->second;
        active_.insert(entity);
        const std::uint64_t size = ListSize(entity->children, depth + 1);
        active_.erase(entity);
        sizes_[entity] = size;
        return size;
    }

    std::uint64_t ListSize(xmlNodePtr list, int depth) {
        std::uint64_t size = 0;
        for (xmlNodePtr n = list; n && size <= limit_; n = n->next) {
            if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
                if (n->content)
                    size = Add(size, std::strlen(reinterpret_cast<const char*>(n->content)));
            } else if (n->type == XML_ENTITY_REF_NODE) {
                size = Add(size, ReferenceSize(n, depth));
            }
        }
        return size;
    }

    xmlDocPtr doc_;
    std::uint64_t limit_;
    std::unordered_map<xmlEntityPtr, std::uint64_t> sizes_;
    std::unordered_set<xmlEntityPtr> active_;
};

// Text of a node list as libxml2 gives it "in line": text and CDATA as they
// are, entity references replaced by their entity's text. Other nodes are skipped.
void AppendListText(xmlDocPtr doc, xmlNodePtr list, std::string& out, int depth) {
    for (xmlNodePtr n = list; n; n = n->next) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            if (n->content) out += reinterpret_cast<const char*>(n->content);
        } else if (n->type == XML_ENTITY_REF_NODE) {
            xmlEntityPtr entity = xmlGetDocEntity(doc, n->name);
            if (!entity) {
                if (n->content) out += reinterpret_cast<const char*>(n->content);
            } else if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) {
                if (entity->content) out += reinterpret_cast<const char*>(entity->content);
            } else if (depth < kMaxEntityDepth) {
                AppendListText(doc, entity->children, out, depth + 1);
            }
        }
    }
}

bool NoDigitsAfterSign(const std::string& text, std::size_t at) {
    return at >= text.size() || std::strchr(" \t\n\v\f\r+-", text[at]) != nullptr;
}

// wcstoul's 32-bit result: a leading "-" negates, values past 32 bits give the largest.
std::uint32_t ParseUnsigned32(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::strchr(" \t\n\v\f\r", text[at]) && text[at]) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
        if (NoDigitsAfterSign(text, at)) return 0;
    }
    std::size_t used = 0;
    const std::string digits = text.substr(at);
    if (!digits.empty() && digits[0] == '-') return 0;
    char* end = nullptr;
    errno = 0;
    const unsigned long long magnitude = std::strtoull(digits.c_str(), &end, 0);
    used = static_cast<std::size_t>(end - digits.c_str());
    if (used == 0) return 0;
    if (errno == ERANGE || magnitude > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    const auto value = static_cast<std::uint32_t>(magnitude);
    return negative ? static_cast<std::uint32_t>(0u - value) : value;
}

std::vector<std::string> SplitTokens(const std::string& text, char separator) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > start) tokens.push_back(text.substr(start, stop - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return tokens;
}

}  // namespace

CQZ_XmlReader::~CQZ_XmlReader() {
    Free();
}

void CQZ_XmlReader::Free() {
    // Only the document: libxml2's global clean-up runs once at exit, since
    // running it here would pull the ground from under other threads.
    if (document.document) xmlFreeDoc(document.document);
    document.document = nullptr;
}

bool CQZ_XmlReader::Adopt(_xmlDoc* parsed, std::size_t inputSize) {
    if (!parsed) return false;
    if (parsed->intSubset && parsed->intSubset->entities &&
        !ExpansionMeter(parsed, ExpansionLimit(inputSize)).DocumentWithinLimit()) {
        xmlFreeDoc(parsed);
        return false;
    }
    document.document = parsed;
    xmlNodePtr root = xmlDocGetRootElement(parsed);
    if (root) {
        if (xmlAttrPtr attribute = xmlHasProp(root, BAD_CAST "encoding");
            attribute && attribute->type == XML_ATTRIBUTE_NODE) {
            xmlChar* value = xmlNodeListGetString(parsed, attribute->children, 1);
            const char* text = reinterpret_cast<const char*>(value);
            if (text && std::strcmp(text, "UTF-8") == 0)
                encoding = XML_ENCODING_UTF8;
            else if (text && std::strcmp(text, "UTF-16") == 0)
                encoding = XML_ENCODING_UTF16;
            else
                encoding = XML_ENCODING_UNKNOWN;
            xmlFree(value);
        }
    }
    return true;
}

bool CQZ_XmlReader::OpenFile(const CQZ_FilePath& file) {
    Free();
    document.file.Assign(file);
    EnsureXmlLibrary();
    platform::OutsideFile input;
    if (input.Open(file.GetPathUtf8(), kMaxDocumentSize) != 0) return false;
    const auto size = static_cast<std::size_t>(input.Size());
    ParserContext context(size);
    if (!context.get()) return false;
    xmlDocPtr parsed =
        xmlCtxtReadFd(context.get(), input.Descriptor(), nullptr, nullptr, kParseOptions);
    if (parsed && !xmlDocGetRootElement(parsed)) parsed = Discard(parsed);
    return Adopt(context.Failed() ? Discard(parsed) : parsed, size);
}

bool CQZ_XmlReader::OpenMemory(const void* bytes, std::size_t length) {
    Free();
    document.file.Destroy();
    EnsureXmlLibrary();
    if (!bytes || length > kMaxDocumentSize) return false;
    ParserContext context(length);
    if (!context.get()) return false;
    xmlDocPtr parsed = xmlCtxtReadMemory(context.get(), static_cast<const char*>(bytes),
                                         static_cast<int>(length), nullptr, nullptr, kParseOptions);
    return Adopt(context.Failed() ? Discard(parsed) : parsed, length);
}

bool CQZ_XmlReader::GetRootElement(CQZ_XmlElement& element) const {
    element.node = nullptr;
    if (!document.document) return false;
    for (xmlNodePtr n = document.document->children; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            element.node = n;
            return true;
        }
    }
    return false;
}

bool XML_CHILD_LIST::GetChild(std::uint32_t index, CQZ_XmlElement& child) const {
    if (!base || index >= count) return false;
    xmlNodePtr node = nullptr;
    std::uint32_t at = 0;
    if (lastNode_ && lastNode_->parent == base && lastIndex_ <= index) {
        node = lastNode_;
        at = lastIndex_;
    } else {
        node = xmlFirstElementChild(base);
    }
    for (; node && at < index; ++at) node = xmlNextElementSibling(node);
    if (!node) return false;
    lastNode_ = node;
    lastIndex_ = index;
    child.node = node;
    return true;
}

void CQZ_XmlElement::GetName(CQZ_String& name) const {
    name.AssignAnsi(node && node->name ? reinterpret_cast<const char*>(node->name) : "");
}

void CQZ_XmlElement::GetChildList(XML_CHILD_LIST& list) const {
    list = XML_CHILD_LIST();
    list.base = node;
    list.count = node ? static_cast<std::uint32_t>(xmlChildElementCount(node)) : 0;
}

bool CQZ_XmlElement::GetAttribute(const char* name, CQZ_XmlElement& value) const {
    value.node = nullptr;
    value.text.Assign(std::u16string_view());
    if (!node || !name) return false;
    xmlAttrPtr attribute = xmlHasProp(node, BAD_CAST name);
    if (!attribute) return false;
    std::string utf8;
    if (attribute->type == XML_ATTRIBUTE_DECL) {
        // A default value given by the document's DTD.
        const auto* declared = reinterpret_cast<xmlAttributePtr>(attribute);
        if (declared->defaultValue) utf8 = reinterpret_cast<const char*>(declared->defaultValue);
    } else {
        AppendListText(node->doc, attribute->children, utf8, 0);
    }
    value.text.AssignUtf8(utf8.c_str());
    return true;
}

bool CQZ_XmlElement::GetText(CQZ_String& out) const {
    if (!node) {
        out.AssignString(text);
        return !text.IsEmpty();
    }
    std::string utf8;
    AppendListText(node->doc, node->children, utf8, 0);
    out.AssignUtf8(utf8.c_str());
    return true;
}

std::u16string CQZ_XmlElement::GetTextString() const {
    CQZ_String value;
    if (!GetText(value)) return std::u16string();
    return value.ToWString();
}

std::int32_t CQZ_XmlElement::GetInt(std::int32_t defaultValue) const {
    CQZ_String value;
    if (!GetText(value)) return defaultValue;
    // wcstol on a 32-bit long: out-of-range values give its limits.
    const long long parsed = platform::ParseIntegerC(value.ToUtf8String(), 0);
    if (parsed > INT32_MAX) return INT32_MAX;
    if (parsed < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(parsed);
}

std::uint32_t CQZ_XmlElement::GetUInt() const {
    CQZ_String value;
    if (!GetText(value)) return 0;
    return ParseUnsigned32(value.ToUtf8String());
}

double CQZ_XmlElement::GetDouble(double defaultValue) const {
    CQZ_String value;
    if (!GetText(value)) return defaultValue;
    return platform::ParseDoubleC(value.ToUtf8String());
}

bool CQZ_XmlElement::GetBool() const {
    CQZ_String value;
    return GetText(value) && platform::WideCompareNoCase(value.view(), u"true") == 0;
}

bool CQZ_XmlElement::GetColor(CQZ_Color& color) const {
    CQZ_String value;
    GetText(value);
    const std::vector<std::string> tokens = SplitTokens(value.ToUtf8String(), ';');
    if (tokens.empty()) return true;
    double channel[4] = {};
    if (tokens[0] == "rgb") {
        color.model = COLOR_MODEL_RGB;
        if (tokens.size() < 4) return false;
        for (int i = 0; i < 3; ++i) channel[i] = platform::ParseDoubleC(tokens[1 + i]);
        color.SetRgb(channel[0], channel[1], channel[2]);
        return true;
    }
    if (tokens[0] == "cmyk") {
        color.model = COLOR_MODEL_CMYK;
        if (tokens.size() < 5) return false;
        for (int i = 0; i < 4; ++i) channel[i] = platform::ParseDoubleC(tokens[1 + i]);
        color.SetCmyk(channel[0], channel[1], channel[2], channel[3]);
        return true;
    }
    return true;  // a model this reader does not know leaves the colour alone
}

std::uint8_t* CQZ_XmlElement::GetBase64Data(std::uint32_t& size, bool terminator) const {
    size = 0;
    CQZ_String value;
    if (!GetText(value)) return nullptr;
    CQZ_ByteVector bytes;
    Base64DecodeText(value.c_str(), bytes);
    auto* block = new std::uint8_t[bytes.size() + 1];
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    if (terminator) block[bytes.size()] = 0;
    size = static_cast<std::uint32_t>(bytes.size());
    return block;
}
