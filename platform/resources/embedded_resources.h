#pragma once
// The resource files built into the program. The build generates the
// definition from the files under resources/.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/resources/resource_module.h"

namespace platform {

struct EmbeddedResource {
    const char* name;  // file name below resources/
    const unsigned char* bytes;
    std::size_t size;
};

std::span<const EmbeddedResource> EmbeddedResources();

// The built-in file of this name (below resources/); null when there is none.
const EmbeddedResource* FindEmbeddedResource(std::string_view name);

// Loads one built-in XML resource file into `module`, with the pictures it
// names from the built-in files beside it; false (and `error`) when it cannot
// be read, and then nothing is added.
bool LoadEmbeddedFile(const EmbeddedResource& file, ResourceModule& module,
                      std::string* error = nullptr);

// Loads every built-in XML resource file into `module`; false when one of them
// cannot be read (`failedName` then names it).
bool LoadEmbeddedResources(ResourceModule& module, std::string* failedName = nullptr);

}  // namespace platform
