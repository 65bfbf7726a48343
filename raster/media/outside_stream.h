#pragma once
// Picture files come from outside: they are opened through the platform's
// guard (regular files only, no blocking open, a size cap), so a named pipe
// or a device never hangs or floods a reader.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/files/outside_file.h"

// Picture files above this are refused before a byte is read.
constexpr std::uint64_t kMaxImportedFileBytes = std::uint64_t(1) << 31;

// A stdio stream for reading `name`, or null; the caller closes it.
inline std::FILE* OpenOutsideStream(const std::string& name) {
    if (name.empty()) return nullptr;
    platform::OutsideFile file;
    if (file.Open(name, kMaxImportedFileBytes) != 0) return nullptr;
    return file.ReleaseStream();
}

// A descriptor for reading `name`, or -1; the caller closes it.
inline int OpenOutsideDescriptor(const std::string& name) {
    if (name.empty()) return -1;
    platform::OutsideFile file;
    if (file.Open(name, kMaxImportedFileBytes) != 0) return -1;
    return file.ReleaseDescriptor();
}
