#pragma once
// Small helpers over libxml2 nodes shared by the readers of resource files
// (internal to platform/resources).
#include <libxml/tree.h>

#include <cstdint>
#include <optional>
#include <string>

namespace platform::resource_xml {

bool IsElement(const xmlNode* node, const char* name);
const char* NameOf(const xmlNode* node);

// Decimal or "0x" hexadecimal, 0 to 65535, nothing else.
bool ParseId(const char* text, std::uint32_t& id);

// The attribute's value, or nothing when absent.
std::optional<std::string> Attribute(const xmlNode* node, const char* name);

// A whole decimal number in [minimum, maximum]; `missing` when absent.
// False for text that is not such a number.
bool IntAttribute(const xmlNode* node, const char* name, int minimum, int maximum, int missing,
                  int& value);

// "line N" of the node, for error messages.
std::string Where(const xmlNode* node);

}  // namespace platform::resource_xml
