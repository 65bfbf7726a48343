#include "platform/resources/resource_file.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/resources/embedded_resources.h"
#include "platform/resources/menu_resources.h"
#include "platform/resources/resource_xml.h"
#include "platform/text/utf.h"

namespace platform {

namespace {

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool IsElement(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Decimal or "0x" hexadecimal, 0 to 65535, nothing else.
bool ParseId(const char* text, std::uint32_t& id) {
    if (!text || !*text) return false;
    int base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
        if (!*text) return false;
    }
    std::uint32_t value = 0;
    for (; *text; ++text) {
        int digit;
        const char c = *text;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
        if (value > 0xFFFF) return false;
    }
    id = value;
    return true;
}

struct XmlDocument {
    xmlDoc* doc = nullptr;
    ~XmlDocument() {
        if (doc) xmlFreeDoc(doc);
    }
};

struct XmlText {
    xmlChar* text = nullptr;
    ~XmlText() {
        if (text) xmlFree(text);
    }
};

using StringEntries = std::vector<std::pair<std::uint32_t, std::u16string>>;

bool ReadStringTable(const xmlNode* table, StringEntries& entries, std::set<std::uint32_t>& seen,
                     std::string* error) {
    for (const xmlNode* node = table->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (!IsElement(node, "string")) {
            return Fail(error, std::string("unexpected element <") +
                                   reinterpret_cast<const char*>(node->name) +
                                   "> in <stringtable>");
        }
        XmlText idText;
        idText.text = xmlGetProp(node, reinterpret_cast<const xmlChar*>("id"));
        std::uint32_t id = 0;
        if (!ParseId(reinterpret_cast<const char*>(idText.text), id)) {
            return Fail(error,
                        "string without a valid id (line " + std::to_string(node->line) + ")");
        }
        if (!seen.insert(id).second)
            return Fail(error, "string id " + std::to_string(id) + " given twice");
        // Only the element's own text: no markup, no entity references.
        std::string utf8;
        for (const xmlNode* part = node->children; part; part = part->next) {
            if (part->type == XML_TEXT_NODE || part->type == XML_CDATA_SECTION_NODE) {
                if (part->content) utf8 += reinterpret_cast<const char*>(part->content);
            } else if (part->type != XML_COMMENT_NODE) {
                return Fail(error, "string " + std::to_string(id) + " holds markup");
            }
        }
        entries.emplace_back(id, Utf8ToUtf16(utf8));
    }
    return true;
}

}  // namespace

bool ParseResourceId(const char* text, std::uint32_t& id) {
    return ParseId(text, id);
}

bool LoadResourceData(const void* bytes, std::size_t size, ResourceModule& module,
                      std::string* error) {
    if (!bytes || size == 0) return Fail(error, "empty resource file");
    if (size > kMaxResourceFileSize) return Fail(error, "resource file too large");
    const int options =
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    XmlDocument document;
    document.doc = xmlReadMemory(static_cast<const char*>(bytes), static_cast<int>(size),
                                 "resources.xml", nullptr, options);
    if (!document.doc) return Fail(error, "not a well-formed XML document");
    if (document.doc->intSubset || document.doc->extSubset)
        return Fail(error, "document type declarations are not allowed");
    const xmlNode* root = xmlDocGetRootElement(document.doc);
    if (!root || !IsElement(root, "resources"))
        return Fail(error, "the root element is not <resources>");

    StringEntries entries;
    std::set<std::uint32_t> seen;
    MenuResources menus;
    for (const xmlNode* node = root->children; node; node = node->next) {
        if (node->type == XML_ENTITY_REF_NODE)
            return Fail(error, "entity references are not allowed");
        if (IsElement(node, "menu")) {
            if (!ReadMenuResource(node, menus, error)) return false;
        } else if (IsElement(node, "accelerators")) {
            if (!ReadAcceleratorResource(node, menus, error)) return false;
        }
        if (!IsElement(node, "stringtable")) continue;  // kinds this reader does not know
        if (!ReadStringTable(node, entries, seen, error)) return false;
    }
    for (auto& [id, text] : entries) module.AddString(id, std::move(text));
    module.AddMenuResources(std::move(menus));
    return true;
}

bool LoadResourceFile(const std::string& path, ResourceModule& module, std::string* error) {
    std::vector<std::uint8_t> bytes;
    const int err = ReadWholeFile(path, bytes, kMaxResourceFileSize);
    if (err != 0) return Fail(error, "cannot read " + path + ": " + std::strerror(err));
    return LoadResourceData(bytes.data(), bytes.size(), module, error);
}

bool LoadEmbeddedResources(ResourceModule& module, std::string* failedName) {
    bool ok = true;
    for (const EmbeddedResource& resource : EmbeddedResources()) {
        // Pictures are found by name when asked for; only XML files are read here.
        const std::string name = resource.name;
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".xml") != 0) continue;
        if (!LoadResourceData(resource.bytes, resource.size, module)) {
            if (failedName && ok) *failedName = resource.name;
            ok = false;
        }
    }
    return ok;
}

}  // namespace platform
