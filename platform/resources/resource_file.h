#pragma once
// Reading resource files: the program's own XML format, used both for the
// resources built into the program and for language bundles.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <resources>
//     <stringtable>
//       <string id="133">Text of string 133</string>
//     </stringtable>
//   </resources>
//
// Ids are decimal (or hexadecimal with "0x"), 0 to 65535. Other kinds of
// resources (dialog templates, menus, accelerators, images) are further
// children of <resources>; a reader skips the kinds it does not know, so a
// newer file still loads. Documents with a DOCTYPE are refused, nothing is
// fetched from the network and no entity is expanded.
#include <cstddef>
#include <string>

#include "platform/resources/resource_module.h"

namespace platform {

// Files larger than this are refused.
constexpr std::size_t kMaxResourceFileSize = 16u * 1024u * 1024u;

// Adds the file's resources to `module`. On any error nothing is added, the
// result is false and `error` (when given) says why.
bool LoadResourceData(const void* bytes, std::size_t size, ResourceModule& module,
                      std::string* error = nullptr);
bool LoadResourceFile(const std::string& path, ResourceModule& module,
                      std::string* error = nullptr);

}  // namespace platform
