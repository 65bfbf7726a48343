#pragma once
// Reading resource files: the program's own XML format, used both for the
// resources built into the program and for language bundles.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <resources>
//     <stringtable>
//       <string id="133">Text of string 133</string>
//     </stringtable>
//     <dialog id="612" ...> (see dialog_reader.h) </dialog>
//     <icon id="5" file="icons/cutter.png"/>
//     <cursor id="301" file="cursors/knife.png" hotx="2" hoty="14"/>
//     <picture id="880" file="pictures/mat.png"/>
//   </resources>
//
// Ids are decimal (or hexadecimal with "0x"), 0 to 65535. Other kinds of
// resources (menus, accelerators) are further children of <resources>; a
// reader skips the kinds it does not know, so a newer file still loads.
// Documents with a DOCTYPE are refused, nothing is fetched from the network
// and no entity is expanded. Picture file names are relative, stay inside
// the folder of the resource file and name PNG files of at most
// kMaxPictureFileSize bytes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/resources/resource_module.h"

namespace platform {

// Files larger than this are refused.
constexpr std::size_t kMaxResourceFileSize = 16u * 1024u * 1024u;
constexpr std::size_t kMaxPictureFileSize = 4u * 1024u * 1024u;

// Reads a picture file named by a resource file (a checked relative name);
// false when it is missing or too large.
using PictureFileSource =
    std::function<bool(const std::string& name, std::vector<std::uint8_t>& bytes)>;

// Adds the file's resources to `module`. On any error nothing is added, the
// result is false and `error` (when given) says why. Pictures come from
// `source`, or from the files built into the program when it is empty.
bool LoadResourceData(const void* bytes, std::size_t size, ResourceModule& module,
                      std::string* error = nullptr, const PictureFileSource& source = {});
bool LoadResourceFile(const std::string& path, ResourceModule& module,
                      std::string* error = nullptr);

}  // namespace platform
