/*
 * Gives the resource readers checked access to libxml2 nodes. Attribute and IntAttribute both go
 * through AttributeText, which returns a pointer into the tree or into the caller's `copy`, so the
 * text lasts only as long as that node and that string. Absent and empty attributes are kept apart
 * throughout.
 */
#include "platform/resources/resource_xml.h"

#include <charconv>
#include <cstring>

#include "platform/resources/xml_library.h"

namespace platform::resource_xml {

bool IsElement(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

const char* NameOf(const xmlNode* node) {
    return reinterpret_cast<const char*>(node->name);
}

// Only the "0x" prefix changes the base, so "010" is ten. `id` is written on success alone.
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
        // Tested after each digit, so the next product stays below 2^20 and cannot wrap. "65536"
        // fails at its last digit, where 6553 * 10 + 6 passes 65535.
        if (value > 0xFFFF) return false;
    }
    id = value;
    return true;
}

namespace {

// The attribute's text straight from the tree when it is one plain text node
// (every attribute of a document without a DTD); null when absent. `copy`
// takes the value in the rare other cases.
const char* AttributeText(const xmlNode* node, const char* name, std::string& copy) {
    const xmlAttr* attr = node->properties;
    while (attr && std::strcmp(reinterpret_cast<const char*>(attr->name), name) != 0)
        attr = attr->next;
    if (attr) {
        const xmlNode* text = attr->children;
        // An attribute written with an empty value has no child node; it counts as present.
        if (!text) return "";
        if (text->type == XML_TEXT_NODE && !text->next && text->content)
            return reinterpret_cast<const char*>(text->content);
    } else if (!node->doc || (!node->doc->intSubset && !node->doc->extSubset)) {
        return nullptr;  // only a DTD gives attributes that are not in the tree
    }
    // The node's document was read, so the library is loaded.
    const XML_LIBRARY* xml = GetXmlLibrary();
    if (xml == nullptr) return nullptr;
    xmlChar* value = xml->getProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr) return nullptr;
    // The value was allocated by libxml2, so it is copied first and then given back through the
    // library's own free.
    copy.assign(reinterpret_cast<const char*>(value));
    (*xml->free)(value);
    return copy.c_str();
}

}  // namespace

std::optional<std::string> Attribute(const xmlNode* node, const char* name) {
    std::string copy;
    const char* text = AttributeText(node, name, copy);
    if (text == nullptr) return std::nullopt;
    return std::string(text);
}

bool IntAttribute(const xmlNode* node, const char* name, int minimum, int maximum, int missing,
                  int& value) {
    // Has to live as long as `begin`, which may point into it.
    std::string copy;
    const char* begin = AttributeText(node, name, copy);
    if (begin == nullptr) {
        value = missing;
        return true;
    }
    int parsed = 0;
    const char* end = begin + std::strlen(begin);
    const auto [stop, error] = std::from_chars(begin, end, parsed);
    // from_chars stops at the first character it cannot use, so "12px" leaves `stop` short of
    // `end` and is refused. Empty text, a leading space or a plus sign fail too, and `value` then
    // stays unchanged.
    if (error != std::errc() || stop != end || parsed < minimum || parsed > maximum) return false;
    value = parsed;
    return true;
}

std::string Where(const xmlNode* node) {
    return "line " + std::to_string(node->line);
}

}  // namespace platform::resource_xml
